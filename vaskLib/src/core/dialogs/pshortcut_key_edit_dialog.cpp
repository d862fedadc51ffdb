/*
 * Lets the user give commands new shortcut keys. A key typed in the dialog is only captured at
 * first: it is shown with the command that already has it, and the Bind button moves it to the
 * current row. Binding and resetting change just the private object's entries, whose index is the
 * table row; OK writes them to PPrefInfo and then has the actions, shortcuts and windows take them
 * over. Escape first drops a capture that is not yet bound, and cancels the dialog only when there
 * is none.
 */
#include "core/dialogs/pshortcut_key_edit_dialog.h"

#include "core/base/pcolor_utils.h"
#include "core/base/pkeys.h"
#include "core/base/ptext_utils.h"
#include "core/commands/pcommand_widget_manager.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "core/dialogs/pdisp_table_widget.h"
#include "core/dialogs/pshortcut_key_edit_dialog_p.h"
#include "core/gui/pbutton_rows.h"
#include "core/gui/pstyle_sheet.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vask {

namespace {

constexpr int DialogHeight = 640;
constexpr int FunctionColumnWidth = 360;
constexpr int HeaderHeight = 20;
constexpr int RowHeight = 20;
constexpr int RowNumberWidth = 26;
constexpr int EditWidth = 300;
constexpr int HeadingFontWeight = 75;
constexpr int HeadingPixelSize = 14;

// Colours of the captured key: the first when another row already has it, the second when no other
// row does, the third once it is bound.
const QColor ConflictColor(255, 0, 0);
const QColor FreeColor(0, 255, 0);
const QColor BoundColor(255, 255, 255);
const QColor HeadingBackground(0, 250, 154);

// Only these modifiers are part of a stored key; keypad and Meta bits are dropped.
constexpr int KeptModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The printable characters from the double quote to the tilde (so neither the space nor "!"),
// and F1 to F12.
bool IsCapturableKey(int key) {
    return (key >= 34 && key <= 126) || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
}

// Entries of other kinds are left out of the table, so OK does not write their keys either.
bool IsListedKind(int kind) {
    return kind == ShortcutKeyEntry::AnyKey || kind == ShortcutKeyEntry::ModifiedKey ||
           kind == ShortcutKeyEntry::PlainKey || kind == ShortcutKeyEntry::Heading;
}

} // namespace

// --- Private object ------------------------------------------------------------------------------

PShortcutKeyEditDialogPrivate::PShortcutKeyEditDialogPrivate(PShortcutKeyEditDialog* dialog)
    : QObject(dialog)
    , dialog(dialog) {}

// Index and table row must stay the same number, so FillTable has to follow each load.
void PShortcutKeyEditDialogPrivate::LoadEntries(const QVector<ShortcutKeyEntry>& source) {
    entries.clear();
    for (const ShortcutKeyEntry& entry : source) {
        if (IsListedKind(entry.kind)) {
            entries.append(entry);
        }
    }
}

void PShortcutKeyEditDialogPrivate::FillTable() {
    // Row spans belong to the headings of the previous filling and would otherwise stay on rows
    // that may now hold commands.
    functionTable->clearSpans();
    functionTable->setRowCount(0);
    functionTable->setRowCount(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        RefreshRow(row);
    }
}

// Builds both cells anew from the entry, so it must be called after any change to that entry's
// key. The table owns the items and deletes the ones they replace.
void PShortcutKeyEditDialogPrivate::RefreshRow(int row) {
    const ShortcutKeyEntry& entry = entries.at(row);
    // Headings and entries are menu texts: the table shows them as the menus do, without "&".
    auto* textItem = new QTableWidgetItem(TextWithoutMnemonic(Tr(entry.textKey)));
    auto* keyItem = new QTableWidgetItem(KeySequenceText(entry.keyCode));
    if (entry.kind == ShortcutKeyEntry::Heading) {
        QFont font = textItem->font();
        font.setWeight(HeadingFontWeight);
        font.setPixelSize(HeadingPixelSize);
        textItem->setFont(font);
        textItem->setForeground(QColor(Qt::black));
        textItem->setBackground(HeadingBackground);
        textItem->setTextAlignment(Qt::AlignCenter);
        // No flags: the user can neither select nor enter a heading.
        textItem->setFlags(Qt::NoItemFlags);
        keyItem->setFlags(Qt::NoItemFlags);
    } else {
        textItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        keyItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    functionTable->setItem(row, 0, textItem);
    functionTable->setItem(row, 1, keyItem);
    // A heading stretches over both columns. The test avoids setting a span again that the row
    // already has.
    if (entry.kind == ShortcutKeyEntry::Heading && functionTable->columnSpan(row, 0) != 2) {
        functionTable->setSpan(row, 0, 1, 2);
    }
}

// Forgets the captured key without touching any entry. Bind stays enabled, because pressing it
// with no key captured is how a row loses its shortcut.
void PShortcutKeyEditDialogPrivate::ClearCapture() {
    pendingKey = 0;
    captureUnbound = false;
    keyEdit->clear();
    assignedEdit->clear();
    bindButton->setEnabled(true);
}

// Returns the first match, or -1. Key code 0 stands for no key, so a search for 0 finds any other
// row without a shortcut; Capture avoids that search.
int PShortcutKeyEditDialogPrivate::FindOtherRowWithKey(int keyCode, int skippedRow) const {
    for (int row = 0; row < entries.size(); ++row) {
        if (row != skippedRow && entries.at(row).keyCode == keyCode) {
            return row;
        }
    }
    return -1;
}

void PShortcutKeyEditDialogPrivate::Capture(int keyCode) {
    keyEdit->setText(KeySequenceText(keyCode));
    pendingKey = keyCode;
    // Set until the key is bound or dropped; while it is set, Escape discards the capture instead
    // of closing the dialog.
    captureUnbound = true;
    if (keyCode != 0) {
        // The current row is skipped, so typing the key it already has is not shown as a conflict.
        const int owner = FindOtherRowWithKey(keyCode, functionTable->currentRow());
        if (owner >= 0) {
            assignedEdit->setText(TextWithoutMnemonic(Tr(entries.at(owner).textKey)));
            SetKeyEditColor(ConflictColor);
        } else {
            assignedEdit->clear();
            SetKeyEditColor(FreeColor);
        }
    }
    bindButton->setEnabled(true);
    // With the focus here Space binds at once, as Space is not a capturable key. Another
    // capturable key still travels up to the dialog and replaces the capture.
    bindButton->setFocus();
}

void PShortcutKeyEditDialogPrivate::SetKeyEditColor(const QColor& color) {
    SetStyleSheetProperties(keyEdit, QStringLiteral("color: ") + ColorToRgbaString(color), QStringLiteral("QLineEdit"));
}

void PShortcutKeyEditDialogPrivate::OnFunctionTableCurrentCellChanged(int currentRow, int, int previousRow, int) {
    // A move between the two cells of one row keeps the capture; it was made for the row, not for
    // the cell.
    if (currentRow == previousRow) {
        return;
    }
    ClearCapture();
}

void PShortcutKeyEditDialogPrivate::OnBindButtonClicked() {
    const int row = functionTable->currentRow();
    if (row < 0 || row >= entries.size() || entries.at(row).kind == ShortcutKeyEntry::Heading) {
        return;
    }
    // This is 0 when nothing was captured, and Bind then removes the row's key. A row found by the
    // search below has no key either in that case, so clearing it changes nothing.
    const int keyCode = pendingKey;
    const int owner = FindOtherRowWithKey(keyCode, row);
    if (owner >= 0) {
        // A key moves rather than being shared: if row 3 has Ctrl+S and it is bound to row 7, row
        // 3 drops to 0 and then row 7 takes the key.
        entries[owner].keyCode = 0;
        RefreshRow(owner);
        assignedEdit->clear();
    }
    entries[row].keyCode = keyCode;
    RefreshRow(row);
    SetKeyEditColor(BoundColor);
    // The key is now in the entry, so the next Escape is free to cancel the dialog.
    captureUnbound = false;
    functionTable->setFocus();
}

// Returns whether there was a capture to drop, which tells CancelOpenEdit whether Escape has been
// used up.
bool PShortcutKeyEditDialogPrivate::DropUnboundCapture() {
    if (!captureUnbound)
        return false;
    ClearCapture();
    functionTable->setFocus();
    return true;
}

void PShortcutKeyEditDialogPrivate::OnInitShortcutKeyClicked() {
    // Read before FillTable, which empties the table and with it loses the current row.
    const int row = functionTable->currentRow();
    // The defaults replace only the dialog's entries; the stored keys stay as they are until OK.
    LoadEntries(PPrefInfo::Instance().DefaultShortcuts());
    FillTable();
    // The rows are the same commands as before, so the user stays on the row they were on.
    functionTable->setCurrentCell(row >= 0 ? row : FirstCommandRow(), 0);
    ClearCapture();
    functionTable->setFocus();
}

// Falls back to row 0 when the list is empty or holds nothing but headings.
int PShortcutKeyEditDialogPrivate::FirstCommandRow() const {
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).kind != ShortcutKeyEntry::Heading) {
            return row;
        }
    }
    return 0;
}

// --- Dialog --------------------------------------------------------------------------------------

PShortcutKeyEditDialog::PShortcutKeyEditDialog(bool enterKeyPasses, QWidget* parent)
    : PDialogBase(Tr(QStringLiteral("MenuEditShortcutKey")), enterKeyPasses, true, parent)
    , d(new PShortcutKeyEditDialogPrivate(this)) {
    auto* layout = new QVBoxLayout(this);

    d->functionTable = new PDispTableWidget(this);
    PDispTableWidget* table = d->functionTable;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({Tr(QStringLiteral("Function")), Tr(QStringLiteral("ShortcutKey"))});
    table->setColumnWidth(0, FunctionColumnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setFixedHeight(HeaderHeight);
    table->setAlternatingRowColors(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setFixedWidth(RowNumberWidth);
    table->verticalHeader()->hide();
    // The selected row keeps its colour when the table loses the focus to the Bind button.
    QPalette palette = table->palette();
    palette.setBrush(QPalette::All, QPalette::Highlight,
                     palette.brush(palette.currentColorGroup(), QPalette::Highlight));
    table->setPalette(palette);
    layout->addWidget(table);

    layout->addSpacing(10);

    auto* captureRow = new QHBoxLayout;
    auto* grid = new QGridLayout;
    captureRow->addStretch();
    captureRow->addLayout(grid);
    layout->addLayout(captureRow);

    grid->addWidget(new QLabel(Tr(QStringLiteral("ShortcutKey")) + QStringLiteral(":"), this), 0, 0);
    d->keyEdit = new QLineEdit(this);
    d->keyEdit->setFixedWidth(EditWidth);
    d->keyEdit->setReadOnly(true);
    // A disabled field cannot take the focus, so key presses reach the dialog's keyPressEvent
    // instead of the field.
    d->keyEdit->setEnabled(false);
    grid->addWidget(d->keyEdit, 0, 1);
    d->bindButton = new QPushButton(Tr(QStringLiteral("Bind")), this);
    SetStyleSheetProperties(d->bindButton,
                            QStringLiteral("background-color: ") + d->bindButton->palette().highlight().color().name(),
                            QStringLiteral("QPushButton:focus"));
    grid->addWidget(d->bindButton, 0, 2);
    grid->addWidget(new QLabel(Tr(QStringLiteral("AssignedFunction")), this), 1, 0);
    d->assignedEdit = new QLineEdit(this);
    d->assignedEdit->setFixedWidth(EditWidth);
    d->assignedEdit->setReadOnly(true);
    d->assignedEdit->setEnabled(false);
    SetStyleSheetProperties(d->assignedEdit, QStringLiteral("color: ") + ColorToRgbaString(Qt::white),
                            QStringLiteral("QLineEdit"));
    grid->addWidget(d->assignedEdit, 1, 1);

    AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
    // The reset button opens the OK/Cancel row, on its left.
    auto* bottomRow = static_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
    auto* resetButton = new QPushButton(Tr(QStringLiteral("InitShortcutKey")), this);
    // AddOkCancelButtons must have added its row last, since the row is fetched as the layout's
    // final item.
    bottomRow->insertWidget(0, resetButton);

    // Connected only once both fields and the Bind button exist, because a change of the current
    // row runs ClearCapture, which uses all three.
    connect(table, &QTableWidget::currentCellChanged, d.data(),
            &PShortcutKeyEditDialogPrivate::OnFunctionTableCurrentCellChanged);
    connect(d->bindButton, &QPushButton::clicked, d.data(), &PShortcutKeyEditDialogPrivate::OnBindButtonClicked);
    connect(resetButton, &QPushButton::clicked, d.data(), &PShortcutKeyEditDialogPrivate::OnInitShortcutKeyClicked);

    setFixedHeight(DialogHeight);
    d->LoadEntries(PPrefInfo::Instance().Shortcuts());
    d->FillTable();
    d->ClearCapture();
    table->setFocus();
    // A heading cannot be current, and with no current row the arrow keys would go nowhere.
    table->setCurrentCell(d->FirstCommandRow(), 0);
}

PShortcutKeyEditDialog::~PShortcutKeyEditDialog() = default;

void PShortcutKeyEditDialog::OnOkButtonClicked() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    // The keys must be stored before the calls below: PShortcutManager::ApplyKeys, for one, reads
    // them back from PPrefInfo.
    for (const ShortcutKeyEntry& entry : qAsConst(d->entries)) {
        if (entry.kind != ShortcutKeyEntry::Heading) {
            prefs.SetShortcutKeyCode(entry.shortcutId, entry.keyCode);
        }
    }
    PCommander::Instance().ApplyShortcuts();
    PShortcutManager::Instance().ApplyKeys();
    PCommandWidgetManager::Instance().Refresh();
    PWindowManager::Instance().UpdateShortcutsAll();
    accept();
}

// Keys arrive here because the table ignores all but the arrows. What cannot be captured for the
// current row goes to the base class, which deals with Enter and Escape.
void PShortcutKeyEditDialog::keyPressEvent(QKeyEvent* event) {
    const int row = d->functionTable->currentRow();
    if (row < 0 || row >= d->entries.size()) {
        PDialogBase::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        PDialogBase::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // Key and modifiers are joined into one code: S is 0x53 and Ctrl 0x04000000, so Ctrl+S is
    // captured as 0x04000053. A keypad 5 loses its keypad bit and equals the plain 5.
    const int modifiers = int(event->modifiers()) & KeptModifiers;
    if (!IsCapturableKey(key)) {
        PDialogBase::keyPressEvent(event);
        return;
    }
    switch (d->entries.at(row).kind) {
    case ShortcutKeyEntry::AnyKey:
        d->Capture(key | modifiers);
        break;
    case ShortcutKeyEntry::ModifiedKey:
        // Shift, Ctrl or Alt alone is enough here; a key with none of them is not captured.
        if (modifiers == 0) {
            PDialogBase::keyPressEvent(event);
            return;
        }
        d->Capture(key | modifiers);
        break;
    case ShortcutKeyEntry::PlainKey:
        // Held modifiers are left out for this kind, so Ctrl+K is captured as plain K.
        d->Capture(key);
        break;
    default:
        PDialogBase::keyPressEvent(event);
        return;
    }
    event->accept();
}

// PDialogBase::keyPressEvent calls this on Escape. True means the key is used up and the dialog
// stays open; otherwise the base class looks for a cell edit to cancel before the dialog closes.
bool PShortcutKeyEditDialog::CancelOpenEdit() {
    if (d->DropUnboundCapture())
        return true;
    // Escape then cancels the dialog; nothing captured outlives it.
    d->pendingKey = 0;
    d->keyEdit->clear();
    d->assignedEdit->clear();
    return PDialogBase::CancelOpenEdit();
}

// Runs from the event the base class posts in its constructor, so the focus is set once this
// dialog is fully built.
void PShortcutKeyEditDialog::Initialize() {
    d->functionTable->setFocus();
}

} // namespace vask
