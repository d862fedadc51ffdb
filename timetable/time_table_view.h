#pragma once

#include <QTableView>

class QBoxLayout;

namespace application {

// The time-table grid. Its model, drawing and editing arrive with the grid itself; until then it
// shows nothing, and the calls the file commands make leave it as it is.
class TimeTableView : public QTableView {
    Q_OBJECT
public:
    explicit TimeTableView(QWidget* parent = nullptr);

    // Moves the current index to the nearest editable cell of that time-table column and frame.
    void SetCurrentCell(int column, int frame);
    // Rebuilds rows, columns, hidden sections and the selection from the current time table.
    void ReloadTimeTable();
    // Ends the cell input in progress, so a new document starts from a settled grid.
    void EndPendingInput();
    void ReleaseRepeatMode();

    // Puts the row of status displays (current value, frame, selection, drawing count) into the
    // layout.
    void AddStatusWidgets(QBoxLayout* layout);
    // Puts the book strip and the grid into the layout.
    void AddToLayout(QBoxLayout* layout);
    // Re-renders the status displays' texts in the current language.
    void RefreshStatusWidgets();
    // Zoom in percent.
    void SetScale(int percent);
    // Whether a time-table memo is being drawn on.
    bool IsMemoEditing() const;
};

} // namespace application
