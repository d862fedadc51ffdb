// The summary page of the compact layouts: what the cut needs in drawings per layer, who signs it
// off, the work-slip memo and the combined-cut slip.

#include "composite_slip.h"
#include "core/text/text_catalogue.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_work_slip_info.h"
#include "normal_print_drawer_p.h"
#include "sec3_print_drawer.h"

#include <QPainter>

#include <algorithm>

namespace application {

using print::DrawFittedText;
using vask::PLumoWorkSlipInfo;

namespace {

// Ten rows make up a count table: the title, the column headings and eight layer rows. The fill
// loop stops at CountRows - 2, so a ninth layer name is not drawn.
constexpr int CountRows = 10;
// The column widths add up to 210 units, so two tables side by side take the 420 units of
// BlockWidth. Changing one of them means changing BlockWidth too, as the right block and the
// sign-off boxes are placed by it.
constexpr float TableWidths[3] = {30.0f, 80.0f, 100.0f};
constexpr float BlockWidth = 420.0f;
constexpr float LeftBlockX = 90.0f;

// The width never drops below 1, which keeps lines solid when the scale is small: at scale 0.4 the
// thin pen would be 0.4 wide and the thick one 0.8, and both become 1. The square caps run past
// the line ends, so lines that meet at a corner close it.
QPen SummaryPen(float width) {
    QPen pen(Qt::black, static_cast<qreal>(std::max(1.0f, width)), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// True as soon as one of the two works is enabled. It decides for the manual side as a whole;
// which table is filled or struck out is decided per work.
bool ManualMode(const PLumoWorkSlipInfo& slip) {
    return slip.works[PLumoWorkSlipInfo::KeyAnimationWork].enable ||
           slip.works[PLumoWorkSlipInfo::InBetweenWork].enable;
}

// Whether the work slip's table of that work (KA 0, IB 1) replaces its automatic counts.
bool ManualWork(const PLumoWorkSlipInfo* slip, int work) {
    // The null test comes first, so a document without a work slip counts as having no manual
    // table.
    return slip != nullptr && slip->works[work].enable;
}

// Both diagonals of the area from (left, top) to (right, bottom).
void CrossOut(QPainter& painter, int left, int top, int right, int bottom) {
    painter.drawLine(left, top, right, bottom);
    painter.drawLine(left, bottom, right, top);
}

} // namespace

// Converts layout units to pixels and cuts off the fraction, so scaled parts can add up to less
// than the scaled whole. At scale 1.25, S(30) is 37, not 37.5.
int Sec3LPrintDrawer::S(float units) const {
    return static_cast<int>(units * scale);
}

// Side 0 is the left block, side 1 its mirror image about the middle of the content area. With
// marginWidth 50, contentRight 1150 and scale 1, the left block covers 90 to 510 and the right one
// starts at 1200 - 420 - 90 = 690 and ends at 1110.
int Sec3LPrintDrawer::SummaryBlockLeft(int side) const {
    return side == 0 ? S(LeftBlockX) : marginWidth + contentRight - S(BlockWidth) - S(LeftBlockX);
}

// A field with no default track count gives 0 and so an empty list. Repeated names are dropped
// after the limit is applied, in order of first appearance: A, B, A, C with a limit of 4 gives A,
// B, C, and the result can be shorter than the limit.
QStringList Sec3LPrintDrawer::TrackNamesForSummary(int fieldId) const {
    const vask::LumoDocument& document = Document();
    const int count = std::min(document.TrackCount(fieldId), vask::DefaultTrackCounts.value(fieldId, 0));
    QStringList names;
    for (int track = 0; track < count; ++track) {
        const QString& name = document.TrackName(fieldId, track);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// Sets the shared pens, font, column widths and row height, then draws the parts from top to
// bottom, each placed by the y that an earlier one returned. The parts read these members without
// setting them, so this setup has to come first, and it is redone on every call because it depends
// on the scale. The painter's transform is restored at the end, so the caller's coordinates are
// unaffected by the rotation.
void Sec3LPrintDrawer::DrawSummaryPage(QPainter& painter, bool upright) {
    painter.save();
    if (!upright) {
        // The shift must come before the rotation. Together they map x to marginWidth +
        // contentRight - x, and y likewise, so the content area lands on itself turned by 180
        // degrees and the parts can use the same coordinates either way up.
        painter.translate(marginWidth + contentRight, marginHeight + contentBottom);
        painter.rotate(180);
    }
    summaryThinPen = SummaryPen(scale);
    summaryThickPen = SummaryPen(2 * scale);
    summaryFont = print::DefaultFont(S(12));
    summaryColumnWidths.clear();
    summaryWidthSum = 0;
    // The sum is taken over the rounded widths, not from S(210), so that the column lines end
    // exactly on the table's edge. At scale 1.25 the columns are 37, 100 and 125, which gives 262.
    for (float width : TableWidths) {
        summaryColumnWidths.append(S(width));
        summaryWidthSum += S(width);
    }
    summaryLeft = S(LeftBlockX);
    summaryRowHeight = S(22);

    // At scale 1 the chain runs y1 = 70, y2 = 80, yA = 300, yB = 364, yC = 396 and yD = 601, which
    // puts the dividing line at 631 and the slip at 661.
    const int y1 = DrawSceneCutBox(painter, 0);
    DrawTimeTableTitle(painter, 0);
    const int y2 = y1 + S(10);
    const int yA = DrawCountTables(painter, y2, 0);
    const int yB = DrawCountTotals(painter, yA + S(20), 0);
    const int yC = DrawBracketRow(painter, yB + S(10));
    const int yD = DrawSignOffTable(painter, yC);
    const int yE = DrawCountTables(painter, y2, 1);
    DrawCountTotals(painter, yE + S(20), 1);
    // The memo takes the top and bottom of the sign-off boxes on the left, so the two sides of the
    // page end level. It can only be drawn once yD is known.
    DrawSummaryMemo(painter, yC, yD);
    painter.setPen(summaryThinPen);
    painter.drawLine(marginWidth, yD + S(30), contentRight, yD + S(30));
    DrawSummarySlip(painter, yD + S(60));
    painter.restore();
}

// The frame spans x from 40 to 200 units: the scene has the first 60, the cut the last 60, and the
// thick dash fills the 40 between them.
int Sec3LPrintDrawer::DrawSceneCutBox(QPainter& painter, int top) {
    const vask::LumoDocument& document = Document();
    painter.setPen(summaryThinPen);
    painter.drawRect(S(40), top + S(20), S(160), S(50));
    painter.setFont(print::DefaultFont(S(10)));
    // Drawing at a point places the baseline there, so the ascent of the small font just set is
    // added to bring the letter's top to 25 units.
    painter.drawText(QPoint(S(45), top + S(25) + painter.fontMetrics().ascent()), QStringLiteral("S"));
    painter.drawText(QPoint(S(135), top + S(25) + painter.fontMetrics().ascent()), QStringLiteral("C"));
    painter.setFont(print::DefaultFont(S(26)));
    painter.drawText(QRect(S(40), top + S(35), S(60), S(35)), Qt::AlignCenter, document.Scene());
    painter.drawText(QRect(S(140), top + S(35), S(60), S(35)), Qt::AlignCenter, document.Cut());
    painter.setPen(summaryThickPen);
    painter.drawLine(S(100), top + S(45), S(140), top + S(45));
    return top + S(70);
}

// The name sits between two 10-unit brackets, from x 220 to 370, to the right of the scene and cut
// frame. The height of 70 units matches what DrawSceneCutBox returns, so the title's bottom lines
// up with the frame.
void Sec3LPrintDrawer::DrawTimeTableTitle(QPainter& painter, int top) {
    painter.setPen(summaryThinPen);
    painter.setFont(summaryFont);
    // Centre and bottom together: the bottom wins.
    const int flags = Qt::AlignHCenter | Qt::AlignBottom;
    DrawFittedText(&painter, QRect(S(220), top, S(10), S(70)), flags, texts.Text(QStringLiteral("PrintParenthesisS")));
    painter.drawText(QRect(S(230), top, S(130), S(70)), flags, Document().TimeTableName());
    DrawFittedText(&painter, QRect(S(360), top, S(10), S(70)), flags, texts.Text(QStringLiteral("PrintParenthesisE")));
}

// Draws the key animation and in-between tables side by side. Side 0 shows counts taken from the
// sheets, side 1 those entered in the work slip; both sides have the same grid and layer names, so
// their rows can be compared across the page. The result is the y of the lower edge; the caption
// lies above top, so the caller has to leave room there.
int Sec3LPrintDrawer::DrawCountTables(QPainter& painter, int top, int side) {
    const PLumoWorkSlipInfo* slip = Document().WorkSlip();
    const bool manual = slip != nullptr && ManualMode(*slip);
    const int left = SummaryBlockLeft(side);
    const int r = summaryRowHeight;
    const int tableWidth = summaryWidthSum;
    const int right = left + 2 * tableWidth;
    const int bottom = top + CountRows * r;

    painter.setPen(summaryThickPen);
    painter.drawLine(left, top, left, bottom);
    for (int t = 1; t <= 2; ++t)
        painter.drawLine(left + t * tableWidth, top, left + t * tableWidth, bottom);
    // Thick lines frame the table and close the two heading rows; the line between title and
    // column headings and those between layers are thin.
    for (int row : {0, 2, CountRows})
        painter.drawLine(left, top + row * r, right, top + row * r);
    painter.setPen(summaryThinPen);
    painter.drawLine(left, top + r, right, top + r);
    for (int row = 3; row < CountRows; ++row)
        painter.drawLine(left, top + row * r, right, top + row * r);
    // Only two dividers are needed per table, as the third column ends on the thick border. They
    // start one row down because the title spans all three columns.
    for (int t = 0; t < 2; ++t) {
        int x = left + t * tableWidth;
        for (int c = 0; c < 2; ++c) {
            x += summaryColumnWidths.at(c);
            painter.drawLine(x, top + r, x, bottom);
        }
    }

    painter.setFont(summaryFont);
    const int fields[2] = {vask::ActionFieldId, vask::CellFieldId};
    const char* const headings[2] = {"PrintKa", "PrintIb"};
    // The sheets are gathered only for the automatic side; the manual side never reads these maps.
    vask::CellNameMap autoCounts[2];
    if (side == 0) {
        for (int t = 0; t < 2; ++t)
            autoCounts[t] = vask::MergeCellNameMaps(vask::CollectCellNamesAllSheets(Document(), fields[t]));
    }
    for (int t = 0; t < 2; ++t) {
        const int x0 = left + t * tableWidth;
        DrawFittedText(&painter, QRect(x0, top, tableWidth, r), Qt::AlignCenter,
                       texts.Text(QString::fromLatin1(headings[t])));
        const QString columnTitles[3] = {QStringLiteral("No."), texts.Text(QStringLiteral("PrintNumberOfSheet")),
                                         texts.Text(QStringLiteral("PrintCharge"))};
        int x = x0;
        for (int c = 0; c < 3; ++c) {
            DrawFittedText(&painter, QRect(x, top + r, summaryColumnWidths.at(c), r), Qt::AlignCenter, columnTitles[c]);
            x += summaryColumnWidths.at(c);
        }
        const QStringList names = TrackNamesForSummary(fields[t]);
        const vask::WorkSlipProcessTable* work = slip != nullptr ? &slip->works[t] : nullptr;
        const int numberX = x0 + summaryColumnWidths.at(0);
        const int artistX = numberX + summaryColumnWidths.at(1);
        // Row i belongs to the i-th distinct name, not to track i. With tracks A, B, A, C, layer C
        // is row 2.
        for (int i = 0; i < names.size() && i < CountRows - 2; ++i) {
            const int y = top + (2 + i) * r;
            painter.drawText(QRect(x0, y, summaryColumnWidths.at(0), r), Qt::AlignCenter, names.at(i));
            // The unit takes the last 30 of the column's 80 units and the number is right-aligned
            // in the first 45, which leaves 5 units between them.
            DrawFittedText(&painter, QRect(numberX + summaryColumnWidths.at(1) - S(30), y, S(30), r), Qt::AlignCenter,
                           texts.Text(QStringLiteral("PrintLots")));
            if (side == 0) {
                // Each sheet's distinct drawings of the layer, added up over the sheets.
                painter.drawText(QRect(numberX, y, S(45), r), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(autoCounts[t].value(names.at(i)).size()));
            }
            // Each table needs its own enable flag: with only key animation entered by hand, the
            // in-between rows show just the names and units. The RowCount test keeps i inside the
            // slip's fixed rows, whatever the number of names.
            if (side == 1 && manual && work != nullptr && work->enable && i < vask::WorkSlipProcessTable::RowCount) {
                painter.drawText(QRect(numberX, y, S(45), r), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(work->tracks[i].numberOfSheets));
                painter.drawText(QRect(artistX, y, summaryColumnWidths.at(2), r), Qt::AlignCenter,
                                 work->tracks[i].artist);
            }
        }
    }

    painter.setFont(print::DefaultFont(S(10)));
    DrawFittedText(&painter, QRect(right - S(80), top - S(20), S(80), S(15)), Qt::AlignRight | Qt::AlignBottom,
                   texts.Text(side == 0 ? QStringLiteral("PrintAutoInput") : QStringLiteral("PrintManualInput")));
    // Only what a manual table replaces is struck out: the automatic counts of the other work are
    // still the slip's only count of it.
    if (side == 0) {
        painter.setPen(summaryThinPen);
        const bool manualKa = ManualWork(slip, PLumoWorkSlipInfo::KeyAnimationWork);
        const bool manualIb = ManualWork(slip, PLumoWorkSlipInfo::InBetweenWork);
        // When both works are entered by hand, one large cross covers the pair of tables;
        // otherwise only the replaced table gets its own.
        if (manualKa && manualIb) {
            CrossOut(painter, left, top, right, bottom);
        } else {
            for (int t = 0; t < 2; ++t) {
                if (ManualWork(slip, t))
                    CrossOut(painter, left + t * tableWidth, top, left + (t + 1) * tableWidth, bottom);
            }
        }
    }
    return bottom;
}

// The box is two rows high and stands under the second table of its block, because the total
// covers in-between drawings only. On the manual side the label appears when either work is
// entered by hand, but the number only when the in-between table is, so a slip with key animation
// alone shows a label and an empty box.
int Sec3LPrintDrawer::DrawCountTotals(QPainter& painter, int top, int side) {
    const PLumoWorkSlipInfo* slip = Document().WorkSlip();
    const bool manual = slip != nullptr && ManualMode(*slip);
    const int left = SummaryBlockLeft(side) + summaryWidthSum;
    const int width = summaryWidthSum;
    const int height = 2 * summaryRowHeight;
    painter.setPen(summaryThickPen);
    painter.drawRect(left, top, width, height);
    painter.setPen(summaryThinPen);
    painter.drawLine(left + S(30), top, left + S(30), top + height);
    if (side == 0 || manual) {
        painter.setFont(summaryFont);
        DrawFittedText(&painter, QRect(left, top, S(30), height), Qt::AlignCenter,
                       texts.Text(QStringLiteral("PrintTotal")));
        // The left total counts each in-between drawing of a layer once over every sheet; the right
        // one sums the in-between table.
        if (side == 0) {
            const int total = vask::CountDistinctCells(
                vask::MergeCellNameMaps(vask::CollectCellNamesAllSheets(Document(), vask::CellFieldId)));
            painter.setFont(print::DefaultFont(S(18)));
            painter.drawText(QRect(left + S(30), top, width - S(30), height), Qt::AlignCenter, QString::number(total));
        } else if (slip != nullptr && slip->works[PLumoWorkSlipInfo::InBetweenWork].enable) {
            int sum = 0;
            // The sum runs over all rows of the slip's table, including rows for which no layer
            // name was drawn above.
            for (const vask::WorkSlipRow& row : slip->works[PLumoWorkSlipInfo::InBetweenWork].tracks)
                sum += row.numberOfSheets;
            painter.setFont(print::DefaultFont(S(18)));
            painter.drawText(QRect(left + S(30), top, width - S(30), height), Qt::AlignCenter, QString::number(sum));
        }
    }
    // The automatic total counts in-betweens: only the in-between table replaces it.
    if (side == 0 && ManualWork(slip, PLumoWorkSlipInfo::InBetweenWork)) {
        painter.setPen(summaryThinPen);
        CrossOut(painter, left, top, left + width, top + height);
    }
    return top + height;
}

// The brackets stand 20 units inside both edges of the left block, at 110 to 130 and 470 to 490,
// with the space between them left empty. No gap is added to the result, so the sign-off boxes and
// the memo start directly below.
int Sec3LPrintDrawer::DrawBracketRow(QPainter& painter, int top) {
    painter.setPen(summaryThinPen);
    painter.setFont(summaryFont);
    DrawFittedText(&painter, QRect(S(110), top, S(20), summaryRowHeight), Qt::AlignCenter,
                   texts.Text(QStringLiteral("PrintParenthesisS")));
    DrawFittedText(&painter, QRect(S(470), top, S(20), summaryRowHeight), Qt::AlignCenter,
                   texts.Text(QStringLiteral("PrintParenthesisE")));
    return top + summaryRowHeight;
}

// Draws three boxes, for layout, key animation and in-between, each 2.5 rows high and 20 units
// apart. Between the 60-unit label on the left and the 60-unit column on the right lie four role
// columns of 75 units. At a row height of 22 a box is 55 high, so the whole takes 3 * 55 + 2 * 20
// = 205.
int Sec3LPrintDrawer::DrawSignOffTable(QPainter& painter, int top) {
    const PLumoWorkSlipInfo* slip = Document().WorkSlip();
    const int r = summaryRowHeight;
    const int height = static_cast<int>(2.5 * r);
    const int left = S(LeftBlockX);
    const int width = S(BlockWidth);
    const char* const labels[3] = {"PrintProcessLayout", "PrintProcessKa", "PrintProcessIb"};
    const QString titles[3] = {texts.Text(QStringLiteral("PrintDirector")),
                               texts.Text(QStringLiteral("PrintAnimationDirector")),
                               texts.Text(QStringLiteral("PrintAssistantDirector"))};
    int y = top;
    int bottom = top;
    for (int process = 0; process < 3; ++process) {
        if (process > 0)
            y += S(20);
        const int firstX = left + S(60);
        const int lastX = left + width - S(60);
        painter.setPen(summaryThickPen);
        painter.drawRect(left, y, width, height);
        painter.drawLine(firstX, y, firstX, y + height);
        painter.drawLine(lastX, y, lastX, y + height);
        painter.setPen(summaryThinPen);
        // The heading line starts after the label column, so the process name keeps the full
        // height of the box.
        painter.drawLine(firstX, y + r, left + width, y + r);
        const int column = S(75);
        // The fourth role column ends at the thick line already drawn at lastX. Because of
        // rounding it can be slightly wider than the others: at scale 1.25 the four take 4 * 93 =
        // 372 of 375 pixels.
        for (int c = 1; c < 4; ++c)
            painter.drawLine(firstX + c * column, y, firstX + c * column, y + height);

        painter.setFont(print::DefaultFont(S(10)));
        DrawFittedText(&painter, QRect(left, y, S(60), height), Qt::AlignCenter,
                       texts.Text(QString::fromLatin1(labels[process])));
        painter.setFont(summaryFont);
        // The slip's processes are read in the order of the labels. Without a slip the names and
        // the fourth heading stay empty, while the three fixed headings are still printed for
        // filling in by hand.
        const vask::WorkSlipSignOff* signOff = slip != nullptr ? &slip->processes[process] : nullptr;
        const QString heads[4] = {titles[0], titles[1], titles[2], signOff != nullptr ? signOff->freeRole : QString()};
        const QString names[4] = {
            signOff != nullptr ? signOff->director : QString(), signOff != nullptr ? signOff->chief : QString(),
            signOff != nullptr ? signOff->assistant : QString(), signOff != nullptr ? signOff->free : QString()};
        for (int c = 0; c < 4; ++c) {
            DrawFittedText(&painter, QRect(firstX + c * column, y, column, r), Qt::AlignCenter, heads[c]);
            painter.drawText(QRect(firstX + c * column, y + r, column, height - r), Qt::AlignCenter, names[c]);
        }
        DrawFittedText(&painter, QRect(lastX, y, S(60), r), Qt::AlignCenter, texts.Text(QStringLiteral("PrintUpdate")));
        // The gap is added at the start of the next round, so the returned bottom is the last
        // box's edge with no trailing space.
        bottom = y + height;
        y = bottom;
    }
    return bottom;
}

// The frame's height is set by the caller, not by the text. The memo text gets what is left under
// the one-row heading after an inset of 8 units on each side: with a height of 205 and 22-unit
// rows, 205 - 22 - 16 = 167.
int Sec3LPrintDrawer::DrawSummaryMemo(QPainter& painter, int top, int bottom) {
    const PLumoWorkSlipInfo* slip = Document().WorkSlip();
    const int left = SummaryBlockLeft(1);
    const int width = S(BlockWidth);
    painter.setPen(summaryThickPen);
    painter.drawRect(left, top, width, bottom - top);
    painter.drawLine(left, top + summaryRowHeight, left + width, top + summaryRowHeight);
    painter.setPen(summaryThinPen);
    painter.setFont(summaryFont);
    DrawFittedText(&painter, QRect(left, top, S(80), summaryRowHeight), Qt::AlignCenter,
                   texts.Text(QStringLiteral("PrintMemo")));
    if (slip != nullptr) {
        const int inset = S(8);
        painter.drawText(QRect(left + inset, top + summaryRowHeight + inset, width - 2 * inset,
                               bottom - top - summaryRowHeight - 2 * inset),
                         Qt::AlignLeft | Qt::AlignTop, slip->memo);
    }
    return bottom;
}

// The form is drawn first and the handwriting over it, as the other order would put the form's
// lines on top of the strokes. The save and restore keep painter changes made by the slip from
// reaching the caller.
int Sec3LPrintDrawer::DrawSummarySlip(QPainter& painter, int top) {
    painter.save();
    const CompositeSlip slip(S(LeftBlockX), top, scale);
    slip.Draw(&painter, texts.Language());
    // The document keeps only the handwriting; it lies over the form at the form's width.
    const vask::PLumoMemoInfo* memo = Document().CompositeSlipMemo();
    // The tests run from the outside in: the list must be known to hold a layer before the first
    // one is read. With no memo or an empty layer, just the blank form is printed.
    if (memo != nullptr && !memo->layers.isEmpty() && !memo->layers.at(0).IsNull()) {
        const QImage& layer = memo->layers.at(0).Pixmap();
        // Scaling to the width keeps the layer's proportions, so its height follows from the image
        // and not from slip.Height(). The lower limit of 1 keeps the target width valid at very
        // small scales.
        painter.drawImage(QPoint(slip.OriginX(), top),
                          layer.scaledToWidth(std::max(1, slip.Width()), Qt::SmoothTransformation));
    }
    painter.restore();
    return top + slip.Height();
}

} // namespace application
