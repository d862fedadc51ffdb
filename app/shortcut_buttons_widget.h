#pragma once

#include <QWidget>

namespace application {

// The row of command buttons beside the working-file label: three check boxes and nine icon
// buttons, each bound to a menu command, so a click runs exactly what the menu or the key runs
// (with its enable condition) and a check box follows its command's check mark. Built after the
// commands and their handlers are registered.
class ShortcutButtonsWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int IconHeight = 16;
    static constexpr int ButtonSpacing = 10;

    explicit ShortcutButtonsWidget(QWidget* parent = nullptr);
};

} // namespace application
