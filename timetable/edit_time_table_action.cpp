/*
 * Decides which keys start a fresh entry in a cell and, once a range has been rewritten, asks the
 * view to redraw the matching CELL column; it changes no document data itself.
 */
#include "edit_time_table_action.h"

#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_matching.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

namespace application {

EditTimeTableAction::EditTimeTableAction(EditTimeTable* engine)
    : EditTimeTableCutNo(engine) {}

EditTimeTableAction::~EditTimeTableAction() = default;

bool EditTimeTableAction::ShouldClearOnFirstKey(int key, const QString& text) const {
    return TypesOrErases(key, text);
}

// The uppercase preference takes part in the name match, so it is read anew on each call. A
// negative track means no CELL track matches and nothing is redrawn.
void EditTimeTableAction::AfterRangeWritten(int column, int from, int to) {
    const vask::LumoDocument* document = CurrentDocument();
    const bool upperCase = vask::PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell);
    const int cellTrack = vask::MatchingCellTrack(document->ColumnAt(column).track, upperCase, *document);
    if (cellTrack < 0)
        return;
    Engine()->View()->RefreshCellRange(document->ColumnOf(vask::CellFieldId, cellTrack, 0), from, to);
}

} // namespace application
