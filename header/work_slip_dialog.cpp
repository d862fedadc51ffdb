/*
 * Shows the current document's work slip in tables of cell widgets and writes it back on OK. The
 * constructor copies the slip and fills the widgets from it; edits then live only in the widgets
 * until OnOkButtonClicked gathers them into a new slip, stores it and commits the header edit.
 * Return and Enter inside a table are caught by keyPressEvent, which finds the table with
 * TableHolding and moves to the next cell with EndCellEdit. Filling and reading address cells by
 * the same fixed positions, so the two must change together.
 */
#include "header/work_slip_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace application {

namespace {

// Columns of the process tables. BuildProcessTable loops from the first to the last and uses them
// as indexes into its captions and widths, so they must stay 0 to 2 without a gap.
constexpr int CountColumn = 0;
constexpr int SheetsColumn = 1;
constexpr int ArtistColumn = 2;
constexpr int SlipRowHeight = 20;

// The range is set before the value because setValue clamps to the range in force, which is 0 to
// 99 on a new spin box. A stored count above MaxSheets is shown, and saved on OK, as MaxSheets.
// The box has no parent: the table takes it over in setCellWidget, or the caller has to delete it.
QSpinBox* SheetsBox(int value) {
    auto* spin = new QSpinBox;
    spin->setFrame(false);
    spin->setAlignment(Qt::AlignCenter);
    spin->setRange(0, WorkSlipDialog::MaxSheets);
    spin->setValue(value);
    return spin;
}

// Only editable cells get the length limit, so captions and counts show whole. setMaxLength also
// cuts text already in the edit: a stored name of eight characters comes up as its first six.
QLineEdit* CellEdit(const QString& text, bool readOnly) {
    auto* edit = new QLineEdit(text);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setReadOnly(readOnly);
    if (!readOnly)
        edit->setMaxLength(WorkSlipDialog::NameLength);
    return edit;
}

// Whether the cell's editor takes input; captions and the cells of a greyed table do not.
bool TakesInput(const QWidget* editor) {
    // A child of a disabled widget counts as disabled too, so disabling the table is enough to
    // shut out all its cells.
    if (editor == nullptr || !editor->isEnabled())
        return false;
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return !edit->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return !spin->isReadOnly();
    return false;
}

// Puts the focus in the cell's editor with its text selected, so typing replaces it, and makes the
// cell current (the table does not follow the focus between its cell widgets by itself).
void StartCellEdit(QTableWidget* table, int row, int column) {
    QWidget* editor = table->cellWidget(row, column);
    editor->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
        spin->selectAll();
    table->setCurrentCell(row, column);
}

// A cell without a line edit gives an empty string.
QString CellText(const QTableWidget* table, int row, int column) {
    const auto* edit = qobject_cast<const QLineEdit*>(table->cellWidget(row, column));
    return edit != nullptr ? edit->text() : QString();
}

// The distinct track names of the field in track order (first one wins), at most one per row.
QStringList LayerNames(const vask::LumoDocument& document, int fieldId) {
    QStringList names;
    // With no time table the list is empty, and FillProcessTable pads it to blank rows.
    if (document.CurrentTimeTableIndex() < 0)
        return names;
    // The limit counts distinct names, not tracks: tracks A, A, B use two rows. An empty track
    // name counts as a name and takes a row as well.
    for (int track = 0; track < document.TrackCount(fieldId) && names.size() < vask::WorkSlipProcessTable::RowCount;
         ++track) {
        const QString& name = document.TrackName(fieldId, track);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

WorkSlipDialog::WorkSlipDialog(QWidget* parent)
    : PDialogBase(vask::Tr("MenuWorkSlips"), true, true, parent) {
    // A copy, so the widgets are filled from one fixed state. The dialog needs a current document
    // to be opened.
    const vask::PLumoWorkSlipInfo slip = *CurrentDocument()->WorkSlip();
    auto* layout = new QVBoxLayout(this);

    auto* tablesRow = new QHBoxLayout;
    // Both arrays and slip.works run in step by the work index: 0 is the ACTION field, 1 the CELL
    // field.
    const char* checkTexts[] = {"PrintKa", "PrintIb"};
    const int fieldIds[] = {vask::ActionFieldId, vask::CellFieldId};
    for (int work = 0; work < vask::PLumoWorkSlipInfo::WorkCount; ++work) {
        if (work > 0)
            tablesRow->addSpacing(10);
        auto* column = new QVBoxLayout;
        processChecks[work] = new QCheckBox(vask::Tr(QLatin1String(checkTexts[work])), this);
        // Starts ticked to match the enabled table. toggled is sent only on a change, so at the
        // end a stored false greys the table, while a stored true changes nothing.
        processChecks[work]->setChecked(true);
        processTables[work] = BuildProcessTable();
        processTables[work]->setObjectName(QStringLiteral("workTable%1").arg(work));
        FillProcessTable(processTables[work], fieldIds[work], slip.works.at(work));
        column->addWidget(processChecks[work]);
        column->addWidget(processTables[work]);
        tablesRow->addLayout(column);
    }
    // Each box has its own slot, since toggled carries the new state but not which box sent it.
    connect(processChecks[0], SIGNAL(toggled(bool)), this, SLOT(OnActionTableEnabled(bool)));
    connect(processChecks[1], SIGNAL(toggled(bool)), this, SLOT(OnCellTableEnabled(bool)));
    layout->addLayout(tablesRow);

    layout->addSpacing(20);
    const char* processTexts[] = {"PrintLayout", "PrintKa", "PrintIb"};
    for (int process = 0; process < vask::PLumoWorkSlipInfo::ProcessCount; ++process) {
        if (process > 0)
            layout->addSpacing(10);
        layout->addWidget(new QLabel(vask::Tr(QLatin1String(processTexts[process])), this));
        signOffTables[process] = BuildSignOffTable(slip.processes.at(process));
        signOffTables[process]->setObjectName(QStringLiteral("signOffTable%1").arg(process));
        layout->addWidget(signOffTables[process]);
    }

    layout->addSpacing(20);
    layout->addWidget(new QLabel(vask::Tr("PrintMemo"), this));
    memoEdit = new QPlainTextEdit(this);
    memoEdit->setFixedSize(440, 180);
    // The document drops its first lines once it holds more than this.
    memoEdit->document()->setMaximumBlockCount(MemoLines);
    // Loaded after the limit is set, so a longer stored memo is cut as well: of 16 lines the last
    // 14 stay.
    memoEdit->setPlainText(slip.memo);
    layout->addWidget(memoEdit);

    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));

    // Set after filling, so a false flag greys its table through the slot.
    processChecks[0]->setChecked(slip.works.at(0).enable);
    processChecks[1]->setChecked(slip.works.at(1).enable);
}

// Makes the empty table with its final size. Each column takes the larger of its designed width
// and what its caption needs, and the sum of the extra widths is added to the table's fixed width,
// so the columns still fit in it. FillProcessTable sets the rows afterwards.
QTableWidget* WorkSlipDialog::BuildProcessTable() {
    auto* table = new QTableWidget(vask::WorkSlipProcessTable::RowCount, 3, this);
    const QStringList captions = {QString(), vask::Tr("WorkSlipsNumberOfSheet"), vask::Tr("PrintCharge")};
    table->setHorizontalHeaderLabels(captions);
    // A caption wider than its column widens the column, and the table with it.
    const QHeaderView* header = table->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int designed[] = {50, 50, 100};
    // The sheets box shows its largest count whole.
    const std::unique_ptr<QSpinBox> probe(SheetsBox(MaxSheets));
    // The probe has no parent to inherit from, so it is given the table's font; otherwise it could
    // be measured in a different one from the boxes in the cells.
    probe->setFont(table->font());
    int grown = 0;
    for (int column = CountColumn; column <= ArtistColumn; ++column) {
        // A caption 60 wide with a margin of 4 needs 68; a column designed at 50 then becomes 68
        // and adds 18 to grown.
        int needed = header->fontMetrics().horizontalAdvance(captions.at(column)) + 2 * margin;
        if (column == SheetsColumn)
            needed = std::max(needed, vask::WidthForValues(probe.get()));
        const int width = std::max(designed[column], needed);
        table->setColumnWidth(column, width);
        grown += width - designed[column];
    }
    table->setAlternatingRowColors(false);
    table->verticalHeader()->setFixedWidth(40);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(20);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 242 is the row header's 40 and the designed columns' 200, plus 2.
    table->setFixedSize(242 + grown, 164);
    return table;
}

// Sheets and artists belong to a row, not to a layer name: entry 2 of the slip is shown beside
// whichever name comes third. When layers are renamed or reordered, the names and counts move but
// the stored entries stay in their rows.
void WorkSlipDialog::FillProcessTable(QTableWidget* table, int fieldId, const vask::WorkSlipProcessTable& work) {
    const vask::LumoDocument& document = *CurrentDocument();
    QStringList names = LayerNames(document, fieldId);
    // Padded so that names.at(row) is valid for every row, and so that spare rows get a blank
    // header in place of the default row number.
    while (names.size() < vask::WorkSlipProcessTable::RowCount)
        names.append(QString());
    const vask::CellNameMap counts = vask::CollectCellNamesOfSheet(document, fieldId);
    for (int row = 0; row < vask::WorkSlipProcessTable::RowCount; ++row) {
        table->setRowHeight(row, SlipRowHeight);
        // A row without a name shows 0 and is not looked up.
        const int count = names.at(row).isEmpty() ? 0 : counts.value(names.at(row)).size();
        table->setCellWidget(row, CountColumn, CellEdit(QString::number(count), true));
        table->setCellWidget(row, SheetsColumn, SheetsBox(work.tracks.at(row).numberOfSheets));
        table->setCellWidget(row, ArtistColumn, CellEdit(work.tracks.at(row).artist, false));
    }
    table->setVerticalHeaderLabels(names);
}

// Row 0 holds the role titles and row 1 the names under them. The last title is editable, as it
// comes from the slip's freeRole and not from the catalogue. OnOkButtonClicked reads the five
// editable cells back by these same positions.
QTableWidget* WorkSlipDialog::BuildSignOffTable(const vask::WorkSlipSignOff& signOff) {
    auto* table = new QTableWidget(2, 4, this);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, 100);
    for (int row = 0; row < 2; ++row)
        table->setRowHeight(row, 20);
    table->setCellWidget(0, 0, CellEdit(vask::Tr("PrintDirector"), true));
    table->setCellWidget(0, 1, CellEdit(vask::Tr("PrintAnimationDirector"), true));
    table->setCellWidget(0, 2, CellEdit(vask::Tr("PrintAssistantDirector"), true));
    table->setCellWidget(0, 3, CellEdit(signOff.freeRole, false));
    table->setCellWidget(1, 0, CellEdit(signOff.director, false));
    table->setCellWidget(1, 1, CellEdit(signOff.chief, false));
    table->setCellWidget(1, 2, CellEdit(signOff.assistant, false));
    table->setCellWidget(1, 3, CellEdit(signOff.free, false));
    table->setFixedSize(402, 46);
    return table;
}

// Return or Enter in a table ends the cell's edit and goes on to the next cell, as in a
// spreadsheet; only elsewhere does it reach the dialog's default button.
void WorkSlipDialog::keyPressEvent(QKeyEvent* event) {
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is masked out. With Shift, Ctrl
    // or Alt the key goes on to the base class.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QTableWidget* table = enterKey && plain ? TableHolding(focusWidget()) : nullptr;
    if (table == nullptr) {
        PDialogBase::keyPressEvent(event);
        return;
    }
    event->accept();
    EndCellEdit(table, focusWidget());
}

// The focus may be in the table itself, in a cell's editor or in a child of that editor.
// isAncestorOf is false for the widget itself, hence the separate comparison. Gives null for the
// memo, the check boxes and the buttons.
QTableWidget* WorkSlipDialog::TableHolding(const QWidget* widget) const {
    if (widget == nullptr)
        return nullptr;
    for (QTableWidget* table : processTables) {
        if (table == widget || table->isAncestorOf(widget))
            return table;
    }
    for (QTableWidget* table : signOffTables) {
        if (table == widget || table->isAncestorOf(widget))
            return table;
    }
    return nullptr;
}

// The next cell is the next one of the row that takes input, else the first of a following row;
// the last one keeps the focus. A focused table without an editor in use starts its current
// cell's edit when that cell takes input.
void WorkSlipDialog::EndCellEdit(QTableWidget* table, const QWidget* focus) {
    int row = table->currentRow();
    int column = table->currentColumn();
    if (focus == table) {
        if (row >= 0 && column >= 0 && TakesInput(table->cellWidget(row, column))) {
            StartCellEdit(table, row, column);
            return;
        }
    } else {
        // The current cell can lag behind the focus, so it is only a starting value here: the cell
        // whose editor holds the focus, directly or in a child widget, replaces it.
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QWidget* editor = table->cellWidget(r, c);
                if (editor != nullptr && (editor == focus || editor->isAncestorOf(focus))) {
                    row = r;
                    column = c;
                }
            }
        }
    }
    const int columns = table->columnCount();
    // Cells are numbered row by row. In a process table row 2, column 1 is 2 * 3 + 1 = 7, so the
    // search tries 8, the artist of the same row. From there 9 is the read-only count of row 3 and
    // is skipped, and 10, its sheets box, is taken. With no cell at all, -1 makes the search begin
    // at cell 0.
    const int at = row >= 0 && column >= 0 ? row * columns + column : -1;
    // Turns typed text into the box's value now, even when this is the last cell and the focus
    // stays.
    if (auto* spin = at >= 0 ? qobject_cast<QAbstractSpinBox*>(table->cellWidget(row, column)) : nullptr)
        spin->interpretText();
    for (int next = at + 1; next < table->rowCount() * columns; ++next) {
        if (TakesInput(table->cellWidget(next / columns, next % columns))) {
            StartCellEdit(table, next / columns, next % columns);
            return;
        }
    }
    // No later cell takes input: starting the same cell again selects its text, so typing replaces
    // it.
    if (at >= 0 && TakesInput(table->cellWidget(row, column)))
        StartCellEdit(table, row, column);
}

// Greys the table and takes its cells out of the Enter order, since TakesInput then refuses them.
// The values stay in the cells, and OK stores them whatever the flag.
void WorkSlipDialog::OnActionTableEnabled(bool on) {
    processTables[0]->setEnabled(on);
}

void WorkSlipDialog::OnCellTableEnabled(bool on) {
    processTables[1]->setEnabled(on);
}

void WorkSlipDialog::OnOkButtonClicked() {
    // Starts from a default slip, not from the stored one, so every field has to be set below; one
    // left out would be reset by each OK.
    vask::PLumoWorkSlipInfo slip;
    for (int work = 0; work < vask::PLumoWorkSlipInfo::WorkCount; ++work) {
        vask::WorkSlipProcessTable& table = slip.works[work];
        table.enable = processChecks[work]->isChecked();
        for (int row = 0; row < vask::WorkSlipProcessTable::RowCount; ++row) {
            // Relies on FillProcessTable having put a QSpinBox in this column of every row.
            const auto* spin = qobject_cast<const QSpinBox*>(processTables[work]->cellWidget(row, SheetsColumn));
            table.tracks[row].numberOfSheets = spin->value();
            table.tracks[row].artist = CellText(processTables[work], row, ArtistColumn);
        }
    }
    for (int process = 0; process < vask::PLumoWorkSlipInfo::ProcessCount; ++process) {
        vask::WorkSlipSignOff& signOff = slip.processes[process];
        const QTableWidget* table = signOffTables[process];
        // freeRole is the editable title in row 0; free is the name below it in row 1.
        signOff.freeRole = CellText(table, 0, 3);
        signOff.director = CellText(table, 1, 0);
        signOff.chief = CellText(table, 1, 1);
        signOff.assistant = CellText(table, 1, 2);
        signOff.free = CellText(table, 1, 3);
    }
    slip.memo = memoEdit->toPlainText();
    CurrentDocument()->SetWorkSlip(slip);
    // The slip belongs to the header: its own history takes the step, so a later "Undo header"
    // cannot silently take it back, and a sheet without a time table is marked modified too.
    DocumentHolder::CommitHeaderEdit();
    accept();
}

} // namespace application
