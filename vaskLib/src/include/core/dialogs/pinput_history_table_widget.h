#pragma once

#include <QTableWidget>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;

namespace vask {

// The list of one input history: Return and Enter open the editor of the current row (and never
// reach the dialog's OK button), and rows are reordered by dragging them inside the table.
class PInputHistoryTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit PInputHistoryTableWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    // Moves the current row to the row under the drop position (the last row below the end).
    void dropEvent(QDropEvent* event) override;
};

} // namespace vask
