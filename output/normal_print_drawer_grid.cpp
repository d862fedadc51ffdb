// What a printed page shows below the header block: the book texts hanging above the headings, the
// two heading rows, the grey dummy rows, the line scheme of the paper sheet with its frame and
// second numbers, the cell-replace marks and the cell memos; and the white-board page.

#include "core/text/text_catalogue.h"
#include "model/field_background_brush.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_names.h"
#include "normal_print_drawer.h"
#include "normal_print_drawer_p.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace application {

using print::Scaled;

using vask::FieldCount;

namespace {

using vask::FrameNumberFieldId;
using vask::SecondsFieldId;
// The row passes test an own row's index modulo this value, so with firstOwnRowIndex 2 the
// six-frame lines lie at the tops of rows 8, 14, 20 and so on.
constexpr int SixFrames = 6;
// Frame numbers are wrapped by this value before one is added, so the printed numbers run up to
// 144 and start over.
constexpr int FramesPerSixSecondPage = 144;
constexpr int FramesPerThreeSecondPage = 72;
// Every fourth ACTION and CAMERA column and every eighth CELL column carry the six-frame pen.
constexpr int ActionColumnGroup = 4;
constexpr int CellColumnGroup = 8;
constexpr int CameraColumnGroup = 4;
// The frame numbers of the image outputs stand a little up and left.
constexpr int ImageNumberShift = 4;
// Half transparent, so the ground already painted under a dummy row shows through the grey.
const QColor DummyRowColour(128, 128, 128, 128);

} // namespace

// --- Book texts ----------------------------------------------------------------------------------------

void NormalPrintDrawer::SetupBookMetrics(float scale) {
    bookFont = QFont(vask::BookFontFamily);
    // At least 1, because QFont does not accept a pixel size of zero or less, which a very small
    // scale would give.
    bookFont.setPixelSize(std::max(1, Scaled(10, scale)));
    bookInset = Scaled(5, scale);
    // Before scaling, a box starts 5 below its line and is 14 high, so it ends at 19, which is the
    // line pitch. Boxes on neighbouring lines therefore touch but do not overlap; change the three
    // values together.
    bookBoxHeight = Scaled(14, scale);
    bookWidening = Scaled(10, scale);
    bookRightGap = Scaled(5, scale);
    bookLinePitch = Scaled(19, scale);
    // Kept as a float and added to a label's y before truncation. Unscaled it is 12, which is the
    // middle of a box reaching from 5 to 19.
    bookTickHeight = 12.0f * scale;
}

// Places the labels of one part and derives from them where its headings start. It walks the
// groups and fields from left to right and carries y, the stack of right edges and the two maxima
// through the calls of LayoutTrackBookTexts, so the order of the calls decides which line a label
// gets. LayoutColumns has to run first, since the column positions and widths are read here.
void NormalPrintDrawer::LayoutBookTexts(int part, int top) {
    LayoutColumns();
    PrintPart& p = parts[part];
    p.bookTexts.clear();
    int y = top;
    int maxRight = 0;
    int maxBottom = top;
    // The right edges of the labels that still occupy a line, used as a stack. y equals top plus
    // one line pitch for each entry, and both have to change together.
    QVector<int> rightEdges;
    bool any = false;
    const vask::LumoDocument& document = Document();
    for (int g = 0; g < columnGroups.size(); ++g) {
        const bool lastGroup = g == columnGroups.size() - 1;
        for (int field = 0; field < FieldCount; ++field) {
            const QVector<int>& xs = columnGroups.at(g).at(field);
            const int columns = xs.size();
            // A field without a column starts where the next one does.
            int x = ClosingX(g);
            // The search begins at the field itself, so a field with columns finds its own first
            // one. If neither it nor a later field has a column, x stays at the group's closing
            // edge.
            for (int later = field; later < FieldCount; ++later) {
                if (!columnGroups.at(g).at(later).isEmpty()) {
                    x = columnGroups.at(g).at(later).at(0);
                    break;
                }
            }
            // The tracks of the field that fall into this group. With 10 tracks and 8 columns per
            // group, group 0 gets min(8, 10) = 8 and group 1 gets min(8, 2) = 2. A group behind
            // the last track gives a negative count, and the loop below then does nothing.
            int m = std::min(columns, document.TrackCount(field) - g * columns);
            if (lastGroup)
                ++m; // the field's spare list follows its last track
            for (int i = 0; i < m; ++i) {
                any |= LayoutTrackBookTexts(part, field, i + g * columns, rightEdges, x, y, maxRight, maxBottom);
                x += columnWidths[field];
            }
            // The list behind the last track of this group is laid out at that track's right edge
            // as well. In the example with 10 tracks, group 0 places list 8 there, and group 1
            // places it again at its own first column. A negative m means the tracks ended in an
            // earlier group.
            if (!lastGroup && m >= 0)
                any |= LayoutTrackBookTexts(part, field, m + g * columns, rightEdges, x, y, maxRight, maxBottom);
        }
    }
    if (any)
        maxBottom += textGap;
    p.bookRightEdge = gridLeft + maxRight;
    // The headings begin below the lowest label, plus the gap if there was one. Without labels
    // this is the top that was passed in.
    p.headingTop = maxBottom;
    p.partTop = maxBottom;
}

bool NormalPrintDrawer::LayoutTrackBookTexts(int part, int field, int track, QVector<int>& rightEdges, int x, int& y,
                                             int& maxRight, int& maxBottom) {
    // Labels that end left of this column free their lines.
    while (!rightEdges.isEmpty() && rightEdges.last() <= x) {
        // Only the top of the stack is tested, so a short label above a longer one keeps its line
        // until the longer one is passed. That keeps y in step with the stack.
        rightEdges.removeLast();
        y -= bookLinePitch;
    }
    const QStringList bookTexts = Document().BookTexts(field, track);
    // Has to be computed before the loop, which advances y past the labels being counted.
    if (!bookTexts.isEmpty())
        maxBottom = std::max(maxBottom, bookTexts.size() * bookLinePitch + y);
    const QFontMetrics metrics(bookFont);
    QVector<BookTextItem> items;
    for (const QString& text : bookTexts) {
        const int width = metrics.boundingRect(text).width();
        items.append({text, x, y, width + bookWidening, vask::BookLabelBrush});
        // The box is drawn at x plus bookInset, and bookRightGap has the same scaled size as that
        // inset. The sum is therefore the right end of the drawn box, and a column starting
        // exactly there may use the line again.
        const int right = x + bookWidening + width + bookRightGap;
        rightEdges.append(right);
        y += bookLinePitch;
        maxRight = std::max(maxRight, right);
    }
    // A track without texts adds an empty list too, which DrawBookTexts has to skip before it
    // reads the first item.
    parts[part].bookTexts.append(items);
    return !bookTexts.isEmpty();
}

// Draws the labels placed by LayoutBookTexts, so that has to have run for the part. Labels belong
// to the input side of a page: they are left out of the background layer.
void NormalPrintDrawer::DrawBookTexts(QPainter* painter, int part, int closingX, int drawType) {
    if (drawType != FullPage && drawType != TransparentPage && drawType != InputLayer)
        return;
    const PrintPart& p = parts[part];
    painter->save();
    painter->setFont(bookFont);
    for (const QVector<BookTextItem>& items : p.bookTexts) {
        // The labels of a track share one x, so testing the first decides for the whole list.
        if (items.isEmpty() || items.first().x >= closingX)
            continue;
        for (const BookTextItem& item : items) {
            const QRect box(item.x + bookInset, item.y + bookInset, item.width, bookBoxHeight);
            // A label is drawn whole or not at all: one that crosses the clip edge is dropped
            // together with its tick, not cut.
            if (box.top() < clipTop || box.top() + box.height() > clipBottom)
                continue;
            painter->fillRect(box, item.brush);
            painter->setPen(vask::BookTextPen);
            painter->drawText(box, Qt::AlignCenter, item.text);
            const int tickY = static_cast<int>(static_cast<float>(item.y) + bookTickHeight);
            if (clipTop <= tickY && tickY <= clipBottom) {
                painter->setPen(vask::BookLinePen);
                painter->drawLine(item.x, tickY, item.x + bookInset, tickY);
            }
        }
        // Each track's labels hang on one line that ends at the top of the headings.
        if (clipTop < p.partTop) {
            const BookTextItem& first = items.first();
            // The line starts at the first label's tick, not at the top of its box, and is cut to
            // the clip window on both ends. If nothing remains between y1 and y2, no line is
            // drawn.
            const int y1 = std::max(static_cast<int>(static_cast<float>(first.y) + bookTickHeight), clipTop);
            const int y2 = std::min(clipBottom, p.partTop);
            if (y1 < y2) {
                painter->setPen(vask::BookLinePen);
                painter->drawLine(first.x, y1, first.x, y2);
            }
        }
    }
    painter->restore();
}

// --- Headings --------------------------------------------------------------------------------------------

namespace {

// The x range [from, to) the columns of fields first .. last take in a group; false without columns.
bool FieldSpan(const ColumnGroup& group, const std::array<int, 6>& widths, int first, int last, int* from, int* to) {
    // Stays false when none of the fields has a column. from and to then keep their old values, so
    // callers must test the result before using them.
    bool found = false;
    for (int field = first; field <= last; ++field) {
        const QVector<int>& xs = group.at(field);
        if (xs.isEmpty())
            continue;
        // The first field with columns sets the left end, and later ones only move the right end.
        // This relies on field ids rising from left to right.
        if (!found)
            *from = xs.first();
        *to = xs.last() + widths[field];
        found = true;
    }
    return found;
}

} // namespace

void NormalPrintDrawer::DrawHeadings(QPainter* painter, int group, bool noFill, int drawType) {
    if (drawType != FullPage && drawType != TransparentPage && drawType != BackgroundLayer)
        return;
    // The ground goes first, because it would otherwise cover the texts. noFill also reaches the
    // text pass, where it suppresses the SOUND title.
    FillHeadingBackground(painter, group, noFill);
    DrawHeadingTexts(painter, group, noFill);
}

void NormalPrintDrawer::FillHeadingBackground(QPainter* painter, int group, bool noFill) {
    if (noFill)
        return;
    const ColumnGroup& columns = columnGroups.at(group);
    for (int field = 0; field < FieldCount; ++field) {
        vask::LumoColumn record;
        // The record is filled in just far enough to look up the brush, which is chosen by field.
        record.fieldId = field;
        const QBrush brush = vask::FieldBackgroundBrush(vask::FieldBackgroundBrushMap, record);
        for (int x : columns.at(field)) {
            // One box covers both heading rows. With rows starting at 100 and 120 and a second row
            // 20 high, the height is 120 + 20 - 100 = 40, so a gap between the rows would be
            // filled as well.
            const QRect box(x, headingRowList[0], columnWidths[field],
                            headingRowList[1] + headingRowHeights[1] - headingRowList[0]);
            if (IsVisible(box))
                painter->fillRect(box, brush);
        }
    }
}

void NormalPrintDrawer::DrawHeadingTexts(QPainter* painter, int group, bool noSoundTitle) {
    const ColumnGroup& columns = columnGroups.at(group);
    const vask::LumoDocument& document = Document();
    painter->save();
    painter->setPen(gridTextPen);
    QFont font;
    // Guards against a size of zero at small scales, as for the book font.
    font.setPixelSize(std::max(1, headingTextSize));
    painter->setFont(font);
    const int row1 = headingRowList[0];
    const int row2 = headingRowList[1];
    const auto title = [&](int from, int to, const QString& text) {
        DrawClippedText(painter, QRect(from, row1, to - from, headingRowHeights[0]), Qt::AlignCenter, text);
    };
    int from = 0;
    int to = 0;
    if (FieldSpan(columns, columnWidths, 0, 2, &from, &to))
        title(from, to, QStringLiteral("ACTION"));
    // This title is centred over the SOUND and CELL columns taken together, while the SOUND title
    // below is centred over its own columns.
    if (FieldSpan(columns, columnWidths, vask::SoundFieldId, vask::CellFieldId, &from, &to))
        title(from, to, QStringLiteral("CELL"));
    if (!noSoundTitle && FieldSpan(columns, columnWidths, vask::SoundFieldId, vask::SoundFieldId, &from, &to))
        title(from, to, QStringLiteral("SOUND"));
    if (FieldSpan(columns, columnWidths, vask::CameraFieldId, vask::CameraFieldId, &from, &to))
        title(from, to, QStringLiteral("CAM"));
    for (int field : {vask::ActionFieldId, vask::SoundFieldId, vask::CellFieldId, vask::CameraFieldId}) {
        const QVector<int>& xs = columns.at(field);
        for (int c = 0; c < xs.size(); ++c) {
            const int track = TrackOfColumn(group, field, c);
            // A group can have more columns than there are tracks left. Those spare columns get
            // the default name, and the document is not asked about a track it does not have.
            const QString name = track < document.TrackCount(field)
                                     ? document.TrackName(field, track)
                                     : vask::DefaultTrackName(field, track, upperCaseTrackNames);
            DrawClippedText(painter, QRect(xs.at(c), row2, columnWidths[field], headingRowHeights[1]), Qt::AlignCenter,
                            name);
        }
    }
    painter->restore();
}

// --- Row grounds -----------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawRowBackgrounds(QPainter* painter, int part, int group, bool noShading, int drawType) {
    const PrintPart& p = parts[part];
    // A transparent page gets its grey dummy rows but no sheet colour, so what lies behind it
    // stays visible in the other rows.
    const bool greyRows = drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer;
    const bool shadedRows = !noShading && (drawType == FullPage || drawType == BackgroundLayer);
    if (!greyRows && !shadedRows)
        return;
    // An index outside the table is moved to the nearest entry, so a document with an unexpected
    // colour number still prints.
    const int colourId = std::clamp(Document().TimeTableColor(), 0, static_cast<int>(vask::SheetColors.size()) - 1);
    const QColor sheetColour = vask::SheetColors.at(colourId);
    int first = 0;
    int last = 0;
    // Yields a half-open range, first up to but not including last, which keeps the loop to rows
    // near the clip window. IsVisible still decides for each box.
    RowsNearClip(part, &first, &last);
    for (int field = 0; field < FieldCount; ++field) {
        const int columns = PrintedColumnCount(group, field);
        for (int c = 0; c < columns; ++c) {
            for (int j = first; j < last; ++j) {
                const QRect box = CellBox(group, field, c, p.rowTops.at(j));
                if (!IsVisible(box))
                    continue;
                // Rows from dummyRowLimits[0] up to but not including dummyRowLimits[1] are the
                // sheet's real rows; those before and after are dummies.
                if (j < p.dummyRowLimits[0] || j >= p.dummyRowLimits[1]) {
                    if (greyRows)
                        painter->fillRect(box, DummyRowColour);
                } else if (shadedRows) {
                    // Counted from zero at the part's first own row, so head dummy rows do not
                    // move the bands. With secondsShading set and 3 seconds per page, seconds 1, 4
                    // and 7 are shaded; without it, every odd second is. The max guards the modulo
                    // against a page length of zero.
                    const int second = (j - p.firstOwnRowIndex) / vask::FramesPerSecond;
                    const bool shaded =
                        secondsShading != 0 ? second % std::max(1, secondsPerPage) == 1 : second % 2 == 1;
                    painter->fillRect(box, shaded ? backgroundColor : sheetColour);
                }
            }
        }
    }
}

// --- Lines --------------------------------------------------------------------------------------------------

bool NormalPrintDrawer::SoundRowSeparatorVisible(int part, int field, int track, int row) const {
    // Tells whether the line at the top of a row is drawn in a SOUND column. Rows outside the
    // document, the row lying on the clip bottom and other fields get their line. The checks come
    // first so that the cells are read only for a valid frame.
    const vask::LumoDocument& document = Document();
    const int frame = FrameOfRow(part, row);
    if (frame < 0 || frame >= document.RowCount() || parts[part].rowTops.at(row) == clipBottom ||
        field != vask::SoundFieldId)
        return true;
    const int column = document.ColumnOf(field, track, 0);
    // A frame with a value has no line above it.
    if (!document.CellValueAtColumn(column, frame, 0, 0).isEmpty())
        return false;
    // An empty frame gets its line unless the frame before it holds the hyphen token. Frame 0 has
    // none before it, and testing it first avoids reading frame -1.
    return frame == 0 || document.CellValueAtColumn(column, frame - 1, 0, 0) != vask::HyphenToken;
}

// Uses the pen currently set on the painter, so the caller has to set that first. dx moves the
// whole line sideways without changing its length.
void NormalPrintDrawer::DrawRowLine(QPainter* painter, int group, int dx, int y) {
    const ColumnGroup& columns = columnGroups.at(group);
    for (int field = 0; field < FieldCount; ++field) {
        for (int x : columns.at(field))
            DrawVisibleLine(painter, painter->pen(), x + dx, y, x + dx + columnWidths[field], y);
    }
}

// Like DrawRowLine, this takes the painter's current pen. The fields other than SOUND get an
// unbroken line, while SOUND is decided column by column.
void NormalPrintDrawer::DrawRowLineBrokenInSound(QPainter* painter, int part, int group, int row) {
    const ColumnGroup& columns = columnGroups.at(group);
    const int y = parts[part].rowTops.at(row);
    const QPen pen = painter->pen();
    for (int field :
         {vask::ActionFieldId, vask::CellFieldId, vask::CameraFieldId, SecondsFieldId, FrameNumberFieldId}) {
        for (int x : columns.at(field))
            DrawVisibleLine(painter, pen, x, y, x + columnWidths[field], y);
    }
    const int soundTracks = Document().TrackCount(vask::SoundFieldId);
    const QVector<int>& sound = columns.at(vask::SoundFieldId);
    for (int c = 0; c < sound.size(); ++c) {
        const int track = TrackOfColumn(group, vask::SoundFieldId, c);
        // Dialogue runs are not cut by row lines.
        if (track >= soundTracks || SoundRowSeparatorVisible(part, vask::SoundFieldId, track, row))
            DrawVisibleLine(painter, pen, sound.at(c), y, sound.at(c) + columnWidths[vask::SoundFieldId], y);
    }
}

// Draws the line scheme in ten steps. Later lines cover earlier ones where they meet, so the block
// frame pen comes after the cell and six-frame pens; reordering the steps changes which pen wins
// at a crossing.
void NormalPrintDrawer::DrawGridLines(QPainter* painter, int part, int group, bool noCellTitleLine) {
    const PrintPart& p = parts[part];
    const ColumnGroup& columns = columnGroups.at(group);
    const vask::LumoDocument& document = Document();
    const int savedClipTop = clipTop;
    int first = 0;
    int last = 0;
    // The clip top is lowered to the row area so that row lines do not run into the headings. It
    // is a member, so it must be put back before returning, and it has to be set before the row
    // range is asked for.
    clipTop = rowAreaTop;
    RowsNearClip(part, &first, &last);
    // The headings get lines only if the part has rows and its last row starts inside the row
    // area.
    const bool headings = !p.rowTops.isEmpty() && p.rowTops.last() >= rowAreaTop;
    const int heading1 = headingRowList[0];
    const int heading2 = headingRowList[1];
    const int headingHeight = headingRowHeights[0];
    const int headingsBottom = heading2 + headingRowHeights[1];
    int groupLeft = ClosingX(group);
    // Running from the last field to the first leaves the leftmost column in groupLeft. A group
    // without columns keeps the closing edge.
    for (int field = FieldCount - 1; field >= 0; --field) {
        if (!columns.at(field).isEmpty())
            groupLeft = columns.at(field).first();
    }
    const int closingX = ClosingX(group);

    // The row's index within the part's own rows: negative for head dummy rows and 0 for the first
    // own row.
    const auto ownRow = [&](int j) { return j - p.firstOwnRowIndex; };
    // A vertical line at x over every row of the part (drawn row by row under the clip window).
    const auto overRows = [&](const QPen& pen, int x) {
        // Each row draws its own piece from its own top, so the line follows the row positions
        // even if they are not evenly spaced.
        for (int j = first; j < last; ++j)
            DrawVisibleLine(painter, pen, x, p.rowTops.at(j), x, p.rowTops.at(j) + rowHeight);
    };
    const auto acrossFields = [&](const QPen& pen, std::initializer_list<int> fields, int y) {
        for (int field : fields) {
            for (int x : columns.at(field))
                DrawVisibleLine(painter, pen, x, y, x + columnWidths[field], y);
        }
    };
    const auto acrossAll = [&](const QPen& pen, int y) { acrossFields(pen, {0, 1, 2, 3, 4, 5}, y); };
    const auto inHeadings = [&](const auto& draw) {
        if (!headings)
            return;
        // Opens the clip window up to the grid's top for the heading lines and closes it again
        // afterwards. draw must not return early past that second assignment by throwing, or later
        // row lines would reach into the headings.
        clipTop = gridTop;
        draw();
        clipTop = rowAreaTop;
    };
    // The columns that carry the six-frame pen over their whole height.
    QVector<int> sixFrameColumns;
    // Takes columns 0, 4, 8 and so on of the group, counted from its own first column, not from
    // the track number.
    for (int c = 0; c < columns.at(vask::ActionFieldId).size(); c += ActionColumnGroup)
        sixFrameColumns.append(columns.at(vask::ActionFieldId).at(c));
    for (int x : columns.at(SecondsFieldId))
        sixFrameColumns.append(x);
    for (int c = 0; c < columns.at(vask::CellFieldId).size(); c += CellColumnGroup)
        sixFrameColumns.append(columns.at(vask::CellFieldId).at(c));
    for (int c = 0; c < columns.at(vask::CameraFieldId).size(); c += CameraColumnGroup)
        sixFrameColumns.append(columns.at(vask::CameraFieldId).at(c));

    painter->save();
    // 1: SOUND row separators.
    const int soundTracks = document.TrackCount(vask::SoundFieldId);
    const QVector<int>& sound = columns.at(vask::SoundFieldId);
    for (int j = std::max(first, 0); j < last; ++j) {
        // The first own row has no separator here, since its top edge is the bottom line of the
        // headings, and head dummy rows get none either.
        if (ownRow(j) <= 0)
            continue;
        for (int c = 0; c < sound.size(); ++c) {
            const int track = TrackOfColumn(group, vask::SoundFieldId, c);
            if (track >= soundTracks || SoundRowSeparatorVisible(part, vask::SoundFieldId, track, j))
                DrawVisibleLine(painter, soundLinePen, sound.at(c), p.rowTops.at(j),
                                sound.at(c) + columnWidths[vask::SoundFieldId], p.rowTops.at(j));
        }
    }
    // 2: the track-name row's column lines.
    inHeadings([&] {
        for (int field : {vask::ActionFieldId, vask::SoundFieldId, vask::CellFieldId, vask::CameraFieldId}) {
            for (int x : columns.at(field))
                DrawVisibleLine(painter, sixFramePen, x, heading2, x, headingsBottom);
        }
    });
    // 3: every sixth row and the six-frame columns.
    painter->setPen(sixFramePen);
    for (int j = first; j < last; ++j) {
        if (ownRow(j) > 0 && ownRow(j) % SixFrames == 0)
            DrawRowLineBrokenInSound(painter, part, group, j);
    }
    for (int x : sixFrameColumns)
        overRows(sixFramePen, x);
    // 4: the same columns through the track-name row; the line between the heading rows.
    inHeadings([&] {
        for (int x : sixFrameColumns)
            DrawVisibleLine(painter, sixFramePen, x, heading2, x, headingsBottom);
        acrossAll(sixFramePen, heading2);
    });
    // 5: the cell grid. Where a six-frame line lies on the same place, that line keeps its own pen.
    for (int j = first; j < last; ++j) {
        // Multiples of six already have their line from step 3, and drawing the cell pen there
        // would cover it. SOUND is left out because step 1 drew its separators.
        if (ownRow(j) > 0 && ownRow(j) % SixFrames != 0)
            acrossFields(cellLinePen, {vask::ActionFieldId, vask::CellFieldId, vask::CameraFieldId}, p.rowTops.at(j));
    }
    for (int field : {vask::ActionFieldId, vask::SoundFieldId, vask::CellFieldId, vask::CameraFieldId}) {
        for (int x : columns.at(field)) {
            if (!sixFrameColumns.contains(x))
                overRows(cellLinePen, x);
        }
    }
    // 6: the block edges through the headings; the headings' bottom line.
    inHeadings([&] {
        if (!sound.isEmpty())
            DrawVisibleLine(painter, blockFramePen, sound.first(), heading1, sound.first(), headingsBottom);
        const auto blockEdge = [&](int x, bool titleRow) {
            // Starts 2 below the line between the heading rows and stops 1 above the bottom line,
            // so the thick edge does not run over them.
            DrawVisibleLine(painter, blockFramePen, x, heading2 + 2, x, headingsBottom - 1);
            if (titleRow)
                DrawVisibleLine(painter, blockFramePen, x, heading1, x, heading1 + headingHeight);
        };
        // With noCellTitleLine set, the title row stays open between SOUND and CELL, and the edge
        // appears in the track-name row alone.
        if (!columns.at(vask::CellFieldId).isEmpty())
            blockEdge(columns.at(vask::CellFieldId).first(), !noCellTitleLine);
        if (!columns.at(vask::CameraFieldId).isEmpty())
            blockEdge(columns.at(vask::CameraFieldId).first(), true);
        acrossAll(blockFramePen, headingsBottom);
    });
    // 7: the second boundaries and the block edges.
    painter->setPen(blockFramePen);
    for (int j = first; j < last; ++j) {
        // Runs after the six-frame and cell lines, so where a second boundary meets one of them
        // the block frame pen lies on top.
        if (ownRow(j) > 0 && ownRow(j) % vask::FramesPerSecond == 0)
            DrawRowLineBrokenInSound(painter, part, group, j);
    }
    for (int field : {vask::SoundFieldId, vask::CellFieldId, vask::CameraFieldId}) {
        if (!columns.at(field).isEmpty())
            overRows(blockFramePen, columns.at(field).first());
    }
    // 8: the outer edges of the headings and their top line.
    inHeadings([&] {
        DrawVisibleLine(painter, blockFramePen, groupLeft, heading1, groupLeft, headingsBottom);
        DrawVisibleLine(painter, blockFramePen, closingX, heading1, closingX, headingsBottom);
        acrossAll(blockFramePen, heading1);
    });
    // 9: the outline.
    acrossAll(blockFramePen, gridBottom);
    overRows(blockFramePen, groupLeft);
    overRows(blockFramePen, closingX);
    painter->restore();
    // 10: the numbers.
    DrawFrameNumbers(painter, part, group);
    // Put back only after the numbers, so that they are drawn under the same row-area clip as the
    // lines.
    clipTop = savedClipTop;
}

// --- Numbers -------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawFrameNumbers(QPainter* painter, int part, int group) {
    const PrintPart& p = parts[part];
    const ColumnGroup& columns = columnGroups.at(group);
    // Without both columns no numbers are drawn, not even those of the column that is present.
    if (columns.at(SecondsFieldId).isEmpty() || columns.at(FrameNumberFieldId).isEmpty())
        return;
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    painter->save();
    painter->setPen(gridTextPen);
    QFont font(vask::PrintHeaderFontFamily);
    font.setWeight(QFont::Normal);

    font.setPixelSize(std::max(1, frameNumberTextSize));
    painter->setFont(font);
    // The shift applies to image output and moves the number left and up by the same amount; on
    // paper it is zero.
    const int shift = printFlag ? 0 : ImageNumberShift;
    const int numberX = columns.at(FrameNumberFieldId).first() - shift;
    for (int i = std::max(first, p.firstOwnRowIndex + 1); i < last; ++i) {
        // Every second row is numbered, starting with the second own row. With offset 0 the
        // indices 1, 3, 5 print as 2, 4, 6.
        if ((i - p.firstOwnRowIndex) % 2 != 1)
            continue;
        int n = p.frameNumberOffset + i - p.firstOwnRowIndex;
        // The wrap comes before the one is added below, so the last frame prints as 144 and not as
        // 0. With offset 144, own row 1 gives 145 % 144 = 1 and prints 2. Page count types other
        // than 0 and 1 number on without a wrap.
        if (pageCountType == 0)
            n %= FramesPerSixSecondPage;
        else if (pageCountType == 1)
            n %= FramesPerThreeSecondPage;
        const QRect box(numberX, static_cast<int>(static_cast<float>(p.rowTops.at(i)) + gridScale) - shift,
                        columnWidths[FrameNumberFieldId] - 2, rowHeight - 2);
        DrawClippedText(painter, box, Qt::AlignRight | Qt::AlignBottom, QString::number(n + 1));
    }

    // A second's number stands on its last frame, counted from the first frame after the head dummy
    // whatever the number of head dummy rows above it.
    font.setPixelSize(std::max(1, secondNumberTextSize));
    // The painter holds its own copy of the font, so the new size needs another setFont.
    painter->setFont(font);
    const int secondX = columns.at(SecondsFieldId).first() + 2;
    for (int i = first; i < last; ++i) {
        // The one-based frame count including the frames of earlier parts. Unlike the frame
        // numbers it is not wrapped by pageCountType, so seconds keep rising from page to page.
        const int count = p.frameNumberOffset + i - p.firstOwnRowIndex + 1;
        if (count % vask::FramesPerSecond != 0)
            continue;
        const QRect box(secondX, p.rowTops.at(i), columnWidths[SecondsFieldId] - 2, rowHeight - 2);
        DrawClippedText(painter, box, Qt::AlignLeft | Qt::AlignBottom, QString::number(count / vask::FramesPerSecond));
    }
    painter->restore();
}

// --- Marks and memos -----------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawCellReplaceMarks(QPainter* painter, int part, int group) {
    const PrintPart& p = parts[part];
    const vask::LumoDocument& document = Document();
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    // The marks are limited to the part's own rows, so no line runs through the dummy rows above
    // them.
    first = std::max(first, p.firstOwnRowIndex);
    last = std::min(last, PartRowCount(part));
    painter->save();
    for (int field = 0; field < FieldCount; ++field) {
        const int columns = PrintedColumnCount(group, field);
        for (int c = 0; c < columns; ++c) {
            const int replaceFrame = document.CellReplaceFrame(field, TrackOfColumn(group, field, c));
            // -1 means that the track has no mark.
            if (replaceFrame == -1)
                continue;
            const int x = columnGroups.at(group).at(field).at(c);
            const int width = columnWidths[field];
            for (int j = first; j < last; ++j) {
                // With a mark at frame 10, rows up to frame 10 have the line at the right edge,
                // the bar runs along the bottom of row 10, and rows from frame 11 on have it at
                // the left edge. A part that lies wholly before or after the mark therefore still
                // shows a straight line on one side.
                const int frame = FrameOfRow(part, j);
                const int top = p.rowTops.at(j);
                const int bottom = top + rowHeight;
                // A step from the right edge above the mark to the left edge below it.
                const int lineX = frame > replaceFrame ? x + 1 : x + width - 1;
                DrawVisibleLine(painter, replacePen, lineX, top, lineX, bottom);
                if (frame == replaceFrame)
                    DrawVisibleLine(painter, replacePen, x + 1, bottom, x + width - 1, bottom);
            }
        }
    }
    painter->restore();
}

void NormalPrintDrawer::DrawMemosOnPage(QPainter* painter, int part, int group, int drawType) {
    if (drawType != FullPage && drawType != TransparentPage && drawType != InputLayer)
        return;
    const PrintPart& p = parts[part];
    const vask::LumoDocument& document = Document();
    // All rows of the part are searched, not just those near the clip window, because a memo
    // anchored above the window can reach down into it.
    const int rows = std::min(PartRowCount(part), p.rowTops.size());
    for (int field = 0; field < FieldCount; ++field) {
        const int columns = PrintedColumnCount(group, field);
        for (int c = 0; c < columns; ++c) {
            const int track = TrackOfColumn(group, field, c);
            const int x = columnGroups.at(group).at(field).at(c);
            for (int k = 0; k < rows; ++k) {
                const vask::PLumoMemoInfo* memo = document.CellMemo(field, track, 0, FrameOfRow(part, k), 0);
                if (memo == nullptr || memo->layers.isEmpty())
                    continue;
                const QRect placed = MemoPlacement(*memo, field, x, p.rowTops.at(k));
                if (placed.width() <= 0 || placed.height() <= 0)
                    continue;
                if (placed.x() <= clipLeft - placed.width() || placed.x() >= clipLeft + clipRight ||
                    placed.y() <= clipTop - placed.height() || placed.y() >= clipBottom)
                    continue;
                const QImage image = ScaleMemoPixmap(memo->layers.at(0).Pixmap(), field);
                // Memos are cut at the top of the page's area only.
                const int cut = std::max(0, clipTop - placed.y());
                painter->drawImage(QPoint(placed.x(), placed.y() + cut), image,
                                   QRect(0, cut, image.width(), image.height() - cut));
            }
        }
    }
}

// --- Page body and ground --------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawPageBody(QPainter* painter, int part, int group, bool flag, int drawType) {
    // Grounds, then lines, then contents: each step is painted over the one before. The same flag
    // turns off the shading and the title line before CELL, and is handed on to the cell contents.
    // FullPage runs both branches below, while BackgroundLayer and InputLayer take one each.
    DrawRowBackgrounds(painter, part, group, flag, drawType);
    if (drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer)
        DrawGridLines(painter, part, group, flag);
    if (drawType == FullPage || drawType == TransparentPage || drawType == InputLayer) {
        DrawAttentionMarks(painter, part, group);
        DrawCellContents(painter, part, group, flag);
        DrawCellReplaceMarks(painter, part, group);
    }
}

void NormalPrintDrawer::FillPageBackground(QPainter* painter, bool fill, int drawType) {
    if (!fill || (drawType != FullPage && drawType != BackgroundLayer))
        return;
    // Covers the page from its corner including the left and top margins, so it has to be painted
    // before anything else on the page.
    painter->fillRect(QRect(0, 0, marginWidth + contentRight, marginHeight + contentBottom), backgroundColor);
}

// --- White board ------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawWhiteBoardPageHeader(QPainter* painter, int pagesBefore, int drawType) {
    FillPageBackground(painter, true, drawType);
    // The white board counts as the page after pagesBefore and is used both as page number and as
    // total: with 4 pages before it, both read 5.
    const QString total = QString::number(pagesBefore + 1);
    DrawSheetHeader(painter, total, total, true, drawType);
    DrawDirectionBlock(painter, drawType);
}

void NormalPrintDrawer::DrawWhiteBoardPage(QPainter* painter, int top, int drawType) {
    const vask::PLumoMemoInfo* whiteBoard = Document().WhiteBoardMemo();
    if (whiteBoard == nullptr || whiteBoard->layers.isEmpty())
        return;
    // Only the first layer is printed.
    const QImage& layer = whiteBoard->layers.at(0).Pixmap();
    const int scaledWidth = static_cast<int>(static_cast<float>(layer.width()) * scale);
    if (layer.isNull() || scaledWidth <= 0)
        return;
    const QImage picture = layer.scaledToWidth(scaledWidth, Qt::SmoothTransformation);
    const double availableWidth = contentRight - gridLeft;
    // The free height is measured from the header block plus the gap, not from top. The picture
    // stays above contentBottom as long as top is no lower than that.
    const double availableHeight = contentBottom - whiteBoardGap - headerBlockBottom;
    const double widthRatio = picture.width() > availableWidth ? availableWidth / picture.width() : 1.0;
    const double heightRatio = picture.height() > availableHeight ? availableHeight / picture.height() : 1.0;
    // The smaller ratio keeps the proportions and fits both directions, and neither exceeds 1, so
    // the picture is not enlarged. A picture of 1600 x 1200 in a space of 1000 x 600 gives 0.625
    // and 0.5, and is drawn at 800 x 600.
    const double ratio = std::min(widthRatio, heightRatio);
    const int width = static_cast<int>(picture.width() * ratio);
    const int height = static_cast<int>(picture.height() * ratio);
    // Also catches a page without free space, where the ratio becomes zero or negative.
    if (width <= 0 || height <= 0)
        return;
    // The frame goes with the background layer and the picture with the input layer, so the two
    // layers together give the full page.
    if (drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer) {
        painter->save();
        painter->setPen(whiteBoardFramePen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(gridLeft, top, width, height);
        painter->restore();
    }
    if (drawType == FullPage || drawType == TransparentPage || drawType == InputLayer)
        painter->drawImage(QPoint(gridLeft, top),
                           picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The scaled size of the first layer with a margin on the left and right but none in height. It is
// not shrunk to the page as in DrawWhiteBoardPage. Without a white board the result is two margins
// wide and 0 high.
QSize NormalPrintDrawer::WhiteBoardImageSize() const {
    const vask::PLumoMemoInfo* whiteBoard = Document().WhiteBoardMemo();
    QSize size(0, 0);
    if (whiteBoard != nullptr && !whiteBoard->layers.isEmpty()) {
        const QSize layer = whiteBoard->layers.at(0).Size();
        size = QSize(static_cast<int>(std::lround(layer.width() * scale)),
                     static_cast<int>(std::lround(layer.height() * scale)));
    }
    return QSize(size.width() + 2 * marginWidth, size.height());
}

} // namespace application
