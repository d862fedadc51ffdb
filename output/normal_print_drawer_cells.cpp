// What the printed frame cells hold: drawing numbers and repeat marks of ACTION, held drawings and
// key numbers of CELL, dialogue runs of SOUND, camera works and texts of CAMERA, attention marks of
// every field. Only inline 0 of a track is printed.

#include "core/text/text_catalogue.h"
#include "model/camera_mark_shapes.h"
#include "model/camera_work_table.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "normal_print_drawer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace application {

using vask::HyphenToken;
using vask::NullCellToken;

namespace {

// Values are compared by size with "greater than", so a four-character value keeps the normal font
// and a five-character one such as "12345" gets the smaller one.
constexpr int LongValueLength = 4;
constexpr int SpeakerShrink = 3;
// QColor::darker takes a percentage, so 120 divides the brightness by 1.2; a value below 100 would
// lighten the ground instead.
constexpr int DarkerSpeakerGround = 120;
constexpr int LabelIndent = 3;
constexpr int ZigzagPenWidth = 2;
const QColor CameraGrey(96, 96, 96);
const QColor White(255, 255, 255);
const QColor RunLineRed(255, 0, 0);

// The square cap carries a line half its width past both end points, and the bevel join cuts off
// corners that a mitre would draw out into spikes on narrow wedges.
QPen CameraPen(const QColor& colour, int width = 1) {
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Both first and last are included, so 0 and 3 draw four points. The pointer goes straight into
// the vector without a range check, so the caller must know that the shape has at least last + 1
// points. The outline is drawn with the current pen as well as filled with the current brush.
void FillPolygon(QPainter* painter, const QVector<QPointF>& points, int first, int last) {
    painter->drawPolygon(points.constData() + first, last - first + 1, Qt::WindingFill);
}

// The pen arrives by value, so recolouring it leaves the member pen that was passed in unchanged
// for later cells.
QPen WithColour(QPen pen, const QColor& colour) {
    pen.setColor(colour);
    return pen;
}

// A run of "SYMBOL_HYPHEN" cells under a start cell, remembered while the rows of one column are
// walked in order, so each run is searched once.
struct RunCache {
    // Both ends are frames of the run, end included: a run on frames 10 to 15 has start 10, end 15
    // and a length of end - start + 1 = 6.
    int start = -1;
    int end = -1;
    bool reusable = false; // the run has a start cell of its own, so every row of it finds the same ends

    // For a run on frames 10 to 15, the value at frame 10 triggers a search, and the hyphens at 11
    // to 15 are answered from the remembered ends. A value other than the hyphen starts a new
    // search, since it may open another run. The column is not remembered, so a cache must not be
    // carried over from one column to the next.
    bool Find(const vask::LumoDocument& document, int column, int frame, const QString& value) {
        if (reusable && value == HyphenToken && frame > start && frame <= end)
            return true;
        const bool found = vask::FindCellRun(document, column, frame, 0, &start, &end, HyphenToken);
        // If the search stops on a hyphen, the run has no start cell of its own and its ends are
        // not kept; the next row then searches again.
        reusable = found && document.CellValueAtColumn(column, start, 0, 0) != HyphenToken;
        return found;
    }
};

} // namespace

// The field methods take the font set here as their normal font and derive smaller or lighter ones
// from it, so font and pen are set afresh for each field, before the call. The outer save and
// restore keep whatever those methods leave on the painter away from the caller.
void NormalPrintDrawer::DrawCellContents(QPainter* painter, int part, int group, bool plainSoundStart) {
    painter->save();
    for (int field = 0; field < vask::FieldCount; ++field) {
        QFont font;
        if (field == vask::ActionFieldId) {
            font = QFont(vask::PrintHeaderFontFamily);
            // Qt accepts pixel sizes above zero only, so a text size that scales down to 0 is
            // raised to 1; the same guard stands at the other font sizes.
            font.setPixelSize(std::max(1, actionTextSize));
        } else if (field == vask::CellFieldId) {
            font = QFont(vask::PrintHeaderFontFamily);
            font.setPixelSize(std::max(1, cellTextSize));
        } else {
            font.setPixelSize(std::max(1, otherValueTextSize));
        }
        font.setWeight(QFont::Bold);
        painter->setFont(font);
        painter->setPen(gridTextPen);
        if (field == vask::ActionFieldId)
            DrawActionField(painter, part, group);
        else if (field == vask::SoundFieldId)
            DrawSoundField(painter, part, group, plainSoundStart);
        else if (field == vask::CellFieldId)
            DrawCellField(painter, part, group);
        else if (field == vask::CameraFieldId)
            DrawCameraField(painter, part, group);
    }
    painter->restore();
}

// Walks the printed columns of all fields, not just the four that have a content method. The mark
// covers the full cell box, so whether it lies under or over the text depends on when the caller
// runs this relative to DrawCellContents.
void NormalPrintDrawer::DrawAttentionMarks(QPainter* painter, int part, int group) {
    const vask::LumoDocument& document = Document();
    const PrintPart& p = parts[part];
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    // The rows near the clip are narrowed to the part's own rows. The range is half open: last
    // itself is not drawn, and the loop does nothing if last is not above first.
    first = std::max(first, p.firstOwnRowIndex);
    last = std::min(last, PartRowCount(part));
    for (int field = 0; field < vask::FieldCount; ++field) {
        const int columns = PrintedColumnCount(group, field);
        for (int c = 0; c < columns; ++c) {
            // The column index counts printed columns within the group, while the document is
            // asked by track, so the two must not be swapped: CellBox takes c, IsAttention takes
            // track.
            const int track = TrackOfColumn(group, field, c);
            for (int j = first; j < last; ++j) {
                if (!document.IsAttention(field, track, 0, FrameOfRow(part, j), 0))
                    continue;
                const QRect box = CellBox(group, field, c, p.rowTops.at(j));
                if (IsVisible(box))
                    painter->fillRect(box, vask::AttentionBrush);
            }
        }
    }
}

// Uses the font and pen that are current on the painter, so the caller has to set both before the
// call.
void NormalPrintDrawer::DrawCellText(QPainter* painter, int part, int group, int field, int columnIndex, int rowIndex,
                                     const QString& text) {
    DrawClippedText(painter, CellBox(group, field, columnIndex, parts[part].rowTops.at(rowIndex)), Qt::AlignCenter,
                    text);
}

// Draws the vertical hold line through the middle of one cell, shortened at both ends by
// holdHalfWidth to make room for the pen's width. With a row top of 100, a row height of 20 and a
// half width of 1, it runs from 101 to 119.
void NormalPrintDrawer::DrawContinuationLine(QPainter* painter, int part, int group, int field, int columnIndex,
                                             int rowIndex) {
    const float top = static_cast<float>(parts[part].rowTops.at(rowIndex));
    const int y1 = static_cast<int>(top + holdHalfWidth);
    const int y2 = static_cast<int>(static_cast<float>(rowHeight) + top - holdHalfWidth);
    const int middle = static_cast<int>(static_cast<float>(y1 + y2) * 0.5f);
    const int x = static_cast<int>(static_cast<float>(columnWidths[field]) * 0.5f +
                                   static_cast<float>(columnGroups.at(group).at(field).at(columnIndex)));
    // The line is drawn whole or not at all, decided by its middle point. In the example above
    // that is y = 110, so a row cut by the clip edge keeps its line if its middle is still inside.
    if (middle < clipTop || middle > clipBottom || x < clipLeft || x >= clipRight)
        return;
    painter->save();
    painter->setPen(holdPen);
    painter->drawLine(x, y1, x, y2);
    painter->restore();
}

void NormalPrintDrawer::FillCellRect(QPainter* painter, int group, int field, int columnIndex, int rowTop,
                                     const QColor& colour) {
    const QRect box = CellBox(group, field, columnIndex, rowTop);
    if (IsVisible(box))
        painter->fillRect(box, colour);
}

// --- ACTION ------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawActionField(QPainter* painter, int part, int group) {
    // The column carries two layers: the third argument of CellValueAtColumn selects the drawing
    // with 0 and the repeat mark with 1. The mark is looked at first because a repeat suppresses
    // the drawing beneath it.
    const vask::LumoDocument& document = Document();
    const PrintPart& p = parts[part];
    const int field = vask::ActionFieldId;
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    first = std::max(first, p.firstOwnRowIndex);
    last = std::min(last, PartRowCount(part));
    const QFont normal = painter->font();
    QFont longValue = normal;
    longValue.setPixelSize(std::max(1, longActionTextSize));
    const int columns = PrintedColumnCount(group, field);
    for (int c = 0; c < columns; ++c) {
        const int column = document.ColumnOf(field, TrackOfColumn(group, field, c), 0);
        for (int j = first; j < last; ++j) {
            const int frame = FrameOfRow(part, j);
            const int top = p.rowTops.at(j);
            const QString& mark = document.CellValueAtColumn(column, frame, 1, 0);
            if (mark == NullCellToken) {
                // There is no continue here, unlike in the repeat branch: a drawing in the same
                // frame is still printed on top of this ground.
                FillCellRect(painter, group, field, c, top, vask::NullCellBrush.color());
            } else if (mark == HyphenToken) {
                // A repeat: "rep" on its first frame, a continuation line below; the drawings under
                // it are not printed.
                FillCellRect(painter, group, field, c, top, vask::HyphenRunBrush.color());
                // The frame before is read from the document, not from the printed rows, so a
                // repeat that carries on from an earlier page continues with a line instead of a
                // second "rep". With marks on frames 10 to 13, frame 10 gets the text and 11 to 13
                // get lines. The test for frame > 0 keeps the look back from reaching frame -1.
                if (frame > 0 && document.CellValueAtColumn(column, frame - 1, 1, 0) == HyphenToken) {
                    DrawContinuationLine(painter, part, group, field, c, j);
                } else {
                    // An earlier row may have left the small font or a cell's own colour on the
                    // painter, so both are set again before the text.
                    painter->setPen(gridTextPen);
                    painter->setFont(normal);
                    DrawCellText(painter, part, group, field, c, j, vask::RepeatText);
                }
                continue;
            }
            QString value = document.CellValueAtColumn(column, frame, 0, 0);
            if (value == HyphenToken) {
                DrawContinuationLine(painter, part, group, field, c, j);
                continue;
            }
            if (value.isEmpty())
                continue;
            // A symbol token is replaced by its text from the catalogue before the length is
            // measured, so the choice of font depends on what is printed and not on the length of
            // the token.
            if (!vask::IsPlainCellValue(value))
                value = texts.Text(vask::SymbolMessageKey(value));
            painter->setFont(value.size() > LongValueLength ? longValue : normal);
            painter->setPen(WithColour(gridTextPen, FontColor(document.CellFontColorIdAtColumn(column, frame, 0))));
            DrawCellText(painter, part, group, field, c, j, value);
        }
    }
    painter->setFont(normal);
}

// --- CELL --------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawCellField(QPainter* painter, int part, int group) {
    const vask::LumoDocument& document = Document();
    const PrintPart& p = parts[part];
    const int field = vask::CellFieldId;
    const int head = document.HeadDummyKomas(defaultHeadDummyKomas);
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    // The loop is bounded by the row tops as well as the row count, because the drawing calls
    // index rowTops with j and QVector-style at() must not be given an index past the end.
    const int ownEnd = std::min(PartRowCount(part), p.rowTops.size());
    const QFont normal = painter->font();
    const int columns = PrintedColumnCount(group, field);
    for (int c = 0; c < columns; ++c) {
        const int track = TrackOfColumn(group, field, c);
        const int column = document.ColumnOf(field, track, 0);
        // Whether a drawing is exposed at the first frame after the head dummy.
        const QString headText = vask::RunHeadText(document, column, head, 0);
        bool held = !headText.isEmpty() && headText != NullCellToken;
        // The held state runs from the part's first row, so every own row is walked.
        for (int j = p.firstOwnRowIndex; j < ownEnd; ++j) {
            const int frame = FrameOfRow(part, j);
            // A copy, because the held state rewrites it. Starting unheld, the cells "5", empty,
            // empty, null token, empty give: the 5, two hold lines, the null token's own output,
            // then nothing. The token ends the hold, so empty cells after it stay blank until
            // another value appears.
            QString value = document.CellValueAtColumn(column, frame, 0, 0);
            if (held && value.isEmpty())
                value = HyphenToken;
            else if (held && value == NullCellToken)
                held = false;
            else if (!held && !value.isEmpty() && value != NullCellToken)
                held = true;
            // This test must stay below the state changes. If rows outside the clip were skipped
            // earlier, a drawing that starts above the visible rows would not be noticed and its
            // hold line would be missing.
            if (j < first || j >= last)
                continue;
            if (value == HyphenToken) {
                DrawContinuationLine(painter, part, group, field, c, j);
                continue;
            }
            if (value.isEmpty())
                continue;
            bool bold = false;
            if (vask::IsPlainCellValue(value)) {
                // A key frame: the ACTION track at the same place shows a drawing in this frame.
                bold = track < document.TrackCount(vask::ActionFieldId) &&
                       vask::IsPlainCellValue(document.CellValue(vask::ActionFieldId, track, 0, frame, 0, 0));
            } else {
                value = texts.Text(vask::SymbolMessageKey(value));
            }
            // Starts from the normal font for each value, so neither the weight nor the reduced
            // size of a previous cell carries over. Symbols keep bold at false and are printed in
            // normal weight.
            QFont font = normal;
            font.setWeight(bold ? QFont::Bold : QFont::Normal);
            if (value.size() > LongValueLength)
                font.setPixelSize(std::max(1, longCellTextSize));
            painter->setFont(font);
            painter->setPen(WithColour(gridTextPen, FontColor(document.CellFontColorIdAtColumn(column, frame, 0))));
            DrawCellText(painter, part, group, field, c, j, value);
        }
    }
    painter->setFont(normal);
}

// --- SOUND -------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawSoundField(QPainter* painter, int part, int group, bool plainStart) {
    const vask::LumoDocument& document = Document();
    const PrintPart& p = parts[part];
    const int field = vask::SoundFieldId;
    const int ownEnd = std::min(PartRowCount(part), p.rowTops.size());
    const QFont normal = painter->font();
    QFont speakerFont = normal;
    speakerFont.setPixelSize(std::max(1, normal.pixelSize() - SpeakerShrink));
    const int columns = PrintedColumnCount(group, field);
    for (int c = 0; c < columns; ++c) {
        const int track = TrackOfColumn(group, field, c);
        const int column = document.ColumnOf(field, track, 0);
        // Even and odd tracks take different brushes, which sets neighbouring dialogue columns
        // apart. It goes by the track number, so a track keeps its colour in whichever printed
        // column it lands.
        const int parity = track % 2;
        RunCache run;
        // Every own row: the dialogue line is written from the run's second row over the rows below
        // it, which may lie on this page while that row does not.
        for (int j = p.firstOwnRowIndex; j < ownEnd; ++j) {
            const int frame = FrameOfRow(part, j);
            const QString& value = document.CellValueAtColumn(column, frame, 0, 0);
            if (value.isEmpty() || !run.Find(document, column, frame, value))
                continue;
            const int top = p.rowTops.at(j);
            if (frame == run.start) {
                if (plainStart) {
                    // The plain style darkens the page's background colour for the start row and
                    // leaves the rows below unfilled; the other style tints both.
                    FillCellRect(painter, group, field, c, top, backgroundColor.darker(DarkerSpeakerGround));
                } else {
                    QColor ground = vask::RunHeadBrushes.at(parity).color();
                    // The opacity factor multiplies the brush's own alpha instead of replacing it,
                    // so a brush that is already translucent becomes fainter still.
                    ground.setAlphaF(ground.alphaF() * cellOpacityFactor);
                    FillCellRect(painter, group, field, c, top, ground);
                }
                painter->setFont(speakerFont);
                painter->setPen(gridTextPen);
                DrawCellText(painter, part, group, field, c, j, value);
                // The dialogue of the next row is written with the painter's current font, so the
                // reduced speaker font must be taken off again here.
                painter->setFont(normal);
                DrawSoundRunLine(painter, group, field, c, top, true, false, RunLineRed);
                continue;
            }
            if (!plainStart) {
                QColor ground = vask::RunBodyBrushes.at(parity).color();
                ground.setAlphaF(ground.alphaF() * cellOpacityFactor);
                FillCellRect(painter, group, field, c, top, ground);
            }
            if (frame == run.start + 1) {
                painter->setPen(gridTextPen);
                // The text gets the rows below the start row: for a run on frames 10 to 15, drawn
                // at frame 11, that is 15 - 10 = 5 rows. The last argument picks the second text
                // of the start cell, the dialogue; the first one is the speaker printed above.
                DrawVerticalText(painter, CellBox(group, field, c, top), run.end - run.start, top,
                                 document.CellValueAtColumn(column, run.start, 0, 1));
            } else if (frame == run.end) {
                DrawSoundRunLine(painter, group, field, c, top, false, false, RunLineRed);
            }
        }
    }
}

void NormalPrintDrawer::DrawVerticalText(QPainter* painter, const QRect& rect, int rows, int top, const QString& text) {
    // Besides saving work, this keeps the division by the text length below from dividing by zero.
    if (text.isEmpty())
        return;
    const float height = static_cast<float>(rowHeight);
    // The height of the run is shared out equally among the characters. Two characters over four
    // rows of 20 pixels get a step of 40, and the (step - height) / 2 shift puts their boxes at
    // top + 10 and top + 50, the middle of each share. With more characters than rows the step
    // falls below the row height and the boxes overlap.
    const float step = static_cast<float>(rows) * height / static_cast<float>(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const float y = static_cast<float>(i) * step + static_cast<float>(top) + (step - height) * 0.5f;
        // The given box keeps its size and horizontal place and is only moved down, so its top
        // lands on y.
        DrawClippedTextV(painter, rect.translated(0, static_cast<int>(y) - rect.top()), Qt::AlignCenter,
                         QString(text.at(i)));
    }
}

void NormalPrintDrawer::DrawSoundRunLine(QPainter* painter, int group, int field, int columnIndex, int rowTop,
                                         bool atStart, bool thick, const QColor& colour) {
    // A start line lies on the top edge of its row, an end line on the bottom edge.
    int y = atStart ? rowTop : rowTop + rowHeight;
    if (atStart) {
        // The two range tests differ on purpose in which edge they include: a start line exactly
        // on clipBottom belongs to the area below, an end line exactly on clipTop to the area
        // above. A line on a shared border is therefore drawn with the row it belongs to.
        if (y < clipTop || y >= clipBottom)
            return;
        // Below the heading line that would hide it.
        if (y == clipTop)
            y += static_cast<int>(std::ceil(gridScale));
    } else {
        if (y <= clipTop || y > clipBottom)
            return;
        // On these two borders the line is lifted off the edge: by ceil(2.0) - 1 = 1 pixel at a
        // grid scale of 1, by ceil(3.0) - 1 = 2 pixels at 1.5.
        if (y == rowBreak || y == gridBottom)
            y -= static_cast<int>(std::ceil(2.0f * gridScale)) - 1;
        if (thick)
            y -= 1;
    }
    const int x = columnGroups.at(group).at(field).at(columnIndex);
    DrawVisibleLine(painter, WithColour(thick ? runPen : sixFramePen, colour), x, y, x + columnWidths[field], y);
}

// --- CAMERA ------------------------------------------------------------------------------------------------

void NormalPrintDrawer::DrawCameraField(QPainter* painter, int part, int group) {
    // Unlike SOUND, the rows near the clip are enough here, because each row draws its own slice
    // from its place in the run. A run that began above them is still found, since the search runs
    // from a hyphen cell back to the start.
    const vask::LumoDocument& document = Document();
    const PrintPart& p = parts[part];
    const int field = vask::CameraFieldId;
    int first = 0;
    int last = 0;
    RowsNearClip(part, &first, &last);
    first = std::max(first, p.firstOwnRowIndex);
    last = std::min(last, PartRowCount(part));
    const QFont font = painter->font();
    const int columns = PrintedColumnCount(group, field);
    for (int c = 0; c < columns; ++c) {
        const int column = document.ColumnOf(field, TrackOfColumn(group, field, c), 0);
        RunCache run;
        for (int j = first; j < last; ++j) {
            const int frame = FrameOfRow(part, j);
            const QString& value = document.CellValueAtColumn(column, frame, 0, 0);
            if (value.isEmpty() || !run.Find(document, column, frame, value))
                continue;
            const int top = p.rowTops.at(j);
            // The id is read from the run's start cell, so all rows of a run are treated alike: 1
            // means free text, 0 a numbered camera work, and other ids draw nothing.
            const int id = document.CellIdAtColumn(column, run.start, 0);
            const QRect markBox(columnGroups.at(group).at(field).at(c), top + 1, columnWidths[field], rowHeight);
            if (id == 1) {
                // A camera instruction written as text: the text, then a bar through the run.
                if (frame == run.start) {
                    const QRect box = CellBox(group, field, c, top);
                    // The text is printed only if its box fits between the top and bottom of the
                    // clip; the bar below it is tested per row with IsVisible instead.
                    if (box.left() >= clipLeft && box.left() < clipRight && box.top() >= clipTop &&
                        box.bottom() <= clipBottom) {
                        painter->setFont(font);
                        painter->setPen(gridTextPen);
                        painter->drawText(box, Qt::AlignCenter, document.CellValueAtColumn(column, run.start, 0, 0));
                    }
                } else if (IsVisible(markBox)) {
                    painter->setPen(CameraPen(CameraGrey));
                    painter->setBrush(CameraGrey);
                    FillPolygon(painter, vask::CameraMarkCentreLine(markBox), 0, 3);
                }
                continue;
            }
            if (id != 0)
                continue;
            bool isNumber = false;
            // A start value that is not a number counts as code 0 and is drawn with that code's
            // style.
            int code = document.CellValueAtColumn(column, run.start, 0, 0).toInt(&isNumber);
            if (!isNumber)
                code = 0;
            // The code serves as an index into the camera work table when the label is drawn, so
            // valid codes end at CameraWorkCount - 1.
            if (code < 0 || code >= vask::CameraWorkCount)
                continue;
            // Length and index tell the shape functions which slice to produce: in a run on frames
            // 10 to 15, frame 12 passes length 6 and index 2.
            if (IsVisible(markBox))
                DrawCameraMark(painter, markBox, code, run.end - run.start + 1, frame - run.start);
            // Comes after the mark so that the label lies on top of it in the same row.
            if (vask::CameraMarkStyleOfCode(code).labelled)
                DrawCameraWorkLabel(painter, markBox, frame, run.start, run.end, true, code);
        }
    }
    // The text bar sets a grey brush outside any save and restore, so it is cleared here;
    // otherwise shapes drawn later in the field loop would be filled grey.
    painter->setBrush(Qt::NoBrush);
}

// Draws one row's slice of a mark; the slices of consecutive rows make up the full shape. The
// point indices below depend on the order in which the shape functions return their points, so a
// change there has to be matched here.
void NormalPrintDrawer::DrawCameraMark(QPainter* painter, const QRect& box, int code, int runLength, int index) {
    using vask::CameraMarkShape;
    const vask::CameraMarkStyle style = vask::CameraMarkStyleOfCode(code);
    const QPen grey = CameraPen(CameraGrey);
    painter->save();
    painter->setPen(grey);
    // Any fill other than Grey ends up white, including WhiteOutlined, which the wedge branch
    // treats separately.
    painter->setBrush(style.fill == vask::CameraMarkFill::Grey ? QBrush(CameraGrey) : QBrush(White));
    const bool firstFrame = index == 0;
    // In a run of a single frame, index 0 is both first and last, so both flags are true.
    const bool lastFrame = index == runLength - 1;
    switch (style.shape) {
    case CameraMarkShape::None:
        break;
    case CameraMarkShape::CentreLine:
        FillPolygon(painter, vask::CameraMarkCentreLine(box), 0, 3);
        break;
    case CameraMarkShape::OpeningWedge:
    case CameraMarkShape::ClosingWedge:
    case CameraMarkShape::CrossWedge: {
        const QVector<QPointF> points =
            style.shape == CameraMarkShape::OpeningWedge   ? vask::CameraMarkOpeningWedge(box, runLength, index)
            : style.shape == CameraMarkShape::ClosingWedge ? vask::CameraMarkClosingWedge(box, runLength, index)
                                                           : vask::CameraMarkCrossWedge(box, runLength, index);
        if (style.fill != vask::CameraMarkFill::WhiteOutlined) {
            FillPolygon(painter, points, 0, 3);
            break;
        }
        // A white fade: the white wedge, then its edges in grey.
        painter->setPen(CameraPen(White));
        FillPolygon(painter, points, 0, 3);
        painter->setPen(grey);
        painter->drawLine(points.at(0), points.at(1));
        painter->drawLine(points.at(2), points.at(3));
        if (style.shape == CameraMarkShape::OpeningWedge && lastFrame)
            painter->drawLine(points.at(1), points.at(2));
        if (style.shape == CameraMarkShape::ClosingWedge && firstFrame)
            painter->drawLine(points.at(3), points.at(0));
        break;
    }
    case CameraMarkShape::InsetBox:
        FillPolygon(painter, vask::CameraMarkInsetBox(box), 0, 3);
        break;
    case CameraMarkShape::Tag: {
        // Seven points in one vector: a triangle in 0 to 2 and a four-sided piece in 3 to 6,
        // filled separately so that no edge joins them.
        const QVector<QPointF> points = vask::CameraMarkTag(box);
        FillPolygon(painter, points, 0, 2);
        FillPolygon(painter, points, 3, 6);
        break;
    }
    case CameraMarkShape::RunArrow:
    case CameraMarkShape::RunArrowNarrow: {
        const QVector<QPointF> points = style.shape == CameraMarkShape::RunArrow
                                            ? vask::CameraMarkRunArrow(box, runLength, index)
                                            : vask::CameraMarkRunArrowNarrow(box, runLength, index);
        // The arrow heads come as a head and a bar; the frames between as one bar.
        if (points.size() == 7) {
            FillPolygon(painter, points, 0, 2);
            FillPolygon(painter, points, 3, 6);
        } else {
            FillPolygon(painter, points, 0, points.size() - 1);
        }
        break;
    }
    case CameraMarkShape::Zigzag:
        painter->setPen(CameraPen(CameraGrey, ZigzagPenWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(vask::CameraMarkZigzag(box, style.zigzagLevel));
        break;
    case CameraMarkShape::WedgePairOpeningRight:
    case CameraMarkShape::WedgePairOpeningLeft: {
        // Eight points hold two separate wedges of four, so they need two fills.
        const QVector<QPointF> points = style.shape == CameraMarkShape::WedgePairOpeningRight
                                            ? vask::CameraMarkWedgePairOpeningRight(box, runLength, index)
                                            : vask::CameraMarkWedgePairOpeningLeft(box, runLength, index);
        FillPolygon(painter, points, 0, 3);
        FillPolygon(painter, points, 4, 7);
        break;
    }
    }
    painter->restore();
}

void NormalPrintDrawer::DrawCameraWorkLabel(QPainter* painter, const QRect& rect, int frame, int runStart, int,
                                            bool show, int code) {
    // The label has two lines, the first in the run's start row and the second in the row below. A
    // run of one frame therefore shows only the first.
    const int line = frame - runStart;
    if (!show || line > 1)
        return;
    const vask::CameraWorkRow& row = vask::CameraWorkRowAt(code);
    painter->save();
    painter->setPen(labelPen);
    QFont font;
    font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, cameraLabelTextSize));
    painter->setFont(font);
    // The indent is added on the left and taken off the width, so the right edge stays on the
    // column's border.
    DrawClippedText(painter, QRect(rect.left() + LabelIndent, rect.top(), rect.width() - LabelIndent, rect.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, line == 0 ? row.line1 : row.line2);
    painter->restore();
}

} // namespace application
