#include "working_lumo_filename_disp_widget.h"

namespace application {

WorkingLumoFilenameDispWidget::WorkingLumoFilenameDispWidget(QWidget* parent)
    : QLabel(parent) {}

} // namespace application
