#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace application {

// The book strip's decisions, apart from the widget: where the marks go, which list a point or a
// drop reaches, and how a list changes when a book moves. Field ids are the document's 0 to 5;
// a list index equal to the field's track count is the field's end list.

// A list grows to at most this many books through the strip.
constexpr int MaxBooksPerList = 10;
// A book's text holds at most this many characters, typed in the list table or in the dialog.
constexpr int MaxBookLength = 30;

// The strip's sizes (pixels) at a scale factor, each truncated.
struct BookMetrics {
    int leadGap = 0;
    int markHeight = 0;
    int topMargin = 0;
    int rowPitch = 0;

    static BookMetrics AtScale(double scale);
};

// One list as the layout sees it: where its anchor column starts (the grid's viewport x, used as
// the strip's x) and the text widths of its entries.
struct BookListPlace {
    bool anchorShown = false;
    int anchorX = 0;
    QVector<int> textWidths;
};

// Per field id: one entry per track, then one for the end list.
using BookListPlaces = std::array<QVector<BookListPlace>, 6>;
// Per field id and list: one rectangle per laid-out mark, in list order.
using BookRectLists = std::array<QVector<QVector<QRect>>, 6>;

struct BookMarkLayout {
    BookRectLists rects;
    // The height the expanded strip needs.
    int contentHeight = 0;
};

// Lays the marks of every list out below the buttons (buttonHeight), field after field and list
// after list. One stack of right edges is shared by all lists, so a mark goes below every earlier
// mark that would reach past its anchor's x + 1 and never overlaps one.
BookMarkLayout LayoutBookMarks(const BookListPlaces& lists, int buttonHeight, const BookMetrics& metrics);

// Where a track stands in the strip: from the x of its first sub-column to its right edge (the x of
// its last sub-column when that is hidden). A hidden track has left == right.
struct BookTrackSpan {
    int left = 0;
    int right = 0;
};

struct BookTrackSpans {
    std::array<QVector<BookTrackSpan>, 6> fields;

    // Between the field's first x and its last track's right edge, both inclusive.
    bool IsXInField(int fieldId, int x) const;
    // Inside the track's span, both ends inclusive; never for a hidden track.
    bool IsXInTrack(int fieldId, int track, int x) const;
    // The first track of the field holding x; -1 when none does.
    int TrackAt(int fieldId, int x) const;
};

struct BookListRef {
    int fieldId = -1;
    int listIndex = -1;

    bool IsValid() const { return fieldId >= 0 && listIndex >= 0; }
    bool operator==(const BookListRef& other) const { return fieldId == other.fieldId && listIndex == other.listIndex; }
};

// The list a double click or a tap-and-hold at x adds to or edits: a track of ACTION field 0 or of
// CELL (their end list over the field where no track holds x), the ACTION end list over the
// seconds column, the CELL end list over the first CAMERA column; none anywhere else.
BookListRef BookListForEditAt(const BookTrackSpans& spans, int x);

// A list a dragged book may land on, with the display track whose span must hold the pointer.
struct BookDropArea {
    BookListRef list;
    int displayFieldId = -1;
    int displayTrack = -1;
};

// The same areas as for editing, chosen for a drop at x; the list is invalid outside them.
BookDropArea BookDropAreaAt(const BookTrackSpans& spans, int x);

// A book may land when x lies in the area's display track and the target list has room, or, when
// moving, the target is the book's own list.
bool CanDropBook(const BookTrackSpans& spans, const BookDropArea& area, int x, const BookListRef& source,
                 int targetEntries, bool copy);

// Where a click at point lands among a list's marks: the entry whose mark holds it (edit), or the
// insert position, the number of marks whose top is at or above the point.
struct BookEditSpot {
    int editEntry = -1;
    int position = 0;
};
BookEditSpot BookEditSpotAt(const QVector<QRect>& rects, const QPoint& point);

// The insert position of a drop: the first mark whose bottom is at or below the point, else after
// the last mark.
int BookDropPosition(const QVector<QRect>& rects, const QPoint& point);

// A book released onto its own mark: nothing moves, its edit dialog opens instead.
bool IsBookSelfDrop(const BookListRef& source, int sourceEntry, const BookListRef& target, int position,
                    const QVector<QRect>& targetRects, const QPoint& point);

// The drag payload, "field_list_entry" in decimal, and its reading; false unless it is three
// numbers, none negative.
QString BookPayload(int fieldId, int listIndex, int entry);
bool ParseBookPayload(const QString& text, int* fieldId, int* listIndex, int* entry);

// Puts entry of source at position of target (null target: within source), removing it from
// where it was unless copying. Positions past the end append. False, and nothing changed, when
// the entry does not exist.
bool MoveBookEntry(QStringList& source, QStringList* target, int entry, int position, bool copy);

} // namespace application
