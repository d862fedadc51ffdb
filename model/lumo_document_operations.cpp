/*
 * Carries out the document's reads and writes by passing them on to the current sheet or to its
 * current time table. Reads go through Sheet() and Table(), writes through MutableSheet() and
 * MutableTable(). There may be no current table: table reads then give a default, setters do
 * nothing, and callers wanting a memo to write in get a scratch one. Calls that take a display
 * column turn it into field, track and inline through Layout() and then use the same cell methods
 * as the rest. A write may detach shared storage, so references taken before it should not be used
 * after it.
 */
#include "lumo_constants.h"
#include "lumo_document.h"

namespace vask {

namespace {

// A function-local static gives callers a reference that outlives the call. The text is built on
// first use and then shared by every caller.
const QString& SharedEmptyText() {
    static const QString empty = QStringLiteral("");
    return empty;
}

} // namespace

// Column, row and duration queries come through here, so without a table they describe the sheet's
// default layout. The result is a reference into the table or the sheet, not a copy.
const LumoLayoutCache& LumoDocument::Layout() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->layout : Sheet().DefaultLayout();
}

// Gives callers a memo they can write to when there is no table, so they need no null check. What
// they write is lost: each call clears the memo first and returns the same address, so a second
// call also wipes what was written through the first pointer.
PLumoMemoInfo* LumoDocument::ScratchMemo() {
    scratchMemo = PLumoMemoInfo();
    return &scratchMemo;
}

// --- Header and sheet texts --------------------------------------------------------------------

const QString& LumoDocument::Episode() const {
    return Sheet().Header()->episode;
}

void LumoDocument::SetEpisode(const QString& text) {
    MutableSheet().Header()->episode = text;
}

const QString& LumoDocument::Scene() const {
    return Sheet().Header()->scene;
}

// Reads the given sheet instead of the current one. The index must name an existing sheet, as
// there is no fallback here.
const QString& LumoDocument::SceneOfTimeSheet(int sheetIndex) const {
    return sheets.at(sheetIndex).Header()->scene;
}

void LumoDocument::SetScene(const QString& text) {
    MutableSheet().Header()->scene = text;
}

const QString& LumoDocument::Cut() const {
    return Sheet().Header()->cut;
}

const QString& LumoDocument::CutOfTimeSheet(int sheetIndex) const {
    return sheets.at(sheetIndex).Header()->cut;
}

void LumoDocument::SetCut(const QString& text) {
    MutableSheet().Header()->cut = text;
}

const QString& LumoDocument::BackgroundImageFileName() const {
    return Sheet().Header()->backgroundImageFileName;
}

void LumoDocument::SetBackgroundImageFileName(const QString& text) {
    MutableSheet().Header()->backgroundImageFileName = text;
}

const QRect& LumoDocument::BackgroundImageRect() const {
    return Sheet().Header()->backgroundImageRect;
}

void LumoDocument::SetBackgroundImageRect(const QRect& rect) {
    MutableSheet().Header()->backgroundImageRect = rect;
}

bool LumoDocument::ShowHeadDummy() const {
    return Sheet().Header()->showHeadDummy;
}

void LumoDocument::SetShowHeadDummy(bool on) {
    MutableSheet().Header()->showHeadDummy = on;
}

PLumoWorkSlipInfo* LumoDocument::WorkSlip() {
    return &Sheet().Header()->workSlip;
}

void LumoDocument::SetWorkSlip(const PLumoWorkSlipInfo& slip) {
    MutableSheet().Header()->workSlip = slip;
}

const PLumoMemoInfo* LumoDocument::CompositeSlipMemo() const {
    return &Sheet().Header()->compositeSlipMemo;
}

// Needs no scratch memo, unlike the table memos below: this one belongs to the sheet's header, so
// it can be written without a current time table.
PLumoMemoInfo* LumoDocument::MutableCompositeSlipMemo() {
    return &MutableSheet().Header()->compositeSlipMemo;
}

void LumoDocument::SetCompositeSlipMemo(const PLumoMemoInfo& memo) {
    MutableSheet().Header()->compositeSlipMemo = memo;
}

void LumoDocument::ResetHeader() {
    MutableSheet().ResetHeader();
}

QString LumoDocument::LinkedClipFileName() const {
    return QStringLiteral("");
}

const LumoDocument::FreeTexts& LumoDocument::FreeKeyTexts() const {
    return Sheet().FreeKeyTexts();
}

void LumoDocument::SetFreeKeyTexts(const FreeTexts& texts) {
    MutableSheet().SetFreeKeyTexts(texts);
}

// --- Properties of the current time table ------------------------------------------------------

const QString& LumoDocument::TimeTableName() const {
    const PLumoTimeTableInfo* table = Table();
    // Both branches must be existing strings, not temporaries. If one side were built on the spot,
    // the conditional would yield a temporary and the returned reference would dangle.
    return table != nullptr ? table->name : Sheet().DefaultText();
}

void LumoDocument::SetTimeTableName(const QString& name) {
    // Without a table the name is dropped, not kept for a table made later. The other table
    // setters in this file treat their values the same way.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->name = name;
}

int LumoDocument::TimeTableColor() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->colorId : 0;
}

void LumoDocument::SetTimeTableColor(int colorId) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->colorId = colorId;
}

const QString& LumoDocument::OperatorName() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->operatorName : Sheet().DefaultText();
}

void LumoDocument::SetOperatorName(const QString& text) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->operatorName = text;
}

const QString& LumoDocument::Direction() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->direction : Sheet().DefaultText();
}

void LumoDocument::SetDirection(const QString& text) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->direction = text;
}

SheetViewPosition LumoDocument::ViewPosition() const {
    const PLumoTimeTableInfo* table = Table();
    // The position is returned by value, so later scrolling does not change what the caller holds.
    if (table == nullptr)
        return Sheet().DefaultViewPosition();
    return {table->viewColumn, table->viewFrame};
}

void LumoDocument::SetViewPosition(int column, int frame) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetViewPosition(column, frame);
}

const PLumoMemoInfo* LumoDocument::WhiteBoardMemo() const {
    const PLumoTimeTableInfo* table = Table();
    // Never null: without a table the caller gets the address of the sheet's default memo, which
    // is not the current table's and must only be read.
    return table != nullptr ? &table->whiteBoard : &Sheet().DefaultMemo();
}

PLumoMemoInfo* LumoDocument::MutableWhiteBoardMemo() {
    PLumoTimeTableInfo* table = MutableTable();
    // The scratch memo keeps the pointer usable without a table, but nothing written there reaches
    // the document. Use WhiteBoardMemo for reading, since this call asks for write access to the
    // table.
    return table != nullptr ? &table->whiteBoard : ScratchMemo();
}

void LumoDocument::SetWhiteBoardMemo(const PLumoMemoInfo& memo) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->whiteBoard = memo;
}

const PLumoMemoInfo* LumoDocument::HeaderMemo() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? &table->headerMemo : &Sheet().DefaultMemo();
}

PLumoMemoInfo* LumoDocument::MutableHeaderMemo() {
    PLumoTimeTableInfo* table = MutableTable();
    return table != nullptr ? &table->headerMemo : ScratchMemo();
}

void LumoDocument::SetHeaderMemo(const PLumoMemoInfo& memo) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->headerMemo = memo;
}

// --- Duration and frames -----------------------------------------------------------------------

int LumoDocument::Seconds() const {
    const PLumoTimeTableInfo* table = Table();
    // Without a table the length reads as 6 seconds, and ExtraFrames adds 0 to it. DurationFrames
    // does not use these two fallbacks but asks the default layout.
    return table != nullptr ? table->seconds : 6;
}

int LumoDocument::ExtraFrames() const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->extraFrames : 0;
}

int LumoDocument::DurationFrames() const {
    // Taken from the layout, where Rebuild stored seconds * FramesPerSecond + extraFrames. It is
    // therefore current only once the layout has been rebuilt after a change. Head and foot dummy
    // rows are not part of it; 6 seconds and 12 extra frames give 6 * FramesPerSecond + 12
    // whatever the dummies are.
    return Layout().DurationFrames();
}

int LumoDocument::HeadDummyKomas(int defaultValue) const {
    const PLumoTimeTableInfo* table = Table();
    // The default applies only when there is no table. It is not passed on, so an existing table
    // answers with its own count, even if that is 0.
    return table != nullptr ? table->HeadDummyKomas() : defaultValue;
}

int LumoDocument::FootDummyKomas(int defaultValue) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->FootDummyKomas() : defaultValue;
}

void LumoDocument::SetHeadDummyKomas(int count) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetHeadDummyKomas(count);
}

void LumoDocument::SetFootDummyKomas(int count) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetFootDummyKomas(count);
}

// The old sizes come from the caller and are not read from the table, so they must be the sizes
// the rows have at this moment. The field order goes along because a layout can only be rebuilt
// with it.
void LumoDocument::ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->ResizeDummyKomas(newHead, oldHead, newFoot, oldFoot, fieldOrderMap);
}

void LumoDocument::SetDuration(int seconds, int extraFrames) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetDuration(seconds, extraFrames, fieldOrderMap);
}

int LumoDocument::RowCount() const {
    // Counts the head and foot dummy rows as well as the duration: with 3 head and 2 foot rows it
    // is DurationFrames() + 5.
    return Layout().RowCount();
}

int LumoDocument::RowCountOfTimeTable(int timeTableIndex) const {
    // The index must name a table of the current sheet, because the result is used at once. A
    // negative index has no default here, unlike in TrackCountOfTimeTable.
    return Sheet().TimeTableAt(timeTableIndex)->RowCount();
}

void LumoDocument::InsertKomas(int fieldId, int track, int inlineIndex, int frame, int count) {
    // Only the addressed track is touched, so the other tracks keep their rows where they are. The
    // track must exist, as the field indexes it without a check.
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).InsertKomas(track, inlineIndex, frame, count);
}

void LumoDocument::RemoveKomas(int fieldId, int track, int inlineIndex, int frame, int count) {
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).RemoveKomas(track, inlineIndex, frame, count);
}

// --- Tracks and inlines ------------------------------------------------------------------------

int LumoDocument::TrackCount(int fieldId) const {
    const PLumoTimeTableInfo* table = Table();
    // A field id without an entry in the defaults counts as having no tracks.
    return table != nullptr ? table->TrackCount(fieldId) : DefaultTrackCounts.value(fieldId, 0);
}

int LumoDocument::TrackCountOfTimeTable(int timeTableIndex, int fieldId) const {
    // A negative index stands for "no table" and gives the same defaults as TrackCount does
    // without one. Any other index must name an existing table.
    if (timeTableIndex < 0)
        return DefaultTrackCounts.value(fieldId, 0);
    return Sheet().TimeTableAt(timeTableIndex)->TrackCount(fieldId);
}

const QString& LumoDocument::TrackName(int fieldId, int track) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->TrackName(fieldId, track) : Sheet().DefaultText();
}

void LumoDocument::SetTrackName(int fieldId, int track, const QString& name) {
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).SetTrackName(track, name);
}

void LumoDocument::InsertTrack(int fieldId, int index, bool renumberNames, bool upperCaseTrackNames) {
    // The table's present row count goes along so that the new track can be built as long as the
    // ones already there. The field order is needed because one more track means more columns to
    // lay out.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->InsertTrack(fieldId, index, table->RowCount(), renumberNames, upperCaseTrackNames, fieldOrderMap);
}

void LumoDocument::InsertTracks(int fieldId, int index, int count, bool renumberNames, bool upperCaseTrackNames) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->InsertTracks(fieldId, index, count, table->RowCount(), renumberNames, upperCaseTrackNames,
                            fieldOrderMap);
}

void LumoDocument::RemoveTrack(int fieldId, int index, bool renumberNames, bool upperCaseTrackNames) {
    // No row count is passed, as no track has to be built. The field order still is, because the
    // columns of the fields displayed after this one move to the left.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->RemoveTrack(fieldId, index, renumberNames, upperCaseTrackNames, fieldOrderMap);
}

void LumoDocument::MoveTrack(int fieldId, int from, int to) {
    // Needs no field order: the columns depend on the order of the fields and on how many tracks
    // each has, and a move within one field changes neither.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->MoveTrack(fieldId, from, to);
}

QVector<PLumoTrackInfo> LumoDocument::Tracks(int fieldId) const {
    const PLumoTimeTableInfo* table = Table();
    // The caller gets a vector of its own, sharing storage until one side writes. Editing it
    // leaves the document as it was until it is handed back through SetTracks.
    return table != nullptr ? table->Field(fieldId).tracks : QVector<PLumoTrackInfo>();
}

void LumoDocument::SetTracks(int fieldId, const QVector<PLumoTrackInfo>& tracks) {
    // The new list may hold more or fewer tracks than the old one, so the field order is passed
    // for laying out the columns again.
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetTracks(fieldId, tracks, fieldOrderMap);
}

QStringList LumoDocument::BookTexts(int fieldId, int track) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->BookTexts(fieldId, track) : Sheet().DefaultBookTexts();
}

void LumoDocument::SetBookTexts(int fieldId, int track, const QStringList& texts) {
    // The track may lie past the last one. The field then keeps the texts as its spare ones and
    // gives them to the next track added at its end.
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).SetBookTexts(track, texts);
}

int LumoDocument::CellReplaceFrame(int fieldId, int track) const {
    const PLumoTimeTableInfo* table = Table();
    // -1 means that the track has no mark, the same value that ClearCellReplaceFrame stores. Frame
    // 0 is a real position and must not be taken for "none".
    return table != nullptr ? table->CellReplaceFrame(fieldId, track) : -1;
}

void LumoDocument::SetCellReplaceFrame(int fieldId, int track, int frame) {
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).SetCellReplaceFrame(track, frame);
}

void LumoDocument::ClearCellReplaceFrame(int fieldId, int track) {
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).ClearCellReplaceFrame(track);
}

int LumoDocument::CameraCoordKind(int fieldId, int track) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->CameraCoordKind(fieldId, track) : 0;
}

void LumoDocument::SetCameraCoordKind(int fieldId, int track, int kind) {
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).SetCameraCoordKind(track, kind);
}

bool LumoDocument::IsInlineHidden(int fieldId, int track, int inlineIndex) const {
    const PLumoTimeTableInfo* table = Table();
    // Without a table only the first inline shows: index 0 gives false, index 1 gives true.
    return table != nullptr ? table->IsInlineHidden(fieldId, track, inlineIndex) : inlineIndex > 0;
}

void LumoDocument::SetInlineHidden(int fieldId, int track, int inlineIndex, bool hidden) {
    // Hiding changes no column numbers, because the layout keeps a column for hidden inlines too.
    // That is why no field order is passed here.
    if (PLumoTimeTableInfo* table = MutableTable())
        MutableField(*table, fieldId).SetInlineHidden(track, inlineIndex, hidden);
}

// --- Cells -------------------------------------------------------------------------------------

const QString& LumoDocument::CellValue(int fieldId, int track, int inlineIndex, int frame, int entry,
                                       int valueIndex) const {
    const PLumoTimeTableInfo* table = Table();
    // The method returns a reference, so the empty result has to be a string that lives on after
    // the call.
    if (table == nullptr)
        return SharedEmptyText();
    return table->CellValue(fieldId, track, inlineIndex, frame, entry, valueIndex);
}

const QString& LumoDocument::CellValueInTimeTable(int timeTableIndex, int fieldId, int track, int inlineIndex,
                                                  int frame, int entry, int valueIndex) const {
    // Looks in the current sheet, whichever of its tables is current. The index must name an
    // existing table.
    return Sheet().TimeTableAt(timeTableIndex)->CellValue(fieldId, track, inlineIndex, frame, entry, valueIndex);
}

void LumoDocument::SetCellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex,
                                const QString& text, int cellId, int fontColorId) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetCellValue(fieldId, track, inlineIndex, frame, entry, valueIndex, text, cellId, fontColorId);
}

int LumoDocument::CellId(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    const PLumoTimeTableInfo* table = Table();
    // 0 is also the answer without a table, so it cannot tell a missing table from a cell whose id
    // is 0.
    return table != nullptr ? table->CellId(fieldId, track, inlineIndex, frame, entry) : 0;
}

int LumoDocument::CellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr ? table->CellFontColorId(fieldId, track, inlineIndex, frame, entry) : 0;
}

void LumoDocument::SetCellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry, int fontColorId) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetCellFontColorId(fieldId, track, inlineIndex, frame, entry, fontColorId);
}

bool LumoDocument::IsAttention(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    const PLumoTimeTableInfo* table = Table();
    return table != nullptr && table->IsAttention(fieldId, track, inlineIndex, frame, entry);
}

void LumoDocument::SetAttention(int fieldId, int track, int inlineIndex, int frame, int entry, bool on) {
    if (PLumoTimeTableInfo* table = MutableTable())
        table->SetAttention(fieldId, track, inlineIndex, frame, entry, on);
}

const PLumoMemoInfo* LumoDocument::CellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    const PLumoTimeTableInfo* table = Table();
    // Without a table the pointer leads to the sheet's default memo, so a result from here does
    // not prove that the cell exists.
    if (table == nullptr)
        return &Sheet().DefaultMemo();
    return table->CellMemo(fieldId, track, inlineIndex, frame, entry);
}

// Meant for writing only. Reaching a memo this way detaches the storage on the path to it, which
// costs copies when rows are shared; CellMemo reads without that.
PLumoMemoInfo* LumoDocument::MutableCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) {
    PLumoTimeTableInfo* table = MutableTable();
    if (table == nullptr)
        return ScratchMemo();
    return table->MutableCellMemo(fieldId, track, inlineIndex, frame, entry);
}

void LumoDocument::SetCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry,
                               const PLumoMemoInfo& memo) {
    // Goes to the table directly and not through this class's MutableCellMemo, which would copy
    // the memo into the scratch one when there is no table. The cell address must exist, since the
    // pointer is written through at once.
    if (PLumoTimeTableInfo* table = MutableTable())
        *table->MutableCellMemo(fieldId, track, inlineIndex, frame, entry) = memo;
}

const QString& LumoDocument::CellValueAtColumn(int column, int frame, int entry, int valueIndex) const {
    // The column must lie below ColumnCount(), as the layout does not check it.
    return CellValueAtColumnEntry(ColumnAt(column), frame, entry, valueIndex);
}

// Takes a column record already looked up, so a caller walking down the frames of one column needs
// to resolve it only once.
const QString& LumoDocument::CellValueAtColumnEntry(const LumoColumn& column, int frame, int entry,
                                                    int valueIndex) const {
    return CellValue(column.fieldId, column.track, column.inlineIndex, frame, entry, valueIndex);
}

void LumoDocument::SetCellValueAtColumn(int column, int frame, int entry, int valueIndex, const QString& text,
                                        int cellId, int fontColorId) {
    // Copied: the column record lives in the layout, which the write below may detach.
    const LumoColumn at = ColumnAt(column);
    SetCellValueAtColumnEntry(at, frame, entry, valueIndex, text, cellId, fontColorId);
}

void LumoDocument::SetCellValueAtColumnEntry(const LumoColumn& column, int frame, int entry, int valueIndex,
                                             const QString& text, int cellId, int fontColorId) {
    SetCellValue(column.fieldId, column.track, column.inlineIndex, frame, entry, valueIndex, text, cellId, fontColorId);
}

int LumoDocument::CellIdAtColumn(int column, int frame, int entry) const {
    return CellIdAtColumnEntry(ColumnAt(column), frame, entry);
}

int LumoDocument::CellIdAtColumnEntry(const LumoColumn& column, int frame, int entry) const {
    return CellId(column.fieldId, column.track, column.inlineIndex, frame, entry);
}

int LumoDocument::CellFontColorIdAtColumn(int column, int frame, int entry) const {
    // A reference is enough here because nothing is written while it is in use.
    // SetCellValueAtColumn has to take a copy.
    const LumoColumn& at = ColumnAt(column);
    return CellFontColorId(at.fieldId, at.track, at.inlineIndex, frame, entry);
}

// --- Display layout ----------------------------------------------------------------------------

int LumoDocument::ColumnCount() const {
    // Counts hidden inlines as well, so it can exceed the number of columns the grid shows.
    return Layout().ColumnCount();
}

const LumoColumn& LumoDocument::ColumnAt(int column) const {
    // The record lives in the layout, and a rebuild replaces it. Copy it if it must last beyond a
    // change to the document.
    return Layout().ColumnAt(column);
}

int LumoDocument::ColumnOf(int fieldId, int track, int inlineIndex) const {
    // Computed as first column + track * inlines per track + inline. If a field starts at column 4
    // and has 2 inlines per track, track 3 with inline 1 is at 4 + 3 * 2 + 1 = 11. Only an unknown
    // field gives -1; a track past the end gives a column belonging to something else or to
    // nothing.
    return Layout().ColumnOf(fieldId, track, inlineIndex);
}

int LumoDocument::FirstColumnOfField(int fieldId) const {
    // A field without tracks still has a first column, the place where its tracks would begin. It
    // then equals the first column of the next field displayed, so compare it with
    // LastColumnOfField before using it.
    return Layout().FirstColumn(fieldId);
}

int LumoDocument::LastColumnOfField(int fieldId) const {
    // For a field without tracks this is one less than the first column, for example 5 and 4, so a
    // loop from first to last runs zero times and last - first + 1 gives 0.
    return Layout().LastColumn(fieldId);
}

} // namespace vask
