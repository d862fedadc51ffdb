#pragma once

#include <QModelIndex>
#include <QWidget>

namespace application {

// The display under the grid of the current frame as frames, seconds and the frames beyond. Its
// boxes arrive with the frame displays; until then it shows nothing.
class CurrentFrameDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit CurrentFrameDispWidget(QWidget* parent);
    ~CurrentFrameDispWidget() override;

    void SetCurrentIndex(const QModelIndex& index);
    void Retranslate();
};

} // namespace application
