/*
 * Paints the time table's column header and turns clicks, tap and hold and section drags on it
 * into signals or document changes. Painting goes one section at a time, yet a caption spans a
 * whole track or field, so a section works out the full block it belongs to and repaints all of
 * it. Columns are read from the current document by section index, which only works while the
 * visual order equals the logical one. For that reason a drag is translated into a track move in
 * the document and the section itself is put back where it was.
 */
#include "time_table_header.h"

#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/field_background_brush.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/track_names.h"
#include "settings/pref_keys.h"
#include "track_header_lines.h"

#include <QAccessible>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

constexpr int LabelPixelSize = 10;
constexpr int BlockInset = 2;
constexpr int CameraLabelInset = 3;
using vask::FrameNumberFieldId;
using vask::SecondsFieldId;

// Indexed by a CAMERA track's coordinate kind.
const QStringList CameraCoordLabels = {
    QString(),           QStringLiteral("x"),  QStringLiteral("y"),  QStringLiteral("s"),
    QStringLiteral("r"), QStringLiteral("ax"), QStringLiteral("ay"),
};

// Pale1 leaves the switch and shares the last return with any value outside the enum, so a pen is
// returned in every case.
QPen StylePen(HeaderPen pen) {
    switch (pen) {
    case HeaderPen::Frame1:
        return PPrefInfo::Instance().PenValue(AppStyleFrame1Pen);
    case HeaderPen::Frame2:
        return PPrefInfo::Instance().PenValue(AppStyleFrame2Pen);
    case HeaderPen::Pale1:
        break;
    }
    return PPrefInfo::Instance().PenValue(AppStyleFramePale1Pen);
}

QPen TextPen() {
    return PPrefInfo::Instance().PenValue(AppStyleTextPen);
}

} // namespace

TimeTableHeader::TimeTableHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    setPalette(colours);
    setAutoFillBackground(true);
    setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum would otherwise widen very narrow columns.
    setMinimumSectionSize(1);
    // The same at every zoom: the model's size hint grows, the header does not.
    setFixedHeight(FixedHeight);
    // Movable sections are what make a drag emit sectionMoved, the signal OnSwapTrack turns into a
    // track move.
    setSectionsMovable(true);
    connect(this, &QHeaderView::sectionMoved, this, &TimeTableHeader::OnSwapTrack);
    vask::GrabTapAndHold(this);
}

TimeTableHeader::~TimeTableHeader() = default;

// Works out the block from the one section being painted: steps left by the widths before it, then
// takes the summed width. With sections 4 to 6 of widths 20, 10 and 10, and section 5 at x 120,
// the block starts at 100 and is 40 wide; the inset leaves 102 and 36. Hidden sections have size 0
// and so add nothing. The top and bottom rows are both inclusive, hence the + 1 in the height.
QRect TimeTableHeader::BlockRect(int top, int bottom, int firstSection, int lastSection, int currentSection) const {
    QRect block(sectionViewportPosition(currentSection), top, sectionSize(currentSection), bottom - top + 1);
    int before = 0;
    for (int section = firstSection; section < currentSection; ++section)
        before += sectionSize(section);
    int width = 0;
    for (int section = firstSection; section <= lastSection; ++section)
        width += sectionSize(section);
    block.moveLeft(block.left() - before);
    block.setWidth(width);
    return block.adjusted(BlockInset, BlockInset, -BlockInset, -BlockInset);
}

// The fill comes first because the same caption is drawn again for each section of the block;
// without it the text would pile up on itself.
void TimeTableHeader::DrawHeaderBlock(QPainter* painter, int top, int bottom, int firstSection, int lastSection,
                                      int currentSection, const QString& text, const QBrush& brush) const {
    const QRect block = BlockRect(top, bottom, firstSection, lastSection, currentSection);
    painter->fillRect(block, brush);
    painter->setPen(TextPen());
    painter->drawText(block, Qt::AlignCenter, text);
}

// The base class would repaint the affected sections, but paintSection does not show the
// selection, so that work is skipped.
void TimeTableHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // A reader of the screen is still told.
    if (QAccessible::isActive())
        QHeaderView::selectionChanged(selected, deselected);
}

void TimeTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const LumoDocument* document = CurrentDocument();
    // The header counts its sections from the model, not from the document, so an index the
    // document does not have is left unpainted.
    if (logicalIndex < 0 || logicalIndex >= document->ColumnCount())
        return;
    QFont font;
    font.setPixelSize(LabelPixelSize);
    painter->setFont(font);
    const LumoColumn column = document->ColumnAt(logicalIndex);
    const QBrush brush = vask::FieldBackgroundBrush(vask::FieldBackgroundBrushMap, column);
    painter->fillRect(rect, brush);

    // Splits the header into a field band above and a track band below. A height of 40 gives 19:
    // the upper band is rows 0 to 19, the lower 19 to 39, and the inset keeps the two blocks apart
    // on the shared row.
    const int mid = rect.height() / 2 - 1;
    // The inline index is the column's offset inside its track: column 7 with inline index 1 and
    // an inline count of 2 belongs to a track covering 6 to 7.
    const int firstOfTrack = logicalIndex - column.inlineIndex;
    const int lastOfTrack = firstOfTrack + vask::InlineCounts.value(column.fieldId) - 1;
    const QString name =
        model() != nullptr ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    DrawHeaderBlock(painter, mid, rect.bottom(), firstOfTrack, lastOfTrack, logicalIndex, name, brush);

    if (column.fieldId == vask::CameraFieldId) {
        // Drawn after the track name, whose block fill would erase it. Kind 0 and a kind outside
        // the list both give an empty label.
        const int kind = document->CameraCoordKind(column.fieldId, column.track);
        const QRect label =
            BlockRect(mid, rect.bottom(), firstOfTrack, lastOfTrack, logicalIndex).adjusted(0, 0, -CameraLabelInset, 0);
        painter->setPen(TextPen());
        painter->drawText(label, Qt::AlignRight, CameraCoordLabels.value(kind));
    }

    QString fieldName;
    int firstOfField = document->FirstColumnOfField(column.fieldId);
    int lastOfField = document->LastColumnOfField(column.fieldId);
    switch (column.fieldId) {
    case vask::ActionFieldId:
    case SecondsFieldId:
    case FrameNumberFieldId:
        // The two counter columns belong to the ACTION block.
        fieldName = QStringLiteral("ACTION");
        // All three fields must give the same range, or their sections would draw the caption at
        // different places.
        firstOfField = document->FirstColumnOfField(vask::ActionFieldId);
        lastOfField = document->LastColumnOfField(FrameNumberFieldId);
        break;
    case vask::SoundFieldId:
        fieldName = QStringLiteral("SOUND");
        break;
    case vask::CameraFieldId:
        fieldName = QStringLiteral("CAM");
        break;
    default:
        fieldName = QStringLiteral("CELL");
        break;
    }
    DrawHeaderBlock(painter, 0, mid, firstOfField, lastOfField, logicalIndex, fieldName, brush);

    HeaderSectionPlace place;
    place.column = column;
    place.displayColumn = logicalIndex;
    place.columnCount = document->ColumnCount();
    place.trackCount = document->TrackCount(column.fieldId);
    place.subColumnHidden =
        column.fieldId == vask::CellFieldId && document->IsInlineHidden(vask::CellFieldId, column.track, 1);
    // The lines come last, since the fills above would cover them.
    for (const HeaderLine& line : HeaderFrameLines(rect, place)) {
        painter->setPen(StylePen(line.pen));
        painter->drawLine(line.line);
    }
}

// The base class is called in every case because it starts the section drag. A press beyond the
// last section gives index -1 and sends no signal.
void TimeTableHeader::mousePressEvent(QMouseEvent* event) {
    const int section = logicalIndexAt(event->pos());
    if (event->button() == Qt::LeftButton) {
        if (section >= 0)
            emit SelectLayerKomasSignal(section);
    } else if (event->button() == Qt::RightButton) {
        if (section >= 0)
            emit SetConvertedAeCopyDataToClipboardSignal(section);
    }
    QHeaderView::mousePressEvent(event);
}

// Qt delivers an ordinary press before the double click, so the signal from mousePressEvent for
// that button has already gone out by now.
void TimeTableHeader::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ActivateSection(event->pos());
    } else if (event->button() == Qt::RightButton) {
        const int section = logicalIndexAt(event->pos());
        if (section >= 0) {
            emit ShowHideAfterFirstInlineSignal(section);
            headerDataChanged(Qt::Horizontal, 0, section);
        }
    }
}

bool TimeTableHeader::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        if (QGesture* hold = vask::StartedTapAndHold(this, gestures)) {
            // The hot spot is in global coordinates, while logicalIndexAt expects viewport ones.
            ActivateSection(viewport()->mapFromGlobal(hold->hotSpot().toPoint()));
            gestures->accept(hold);
            return true;
        }
    }
    return QHeaderView::event(event);
}

// Shared by the left double click and tap and hold. Sections of the SOUND and counter fields do
// nothing here.
void TimeTableHeader::ActivateSection(const QPoint& point) {
    const int section = logicalIndexAt(point);
    LumoDocument* document = CurrentDocument();
    if (section < 0 || section >= document->ColumnCount())
        return;
    const LumoColumn column = document->ColumnAt(section);
    if (column.fieldId == vask::ActionFieldId || column.fieldId == vask::CellFieldId) {
        emit ChangeLayerNameSignal(section);
    } else if (column.fieldId == vask::CameraFieldId) {
        // The remainder is taken twice because it can be negative in C++. With 7 kinds, a stored
        // -1 becomes 6 and steps on to 0, and a stored 9 becomes 2 and steps on to 3.
        const int kinds = CameraCoordLabels.size();
        // A loaded file may carry any number; it counts as its place in the cycle.
        const int kind = (document->CameraCoordKind(column.fieldId, column.track) % kinds + kinds) % kinds;
        document->SetCameraCoordKind(column.fieldId, column.track, (kind + 1) % kinds);
        emit ReloadTimeTableSignal();
    }
}

// Runs after the header has already moved the section. The visual indexes serve as document
// columns, which holds because each earlier drag was undone below.
void TimeTableHeader::OnSwapTrack(int, int oldVisualIndex, int newVisualIndex) {
    LumoDocument* document = CurrentDocument();
    const int columns = document->ColumnCount();
    bool moved = false;
    if (oldVisualIndex >= 0 && oldVisualIndex < columns && newVisualIndex >= 0 && newVisualIndex < columns) {
        const LumoColumn from = document->ColumnAt(oldVisualIndex);
        const LumoColumn to = document->ColumnAt(newVisualIndex);
        // Only a drop on another track of the same field counts. A drop within the track or on
        // another field changes nothing in the document, but the section still goes back.
        moved = from.fieldId == to.fieldId && from.track != to.track;
        if (moved) {
            document->MoveTrack(from.fieldId, from.track, to.track);
            // Names in these two fields follow the track's position, so after a move all of them
            // are set again, replacing whatever names the tracks had.
            if (from.fieldId == vask::SoundFieldId || from.fieldId == vask::CameraFieldId) {
                const bool upperCase = PPrefInfo::Instance().BoolValue(AppIsUppercaseTrackNamesInCell);
                const int tracks = document->TrackCount(from.fieldId);
                for (int track = 0; track < tracks; ++track)
                    document->SetTrackName(from.fieldId, track, vask::DefaultTrackName(from.fieldId, track, upperCase));
            }
        }
    }
    // Moving the section back emits sectionMoved too, which would enter this slot again and undo
    // the track move. A section dragged from 4 to 9 is returned with moveSection(9, 4).
    const bool wasBlocked = blockSignals(true);
    moveSection(newVisualIndex, oldVisualIndex);
    blockSignals(wasBlocked);
    // Has to wait until signals are unblocked, or the reload would be swallowed. A rejected drop
    // commits no edit.
    if (moved) {
        emit ReloadTimeTableSignal();
        DocumentHolder::CommitEdit();
    }
}

} // namespace application
