#pragma once

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

class QMainWindow;
class QWidget;

namespace vask {
class PCommandHandlerBase;
class PLumoTimeTableInfo;
} // namespace vask

namespace application {

class AdvertisementWidget;
class HeaderView;
class MemoToolSubWindowHandle;
class MenuBar;
class SearchSubWindowHandle;
class ShortcutButtonsWidget;
class TenKeySubWindowHandle;
class TimeTableNameDialog;
class TimeTableTab;
class TimeTableView;
class WhiteBoardSubWindowHandle;
class WorkingLumoFilenameDispWidget;

// What the time-table name dialog gave: the name, colour id, source time table (-1 for none) and
// data kind (TimeTableNameDialog::DataKind). When target or source is set, the work follows that
// table wherever it is now, and does nothing when it has gone; without target it is the current
// table, without source the takeover index.
struct TimeTableNameChoice {
    QString name;
    int colorIndex = 0;
    int takeoverIndex = -1;
    int dataKind = 4;
    QSharedPointer<vask::PLumoTimeTableInfo> target;
    QSharedPointer<vask::PLumoTimeTableInfo> source;
};

// The controller of the main window: it builds the window's parts and runs the work that spans
// them: a new document, the tab bar of time tables and the time tables behind it, switching time
// sheets and time tables, files from outside and the unsaved-changes question. The parts belong
// to the main window; before SetUp, and after the window is gone, the calls that reach a part do
// nothing.
//
// The tab bar shows one tab per time table of the current sheet in document order, then an add
// tab while the sheet has fewer than vask::MaxTimeTablesPerSheet: a tab's index is its time table's index.
class LumoApp : public QObject {
    Q_OBJECT
public:
    static LumoApp& Instance();

    LumoApp();
    ~LumoApp() override;

    // Builds the parts inside the main window, which deletes them: the menu bar, the four
    // tool-window handles, then the grid, header, tab bar, command buttons, news line and
    // working-file label, which the main window lays out; then wires them. The header and the
    // parts below it are made in the given panes of the window (else in the window itself).
    void SetUp(QMainWindow* mainWindow, QWidget* headerPane = nullptr, QWidget* sheetPane = nullptr);

    // Null before SetUp and after the main window is gone.
    QMainWindow* MainWindow() const;
    MenuBar* MenuBarObject() const;
    TimeTableView* TimeTableViewWidget() const;
    HeaderView* HeaderViewWidget() const;
    TimeTableTab* TimeTableTabWidget() const;
    WorkingLumoFilenameDispWidget* WorkingFileNameLabel() const;
    ShortcutButtonsWidget* ShortcutButtons() const;
    AdvertisementWidget* NewsLine() const;
    TenKeySubWindowHandle* TenKeyHandle() const;
    SearchSubWindowHandle* SearchHandle() const;
    WhiteBoardSubWindowHandle* WhiteBoardHandle() const;
    MemoToolSubWindowHandle* MemoToolHandle() const;

    // A new document: one time table named "Sheet" + "1" from the default dummy-frame and
    // upper-case settings, no current project, the tabs and the header rebuilt, "*" as file name.
    void NewSheet();
    // Inserts a tab before the trailing add tab; at the maximum the add tab goes.
    void AppendSheetTab(const QString& name);

    // True while no memo is being drawn on and the current sheet has a current time table.
    bool CanEditSheet() const;
    // True while the header memo or a time-table memo is being drawn on.
    bool IsMemoEditing() const;
    bool NoMemoEditing() const { return !IsMemoEditing(); }
    // Makes what the memo tools show unfinished part of the document before it is handed on (saved,
    // printed, written as pictures, exported, given to another program): a memo being drawn on ends
    // as the palette's Finish ends it, the open white board keeps its tool's work as its Finish
    // does, each one committed edit. The autosave never calls it: it takes what is committed.
    void FinishMemoTools();
    // Commits what the open white board's tool shows unfinished into the board of the time table
    // now current, as one edit of it. Called before the board is reloaded for another table or a
    // step of this one's history (a tab, a time sheet, a table added, removed or copied, Undo,
    // Redo): the reload drops what the tool holds.
    void FinishWhiteBoardTool();
    // Asks whether to save a modified document before it is replaced or the window closes: true
    // means go on (saved, not to be saved, or nothing modified); false keeps everything, also when
    // the save failed or its dialog was cancelled, and while a stroke is held (nothing is asked).
    // What the memo tools show unfinished is committed first, so it counts as a change and goes
    // into the save.
    bool ConfirmSaveChanges();
    // The head-dummy display command's check mark (and the grid) follow the current sheet.
    void RefreshHeadDummyCommand();
    // Enables or disables the grid and its book strip; the tab bar stays enabled.
    void SetTimeTableEnabled(bool on);

    // The two halves around a change of the current time table's head dummy frames: the top-left
    // cell is kept on the same film frame, the head rows are shown for the change and hidden again
    // after it when they were hidden; the second half reloads and commits.
    bool BeginDummyKomasChange(int newHead, int oldHead);
    void EndDummyKomasChange(bool wasShown);
    // The standard width, and a height that ends 60 pixels above the screen's bottom when the
    // window reaches past it.
    void FitMainWindowToScreen();

    // --- Time tables of the current sheet ------------------------------------------------------
    // The add command: nothing while a memo is drawn on or at the maximum; otherwise the name
    // dialog, then AddTimeTable.
    void AddTimeTableByDialog();
    // Appends a time table from the dialog's choice, selects it and applies the data kind, as one
    // edit.
    void AddTimeTable(const TimeTableNameChoice& choice);
    // Renames and recolours the choice's target, as one edit.
    void RenameTimeTable(const TimeTableNameChoice& choice);
    // Replaces the target by a copy of the chosen one that keeps the target's name, colour and
    // operator, then applies the data kind, as one edit.
    void CopyIntoTimeTable(const TimeTableNameChoice& choice);
    // Empties what the data kind drops from the current time table: 1 (sheet data) keeps the
    // values and drops memos, attention and cell-replace marks and book texts; 2 (support data)
    // keeps those and empties every value; other kinds change nothing. Commits nothing.
    void ApplyDataKind(int kind);
    // Brings the time table removed last back as the last one, with its tab selected.
    void RecoverDeletedTimeTable();
    // Makes the time table current and reloads the grid. With keepFrame the new table takes over
    // the view position stored in the old one, shifted by the difference of their head dummy
    // frames, so the grid keeps the same film frame at its top.
    void SetCurrentTimeTable(int index, bool keepFrame);

    // --- The parts' calls, for the file commands ------------------------------------------------
    void RefreshHeaderView();
    void RebuildHeaderView();
    void SetCurrentCell(int column, int frame);
    void ReloadTimeTable();
    void RefreshWhiteBoard();
    // fileName without folder; empty shows "*".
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
    // A project load after the unsaved-changes question, without the memo test.
    void OnLoadWithMessage(const QString& path);

    void OnReloadTimeSheet();
    void OnTimeSheetSelected(int index);
    void OnReloadTimeTable();
    void OnCurrentTimeTableChanged(int index);
    void OnSwapTimeTable(int from, int to);
    // Puts the add tab back last and the current table's tab selected after a drag.
    void OnTabDragFinished();
    void OnChangeTimeTableName();
    void OnCopyTimeTable();
    void OnRemoveTimeTable();
    void OnAppendTextToHeaderDirection(const QString& text);
    void OnTabBarDoubleClicked(int index);

private:
    void ConnectSignals();
    void RegisterAddTimeTableCommand();
    // Grid and book strip off, the tab bar holding the add tab alone.
    void ResetToNoTimeTable();
    // Selects the last time-table tab, which makes that table current.
    void SelectLastTimeTableTab();
    // A warning box while a memo is being drawn on; true when the file was refused.
    bool RefuseWhileMemoEditing(const QString& titleKey, const QString& textKey);
    // Runs the time-table name dialog in the mode; false when it was not accepted, and at once
    // while one is open already.
    bool AskTimeTableName(int mode, TimeTableNameChoice& choice);
    // The index of the choice's target in the current sheet: the current table without a target,
    // -1 (and the user told) when the target has gone.
    int ChosenTarget(const TimeTableNameChoice& choice, const QString& titleKey);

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
    QPointer<vask::PCommandHandlerBase> addTimeTableHandler;
    QPointer<TimeTableNameDialog> nameDialog;
};

} // namespace application
