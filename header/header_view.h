#pragma once

#include <QWidget>

namespace application {

// The sheet header above the grid. Its table, editors and memo arrive with the header itself;
// until then it draws nothing, has no height of its own and no memo, and its refreshes only pass
// the reloads on to the main window's tabs and grid.
class HeaderView : public QWidget {
    Q_OBJECT
public:
    explicit HeaderView(QWidget* parent = nullptr);

    // Rebuilds the header, then asks for the time-table tabs of the current sheet
    // (ReloadTimeSheetSignal).
    void Refresh();
    // Rebuilds the header after another time table became current; with a time table, the grid
    // reloads (ReloadTimeTableSignal).
    void RefreshForTimeTableChange();
    // Lays the header out again from the current sheet.
    void Rebuild();
    // Reloads the logo from "LatestPathLogo".
    void LoadLogo();
    // Rebuilds the list of time sheets on the next turn of the event loop.
    void PostSheetListRefresh();
    // Makes the white-board button again, showing whether the board has content.
    void CreateWhiteBoardButton();
    // Appends a line to the current time table's direction text.
    void AppendTextToDirection(const QString& text);

    // Heights in pixels of the header's pane in the main window's splitter: the most it may take,
    // and what its rows take.
    int PreferredSplitterHeight() const;
    int HeaderRowsHeight() const;
    // Remembers how the splitter pane and the header rows differ, for later layouts.
    void StoreSplitterOffset();
    // Whether the header memo is being drawn on, and its own history.
    bool IsMemoEditing() const;
    bool CanUndoMemo() const;
    bool CanRedoMemo() const;

signals:
    // The user chose another time sheet of the document.
    void TimeSheetSelected(int index);
    // The main window rebuilds the tabs from the current sheet and selects the current time table.
    void ReloadTimeSheetSignal();
    // The grid reloads the current time table.
    void ReloadTimeTableSignal();
    void HeaderMemoEditingStarted();
    void ShowWhiteBoardSignal();
    // Asks the main window to give the header pane this height.
    void ChangeSplitterSizeSignal(int height);
    // Answered by the main window (direct connection) with the header pane's current height.
    int GetHeaderSplitterSizeSignal();
};

} // namespace application
