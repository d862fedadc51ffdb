#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace application {

class HeaderView;
class TimeTableTab;
class TimeTableView;
class WhiteBoardSubWindowHandle;
class WorkingLumoFilenameDispWidget;

// The controller of the main window: it builds the window's parts and runs the work that spans
// them (a new document, the tab bar). The parts belong to the main window; before SetUp, and after
// the window is gone, the calls that reach a part do nothing.
class LumoApp : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxTimeTables = 20;

    static LumoApp& Instance();

    LumoApp();
    ~LumoApp() override;

    // Builds the parts as children of the main window, which deletes them.
    void SetUp(QWidget* mainWindow);

    // Null before SetUp and after the main window is gone.
    TimeTableView* TimeTableViewWidget() const;
    HeaderView* HeaderViewWidget() const;
    TimeTableTab* TimeTableTabWidget() const;
    WorkingLumoFilenameDispWidget* WorkingFileNameLabel() const;
    WhiteBoardSubWindowHandle* WhiteBoardHandle() const;

    // A new document: one time table named "Sheet" + "1" from the default dummy-frame and
    // upper-case settings, no current project, the tabs and the header rebuilt, no file name shown.
    void NewSheet();
    // Inserts a tab before the trailing add tab; at the maximum the add tab goes.
    void AppendSheetTab(const QString& name);

    // --- The parts' calls, for the file commands --------------------------------------------------
    // Enables or disables the grid (and with it its book strip); the tab bar stays enabled.
    void SetTimeTableEnabled(bool on);
    void RefreshHeaderView();
    void RebuildHeaderView();
    void SetCurrentCell(int column, int frame);
    void ReloadTimeTable();
    void RefreshWhiteBoard();
    // fileName without folder.
    void ShowWorkingFileName(const QString& fileName);

private:
    void ResetTimeTableTabs();
    // The tabs of the current sheet's time tables, the current one selected.
    void RebuildTimeTableTabs();

    QPointer<WhiteBoardSubWindowHandle> whiteBoardHandle;
    QPointer<TimeTableView> timeTableView;
    QPointer<HeaderView> headerView;
    QPointer<TimeTableTab> timeTableTab;
    QPointer<WorkingLumoFilenameDispWidget> workingFileName;
};

} // namespace application
