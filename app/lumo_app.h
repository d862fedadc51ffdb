#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMainWindow;
class QWidget;

namespace application {

class AdvertisementWidget;
class HeaderView;
class MemoToolSubWindowHandle;
class MenuBar;
class SearchSubWindowHandle;
class ShortcutButtonsWidget;
class TenKeySubWindowHandle;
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

    // Builds the parts as children of the main window, which deletes them: the menu bar, the four
    // tool-window handles, then the grid, header, tab bar, command buttons, news line and
    // working-file label, which the main window lays out.
    void SetUp(QMainWindow* mainWindow);

    // Null before SetUp and after the main window is gone.
    QMainWindow* MainWindow() const;
    MenuBar* MenuBarObject() const;
    TimeTableView* TimeTableViewWidget() const;
    HeaderView* HeaderViewWidget() const;
    TimeTableTab* TimeTableTabWidget() const;
    WorkingLumoFilenameDispWidget* WorkingFileNameLabel() const;
    WhiteBoardSubWindowHandle* WhiteBoardHandle() const;
    ShortcutButtonsWidget* ShortcutButtons() const;
    AdvertisementWidget* NewsLine() const;

    // A new document: one time table named "Sheet" + "1" from the default dummy-frame and
    // upper-case settings, no current project, the tabs and the header rebuilt, no file name shown.
    void NewSheet();
    // Inserts a tab before the trailing add tab; at the maximum the add tab goes.
    void AppendSheetTab(const QString& name);

    // True while the header memo or a time-table memo is being drawn on.
    bool IsMemoEditing() const;
    bool NoMemoEditing() const { return !IsMemoEditing(); }
    // Asks whether to save a modified document before it is replaced or the window closes: true
    // means go on (saved, not to be saved, or nothing modified); false keeps everything, also when
    // the save failed or its dialog was cancelled.
    bool ConfirmSaveChanges();
    // The head-dummy display command's check mark follows the current sheet.
    void RefreshHeadDummyCommand();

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

public slots:
    // Files that come from outside: dropped on the window or handed over by a later start. Each is
    // refused with a warning while a memo is being drawn on; the imports then answer false, and
    // true once they have started, whatever the outcome. An empty path for the painting program's
    // data means the exchange file.
    void OnLoadFromOutside(const QString& path);
    bool OnImportClipStudioDataFromOutside(const QString& path);
    bool OnImportSxfFromOutside(const QString& path);
    bool OnImportRemapFromOutside(const QString& path);

private:
    // A warning box while a memo is being drawn on; true when the file was refused.
    bool RefuseWhileMemoEditing(const QString& titleKey, const QString& textKey);
    void ResetTimeTableTabs();
    // The tabs of the current sheet's time tables, the current one selected.
    void RebuildTimeTableTabs();

    QPointer<QMainWindow> mainWindow;
    QPointer<MenuBar> menuBar;
    QPointer<TenKeySubWindowHandle> tenKeyHandle;
    QPointer<SearchSubWindowHandle> searchHandle;
    QPointer<WhiteBoardSubWindowHandle> whiteBoardHandle;
    QPointer<MemoToolSubWindowHandle> memoToolHandle;
    QPointer<ShortcutButtonsWidget> shortcutButtons;
    QPointer<AdvertisementWidget> newsLine;
    QPointer<TimeTableView> timeTableView;
    QPointer<HeaderView> headerView;
    QPointer<TimeTableTab> timeTableTab;
    QPointer<WorkingLumoFilenameDispWidget> workingFileName;
};

} // namespace application
