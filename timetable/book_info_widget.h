#pragma once

#include "book_info_layout.h"

#include <QEvent>
#include <QFont>
#include <QPoint>
#include <QWidget>

#include <memory>

class QFontMetrics;
class QMimeData;

namespace vask {
class CommonButton;
}

namespace application {

class TimeTableView;

// The strip of books above the grid. Every track's book list hangs as a column of labelled marks
// from a stem over the track's column (the field's end list over the column after the field), the
// marks stacked so that long labels never overlap. Books are added and edited by double click or
// tap-and-hold, removed by a right double click, moved or copied (right button held) by dragging
// a mark; the edit button opens the list editor and the expand button collapses the strip. Every
// change is committed here, one undo step each.
class BookInfoWidget : public QWidget {
    Q_OBJECT
public:
    // Posted to the strip when a mark was dropped onto itself: its edit dialog opens once the drag
    // has ended.
    static constexpr QEvent::Type DeferredEditEvent = static_cast<QEvent::Type>(2000);

    BookInfoWidget(double scale, double fontScale, TimeTableView* view, QWidget* parent);
    ~BookInfoWidget() override;

    void SetScale(double scale, double fontScale);
    // Lays the marks out again from the document and the grid's columns.
    void Refresh();
    // Follows the grid's horizontal scrolling.
    void FollowScroll();

    double Scale() const { return scale; }
    double FontScale() const { return fontScale; }
    TimeTableView* View() const { return view; }
    bool IsExpanded() const { return expanded; }
    void SetExpanded(bool on);
    // The laid-out marks of a list (strip coordinates), one per entry, in list order; empty when
    // the list is not shown.
    QVector<QRect> BookRects(int fieldId, int listIndex) const;
    int ContentHeight() const { return contentHeight; }
    // The tracks' spans in strip coordinates, read from the grid now.
    BookTrackSpans TrackSpans() const;

    // Opens the single-book dialog for the mark at point, or to add a book at that place of the
    // list under point; commits what it changes.
    void AddOrEditBookAt(const QPoint& point);
    // Removes the first mark at point from its list, without asking, and commits.
    void RemoveBookAt(const QPoint& point);
    // Moves (or copies) a book into the target list at the place of point. A book released onto
    // its own mark moves nothing and opens its edit dialog once the drag has ended. True when a
    // list changed; the caller refreshes and commits.
    bool DropBookAt(int sourceFieldId, int sourceList, int sourceEntry, int targetFieldId, int targetList,
                    const QPoint& point, bool copy);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void OnEditButtonClicked();
    void OnExpandButtonClicked();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Relayout();
    // The height and background of the present state (expanded or collapsed).
    void UpdateLook();
    void PlaceButtons();
    void StartBookDrag(int fieldId, int listIndex, int entry, const QRect& mark);
    // The target of a drag event over this strip, or an invalid list when it may not land there.
    BookDropArea DropAreaFor(const QMimeData* data, const QPoint& point, bool copy, int* sourceField, int* sourceList,
                             int* sourceEntry) const;
    bool HasLaidOutMarks() const;
    int ButtonHeight() const;

    vask::CommonButton* editButton;
    vask::CommonButton* expandButton;
    bool expanded = true;
    double scale;
    double fontScale;
    TimeTableView* view;
    QFont font;
    std::unique_ptr<QFontMetrics> fontMetrics;
    BookRectLists bookRects;
    int contentHeight = 0;
    BookMetrics metrics;
    float leadY = 0;
    QPoint pendingEditPoint;
};

} // namespace application
