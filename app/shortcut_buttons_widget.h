#pragma once

#include <QWidget>

namespace application {

// The row of command buttons beside the working-file label. The buttons arrive with the menu
// commands they trigger; until then the row is empty.
class ShortcutButtonsWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutButtonsWidget(QWidget* parent = nullptr);
};

} // namespace application
