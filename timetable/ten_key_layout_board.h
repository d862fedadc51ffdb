#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace application {

// The positions after the button `index` is let go over `cell`: it moves there, and whatever stood
// on that cell takes the button's old place. A cell off the stored range, or the button's own cell,
// changes nothing.
QVector<QPoint> MovedTenKeyButton(const QVector<QPoint>& positions, int index, const QPoint& cell);

// The columns and rows the layout editor shows: every button's cell and one free column and row
// past them, so a full pad still has empty cells to move a button to; never past the largest
// stored cell.
QSize TenKeyBoardExtent(const QVector<QPoint>& positions);

// The pad's large buttons on their grid cells, with the pad's captions and sizes, rearranged with
// the pointer (mouse, pen or finger): a button dragged onto an empty cell moves there, onto another
// button the two swap; let go off the grid it goes back. Empty cells show as dashed outlines.
class TenKeyLayoutBoard : public QWidget {
    Q_OBJECT
public:
    explicit TenKeyLayoutBoard(QWidget* parent = nullptr);

    void SetPositions(const QVector<QPoint>& positions);
    const QVector<QPoint>& Positions() const { return positions; }
    QPushButton* Button(int index) const { return buttons.value(index); }
    // Columns (width) and rows (height) shown.
    QSize Extent() const { return extent; }
    // A cell's rectangle in the board's coordinates.
    QRect CellRect(const QPoint& cell) const;
    // The cell under a board point, the gaps shared between their neighbours; (-1, -1) off the grid.
    QPoint CellAt(const QPoint& point) const;
    // Drops a press or drag whose release never came, or that the user gave up: the button goes
    // back to its cell and the release moves nothing. True when a button was being dragged.
    bool CancelDrag();

signals:
    // A drag changed the arrangement; Positions() holds it.
    void PositionsChanged();
    // The pointer moved a dragged button to this board point; a scrolled board shows it.
    void DragMoved(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The topmost button under a board point; -1 for none.
    int ButtonAt(const QPoint& point) const;
    // The cell a button let go at a board point lands on: CellAt where the board shows.
    QPoint DropCellAt(const QPoint& point) const;
    // Sizes the board to its extent and puts every button on its cell.
    void LayOut();

    QVector<QPoint> positions;
    QVector<QPushButton*> buttons;
    QSize extent;
    // The button under the last left press (-1: none); it follows the pointer once the pointer
    // has gone the platform's drag distance.
    int pressed = -1;
    bool dragging = false;
    QPoint pressPoint;
    // Where in the button it was taken, so it does not jump under the pointer.
    QPoint grabOffset;
    QPoint targetCell{-1, -1};
};

} // namespace application
