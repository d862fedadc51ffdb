#pragma once

#include "model/lumo_column.h"

#include <QLine>
#include <QRect>
#include <QVector>

namespace application {

// The three style pens the track header draws its frame with.
enum class HeaderPen { Frame1, Frame2, Pale1 };

struct HeaderLine {
    HeaderPen pen;
    QLine line;

    bool operator==(const HeaderLine& other) const { return pen == other.pen && line == other.line; }
};

// What decides the frame lines of one header section besides its rectangle.
struct HeaderSectionPlace {
    vask::LumoColumn column;
    int displayColumn = 0;
    int columnCount = 0;
    // Tracks of the column's field.
    int trackCount = 0;
    // For a CELL track: its sub-column 1 is hidden.
    bool subColumnHidden = false;
};

// The frame lines of one section, in drawing order: the separator of the two bands, the right
// edge, the left edge, then the top and bottom frame. Lines of fields, of the ACTION block and of
// every fourth track use Frame1, other track lines Pale1, the outer frame Frame2.
QVector<HeaderLine> HeaderFrameLines(const QRect& rect, const HeaderSectionPlace& place);

} // namespace application
