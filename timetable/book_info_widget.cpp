/*
 * Books are drawn as marks above the grid's columns, where they can be added, edited, deleted and
 * dragged. Relayout turns the document's texts and the view's column positions into bookRects,
 * which painting, hit testing and dropping all read, so it has to run after a change of texts,
 * scale or scroll position. An edit made on a mark writes the list with SetBookTexts, then calls
 * Refresh and DocumentHolder::CommitEdit. Double clicks, tap-and-hold and a posted event lead to
 * AddOrEditBookAt, while a drag carries its source's ids as text and ends in DropBookAt.
 */
#include "book_info_widget.h"

#include "book_info_edit_dialog.h"
#include "book_info_text_edit_dialog.h"
#include "core/base/pcolor_utils.h"
#include "core/base/pdesktop.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/common_button.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGestureEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace application {

using vask::LumoDocument;

namespace {

constexpr int ButtonWidth = 24;
constexpr int ButtonHeightPixels = 37;
constexpr int ButtonMarginTop = 7;
constexpr int ButtonMarginBottom = 6;
constexpr int ExpandButtonGap = 7;
constexpr int EditButtonGap = 14;
constexpr double BookFontPixels = 10;
constexpr double BaseLeadY = 12;
// Half-transparent red: a collapsed strip takes this ground when marks are laid out, so that books
// out of sight still show.
const QColor CollapsedTint(255, 0, 0, 128);

} // namespace

// The view and the current document must already exist, since SetScale runs Relayout from here and
// that reads both.
BookInfoWidget::BookInfoWidget(double scale, double fontScale, TimeTableView* view, QWidget* parent)
    : QWidget(parent)
    , editButton(new vask::CommonButton(ButtonMarginTop, ButtonMarginBottom, 0, 0, this))
    , expandButton(new vask::CommonButton(ButtonMarginTop, ButtonMarginBottom, 0, 0, this))
    , scale(scale)
    , fontScale(fontScale)
    , view(view) {
    editButton->setFixedSize(ButtonWidth, ButtonHeightPixels);
    editButton->setText(QStringLiteral("E"));
    expandButton->setFixedSize(ButtonWidth, ButtonHeightPixels);
    (connect(editButton, &QPushButton::clicked, this, &BookInfoWidget::OnEditButtonClicked) &&
     connect(expandButton, &QPushButton::clicked, this, &BookInfoWidget::OnExpandButtonClicked));
    font.setFamily(vask::BookFontFamily);
    // The strip is exactly as high as its minimum: the buttons, or the marks when expanded.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetExpanded(true);
    // Lays the marks out, which also sets the minimum height: at least the buttons'.
    SetScale(scale, fontScale);
    setAcceptDrops(true);
    vask::GrabTapAndHold(this);
    PlaceButtons();
}

BookInfoWidget::~BookInfoWidget() = default;

void BookInfoWidget::SetScale(double newScale, double newFontScale) {
    scale = newScale;
    fontScale = newFontScale;
    // Truncated but kept at 1 or more, because a font refuses a pixel size of 0: a font scale of
    // 1.25 gives 12, and 0.05 gives 1.
    font.setPixelSize(std::max(1, int(fontScale * BookFontPixels)));
    metrics = BookMetrics::AtScale(scale);
    leadY = float(BaseLeadY * scale);
    // QFontMetrics does not follow later changes of the font, so it is rebuilt after the new size
    // is set and before Relayout measures texts with it.
    fontMetrics = std::make_unique<QFontMetrics>(font);
    Relayout();
    update();
}

void BookInfoWidget::Refresh() {
    editButton->setEnabled(expanded);
    Relayout();
    update();
}

// Marks are kept in viewport coordinates, so each scroll step makes them stale and they are
// computed anew.
void BookInfoWidget::FollowScroll() {
    Relayout();
    update();
}

// Changes the state, the buttons and the look but lays nothing out; callers follow it with
// update().
void BookInfoWidget::SetExpanded(bool on) {
    expanded = on;
    editButton->setEnabled(expanded);
    expandButton->setIcon(
        style()->standardIcon(expanded ? QStyle::SP_TitleBarShadeButton : QStyle::SP_TitleBarUnshadeButton));
    UpdateLook();
}

// A field id or list index out of range gives an empty list, just like a list without marks.
QVector<QRect> BookInfoWidget::BookRects(int fieldId, int listIndex) const {
    if (fieldId < 0 || fieldId >= int(bookRects.size()))
        return {};
    return bookRects[size_t(fieldId)].value(listIndex);
}

int BookInfoWidget::ButtonHeight() const {
    return expandButton->height();
}

// Each span runs from the viewport x of the track's first sub-column to the x of its last one plus
// that column's scaled width, truncated. With the last column at 100, a width of 15 and a scale of
// 1.5, the right edge is int(122.5) = 122.
BookTrackSpans BookInfoWidget::TrackSpans() const {
    BookTrackSpans spans;
    const LumoDocument* document = CurrentDocument();
    const int columns = view->model() != nullptr ? view->model()->columnCount() : 0;
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const int tracks = document->TrackCount(fieldId);
        const int lastInline = vask::InlineCounts.value(fieldId) - 1;
        const double width = vask::FieldColumnWidths.value(fieldId) * scale;
        for (int track = 0; track < tracks; ++track) {
            const int first = document->ColumnOf(fieldId, track, 0);
            const int last = document->ColumnOf(fieldId, track, lastInline);
            // The grid may not know the table's columns yet; such a track is nowhere.
            BookTrackSpan span;
            if (first >= 0 && last >= 0 && last < columns) {
                span.left = view->columnViewportPosition(first);
                const int lastX = view->columnViewportPosition(last);
                span.right = view->isColumnHidden(last) ? lastX : int(lastX + width);
            }
            // Appended even when it stayed 0 to 0, so that an index into the vector remains the
            // track number.
            spans.fields[size_t(fieldId)].append(span);
        }
    }
    return spans;
}

// Collects one place per list, measures the texts of those whose anchor column is shown, and lets
// LayoutBookMarks stack them. The texts themselves are not kept; paintEvent reads them from the
// document again.
void BookInfoWidget::Relayout() {
    const LumoDocument* document = CurrentDocument();
    const int columns = view->model() != nullptr ? view->model()->columnCount() : 0;
    BookListPlaces places;
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const int tracks = document->TrackCount(fieldId);
        // The loop runs one past the last track for the end list: with 3 tracks, lists 0 to 2
        // belong to tracks and 3 is the end list.
        for (int list = 0; list <= tracks; ++list) {
            BookListPlace place;
            const QStringList texts = document->BookTexts(fieldId, list);
            // A track hangs its books over its first sub-column, an end list over the first column
            // of the next field; the last field's end list has no place.
            int anchor = -1;
            if (list < tracks)
                anchor = document->ColumnOf(fieldId, list, 0);
            else if (fieldId + 1 < vask::FieldCount && document->TrackCount(fieldId + 1) > 0)
                anchor = document->ColumnOf(fieldId + 1, 0, 0);
            // A list without books, or whose anchor is missing, unknown to the view's model or
            // hidden, keeps its place but gets no widths.
            if (!texts.isEmpty() && anchor >= 0 && anchor < columns && !view->isColumnHidden(anchor)) {
                place.anchorShown = true;
                place.anchorX = view->columnViewportPosition(anchor);
                for (const QString& text : texts)
                    place.textWidths.append(fontMetrics->boundingRect(text).width());
            }
            // Added for every list, with or without an anchor, so that positions in bookRects
            // match the document's list indexes.
            places[size_t(fieldId)].append(place);
        }
    }
    const BookMarkLayout layout = LayoutBookMarks(places, ButtonHeight(), metrics);
    bookRects = layout.rects;
    contentHeight = layout.contentHeight;
    // Comes last because it reads both bookRects and contentHeight.
    UpdateLook();
}

// Looks at the layout, not the document: books whose anchor column is hidden were given no widths
// and do not count here.
bool BookInfoWidget::HasLaidOutMarks() const {
    for (const QVector<QVector<QRect>>& lists : bookRects) {
        for (const QVector<QRect>& rects : lists) {
            if (!rects.isEmpty())
                return true;
        }
    }
    return false;
}

void BookInfoWidget::UpdateLook() {
    QPalette colours = palette();
    // White when expanded; when collapsed, the tint if there are marks and the palette's disabled
    // base colour if there are none.
    QColor ground = Qt::white;
    if (!expanded)
        ground = HasLaidOutMarks() ? CollapsedTint : colours.color(QPalette::Disabled, QPalette::Base);
    // Every scroll step lays the marks out again; the palette changes only with the state.
    if (colours.color(QPalette::Active, QPalette::Window) != ground ||
        colours.color(QPalette::Disabled, QPalette::Window) != ground) {
        // Set for all colour groups, so the ground stays the same when the strip is disabled or
        // its window inactive.
        colours.setColor(QPalette::All, QPalette::Window, ground);
        setPalette(colours);
    }
    setAutoFillBackground(true);
    // With a contentHeight of 90 the strip is 90 high when expanded and 37, the buttons' height,
    // when collapsed. sizeHint returns this minimum, and updateGeometry makes the parent's layout
    // ask for it again.
    setMinimumHeight(expanded ? std::max(contentHeight, ButtonHeight()) : ButtonHeight());
    updateGeometry();
}

// EditButtonGap covers both gaps, the one at the right edge and the one between the buttons. In a
// strip 200 wide, the expand button goes to x 169 and the Edit button to 138, which ends at 162
// and leaves 7 pixels between them.
void BookInfoWidget::PlaceButtons() {
    expandButton->move(width() - expandButton->width() - ExpandButtonGap, 0);
    editButton->move(width() - expandButton->width() - editButton->width() - EditButtonGap, 0);
}

// The width is 2 * 24 + 7 + 14 = 69, at which PlaceButtons puts the Edit button at x 7.
QSize BookInfoWidget::sizeHint() const {
    return QSize(2 * ButtonWidth + ExpandButtonGap + EditButtonGap, minimumHeight());
}

QSize BookInfoWidget::minimumSizeHint() const {
    return sizeHint();
}

void BookInfoWidget::resizeEvent(QResizeEvent* event) {
    PlaceButtons();
    QWidget::resizeEvent(event);
}

void BookInfoWidget::paintEvent(QPaintEvent*) {
    if (!expanded)
        return;
    const LumoDocument* document = CurrentDocument();
    QPainter painter(this);
    painter.setFont(font);
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const QVector<QVector<QRect>>& lists = bookRects[size_t(fieldId)];
        for (int list = 0; list < lists.size(); ++list) {
            const QVector<QRect>& rects = lists.at(list);
            // Also needed for the stem below, which reads the first rectangle.
            if (rects.isEmpty())
                continue;
            const QStringList texts = document->BookTexts(fieldId, list);
            // The texts are read now while the rectangles date from the last layout; the smaller
            // count keeps the loop inside both if the document has changed in between.
            const int shown = std::min(int(texts.size()), int(rects.size()));
            for (int entry = 0; entry < shown; ++entry) {
                const QRect& mark = rects.at(entry);
                painter.fillRect(mark, vask::BookLabelBrush);
                painter.setPen(vask::BookTextPen);
                painter.drawText(mark, Qt::AlignCenter, texts.at(entry));
                painter.setPen(vask::BookLinePen);
                // The lead line's height is counted from topMargin above the mark: with a mark top
                // of 50, a margin of 4 and a leadY of 12 it lies at 58.
                const int leadLineY = int(mark.top() - metrics.topMargin + leadY);
                painter.drawLine(mark.left() - metrics.leadGap, leadLineY, mark.left(), leadLineY);
            }
            // One stem per list, from the outer end of the first mark's lead line down to
            // contentHeight.
            const QRect& first = rects.first();
            const int stemX = first.left() - metrics.leadGap;
            painter.setPen(vask::BookLinePen);
            painter.drawLine(stemX, int(first.top() - metrics.topMargin + leadY), stemX, contentHeight);
        }
    }
}

void BookInfoWidget::OnEditButtonClicked() {
    // Without a time table there is nowhere to keep books.
    if (CurrentDocument()->CurrentTimeTableIndex() < 0)
        return;
    BookInfoEditDialog dialog(this);
    // A cancelled dialog leads to neither a new layout nor a commit.
    if (dialog.exec() != QDialog::Accepted)
        return;
    Relayout();
    SetExpanded(expanded);
    update();
    DocumentHolder::CommitEdit();
}

// Marks stay laid out while the strip is collapsed, so switching needs no Relayout, only the new
// height, colour and icon.
void BookInfoWidget::OnExpandButtonClicked() {
    SetExpanded(!expanded);
    update();
}

// The x alone chooses the list; the whole point then decides whether a mark of that list is edited
// or a new book is inserted between its marks.
void BookInfoWidget::AddOrEditBookAt(const QPoint& point) {
    if (CurrentDocument()->CurrentTimeTableIndex() < 0)
        return;
    const BookListRef ref = BookListForEditAt(TrackSpans(), point.x());
    if (!ref.IsValid())
        return;
    LumoDocument* document = CurrentDocument();
    const QStringList list = document->BookTexts(ref.fieldId, ref.listIndex);
    const BookEditSpot spot = BookEditSpotAt(BookRects(ref.fieldId, ref.listIndex), point);
    const bool editMode = spot.editEntry >= 0;
    // The limit stops only additions: in a list of 10 books, a click on a mark still opens that
    // book.
    if (!editMode && list.size() >= MaxBooksPerList)
        return;
    const QString text = editMode ? list.value(spot.editEntry) : QString();
    QStringList history = vask::PPrefInfo::Instance().InputHistory(InputHistoryBookInfo);
    // Puts the current name among the choices even if the history no longer holds it; for a new
    // book this is an empty first entry.
    if (!history.contains(text))
        history.prepend(text);

    const QString title = vask::Tr(editMode ? QStringLiteral("EditBook") : QStringLiteral("AddBook"));
    QPointer<BookInfoTextEditDialog> dialog =
        new BookInfoTextEditDialog(title, history, text, ref.fieldId, ref.listIndex, spot.position, editMode, this);
    vask::PWindowManager::Instance().ExecModeless(dialog);
    // The dialog is a child of this strip and can be destroyed with it during the run. The
    // QPointer is null then, and no member may be touched any more.
    if (!dialog)
        return;
    const bool accepted = dialog->result() == QDialog::Accepted;
    const bool deleteRequested = dialog->DeleteRequested();
    const int position = dialog->Position();
    const QString result = dialog->Text();
    dialog->deleteLater();
    if (!accepted)
        return;

    // The list is read again because it may have changed while the dialog ran, so the position is
    // checked against its present size.
    QStringList current = document->BookTexts(ref.fieldId, ref.listIndex);
    if (deleteRequested) {
        if (position < 0 || position >= current.size())
            return;
        current.removeAt(position);
        document->SetBookTexts(ref.fieldId, ref.listIndex, current);
        Refresh();
        DocumentHolder::CommitEdit();
        return;
    }
    // An edit whose position no longer exists becomes an insertion, clamped to the list: position
    // 5 in a list of 2 books appends at 2.
    if (editMode && position >= 0 && position < current.size())
        current[position] = result;
    else
        current.insert(std::clamp(position, 0, int(current.size())), result);
    document->SetBookTexts(ref.fieldId, ref.listIndex, current);
    Refresh();
    DocumentHolder::CommitEdit();
    // Only a name that was added or edited enters the history; a deletion has returned before
    // this.
    vask::PPrefInfo::Instance().AddInputHistory(InputHistoryBookInfo, result);
}

// Deletes without asking the book whose mark holds the point; a point outside the marks changes
// nothing.
void BookInfoWidget::RemoveBookAt(const QPoint& point) {
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const QVector<QVector<QRect>>& lists = bookRects[size_t(fieldId)];
        for (int list = 0; list < lists.size(); ++list) {
            const QVector<QRect>& rects = lists.at(list);
            for (int entry = 0; entry < rects.size(); ++entry) {
                if (!rects.at(entry).contains(point))
                    continue;
                LumoDocument* document = CurrentDocument();
                QStringList texts = document->BookTexts(fieldId, list);
                if (entry >= texts.size())
                    return;
                texts.removeAt(entry);
                document->SetBookTexts(fieldId, list, texts);
                Refresh();
                DocumentHolder::CommitEdit();
                // Refresh has replaced bookRects, so the rects reference is no longer valid and
                // the loops must not go on.
                return;
            }
        }
    }
}

// Returns true only when the document was changed; the caller then has to refresh the strip and
// commit the edit.
bool BookInfoWidget::DropBookAt(int sourceFieldId, int sourceList, int sourceEntry, int targetFieldId, int targetList,
                                const QPoint& point, bool copy) {
    LumoDocument* document = CurrentDocument();
    // Checks ids that were read from the drag's text; a list equal to the track count is allowed
    // because it is the end list.
    auto isList = [document](int fieldId, int list) {
        return fieldId >= 0 && fieldId < vask::FieldCount && list >= 0 && list <= document->TrackCount(fieldId);
    };
    if (!isList(sourceFieldId, sourceList) || !isList(targetFieldId, targetList))
        return false;
    QStringList source = document->BookTexts(sourceFieldId, sourceList);
    if (sourceEntry < 0 || sourceEntry >= source.size())
        return false;
    const QVector<QRect> rects = BookRects(targetFieldId, targetList);
    const int position = BookDropPosition(rects, point);
    const BookListRef from{sourceFieldId, sourceList};
    const BookListRef to{targetFieldId, targetList};
    // The edit dialog is opened through a posted event, so this drop handler can return before the
    // dialog's run begins. The point is kept for event(), and false tells the caller that there is
    // nothing to commit.
    if (IsBookSelfDrop(from, sourceEntry, to, position, rects, point)) {
        pendingEditPoint = point;
        QCoreApplication::postEvent(this, new QEvent(DeferredEditEvent));
        return false;
    }
    // Within one list, removal and insertion must work on the same copy; with two copies, the
    // second SetBookTexts would overwrite the first.
    if (from == to) {
        MoveBookEntry(source, nullptr, sourceEntry, position, copy);
        document->SetBookTexts(sourceFieldId, sourceList, source);
        return true;
    }
    QStringList target = document->BookTexts(targetFieldId, targetList);
    MoveBookEntry(source, &target, sourceEntry, position, copy);
    document->SetBookTexts(targetFieldId, targetList, target);
    // When copying, the source list is unchanged and needs no writing back.
    if (!copy)
        document->SetBookTexts(sourceFieldId, sourceList, source);
    return true;
}

// A hold on a mark starts a drag, and a hold elsewhere goes to AddOrEditBookAt. A gesture that is
// no newly started hold, or that reaches a disabled strip, is left to QWidget.
bool BookInfoWidget::event(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestures = static_cast<QGestureEvent*>(event);
        QGesture* hold = vask::StartedTapAndHold(this, gestures);
        if (hold != nullptr && isEnabled()) {
            gestures->accept(hold);
            // The gesture's hot spot is in screen coordinates, while the marks are in the strip's
            // own.
            const QPoint spot = mapFromGlobal(hold->hotSpot().toPoint());
            for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
                const QVector<QVector<QRect>>& lists = bookRects[size_t(fieldId)];
                for (int list = 0; list < lists.size(); ++list) {
                    const QVector<QRect>& rects = lists.at(list);
                    for (int entry = 0; entry < rects.size(); ++entry) {
                        if (rects.at(entry).contains(spot)) {
                            StartBookDrag(fieldId, list, entry, rects.at(entry));
                            // The drop runs during StartBookDrag and may have replaced bookRects,
                            // so the loops end here.
                            return true;
                        }
                    }
                }
            }
            AddOrEditBookAt(mapFromGlobal(QCursor::pos()));
            return true;
        }
    } else if (event->type() == DeferredEditEvent) {
        // Posted by DropBookAt when a book was released onto its own mark.
        AddOrEditBookAt(pendingEditPoint);
        return true;
    }
    return QWidget::event(event);
}

void BookInfoWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // bookRects stays filled while collapsed, so without this test a double click could reach
    // marks that are not drawn.
    if (!expanded)
        return;
    if (event->button() == Qt::LeftButton)
        AddOrEditBookAt(event->pos());
    else if (event->button() == Qt::RightButton)
        RemoveBookAt(event->pos());
}

// The drag carries only the book's place, not its name: entry 1 of list 2 in field 0 travels as
// "0_2_1".
void BookInfoWidget::StartBookDrag(int fieldId, int listIndex, int entry, const QRect& mark) {
    auto* drag = new QDrag(this);
    QPixmap picture(mark.size());
    picture.fill(Qt::transparent);
    // Paints just the mark's part of the strip into the picture, by way of paintEvent.
    render(&picture, QPoint(), QRegion(mark), DrawWindowBackground | DrawChildren);
    drag->setPixmap(vask::DimmedPixmap(picture, true));
    // The pointer holds the picture at its bottom left corner, so the picture stays above the
    // pointer and does not cover the spot below it.
    drag->setHotSpot(QPoint(0, mark.height()));
    auto* data = new QMimeData;
    data->setText(BookPayload(fieldId, listIndex, entry));
    drag->setMimeData(data);
    vask::NudgeCursor();
    // Blocks until the book is released, and dropEvent runs within this call. Copying is not
    // offered as a Qt action; the handlers decide it from the right mouse button.
    drag->exec(Qt::MoveAction);
}

// Both the move and the drop handler ask here, so a place shown as allowed is judged by the same
// rules on release. It also fills in the source ids read from the payload; the result is invalid
// if the text, the position or the target's room rules the drop out.
BookDropArea BookInfoWidget::DropAreaFor(const QMimeData* data, const QPoint& point, bool copy, int* sourceField,
                                         int* sourceList, int* sourceEntry) const {
    if (data == nullptr || !data->hasText() || !ParseBookPayload(data->text(), sourceField, sourceList, sourceEntry))
        return {};
    const BookTrackSpans spans = TrackSpans();
    const BookDropArea area = BookDropAreaAt(spans, point.x());
    if (!area.list.IsValid())
        return {};
    const int entries = CurrentDocument()->BookTexts(area.list.fieldId, area.list.listIndex).size();
    if (!CanDropBook(spans, area, point.x(), {*sourceField, *sourceList}, entries, copy))
        return {};
    return area;
}

// Only the strip's own drags enter, and only while it is expanded; the position is judged later,
// on each move.
void BookInfoWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (!expanded || event->source() != this) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void BookInfoWidget::dragMoveEvent(QDragMoveEvent* event) {
    int field = 0;
    int list = 0;
    int entry = 0;
    // Holding the right button turns the move into a copy, which changes whether a full list can
    // take the book.
    const bool copy = event->mouseButtons().testFlag(Qt::RightButton);
    if (event->source() != this ||
        !DropAreaFor(event->mimeData(), event->pos(), copy, &field, &list, &entry).list.IsValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void BookInfoWidget::dropEvent(QDropEvent* event) {
    int field = 0;
    int list = 0;
    int entry = 0;
    const bool copy = event->mouseButtons().testFlag(Qt::RightButton);
    // A drag from elsewhere gets the default area, whose list is invalid, without its data being
    // read.
    const BookDropArea area = event->source() == this
                                  ? DropAreaFor(event->mimeData(), event->pos(), copy, &field, &list, &entry)
                                  : BookDropArea();
    if (!area.list.IsValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A book dropped onto its own mark gives false, so neither a refresh nor a commit follows.
    if (DropBookAt(field, list, entry, area.list.fieldId, area.list.listIndex, event->pos(), copy)) {
        Refresh();
        DocumentHolder::CommitEdit();
    }
}

} // namespace application
