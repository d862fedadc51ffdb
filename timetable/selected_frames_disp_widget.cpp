#include "selected_frames_disp_widget.h"

namespace application {

SelectedFramesDispWidget::SelectedFramesDispWidget(QWidget* parent)
    : QWidget(parent) {}

SelectedFramesDispWidget::~SelectedFramesDispWidget() = default;

void SelectedFramesDispWidget::SetSelection(const QModelIndexList&) {}

void SelectedFramesDispWidget::Retranslate() {}

} // namespace application
