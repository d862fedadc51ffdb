/*
 * Hides and shows columns of the grid, converts action layers to cell layers, and answers commands
 * given for one column: select it, copy it as After Effects key text, unfold its inline columns,
 * rename it. Pending input is confirmed before the grid or the document changes, so no command
 * works on a half-typed cell. The visibility commands finish in AfterVisibilityChange, while
 * conversions and renaming finish by committing the edit through DocumentHolder.
 */
#include "ae_keyframe_text.h"
#include "book_info_widget.h"
#include "conv_action_to_cell.h"
#include "core/base/pdesktop.h"
#include "core/base/pmessage_box.h"
#include "core/gui/pflash_label.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "layer_name_edit_dialog.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_names.h"
#include "paint/time_table_memo_manager.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

#include <QColor>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>

#include <algorithm>
#include <set>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

// The distinct columns of the indexes, ascending.
QList<int> DistinctColumns(const QList<QModelIndex>& indexes) {
    // The set drops repeats and sorts in one go: indexes in columns 5, 3 and 5 give 3, 5. Callers
    // rely on that order when they take first() and last() as the outermost columns.
    std::set<int> columns;
    for (const QModelIndex& index : indexes)
        columns.insert(index.column());
    return QList<int>(columns.begin(), columns.end());
}

// A conversion that left layers says which and why, so that it never seems to have done nothing
// for no reason; one that converted every layer holding drawings says nothing more.
void ReportLeftLayers(const QString& titleKey, const QList<TrackConversionResult>& results, bool selectionOnly,
                      QWidget* parent) {
    const QString text = ConversionLeftMessage(results, selectionOnly, *CurrentDocument());
    if (!text.isEmpty())
        vask::ShowMessage(vask::MessageIcon::Information, vask::Tr(titleKey), text, parent);
}

} // namespace

// An inline column after the first can go in any track. A track's main column can go only if the
// track is neither the first nor the last of its field: with four tracks, 1 and 2 can be hidden
// and 0 and 3 stay, and a field of one or two tracks keeps all its main columns.
bool TimeTableViewPrivate::IsHideableColumn(int column) const {
    const LumoColumn& at = CurrentDocument()->ColumnAt(column);
    if (at.inlineIndex != 0)
        return true;
    return at.track != 0 && at.track != CurrentDocument()->TrackCount(at.fieldId) - 1;
}

void TimeTableViewPrivate::AfterVisibilityChange() {
    // The book info widget is optional, but the memos are laid out again in either case, since
    // hiding or showing a column shifts the cells beside it.
    if (bookInfo)
        bookInfo->Refresh();
    memoManager->UpdateMemoPositions();
}

// Selected columns that IsHideableColumn refuses are passed over without a message, so a mixed
// selection hides only in part.
void TimeTableView::HideSelectedLayers() {
    EndInput();
    const QList<QModelIndex> selection = SelectedIndexList();
    const QList<int> columns = DistinctColumns(selection);
    const LumoDocument* document = CurrentDocument();
    for (int column : columns) {
        if (d->IsHideableColumn(column)) {
            const LumoColumn at = document->ColumnAt(column);
            d->HideColumn(at.fieldId, at.track, at.inlineIndex);
        }
    }
    if (!selection.isEmpty()) {
        // The cursor looks for a visible column from the last selected one rightwards: if columns
        // 3 to 5 were just hidden, it tries 5 and lands on 6. The search stops at the document's
        // last column even if that is hidden too. The row is that of the first selected index.
        int column = columns.last();
        while (column < document->ColumnCount() - 1 && isColumnHidden(column))
            ++column;
        SetCurrentCellAndScroll(column, selection.first().row());
    }
    d->AfterVisibilityChange();
}

void TimeTableView::HideAllLayers() {
    EndInput();
    const LumoDocument* document = CurrentDocument();
    for (int column = 0; column < document->ColumnCount(); ++column) {
        if (d->IsHideableColumn(column)) {
            const LumoColumn at = document->ColumnAt(column);
            d->HideColumn(at.fieldId, at.track, at.inlineIndex);
        }
    }
    SetCurrentCellAndScroll(0, vask::FirstFrameOffset(*document, DocumentHolder::HeadDummyKomas()));
    d->AfterVisibilityChange();
}

// Shows what lies hidden between the outermost selected columns: a selection in 2 and 6 covers 3
// to 5. A single selected column has nothing between, so it stands for the columns to its left
// instead.
void TimeTableView::ShowSelectedLayers() {
    EndInput();
    const QList<int> columns = DistinctColumns(SelectedIndexList());
    if (columns.isEmpty())
        return;
    const LumoDocument* document = CurrentDocument();
    int from = columns.first() + 1;
    int to = columns.last() - 1;
    if (columns.size() == 1) {
        // With one column selected, a visible column anywhere to its left ends the command. Only
        // when all of them are hidden, say 0 to 3 left of column 4, are they shown.
        for (int column = 0; column < columns.first(); ++column) {
            if (!isColumnHidden(column))
                return;
        }
        from = 0;
        to = columns.first() - 1;
    }
    for (int column = from; column <= to; ++column) {
        const LumoColumn at = document->ColumnAt(column);
        // Only main columns are asked for; the inline columns after them are unfolded through
        // OnShowHideAfterFirstInline.
        if (at.inlineIndex == 0)
            d->ShowColumn(at.fieldId, at.track, 0);
    }
    d->AfterVisibilityChange();
}

void TimeTableView::ShowAllLayers() {
    EndInput();
    const LumoDocument* document = CurrentDocument();
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        for (int track = 0; track < document->TrackCount(fieldId); ++track)
            d->ShowColumn(fieldId, track, 0);
    }
    d->AfterVisibilityChange();
}

// Does not ask IsHideableColumn, so unlike HideAllLayers it also hides the first and last track of
// the field, with all their inline columns.
void TimeTableView::HideCellFields() {
    EndInput();
    const LumoDocument* document = CurrentDocument();
    for (int track = 0; track < document->TrackCount(vask::CellFieldId); ++track) {
        for (int inlineIndex = 0; inlineIndex < vask::InlineCounts.value(vask::CellFieldId); ++inlineIndex)
            d->HideColumn(vask::CellFieldId, track, inlineIndex);
    }
    SetCurrentCellAndScroll(0, vask::FirstFrameOffset(*document, DocumentHolder::HeadDummyKomas()));
    d->AfterVisibilityChange();
}

void TimeTableView::ShowCellFields() {
    EndInput();
    for (int track = 0; track < CurrentDocument()->TrackCount(vask::CellFieldId); ++track)
        d->ShowColumn(vask::CellFieldId, track, 0);
    d->AfterVisibilityChange();
}

void TimeTableView::ConvertAllActionToCell() {
    EndInput();
    // The index is kept because reset() clears the view's current cell. Its column and row are
    // still readable afterwards and are used to build a fresh index.
    const QModelIndex current = currentIndex();
    const QList<TrackConversionResult> results = Editor()->ConvertAllActionToCell();
    reset();
    DocumentHolder::CommitEdit();
    Editor()->RefreshImagesNum(vask::CellFieldId);
    setCurrentIndex(CellIndex(current.column(), current.row()));
    // The report comes last, so the message box opens over a grid that is already converted,
    // committed and back at its cell.
    ReportLeftLayers(QStringLiteral("MenuConvertAllActionToCell"), results, false, this);
}

void TimeTableView::ConvertActionToCell() {
    EndInput();
    const QModelIndex current = currentIndex();
    const QList<TrackConversionResult> results = Editor()->ConvertActionToCell();
    reset();
    DocumentHolder::CommitEdit();
    Editor()->RefreshImagesNum(vask::CellFieldId);
    setCurrentIndex(CellIndex(current.column(), current.row()));
    // Same order of steps as in ConvertAllActionToCell; true words the report for a conversion of
    // the selection only.
    ReportLeftLayers(QStringLiteral("MenuConvertActionToCell"), results, true, this);
}

void TimeTableViewPrivate::OnSelectLayerKomas(int logicalIndex) {
    view->CommitPendingInput();
    // Without a current cell the row is -1, which becomes 0. Otherwise the cursor keeps its row
    // while the whole column is selected.
    const int frame = std::max(0, view->currentIndex().row());
    view->SelectRange(view->CellIndex(logicalIndex, frame), logicalIndex, logicalIndex, 0,
                      CurrentDocument()->RowCount() - 1);
}

void TimeTableViewPrivate::OnSetConvertedAeCopyDataToClipboard(int logicalIndex) {
    // Selecting the column also confirms pending input, so the text built below includes what was
    // just typed.
    OnSelectLayerKomas(logicalIndex);
    const PPrefInfo& prefs = PPrefInfo::Instance();
    const AeCameraSettings settings{prefs.IntValue(AppAfterEffectsDpi), prefs.IntValue(AppWorkingDpi),
                                    prefs.IntValue(AppDiffBetweenClipAndAeLeftSidePixel),
                                    prefs.IntValue(AppDiffBetweenClipAndAeTopSidePixel)};
    const QString text =
        AeKeyframeTextOfColumn(*CurrentDocument(), logicalIndex, DocumentHolder::HeadDummyKomas(), settings);
    // A column that yields no text leaves the clipboard as it was and shows no label, though the
    // column stays selected.
    if (text.isEmpty())
        return;
    vask::CopyTextToClipboard(text);
    vask::ShowFlashLabel(QStringLiteral("After Effects key copied."), Qt::red, Qt::white, view);
}

void TimeTableViewPrivate::OnShowHideAfterFirstInline(int logicalIndex) {
    view->EndInput();
    const LumoColumn at = CurrentDocument()->ColumnAt(logicalIndex);
    // A field without an entry in InlineCounts counts as having one inline column, so there is
    // nothing to fold.
    const int inlines = vask::InlineCounts.value(at.fieldId, 1);
    if (inlines < 2)
        return;
    const LumoDocument* document = CurrentDocument();
    for (int inlineIndex = 1; inlineIndex < inlines; ++inlineIndex) {
        const bool hidden = view->isColumnHidden(document->ColumnOf(at.fieldId, at.track, inlineIndex));
        // Called on the first inline column, this flips each later one by its own state: of two
        // hidden ones both appear, and the next call hides both. Called on a later one, it hides
        // them all, including the one it was called on.
        if (at.inlineIndex == 0 && hidden)
            ShowColumn(at.fieldId, at.track, inlineIndex);
        else
            HideColumn(at.fieldId, at.track, inlineIndex);
    }
    AfterVisibilityChange();
}

void TimeTableViewPrivate::OnChangeLayerName(int logicalIndex) {
    LumoDocument* document = CurrentDocument();
    const LumoColumn at = document->ColumnAt(logicalIndex);
    if (at.fieldId != vask::ActionFieldId && at.fieldId != vask::CellFieldId)
        return;
    view->EndInput();
    const QString name = document->TrackName(at.fieldId, at.track);
    QStringList items = PPrefInfo::Instance().InputHistory(InputHistoryLayerName);
    // The present name is offered even if the history lacks it, and is not listed twice if it is
    // there.
    if (!items.contains(name))
        items.prepend(name);
    QPointer<LayerNameEditDialog> dialog = new LayerNameEditDialog(items, name, at, view);
    vask::PWindowManager::Instance().ExecModeless(dialog);
    // The pointer turns null if the dialog is destroyed while it runs, for instance together with
    // the view that is its parent. Nothing of it may be read then.
    if (!dialog)
        return;
    const bool accepted = dialog->result() == QDialog::Accepted;
    const QString newName = dialog->Text().left(LayerNameEditDialog::MaxNameLength);
    dialog->deleteLater();
    if (!accepted)
        return;
    document->SetTrackName(at.fieldId, at.track, newName);
    // Renaming an action track also renames the cell track of the same number, if there is one:
    // with two cell tracks, action track 1 takes its partner along and action track 2 changes
    // alone. Renaming a cell track leaves the action track as it is.
    if (at.fieldId == vask::ActionFieldId && at.track < document->TrackCount(vask::CellFieldId)) {
        document->SetTrackName(
            vask::CellFieldId, at.track,
            vask::CaseFoldedTrackName(newName, PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell)));
    }
    editor->RefreshImagesNum(at.fieldId);
    view->horizontalHeader()->viewport()->update();
    // Committed after both names are set, so the pair goes into one edit.
    DocumentHolder::CommitEdit();
    PPrefInfo::Instance().AddInputHistory(InputHistoryLayerName, newName);
}

} // namespace application
