#include "book_info_widget.h"

namespace application {

BookInfoWidget::BookInfoWidget(double scale, double fontScale, TimeTableView* view, QWidget* parent)
    : QWidget(parent)
    , scale(scale)
    , fontScale(fontScale)
    , view(view) {}

BookInfoWidget::~BookInfoWidget() = default;

void BookInfoWidget::SetScale(double newScale, double newFontScale) {
    scale = newScale;
    fontScale = newFontScale;
}

void BookInfoWidget::Refresh() {}

void BookInfoWidget::FollowScroll() {}

} // namespace application
