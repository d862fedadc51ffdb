#pragma once

#include "frame_count_boxes.h"

#include <QModelIndex>
#include <QWidget>

class QKeyEvent;

namespace application {

class TimeTableView;

// The display under the grid of the current frame: frames from the first body frame (koma 1; head
// dummy frames count from 1 − head upward), whole seconds and the frames beyond. Typing a number
// moves the grid's cursor there.
class CurrentFrameDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit CurrentFrameDispWidget(QWidget* parent);
    ~CurrentFrameDispWidget() override;

    // The grid it shows and moves; set by the grid that creates it.
    void SetTimeTableView(TimeTableView* view);
    // Called on every change of the grid's current index and when head dummy rows show or hide.
    void SetCurrentIndex(const QModelIndex& index);
    void Retranslate();

    const FrameCountBoxes& Boxes() const { return boxes; }

public slots:
    void OnKomasEditingFinished(int value);
    void OnSecsEditingFinished(int value);
    void OnFractionsKomasEditingFinished(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    FrameCountBoxes boxes;
    TimeTableView* grid = nullptr;
};

} // namespace application
