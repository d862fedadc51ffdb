/*
 * Carries the drawing numbers of ACTION tracks over to CELL tracks and words the message about the
 * tracks that were left. ConvertAll and ConvertSelected only choose tracks; both hand each one to
 * ConvertTrack, which finds the target, checks that it is empty and writes it. The outcomes
 * gathered in the result list are what ConversionLeftMessage later sorts by reason, so a track's
 * outcome decides whether the user hears of it.
 */
#include "conv_action_to_cell.h"

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/drawing_numbers.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_matching.h"
#include "settings/pref_keys.h"

#include <QSet>

#include <algorithm>

namespace application {

ConvActionToCell::ConvActionToCell(EditTimeTable* engine)
    : engine(engine) {}

ConvActionToCell::~ConvActionToCell() = default;

QList<TrackConversionResult> ConvActionToCell::ConvertAll() {
    QList<TrackConversionResult> results;
    for (int track = 0; track < CurrentDocument()->TrackCount(vask::ActionFieldId); ++track)
        results.append({track, ConvertTrack(track)});
    return results;
}

QList<TrackConversionResult> ConvActionToCell::ConvertSelected() {
    const vask::LumoDocument* document = CurrentDocument();
    QList<TrackConversionResult> results;
    // Two selected columns may share a track. Converting it again would find the CELL track just
    // filled and report CellTrackFilled for a track that had in fact been converted.
    QSet<int> converted;
    for (const int column : vask::SelectedColumnsSorted(engine->SelectedIndexes())) {
        if (column < 0 || column >= document->ColumnCount())
            continue;
        const vask::LumoColumn& at = document->ColumnAt(column);
        if (at.fieldId != vask::ActionFieldId || converted.contains(at.track))
            continue;
        converted.insert(at.track);
        results.append({at.track, ConvertTrack(at.track)});
    }
    return results;
}

TrackConversion ConvActionToCell::ConvertTrack(int actionTrack) {
    vask::LumoDocument* document = CurrentDocument();
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const int cellTrack =
        vask::MatchingCellTrack(actionTrack, prefs.BoolValue(AppIsUppercaseTrackNamesInCell), *document);
    // The names are read even for a track that is left, so that a track with nothing to convert is
    // not reported as left for want of its CELL track.
    const QStringList names = vask::TrackDrawingNames(*document, document->CurrentTimeSheetIndex(),
                                                      document->CurrentTimeTableIndex(), actionTrack);
    // Only frames that have both a name and a row count: 100 names against 72 rows give 72, and
    // drawings named beyond that do not make hasDrawings true.
    const int frames = std::min(int(names.size()), document->RowCount());
    const bool hasDrawings =
        std::any_of(names.cbegin(), names.cbegin() + frames, [](const QString& name) { return !name.isEmpty(); });
    if (cellTrack < 0 || cellTrack >= document->TrackCount(vask::CellFieldId))
        return hasDrawings ? TrackConversion::NoCellTrack : TrackConversion::NoDrawings;
    // A filled CELL track is reported only when there was something to write into it; without
    // drawings the outcome is NoDrawings whatever the target holds.
    if (!IsCellTrackEmpty(cellTrack))
        return hasDrawings ? TrackConversion::CellTrackFilled : TrackConversion::NoDrawings;
    const int fontColorId = prefs.IntValue(AppTimeTableFontColorId);
    // Runs even when no frame has a drawing: empty strings then go over cells already found empty,
    // and the outcome stays NoDrawings.
    for (int frame = 0; frame < frames; ++frame)
        document->SetCellValue(vask::CellFieldId, cellTrack, 0, frame, 0, 0, names.at(frame), 0, fontColorId);
    return hasDrawings ? TrackConversion::Converted : TrackConversion::NoDrawings;
}

bool ConvActionToCell::IsCellTrackEmpty(int track) const {
    const vask::LumoDocument* document = CurrentDocument();
    for (int frame = 0; frame < document->RowCount(); ++frame) {
        // The first filled cell settles the answer; a document without rows counts as empty.
        if (!document->CellValue(vask::CellFieldId, track, 0, frame, 0, 0).isEmpty())
            return false;
    }
    return true;
}

QString ConversionLeftMessage(const QList<TrackConversionResult>& results, bool selectionOnly,
                              const vask::LumoDocument& document) {
    bool anyConverted = false;
    QStringList filled;
    QStringList unmatched;
    for (const TrackConversionResult& result : results) {
        const QString& name = document.TrackName(vask::ActionFieldId, result.actionTrack);
        switch (result.outcome) {
        case TrackConversion::Converted:
            anyConverted = true;
            break;
        case TrackConversion::CellTrackFilled:
            filled.append(name);
            break;
        case TrackConversion::NoCellTrack:
            unmatched.append(name);
            break;
        // A track without drawings is not named in the message, but it does not set anyConverted
        // either.
        case TrackConversion::NoDrawings:
            break;
        }
    }
    QStringList lines;
    if (!filled.isEmpty())
        lines.append(filled.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                     vask::Tr(QStringLiteral("MsgConvertActionToCellCellFilled")));
    if (!unmatched.isEmpty())
        lines.append(unmatched.join(QStringLiteral(", ")) + QStringLiteral(": ") +
                     vask::Tr(QStringLiteral("MsgConvertActionToCellNoCellLayer")));
    // Nothing is said only when something was converted and no track was left. A list in which
    // every track is NoDrawings still gets a message.
    if (anyConverted && lines.isEmpty())
        return QString();
    // No lines at this point means that nothing was converted. An empty list tells of a missing
    // selection only when selectionOnly is set; otherwise it reads as no drawings.
    if (lines.isEmpty()) {
        lines.append(vask::Tr(selectionOnly && results.isEmpty()
                                  ? QStringLiteral("MsgConvertActionToCellNoActionSelected")
                                  : QStringLiteral("MsgConvertActionToCellNoDrawings")));
    }
    // The heading is put in front last, because the tests above need lines to hold reasons only.
    // With A converted, B filled and C unmatched the message has three lines: the heading, B with
    // its reason, C with its reason.
    lines.prepend(vask::Tr(anyConverted ? QStringLiteral("MsgConvertActionToCellSomeLeft")
                                        : QStringLiteral("MsgConvertActionToCellNothing")));
    return lines.join(QLatin1Char('\n'));
}

} // namespace application
