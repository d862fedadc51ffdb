/*
 * Moves cells and memos between the grid and the system clipboard as marked text. Copy writes a
 * marker line followed by JSON; Paste chooses the reader by that marker, or by the opening words
 * of After Effects keyframe text, which is first turned into the same cell copy data. Cell data
 * from either source ends in ApplyLayers, which sends each layer to the writer for its column and
 * then sets its memos and attention marks. The writers go through the EditTimeTable engine, whose
 * pasting flag is on for that whole step.
 */
#include "copy_time_table_data.h"

#include "ae_keyframe_paste.h"
#include "core/gui/pflash_label.h"
#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "edit_time_table_action.h"
#include "edit_time_table_cell.h"
#include "formats/document_holder.h"
#include "formats/remap_file.h"
#include "formats/time_table_copy_data.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/time_table_memo_manager.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PLumoKomaInfo;
using vask::PLumoMemoInfo;
using vask::PPrefInfo;

namespace {

// Tested against the very start of the clipboard text, so text with anything in front of these
// words is not taken for keyframes.
const QString KeyframeTextStart = QStringLiteral("Adobe After Effects ");

// Cell ids that WriteRangedKomas treats as block values, one list per kind of column. They tell
// ClearRangeTrimmingBlocks which ids to treat so, and decide which start cells are kept off the
// last row.
const QList<int> SoundRangedIds = {0};
const QList<int> CellMoveRangedIds = {1};
const QList<int> CameraRangedIds = {0, 1};

// The line break belongs to the marker, so a prefix test cannot match a longer first line that
// merely begins with the same words.
QString MarkerLine(const QString& marker) {
    return marker + QLatin1Char('\n');
}

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

bool IsColumn(const LumoDocument& document, int column) {
    return column >= 0 && column < document.ColumnCount();
}

// A value that starts a block: neither empty nor the hyphen.
bool IsStartValue(const QString& value) {
    return !value.isEmpty() && value != vask::HyphenToken;
}

// Copy data that was meant for the target but cannot be pasted; the user is told.
bool IsRefused(TimeTablePasteData::Result result) {
    // Any other result without layers ends the paste without a message.
    return result == TimeTablePasteData::Result::NotCellNumbers ||
           result == TimeTablePasteData::Result::PicturesTooLarge;
}

} // namespace

CopyTimeTableData::CopyTimeTableData(EditTimeTable* editor)
    : editor(editor) {}

CopyTimeTableData::~CopyTimeTableData() = default;

// --- Copy and cut -------------------------------------------------------------------------------------

void CopyTimeTableData::Copy(const QList<QModelIndex>& indexes, bool cut) {
    const LumoDocument* document = CurrentDocument();
    if (indexes.isEmpty() || !IsColumn(*document, indexes.first().column()))
        return;
    const int fieldId = document->ColumnAt(indexes.first().column()).fieldId;
    const QVector<QList<QModelIndex>> runs = editor->GroupSelectionByLayer(indexes, fieldId);
    TimeTableCopyData data;
    data.Write(*document, runs, PPrefInfo::Instance().BoolValue(AppIsNotSaveCameraCoord));
    Clipboard()->setText(MarkerLine(vask::CellCopyMarker) + data.JsonText(), QClipboard::Clipboard);
    // The copy data is already built and on the clipboard here; clearing any earlier would leave
    // only empty cells to copy.
    if (cut)
        ClearCopiedRuns(runs);
}

// Empties the runs of a cut one column at a time. The first run fixes the field, and runs of
// another field are skipped, because entryCount is looked up for that one field.
void CopyTimeTableData::ClearCopiedRuns(const QVector<QList<QModelIndex>>& runs) {
    LumoDocument* document = CurrentDocument();
    if (runs.isEmpty() || runs.first().isEmpty() || !IsColumn(*document, runs.first().first().column()))
        return;
    TimeTableView* view = editor->View();
    TimeTableMemoManager* memos = view->MemoManager();
    const int fieldId = document->ColumnAt(runs.first().first().column()).fieldId;
    const int entryCount = vask::EntryCapacities.value(fieldId)[0];
    for (const QList<QModelIndex>& run : runs) {
        int column = 0;
        int first = 0;
        int last = 0;
        vask::AnchorColumnRowRange(*document, run.first(), run, &column, &first, &last);
        // A run that reaches past the table is held to its last row: rows 70 to 80 of a table with
        // 72 rows clear 70 and 71.
        last = std::min(last, document->RowCount() - 1);
        if (!IsColumn(*document, column) || first < 0 || first > last)
            continue;
        const LumoColumn record = document->ColumnAt(column);
        if (record.fieldId != fieldId)
            continue;
        const int count = last - first + 1;
        switch (record.fieldId) {
        case vask::ActionFieldId:
        case vask::CellFieldId:
            // Inline 0 holds the drawings and is emptied through the typing editor. The other
            // inlines fall through and are cleared as blocks, like SOUND and CAMERA.
            if (record.inlineIndex == 0) {
                // Empty rows written as a paste writes them; not pasting, so nothing is carried on.
                const QVector<PLumoKomaInfo> empty(count, PLumoKomaInfo(entryCount));
                const bool action = record.fieldId == vask::ActionFieldId;
                // The casts bring both branches to the base type that WriteCutNoKomas takes.
                WriteCutNoKomas(action ? static_cast<EditTimeTableCutNo*>(editor->ActionEditor())
                                       : static_cast<EditTimeTableCutNo*>(editor->CellEditor()),
                                column, first, empty, action);
                editor->RefreshImagesNum(record.fieldId);
                break;
            }
            [[fallthrough]];
        case vask::SoundFieldId:
        case vask::CameraFieldId:
            editor->ClearBlocksInSelection(view->CellIndex(column, first), 0,
                                           view->ColumnIndexes(column, first, count));
            break;
        default:
            break;
        }
        // Both ways of clearing values arrive here: the break above leaves only the switch, so
        // memos and attention marks go for drawing columns and block columns alike.
        for (int frame = first; frame <= last; ++frame) {
            memos->RemoveMemo(record.fieldId, record.track, record.inlineIndex, frame);
            document->SetAttention(record.fieldId, record.track, record.inlineIndex, frame, 0, false);
        }
        view->RefreshCellRange(column, first, last);
    }
}

void CopyTimeTableData::CopyTimeTableMemo() {
    const LumoDocument* document = CurrentDocument();
    const QModelIndex current = editor->View()->currentIndex();
    if (!current.isValid() || !IsColumn(*document, current.column()) || current.row() >= document->RowCount())
        return;
    const LumoColumn& at = document->ColumnAt(current.column());
    const PLumoMemoInfo* memo = document->CellMemo(at.fieldId, at.track, at.inlineIndex, current.row(), 0);
    // Leaving here does not touch the clipboard, so what was copied before can still be pasted.
    if (memo == nullptr || memo->layers.isEmpty())
        return;
    Clipboard()->setText(MarkerLine(vask::TimeTableMemoCopyMarker) + TimeTableCopyData::MemoToJsonText(*memo),
                         QClipboard::Clipboard);
}

// --- Paste --------------------------------------------------------------------------------------------

bool CopyTimeTableData::Paste(const QModelIndex& index, int skipFrames, int skipColumns) {
    const LumoDocument* document = CurrentDocument();
    if (!index.isValid() || !IsColumn(*document, index.column()) || index.row() >= document->RowCount())
        return false;
    QString text = Clipboard()->text(QClipboard::Clipboard);
    if (text.isEmpty())
        return false;
    const QString cellMarker = MarkerLine(vask::CellCopyMarker);
    const QString memoMarker = MarkerLine(vask::TimeTableMemoCopyMarker);
    if (text.startsWith(cellMarker))
        return PasteCellData(text.remove(cellMarker), index, skipFrames, skipColumns);
    if (text.startsWith(memoMarker)) {
        text.remove(memoMarker);
        PasteMemo(text, index);
        return false;
    }
    if (text.startsWith(KeyframeTextStart))
        return ImportAeKeyframes(text);
    return false;
}

bool CopyTimeTableData::PasteCellData(const QString& json, const QModelIndex& index, int skipFrames, int skipColumns) {
    TimeTablePasteData data;
    const TimeTablePasteData::Result result =
        data.Read(*CurrentDocument(), json, index.column(), index.row(), skipColumns, skipFrames);
    // Nothing has been written yet when data is refused, so the document stays as it was.
    if (IsRefused(result)) {
        vask::ShowFlashLabel(vask::PasteFailedText, Qt::red, Qt::white, editor->View());
        return false;
    }
    if (data.layers.isEmpty())
        return false;
    ApplyLayers(index.column(), index.row(), data.layers);
    return true;
}

bool CopyTimeTableData::PasteOverSelection(const QList<QModelIndex>& indexes) {
    const LumoDocument* document = CurrentDocument();
    if (indexes.isEmpty())
        return false;
    QString text = Clipboard()->text(QClipboard::Clipboard);
    const QString cellMarker = MarkerLine(vask::CellCopyMarker);
    if (!text.startsWith(cellMarker))
        return false;
    text.remove(cellMarker);
    int anchorColumn = 0;
    int first = 0;
    int last = 0;
    // Only the row range is used from this call; the target column is chosen separately below.
    vask::AnchorColumnRowRange(*document, indexes.first(), indexes, &anchorColumn, &first, &last);
    last = std::min(last, document->RowCount() - 1);
    // The block goes to the leftmost selected column from the top selected frame; the copy data is
    // read against that cell.
    const int column = vask::SelectedColumnsSorted(indexes).first();
    if (!IsColumn(*document, column) || first < 0 || first > last)
        return false;
    const LumoColumn record = document->ColumnAt(column);
    if (record.fieldId != vask::ActionFieldId && record.fieldId != vask::CellFieldId &&
        record.fieldId != vask::CameraFieldId)
        return false;
    TimeTablePasteData data;
    const TimeTablePasteData::Result result = data.Read(*document, text, column, first, 0, 0);
    if (IsRefused(result)) {
        vask::ShowFlashLabel(vask::PasteFailedText, Qt::red, Qt::white, editor->View());
        return false;
    }
    // Only a single layer can be repeated; copy data with two or more is left unpasted. An empty
    // layer is turned away as well, since its size is the divisor of the modulo below.
    if (data.layers.size() != 1 || data.layers.first().komas.isEmpty())
        return false;
    const QVector<PLumoKomaInfo>& copied = data.layers.first().komas;
    PastedLayer repeated;
    const int count = last - first + 1;
    repeated.komas.reserve(count);
    // The copied rows are laid end to end until the range is full: A, B, C over seven frames gives
    // A, B, C, A, B, C, A, and over two frames only A, B.
    for (int k = 0; k < count; ++k)
        repeated.komas.append(copied.at(k % copied.size()));
    ApplyLayers(column, first, {repeated});
    if (record.fieldId == vask::CameraFieldId) {
        // A camera work cannot start on the last frame of the filled range.
        const QString& end = document->CellValueAtColumnEntry(record, last, 0, 0);
        // WriteRangedKomas keeps a start cell off the last row of the table only, while this range
        // may end higher up. A start and a hyphen repeated over three frames end on a start again,
        // and that one is replaced by SpaceToken.
        if (IsStartValue(end)) {
            CurrentDocument()->SetCellValueAtColumnEntry(record, last, 0, 0, vask::SpaceToken, 0, 0);
            editor->View()->RefreshCell(column, last);
        }
    }
    return true;
}

void CopyTimeTableData::ApplyLayers(int column, int frame, const QVector<PastedLayer>& layers) {
    LumoDocument* document = CurrentDocument();
    TimeTableView* view = editor->View();
    // The flag must be cleared again after the loop, so a layer that cannot be written is passed
    // over with continue; a return inside the loop would leave the engine in its pasting state.
    editor->SetPasting(true);
    for (const PastedLayer& layer : layers) {
        const int c = column + layer.columnOffset;
        const int f = frame + layer.frameOffset;
        // The rows of the layer that fit in the table: with 72 rows, f at 70 and five komas this
        // is 2. When f lies past the end it is 0 and the layer is skipped. The writers receive all
        // the komas and find their own limit.
        const int written = std::clamp(document->RowCount() - f, 0, int(layer.komas.size()));
        if (!IsColumn(*document, c) || f < 0 || written == 0)
            continue;
        const LumoColumn record = document->ColumnAt(c);
        switch (record.fieldId) {
        case vask::ActionFieldId:
            WriteCutNoKomas(editor->ActionEditor(), c, f, layer.komas, true);
            editor->RefreshImagesNum(vask::ActionFieldId);
            break;
        case vask::CellFieldId:
            // CELL has two kinds of column: inline 0 takes drawings through the typing editor, the
            // others take move points as blocks.
            if (record.inlineIndex == 0) {
                WriteCutNoKomas(editor->CellEditor(), c, f, layer.komas, false);
                editor->RefreshImagesNum(vask::CellFieldId);
            } else {
                WriteRangedKomas(c, f, 0, CellMoveRangedIds, layer.komas);
            }
            break;
        case vask::SoundFieldId:
            WriteRangedKomas(c, f, 0, SoundRangedIds, layer.komas);
            break;
        case vask::CameraFieldId:
            WriteRangedKomas(c, f, 0, CameraRangedIds, layer.komas);
            break;
        default:
            break;
        }
        // The writers above handle values, ids and font colours only. Memos and attention marks
        // are taken from the same komas here, whatever the kind of column.
        PasteKomaMemos(record, f, layer.komas);
        for (int i = 0; i < written; ++i) {
            document->SetAttention(record.fieldId, record.track, record.inlineIndex, f + i, 0,
                                   layer.komas.at(i).Entry(0).attention);
        }
        view->RefreshCellRange(c, f, f + written - 1);
    }
    editor->SetPasting(false);
}

// Writes each row as if it had been typed. The pasted value goes in first; with auto complete on,
// the value the editor makes of it then replaces it, and the frame after the row is adjusted where
// the block itself will not fill it. With auto complete off the values stay exactly as copied.
void CopyTimeTableData::WriteCutNoKomas(EditTimeTableCutNo* cutNo, int column, int frame,
                                        const QVector<PLumoKomaInfo>& komas, bool withLinks) {
    const LumoDocument* document = CurrentDocument();
    const int count = komas.size();
    const int written = std::clamp(document->RowCount() - frame, 0, count);
    if (written == 0)
        return;
    const bool autoComplete = PPrefInfo::Instance().BoolValue(AppIsAutoComplete);
    // Pasting Enter with no text: the editor remembers the rows and clears nothing.
    cutNo->BeginInput(column, frame, frame + count - 1, Qt::Key_Enter, QString());
    // The frame after a written row is rewritten only when nothing but null cells follows it in
    // the block: anything else is written over it next.
    int lastNotNull = -1;
    // For the values 5, null, 7, null, null this ends at 2, so the loop below adjusts after rows
    // 2, 3 and 4. When all are null it stays -1 and every row is adjusted.
    for (int i = 0; i < written; ++i) {
        if (komas.at(i).Entry(0).values.at(0) != vask::NullCellToken)
            lastNotNull = i;
    }
    for (int i = 0; i < written; ++i) {
        const int g = frame + i;
        const vask::LumoCellEntry& entry = komas.at(i).Entry(0);
        if (withLinks)
            editor->ReleaseRepeatAt(column, g);
        // TypedValue is given a column and a frame but no value, so the pasted value has to be in
        // the cell before it is asked. The second write takes the font colour back from the cell,
        // which keeps the pasted colour.
        editor->SetValue(column, g, 0, 0, entry.values.at(0), entry.id, entry.fontColorId);
        if (autoComplete) {
            editor->SetValue(column, g, 0, 0, cutNo->TypedValue(column, g), 0,
                             document->CellFontColorIdAtColumn(column, g, 0));
            if (i >= lastNotNull)
                cutNo->AdjustAfterRange(column, g, g, true);
        }
        // Called for one row at a time and also without auto complete, since the linked CELL track
        // has to follow either way.
        if (withLinks)
            cutNo->AfterRangeWritten(column, g, g);
    }
    // The last written row is worked out once more now that the whole block is in place, and the
    // frame after it is adjusted to the result.
    if (autoComplete) {
        const int lastFrame = frame + written - 1;
        editor->SetValue(column, lastFrame, 0, 0, cutNo->TypedValue(column, lastFrame), 0,
                         document->CellFontColorIdAtColumn(column, lastFrame, 0));
        cutNo->AdjustAfterRange(column, lastFrame, lastFrame, true);
    }
    // This is the first frame below the block; it equals RowCount() when the block reaches the
    // bottom of the table.
    cutNo->RefreshAfter(column, frame + written);
}

void CopyTimeTableData::WriteRangedKomas(int column, int frame, int entry, const QList<int>& rangedIds,
                                         const QVector<PLumoKomaInfo>& komas) {
    const LumoDocument* document = CurrentDocument();
    TimeTableView* view = editor->View();
    // The number of rows returned sets the length of the loop below, which reads one koma for
    // each, so there must never be more rows than komas.
    const QList<QModelIndex> rows = view->ColumnIndexes(column, frame, komas.size());
    if (rows.isEmpty())
        return;
    // This has to come before the writing; afterwards it would wipe out the values just pasted.
    editor->ClearRangeTrimmingBlocks(rows.first(), entry, rows, rangedIds);
    const int lastRow = document->RowCount() - 1;
    for (int i = 0; i < rows.size(); ++i) {
        const int g = frame + i;
        // The source is always entry 0 of the koma, whichever entry is written. When the loop
        // stops at a start cell on the last row, that row keeps the cleared state it got above.
        const vask::LumoCellEntry& cell = komas.at(i).Entry(0);
        // A start cell on the last row has no room for its line.
        if (rangedIds.contains(cell.id) && g == lastRow && IsStartValue(cell.values.at(0)))
            break;
        // Empty values are written too, so each row ends up with the id and font colour of its
        // copied cell.
        for (int v = 0; v < vask::LumoCellEntry::ValueCount; ++v)
            editor->SetValue(column, g, entry, v, cell.values.at(v), cell.id, cell.fontColorId);
    }
}

void CopyTimeTableData::PasteKomaMemos(const LumoColumn& record, int frame, const QVector<PLumoKomaInfo>& komas) {
    LumoDocument* document = CurrentDocument();
    TimeTableMemoManager* memos = editor->View()->MemoManager();
    const int written = std::clamp(document->RowCount() - frame, 0, int(komas.size()));
    for (int i = 0; i < written; ++i) {
        const int f = frame + i;
        const PLumoMemoInfo& memo = komas.at(i).Entry(0).memo;
        // A copied cell without a memo takes away the memo of the target cell, so the block
        // replaces memos just as it replaces values.
        if (memo.layers.isEmpty()) {
            memos->RemoveMemo(record.fieldId, record.track, record.inlineIndex, f);
            continue;
        }
        // A memo that replaces one always has room; a new one needs a free canvas.
        const PLumoMemoInfo* present = document->CellMemo(record.fieldId, record.track, record.inlineIndex, f, 0);
        // A memo known to either the document or the memo manager counts as one being replaced.
        const bool replaces = (present != nullptr && !present->layers.isEmpty()) ||
                              memos->HasMemo(record.fieldId, record.track, record.inlineIndex, f);
        // Only this frame goes without its memo. The loop goes on because later frames may still
        // replace or remove one, which needs no free canvas.
        if (!replaces && !memos->CanAddMemo())
            continue;
        // The order matters: RemoveMemo is also what deletes memos in a cut, so running it after
        // SetCellMemo would take the new memo away. AddMemo is told only the position, so the memo
        // must be in the document by then.
        memos->RemoveMemo(record.fieldId, record.track, record.inlineIndex, f);
        document->SetCellMemo(record.fieldId, record.track, record.inlineIndex, f, 0, memo);
        memos->AddMemo(record.fieldId, record.track, record.inlineIndex, f);
    }
}

void CopyTimeTableData::PasteMemo(const QString& text, const QModelIndex& target) {
    LumoDocument* document = CurrentDocument();
    PLumoMemoInfo memo;
    const TimeTablePasteData::MemoResult read = TimeTablePasteData::MemoFromJsonText(text, memo);
    // A picture that is too large is reported and then stopped by the next test, which ends
    // quietly for every other failed read.
    if (read == TimeTablePasteData::MemoResult::PictureTooLarge)
        vask::ShowFlashLabel(vask::PasteFailedText, Qt::red, Qt::white, editor->View());
    if (read != TimeTablePasteData::MemoResult::Read)
        return;
    const LumoColumn record = document->ColumnAt(target.column());
    const int frame = target.row();
    TimeTableMemoManager* memos = editor->View()->MemoManager();
    const PLumoMemoInfo* present = document->CellMemo(record.fieldId, record.track, record.inlineIndex, frame, 0);
    const bool replaces = (present != nullptr && !present->layers.isEmpty()) ||
                          memos->HasMemo(record.fieldId, record.track, record.inlineIndex, frame);
    if (!replaces && !memos->CanAddMemo())
        return;
    // The same order as in PasteKomaMemos: the old memo goes, the new one is stored, then the
    // manager is told of its position.
    memos->RemoveMemo(record.fieldId, record.track, record.inlineIndex, frame);
    document->SetCellMemo(record.fieldId, record.track, record.inlineIndex, frame, 0, memo);
    memos->AddMemo(record.fieldId, record.track, record.inlineIndex, frame);
    editor->View()->RefreshCell(target.column(), frame);
    // Reached only once the memo is in place; the returns above leave nothing to commit.
    DocumentHolder::CommitEdit();
}

// --- Keyframe text ----------------------------------------------------------------------------------------

bool CopyTimeTableData::ImportAeKeyframes(const QString& text) {
    const LumoDocument* document = CurrentDocument();
    TimeTableView* view = editor->View();
    // The target is the view's current cell; the index and skip counts given to Paste are not used
    // for keyframe text.
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !IsColumn(*document, current.column()) || current.row() >= document->RowCount())
        return false;
    // Drawings go to drawing columns only; in a block column each value would be a lone start cell.
    const LumoColumn& record = document->ColumnAt(current.column());
    if ((record.fieldId != vask::ActionFieldId && record.fieldId != vask::CellFieldId) || record.inlineIndex != 0)
        return false;
    // The second argument is the number of frames from the current row to the bottom: row 60 of 72
    // leaves 12.
    const QStringList values = AeKeyframeValues(text, document->RowCount() - current.row());
    if (values.isEmpty())
        return false;
    const PPrefInfo& prefs = PPrefInfo::Instance();
    QString copyData = vask::ValuesCopyDataText(values, record, prefs.IntValue(AppTimeTableFontColorId),
                                                prefs.BoolValue(AppIsNotSaveCameraCoord));
    // The keyframe text gives way to the copy data of its values, which is pasted as it stands: a
    // clipboard that kept the keyframe text must not bring this paste round again.
    Clipboard()->setText(copyData, QClipboard::Clipboard);
    // The marker is cut from copyData in place, so this must follow setText: the clipboard needs
    // the marker for a later Paste to recognise the data, while PasteCellData expects the JSON
    // alone.
    return PasteCellData(copyData.remove(MarkerLine(vask::CellCopyMarker)), current, 0, 0);
}

} // namespace application
