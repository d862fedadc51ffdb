/*
 * Book names sit one per row, and a row is moved by hand when dropped, within one table or between
 * two tables of the same window, instead of through Qt's own model drop. SourceTable decides which
 * drags count; dropEvent then takes the item out of the source's current row and hands it to this
 * table. Names are typed in the delegate's line edit, opened by a double click or by Return.
 */
#include "book_info_table_widget.h"

#include "book_info_layout.h"
#include "core/text/text_catalogue.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

namespace application {

namespace {

constexpr int BookRowHeight = 20;
constexpr int HeaderHeight = 20;
constexpr int RowHeaderWidth = 26;
// Ten rows of 20 pixels, as many as MaxBooksPerList, plus 4 pixels; the hidden header takes none.
constexpr int TableHeight = 204;

} // namespace

BookInfoTableWidget::BookInfoTableWidget(QWidget* parent)
    : QTableWidget(parent) {
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setColumnCount(1);
    setHorizontalHeaderLabels({vask::Tr(QStringLiteral("BookName"))});
    horizontalHeader()->setFixedHeight(HeaderHeight);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(BookRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(RowHeaderWidth);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropOverwriteMode(false);
    setFixedHeight(TableHeight);
    setItemDelegate(new BookInfoTableDelegate(this));
}

void BookInfoTableWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A Return the open editor passed on must not start a second one.
        if (state() != EditingState && currentIndex().isValid())
            edit(currentIndex());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

BookInfoTableWidget* BookInfoTableWidget::SourceTable(QDropEvent* event) const {
    // The source is null for a drag from another application, and the cast gives null for other
    // widgets.
    auto* source = qobject_cast<BookInfoTableWidget*>(event->source());
    return source != nullptr && source->window() == window() ? source : nullptr;
}

void BookInfoTableWidget::dragEnterEvent(QDragEnterEvent* event) {
    BookInfoTableWidget* source = SourceTable(event);
    // An only row has nowhere else to go in its own table, but may still move to the other one.
    if (source == nullptr || (source == this && rowCount() <= 1)) {
        event->ignore();
        return;
    }
    QTableWidget::dragEnterEvent(event);
    event->acceptProposedAction();
}

void BookInfoTableWidget::dropEvent(QDropEvent* event) {
    BookInfoTableWidget* source = SourceTable(event);
    const int from = source != nullptr ? source->currentRow() : -1;
    if (from < 0) {
        event->ignore();
        return;
    }
    // The target is taken before the removal; below the last row is the end of the list.
    int to = indexAt(event->pos()).row();
    // Removing the row shortens its own table by one, so with 5 rows the end is index 4; another
    // table keeps its rows and appends at rowCount().
    if (to < 0)
        to = source == this ? rowCount() - 1 : rowCount();
    // takeItem passes ownership out of the source, so removeRow does not delete the item; it is
    // null for a cell that never had one.
    QTableWidgetItem* item = source->takeItem(from, 0);
    source->removeRow(from);
    insertRow(to);
    setItem(to, 0, item != nullptr ? item : new QTableWidgetItem(QString()));
    setCurrentCell(to, 0);

    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    // The move is done here; reporting no action keeps the drag's source from removing the (now
    // moved) selected row a second time.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

QWidget* BookInfoTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(MaxBookLength);
    return editor;
}

} // namespace application
