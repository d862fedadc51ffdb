#pragma once

#include <QColor>
#include <QComboBox>
#include <QList>

namespace vask {

// Combo box of colour swatches. Each item shows its colour as seen over white, and the closed
// box takes the colour of its current item.
class PColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit PColorComboBox(const QList<QColor>& colours, QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // The colour drawn over opaque white: what a translucent swatch looks like on paper.
    static QColor OpaqueOverWhite(const QColor& colour);

public slots:
    void OnCurrentIndexChanged(int index);
};

} // namespace vask
