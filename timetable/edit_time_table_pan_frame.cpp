/*
 * Edits moves and numbers in the second sub-column of a CELL track. Input handles one key: digits
 * build a number in the current frame, while Return with nothing typed leads to EditMove, directly
 * for several frames or through EditMoveAt for one. EditMove runs the dialog and hands an accepted
 * answer to WriteMove, then lets the engine finish the edit. Whether a key starts or continues a
 * number depends on the engine's pending flag.
 */
#include "edit_time_table_pan_frame.h"

#include "cell_move_point_dialog.h"
#include "core/base/pkeys.h"
#include "core/base/ptext_utils.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_document.h"
#include "time_table_view.h"

namespace application {

namespace {

using vask::BlockEntry;
constexpr int MaxNumberLength = 5;
const QString DefaultStartPoint = QStringLiteral("A");
const QString DefaultEndPoint = QStringLiteral("B");

} // namespace

EditTimeTablePanFrame::EditTimeTablePanFrame(EditTimeTable* engine, TimeTableView* view)
    : engine(engine)
    , view(view) {}

EditTimeTablePanFrame::~EditTimeTablePanFrame() = default;

// Maps by character code, so "C" gives 2; lower-case letters are outside the range and give 0.
int EditTimeTablePanFrame::PointIndex(const QString& point) {
    // A point from a damaged file may be empty or longer; the dialog then starts on "A".
    if (point.size() != 1 || point.at(0) < QLatin1Char('A') || point.at(0) > QLatin1Char('Z'))
        return 0;
    return point.at(0).unicode() - 'A';
}

bool EditTimeTablePanFrame::Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key) {
    const bool pending = engine->InputPending();
    const bool digit = vask::IsAsciiDigit(unsigned(key));
    // The first key of an input removes the blocks under the whole selection, so the new number
    // isn't appended to old content. Later keys skip this, or they would wipe the digits typed so
    // far.
    if (!pending && (digit || key == Qt::Key_Backspace || key == Qt::Key_Delete))
        engine->ClearBlocksInSelection(current, BlockEntry, selection);
    const int column = current.column();
    const int frame = current.row();
    if (key == Qt::Key_Backspace) {
        engine->RemoveLastCharacter(current, BlockEntry, 0, CellNumberCellId);
        engine->SetInputPending(true);
        return false;
    }
    if (vask::IsReturnKey(key) || vask::IsArrowOrTabKey(key)) {
        if (pending) {
            // The drawing column beside shows the move too.
            view->RefreshCell(column - 1, frame);
            return true;
        }
        // With nothing typed, arrows and Tab have nothing to finish and answer false. Return goes
        // on to the dialog, whose path finishes the edit itself, so it answers false too.
        if (!vask::IsReturnKey(key))
            return false;
        int selectedColumn = 0;
        int from = 0;
        int to = 0;
        vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &selectedColumn, &from, &to);
        if (from < to)
            EditMove(current, selection, DefaultStartPoint, DefaultEndPoint, false);
        else if (from == to)
            EditMoveAt(current, selection);
        return false;
    }
    // Tested before the general digit case because a leading 0 is no number: it only commits the
    // clearing done above. After "1" it is appended as usual.
    if (key == Qt::Key_0) {
        if (pending)
            engine->AppendNumber(column, frame, BlockEntry, 0, 0, MaxNumberLength, CellNumberCellId);
        else
            DocumentHolder::CommitEdit();
        return false;
    }
    if (key == Qt::Key_Delete) {
        if (!pending)
            DocumentHolder::CommitEdit();
        return false;
    }
    if (digit) {
        engine->AppendNumber(column, frame, BlockEntry, 0, key - Qt::Key_0, MaxNumberLength, CellNumberCellId);
        engine->SetInputPending(true);
    }
    return false;
}

void EditTimeTablePanFrame::EditMoveAt(const QModelIndex& current, const QList<QModelIndex>& selection) {
    int column = 0;
    int start = 0;
    int end = 0;
    if (!engine->SelectRunAt(current, BlockEntry, selection, {CellMoveCellId}, &column, &start, &end))
        return;
    const vask::LumoDocument* document = CurrentDocument();
    // The selection is read from the view again, since SelectRunAt has selected the frames of the
    // move it found.
    EditMove(current, view->SelectedIndexList(), document->CellValueAtColumn(column, start, BlockEntry, 0),
             document->CellValueAtColumn(column, start, BlockEntry, 1), true);
}

void EditTimeTablePanFrame::EditMove(const QModelIndex& current, const QList<QModelIndex>& selection,
                                     const QString& startPoint, const QString& endPoint, bool edit) {
    CellMovePointDialog dialog(PointIndex(startPoint), PointIndex(endPoint), current, selection, edit, view);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog's own index, selection and edit flag are used, not the arguments it was opened
    // with.
    if (accepted)
        WriteMove(dialog.Index(), dialog.Selection(), dialog.StartPoint(), dialog.EndPoint(), dialog.IsEdit());
    engine->FinishDialogEdit(accepted, accepted, false);
}

void EditTimeTablePanFrame::WriteMove(const QModelIndex& current, const QList<QModelIndex>& selection,
                                      const QString& startPoint, const QString& endPoint, bool edit) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    if (from > to || from < 0)
        return;
    // Clearing comes before writing, or it would remove the new move. An edit takes out moves
    // only, while a new move also trims numbers in its way.
    if (edit)
        engine->ClearRangeWithWholeBlocks(current, BlockEntry, selection, {CellMoveCellId});
    else
        engine->ClearRangeTrimmingBlocks(current, BlockEntry, selection, {CellMoveCellId, CellNumberCellId});
    engine->SetValueWithCurrentColor(column, from, BlockEntry, 0, startPoint, CellMoveCellId);
    engine->SetValueWithCurrentColor(column, from, BlockEntry, 1, endPoint, CellMoveCellId);
    // The head keeps both points and the frames after it get hyphens: a move over 10 to 14 has its
    // points on 10 and hyphens on 11 to 14.
    engine->SetHyphenRange(column, from + 1, to, BlockEntry, 0, CellMoveCellId);
}

} // namespace application
