#pragma once

#include <QList>
#include <QString>

namespace vask {
class LumoDocument;
}

namespace application {

class EditTimeTable;

// What became of one ACTION track asked to convert.
enum class TrackConversion {
    Converted,       // its drawing numbers were written into its CELL track
    NoDrawings,      // it holds nothing to convert (empty, or an acting-notes track)
    NoCellTrack,     // no CELL track carries its name
    CellTrackFilled, // its CELL track already holds cells, which are never overwritten
};

struct TrackConversionResult {
    int actionTrack = -1;
    TrackConversion outcome = TrackConversion::NoDrawings;
};

// Fills empty CELL tracks from the ACTION tracks of the same names (names compared as CELL shows
// them, the n-th track of a name matched with the n-th), so the cel sheet need not be typed again:
// each frame gets the number of the drawing the ACTION track shows there. A CELL track that holds
// anything is never written.
class ConvActionToCell {
public:
    explicit ConvActionToCell(EditTimeTable* engine);
    virtual ~ConvActionToCell();

    // Every ACTION track, one result each in track order; the caller commits.
    QList<TrackConversionResult> ConvertAll();
    // The ACTION tracks with a selected cell, each once; the caller commits.
    QList<TrackConversionResult> ConvertSelected();
    // One ACTION track of the current time table; the caller commits.
    TrackConversion ConvertTrack(int actionTrack);
    // True when value 0 of CELL track `track`'s drawing column is empty on every frame.
    bool IsCellTrackEmpty(int track) const;

private:
    EditTimeTable* engine;
};

// The message that tells which ACTION tracks a conversion left and why, one line per reason with
// the tracks' names; "" when every track that held drawings was converted. `selectionOnly` says
// the tracks were those of the selection, so an empty list means no ACTION track was selected.
QString ConversionLeftMessage(const QList<TrackConversionResult>& results, bool selectionOnly,
                              const vask::LumoDocument& document);

} // namespace application
