#include "advertisement_widget.h"

namespace application {

AdvertisementWidget::AdvertisementWidget(QWidget* parent)
    : QWidget(parent) {}

// No feed address is known yet, so there is nothing to fetch and nothing to show.
void AdvertisementWidget::Retrieve() {}
void AdvertisementWidget::ShowNews() {}

} // namespace application
