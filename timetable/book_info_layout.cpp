/*
 * Places the marks of the book lists below buttonHeight and turns pointer positions into lists and
 * entries. A drag names its source in the text that BookPayload builds and ParseBookPayload reads;
 * BookDropAreaAt and CanDropBook judge the target, and MoveBookEntry changes the lists. An end
 * list is numbered one past the last track and is also reached through the first seconds or camera
 * track. Nothing is kept between calls: the track spans and mark rectangles are passed in each
 * time.
 */
#include "book_info_layout.h"

#include "model/lumo_constants.h"

#include <algorithm>

namespace application {

namespace {

using vask::SecondsFieldId;
// A mark is its text's width plus this much.
constexpr int MarkPadding = 10;
const QChar PayloadSeparator = QLatin1Char('_');

int TrackCountOf(const BookTrackSpans& spans, int fieldId) {
    return spans.fields[size_t(fieldId)].size();
}

} // namespace

BookMetrics BookMetrics::AtScale(double scale) {
    BookMetrics metrics;
    // The conversion cuts the fraction: at scale 1.5 the gap is 7, the height 21, the top margin 7
    // and the pitch 28.
    metrics.leadGap = int(5 * scale);
    metrics.markHeight = int(14 * scale);
    metrics.topMargin = int(5 * scale);
    metrics.rowPitch = int(19 * scale);
    return metrics;
}

// rightEdges is a stack with the right edge of each occupied row, and y is the top of the next
// free row. At scale 1 with buttonHeight 20, a list at 0 with widths 30 and 20 gives the edges 46
// and 36 and moves y to 58. A list at 40 then frees only the row ending at 36, so y returns to 39
// and its first mark has its top at 44.
BookMarkLayout LayoutBookMarks(const BookListPlaces& lists, int buttonHeight, const BookMetrics& metrics) {
    BookMarkLayout layout;
    int y = buttonHeight;
    layout.contentHeight = y;
    QVector<int> rightEdges;
    for (size_t fieldId = 0; fieldId < lists.size(); ++fieldId) {
        QVector<QVector<QRect>>& fieldRects = layout.rects[fieldId];
        for (const BookListPlace& list : lists[fieldId]) {
            // Added even for a list without marks, so that the index in fieldRects stays the list
            // number.
            fieldRects.append(QVector<QRect>());
            if (list.textWidths.isEmpty() || !list.anchorShown)
                continue;
            const int x = list.anchorX;
            // Rows are freed from the lowest upwards; a short mark above a longer one keeps its
            // row until the longer one has ended too.
            while (!rightEdges.isEmpty() && rightEdges.last() <= x + 1) {
                rightEdges.removeLast();
                y -= metrics.rowPitch;
            }
            layout.contentHeight = std::max(layout.contentHeight, y + list.textWidths.size() * metrics.rowPitch);
            const int left = x + 1 + metrics.leadGap;
            for (int width : list.textWidths) {
                const QRect mark(left, y + metrics.topMargin, width + MarkPadding, metrics.markHeight);
                fieldRects.last().append(mark);
                rightEdges.append(left + width + MarkPadding);
                y += metrics.rowPitch;
            }
        }
    }
    if (layout.contentHeight > buttonHeight)
        layout.contentHeight += metrics.topMargin;
    return layout;
}

bool BookTrackSpans::IsXInField(int fieldId, int x) const {
    if (fieldId < 0 || fieldId >= int(fields.size()))
        return false;
    const QVector<BookTrackSpan>& tracks = fields[size_t(fieldId)];
    return !tracks.isEmpty() && tracks.first().left <= x && x <= tracks.last().right;
}

bool BookTrackSpans::IsXInTrack(int fieldId, int track, int x) const {
    if (fieldId < 0 || fieldId >= int(fields.size()) || track < 0 || track >= fields[size_t(fieldId)].size())
        return false;
    const BookTrackSpan& span = fields[size_t(fieldId)].at(track);
    // Equal edges mean a track without width, which no point can hit. Both ends belong to the
    // span, so on a shared edge TrackAt returns the lower track.
    return span.left != span.right && span.left <= x && x <= span.right;
}

int BookTrackSpans::TrackAt(int fieldId, int x) const {
    if (fieldId < 0 || fieldId >= int(fields.size()))
        return -1;
    const int tracks = fields[size_t(fieldId)].size();
    for (int track = 0; track < tracks; ++track) {
        if (IsXInTrack(fieldId, track, x))
            return track;
    }
    return -1;
}

BookListRef BookListForEditAt(const BookTrackSpans& spans, int x) {
    if (spans.IsXInField(vask::ActionFieldId, x)) {
        const int track = spans.TrackAt(vask::ActionFieldId, x);
        // A point in the field but on no track means the end list, whose number is the track
        // count.
        return {vask::ActionFieldId, track >= 0 ? track : TrackCountOf(spans, vask::ActionFieldId)};
    }
    if (spans.IsXInField(SecondsFieldId, x)) {
        if (spans.IsXInTrack(SecondsFieldId, 0, x))
            return {vask::ActionFieldId, TrackCountOf(spans, vask::ActionFieldId)};
        return {};
    }
    if (spans.IsXInField(vask::CellFieldId, x)) {
        const int track = spans.TrackAt(vask::CellFieldId, x);
        return {vask::CellFieldId, track >= 0 ? track : TrackCountOf(spans, vask::CellFieldId)};
    }
    if (spans.IsXInField(vask::CameraFieldId, x)) {
        if (spans.IsXInTrack(vask::CameraFieldId, 0, x))
            return {vask::CellFieldId, TrackCountOf(spans, vask::CellFieldId)};
        return {};
    }
    return {};
}

// Stricter than BookListForEditAt: a gap inside ACTION or CELL gives no list. The area also names
// the track under the pointer, which for an end list is the seconds or camera track, not one of
// the list's own field.
BookDropArea BookDropAreaAt(const BookTrackSpans& spans, int x) {
    BookDropArea area;
    if (spans.IsXInField(vask::ActionFieldId, x)) {
        const int track = spans.TrackAt(vask::ActionFieldId, x);
        if (track >= 0)
            area = {{vask::ActionFieldId, track}, vask::ActionFieldId, track};
    } else if (spans.IsXInTrack(SecondsFieldId, 0, x)) {
        area = {{vask::ActionFieldId, TrackCountOf(spans, vask::ActionFieldId)}, SecondsFieldId, 0};
    } else if (spans.IsXInField(vask::CellFieldId, x)) {
        const int track = spans.TrackAt(vask::CellFieldId, x);
        if (track >= 0)
            area = {{vask::CellFieldId, track}, vask::CellFieldId, track};
    } else if (spans.IsXInTrack(vask::CameraFieldId, 0, x)) {
        area = {{vask::CellFieldId, TrackCountOf(spans, vask::CellFieldId)}, vask::CameraFieldId, 0};
    }
    return area;
}

bool CanDropBook(const BookTrackSpans& spans, const BookDropArea& area, int x, const BookListRef& source,
                 int targetEntries, bool copy) {
    if (!area.list.IsValid() || !spans.IsXInTrack(area.displayFieldId, area.displayTrack, x))
        return false;
    // Moving within a list does not lengthen it and is allowed even when it is full. Copying
    // there, or bringing a book from another list, needs a free place.
    return (!copy && area.list == source) || targetEntries < MaxBooksPerList;
}

BookEditSpot BookEditSpotAt(const QVector<QRect>& rects, const QPoint& point) {
    BookEditSpot spot;
    for (int entry = 0; entry < rects.size(); ++entry) {
        const QRect& mark = rects.at(entry);
        // Relies on the marks being ordered from top to bottom. With marks spanning 25 to 38 and
        // 44 to 57, y 40 lies in the gap: the first mark is passed and the second ends the search.
        if (mark.top() > point.y())
            break;
        if (mark.contains(point)) {
            spot.editEntry = entry;
            spot.position = entry;
            return spot;
        }
        ++spot.position;
    }
    return spot;
}

// Bottom edges decide, so a drop on a mark goes before it. For marks spanning 25 to 38 and 44 to
// 57, y 30 gives 0, y 40 gives 1 and y 60 gives 2, the end of the list.
int BookDropPosition(const QVector<QRect>& rects, const QPoint& point) {
    for (int entry = 0; entry < rects.size(); ++entry) {
        if (rects.at(entry).bottom() >= point.y())
            return entry;
    }
    return rects.size();
}

bool IsBookSelfDrop(const BookListRef& source, int sourceEntry, const BookListRef& target, int position,
                    const QVector<QRect>& targetRects, const QPoint& point) {
    return source == target && position == sourceEntry && position < targetRects.size() &&
           targetRects.at(position).contains(point);
}

QString BookPayload(int fieldId, int listIndex, int entry) {
    return QString::number(fieldId) + PayloadSeparator + QString::number(listIndex) + PayloadSeparator +
           QString::number(entry);
}

// The results are written only once all three numbers are read, so a failed call leaves them
// untouched. Negative numbers are refused, but upper limits are not checked here.
bool ParseBookPayload(const QString& text, int* fieldId, int* listIndex, int* entry) {
    const QStringList parts = text.split(PayloadSeparator);
    if (parts.size() != 3)
        return false;
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok || numbers[i] < 0)
            return false;
    }
    *fieldId = numbers[0];
    *listIndex = numbers[1];
    *entry = numbers[2];
    return true;
}

bool MoveBookEntry(QStringList& source, QStringList* target, int entry, int position, bool copy) {
    if (entry < 0 || entry >= source.size())
        return false;
    const QString book = source.at(entry);
    if (target == nullptr || target == &source) {
        const int at = std::clamp(position, 0, int(source.size()));
        // The position counts in the list as it was before the move. The book is inserted first,
        // which shifts the old entry by one if the new place is at or before it. Moving A in A, B,
        // C to position 2 gives A, B, A, C and then B, A, C.
        source.insert(at, book);
        if (!copy)
            source.removeAt(at <= entry ? entry + 1 : entry);
        return true;
    }
    target->insert(std::clamp(position, 0, int(target->size())), book);
    if (!copy)
        source.removeAt(entry);
    return true;
}

} // namespace application
