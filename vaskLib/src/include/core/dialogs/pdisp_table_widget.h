#pragma once

#include <QTableWidget>

class QKeyEvent;

namespace vask {

// A read-only table whose arrow keys move through the rows; every other key goes on to the
// parent, so the shortcut key editor can capture it.
class PDispTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit PDispTableWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vask
