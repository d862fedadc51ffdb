#pragma once

#include "core/widgets/ppush_button.h"

#include <QColor>

namespace application {

// One of the header's six font-colour buttons: shows its colour and number, marks the current
// colour with a gradient border, and opens a colour dialog on a double click or a long press.
class HeaderColorButton : public vask::PPushButton {
    Q_OBJECT
public:
    // row and column place the button in a block of rowCount x columnCount buttons; the outer
    // edges of the block get wider margins.
    HeaderColorButton(int row, int column, int rowCount, int columnCount, const QColor& color, bool checked,
                      QWidget* parent = nullptr);

    void SetColor(const QColor& color, bool checked);
    // Gives the button the style sheet a new button of that colour and mark has; the sheet is set
    // only when it differs, since Qt polishes a widget again for every sheet it is given.
    void Restyle(const QColor& color, bool checked);
    // Modal; on OK the button takes the colour and emits ButtonColorChanged.
    void OpenColorDialog();

    int Index() const { return index; }
    QColor Color() const { return color; }
    bool IsCurrent() const { return checked; }

signals:
    void ButtonClicked(int index);
    void ButtonColorChanged(int index, QColor color);

public slots:
    void OnButtonClicked();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyColors();
    void SetTextColor();
    // The sheet a new button ends with, from the one its bases gave it.
    static QString NewStyleSheet(const QString& base, const QColor& color, bool checked);

    int row = 0;
    int column = 0;
    int rowCount = 0;
    int columnCount = 0;
    QColor color;
    bool checked = false;
    int index = 0;
    QString baseStyleSheet;
    // The sheet the constructor or Restyle made last.
    QString madeStyleSheet;
};

} // namespace application
