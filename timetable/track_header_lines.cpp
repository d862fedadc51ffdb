/*
 * Works out which lines frame one section of the track header and with which pen; nothing is
 * painted here. The section's rectangle supplies the coordinates, while its field, track and
 * display position decide which edges get a line. Later lines in the returned list go on top where
 * they cross earlier ones.
 */
#include "track_header_lines.h"

#include "model/lumo_constants.h"

namespace application {

namespace {

using vask::FrameNumberFieldId;
using vask::SecondsFieldId;
constexpr int TracksPerGroup = 4;

} // namespace

QVector<HeaderLine> HeaderFrameLines(const QRect& rect, const HeaderSectionPlace& place) {
    const int left = rect.left();
    const int right = rect.right();
    const int top = rect.top();
    const int bottom = rect.bottom();
    // Both are counted from y 0, not from top: a 40-high section starting at 0 has its separator
    // at 19 and its lower band from 20.
    const int half = rect.height() / 2;
    const int mid = half - 1;
    const vask::LumoColumn& column = place.column;
    const bool lastTrack = column.track == place.trackCount - 1;

    QVector<HeaderLine> lines;
    lines.append({HeaderPen::Frame1, QLine(left, mid, right, mid)});

    // Tested first, so the table's outer edge replaces whatever line the field would have ended
    // with.
    if (place.displayColumn == place.columnCount - 1) {
        lines.append({HeaderPen::Frame2, QLine(right, top, right, bottom)});
    } else if (column.fieldId == FrameNumberFieldId) {
        // The end of the ACTION block.
        lines.append({HeaderPen::Frame1, QLine(right, mid, right, bottom)});
        lines.append({HeaderPen::Frame1, QLine(right, top, right, mid)});
    } else if (column.fieldId != SecondsFieldId) {
        // A CELL main column ends its track only while the sub-column beside it is hidden.
        const bool endsTrack = column.fieldId != vask::CellFieldId || column.inlineIndex == 1 || place.subColumnHidden;
        if (endsTrack) {
            // Tracks count from 0, so 3, 7 and 11 close a group; the last track is strong even in
            // an unfinished group.
            const bool strong = lastTrack || column.track % TracksPerGroup == TracksPerGroup - 1;
            lines.append({strong ? HeaderPen::Frame1 : HeaderPen::Pale1, QLine(right, half, right, bottom)});
            const bool fieldEnd =
                lastTrack && (column.fieldId == vask::SoundFieldId || column.fieldId == vask::CellFieldId);
            if (fieldEnd)
                lines.append({HeaderPen::Frame1, QLine(right, top, right, mid)});
        }
    }

    // One pixel inside, so it stays beside a field-opening line at left.
    if (place.displayColumn == 0)
        lines.append({HeaderPen::Frame2, QLine(left + 1, top, left + 1, bottom)});
    const bool opensField = column.fieldId == vask::SoundFieldId || column.fieldId == vask::CellFieldId ||
                            column.fieldId == vask::CameraFieldId;
    if (opensField && column.track == 0 && column.inlineIndex == 0)
        lines.append({HeaderPen::Frame1, QLine(left, top, left, bottom)});

    lines.append({HeaderPen::Frame2, QLine(left, top + 1, right, top + 1)});
    lines.append({HeaderPen::Frame2, QLine(left, bottom, right, bottom)});
    return lines;
}

} // namespace application
