#include "current_frame_disp_widget.h"

namespace application {

CurrentFrameDispWidget::CurrentFrameDispWidget(QWidget* parent)
    : QWidget(parent) {}

CurrentFrameDispWidget::~CurrentFrameDispWidget() = default;

void CurrentFrameDispWidget::SetCurrentIndex(const QModelIndex&) {}

void CurrentFrameDispWidget::Retranslate() {}

} // namespace application
