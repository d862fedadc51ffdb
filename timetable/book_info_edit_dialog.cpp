/*
 * Edits the book texts through two tables that are views on bookLists, the working copy read from
 * the document on opening. Both combo boxes hold the same items in the same order, so one item
 * index names a list in either pane and in bookLists. A change of choice first stores both tables
 * into bookLists and then loads the chosen lists. OK stores the tables once more and writes the
 * lists to the document.
 */
#include "book_info_edit_dialog.h"

#include "book_info_table_widget.h"
#include "core/gui/pbutton_rows.h"
#include "core/gui/ptable_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace application {

using vask::LumoDocument;

namespace {

constexpr int PaneSpacing = 20;
constexpr int ListChoiceWidth = 320;
constexpr int RowButtonWidth = 30;
// The item data role that holds an item's flags in a combo box's standard model.
constexpr int ItemFlagsRole = Qt::UserRole - 1;

struct BookField {
    int fieldId;
    const char* label;
};
const BookField BookFields[] = {
    {vask::ActionFieldId, "[ACTION]"},
    {vask::CellFieldId, "[CELL]"},
};

} // namespace

BookInfoEditDialog::BookInfoEditDialog(QWidget* parent)
    : vask::PDialogBase(vask::Tr(QStringLiteral("EditBookInfo")), true, true, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    row->addLayout(left);
    row->addSpacing(PaneSpacing);
    row->addLayout(right);
    BuildPane(panes[0], left);
    BuildPane(panes[1], right);
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));

    const LumoDocument* document = CurrentDocument();
    for (Pane& pane : panes) {
        // Adding the first item to an empty combo box selects it, and the change handler must not
        // run before bookLists is filled.
        const QSignalBlocker blocker(pane.lists);
        for (const BookField& field : BookFields) {
            const QString label = QString::fromLatin1(field.label);
            const int tracks = document->TrackCount(field.fieldId);
            // Runs one past the last track: with 3 tracks, items 0 to 2 are the tracks and 3 is
            // the end list.
            for (int list = 0; list <= tracks; ++list) {
                const QString name =
                    list < tracks ? document->TrackName(field.fieldId, list) : vask::Tr(QStringLiteral("BookEnd"));
                pane.lists->addItem(name + QLatin1Char(' ') + label, QVariantList{field.fieldId, list});
            }
        }
        // Clearing the choice makes the setCurrentIndex calls at the end of the constructor count
        // as changes, and it is their signal that loads the tables.
        pane.lists->setCurrentIndex(-1);
        pane.listIndex = -1;
    }
    for (int item = 0; item < panes[0].lists->count(); ++item) {
        const QVariantList where = panes[0].lists->itemData(item).toList();
        bookLists.append(document->BookTexts(where.value(0).toInt(), where.value(1).toInt()));
    }
    // Needs bookLists complete. The first call loads pane 0 alone, as pane 1 still has no choice;
    // the second stores that table back and loads both. Item 1 exists because each of the two
    // fields adds at least its end list.
    panes[0].lists->setCurrentIndex(0);
    panes[1].lists->setCurrentIndex(1);
}

BookInfoEditDialog::~BookInfoEditDialog() = default;

void BookInfoEditDialog::BuildPane(Pane& pane, QBoxLayout* layout) {
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    pane.lists = new QComboBox(this);
    pane.lists->setFixedWidth(ListChoiceWidth);
    // Both panes share one slot, which reads both choices itself and ignores the index it is
    // given.
    connect(pane.lists, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BookInfoEditDialog::OnTrackInFieldCurrentIndexChanged);
    top->addWidget(pane.lists);
    top->addStretch();
    auto rowButton = [this, top](const QString& key) {
        auto* button = new QPushButton(vask::Tr(key), this);
        vask::SetFixedWidthForText(button, RowButtonWidth);
        // Acts on the release over the button, see eventFilter.
        button->installEventFilter(this);
        top->addWidget(button);
        return button;
    };
    pane.addButton = rowButton(QStringLiteral("Add"));
    pane.insertButton = rowButton(QStringLiteral("Insert"));
    pane.deleteButton = rowButton(QStringLiteral("Delete"));
    pane.table = new BookInfoTableWidget(this);
    layout->addWidget(pane.table);
}

void BookInfoEditDialog::Initialize() {
    panes[0].lists->setFocus(Qt::OtherFocusReason);
}

void BookInfoEditDialog::StoreTable(const Pane& pane) {
    if (pane.listIndex < 0 || pane.listIndex >= bookLists.size())
        return;
    QStringList texts;
    for (int row = 0; row < pane.table->rowCount(); ++row) {
        // A cell that was never filled has no item; it is stored as an empty text so that the row
        // count is kept.
        const QTableWidgetItem* item = pane.table->item(row, 0);
        texts.append(item != nullptr ? item->text() : QString());
    }
    bookLists[pane.listIndex] = texts;
}

// listIndex has to be a valid index of bookLists, which the caller checks. The table takes
// ownership of the new items.
void BookInfoEditDialog::LoadTable(Pane& pane, int listIndex) {
    const QStringList& texts = bookLists.at(listIndex);
    pane.table->clearContents();
    pane.table->setRowCount(texts.size());
    for (int row = 0; row < texts.size(); ++row)
        pane.table->setItem(row, 0, new QTableWidgetItem(texts.at(row)));
    pane.listIndex = listIndex;
}

void BookInfoEditDialog::OnTrackInFieldCurrentIndexChanged(int) {
    const int shown[2] = {panes[0].lists->currentIndex(), panes[1].lists->currentIndex()};
    for (int side = 0; side < 2; ++side) {
        const int other = shown[1 - side];
        QComboBox* lists = panes[size_t(side)].lists;
        for (int item = 0; item < lists->count(); ++item) {
            // An item without flags cannot be chosen, which keeps the other pane's list out of
            // this one. A choice of -1 matches no item and leaves them all open.
            const Qt::ItemFlags flags = item == other ? Qt::ItemFlags() : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            lists->setItemData(item, int(flags), ItemFlagsRole);
        }
    }
    // listIndex still names the list shown until now, although the combo box has moved on. When
    // pane 0 goes from list 0 to 2, its rows are saved in bookLists[0] before bookLists[2]
    // replaces them in the table.
    for (const Pane& pane : panes)
        StoreTable(pane);
    for (int side = 0; side < 2; ++side) {
        if (shown[side] >= 0 && shown[side] < bookLists.size())
            LoadTable(panes[size_t(side)], shown[side]);
    }
}

void BookInfoEditDialog::OnOkButtonClicked() {
    // The lists on show may hold edits that no switch has stored yet.
    for (const Pane& pane : panes)
        StoreTable(pane);
    LumoDocument* document = CurrentDocument();
    for (int item = 0; item < bookLists.size(); ++item) {
        const QVariantList where = panes[0].lists->itemData(item).toList();
        document->SetBookTexts(where.value(0).toInt(), where.value(1).toInt(), bookLists.at(item));
    }
    accept();
}

bool BookInfoEditDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* release = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the button that was pressed even if the pointer has left it, so
        // the position check lets the user cancel by dragging away.
        if (button != nullptr && button->rect().contains(release->pos())) {
            for (Pane& pane : panes) {
                if (button == pane.addButton)
                    vask::AppendTableRow(pane.table);
                else if (button == pane.insertButton)
                    vask::InsertTableRow(pane.table);
                else if (button == pane.deleteButton)
                    vask::RemoveCurrentTableRow(pane.table);
            }
        }
    }
    return vask::PDialogBase::eventFilter(watched, event);
}

} // namespace application
