/*
 * Shows the ten-key buttons on a grid and turns left-button drags into a new arrangement. A press
 * records the button under the pointer, pointer moves turn it into a drag past the platform's
 * start distance, and the release maps the drop point to a cell and computes the moved positions.
 * The held button, the drag flag and the target cell are reset together on release and on cancel.
 * LayOut derives the extent, the widget size and the button places from the positions, so code
 * that replaces the positions has to call it afterwards.
 */
#include "ten_key_layout_board.h"

#include "core/text/text_catalogue.h"
#include "core/widgets/ppush_button.h"
#include "settings/ten_key_defaults.h"
#include "ten_key_dialog.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace application {

namespace {

// Fails IsStoredCell, so a drop that resolves to it leaves the arrangement unchanged, and it
// equals no painted cell, since those count from 0.
constexpr QPoint NoCell(-1, -1);

bool IsStoredCell(const QPoint& cell) {
    return cell.x() >= 0 && cell.x() <= MaxTenKeyGridCell && cell.y() >= 0 && cell.y() <= MaxTenKeyGridCell;
}

int Pitch(int size) {
    return size + TenKeyGridSpacing;
}

// The index along one axis of the cell under a coordinate; half of each gap belongs to either side.
int CellIndexAt(int coordinate, int size, int count) {
    // With a margin of 10, a gap of 6 and a size of 50, cell 0 covers 10 to 59. Coordinates 7 to
    // 62 then shift to 0 to 55 and give index 0, while 63 shifts to 56 and gives 1.
    const int shifted = coordinate - TenKeyGridMargin + TenKeyGridSpacing / 2;
    // Has to come before the division, which rounds toward zero: a small negative value would
    // otherwise count as cell 0.
    if (shifted < 0)
        return -1;
    const int index = shifted / Pitch(size);
    return index < count ? index : -1;
}

} // namespace

QVector<QPoint> MovedTenKeyButton(const QVector<QPoint>& positions, int index, const QPoint& cell) {
    QVector<QPoint> moved = positions;
    if (index < 0 || index >= positions.size() || !IsStoredCell(cell) || positions.at(index) == cell)
        return moved;
    const QPoint home = positions.at(index);
    // Runs before the dragged button gets its new cell, or the loop would send that button home
    // again. Two buttons stacked on the target both go to the old place.
    for (QPoint& position : moved) {
        if (position == cell)
            position = home;
    }
    moved[index] = cell;
    return moved;
}

QSize TenKeyBoardExtent(const QVector<QPoint>& positions) {
    int lastColumn = 0;
    int lastRow = 0;
    for (const QPoint& position : positions) {
        lastColumn = std::max(lastColumn, position.x());
        lastRow = std::max(lastRow, position.y());
    }
    // Indexes count from 0, so a last column of 3 gives 5 columns: 0 to 3 and a free one, unless
    // the cap cuts it.
    const int most = MaxTenKeyGridCell + 1;
    return QSize(std::min(lastColumn + 2, most), std::min(lastRow + 2, most));
}

TenKeyLayoutBoard::TenKeyLayoutBoard(QWidget* parent)
    : QWidget(parent) {
    // Without tracking, moves arrive only while a mouse button is down, and the open hand would
    // not show on hover.
    setMouseTracking(true);
    const QStringList texts = TenKeyButtonTexts();
    for (int index = 0; index < TenKeyButtonCount; ++index) {
        auto* button = new vask::PPushButton(0, 0, 0, 0, false, this);
        QFont font = button->font();
        font.setBold(true);
        font.setPixelSize(TenKeyButtonFontPixels);
        button->setFont(font);
        button->setFixedSize(TenKeyLargeButtonSize);
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(vask::Tr(texts.at(index)));
        // The board takes every press: a button here is only shown, never clicked.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        buttons.append(button);
    }
    SetPositions(TenKeyButtonPositions());
}

void TenKeyLayoutBoard::SetPositions(const QVector<QPoint>& newPositions) {
    positions = newPositions;
    // A short list is filled up with (0, 0) and a long one is cut, because LayOut reads a position
    // for each button index.
    positions.resize(TenKeyButtonCount);
    LayOut();
}

QRect TenKeyLayoutBoard::CellRect(const QPoint& cell) const {
    const QSize size = TenKeyLargeButtonSize;
    return QRect(
        QPoint(TenKeyGridMargin + cell.x() * Pitch(size.width()), TenKeyGridMargin + cell.y() * Pitch(size.height())),
        size);
}

QPoint TenKeyLayoutBoard::CellAt(const QPoint& point) const {
    const int column = CellIndexAt(point.x(), TenKeyLargeButtonSize.width(), extent.width());
    const int row = CellIndexAt(point.y(), TenKeyLargeButtonSize.height(), extent.height());
    return column < 0 || row < 0 ? NoCell : QPoint(column, row);
}

void TenKeyLayoutBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashed(palette().color(QPalette::Mid), 1, Qt::DashLine);
    for (int row = 0; row < extent.height(); ++row) {
        for (int column = 0; column < extent.width(); ++column) {
            const QPoint cell(column, row);
            const QRectF area = QRectF(CellRect(cell)).adjusted(0.5, 0.5, -0.5, -0.5);
            // Tested before the empty-cell case, so an occupied target lights up too. The dragged
            // button's old cell still counts as occupied, as positions change only on release.
            if (dragging && cell == targetCell) {
                QColor fill = palette().color(QPalette::Highlight);
                fill.setAlpha(90);
                painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
                painter.setBrush(fill);
                painter.drawRoundedRect(area, 4, 4);
            } else if (!positions.contains(cell)) {
                painter.setPen(dashed);
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(area, 4, 4);
            }
        }
    }
}

void TenKeyLayoutBoard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A release lost to another window must not leave the last button held.
    CancelDrag();
    pressed = ButtonAt(event->pos());
    if (pressed < 0)
        return;
    pressPoint = event->pos();
    grabOffset = event->pos() - buttons.at(pressed)->pos();
}

void TenKeyLayoutBoard::mouseMoveEvent(QMouseEvent* event) {
    // A move without the left button held means the release was missed, so the press is dropped
    // rather than followed.
    if (pressed >= 0 && !(event->buttons() & Qt::LeftButton))
        CancelDrag();
    if (pressed < 0) {
        setCursor(ButtonAt(event->pos()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    if (!dragging) {
        if ((event->pos() - pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging = true;
        setCursor(Qt::ClosedHandCursor);
        // This also moves the button to the end of the child list, the order ButtonAt searches
        // from the back.
        buttons.at(pressed)->raise();
    }
    buttons.at(pressed)->move(event->pos() - grabOffset);
    const QPoint cell = DropCellAt(event->pos());
    if (cell != targetCell) {
        targetCell = cell;
        update();
    }
    emit DragMoved(event->pos());
}

void TenKeyLayoutBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed < 0)
        return;
    // The gesture is copied and cleared first, so slots of PositionsChanged find no drag in
    // progress.
    const int index = pressed;
    const bool dragged = dragging;
    pressed = -1;
    dragging = false;
    targetCell = NoCell;
    setCursor(Qt::OpenHandCursor);
    if (!dragged)
        return;
    const QVector<QPoint> moved = MovedTenKeyButton(positions, index, DropCellAt(event->pos()));
    const bool changed = moved != positions;
    positions = moved;
    // Also puts a button let go off the grid back on its cell.
    LayOut();
    if (changed)
        emit PositionsChanged();
}

bool TenKeyLayoutBoard::CancelDrag() {
    if (pressed < 0)
        return false;
    const bool dragged = dragging;
    pressed = -1;
    dragging = false;
    targetCell = NoCell;
    if (dragged) {
        setCursor(ButtonAt(mapFromGlobal(QCursor::pos())) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
        LayOut();
    }
    return dragged;
}

// A scrolled board's hidden cells lie under other widgets, never under a drop.
QPoint TenKeyLayoutBoard::DropCellAt(const QPoint& point) const {
    return visibleRegion().contains(point) ? CellAt(point) : NoCell;
}

int TenKeyLayoutBoard::ButtonAt(const QPoint& point) const {
    // Later children lie on top; a stored arrangement may put two buttons on one cell.
    const QObjectList& children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const int index = buttons.indexOf(qobject_cast<QPushButton*>(*it));
        if (index >= 0 && buttons.at(index)->geometry().contains(point))
            return index;
    }
    return -1;
}

void TenKeyLayoutBoard::LayOut() {
    extent = TenKeyBoardExtent(positions);
    const QRect last = CellRect(QPoint(extent.width() - 1, extent.height() - 1));
    // QRect::right() is the last pixel inside, hence the + 1. Two columns of 50 with a margin of
    // 10 and a gap of 6 end at pixel 115, which makes the board 126 wide.
    setFixedSize(last.right() + 1 + TenKeyGridMargin, last.bottom() + 1 + TenKeyGridMargin);
    for (int index = 0; index < buttons.size(); ++index)
        buttons.at(index)->move(CellRect(positions.at(index)).topLeft());
    update();
}

} // namespace application
