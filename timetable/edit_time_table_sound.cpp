/*
 * Creates, changes and removes lines of dialogue in the SOUND field. InputKey sends Return either
 * to the dialog or, with Ctrl, through EditOrCreate, and sends 0 and Delete to RemoveEntries.
 * FindEntry supplies the start cell from which the dialog is filled. OpenSoundDialog passes an
 * accepted answer to WriteSound and then closes the edit through the engine, whereas RemoveEntries
 * commits by itself. A nameless line is stored with a blank name and shown in the dialog with an
 * empty one.
 */
#include "edit_time_table_sound.h"

#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"
#include "sound_dialog.h"
#include "time_table_view.h"

#include <QPointer>

#include <algorithm>

namespace application {

using vask::LumoDocument;

namespace {

using vask::BlockEntry;
constexpr int SoundEntryId = 0;
constexpr int NameValue = 0;
constexpr int SerifValue = 1;
constexpr int MinDialogKomas = 2;
const QList<int> SoundIds{SoundEntryId};
// Value 0 of a start cell may not be empty (that would mean no entry): a nameless line keeps a blank.
const QString BlankName = QStringLiteral(" ");

} // namespace

EditTimeTableSound::EditTimeTableSound(EditTimeTable* engine, TimeTableView* view)
    : engine(engine)
    , view(view) {}

EditTimeTableSound::~EditTimeTableSound() = default;

void EditTimeTableSound::InputKey(const QModelIndex& anchor, const QList<QModelIndex>& selection, int key, bool ctrl) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        int column = 0;
        int first = 0;
        int last = 0;
        vask::AnchorColumnRowRange(*CurrentDocument(), anchor, selection, &column, &first, &last);
        // The anchor's column holds no selected frame: there is nothing to write over.
        if (first > last)
            return;
        if (ctrl) {
            EditOrCreate(anchor, selection);
            return;
        }
        // Several frames open an empty dialog for a new entry, even if they already touch one;
        // Ctrl+Return is the way to edit an entry met in such a selection.
        if (first != last) {
            OpenSoundDialog(anchor, selection, QString(), QString(), false);
            return;
        }
        int start = 0;
        if (!FindEntry(anchor, selection, &start))
            return;
        const LumoDocument* document = CurrentDocument();
        // FindEntry has selected the entry's frames in the view, so the dialog gets that full
        // selection and not the single frame passed in.
        OpenSoundDialog(anchor, view->SelectedIndexList(),
                        document->CellValueAtColumn(column, start, BlockEntry, NameValue),
                        document->CellValueAtColumn(column, start, BlockEntry, SerifValue), true);
        return;
    }
    case Qt::Key_0:
    case Qt::Key_Delete:
        RemoveEntries(selection);
        return;
    default:
        return;
    }
}

// The end row and column are not handed back; callers need only the start cell, where name and
// dialogue are stored.
bool EditTimeTableSound::FindEntry(const QModelIndex& anchor, const QList<QModelIndex>& selection, int* start) const {
    int column = 0;
    int end = 0;
    return engine->SelectRunAt(anchor, BlockEntry, selection, SoundIds, &column, start, &end);
}

void EditTimeTableSound::EditOrCreate(const QModelIndex& anchor, const QList<QModelIndex>& selection) {
    int column = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), anchor, selection, &column, &first, &last);
    if (first > last)
        return;
    int start = 0;
    if (FindEntry(anchor, selection, &start)) {
        // One frame: the entry's frames, which the find has just selected; several: as they are.
        const QList<QModelIndex> target = first == last ? view->SelectedIndexList() : selection;
        const LumoDocument* document = CurrentDocument();
        OpenSoundDialog(anchor, target, document->CellValueAtColumn(column, start, BlockEntry, NameValue),
                        document->CellValueAtColumn(column, start, BlockEntry, SerifValue), true);
        return;
    }
    // A single frame without an entry opens nothing, as with plain Return.
    if (first != last)
        OpenSoundDialog(anchor, selection, QString(), QString(), false);
}

void EditTimeTableSound::OpenSoundDialog(const QModelIndex& anchor, const QList<QModelIndex>& selection,
                                         const QString& name, const QString& dialogue, bool edit) {
    int column = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), anchor, selection, &column, &first, &last);
    if (first > last)
        return;
    // Counts the frames from the first selected one to the end of the sheet: with 100 rows and
    // first at 90, the line can last at most 10 frames.
    const int maximumLength = CurrentDocument()->RowCount() - first;
    const int length = std::max(last - first + 1, MinDialogKomas);
    // The guarded pointer becomes null if the dialog is destroyed while it is being shown. The
    // answer is then treated as a rejection and no deleted object is read.
    QPointer<SoundDialog> dialog =
        new SoundDialog(name == BlankName ? QString() : name, dialogue, maximumLength, length, anchor, selection, view);
    vask::PWindowManager::Instance().ExecModeless(dialog);
    bool accepted = false;
    if (dialog) {
        accepted = dialog->result() == QDialog::Accepted;
        if (accepted) {
            const QString answer = dialog->CharaName();
            // The length chosen in the dialog decides the frames, not the selection: starting at
            // 10 with a length of 4, the line covers 10 to 13.
            const QList<QModelIndex> indexes = view->ColumnIndexes(column, first, dialog->KomasNum());
            WriteSound(anchor, indexes, answer.isEmpty() ? BlankName : answer, dialog->SerifText(), edit);
        }
        dialog->deleteLater();
    }
    engine->FinishDialogEdit(accepted, accepted, false);
}

void EditTimeTableSound::WriteSound(const QModelIndex& anchor, const QList<QModelIndex>& indexes, const QString& name,
                                    const QString& dialogue, bool edit) {
    int column = 0;
    int first = 0;
    int last = 0;
    vask::AnchorColumnRowRange(*CurrentDocument(), anchor, indexes, &column, &first, &last);
    if (first > last)
        return;
    // Old content has to go before the new cells are written. Replacing whole blocks also clears
    // frames of the old entry outside the new range, so a shortened line leaves no remains behind.
    if (edit)
        engine->ClearRangeWithWholeBlocks(anchor, BlockEntry, indexes, SoundIds);
    else
        engine->ClearRangeTrimmingBlocks(anchor, BlockEntry, indexes, SoundIds);
    const int fontColorId = vask::PPrefInfo::Instance().IntValue(AppTimeTableFontColorId);
    engine->SetValue(column, first, BlockEntry, NameValue, name, SoundEntryId, fontColorId);
    // The dialogue sits beside the name in the same start cell, with the same id and colour. The
    // hyphens that follow are written to the name's value only.
    CurrentDocument()->SetCellValueAtColumn(column, first, BlockEntry, SerifValue, dialogue, SoundEntryId, fontColorId);
    engine->SetHyphenRange(column, first + 1, last, BlockEntry, NameValue, SoundEntryId);
    // The last frame becomes the current index while the whole entry is selected.
    view->SelectRange(view->CellIndex(column, last), column, column, first, last);
}

void EditTimeTableSound::RemoveEntries(const QList<QModelIndex>& selection) {
    // Runs are cleared one by one, each with its first frame as the anchor, because a selection
    // can span several columns. The single commit after the loop makes the removal one edit.
    const QVector<QList<QModelIndex>> runs = engine->GroupSelectionByLayer(selection, vask::SoundFieldId);
    for (const QList<QModelIndex>& run : runs)
        engine->ClearBlocksInSelection(run.first(), BlockEntry, run);
    // A selection outside the field changed nothing: no empty undo step.
    if (!runs.isEmpty())
        DocumentHolder::CommitEdit();
}

} // namespace application
