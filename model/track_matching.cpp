/*
 * Pairs ACTION tracks with CELL tracks by name, in both directions. As names may repeat, the rank
 * of a track among its namesakes decides which namesake in the other field it gets. The ACTION
 * name is always the one that is case-folded before comparing.
 */
#include "track_matching.h"

#include "lumo_constants.h"
#include "lumo_document.h"
#include "track_names.h"

namespace vask {

namespace {

// How many tracks of the field before `track` carry the same name.
int SameNamesBefore(const LumoDocument& document, int fieldId, int track) {
    const QString& name = document.TrackName(fieldId, track);
    int count = 0;
    for (int t = 0; t < track; ++t) {
        if (document.TrackName(fieldId, t) == name)
            ++count;
    }
    return count;
}

} // namespace

// With upper case off and ACTION names A, B, A, track 2 has one namesake before it, so the search
// for "a" passes the first CELL "a" and returns the second.
int MatchingCellTrack(int actionTrack, bool upperCaseCellNames, const LumoDocument& document) {
    int skip = SameNamesBefore(document, ActionFieldId, actionTrack);
    const QString folded = CaseFoldedTrackName(document.TrackName(ActionFieldId, actionTrack), upperCaseCellNames);
    const int cellTracks = document.TrackCount(CellFieldId);
    for (int t = 0; t < cellTracks; ++t) {
        if (document.TrackName(CellFieldId, t) != folded)
            continue;
        if (skip == 0)
            return t;
        --skip;
    }
    return -1;
}

// Here the CELL name is taken as it is, and each ACTION name is folded inside the loop.
int MatchingActionTrack(int cellTrack, bool upperCaseCellNames, const LumoDocument& document) {
    int skip = SameNamesBefore(document, CellFieldId, cellTrack);
    const QString& name = document.TrackName(CellFieldId, cellTrack);
    const int actionTracks = document.TrackCount(ActionFieldId);
    for (int t = 0; t < actionTracks; ++t) {
        if (CaseFoldedTrackName(document.TrackName(ActionFieldId, t), upperCaseCellNames) != name)
            continue;
        if (skip == 0)
            return t;
        --skip;
    }
    return -1;
}

} // namespace vask
