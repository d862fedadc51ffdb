#pragma once

#include <QWidget>

namespace application {

class TimeTableView;

// The strip of track books above the grid. Its marks, buttons and editing arrive with the book
// strip itself; until then it keeps the grid's scale and shows nothing.
class BookInfoWidget : public QWidget {
    Q_OBJECT
public:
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

private:
    double scale;
    double fontScale;
    TimeTableView* view;
};

} // namespace application
