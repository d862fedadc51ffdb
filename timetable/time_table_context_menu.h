#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QPoint;

namespace vask {
struct LumoColumn;
}

namespace application {

class TimeTableView;

// The grid's right-click menu and the owner of the grid commands that keys reach too: frames and
// layers inserted and removed, layers hidden and shown, the attention and cell-replace marks, the
// font colour, repeat editing and the cell's hand-drawn memo. The commands are registered once
// with the command registry, so the shortcut editor and the main window's keys treat them like
// menu commands; each menu is built afresh from the current cell.
class TimeTableContextMenu : public QObject {
    Q_OBJECT
public:
    // What a layer command is about to do, for the title of the name question.
    enum class TrackChange { Insert, Append, Remove };

    explicit TimeTableContextMenu(TimeTableView* view);
    ~TimeTableContextMenu() override;

    // Builds the menu for the current cell and runs it at pos (viewport coordinates) moved 20
    // pixels to the right; returns when it closed, the chosen command done. No menu opens without
    // a current cell or on the columns of seconds and frame numbers.
    void Popup(const QPoint& pos);

    TimeTableView* View() const { return view; }

    // The shell's answer to whether the sheet may be edited now (a memo elsewhere, the header's
    // too, may be drawn on). Unset, only a current time table is needed.
    static void SetSheetEditCheck(std::function<bool()> check);

    // --- Layers (time_table_context_menu_layers.cpp) ---------------------------------------------
    // Each may first ask whether the ACTION and CELL layers may stop matching; a Cancel leaves the
    // document untouched. Otherwise they reload the grid and commit once, also when nothing changed.
    // New tracks in front of the selected tracks of the selection's field; an ACTION track brings
    // a CELL track at the same index.
    void InsertTrack(bool renumber);
    // As many new last tracks of the current column's field as the selection spans tracks of it;
    // new ACTION tracks bring CELL tracks, named after them, right after the current track's slot.
    void AppendTrack(bool renumber);
    // Removes the tracks whose main column is selected; a field keeps its last track.
    void RemoveTrack(bool renumber);

    // The name checks: true means go on.
    bool CheckInsertTrackNames(const vask::LumoColumn& record, int count, bool renumber, TrackChange change) const;
    // Puts an empty name where the change puts the track and renames the list as the document
    // would; false at the field's track limit.
    static bool SimulateTrackInsert(QStringList& names, const vask::LumoColumn& record, bool renumber,
                                    TrackChange change);
    bool CheckRemoveTrackNames(const QList<int>& columns, bool renumber) const;
    // Asks (OK or Cancel) when the CELL names are no longer the ACTION names as CELL shows them.
    bool CheckTrackNamesMatch(const QStringList& actionNames, const QStringList& cellNames, bool renumber,
                              TrackChange change) const;

public slots:
    // The commands; the registry's actions reach them by name, so the names stay as they are
    // (the typo in "Unchnaged" included).
    void OnContextMenuInsertKomas();
    void OnContextMenuRemoveKomas();
    void OnContextMenuInsertKomasIntoAllLayers();
    void OnContextMenuRemoveKomasIntoAllLayers();
    void OnContextMenuInsertTrack();
    void OnContextMenuInsertTrackUnchnagedTrackName();
    void OnContextMenuAppendTrack();
    void OnContextMenuAppendTrackUnchangedTrackName();
    void OnContextMenuRemoveTrack();
    void OnContextMenuRemoveTrackUnchangedTrackName();
    void OnContextMenuHideSelectedLayers();
    void OnContextMenuShowSelectedLayers();
    void OnContextMenuHideAllLayers();
    void OnContextMenuShowAllLayers();
    void OnContextMenuSetCellReplaceKoma();
    void OnContextMenuDeleteCellReplaceKoma();
    void OnContextMenuSetAttention();
    void OnContextMenuClearAttention();
    void OnContextMenuEditTimeTableMemo();
    void OnContextMenuRemoveTimeTableMemo();
    void OnContextMenuCutTimeTableMemo();
    void OnContextMenuCopyTimeTableMemo();
    void OnContextMenuChangeTimeTableFontColorId();
    void OnContextMenuRepeat();
    void OnContextMenuReleaseRepeat();
    void OnContextMenuCopy();
    void OnContextMenuPaste();

private:
    // The current cell as display column, frame and column record; false without one, outside
    // the table or on the columns of seconds and frame numbers.
    bool CurrentCell(int* column, int* frame, vask::LumoColumn* record) const;
    // The commands that change cells do nothing while a memo is drawn on or there is no current
    // time table.
    bool CanEditSheet() const;
    void RegisterShortcutActions();
    // The registered action of the command; commands nobody registered are left out.
    void AddCommand(QMenu& menu, const QString& commandId) const;
    void AddTrackActions(QMenu& menu, int fieldId, int track) const;
    void AddCellReplaceActions(QMenu& menu, int fieldId, int track, int frame) const;
    void ChangeKomas(bool insert, bool allLayers);
    void SetAttention(bool on);
    void SetCellReplace(bool on);
    // The memo is made as big as the selection and anchored on the selection's first main column.
    void CreateMemoAtSelection();
    // Emits the grid's request to draw on the current cell's memo and gives the grid the focus.
    void StartMemoEditing();
    // The top-left cell was put back by the caller; the cell (column, frame) becomes current.
    void FinishLayerCommand(int topColumn, int topFrame, int column, int frame);

    TimeTableView* view;
    QAction* frameCountLabel;
};

} // namespace application
