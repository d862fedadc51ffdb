#pragma once

#include <QWidget>

namespace application {

// The sheet header above the grid. Its table, editors and memo arrive with the header itself;
// until then it draws nothing, has no height of its own, and a refresh only asks the main window
// to rebuild the tabs.
class HeaderView : public QWidget {
    Q_OBJECT
public:
    explicit HeaderView(QWidget* parent = nullptr);

    // Rebuilds the header, then asks for the time-table tabs of the current sheet.
    void Refresh();
    // Lays the header out again from the current sheet.
    void Rebuild();

    // Heights in pixels of the header's pane in the main window's splitter: the most it may take,
    // and what its rows take.
    int PreferredSplitterHeight() const;
    int HeaderRowsHeight() const;
    // Remembers how the splitter pane and the header rows differ, for later layouts.
    void StoreSplitterOffset();
    // Whether the header memo is being drawn on.
    bool IsMemoEditing() const;

signals:
    // The main window rebuilds the tabs from the current sheet and selects the current time table.
    void RebuildTimeTableTabsSignal();
    // Asks the main window to give the header pane this height.
    void ChangeSplitterSizeSignal(int height);
    // Answered by the main window (direct connection) with the header pane's current height.
    int GetHeaderSplitterSizeSignal();
};

} // namespace application
