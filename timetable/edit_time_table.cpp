/*
 * Routes grid input to the editor of the column's field and gives those editors shared ways to
 * write, fill and count. A key enters through InputKey; the editor changes cells through the
 * writers, which go to the document and repaint, and a true result from the typed-value editors
 * leads to FinishKey, which commits and moves on. The pending and committed flags carry the state
 * of an input from one key to the next. Drawing counts asked for during a key, cut or paste are
 * collected as bits and worked out when the outermost CountBatch closes.
 */
#include "edit_time_table.h"

#include "conv_action_to_cell.h"
#include "copy_time_table_data.h"
#include "core/base/pkeys.h"
#include "core/prefs/pprefinfo.h"
#include "edit_koma.h"
#include "edit_time_table_action.h"
#include "edit_time_table_camera.h"
#include "edit_time_table_cell.h"
#include "edit_time_table_pan_frame.h"
#include "edit_time_table_sound.h"
#include "formats/document_holder.h"
#include "images_num_disp_widget.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "repeat_mode.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QMap>

#include <utility>

namespace application {

using vask::LumoDocument;

namespace {} // namespace

// The helpers receive this engine while it is still being built, so a helper's constructor must
// not ask it for one that is created later in the list.
EditTimeTable::EditTimeTable(TimeTableView* view)
    : view(view)
    , action(new EditTimeTableAction(this))
    , cell(new EditTimeTableCell(this))
    , panFrame(new EditTimeTablePanFrame(this, view))
    , sound(new EditTimeTableSound(this, view))
    , camera(new EditTimeTableCamera(this, view))
    , koma(new EditKoma(this))
    , clipboard(new CopyTimeTableData(this))
    , converter(new ConvActionToCell(this)) {}

// The helpers are owned through plain pointers and go in the reverse order of their creation, so a
// later one may still reach an earlier one while it is being destroyed.
EditTimeTable::~EditTimeTable() {
    delete converter;
    delete clipboard;
    delete koma;
    delete camera;
    delete sound;
    delete panFrame;
    delete cell;
    delete action;
}

int EditTimeTable::CurrentFontColorId() {
    return vask::PPrefInfo::Instance().IntValue(AppTimeTableFontColorId);
}

// --- Keys and selections ---------------------------------------------------------------------------

void EditTimeTable::InputKey(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool ctrl,
                             bool shift, bool, const QString& text) {
    const LumoDocument* document = CurrentDocument();
    // An invalid index has row and column -1 and stops here, before ColumnAt is asked for a column
    // that does not exist.
    if (current.row() < 0 || current.column() < 0 || current.column() >= document->ColumnCount())
        return;
    // A key may fill a mark and finish the input: the counts follow once, after the key.
    const CountBatch batch(this);
    const vask::LumoColumn& at = document->ColumnAt(current.column());
    switch (at.fieldId) {
    case vask::ActionFieldId:
        // A true result means the key has finished the input; on false nothing is committed here
        // and the cursor stays.
        if (action->Input(current, selection, key, text, vask::ActionFieldId)) {
            RefreshImagesNum(vask::ActionFieldId);
            FinishKey(key, shift);
        }
        return;
    // The sound and camera editors get no FinishKey from here, so whatever ends their input has to
    // happen inside them.
    case vask::SoundFieldId:
        sound->InputKey(current, selection, key, ctrl);
        return;
    case vask::CellFieldId:
        if (at.inlineIndex == 0) {
            // A 0 that starts an input marks a null cell. Once an input is pending, the same key
            // goes to the cell editor, so that a number such as 10 can be typed.
            if (key == Qt::Key_0 && !inputPending) {
                FillNullCell(current, selection, key, shift);
                return;
            }
            if (cell->Input(current, selection, key, text, vask::CellFieldId)) {
                RefreshImagesNum(vask::CellFieldId);
                FinishKey(key, shift);
            }
            return;
        }
        // The move points step on after any finishing key, without the arrow and Tab exception of
        // FinishKey, and they change no drawing count.
        if (panFrame->Input(current, selection, key)) {
            DocumentHolder::CommitEdit();
            inputPending = false;
            inputCommitted = true;
            view->MoveAfterInput(shift);
            view->setFocus(Qt::OtherFocusReason);
        }
        return;
    case vask::CameraFieldId:
        camera->Input(current, selection, key, ctrl);
        return;
    default:
        return;
    }
}

void EditTimeTable::FinishKey(int key, bool shift) {
    // The commit and both flags come before the move: the view clears the flags when its current
    // cell changes, so setting them afterwards would mark the next cell's input as already
    // committed.
    DocumentHolder::CommitEdit();
    inputPending = false;
    inputCommitted = true;
    // The view moves the cursor itself after arrows and Tab.
    if (!vask::IsArrowOrTabKey(key))
        view->MoveAfterInput(shift);
    view->setFocus(Qt::OtherFocusReason);
}

QList<QModelIndex> EditTimeTable::SelectedIndexes() const {
    return view->SelectedIndexList();
}

QVector<QList<QModelIndex>> EditTimeTable::GroupSelectionByLayer(const QList<QModelIndex>& selection,
                                                                 int fieldId) const {
    const LumoDocument* document = CurrentDocument();
    // The sorted maps put columns and frames in ascending order whatever order the cells were
    // selected in, and the run search below depends on that.
    QMap<int, QMap<int, QModelIndex>> byColumn;
    for (const QModelIndex& index : selection) {
        QMap<int, QModelIndex>& frames = byColumn[index.column()];
        if (!frames.contains(index.row()))
            frames.insert(index.row(), index);
    }
    QVector<QList<QModelIndex>> runs;
    const int columns = document->ColumnCount();
    for (auto column = byColumn.cbegin(); column != byColumn.cend(); ++column) {
        // The range tests stand first because ColumnAt may only be asked about existing columns.
        if (column.key() < 0 || column.key() >= columns || document->ColumnAt(column.key()).fieldId != fieldId)
            continue;
        // Makes the first frame of each column open a new run, even frame 0; starting from -1
        // would join frame 0 to the run of the column before. Frames 4, 5 and 7 give two runs, 4
        // to 5 and 7 alone.
        int previous = -2;
        for (auto frame = column.value().cbegin(); frame != column.value().cend(); ++frame) {
            if (frame.key() != previous + 1)
                runs.append(QList<QModelIndex>());
            runs.last().append(frame.value());
            previous = frame.key();
        }
    }
    return runs;
}

void EditTimeTable::FinishDialogEdit(bool accepted, bool step, bool shift) {
    if (accepted) {
        DocumentHolder::CommitEdit();
        inputCommitted = true;
        if (step)
            view->MoveAfterInput(shift);
    } else {
        view->SelectIndexes(view->currentIndex(), view->SelectedIndexList());
    }
    view->setFocus(Qt::OtherFocusReason);
}

// --- Cell writers ------------------------------------------------------------------------------------

void EditTimeTable::SetValue(int column, int frame, int entry, int valueIndex, const QString& text, int id,
                             int fontColorId) {
    // The document is written first, so the repaint finds the new value. The range and append
    // writers end up here too.
    CurrentDocument()->SetCellValueAtColumn(column, frame, entry, valueIndex, text, id, fontColorId);
    view->RefreshCell(column, frame);
}

void EditTimeTable::SetValueWithCurrentColor(int column, int frame, int entry, int valueIndex, const QString& text,
                                             int id) {
    SetValue(column, frame, entry, valueIndex, text, id, CurrentFontColorId());
}

void EditTimeTable::SetValueRange(int column, int from, int to, int entry, int valueIndex, const QString& text,
                                  int id) {
    // Read once, so the whole range gets one colour and the setting is not looked up for each
    // frame.
    const int fontColorId = CurrentFontColorId();
    for (int frame = from; frame <= to; ++frame)
        SetValue(column, frame, entry, valueIndex, text, id, fontColorId);
}

void EditTimeTable::ClearRange(int column, int from, int to, int entry, int valueIndex, int id) {
    SetValueRange(column, from, to, entry, valueIndex, QString(""), id);
}

void EditTimeTable::SetHyphenRange(int column, int from, int to, int entry, int valueIndex, int id) {
    SetValueRange(column, from, to, entry, valueIndex, vask::HyphenToken, id);
}

void EditTimeTable::AppendNumber(int column, int frame, int entry, int valueIndex, int number, int limit, int id) {
    AppendText(column, frame, entry, valueIndex, QString::number(number), limit, id);
}

void EditTimeTable::AppendText(int column, int frame, int entry, int valueIndex, const QString& text, int limit,
                               int id) {
    const QString present = CurrentDocument()->CellValueAtColumn(column, frame, entry, valueIndex);
    // The limit is tested against the old length only: with limit 3, "12" plus "34" becomes
    // "1234", and after that nothing more is added.
    if (present.size() >= limit)
        return;
    SetValueWithCurrentColor(column, frame, entry, valueIndex, present + text, id);
}

void EditTimeTable::RemoveLastCharacter(const QModelIndex& index, int entry, int valueIndex, int id) {
    const QString present = CurrentDocument()->CellValueAtColumn(index.column(), index.row(), entry, valueIndex);
    // A tick or null-cell token stands for one mark, so cutting a character off would leave a
    // meaningless rest. "123" becomes "12", and an empty value stays empty because left() with a
    // negative length returns the whole string.
    const QString shortened = vask::IsTickOrNullCell(present) ? QString("") : present.left(present.size() - 1);
    SetValueWithCurrentColor(index.column(), index.row(), entry, valueIndex, shortened, id);
}

// --- Symbol fills --------------------------------------------------------------------------------------

EditTimeTableCutNo* EditTimeTable::CutNoEditor(int fieldId) const {
    // The ACTION and CELL editors share the EditTimeTableCutNo interface, which lets FillRuns
    // treat both fields alike.
    if (fieldId == vask::ActionFieldId)
        return action;
    if (fieldId == vask::CellFieldId)
        return cell;
    return nullptr;
}

void EditTimeTable::FillNullCell(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool shift) {
    const LumoDocument* document = CurrentDocument();
    if (!current.isValid() || current.column() >= document->ColumnCount())
        return;
    const int fieldId = document->ColumnAt(current.column()).fieldId;
    // FillRuns uses the editor without testing it, so fields that have none must stop here.
    if (CutNoEditor(fieldId) == nullptr)
        return;
    FillRuns(selection, fieldId, vask::NullCellToken);
    // The cells are already written at this point; with the setting on, only the commit and the
    // cursor move are held back, and the input stays pending.
    if (vask::PPrefInfo::Instance().BoolValue(AppIsEnterToConfirmSpecificSymbol)) {
        SetInputPending(true);
        return;
    }
    FinishKey(key, shift);
}

void EditTimeTable::FillSymbol(const QModelIndex& current, const QList<QModelIndex>& selection, const QString& symbol,
                               int key, bool shift) {
    const LumoDocument* document = CurrentDocument();
    // Limiting the fill to ACTION also ensures that FillRuns finds an editor.
    if (!current.isValid() || current.column() >= document->ColumnCount() ||
        document->ColumnAt(current.column()).fieldId != vask::ActionFieldId)
        return;
    FillRuns(selection, vask::ActionFieldId, symbol);
    if (vask::PPrefInfo::Instance().BoolValue(AppIsEnterToConfirmSpecificSymbol)) {
        SetInputPending(true);
        return;
    }
    FinishKey(key, shift);
}

// The field must be one that CutNoEditor knows. The current cell plays no part here: the selection
// alone decides which cells are written.
void EditTimeTable::FillRuns(const QList<QModelIndex>& selection, int fieldId, const QString& symbol) {
    EditTimeTableCutNo* editor = CutNoEditor(fieldId);
    const LumoDocument* document = CurrentDocument();
    const int id = editor->CellId();
    for (const QList<QModelIndex>& run : GroupSelectionByLayer(selection, fieldId)) {
        const int column = run.first().column();
        // The marks are drawings: the move points of CELL's second sub-column never take them.
        if (document->ColumnAt(column).inlineIndex != 0)
            continue;
        const int from = run.first().row();
        const int to = run.last().row();
        SetValueWithCurrentColor(column, from, 0, 0, symbol, id);
        // For a run of one frame the range starts after its end and nothing is cleared.
        ClearRange(column, from + 1, to, 0, 0, id);
        editor->RefreshAfter(column, to + 1);
        if (fieldId == vask::ActionFieldId)
            editor->AfterRangeWritten(column, from, to);
    }
    // Asked for once after all runs; outside a batch this counts immediately, so it must follow
    // the last write.
    RefreshImagesNum(fieldId);
}

// --- Passed on to the owned objects --------------------------------------------------------------------

void EditTimeTable::Copy(const QList<QModelIndex>& indexes) {
    if (!indexes.isEmpty())
        clipboard->Copy(indexes, false);
}

void EditTimeTable::Cut(const QList<QModelIndex>& indexes) {
    // Opened before the empty test, which does no harm: a batch that has noted nothing counts
    // nothing when it closes.
    const CountBatch batch(this);
    if (!indexes.isEmpty())
        clipboard->Copy(indexes, true);
}

bool EditTimeTable::PasteOverSelection(const QList<QModelIndex>& indexes) {
    const CountBatch batch(this);
    // The paste has finished and its result is known before the batch is destroyed, so the counts
    // include the pasted cells.
    return clipboard->PasteOverSelection(indexes);
}

bool EditTimeTable::PasteAt(const QModelIndex& index, int skipFrames, int skipColumns) {
    const CountBatch batch(this);
    return clipboard->Paste(index, skipFrames, skipColumns);
}

void EditTimeTable::InsertKomas(int column, int from, int to) {
    koma->InsertKomas(column, from, to);
}

void EditTimeTable::RemoveKomas(int column, int from, int to) {
    koma->RemoveKomas(column, from, to);
}

QList<TrackConversionResult> EditTimeTable::ConvertAllActionToCell() {
    return converter->ConvertAll();
}

QList<TrackConversionResult> EditTimeTable::ConvertActionToCell() {
    return converter->ConvertSelected();
}

void EditTimeTable::SetCameraWork(const QModelIndex& index, const QList<QModelIndex>& selection,
                                  const CameraWorkInfo& info) {
    camera->WriteCameraWork(index, selection, info, true, 1);
}

void EditTimeTable::SetSound(const QModelIndex& index, const QList<QModelIndex>& selection, const QString& name,
                             const QString& dialogue) {
    sound->WriteSound(index, selection, name, dialogue, true);
}

bool EditTimeTable::ReleaseRepeatAt(int column, int frame) {
    return view->RepeatState()->Release(column, frame);
}

void EditTimeTable::RefreshImagesNum(int fieldId) {
    // The range test keeps the shift valid, as a negative shift is undefined. ACTION is field 0
    // and CELL field 4, so a batch owing both holds 1 + 16 = 17. An unknown field falls through to
    // CountImagesNum, which ignores it.
    if (countBatches > 0 && fieldId >= 0 && fieldId < vask::FieldCount)
        owedCounts |= 1 << fieldId;
    else
        CountImagesNum(fieldId);
}

void EditTimeTable::CountImagesNum(int fieldId) {
    if (fieldId == vask::ActionFieldId)
        view->ImagesNumWidget()->UpdateActionCount();
    else if (fieldId == vask::CellFieldId)
        view->ImagesNumWidget()->UpdateCellCount();
}

EditTimeTable::CountBatch::CountBatch(EditTimeTable* engine)
    : engine(engine) {
    // A counter rather than a flag, so that batches can nest, as when an operation with its own
    // batch runs inside another.
    ++engine->countBatches;
}

EditTimeTable::CountBatch::~CountBatch() {
    // An inner batch leaves the noted fields to the one around it.
    if (--engine->countBatches > 0)
        return;
    // Taken and reset in one step, so the next batch starts with nothing owed. The bits make
    // repeated requests for a field collapse into one count.
    const int owed = std::exchange(engine->owedCounts, 0);
    for (const int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        if (owed & (1 << fieldId))
            engine->CountImagesNum(fieldId);
    }
}

} // namespace application
