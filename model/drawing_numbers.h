#pragma once

#include "core/text/text_catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vask {

class LumoDocument;

// The numbering of the drawings of an ACTION layer over the whole combined cut: every drawing
// name and every tick mark gets a running number, a drawing name keeps one number in every sheet,
// the in-betweens marked "SYMBOL_TICK_1" reuse their numbers when the same run of drawings comes
// back (also backwards), and each "SYMBOL_TICK_2" is a new drawing wherever it stands. The
// ACTION-to-CELL conversion and the After Effects text read these numbers.
//
// The functions read every sheet straight from its records: the document's current sheet and
// time table are never switched, so they stay what they were. A layer is every ACTION track of
// one name in a time table, read row by row across those tracks. The other sheets are read in
// their last time table.

// False for "ACT" and for names ending in "_ACT" (compared exactly): those tracks hold acting
// notes, not drawings.
bool IsDrawingTrackName(const QString& name);
// The same for ACTION track `track` of the current time table; false when there is no such track.
bool IsDrawingTrack(const LumoDocument& document, int track);

// One text per frame row (dummy frames included) of ACTION track `track` of time table
// `timeTable` of sheet `sheet`: the drawing's number on a row holding a drawing name or a tick,
// "SYMBOL_NULL_CELL" on a null cell, empty elsewhere (a hold line inside a run stays empty too).
// Empty when an index is out of range or the track is no drawing track.
QStringList TrackDrawingNames(const LumoDocument& document, int sheet, int timeTable, int track,
                              const TextCatalogue& catalogue = TextCatalogue::Instance());
// The same lists for every ACTION track named `name`, in track order.
QList<QStringList> TrackDrawingTable(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                                     const TextCatalogue& catalogue = TextCatalogue::Instance());
// The last number handed out for the track's layer over the whole combined cut; 0 when none, or
// when an index is out of range or the track is no drawing track.
int LastTrackDrawingIndex(const LumoDocument& document, int sheet, int timeTable, int track,
                          const TextCatalogue& catalogue = TextCatalogue::Instance());

// --- The parts of the numbering ----------------------------------------------------------------

// The numbers of each distinct run, one per element of the run without its empty and null cells:
// "-1" at a "SYMBOL_TICK_2", "" at a hold line, a number elsewhere.
using DrawingRunTable = QHash<QString, QStringList>;

// A cursor over the same-named columns of one time table, walking row by row across them (row 0 of
// every column, then row 1, ...). A run reaches from one drawing to the next when ticks or hold
// lines stand between them (both included; the closing drawing also opens the next run), and from
// one drawing to just before the next when only empty cells follow it.
class DrawingRunReader {
public:
    // The columns hold the cell values of all rows; they are all as long as the first.
    explicit DrawingRunReader(const QList<QStringList>& columns);

    // Moves to the next run; false when the columns are exhausted.
    bool NextRun();
    // The run's cells as they stand, and without its empty and null cells.
    const QStringList& Run() const { return run; }
    const QStringList& FilteredRun() const { return filteredRun; }
    // The run's first cell as a row-major position (row × column count + column).
    int RunStart() const { return runStart; }
    int ColumnCount() const { return columns.size(); }

private:
    bool Exhausted() const { return row >= rowCount; }
    const QString& Current() const { return columns.at(column).at(row); }
    void Advance();
    int Position() const { return row * columns.size() + column; }
    void CollectRun();

    QList<QStringList> columns;
    int rowCount = 0;
    int row = 0;
    int column = 0;
    int runStart = 0;
    QStringList run;
    QStringList filteredRun;
};

// The key under which a filtered run keeps its numbers: its first element, "_", then "0_" for a run
// of one element, else the element count minus 2, "_" and the last element. An end that is no
// drawing name is written as the display text of "SYMBOL_TICK_1". In names, "%" and "_" are written
// "%25" and "%5F", so a name with an underscore cannot pass for another run's key.
QString DrawingRunKey(const QStringList& filteredRun, const TextCatalogue& catalogue = TextCatalogue::Instance());

// Gives the filtered run its numbers: counter is the next number, nameNumbers the number of every
// drawing name met so far; the numbers of the "SYMBOL_TICK_2" marks go to tickList in order. Also
// stores the reversed numbers under the reversed run's key.
void NumberDrawingRun(const QStringList& filteredRun, int* counter, QHash<QString, QString>& nameNumbers,
                      DrawingRunTable& runTable, QStringList& tickList,
                      const TextCatalogue& catalogue = TextCatalogue::Instance());

// Numbers the layer `name` over every sheet in order (sheet `sheet` in time table `timeTable`, the
// others in their last one), filling the run table and one tick list per sheet; returns the next
// free number.
int NumberTrackDrawings(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                        DrawingRunTable& runTable, QList<QStringList>& tickLists,
                        const TextCatalogue& catalogue = TextCatalogue::Instance());

// After NumberTrackDrawings: one list per column of the layer in sheet `sheet`, time table
// `timeTable`, with the numbers written on the rows. No lookup goes past the numbers stored for a
// run; a position without one stays empty.
QList<QStringList> BuildDrawingTable(const LumoDocument& document, int sheet, int timeTable, const QString& name,
                                     const DrawingRunTable& runTable, const QList<QStringList>& tickLists,
                                     const TextCatalogue& catalogue = TextCatalogue::Instance());

} // namespace vask
