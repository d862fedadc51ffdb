#pragma once

#include "lumo_layout_cache.h"
#include "plumo_header_info.h"
#include "plumo_memo_info.h"
#include "plumo_time_table_info.h"
#include "pundo_manager.h"

#include <QList>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vask {

// The grid's top-left cell when a time table was last left.
struct SheetViewPosition {
    int column = 0;
    int frame = 0;
};

// One time sheet (one cut): its header, its time tables with one undo history and one baseline
// each, the most recently removed time table, the free key/value texts, the modified and
// header-layout flags, and the default objects handed out while no time table is current.
//
// A plain copy shares the live header, the time tables and the histories (the document's sheet
// vector copies records when it reallocates); DeepCopyTo makes independent ones for the autosave.
// Operations on the current time table require a valid current index; the callers check.
class TimeSheetRecord {
public:
    // Only a DeepCopyTo target or a vector slot that is assigned at once.
    TimeSheetRecord();
    TimeSheetRecord(int undoMemoryMB, int undoMaxEntries, const QMap<int, int>& fieldOrder);

    // Independent time tables and header for a reader on another thread: new objects that share
    // every container, string and memo image with the live ones, so the copy costs no walk of rows
    // and no pixels. The GUI's writes detach before they write and never touch what the reader
    // holds. The target keeps its own histories, baselines, removed table, flags, limits and
    // defaults.
    void DeepCopyTo(TimeSheetRecord& target) const;

    // --- Time tables -----------------------------------------------------------------
    int TimeTableCount() const { return timeTables.size(); }
    // Shared, not copied; no bounds check.
    QSharedPointer<PLumoTimeTableInfo> TimeTableAt(int index) const { return timeTables.at(index); }
    QVector<QSharedPointer<PLumoTimeTableInfo>> TimeTables() const { return timeTables; }
    QStringList TimeTableNames() const;
    int CurrentTimeTableIndex() const { return currentTimeTable; }
    void SetCurrentTimeTableIndex(int index) { currentTimeTable = index; }
    // Null when no time table is current (also for a stored index outside the list).
    QSharedPointer<PLumoTimeTableInfo> CurrentTimeTable() const;
    // The same without touching the reference count, for the document's per-cell readers.
    PLumoTimeTableInfo* CurrentTable() const;

    // Appends a table with its own history and baseline; copyIndex -1 builds a fresh one, else
    // the table at copyIndex is copied and renamed. The current index stays; the caller selects.
    void AddTimeTable(const QString& name, int colorId, int copyIndex, int headDummyKomas, int footDummyKomas,
                      bool upperCaseTrackNames, const QMap<int, int>& fieldOrder);
    // Puts the content of `table` into the current time table's object, so the entries of its
    // history keep acting on the table that is in the slot.
    void ReplaceCurrentTimeTable(const QSharedPointer<PLumoTimeTableInfo>& table);
    // The removed table becomes the one recoverable table; its history and baseline are dropped.
    void RemoveTimeTable();
    bool CanRecoverDeletedTimeTable() const { return !deletedTimeTables.isEmpty(); }
    // Appends the removed table with a new history whose baseline is the restored table.
    void RecoverDeletedTimeTable();
    void MoveTimeTable(int from, int to);
    void ClearTimeTables();

    // --- Undo ------------------------------------------------------------------------
    // Each records one completed edit as a before/after snapshot and marks the sheet modified;
    // the table push does nothing without a current time table.
    void PushTimeTableUndo();
    void PushHeaderUndo();
    // The same for an edit of the table that may also have replaced the free texts, which were
    // freeTextsBefore: when they differ from the present ones, the step's undo gives them back and
    // its redo sets the present ones again.
    void PushTimeTableUndo(const QVector<QPair<QString, QString>>& freeTextsBefore);
    // A step taken back or forward marks the sheet modified: the live state no longer matches
    // the file.
    bool Undo();
    bool Redo();
    bool UndoHeader();
    bool RedoHeader();
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanUndoHeader() const;
    bool CanRedoHeader() const;
    void ClearTimeTableUndo();
    void ClearHeaderUndo();
    // Empties the identifiers and the background file name, clears the head-dummy flag and the
    // work slip; the background rectangle and the slip memo stay. The header history restarts.
    void ResetHeader();

    // The histories and baselines, parallel to TimeTables().
    const QVector<QSharedPointer<PUndoManager>>& TimeTableUndos() const { return timeTableUndos; }
    const QVector<PLumoTimeTableInfo>& TimeTableSnapshots() const { return timeTableSnapshots; }
    QSharedPointer<PUndoManager> HeaderUndo() const { return headerUndo; }
    const PLumoHeaderInfo& HeaderSnapshot() const { return headerSnapshot; }
    QList<QSharedPointer<PLumoTimeTableInfo>> DeletedTimeTables() const { return deletedTimeTables; }

    // --- Header and free texts -------------------------------------------------------------
    QSharedPointer<PLumoHeaderInfo> Header() const { return header; }
    const QVector<QPair<QString, QString>>& FreeKeyTexts() const { return freeKeyTexts; }
    void SetFreeKeyTexts(const QVector<QPair<QString, QString>>& texts) { freeKeyTexts = texts; }

    // --- Flags -----------------------------------------------------------------------
    bool IsModified() const { return modified != 0; }
    void SetModified(bool on) { modified = on ? 1 : 0; }
    bool IsHeaderLayoutPending() const { return headerLayoutPending != 0; }
    void SetHeaderLayoutPending(bool on) { headerLayoutPending = on ? 1 : 0; }
    // Empty header with a fresh history, no time table, nothing removed, not modified.
    void Reset(const QMap<int, int>& fieldOrder);

    int UndoMemoryMB() const { return undoMemoryMB; }
    int UndoMaxEntries() const { return undoMaxEntries; }

    // --- Answers while no time table is current ----------------------------------------------
    const SheetViewPosition& DefaultViewPosition() const { return defaultViewPosition; }
    const PLumoMemoInfo& DefaultMemo() const { return defaultMemo; }
    const QString& DefaultText() const { return defaultText; }
    const QStringList& DefaultBookTexts() const { return defaultBookTexts; }
    const LumoLayoutCache& DefaultLayout() const { return defaultLayout; }

private:
    QSharedPointer<PUndoManager> NewHistory() const;

    QSharedPointer<PLumoHeaderInfo> header;
    QSharedPointer<PUndoManager> headerUndo;
    PLumoHeaderInfo headerSnapshot;
    int currentTimeTable = -1;
    // These three move, grow and shrink together: element i of each belongs to time table i.
    QVector<QSharedPointer<PLumoTimeTableInfo>> timeTables;
    QVector<QSharedPointer<PUndoManager>> timeTableUndos;
    QVector<PLumoTimeTableInfo> timeTableSnapshots;
    // At most one element.
    QList<QSharedPointer<PLumoTimeTableInfo>> deletedTimeTables;
    QVector<QPair<QString, QString>> freeKeyTexts;
    int headerLayoutPending = 0;
    int modified = 0;
    int undoMemoryMB = 0;
    int undoMaxEntries = 0;
    SheetViewPosition defaultViewPosition;
    PLumoMemoInfo defaultMemo;
    QString defaultText;
    QStringList defaultBookTexts;
    LumoLayoutCache defaultLayout;
};

} // namespace vask
