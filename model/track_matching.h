#pragma once

namespace vask {

class LumoDocument;

// The CELL track that belongs to ACTION track `actionTrack` of the current time table: the one with
// the same name as CELL shows it (case-folded), counting repeated names in order; -1 when there is
// none. Names and counts are read through the document, so without a time table it sees the
// default counts and empty names.
int MatchingCellTrack(int actionTrack, bool upperCaseCellNames, const LumoDocument& document);
// The ACTION track that belongs to CELL track `cellTrack`, or -1.
int MatchingActionTrack(int cellTrack, bool upperCaseCellNames, const LumoDocument& document);

} // namespace vask
