/*
 * Lets the user edit the input histories, one type at a time, in a one-column table. The edits
 * live in workingHistories: changing the type stores the table under the old type and loads the
 * new one, and only OK writes the lists to PPrefInfo, so Cancel drops them. shownIndex tells which
 * type the table holds, or -1 for none. The combo box's item data carries each type's limits,
 * which the table's delegate reads when it opens an editor.
 */
#include "core/dialogs/pinput_history_edit_dialog.h"

#include "core/dialogs/pinput_history_table_delegate.h"
#include "core/dialogs/pinput_history_table_widget.h"
#include "core/gui/pbutton_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/history_list.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

namespace vask {

namespace {

constexpr int TypeComboWidth = 320;
constexpr int RowButtonWidth = 30;
constexpr int HeaderHeight = 20;
constexpr int RowHeight = 20;
constexpr int RowNumberWidth = 26;
constexpr int TableHeight = 204;

} // namespace

PInputHistoryEditDialog::PInputHistoryEditDialog(QWidget* parent)
    : PDialogBase(Tr(QStringLiteral("EditInputHistory")), true, true, parent) {
    auto* layout = new QVBoxLayout(this);

    auto* topRow = new QHBoxLayout;
    typeCombo = new QComboBox(this);
    typeCombo->setFixedWidth(TypeComboWidth);
    topRow->addWidget(typeCombo);
    topRow->addStretch();
    addButton = new QPushButton(Tr(QStringLiteral("Add")), this);
    insertButton = new QPushButton(Tr(QStringLiteral("Insert")), this);
    deleteButton = new QPushButton(Tr(QStringLiteral("Delete")), this);
    for (QPushButton* button : {addButton, insertButton, deleteButton}) {
        SetFixedWidthForText(button, RowButtonWidth);
        // The row buttons work through eventFilter on a mouse release and have no clicked
        // connection, so pressing one with Space or Enter changes no rows.
        button->installEventFilter(this);
        topRow->addWidget(button);
    }
    layout->addLayout(topRow);

    historyTable = new PInputHistoryTableWidget(this);
    historyTable->setColumnCount(1);
    historyTable->horizontalHeader()->setStretchLastSection(true);
    historyTable->horizontalHeader()->setFixedHeight(HeaderHeight);
    historyTable->horizontalHeader()->hide();
    historyTable->verticalHeader()->setDefaultSectionSize(RowHeight);
    historyTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    historyTable->verticalHeader()->setFixedWidth(RowNumberWidth);
    historyTable->setAlternatingRowColors(true);
    historyTable->setSelectionMode(QAbstractItemView::SingleSelection);
    historyTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    historyTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    historyTable->setDragEnabled(true);
    historyTable->setAcceptDrops(true);
    historyTable->setDropIndicatorShown(true);
    historyTable->setDragDropMode(QAbstractItemView::InternalMove);
    historyTable->setDragDropOverwriteMode(false);
    historyTable->setDefaultDropAction(Qt::MoveAction);
    historyTable->setFixedHeight(TableHeight);
    // The delegate keeps the combo box to read the current type's limits, so an editor follows
    // whichever type is chosen when it opens.
    historyTable->setItemDelegate(new PInputHistoryTableDelegate(typeCombo, historyTable));
    layout->addWidget(historyTable);

    AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));

    PPrefInfo& prefs = PPrefInfo::Instance();
    const QStringList types = prefs.InputHistoryTypes();
    {
        const QSignalBlocker blocker(typeCombo);
        for (const QString& type : types) {
            const QString& labelKey = prefs.InputHistoryLabelKey(type);
            // The order of this list has to match the InputHistoryItem constants, by which this
            // dialog and the delegate pick the values out again.
            typeCombo->addItem(Tr(labelKey), QVariantList{labelKey, prefs.InputHistoryMaxLength(type),
                                                          prefs.InputHistoryUsesInputMethod(type), type});
        }
        // Adding the first item makes it current. Going back to -1 makes setCurrentIndex(0) below
        // a real change, whose signal fills the table for the first time.
        typeCombo->setCurrentIndex(-1);
    }
    shownIndex = -1;
    // The working copies must be complete before the first index change, since its handler loads
    // the table from them.
    for (const QString& type : types) {
        workingHistories.insert(type, prefs.InputHistory(type));
    }
    connect(typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PInputHistoryEditDialog::OnHistoryTypeCurrentIndexChanged);
    typeCombo->setCurrentIndex(0);
}

PInputHistoryEditDialog::~PInputHistoryEditDialog() = default;

bool PInputHistoryEditDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Like a click: the left button, let go over the button it was pressed on.
        if (button && mouse->button() == Qt::LeftButton && button->rect().contains(mouse->pos())) {
            if (button == addButton) {
                AddRow();
            } else if (button == insertButton) {
                InsertRow();
            } else if (button == deleteButton) {
                DeleteRow();
            }
        }
    }
    // The event goes on to the base class, so the button still sees its own release and comes back
    // up.
    return PDialogBase::eventFilter(watched, event);
}

void PInputHistoryEditDialog::OnHistoryTypeCurrentIndexChanged(int) {
    // The combo box already stands on the new type here, while shownIndex still names the old one,
    // so the old rows must be stored before the table is refilled.
    StoreTable();
    const int index = typeCombo->currentIndex();
    if (index >= 0) {
        const QString type = typeCombo->itemData(index).toList().value(InputHistoryItemType).toString();
        const QStringList& texts = workingHistories[type];
        // Going through zero rows drops the old items before the new ones are set.
        historyTable->setRowCount(0);
        historyTable->setRowCount(texts.size());
        for (int row = 0; row < texts.size(); ++row) {
            historyTable->setItem(row, 0, new QTableWidgetItem(texts.at(row)));
        }
    }
    shownIndex = index;
}

void PInputHistoryEditDialog::OnOkButtonClicked() {
    // The type on show has its latest edits only in the table, so they are collected before the
    // lists are written.
    StoreTable();
    PPrefInfo& prefs = PPrefInfo::Instance();
    for (auto it = workingHistories.cbegin(); it != workingHistories.cend(); ++it) {
        prefs.SetInputHistory(it.key(), it.value());
    }
    accept();
}

void PInputHistoryEditDialog::Initialize() {
    typeCombo->setFocus();
}

void PInputHistoryEditDialog::StoreTable() {
    // Nothing has been loaded yet on the first index change; storing then would overwrite a
    // history with an empty list.
    if (shownIndex < 0) {
        return;
    }
    const QString type = typeCombo->itemData(shownIndex).toList().value(InputHistoryItemType).toString();
    QStringList texts;
    for (int row = 0; row < historyTable->rowCount(); ++row) {
        const QTableWidgetItem* item = historyTable->item(row, 0);
        // A cell without an item counts as an empty text, so the stored list keeps one entry per
        // row.
        texts.append(item ? item->text() : QString());
    }
    workingHistories[type] = texts;
}

void PInputHistoryEditDialog::AddRow() {
    if (historyTable->rowCount() >= MaxHistoryEntries) {
        return;
    }
    // The row count is the index just past the last row, so the new row goes to the end: with 5
    // rows it becomes row 5.
    StartNewRow(historyTable->rowCount());
}

void PInputHistoryEditDialog::InsertRow() {
    if (historyTable->rowCount() >= MaxHistoryEntries) {
        return;
    }
    const int current = historyTable->currentRow();
    // The new row takes the current row's place and pushes that one down; with no current row it
    // goes to the top.
    StartNewRow(current >= 0 ? current : 0);
}

void PInputHistoryEditDialog::DeleteRow() {
    const int row = historyTable->currentRow();
    if (row < 0) {
        return;
    }
    historyTable->removeRow(row);
    const int lastRow = historyTable->rowCount() - 1;
    if (lastRow >= 0) {
        // The row that moved up becomes current, or the new last row if the last was removed. Of 5
        // rows, removing row 1 leaves row 1 current; removing row 4 gives lastRow 3 and selects
        // row 3.
        historyTable->setCurrentCell(row < lastRow ? row : lastRow, 0);
    }
    historyTable->setFocus();
}

// Inserts without checking the limit; AddRow and InsertRow compare the row count with
// MaxHistoryEntries first.
void PInputHistoryEditDialog::StartNewRow(int row) {
    historyTable->insertRow(row);
    historyTable->setItem(row, 0, new QTableWidgetItem(QString()));
    historyTable->setCurrentCell(row, 0);
    historyTable->setFocus();
}

} // namespace vask
