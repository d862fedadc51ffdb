#pragma once

#include <QScopedPointer>
#include <QStyledItemDelegate>

namespace application {

class TimeTableDelegatePrivate;

// Paints every cell of the grid by itself: the sheet's ground, memo and attention tints, the frame
// lines of the one-second and six-second rhythm, the field's content (drawings and their held
// bars, repeat marks, dialogue, camera works and coordinates, the counters), the onion skin, the
// cell-replace line and the selection. Every paint reads the document again, so an edit shows as
// soon as its cell is repainted.
class TimeTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // parent: the grid view, whose top visible row names the drawing held there.
    explicit TimeTableDelegate(QObject* parent);
    ~TimeTableDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The view brackets each paint of its viewport with these, so the settings are read and the
    // runs around the shown rows found once a paint rather than once a cell. topRow is the top
    // visible row. A cell painted outside a bracket gets a bracket of its own.
    void BeginPaint(int firstRow, int lastRow, int topRow);
    void EndPaint();
    // Drops what the painter keeps of rows it has seen, so a table the grid left is not held.
    void ForgetRows();

private:
    QScopedPointer<TimeTableDelegatePrivate> d;
};

} // namespace application
