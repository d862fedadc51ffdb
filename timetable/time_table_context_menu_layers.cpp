/*
 * Carries out the menu's layer commands on the current time table: new tracks in front of the
 * selection, new tracks at the end of a field, and the removal of selected tracks. A command first
 * commits pending input, then reads the selection and plays the change through on copies of the
 * ACTION and CELL name lists. If the resulting lists no longer correspond, the user is asked, and
 * a Cancel returns before a track is added or removed. Otherwise the tracks change through the
 * view, and FinishLayerCommand reloads the grid, commits the edit and restores the position.
 */
#include "core/base/pmessage_box.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_names.h"
#include "settings/pref_keys.h"
#include "time_table_context_menu.h"
#include "time_table_view.h"

#include <algorithm>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;

namespace {

// The two fields whose layers correspond by name.
bool IsNameMatchedFieldId(int fieldId) {
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

// Reads the preference afresh on each call, so a changed setting counts from the next command on.
// When it is off, AppendTrack gives a CELL layer the lower-case form of the ACTION name, "a" for
// "A".
bool UpperCaseCellNames() {
    return vask::PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell);
}

// The position in the returned list equals the track index. The list is a copy, so the checks can
// insert and remove names in it without touching the document.
QStringList TrackNames(const LumoDocument& document, int fieldId) {
    QStringList names;
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        names.append(document.TrackName(fieldId, track));
    return names;
}

// Leaves the other members at their defaults; the callers here use the record as a field and a
// track position, not as a display column.
LumoColumn FieldTrack(int fieldId, int track) {
    LumoColumn record;
    record.fieldId = fieldId;
    record.track = track;
    return record;
}

// The distinct tracks, ascending, of the field's main columns among the columns; every field
// when fieldId is -1.
QList<LumoColumn> SelectedMainTracks(const LumoDocument& document, const QList<int>& columns, int fieldId) {
    // Stores copies of the records, so the callers can go on adding and removing tracks while they
    // walk the list. The ascending order comes from the order of the columns passed in.
    QList<LumoColumn> tracks;
    for (int column : columns) {
        const LumoColumn& at = document.ColumnAt(column);
        // Inline index 0 marks the main column of a track, so a track whose sub column alone is
        // selected is left out and no track turns up twice.
        if (at.inlineIndex == 0 && (fieldId < 0 || at.fieldId == fieldId))
            tracks.append(at);
    }
    return tracks;
}

} // namespace

void TimeTableContextMenu::OnContextMenuInsertTrack() {
    InsertTrack(true);
}

void TimeTableContextMenu::OnContextMenuInsertTrackUnchnagedTrackName() {
    InsertTrack(false);
}

void TimeTableContextMenu::OnContextMenuAppendTrack() {
    AppendTrack(true);
}

void TimeTableContextMenu::OnContextMenuAppendTrackUnchangedTrackName() {
    AppendTrack(false);
}

void TimeTableContextMenu::OnContextMenuRemoveTrack() {
    RemoveTrack(true);
}

void TimeTableContextMenu::OnContextMenuRemoveTrackUnchangedTrackName() {
    RemoveTrack(false);
}

void TimeTableContextMenu::InsertTrack(bool renumber) {
    LumoDocument* document = CurrentDocument();
    if (document->CurrentTimeTableIndex() < 0)
        return;
    // Runs before the selection and the names are read, so that the check and the change both work
    // on the state after the pending input.
    view->CommitPendingInput();
    const QList<int> columns = vask::SelectedColumnsSorted(view->SelectedIndexList());
    // The reference decides which field gets the new tracks. It is the first selected main column,
    // or the last selected column if no main column is among them. Without a selection this ACTION
    // record stands in, the track list stays empty and nothing is inserted.
    LumoColumn reference = FieldTrack(vask::ActionFieldId, 0);
    if (!columns.isEmpty()) {
        reference = document->ColumnAt(columns.last());
        for (int column : columns) {
            if (document->ColumnAt(column).inlineIndex == 0) {
                reference = document->ColumnAt(column);
                break;
            }
        }
    }
    const QList<LumoColumn> tracks = SelectedMainTracks(*document, columns, reference.fieldId);
    if (!CheckInsertTrackNames(reference, tracks.size(), renumber, TrackChange::Insert))
        return;

    // Reloading the grid comes later, but the row and column of this index are read before that,
    // as arguments of FinishLayerCommand.
    const QModelIndex current = view->currentIndex();
    int topColumn = 0;
    int topFrame = 0;
    view->TopLeftCell(&topColumn, &topFrame);
    // From the lowest track up, so the indexes above are still those selected.
    for (int i = tracks.size() - 1; i >= 0; --i) {
        // With tracks 1 and 3 selected, 3 is handled first. Had 1 gone first, the old track 3
        // would already stand at index 4 and the new track would land in front of the wrong one.
        const int track = tracks.at(i).track;
        if (!view->AddTrack(reference.fieldId, track, renumber))
            break;
        // The CELL field may have fewer tracks than ACTION. In front of ACTION track 5 with three
        // CELL tracks, min(5, 3) puts the CELL track at index 3, the end. A refused insert ends
        // the loop, and what was added so far stays.
        if (reference.fieldId == vask::ActionFieldId &&
            !view->AddTrack(vask::CellFieldId, std::min(track, document->TrackCount(vask::CellFieldId)), renumber))
            break;
    }
    FinishLayerCommand(topColumn, topFrame, columns.isEmpty() ? current.column() : columns.first(), current.row());
}

void TimeTableContextMenu::AppendTrack(bool renumber) {
    LumoDocument* document = CurrentDocument();
    const QModelIndex current = view->currentIndex();
    if (document->CurrentTimeTableIndex() < 0 || !current.isValid() || current.column() >= document->ColumnCount())
        return;
    view->CommitPendingInput();
    const QList<int> columns = vask::SelectedColumnsSorted(view->SelectedIndexList());
    // A copy, because the track index is still needed after the loop below has changed the
    // document's columns.
    const LumoColumn reference = document->ColumnAt(current.column());
    const int fieldId = reference.fieldId;
    // Starting at the two opposite extremes lets the first selected track set both bounds. If no
    // main column of the field is selected, the count below comes out at zero or less, for example
    // 0 - 5 + 1 = -4 with five tracks, and no track is appended.
    int lowest = document->TrackCount(fieldId);
    int highest = 0;
    for (const LumoColumn& at : SelectedMainTracks(*document, columns, fieldId)) {
        lowest = std::min(lowest, at.track);
        highest = std::max(highest, at.track);
    }
    // This is the span and not the number of selected tracks: selecting tracks 1 and 3 gives 3 - 1
    // + 1 = 3 new ones.
    const int count = highest - lowest + 1;
    if (!CheckInsertTrackNames(reference, count, renumber, TrackChange::Append))
        return;

    int topColumn = 0;
    int topFrame = 0;
    view->TopLeftCell(&topColumn, &topFrame);
    int appended = 0;
    // The track count is asked again on each pass, so a new track goes behind the one before it.
    // At a refusal the loop ends with appended below count, and the CELL loop then runs for the
    // tracks that were really added.
    while (appended < count && view->AddTrack(fieldId, document->TrackCount(fieldId), renumber))
        ++appended;
    if (fieldId == vask::ActionFieldId) {
        // The CELL layers follow their ACTION layers by name, whatever the renumbering made of them.
        const int at = std::min(reference.track + 1, document->TrackCount(vask::CellFieldId));
        const bool upperCase = UpperCaseCellNames();
        for (int j = 0; j < appended; ++j) {
            if (!view->AddTrack(vask::CellFieldId, at + j, renumber))
                break;
            const QString name = document->TrackName(vask::ActionFieldId, reference.track + j + 1);
            document->SetTrackName(vask::CellFieldId, at + j, upperCase ? name : name.toLower());
        }
    }
    FinishLayerCommand(topColumn, topFrame, columns.isEmpty() ? current.column() : columns.first(), current.row());
}

void TimeTableContextMenu::RemoveTrack(bool renumber) {
    LumoDocument* document = CurrentDocument();
    if (document->CurrentTimeTableIndex() < 0)
        return;
    view->CommitPendingInput();
    const QModelIndex current = view->currentIndex();
    const QList<int> columns = vask::SelectedColumnsSorted(view->SelectedIndexList());
    // The -1 takes the main columns of every field, so one command can remove tracks from several
    // fields. The records are collected before the first removal, while the column numbers still
    // fit.
    const QList<LumoColumn> tracks = SelectedMainTracks(*document, columns, -1);
    if (!CheckRemoveTrackNames(columns, renumber))
        return;

    int topColumn = 0;
    int topFrame = 0;
    view->TopLeftCell(&topColumn, &topFrame);
    // From the last column back, so the tracks before it keep their indexes.
    for (int i = tracks.size() - 1; i >= 0; --i)
        view->RemoveTrack(tracks.at(i).fieldId, tracks.at(i).track, renumber);
    const int column = columns.isEmpty() ? current.column() : columns.first();
    // The table may have become narrower than the selected column: if column 39 was the last of 40
    // and went away, 38 becomes current.
    FinishLayerCommand(topColumn, topFrame, std::min(column, document->ColumnCount() - 1), current.row());
}

// The reload has to come before the cells are set, because the columns may have changed in number.
// The saved top-left cell is made current first and then the target cell, with scrolling. Without
// a current cell its row or column is -1, and the top-left cell stays current.
void TimeTableContextMenu::FinishLayerCommand(int topColumn, int topFrame, int column, int frame) {
    view->ReloadTimeTable();
    DocumentHolder::CommitEdit();
    view->SetCurrentCell(topColumn, topFrame);
    if (column >= 0 && frame >= 0)
        view->SetCurrentCellAndScroll(column, frame);
}

// Fields other than ACTION and CELL pass without a question. For CELL one list changes; for ACTION
// the CELL list gets its names too, and then both lists are compared.
bool TimeTableContextMenu::CheckInsertTrackNames(const LumoColumn& record, int count, bool renumber,
                                                 TrackChange change) const {
    if (!IsNameMatchedFieldId(record.fieldId))
        return true;
    const LumoDocument* document = CurrentDocument();
    QStringList actionNames = TrackNames(*document, vask::ActionFieldId);
    QStringList cellNames = TrackNames(*document, vask::CellFieldId);
    QStringList& changed = record.fieldId == vask::CellFieldId ? cellNames : actionNames;
    int inserted = 0;
    // Stops at the field's track limit, so that inserted, and not count, tells how many CELL names
    // follow. A count of zero or less changes nothing, yet the lists are still compared.
    while (inserted < count && SimulateTrackInsert(changed, record, renumber, change))
        ++inserted;
    if (record.fieldId == vask::ActionFieldId) {
        const int position = record.track + (change == TrackChange::Append ? 1 : 0);
        for (int j = 0; j < inserted; ++j) {
            const bool inside = position < cellNames.size();
            const LumoColumn cell = FieldTrack(vask::CellFieldId, inside ? record.track : cellNames.size() - 1);
            if (!SimulateTrackInsert(cellNames, cell, renumber, inside ? TrackChange::Insert : TrackChange::Append))
                break;
        }
    }
    return CheckTrackNamesMatch(actionNames, cellNames, renumber, change);
}

bool TimeTableContextMenu::SimulateTrackInsert(QStringList& names, const LumoColumn& record, bool renumber,
                                               TrackChange change) {
    // The same bound as the insert the simulation stands for.
    if (names.size() >= vask::MaxTrackCounts.value(record.fieldId))
        return false;
    // Limits the position to the list: track 5 in a list of three names becomes 3, which is the
    // end.
    const int at = change == TrackChange::Append ? names.size() : std::clamp(record.track, 0, int(names.size()));
    names.insert(at, QString());
    vask::TrackNamesAfterInsert(record.fieldId, at, renumber, UpperCaseCellNames(), names);
    return true;
}

// Walks the columns from the last back, as the removal does, so that the lower indexes still fit.
// Taking tracks 1 and 3 out of A B C D removes D first and then B.
bool TimeTableContextMenu::CheckRemoveTrackNames(const QList<int>& columns, bool renumber) const {
    const LumoDocument* document = CurrentDocument();
    const bool touchesNames = std::any_of(columns.cbegin(), columns.cend(), [document](int column) {
        return IsNameMatchedFieldId(document->ColumnAt(column).fieldId);
    });
    if (!touchesNames)
        return true;
    QStringList actionNames = TrackNames(*document, vask::ActionFieldId);
    QStringList cellNames = TrackNames(*document, vask::CellFieldId);
    const bool upperCase = UpperCaseCellNames();
    for (int i = columns.size() - 1; i >= 0; --i) {
        const LumoColumn& at = document->ColumnAt(columns.at(i));
        // A sub column removes no name, just as it removes no track.
        if (at.inlineIndex != 0 || !IsNameMatchedFieldId(at.fieldId))
            continue;
        QStringList& names = at.fieldId == vask::CellFieldId ? cellNames : actionNames;
        // A field keeps its last track.
        if (names.size() > 1 && at.track < names.size()) {
            names.removeAt(at.track);
            vask::TrackNamesAfterRemove(at.fieldId, at.track, renumber, upperCase, names);
        }
    }
    return CheckTrackNamesMatch(actionNames, cellNames, renumber, TrackChange::Remove);
}

bool TimeTableContextMenu::CheckTrackNamesMatch(const QStringList& actionNames, const QStringList& cellNames,
                                                bool renumber, TrackChange change) const {
    const bool upperCase = UpperCaseCellNames();
    // The sizes are compared first; unequal lists skip the loop, which keeps the index within both
    // of them.
    bool match = actionNames.size() == cellNames.size();
    for (int i = 0; match && i < cellNames.size(); ++i)
        match = cellNames.at(i) == vask::CaseFoldedTrackName(actionNames.at(i), upperCase);
    if (match)
        return true;
    QString titleKey;
    switch (change) {
    case TrackChange::Insert:
        titleKey = renumber ? QStringLiteral("InsertLayer") : QStringLiteral("InsertLayerNameUnchanged");
        break;
    case TrackChange::Append:
        titleKey = renumber ? QStringLiteral("AddLayer") : QStringLiteral("AddLayerNameUnchanged");
        break;
    case TrackChange::Remove:
        titleKey = renumber ? QStringLiteral("DeleteLayer") : QStringLiteral("RemoveLayerNameUnchanged");
        break;
    }
    vask::MessageBoxRequest request;
    request.icon = vask::MessageIcon::Warning;
    request.title = vask::Tr(titleKey);
    request.text = vask::Tr(QStringLiteral("MsgNotMatchActionAndCell"));
    request.buttons = vask::OkButton | vask::CancelButton;
    request.parent = view;
    // An answer other than Cancel lets the command go on.
    return vask::ShowMessageBox(request) != vask::CancelButton;
}

} // namespace application
