#pragma once

#include <QString>
#include <QStringList>

namespace vask {

struct LumoColumn;

// Remap files: text lines "frame,value" (a time remap from a compositing program) turned into the
// values of consecutive frames of one track. Pure text work; the import command pastes the result.

struct RemapParseResult {
    enum Status {
        Values,    // frameValues holds the values
        NoEntries, // no entry line at all
        BadLine,   // lineNumber and line name the first bad line
    };
    Status status = NoEntries;
    // One value per frame from the smallest to the largest frame of the file, after the blank rule.
    QStringList frameValues;
    int lineNumber = 0; // counted from 1, empty and comment lines included
    QString line;       // trimmed
};

// Parses a remap file's text for a track of fieldId (a CELL track takes only whole numbers).
// Lines may end in "\r\n", "\n" or "\r". A frame span longer than the longest time table is a bad
// line: the entry that widened it.
RemapParseResult ParseRemapText(const QString& text, int fieldId);

// Marks gaps in place: the first empty slot after a value becomes the null cell, further gap
// frames stay empty, and a hyphen right after a gap is dropped.
void ApplyRemapBlankRule(QStringList& frameValues);

// The grid's cell copy data that pastes values into consecutive frames of one column, value 0 at
// the paste position: the copy marker line, then indented JSON with one layer (the column's track
// and inline) of one frame per value, each holding one entry (id 0, the font colour). A hyphen
// token is pasted as an empty value. Also used by the paste of keyframe values.
QString ValuesCopyDataText(const QStringList& values, const LumoColumn& column, int fontColorId,
                           bool notSaveCameraCoord);

} // namespace vask
