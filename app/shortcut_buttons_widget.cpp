#include "shortcut_buttons_widget.h"

namespace application {

ShortcutButtonsWidget::ShortcutButtonsWidget(QWidget* parent)
    : QWidget(parent) {}

} // namespace application
