#include "images_num_disp_widget.h"

namespace application {

ImagesNumDispWidget::ImagesNumDispWidget(QWidget* parent)
    : QWidget(parent) {}

ImagesNumDispWidget::~ImagesNumDispWidget() = default;

void ImagesNumDispWidget::Retranslate() {}

void ImagesNumDispWidget::Refresh() {}

void ImagesNumDispWidget::UpdateActionCount() {}

void ImagesNumDispWidget::UpdateCellCount() {}

} // namespace application
