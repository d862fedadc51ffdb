// The painting steps of one cell, in the order they are drawn over each other.

#include "model/camera_mark_shapes.h"
#include "model/camera_work_table.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "time_table_delegate_p.h"
#include "time_table_model.h"

#include <QPainter>
#include <QStaticText>

namespace application {

using vask::CameraMarkFill;
using vask::CameraMarkShape;
using vask::CameraMarkStyle;
using vask::HyphenToken;
using vask::NullCellToken;
using vask::RepeatEditingToken;

namespace {

using vask::FrameNumberFieldId;
using vask::SecondsFieldId;
// The frames between two double lines. With 24 frames in a second, as the tests for frame 23 below
// assume, this is 144.
constexpr int FramesPerBlock = 6 * vask::FramesPerSecond;
// A quarter of full opacity, so the colour of the sheet still shows through the memo's tint.
constexpr int MemoTintAlpha = 64;
constexpr int SoundNameShrink = 3;

const QColor CameraGrey(96, 96, 96);
const QColor OnionColor(255, 0, 0, 96);
const QColor WhiteColor(255, 255, 255);

QPen OnePixelPen(const QColor& colour) {
    return QPen(QBrush(colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Bold text is also one pixel larger, 13 instead of 12. A font set in points reports a pixel size
// of -1 and just changes its weight.
QFont BoldOf(const QFont& font) {
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    if (font.pixelSize() > 0)
        bold.setPixelSize(font.pixelSize() + 1);
    return bold;
}

void Line(QPainter* painter, const QPen& pen, int x1, int y1, int x2, int y2) {
    painter->setPen(pen);
    painter->drawLine(x1, y1, x2, y2);
}

// Both bounds are inclusive: 0 and 3 draw four points. Pen and brush are those the caller has set
// on the painter.
void Polygon(QPainter* painter, const QVector<QPointF>& points, int first, int last) {
    painter->drawPolygon(points.constData() + first, last - first + 1, Qt::WindingFill);
}

} // namespace

QFont TimeTableDelegatePrivate::FontOf(const ColumnPaint& c, int column, int frame) const {
    if (model == nullptr)
        return QFont();
    switch (c.at.fieldId) {
    case SecondsFieldId:
        // Subtracting the head frames makes the count start at the first real frame of the sheet.
        return TimeTableModel::FrameInSecond(frame - head) == 22 ? model->FrameNumberFont() : model->SecondNumberFont();
    case FrameNumberFieldId:
        return model->FrameNumberFont();
    case vask::CameraFieldId:
        // In the camera field the id of the cell itself picks the font, so the frames of one run
        // may differ in it.
        switch (document->CellIdAtColumn(column, frame, 0)) {
        case 0:
            return model->CameraWorkFont();
        case 1:
            return model->CellFont();
        default:
            return QFont();
        }
    default:
        return model->CellFont();
    }
}

// The cell stores a colour id and not a colour. The id is looked up in the colours read at the
// start of the paint.
QPen TimeTableDelegatePrivate::ForegroundOf(const ColumnPaint& c, int frame) const {
    const int id = document->CellFontColorId(c.at.fieldId, c.at.track, c.at.inlineIndex, frame, 0);
    return TimeTableModel::FontPen(TimeTableModel::FontColor(settings.fontColors, id));
}

// The two counter columns have no cell values; their text is computed from the frame number
// without the head frames. Other columns return the stored value, which may be a token that still
// has to be turned into display text.
QString TimeTableDelegatePrivate::DisplayTextOf(const ColumnPaint& c, int column, int frame) const {
    if (c.at.fieldId == SecondsFieldId)
        return TimeTableModel::SecondsLabel(frame - head, settings.pageCountType).toString();
    if (c.at.fieldId == FrameNumberFieldId)
        return QString::number(TimeTableModel::FrameNumber(frame - head, settings.pageCountType));
    return document->CellValueAtColumn(column, frame, 0, 0);
}

// The pen passed in is used by the Normal and Bold styles; the other styles bring their own, which
// is why their callers pass an empty QPen. The font and pen must be set before DrawLine, which
// measures and draws with the painter's state.
void TimeTableDelegatePrivate::DrawText(QPainter* painter, TextStyle style, const QRect& rect, const QString& text,
                                        int alignment, const QFont& font, const QPen& pen) {
    QRect target = rect;
    switch (style) {
    case TextStyle::Normal:
        // Moving the top edge alone makes the rectangle three pixels taller, so centred text rises
        // by about one and a half pixels.
        target.setTop(rect.top() - 3);
        painter->setFont(font);
        painter->setPen(pen);
        break;
    case TextStyle::Bold:
        painter->setFont(BoldOf(font));
        painter->setPen(pen);
        break;
    case TextStyle::White:
        painter->setFont(BoldOf(font));
        painter->setPen(OnePixelPen(WhiteColor));
        break;
    case TextStyle::Onion:
        painter->setFont(BoldOf(font));
        painter->setPen(OnePixelPen(OnionColor));
        break;
    case TextStyle::Bar:
        target.setTop(rect.top() - 2);
        painter->setFont(font);
        painter->setPen(QPen(vask::GreyTextColor));
        break;
    case TextStyle::Rep:
        painter->setFont(font);
        painter->setPen(vask::RepeatTextPen);
        break;
    }
    DrawLine(painter, target, alignment, text);
}

void TimeTableDelegatePrivate::DrawLine(QPainter* painter, const QRect& rect, int alignment, const QString& text) {
    const QFont& font = painter->font();
    // The null characters keep the parts apart, so text "1" in size 12 and text "11" in size 2 get
    // different keys. The colour is not part of the key, since the pen is applied at drawing. Code
    // that starts to vary another font attribute, such as italic, has to add it here.
    const QString key = text + QChar(0) + QString::number(font.pixelSize()) + QChar(0) +
                        QString::number(font.weight()) + QChar(0) + font.family();
    auto prepared = texts.find(key);
    if (prepared == texts.end()) {
        // The store is emptied as a whole when it is full, before the insert below, so the
        // iterator taken from that insert stays valid.
        if (texts.size() >= MaxPreparedTexts)
            texts.clear();
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        // Laying the text out once is the gain here; later paints of the same text in the same
        // font reuse it.
        line.prepare(QTransform(), font);
        prepared = texts.insert(key, line);
    }
    const QSizeF size = prepared->size();
    // Text wider or taller than its place is cut at the cell's edge, as the sheet always cut it.
    if (size.width() > rect.width() || size.height() > rect.height()) {
        painter->drawText(rect, alignment, text);
        return;
    }
    // Static text takes a top-left point and knows no alignment, so the position is worked out by
    // hand. Centred is the default: text 8 pixels wide in a place of 20 starts 6 pixels from the
    // left. The flags for left, right, top and bottom replace that.
    qreal x = rect.left() + (rect.width() - size.width()) / 2;
    if (alignment & Qt::AlignLeft)
        x = rect.left();
    else if (alignment & Qt::AlignRight)
        x = rect.left() + rect.width() - size.width();
    qreal y = rect.top() + (rect.height() - size.height()) / 2;
    if (alignment & Qt::AlignTop)
        y = rect.top();
    else if (alignment & Qt::AlignBottom)
        y = rect.top() + rect.height() - size.height();
    painter->drawStaticText(QPointF(x, y), *prepared);
}

// The steps paint over each other, so their order counts: ground, memo tint, attention, frame
// lines, content, cell-replace line and the selection on top. The column record stays valid
// throughout, because the columns list is resized in Begin alone. Save and restore keep the pens,
// brushes and fonts set here from reaching the next cell.
void TimeTableDelegatePrivate::PaintCell(QPainter* painter, const QRect& rect, int column, int frame, bool selected) {
    ColumnPaint& c = Column(column);
    painter->save();
    // Without smoothing, the one-pixel grid lines fall on whole pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    PaintBackground(painter, rect, frame);
    // Entry 0 of the row, read through the column's rows: the record the document answers with.
    if (c.rows != nullptr && frame < c.rows->size() && c.rows->at(frame).EntryCount() > 0) {
        const vask::LumoCellEntry& entry = c.rows->at(frame).Entry(0);
        if (!entry.memo.layers.isEmpty()) {
            const int color = entry.memo.color;
            // A stored colour number outside the list falls back to the first colour, which keeps
            // the at() below within range.
            const size_t colorIndex = color >= 0 && color < int(vask::MemoBackgroundColors.size()) ? size_t(color) : 0;
            QColor tint = vask::MemoBackgroundColors.at(colorIndex);
            tint.setAlpha(MemoTintAlpha);
            painter->fillRect(rect, tint);
        }
        if (entry.attention)
            painter->fillRect(rect, vask::AttentionBrush);
    }
    PaintFrameLines(painter, rect, c, column, frame);
    PaintContent(painter, rect, c, column, frame);
    PaintCellReplace(painter, rect, c, frame);
    if (selected)
        painter->fillRect(rect, vask::SelectionBrush);
    painter->restore();
}

void TimeTableDelegatePrivate::PaintBackground(QPainter* painter, const QRect& r, int frame) {
    // Frames before the head and after the duration are not part of the cut and get one plain
    // brush. With a head of 8 and a duration of 48, the real frames are 8 to 55.
    if (frame < head || frame >= head + duration) {
        painter->fillRect(r, vask::DummyFrameBrush);
        return;
    }
    const int second = (frame - head) / vask::FramesPerSecond;
    // Seconds alternate between the two ground colours, counted from the head. With a head of 8
    // and 24 frames a second, frame 32 gives (32 - 8) / 24 = 1, an odd second, and takes the
    // background from the settings.
    painter->fillRect(r, second % 2 == 1 ? settings.background : sheetColor);
}

// A cell draws its own edges, and the first matching case decides the pen, so the cases must stay
// ordered from the strongest line to the weakest. The rhythm is counted from the head, so it
// begins with the first real frame.
void TimeTableDelegatePrivate::PaintFrameLines(QPainter* painter, const QRect& r, const ColumnPaint& c, int column,
                                               int frame) {
    const int d = frame - head;
    const int m = TimeTableModel::FrameInSecond(d);
    // The remainder of a negative number is negative in C++, and the frames of the head are
    // negative here. For d = -1 the first remainder is -1, and adding 144 makes it 143, the last
    // frame of a block.
    const int w = ((d % FramesPerBlock) + FramesPerBlock) % FramesPerBlock;
    const int fieldId = c.at.fieldId;
    const int left = r.left();
    const int top = r.top();
    const int right = r.right();
    const int bottom = r.bottom();

    // Top: the first frame of a second, doubled and lowered at the start of six seconds.
    if (frame != 0 && m == 0) {
        if (w == 0)
            Line(painter, settings.frame2, left, top + 2, right, top + 2);
        else
            Line(painter, settings.frame1, left, top, right, top);
    }

    const QPen* bottomPen = nullptr;
    // The last row and the last frame of six seconds get the strong line. Frames 5, 11, 17 and 23
    // of a second close its groups of six, while the counter columns leave out the weaker lines in
    // between.
    if (frame == rowCount - 1 || (m == 23 && w == FramesPerBlock - 1))
        bottomPen = &settings.frame2;
    else if (m == 23 || m == 5 || m == 11 || m == 17)
        bottomPen = &settings.frame1;
    else if (fieldId == SecondsFieldId || fieldId == FrameNumberFieldId)
        bottomPen = nullptr;
    else if (fieldId == vask::SoundFieldId)
        bottomPen = &settings.paleDash1;
    else
        bottomPen = &settings.pale1;
    if (bottomPen != nullptr)
        Line(painter, *bottomPen, left, bottom, right, bottom);

    const int inlineIndex = c.at.inlineIndex;
    if (c.lastColumn) {
        Line(painter, settings.frame2, right, top, right, bottom);
    } else if (fieldId == SecondsFieldId) {
        // The seconds column runs into the frame numbers.
    } else if (fieldId == FrameNumberFieldId) {
        Line(painter, settings.frame1, right, top, right, bottom);
    } else if (fieldId == vask::CellFieldId && inlineIndex == 0 && c.subColumnShown) {
        // A dashed line divides the main column from its own sub column. As this case comes before
        // the next one, the group line of such a track moves to the right edge of the sub column.
        Line(painter, settings.paleDash1, right, top, right, bottom);
    } else if (c.at.track == c.trackCount - 1 || c.at.track % 4 == 3) {
        // Closes a group of four tracks, at the indexes 3, 7, 11 and so on, and also the last
        // track of the field, whatever its index.
        Line(painter, settings.frame1, right, top, right, bottom);
    } else if (fieldId == vask::CellFieldId && inlineIndex == 1) {
        Line(painter, settings.pale1, right, top, right, bottom);
    } else if (fieldId == vask::ActionFieldId || fieldId == vask::SoundFieldId || fieldId == vask::CameraFieldId ||
               (fieldId == vask::CellFieldId && inlineIndex == 0)) {
        // Stops short of the second and six-frame lines.
        const int from = frame != 0 && frame % vask::FramesPerSecond == 0 ? top + 1 : top;
        Line(painter, settings.pale1, right, from, right, bottom - 1);
    }

    // The left edge of the table gets the strong line, one pixel inside the cell. The first tracks
    // of the sound, CELL and camera fields draw a line on their left edge, which divides the field
    // from the one before it.
    if (column == 0)
        Line(painter, settings.frame2, left + 1, top, left + 1, bottom);
    else if ((fieldId == vask::SoundFieldId || fieldId == vask::CellFieldId || fieldId == vask::CameraFieldId) &&
             c.at.track == 0 && inlineIndex == 0)
        Line(painter, settings.frame1, left, top, left, bottom);
}

// Chooses the step that draws a cell's text by field. The value is read once and handed on, so the
// onion skin compares with the same text that is drawn afterwards.
void TimeTableDelegatePrivate::PaintContent(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame) {
    const int fieldId = c.at.fieldId;
    const QString text = DisplayTextOf(c, column, frame);
    // A main CELL cell is tinted when the column to its right has a value on this frame. The bound
    // is tested first, as the last column has no neighbour.
    if (fieldId == vask::CellFieldId && c.at.inlineIndex == 0 && column + 1 < columnCount &&
        !document->CellValueAtColumn(column + 1, frame, 0, 0).isEmpty())
        painter->fillRect(r, vask::CellSecondInlineBrush);
    // Drawn before the cell's own text, so that the text of the current table lies on top.
    PaintOnionSkin(painter, r, c, frame, text);
    if (text.isEmpty()) {
        // An empty cell of these two fields may still hold a drawing from above and needs its bar.
        // In the other fields a run is written out with hyphens, so an empty cell has nothing to
        // show.
        if (fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId)
            PaintCutNumber(painter, r, c, column, frame, text);
        return;
    }
    switch (fieldId) {
    case vask::ActionFieldId:
        PaintCutNumber(painter, r, c, column, frame, text);
        break;
    case SecondsFieldId:
    case FrameNumberFieldId:
        PaintCounter(painter, r, c, frame, text);
        break;
    case vask::SoundFieldId:
        PaintSound(painter, r, c, column, frame, text);
        break;
    case vask::CellFieldId:
        if (c.at.inlineIndex >= 1)
            PaintMovePoint(painter, r, c, column, frame, text);
        else
            PaintCutNumber(painter, r, c, column, frame, text);
        break;
    case vask::CameraFieldId:
        PaintCamera(painter, r, c, column, frame);
        break;
    default:
        break;
    }
}

// Draws a drawing number, or what stands for it on an empty frame. An ACTION cell first shows its
// repeat or null mark; after that an empty cell looks up the value held from above, and a filled
// one draws its own text.
void TimeTableDelegatePrivate::PaintCutNumber(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame,
                                              const QString& text) {
    const QRect t = r.translated(0, 1);
    const QFont font = FontOf(c, column, frame);
    const int alignment = Qt::AlignCenter;
    const QString shown = vask::DisplayTextOfValue(text);
    if (c.at.fieldId == vask::ActionFieldId) {
        // The mark lies beside the value, at index 1 where the value is at index 0, so a frame can
        // have both.
        const QString& mark = document->CellValueAtColumn(column, frame, 1, 0);
        if (mark == NullCellToken) {
            painter->fillRect(r, vask::NullCellBrush);
        } else if (mark == HyphenToken) {
            painter->fillRect(r, vask::HyphenRunBrush);
            // On the top visible row a repeat run does not return here but falls through, so that
            // the number drawn or held there can still be read after scrolling. Elsewhere the
            // first frame of the run gets the repeat text and the following ones a bar.
            if (frame != topRow) {
                const bool first = frame == 0 || document->CellValueAtColumn(column, frame - 1, 1, 0) != HyphenToken;
                if (first)
                    DrawText(painter, TextStyle::Rep, t, vask::RepeatText, alignment, font, QPen());
                else
                    DrawText(painter, TextStyle::Bar, r, vask::DisplayTextOfValue(HyphenToken), alignment, font,
                             QPen());
                return;
            }
        } else if (mark == RepeatEditingToken) {
            painter->fillRect(r, vask::RepeatEditingBrush);
        }
    }
    if (shown.isEmpty()) {
        // Falls back to the frame that began the empty stretch. A negative start means that
        // nothing stands above.
        const int start = HeldStart(c, frame);
        if (start < 0)
            return;
        const QString& held = document->CellValueAtColumn(column, start, 0, 0);
        // Only plain values and tick symbols are held; after another kind of value the empty
        // frames stay without a bar.
        if (held.isEmpty() || !(vask::IsPlainCellValue(held) || vask::IsTickSymbol(held)))
            return;
        // The top visible row repeats the number itself, because its own frame may be scrolled out
        // of sight. With a drawing at 20 and the grid scrolled to 30, row 30 shows the number in
        // white and row 31 a bar.
        if (frame == topRow) {
            painter->fillRect(r, vask::HeldValueBrush);
            DrawText(painter, TextStyle::White, t, vask::DisplayTextOfValue(held), alignment, font, QPen());
        } else {
            DrawText(painter, TextStyle::Bar, r, vask::DisplayTextOfValue(HyphenToken), alignment, font, QPen());
        }
        return;
    }
    // ACTION numbers are bold. A CELL number is bold when the matching ACTION track has a plain
    // value on the same frame, which shows where the two layers change together.
    bool bold = c.at.fieldId == vask::ActionFieldId;
    if (!bold && c.matchingActionTrack >= 0) {
        bold = vask::IsPlainCellValue(document->CellValue(vask::ActionFieldId, c.matchingActionTrack, 0, frame, 0, 0));
    }
    DrawText(painter, bold ? TextStyle::Bold : TextStyle::Normal, t, shown, alignment, font, ForegroundOf(c, frame));
}

// The id of the entry decides how a sub column cell looks: 2 is plain text in the cell's font
// colour, 1 is a move with a coloured ground, and other ids draw nothing.
void TimeTableDelegatePrivate::PaintMovePoint(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame,
                                              const QString& text) {
    const int id = document->CellIdAtColumnEntry(c.at, frame, 0);
    const QFont font = FontOf(c, column, frame);
    if (id == 2) {
        DrawText(painter, TextStyle::Normal, r, text, Qt::AlignCenter, font, ForegroundOf(c, frame));
        return;
    }
    if (id != 1)
        return;
    QString label;
    if (text == HyphenToken) {
        painter->fillRect(r, vask::IdOneBrushes.at(1));
        int start = -1;
        int end = -1;
        // With a head at 10 and hyphens at 11 to 14, row 10 shows its own text and row 14 the
        // label, which is read from frame 10. The rows between get the brush alone.
        HyphenRun(c, frame, &start, &end);
        // The label of a move stands on the last frame of its run.
        if (frame != end || start < 0)
            return;
        label = document->CellValueAtColumn(column, start, 0, 1);
    } else {
        painter->fillRect(r, vask::IdOneBrushes.at(0));
        label = text;
    }
    painter->setFont(font);
    painter->setPen(settings.text);
    painter->drawText(r, Qt::AlignCenter, label);
}

// The first frame of a sound run carries the name; the frames below share out the dialogue, letter
// by letter. Each cell works out the positions of the whole line and draws the letters that touch
// it, so a single cell can be repainted by itself.
void TimeTableDelegatePrivate::PaintSound(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame,
                                          const QString& text) {
    int start = -1;
    int end = -1;
    if (!HyphenRun(c, frame, &start, &end))
        return;
    // Neighbouring tracks alternate between two brushes, so that runs side by side can be told
    // apart.
    const size_t parity = size_t(c.at.track % 2);
    QFont font = FontOf(c, column, frame);
    painter->setPen(vask::CellTextPen);
    if (frame == start) {
        // The name is set smaller to fit the cell, but not below one pixel, as QFont refuses a
        // pixel size of zero or less.
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, font.pixelSize() - SoundNameShrink));
        painter->fillRect(r, vask::RunHeadBrushes.at(parity));
        painter->setFont(font);
        painter->drawText(r.translated(0, 1), Qt::AlignCenter, text);
        return;
    }
    painter->fillRect(r, vask::RunBodyBrushes.at(parity));
    const QString line = document->CellValueAtColumn(column, start, 0, 1);
    // A block without dialogue has nothing to spread.
    if (line.isEmpty())
        return;
    painter->setFont(font);
    const int h = r.height();
    // The top of the first row below the head, measured from this cell. With a start at 10, frame
    // 12 goes up by one row height, so that each cell of the run computes from the same origin.
    const int y0 = r.top() - h * (frame - start - 1);
    // The rows below the head are divided evenly among the letters. For h = 20, a run from 10 to
    // 14 and two letters, a slot is 80 / 2 = 40 and the offset (40 - 20) / 2 = 10, so the letters
    // start 10 and 50 pixels below the head. The divisor is not zero, since an empty line has
    // returned above.
    const float slot = float(h * (end - start)) / float(line.size());
    const float offset = (slot - float(h)) * 0.5f;
    for (int j = 0; j < line.size(); ++j) {
        const int top = int(float(j) * slot + float(y0) + offset);
        const QRect place(r.left(), top, r.width(), h);
        // Keeps the letters whose place overlaps this cell. A letter that straddles two rows is
        // drawn by both, since the ground of the lower cell would otherwise cover its lower half.
        if (place.bottom() > r.top() && place.bottom() < r.bottom() + h)
            painter->drawText(place, Qt::AlignCenter, line.mid(j, 1));
    }
}

// The id and code of a camera run are read from its first frame, so the hyphen frames follow their
// head. Id 1 is text with a grey line below it, id 0 a camera work drawn as a shape; other ids
// draw nothing.
void TimeTableDelegatePrivate::PaintCamera(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame) {
    int start = -1;
    int end = -1;
    if (!HyphenRun(c, frame, &start, &end))
        return;
    const int id = document->CellIdAtColumn(column, start, 0);
    if (id == 1) {
        if (frame == start) {
            DrawText(painter, TextStyle::Normal, r, document->CellValueAtColumn(column, start, 0, 0), Qt::AlignCenter,
                     FontOf(c, column, frame), ForegroundOf(c, frame));
        } else {
            painter->setPen(QPen(CameraGrey));
            painter->setBrush(CameraGrey);
            Polygon(painter, vask::CameraMarkCentreLine(r), 0, 3);
        }
        return;
    }
    if (id != 0)
        return;
    bool isNumber = false;
    // A value that is not a number counts as code 0.
    int code = document->CellValueAtColumn(column, start, 0, 0).toInt(&isNumber);
    if (!isNumber)
        code = 0;
    // Passes the length of the run with its head and the position in it: for a run from 10 to 14,
    // frame 12 is position 2 of 5.
    PaintCameraWork(painter, r, code, end - start + 1, frame - start, frame, column);
    // Coordinates belong to the single frame and not to the run, so they are read at this frame.
    // They come after the shape and lie over it.
    if (c.coordKind > 0 && model != nullptr) {
        painter->setFont(model->CoordinateFont());
        painter->setPen(vask::CameraCoordTextPen);
        painter->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                          document->CellValueAtColumn(column, frame, 0, c.coordKind));
    }
}

// Draws the slice of a camera mark that falls on one frame. A shape that spans the run gets its
// length n and the position i, and the slices of neighbouring cells together make up the whole
// figure.
void TimeTableDelegatePrivate::PaintCameraWork(QPainter* painter, const QRect& r, int code, int n, int i, int frame,
                                               int column) {
    const CameraMarkStyle style = vask::CameraMarkStyleOfCode(code);
    const QPen grey = OnePixelPen(CameraGrey);
    painter->setPen(grey);
    // Fills other than grey begin with a white brush; a white outlined wedge changes its pens
    // further down.
    painter->setBrush(style.fill == CameraMarkFill::Grey ? QBrush(CameraGrey) : QBrush(WhiteColor));
    switch (style.shape) {
    case CameraMarkShape::None:
        // Leaves the function and not just the switch, so a code without a shape has no label
        // either.
        return;
    case CameraMarkShape::CentreLine:
        Polygon(painter, vask::CameraMarkCentreLine(r), 0, 3);
        break;
    case CameraMarkShape::OpeningWedge:
    case CameraMarkShape::ClosingWedge:
    case CameraMarkShape::CrossWedge: {
        const bool opening = style.shape == CameraMarkShape::OpeningWedge;
        const QVector<QPointF> p = opening ? vask::CameraMarkOpeningWedge(r, n, i)
                                   : style.shape == CameraMarkShape::ClosingWedge
                                       ? vask::CameraMarkClosingWedge(r, n, i)
                                       : vask::CameraMarkCrossWedge(r, n, i);
        if (style.fill != CameraMarkFill::WhiteOutlined) {
            Polygon(painter, p, 0, 3);
            break;
        }
        // A white fade: the white wedge, then its edges in grey.
        painter->setPen(OnePixelPen(WhiteColor));
        Polygon(painter, p, 0, 3);
        // The two sides are drawn in every frame, but the wide or closing edge in one frame alone;
        // otherwise a grey line would cross the wedge at each cell border.
        painter->setPen(grey);
        painter->drawLine(p.at(0), p.at(1));
        painter->drawLine(p.at(2), p.at(3));
        // An opening wedge is closed at the last frame of the run, the other two at the first.
        if (opening && i == n - 1)
            painter->drawLine(p.at(1), p.at(2));
        if (!opening && i == 0)
            painter->drawLine(p.at(3), p.at(0));
        break;
    }
    case CameraMarkShape::InsetBox:
        Polygon(painter, vask::CameraMarkInsetBox(r), 0, 3);
        break;
    case CameraMarkShape::Tag: {
        const QVector<QPointF> p = vask::CameraMarkTag(r);
        Polygon(painter, p, 0, 2);
        Polygon(painter, p, 3, 6);
        break;
    }
    case CameraMarkShape::RunArrow:
    case CameraMarkShape::RunArrowNarrow: {
        const QVector<QPointF> p = style.shape == CameraMarkShape::RunArrow ? vask::CameraMarkRunArrow(r, n, i)
                                                                            : vask::CameraMarkRunArrowNarrow(r, n, i);
        // The number of points tells which form this frame has: seven are a triangle and a
        // four-sided piece, otherwise there is just the four-sided one.
        if (p.size() == 7) {
            Polygon(painter, p, 0, 2);
            Polygon(painter, p, 3, 6);
        } else {
            Polygon(painter, p, 0, 3);
        }
        break;
    }
    case CameraMarkShape::Zigzag:
        // An open line and not an area, so it brings a wider pen and switches the brush off.
        painter->setPen(QPen(QBrush(CameraGrey), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPolyline(vask::CameraMarkZigzag(r, style.zigzagLevel));
        break;
    case CameraMarkShape::WedgePairOpeningRight:
    case CameraMarkShape::WedgePairOpeningLeft: {
        const QVector<QPointF> p = style.shape == CameraMarkShape::WedgePairOpeningRight
                                       ? vask::CameraMarkWedgePairOpeningRight(r, n, i)
                                       : vask::CameraMarkWedgePairOpeningLeft(r, n, i);
        // Eight points make two separate four-sided pieces, drawn one after the other.
        Polygon(painter, p, 0, 3);
        Polygon(painter, p, 4, 7);
        break;
    }
    }
    // The label has two lines, one on each of the first two frames. A run of a single frame shows
    // the first line alone.
    if (!style.labelled || i > 1)
        return;
    const vask::CameraWorkRow& row = vask::CameraWorkRowAt(code);
    const QString& label = i == 0 ? row.line1 : row.line2;
    if (label.isEmpty())
        return;
    ColumnPaint& c = Column(column);
    painter->setFont(FontOf(c, column, frame));
    painter->setPen(vask::CameraLabelPen);
    painter->drawText(r.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// Labels the time in the two counter columns. The seconds column writes on the last two frames of
// a second and leaves the others blank; the other column writes on every second frame.
void TimeTableDelegatePrivate::PaintCounter(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame,
                                            const QString& text) {
    const int d = frame - head;
    QFont font = model != nullptr ? model->FrameNumberFont() : QFont();
    painter->setPen(settings.secondText);
    if (c.at.fieldId == SecondsFieldId) {
        const int m = TimeTableModel::FrameInSecond(d);
        if (m != 22 && m != 23)
            return;
        // Frame 22 keeps the font of the frame numbers, and frame 23 takes the one of the second
        // numbers.
        if (model != nullptr && m == 23)
            font = model->SecondNumberFont();
        painter->setFont(font);
        painter->drawText(r.translated(3, -3), Qt::AlignLeft | Qt::AlignBottom, text);
        return;
    }
    // Counted from the head, d = 1, 3, 5 are labelled. A remainder of -1 is not zero either, so
    // odd frames within the head get their label too.
    if (d % 2 == 0)
        return;
    painter->setFont(font);
    painter->drawText(r.adjusted(0, 0, -3, -2), Qt::AlignRight | Qt::AlignBottom, text);
}

void TimeTableDelegatePrivate::PaintOnionSkin(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame,
                                              const QString& text) {
    if (!settings.onionSkin || currentTable < 1)
        return;
    const bool drawn =
        c.at.fieldId == vask::ActionFieldId || (c.at.fieldId == vask::CellFieldId && c.at.inlineIndex == 0);
    // The table before may have fewer tracks or rows than this one, so both are tested before the
    // document is asked for the cell.
    if (!drawn || c.at.track >= c.previousTrackCount || frame >= previousRows)
        return;
    const QString& previous =
        document->CellValueInTimeTable(currentTable - 1, c.at.fieldId, c.at.track, c.at.inlineIndex, frame, 0, 0);
    // A value that is the same in both tables is left out, as the red copy would just lie under
    // the same text.
    if (previous.isEmpty() || previous == text)
        return;
    const QFont font = model != nullptr ? model->CellFont() : QFont();
    DrawText(painter, TextStyle::Onion, r.translated(0, 1), vask::DisplayTextOfValue(previous), Qt::AlignCenter, font,
             QPen());
}

// Draws a stepped line around the replace frame. For frame 5 it runs down the right edge of rows 0
// to 5, along the bottom of row 5 and down the left edge from row 6 on. A negative frame means
// that the track has no such mark.
void TimeTableDelegatePrivate::PaintCellReplace(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame) {
    const int replace = c.cellReplaceFrame;
    if (replace < 0)
        return;
    painter->setPen(vask::CellReplacePen);
    // The right edge belongs to the last visible column of the track and the left edge to its main
    // column, so with a sub column shown the step spans both.
    if (frame <= replace && c.lastVisibleInline)
        painter->drawLine(r.right() - 1, r.top(), r.right() - 1, r.bottom());
    if (frame > replace && c.at.inlineIndex == 0)
        painter->drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
    if (frame == replace)
        painter->drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
}

} // namespace application
