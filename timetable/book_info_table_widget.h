#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>

namespace application {

// One list of the book list editor: a single column of book names; Return or Enter edits the
// current row, and rows are dragged within the table or over to the editor's other table.
class BookInfoTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit BookInfoTableWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A table of the same editor window, from which rows may come.
    BookInfoTableWidget* SourceTable(QDropEvent* event) const;
};

// Edits a book name in a frameless line edit of at most 30 characters.
class BookInfoTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace application
