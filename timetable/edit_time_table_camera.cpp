/*
 * Turns keys on CAMERA cells into cleared blocks or into dialogs whose result is written back to
 * the table. Input and EditBlock find the range or block, EditCameraWork and EditInstruction run
 * the dialog, and the Write methods clear old blocks, fill the cells and select what they wrote;
 * the scrolling afterwards relies on that selection. A camera work stores its numbers on each of
 * its frames, so ReadCameraWork can rebuild it from the first and last one. The anchors last
 * accepted go to the preferences, where the next new camera work finds them.
 */
#include "edit_time_table_camera.h"

#include "camera_text_edit_dialog.h"
#include "camera_work_dialog.h"
#include "core/base/pkeys.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/camera_work_table.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QPointF>
#include <QPointer>

#include <array>
#include <cmath>

namespace application {

namespace {

using vask::BlockEntry;
// Both kinds share the field, so writing either one has to clear blocks of the other as well.
const QList<int> CameraBlockIds = {CameraWorkCellId, CameraInstructionCellId};

// The order of the quantities is also their order in the cell values. EndValues and the two
// pointer arrays in ReadCameraWork must keep to it, or numbers would be read back into the wrong
// fields.
std::array<double, CameraWorkValueCount> StartValues(const CameraWorkInfo& info) {
    return {info.startPosX, info.startPosY, info.startScale, info.startRotation, info.startAnchorX, info.startAnchorY};
}

std::array<double, CameraWorkValueCount> EndValues(const CameraWorkInfo& info) {
    return {info.endPosX, info.endPosY, info.endScale, info.endRotation, info.endAnchorX, info.endAnchorY};
}

// Numbers this large or not finite come only from damaged files; counting them in tenths could
// overflow.
constexpr double LargestCountedValue = 1e12;

// Integer division in C++ cuts toward zero, so a negative result with a remainder is moved one
// down: -7 / 2 gives -3 there and -4 here. The denominator must not be zero.
qint64 FloorDivision(qint64 numerator, qint64 denominator) {
    const qint64 quotient = numerator / denominator;
    return numerator % denominator != 0 && (numerator < 0) != (denominator < 0) ? quotient - 1 : quotient;
}

// The tenths of a number written with one decimal.
qint64 Tenths(QString text) {
    // Dropping the point does the scaling: "12.3" becomes 123 and "-0.4" becomes "-04", which
    // reads as -4.
    return text.remove(QLatin1Char('.')).toLongLong();
}

// The sign is written separately because the whole part can be zero: -4 divided by 10 is 0, which
// would lose the minus of "-0.4".
QString TextOfTenths(qint64 tenths) {
    const qint64 size = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(size / 10) + QLatin1Char('.') +
           QString::number(size % 10);
}

// The texts of one quantity on the frames of a camera work of `steps` steps: each frame on the
// straight line from start to end, rounded to one decimal with halves upward, so that the steps
// differ by a tenth at most and no frame jumps. The first and the last frame keep the values.
QVector<QString> SpreadOverFrames(double start, double end, int steps) {
    // Needs at least one step; the result has one text more than there are steps.
    QVector<QString> texts(steps + 1);
    texts[0] = QString::number(start, 'f', 1);
    texts[steps] = QString::number(end, 'f', 1);
    // A NaN fails both comparisons and so takes the other branch, as infinite values do.
    if (std::abs(start) < LargestCountedValue && std::abs(end) < LargestCountedValue) {
        // Counted in whole tenths, so that a half is exactly a half.
        const qint64 first = Tenths(texts.first());
        const qint64 span = Tenths(texts.last()) - first;
        // Adding steps before dividing by twice the steps adds one half, and the floor then
        // rounds. From 0.0 to 1.0 in 4 steps the span is 10 tenths: frame 1 gives 24 / 8 = 3,
        // frame 2 gives 44 / 8 = 5 and frame 3 gives 64 / 8 = 8, so the texts are 0.0, 0.3, 0.5,
        // 0.8, 1.0. Going down to -1.0, frame 2 gives -36 / 8, which has to become -5 and not -4.
        for (int i = 1; i < steps; ++i)
            texts[i] = TextOfTenths(first + FloorDivision(2 * span * i + steps, 2 * qint64(steps)));
    } else {
        for (int i = 1; i < steps; ++i)
            texts[i] = QString::number(start + (end - start) * i / steps, 'f', 1);
    }
    return texts;
}

// Scrolls the grid to the selected range its dialog wrote: from its first frame when the range
// fits, to its current last frame in any case. The head of a block edited from one of its frames
// may lie above the rows in sight.
void ShowWrittenRange(TimeTableView* view) {
    const QModelIndex current = view->currentIndex();
    const QList<QModelIndex> selection = view->SelectedIndexList();
    if (!current.isValid() || selection.isEmpty())
        return;
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    // The order matters: if the range is taller than the view, the later call wins and the current
    // frame is the one in sight.
    view->scrollTo(view->CellIndex(column, from), QAbstractItemView::EnsureVisible);
    view->scrollTo(current, QAbstractItemView::EnsureVisible);
}

} // namespace

EditTimeTableCamera::EditTimeTableCamera(EditTimeTable* engine, TimeTableView* view)
    : QObject(nullptr)
    , engine(engine)
    , view(view) {}

EditTimeTableCamera::~EditTimeTableCamera() = default;

// Clearing commits here directly, while the dialog paths end in the engine's FinishDialogEdit.
// Keys other than 0, Delete and Return do nothing.
void EditTimeTableCamera::Input(const QModelIndex& current, const QList<QModelIndex>& selection, int key, bool ctrl) {
    if (key == Qt::Key_0 || key == Qt::Key_Delete) {
        // Each group is cleared on its own, with its first index as the anchor, because
        // ClearBlocksInSelection works on a single column.
        for (const QList<QModelIndex>& run : engine->GroupSelectionByLayer(selection, vask::CameraFieldId))
            engine->ClearBlocksInSelection(run.first(), BlockEntry, run);
        DocumentHolder::CommitEdit();
        return;
    }
    if (!vask::IsReturnKey(key))
        return;
    if (ctrl) {
        EditBlock(current, selection);
        return;
    }
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    if (from > to)
        return;
    // Several frames open the dialog with default values even if a camera work already lies under
    // them; its old numbers are not read.
    if (from < to) {
        EditCameraWork(current, selection, DefaultCameraWork(), false);
        return;
    }
    int start = 0;
    int end = 0;
    // Only camera works are looked for, so plain Return on a single instruction frame does
    // nothing. SelectRunAt has just selected the whole block, so the range comes from the view and
    // not from the one-frame selection passed in.
    if (engine->SelectRunAt(current, BlockEntry, selection, {CameraWorkCellId}, &column, &start, &end))
        EditCameraWork(current, view->SelectedIndexList(), ReadCameraWork(column, start, end), true);
}

void EditTimeTableCamera::EditBlock(const QModelIndex& current, const QList<QModelIndex>& selection) {
    const vask::LumoDocument* document = CurrentDocument();
    int column = 0;
    int start = 0;
    int end = 0;
    if (engine->SelectRunAt(current, BlockEntry, selection, CameraBlockIds, &column, &start, &end)) {
        // With one frame selected this is now the whole block. With several, SelectRunAt has not
        // touched the view's selection, so the dialog gets that range with the contents of the
        // first block found in it.
        const QList<QModelIndex> block = view->SelectedIndexList();
        if (document->CellIdAtColumn(column, start, BlockEntry) == CameraInstructionCellId)
            EditInstruction(current, block, document->CellValueAtColumn(column, start, BlockEntry, 0), true);
        else
            EditCameraWork(current, block, ReadCameraWork(column, start, end), true);
        return;
    }
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    // No block was found, and a new one is offered only over several frames that start above the
    // last row.
    if (from >= to || from >= document->RowCount() - 1)
        return;
    // The first frame's id alone picks the kind of the new block.
    const int id = document->CellIdAtColumn(column, from, BlockEntry);
    if (id == CameraInstructionCellId)
        EditInstruction(current, selection, QString(), false);
    else if (id == CameraWorkCellId)
        EditCameraWork(current, selection, DefaultCameraWork(), false);
}

void EditTimeTableCamera::EditCameraWork(const QModelIndex& current, const QList<QModelIndex>& selection,
                                         const CameraWorkInfo& info, bool edit) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    // Counts the frames from the first one to the end of the table, that one included: with 144
    // rows and from at 140 there are 4.
    const int maxKomas = CurrentDocument()->RowCount() - from;
    // A camera work spans two frames at least; from the last row there is no room for one.
    if (from > to || maxKomas < 2)
        return;
    // A single selected frame is offered as two. The check above ensures that the upper limit is
    // at least 2.
    const int komas = std::min(std::max(2, to - from + 1), maxKomas);

    // The view is the dialog's parent and could take the dialog with it while it is open. The
    // QPointer then turns null, which is why it is tested before each later use.
    QPointer<CameraWorkDialog> dialog = new CameraWorkDialog(current, selection, info, maxKomas, komas, edit, view);
    vask::PWindowManager::Instance().ExecModeless(dialog);
    const bool accepted = dialog != nullptr && dialog->result() == QDialog::Accepted;
    if (accepted) {
        int dialogColumn = 0;
        int dialogFrom = 0;
        int dialogTo = 0;
        // Column and first frame are taken from the dialog again, and the length from its Komas(),
        // so the written range can differ from the one it was opened with.
        vask::AnchorColumnRowRange(*CurrentDocument(), dialog->Index(), dialog->Selection(), &dialogColumn, &dialogFrom,
                                   &dialogTo);
        const CameraWorkInfo chosen = dialog->Info();
        WriteCameraWork(dialog->Index(), view->ColumnIndexes(dialogColumn, dialogFrom, dialog->Komas()), chosen,
                        dialog->IsEdit(), dialog->RepeatCount());
        // Must follow the write, which leaves the last written range selected; after repetitions
        // that is the last of them.
        ShowWrittenRange(view);
        // A new or changed kind is also noted in the sheet header's directions.
        if (dialog->SelectedCode() != info.code) {
            const bool japanese = vask::TextCatalogue::Instance().Language() == vask::TextCatalogue::Japanese;
            emit view->AppendTextToHeaderDirectionSignal(vask::CameraWorkLabel(dialog->SelectedCode(), japanese));
        }
        // DefaultCameraWork reads these two points back.
        vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
        prefs.SetValue(AppCameraStartAnchorPoint, QPointF(chosen.startAnchorX, chosen.startAnchorY));
        prefs.SetValue(AppCameraEndAnchorPoint, QPointF(chosen.endAnchorX, chosen.endAnchorY));
    }
    if (dialog != nullptr)
        dialog->deleteLater();
    // No step on: the written range stays selected, so the next key acts on the camera work just
    // written and not on the frames after it.
    engine->FinishDialogEdit(accepted, false, false);
}

void EditTimeTableCamera::EditInstruction(const QModelIndex& current, const QList<QModelIndex>& selection,
                                          const QString& text, bool edit) {
    CameraTextEditDialog dialog(text, current, selection, edit, view);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // An empty instruction is no instruction: it counts as a cancel.
    const bool written = accepted && !dialog.Text().trimmed().isEmpty();
    if (written) {
        // Only the test for emptiness trims the text; it is written with its outer spaces as
        // typed.
        WriteInstruction(dialog.Index(), dialog.Selection(), dialog.Text(), dialog.IsEdit());
        ShowWrittenRange(view);
    }
    // Called after a cancel too, with false, so the engine learns about either outcome.
    engine->FinishDialogEdit(written, false, false);
}

CameraWorkInfo EditTimeTableCamera::DefaultCameraWork() const {
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QPointF start = prefs.PointFValue(AppCameraStartAnchorPoint);
    const QPointF end = prefs.PointFValue(AppCameraEndAnchorPoint);
    // Fields not set below keep the initial values of CameraWorkInfo.
    CameraWorkInfo info;
    info.startAnchorX = start.x();
    info.endAnchorX = end.x();
    info.startAnchorY = start.y();
    info.endAnchorY = end.y();
    return info;
}

// Frames between the first and the last are not read, since they were derived from these two. Text
// that is no number reads as 0.
CameraWorkInfo EditTimeTableCamera::ReadCameraWork(int column, int start, int end) const {
    const vask::LumoDocument* document = CurrentDocument();
    auto value = [document, column](int frame, int quantity) {
        return document->CellValueAtColumn(column, frame, BlockEntry, FirstCameraWorkValue + quantity).toDouble();
    };
    CameraWorkInfo info;
    info.code = document->CellValueAtColumn(column, start, BlockEntry, 0).toInt();
    // Pointers in the order of StartValues let one loop fill the fields.
    double* const starts[CameraWorkValueCount] = {&info.startPosX,     &info.startPosY,    &info.startScale,
                                                  &info.startRotation, &info.startAnchorX, &info.startAnchorY};
    double* const ends[CameraWorkValueCount] = {&info.endPosX,     &info.endPosY,    &info.endScale,
                                                &info.endRotation, &info.endAnchorX, &info.endAnchorY};
    for (int quantity = 0; quantity < CameraWorkValueCount; ++quantity) {
        *starts[quantity] = value(start, quantity);
        *ends[quantity] = value(end, quantity);
    }
    return info;
}

// Settles the range first, then works out the numbers once and writes them for each repetition.
// Nothing is cleared before the range is known to hold two frames.
void EditTimeTableCamera::WriteCameraWork(const QModelIndex& current, const QList<QModelIndex>& selection,
                                          const CameraWorkInfo& info, bool edit, int repeatCount) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    const int last = CurrentDocument()->RowCount() - 1;
    if (from > to || from < 0)
        return;
    to = std::min(to, last);
    // On the last row this moves to past the table, and the next check stops the write.
    if (from == to)
        to = from + 1;
    // One frame on the last row: no second frame to spread the values over.
    if (to > last)
        return;
    const int steps = to - from;

    // Indexed by frame offset first and quantity second. Frames 10..15 have 5 steps and therefore
    // 6 entries.
    QVector<std::array<QString, CameraWorkValueCount>> numbers(steps + 1);
    const std::array<double, CameraWorkValueCount> starts = StartValues(info);
    const std::array<double, CameraWorkValueCount> ends = EndValues(info);
    for (int quantity = 0; quantity < CameraWorkValueCount; ++quantity) {
        const QVector<QString> spread = SpreadOverFrames(starts[quantity], ends[quantity], steps);
        for (int i = 0; i <= steps; ++i)
            numbers[i][quantity] = spread.at(i);
    }

    bool written = false;
    int writtenFrom = from;
    int writtenTo = to;
    // With 20 rows, a block on 0..5 and four passes, the blocks fall on 0..5, 6..11, 12..17 and
    // 18..19. The last one is cut and takes only the first two entries of numbers, so it stops
    // short of the end values.
    for (int repeat = 0; repeat < repeatCount; ++repeat) {
        // Comes before the writing in each pass, or it would remove the block just written.
        ClearBlocksUnder(current, column, from, to, edit);
        engine->SetValueWithCurrentColor(column, from, BlockEntry, 0, QString::number(info.code), CameraWorkCellId);
        engine->SetHyphenRange(column, from + 1, to, BlockEntry, 0, CameraWorkCellId);
        // Value 0 holds the kind on the head and hyphens below it; the numbers go on every frame,
        // the head included.
        for (int frame = from; frame <= to; ++frame) {
            for (int quantity = 0; quantity < CameraWorkValueCount; ++quantity) {
                engine->SetValueWithCurrentColor(column, frame, BlockEntry, FirstCameraWorkValue + quantity,
                                                 numbers.at(frame - from)[quantity], CameraWorkCellId);
            }
        }
        written = true;
        writtenFrom = from;
        writtenTo = to;
        // A repetition needs two frames at least.
        if (last - to < 2)
            break;
        from = to + 1;
        to = std::min(from + steps, last);
        // Only the first range replaces the edited block. The ranges after it may meet other
        // blocks, which are trimmed and not removed whole.
        edit = false;
    }
    // A repeat count below 1 writes nothing and leaves the selection as it was.
    if (written)
        view->SelectRange(view->CellIndex(column, writtenTo), column, column, writtenFrom, writtenTo);
}

void EditTimeTableCamera::WriteInstruction(const QModelIndex& current, const QList<QModelIndex>& selection,
                                           const QString& text, bool edit) {
    int column = 0;
    int from = 0;
    int to = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), current, selection, &column, &from, &to);
    if (from > to || from < 0)
        return;
    // Old blocks go first, because clearing afterwards would take the new text along. For a single
    // frame from + 1 lies past to, so the range for hyphens is empty.
    ClearBlocksUnder(current, column, from, to, edit);
    engine->SetValueWithCurrentColor(column, from, BlockEntry, 0, text, CameraInstructionCellId);
    engine->SetHyphenRange(column, from + 1, to, BlockEntry, 0, CameraInstructionCellId);
    view->SelectRange(view->CellIndex(column, to), column, column, from, to);
}

// Builds the index list from the frames to be written, which may differ from the user's selection.
// The flag matters when a block gets shorter: editing 4..9 down to 4..6 must clear 7..9 too,
// whereas trimming would leave those frames as a block of their own.
void EditTimeTableCamera::ClearBlocksUnder(const QModelIndex& current, int column, int from, int to, bool edit) {
    const QList<QModelIndex> range = view->ColumnIndexes(column, from, to - from + 1);
    if (edit)
        engine->ClearRangeWithWholeBlocks(current, BlockEntry, range, CameraBlockIds);
    else
        engine->ClearRangeTrimmingBlocks(current, BlockEntry, range, CameraBlockIds);
}

} // namespace application
