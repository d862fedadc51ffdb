#pragma once

#include <QModelIndexList>
#include <QWidget>

namespace application {

// The display under the grid of the selection's length. Its boxes arrive with the frame displays;
// until then it shows nothing.
class SelectedFramesDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit SelectedFramesDispWidget(QWidget* parent);
    ~SelectedFramesDispWidget() override;

    void SetSelection(const QModelIndexList& indexes);
    void Retranslate();
};

} // namespace application
