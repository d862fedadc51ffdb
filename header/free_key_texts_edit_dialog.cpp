/*
 * Lets the user edit a list of key/value pairs in a two-column table and writes it to the current
 * document on OK. The dialog's constructor copies the pairs into table items; typing, dragging and
 * the three buttons then change the table alone, so Cancel has nothing to take back. The delegate
 * supplies the cell editors with their length limits. OK gathers the rows in their shown order, so
 * a row's place in the table is its place in the stored list.
 */
#include "header/free_key_texts_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/gui/ptable_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;
// The row buttons are this narrow unless their texts need more.
constexpr int RowButtonWidth = 30;

} // namespace

FreeKeyTextTableWidget::FreeKeyTextTableWidget(QWidget* parent)
    : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("value")});
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double click is the one trigger set here; Return and Enter are handled in keyPressEvent.
    setEditTriggers(QAbstractItemView::DoubleClicked);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setFixedHeight(20);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    setColumnWidth(KeyColumn, 80);
    setFixedHeight(220);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    // With overwrite mode off the view aims drops at places between rows instead of at the
    // contents of a cell.
    setDragDropOverwriteMode(false);
}

void FreeKeyTextTableWidget::keyPressEvent(QKeyEvent* event) {
    // Key_Enter is the key on the number pad. Without a current cell there is nothing to edit, and
    // the key goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        edit(currentIndex());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FreeKeyTextTableWidget::dragEnterEvent(QDragEnterEvent* event) {
    // Drags from other widgets are refused, and a single row has no other place to go.
    if (event->source() != this || rowCount() < 2) {
        event->ignore();
        return;
    }
    // The view's own handling keeps the drop indicator and the scrolling at the edges.
    QTableWidget::dragEnterEvent(event);
    event->acceptProposedAction();
}

void FreeKeyTextTableWidget::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTableWidget::dragMoveEvent(event);
    event->acceptProposedAction();
}

void FreeKeyTextTableWidget::dropEvent(QDropEvent* event) {
    if (event->source() != this || currentRow() < 0) {
        event->ignore();
        return;
    }
    DropCurrentRowAt(event->pos());
    // The base dropEvent is not called, so its closing work is done here: without it the view
    // would stay in its dragging state.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    // The row was moved here. An internal move offers no copy, so only "no action" keeps the drag's
    // source from removing the selected (just moved) row once more.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void FreeKeyTextTableWidget::DropCurrentRowAt(const QPoint& position) {
    const int from = currentRow();
    if (from < 0)
        return;
    // rowAt gives -1 below the last row, which stands for the end of the table.
    int to = rowAt(position.y());
    if (to < 0)
        to = rowCount() - 1;
    // The texts are copied first because removeRow deletes the items of the row.
    const QString key = item(from, KeyColumn) != nullptr ? item(from, KeyColumn)->text() : QString();
    const QString value = item(from, ValueColumn) != nullptr ? item(from, ValueColumn)->text() : QString();
    removeRow(from);
    // The target is not adjusted for the removed row, and that gives the two landing sides. With
    // rows A B C D, A dropped on C (0 to 2) gives B C A D, and D dropped on B (3 to 1) gives A D B
    // C. The target is at most the old last row, which after the removal equals the row count and
    // is still valid for inserting.
    insertRow(to);
    setItem(to, KeyColumn, new QTableWidgetItem(key));
    setItem(to, ValueColumn, new QTableWidgetItem(value));
    setCurrentCell(to, KeyColumn);
}

QWidget* FreeKeyTextTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (index.column() == KeyColumn) {
        // The limit belongs to the editor, so it holds for what is entered in a cell and not for
        // pairs loaded from the document.
        edit->setMaxLength(FreeKeyTextsEditDialog::KeyLength);
        vask::DisableInputMethod(edit);
    } else {
        edit->setMaxLength(FreeKeyTextsEditDialog::ValueLength);
    }
    return edit;
}

FreeKeyTextsEditDialog::FreeKeyTextsEditDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuEditFreeKeyTexts"), true, false, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    addButton = new QPushButton(vask::Tr("Add"), this);
    insertButton = new QPushButton(vask::Tr("Insert"), this);
    deleteButton = new QPushButton(vask::Tr("Delete"), this);
    for (QPushButton* button : {addButton, insertButton, deleteButton}) {
        vask::SetFixedWidthForText(button, RowButtonWidth);
        // Push buttons in a dialog are auto-default, so one of them could take Return for itself;
        // this keeps them out of it.
        button->setAutoDefault(false);
        // No clicked signal is connected for these buttons: the event filter is what makes them
        // work.
        button->installEventFilter(this);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    table = new FreeKeyTextTableWidget(this);
    table->setItemDelegate(new FreeKeyTextTableDelegate(table));
    layout->addWidget(table);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
    setMaximumHeight(sizeHint().height() + 100);
    setMinimumWidth(640);

    table->clearContents();
    const vask::LumoDocument::FreeTexts& texts = CurrentDocument()->FreeKeyTexts();
    // All stored pairs are shown, even more than MaxRows; that limit applies when a row is added.
    table->setRowCount(texts.size());
    for (int row = 0; row < texts.size(); ++row) {
        table->setItem(row, KeyColumn, new QTableWidgetItem(texts.at(row).first));
        table->setItem(row, ValueColumn, new QTableWidgetItem(texts.at(row).second));
    }
}

// Puts an empty pair above the given row; a row equal to the row count appends. With MaxRows or
// more rows present nothing happens.
void FreeKeyTextsEditDialog::AddRow(int row) {
    if (table->rowCount() >= MaxRows)
        return;
    table->insertRow(row);
    table->setItem(row, KeyColumn, new QTableWidgetItem);
    table->setItem(row, ValueColumn, new QTableWidgetItem);
    table->setCurrentCell(row, KeyColumn);
    table->setFocus(Qt::OtherFocusReason);
}

bool FreeKeyTextsEditDialog::eventFilter(QObject* watched, QEvent* event) {
    // The buttons act on a released mouse button only; keyboard activation does nothing.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* button = qobject_cast<QPushButton*>(watched);
        // A release outside the button counts as a change of mind, as with a normal click.
        if (button != nullptr && button->rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
            if (button == addButton)
                AddRow(table->rowCount());
            else if (button == insertButton)
                AddRow(table->currentRow() >= 0 ? table->currentRow() : 0);
            else if (button == deleteButton)
                vask::RemoveCurrentTableRow(table);
        }
    }
    // The release is passed on, not consumed, so the button can still leave its pressed look.
    return PDialogBase::eventFilter(watched, event);
}

void FreeKeyTextsEditDialog::OnOkButtonClicked() {
    vask::LumoDocument::FreeTexts texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* key = table->item(row, KeyColumn);
        const QTableWidgetItem* value = table->item(row, ValueColumn);
        // A cell without an item counts as an empty text, and rows with both texts empty are
        // stored too.
        texts.append({key != nullptr ? key->text() : QString(), value != nullptr ? value->text() : QString()});
    }
    vask::LumoDocument& document = *CurrentDocument();
    // The comparison includes the order, so a mere move of a row counts as a change, while OK on
    // an untouched list leaves the document's modified state alone.
    if (texts != document.FreeKeyTexts()) {
        document.SetFreeKeyTexts(texts);
        // No undo step, but the change must not be lost on close without a question.
        document.SetModified(true);
        DocumentHolder::CountEditForAutosave();
    }
    accept();
}

} // namespace application
