#pragma once

#include <QString>
#include <QStringList>

namespace vask {

// The default name of track slot index (0-based) of a field: ACTION letters (A..Z, AA, AB ...),
// fields 1 and 2 nothing, SOUND "S1", "S2" ..., CELL letters in upper or lower case by the flag,
// CAMERA "1", "2" ...
QString DefaultTrackName(int fieldId, int index, bool upperCaseCellNames);

// The smallest slot index below the field's maximum track count whose default name is the name;
// -1 when the name is no default name of the field.
int DefaultNameIndex(int fieldId, bool upperCaseCellNames, const QString& name);

// The name as a CELL track shows an ACTION name: lower case when the flag is off and the name has
// no lower-case letter, otherwise unchanged.
QString CaseFoldedTrackName(const QString& name, bool upperCaseCellNames);

// Names the track just inserted at `at` (its name in the list is still empty). Without renumber it
// copies the name above (slot 0 at the top); with renumber it takes the name after the nearest
// default name above and moves every later default name one slot on.
void TrackNamesAfterInsert(int fieldId, int at, bool renumber, bool upperCaseCellNames, QStringList& names);

// After the track at `index` was removed from the list: with renumber every later default name
// moves one slot back; slot 0 is never lowered. Without renumber nothing changes.
void TrackNamesAfterRemove(int fieldId, int index, bool renumber, bool upperCaseCellNames, QStringList& names);

} // namespace vask
