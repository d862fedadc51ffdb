#include "conv_action_to_cell.h"

#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/drawing_numbers.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_matching.h"
#include "settings/pref_keys.h"

#include <QSet>

namespace application {

ConvActionToCell::ConvActionToCell(EditTimeTable* engine)
    : engine(engine) {}

ConvActionToCell::~ConvActionToCell() = default;

void ConvActionToCell::ConvertAll() {
    for (int track = 0; track < CurrentDocument()->TrackCount(vask::ActionFieldId); ++track)
        ConvertTrack(track);
}

void ConvActionToCell::ConvertSelected() {
    const vask::LumoDocument* document = CurrentDocument();
    QSet<int> converted;
    for (const int column : vask::SelectedColumnsSorted(engine->SelectedIndexes())) {
        if (column < 0 || column >= document->ColumnCount())
            continue;
        const vask::LumoColumn& at = document->ColumnAt(column);
        if (at.fieldId != vask::ActionFieldId || converted.contains(at.track))
            continue;
        converted.insert(at.track);
        ConvertTrack(at.track);
    }
}

void ConvActionToCell::ConvertTrack(int actionTrack) {
    vask::LumoDocument* document = CurrentDocument();
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const int cellTrack =
        vask::MatchingCellTrack(actionTrack, prefs.BoolValue(AppIsUppercaseTrackNamesInCell), *document);
    if (cellTrack < 0 || cellTrack >= document->TrackCount(vask::CellFieldId) || !IsCellTrackEmpty(cellTrack))
        return;
    const QStringList names = vask::TrackDrawingNames(*document, document->CurrentTimeSheetIndex(),
                                                      document->CurrentTimeTableIndex(), actionTrack);
    const int frames = std::min(int(names.size()), document->RowCount());
    const int fontColorId = prefs.IntValue(AppTimeTableFontColorId);
    for (int frame = 0; frame < frames; ++frame)
        document->SetCellValue(vask::CellFieldId, cellTrack, 0, frame, 0, 0, names.at(frame), 0, fontColorId);
}

bool ConvActionToCell::IsCellTrackEmpty(int track) const {
    const vask::LumoDocument* document = CurrentDocument();
    for (int frame = 0; frame < document->RowCount(); ++frame) {
        if (!document->CellValue(vask::CellFieldId, track, 0, frame, 0, 0).isEmpty())
            return false;
    }
    return true;
}

} // namespace application
