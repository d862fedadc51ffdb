#pragma once

#include "frame_count_boxes.h"

#include <QModelIndexList>
#include <QWidget>

class QKeyEvent;

namespace application {

class TimeTableView;

// The display under the grid of the selection's length: frames, whole seconds + the frames beyond.
// Typing a length resizes the selection from its first row over the same columns.
class SelectedFramesDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit SelectedFramesDispWidget(QWidget* parent);
    ~SelectedFramesDispWidget() override;

    // The grid it shows and resizes; set by the grid that creates it.
    void SetTimeTableView(TimeTableView* view);
    // Called on every change of the grid's selection.
    void SetSelection(const QModelIndexList& indexes);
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
