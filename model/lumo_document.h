#pragma once

#include "lumo_column.h"
#include "plumo_header_info.h"
#include "plumo_memo_info.h"
#include "plumo_time_table_info.h"
#include "plumo_work_slip_info.h"
#include "time_sheet_record.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class QIODevice;

namespace vask {

// The whole document in memory: up to ten time sheets (one per cut), the current sheet, the undo
// limits every new sheet gives its histories, and the field order with which time tables are laid
// out. Almost every operation acts on the current sheet and its current time table.
//
// Readers are const and copy no storage. Writers, and every operation handing out a mutable
// pointer, detach the sheet vector and each container on their way down first, so undo snapshots,
// baselines and the autosave copy never change. Without a current time table readers answer the
// sheet's defaults; writers that need a table then do nothing. The document checks no other index:
// callers pass addresses inside the current table.
class LumoDocument {
public:
    using FreeTexts = QVector<QPair<QString, QString>>;

    // fieldOrder: the six field ids in display order.
    LumoDocument(int undoMemoryMB, int undoMaxEntries, const std::array<int, 6>& fieldOrder,
                 const QMap<int, int>& fieldIdMap);

    // --- Sheets ------------------------------------------------------------------------
    // One empty sheet, current.
    void Reset();
    // Appends an empty sheet; the current sheet stays.
    void AppendTimeSheet();
    // The caller moves the current index back when it now equals the count.
    void RemoveCurrentTimeSheet();
    void MoveTimeSheet(int from, int to);
    TimeSheetRecord& TimeSheetAt(int index);
    // For readers of other sheets: detaches nothing.
    const TimeSheetRecord& TimeSheetAt(int index) const { return sheets.at(index); }
    int TimeSheetCount() const { return sheets.size(); }
    int CurrentTimeSheetIndex() const { return currentSheet; }
    void SetCurrentTimeSheetIndex(int index) { currentSheet = index; }
    // The autosave copy: new time tables and headers with their own memo pixmaps, no histories.
    // Made on the GUI thread; another thread may then read it while the document is edited.
    QVector<TimeSheetRecord> CopyTimeSheets() const;

    const std::array<int, 6>& FieldOrder() const { return fieldOrder; }
    const QMap<int, int>& FieldIdMap() const { return fieldIdMap; }
    int UndoMemoryMB() const { return undoMemoryMB; }
    int UndoMaxEntries() const { return undoMaxEntries; }

    // --- Flags -------------------------------------------------------------------------
    // True when any sheet is modified.
    bool IsModified() const;
    void SetModified(bool on);
    void SetAllModified(bool on);
    bool IsHeaderLayoutPending() const;
    void SetHeaderLayoutPending(bool on);

    // --- Time tables of the current sheet ----------------------------------------------------
    int TimeTableCount() const;
    int CurrentTimeTableIndex() const;
    void SetCurrentTimeTableIndex(int index);
    QSharedPointer<PLumoTimeTableInfo> TimeTableAt(int index) const;
    QStringList TimeTableNames() const;
    void AddTimeTable(const QString& name, int colorId, int copyIndex, int headDummyKomas, int footDummyKomas,
                      bool upperCaseTrackNames);
    void ReplaceCurrentTimeTable(const QSharedPointer<PLumoTimeTableInfo>& table);
    void RemoveTimeTable();
    bool CanRecoverDeletedTimeTable() const;
    void RecoverDeletedTimeTable();
    void MoveTimeTable(int from, int to);
    void ClearTimeTables();
    // Builds the current time table's six fields again from the defaults; its cells are dropped.
    void ReinitTimeTableFields(bool upperCaseTrackNames);

    // --- Undo of the current sheet ------------------------------------------------------------
    // Only DocumentHolder's commits push. Without a current time table the table forms answer
    // false and do nothing.
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanUndoHeader() const;
    bool CanRedoHeader() const;
    bool Undo();
    bool Redo();
    bool UndoHeader();
    bool RedoHeader();
    void PushTimeTableUndo();
    // For an edit that may also have replaced the sheet's free texts, which were freeTextsBefore;
    // its undo and redo then set them too.
    void PushTimeTableUndo(const FreeTexts& freeTextsBefore);
    void PushHeaderUndo();
    void ClearTimeTableUndo();
    void ClearHeaderUndo();

    // --- Header and sheet texts of the current sheet ------------------------------------------
    const QString& Episode() const;
    void SetEpisode(const QString& text);
    const QString& Scene() const;
    const QString& SceneOfTimeSheet(int sheetIndex) const;
    void SetScene(const QString& text);
    const QString& Cut() const;
    const QString& CutOfTimeSheet(int sheetIndex) const;
    void SetCut(const QString& text);
    const QString& BackgroundImageFileName() const;
    void SetBackgroundImageFileName(const QString& text);
    const QRect& BackgroundImageRect() const;
    void SetBackgroundImageRect(const QRect& rect);
    bool ShowHeadDummy() const;
    void SetShowHeadDummy(bool on);
    // The live work slip; the header is one object, so reading through it copies nothing.
    PLumoWorkSlipInfo* WorkSlip();
    void SetWorkSlip(const PLumoWorkSlipInfo& slip);
    const PLumoMemoInfo* CompositeSlipMemo() const;
    PLumoMemoInfo* MutableCompositeSlipMemo();
    void SetCompositeSlipMemo(const PLumoMemoInfo& memo);
    void ResetHeader();
    // The header keeps no linked painting-program file; readers get "" (none).
    QString LinkedClipFileName() const;
    const FreeTexts& FreeKeyTexts() const;
    void SetFreeKeyTexts(const FreeTexts& texts);

    // --- Properties of the current time table -----------------------------------------------
    const QString& TimeTableName() const;
    void SetTimeTableName(const QString& name);
    int TimeTableColor() const;
    void SetTimeTableColor(int colorId);
    const QString& OperatorName() const;
    void SetOperatorName(const QString& text);
    const QString& Direction() const;
    void SetDirection(const QString& text);
    SheetViewPosition ViewPosition() const;
    void SetViewPosition(int column, int frame);
    // Without a current time table the Mutable memo forms hand out a scratch memo that is reset on
    // every call and never kept, so a drawing made then cannot leak into later answers.
    const PLumoMemoInfo* WhiteBoardMemo() const;
    PLumoMemoInfo* MutableWhiteBoardMemo();
    void SetWhiteBoardMemo(const PLumoMemoInfo& memo);
    const PLumoMemoInfo* HeaderMemo() const;
    PLumoMemoInfo* MutableHeaderMemo();
    void SetHeaderMemo(const PLumoMemoInfo& memo);

    // --- Duration and frames ---------------------------------------------------------------
    int Seconds() const;
    int ExtraFrames() const;
    int DurationFrames() const;
    int HeadDummyKomas(int defaultValue) const;
    int FootDummyKomas(int defaultValue) const;
    // Store the count only; ResizeDummyKomas changes the rows.
    void SetHeadDummyKomas(int count);
    void SetFootDummyKomas(int count);
    void ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot);
    void SetDuration(int seconds, int extraFrames);
    int RowCount() const;
    int RowCountOfTimeTable(int timeTableIndex) const;
    // Inserts or removes rows inside one inline; its length stays.
    void InsertKomas(int fieldId, int track, int inlineIndex, int frame, int count);
    void RemoveKomas(int fieldId, int track, int inlineIndex, int frame, int count);

    // --- Tracks and inlines ------------------------------------------------------------------
    int TrackCount(int fieldId) const;
    int TrackCountOfTimeTable(int timeTableIndex, int fieldId) const;
    const QString& TrackName(int fieldId, int track) const;
    void SetTrackName(int fieldId, int track, const QString& name);
    void InsertTrack(int fieldId, int index, bool renumberNames, bool upperCaseTrackNames);
    // `count` tracks from index on, as many InsertTrack calls would make them.
    void InsertTracks(int fieldId, int index, int count, bool renumberNames, bool upperCaseTrackNames);
    void RemoveTrack(int fieldId, int index, bool renumberNames, bool upperCaseTrackNames);
    void MoveTrack(int fieldId, int from, int to);
    // The field's tracks as one value sharing their storage, and their replacement by such a value
    // (whose rows must number RowCount()): a reader gives tables of one shape one storage.
    QVector<PLumoTrackInfo> Tracks(int fieldId) const;
    void SetTracks(int fieldId, const QVector<PLumoTrackInfo>& tracks);
    QStringList BookTexts(int fieldId, int track) const;
    void SetBookTexts(int fieldId, int track, const QStringList& texts);
    int CellReplaceFrame(int fieldId, int track) const;
    void SetCellReplaceFrame(int fieldId, int track, int frame);
    void ClearCellReplaceFrame(int fieldId, int track);
    int CameraCoordKind(int fieldId, int track) const;
    void SetCameraCoordKind(int fieldId, int track, int kind);
    bool IsInlineHidden(int fieldId, int track, int inlineIndex) const;
    void SetInlineHidden(int fieldId, int track, int inlineIndex, bool hidden);

    // --- Cells -------------------------------------------------------------------------
    const QString& CellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex) const;
    const QString& CellValueInTimeTable(int timeTableIndex, int fieldId, int track, int inlineIndex, int frame,
                                        int entry, int valueIndex) const;
    // The font colour id is written only with value 0, whose text it colours.
    void SetCellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex,
                      const QString& text, int cellId, int fontColorId);
    int CellId(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    int CellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    void SetCellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry, int fontColorId);
    bool IsAttention(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    void SetAttention(int fieldId, int track, int inlineIndex, int frame, int entry, bool on);
    const PLumoMemoInfo* CellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    PLumoMemoInfo* MutableCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry);
    void SetCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry, const PLumoMemoInfo& memo);

    // The same by display column (looked up with ColumnAt) or by the column record itself.
    const QString& CellValueAtColumn(int column, int frame, int entry, int valueIndex) const;
    const QString& CellValueAtColumnEntry(const LumoColumn& column, int frame, int entry, int valueIndex) const;
    void SetCellValueAtColumn(int column, int frame, int entry, int valueIndex, const QString& text, int cellId,
                              int fontColorId);
    void SetCellValueAtColumnEntry(const LumoColumn& column, int frame, int entry, int valueIndex, const QString& text,
                                   int cellId, int fontColorId);
    int CellIdAtColumn(int column, int frame, int entry) const;
    int CellIdAtColumnEntry(const LumoColumn& column, int frame, int entry) const;
    int CellFontColorIdAtColumn(int column, int frame, int entry) const;

    // --- Display layout ----------------------------------------------------------------
    int ColumnCount() const;
    const LumoColumn& ColumnAt(int column) const;
    int ColumnOf(int fieldId, int track, int inlineIndex) const;
    int FirstColumnOfField(int fieldId) const;
    int LastColumnOfField(int fieldId) const;

    // --- Files (defined with the converters in formats/lumo_document_json.cpp) -----------------
    QString& SaveJson(QString& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                      bool notApplyNullCellToClip);
    // The UTF-8 forms read and write the file's bytes without a detour through QString.
    QByteArray& SaveJsonUtf8(QByteArray& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                             bool notApplyNullCellToClip);
    // The same bytes written to `device` as they are made; false when a write failed.
    bool SaveJsonTo(QIODevice& device, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                    bool notApplyNullCellToClip) const;
    bool LoadJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                  bool upperCaseTrackNames, QList<QColor>& fontColors);
    bool LoadJsonUtf8(QByteArray utf8, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                      bool upperCaseTrackNames, QList<QColor>& fontColors);
    QString& ExportXdts(QString& out, bool notSaveCameraCoord, bool notApplyNullCellToClip);
    QString& ExportXdtsForCell(QString& out, bool notSaveCameraCoord, bool convertForCell, const QString& cutNameFormat,
                               bool notApplyNullCellToClip, bool writeCellAsField0);
    // The same bodies as UTF-8 written to `device` a track at a time; false when a write failed or
    // there is no current time table.
    bool ExportXdtsTo(QIODevice& device, bool notSaveCameraCoord, bool notApplyNullCellToClip) const;
    bool ExportXdtsForCellTo(QIODevice& device, bool notSaveCameraCoord, bool convertForCell,
                             const QString& cutNameFormat, bool notApplyNullCellToClip, bool writeCellAsField0) const;
    // Every field of the current time table, as the After Effects build reads it.
    QString& ExportXdtsAllFields(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                 const QString& cutNameFormat, bool notApplyNullCellToClip, bool writeCellAsField0);
    bool LoadTimeTableJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                           bool upperCaseTrackNames);
    bool ImportXdts(const QString& text, int headDummyDefault, int footDummyDefault, bool convertForCell,
                    const QString& cutNameFormat, bool importXasNullCell, bool upperCaseTrackNames);

private:
    const TimeSheetRecord& Sheet() const { return sheets.at(currentSheet); }
    // Detaches the sheet vector.
    TimeSheetRecord& MutableSheet() { return sheets[currentSheet]; }
    // Null without a current time table.
    const PLumoTimeTableInfo* Table() const { return Sheet().CurrentTable(); }
    PLumoTimeTableInfo* MutableTable() { return MutableSheet().CurrentTable(); }
    // The field, detached for writing; the time table must be current.
    PLumoFieldInfo& MutableField(PLumoTimeTableInfo& table, int fieldId) { return table.fields[fieldId]; }
    const LumoLayoutCache& Layout() const;
    PLumoMemoInfo* ScratchMemo();

    QVector<TimeSheetRecord> sheets;
    int currentSheet = 0;
    int undoMemoryMB = 0;
    int undoMaxEntries = 0;
    std::array<int, 6> fieldOrder{};
    QMap<int, int> fieldIdMap;
    // fieldOrder as the time tables take it: display position -> field id.
    QMap<int, int> fieldOrderMap;
    PLumoMemoInfo scratchMemo;
};

} // namespace vask
