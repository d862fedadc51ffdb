/*
 * Drives the work slip dialog against the current document: how its rows and counts follow the
 * tracks, how stored values come back, and how OK, Cancel and the Return key treat what was typed.
 * The tests reach the editors through the tables' cell widgets, where a process row holds a count
 * in column 0, the sheets in column 1 and an artist in column 2. Each test builds its own
 * FreshSheet before the dialog, because the dialog fills itself from the document when it is
 * constructed. Shared helpers number the tables 0 to 4, process tables before sign-off grids.
 */
#include "common/test_main.h"
#include "header/work_slip_dialog.h"
#include "sheet_dialog_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

using application::WorkSlipDialog;

namespace {

// Gives null for a cell without a line edit, and callers use the result unchecked. In a process
// table only columns 0 and 2 are valid here.
QLineEdit* Edit(QTableWidget* table, int row, int column) {
    return qobject_cast<QLineEdit*>(table->cellWidget(row, column));
}

// The column is fixed because the sheets in column 1 are the only spin boxes of a process table.
QSpinBox* Spin(QTableWidget* table, int row) {
    return qobject_cast<QSpinBox*>(table->cellWidget(row, 1));
}

QStringList RowLabels(QTableWidget* table) {
    QStringList labels;
    // A row with no header item reads as an empty string, so it compares equal to a row whose
    // label is empty.
    for (int row = 0; row < table->rowCount(); ++row)
        labels.append(table->verticalHeaderItem(row) != nullptr ? table->verticalHeaderItem(row)->text() : QString());
    return labels;
}

// The (row, column) of the table's cell whose editor has the focus; (-1, -1) for none.
QPoint FocusedCell(QTableWidget* table) {
    // The point holds the column in x and the row in y, like the start and next columns of the
    // test data, while the table's own calls take the row first.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->cellWidget(row, column) == QApplication::focusWidget())
                return QPoint(column, row);
        }
    }
    return QPoint(-1, -1);
}

// The text a cell shows: a line edit's text or a spin box's value.
QString CellValue(QTableWidget* table, int row, int column) {
    // The spin box is tried first, and any other cell is taken to be a line edit. The number is
    // given as plain digits, so it can be compared with the typed text.
    if (const auto* spin = qobject_cast<QSpinBox*>(table->cellWidget(row, column)))
        return QString::number(spin->value());
    return qobject_cast<QLineEdit*>(table->cellWidget(row, column))->text();
}

// The value stored for a cell of a process table (works 0, 1) or a sign-off grid (2, 3, 4).
QString StoredValue(const vask::PLumoWorkSlipInfo& slip, int table, int row, int column) {
    // Grid numbers are shifted down by the number of works: with two works, table 3 is
    // processes[1].
    if (table < vask::PLumoWorkSlipInfo::WorkCount) {
        const vask::WorkSlipRow& track = slip.works.at(table).tracks.at(row);
        // Column 0 shows a computed count with no stored value. Rows that start there type
        // nothing, so the callers never ask for it.
        return column == 1 ? QString::number(track.numberOfSheets) : track.artist;
    }
    const vask::WorkSlipSignOff& signOff = slip.processes.at(table - vask::PLumoWorkSlipInfo::WorkCount);
    // The first row of a grid holds captions, of which only the last, the free role, is stored.
    // The second row holds the four names.
    const QString names[2][4] = {{QString(), QString(), QString(), signOff.freeRole},
                                 {signOff.director, signOff.chief, signOff.assistant, signOff.free}};
    return names[row][column];
}

// A work slip dialog shown and active, both process tables in use, so its editors take focus.
class ShownSlipDialog {
public:
    // Needs a current document, so a FreshSheet must exist first. The slip is stored before the
    // dialog is built, and both works are enabled because editors in a disabled table cannot take
    // the focus.
    ShownSlipDialog() {
        vask::PLumoWorkSlipInfo slip;
        slip.works[0].enable = true;
        slip.works[1].enable = true;
        application::CurrentDocument()->SetWorkSlip(slip);
        dialog.reset(new WorkSlipDialog(nullptr));
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // The outcome is kept for the test to verify. A failed QVERIFY in here would only leave
        // the constructor, and the test would run on without a focus.
        active = QTest::qWaitForWindowActive(dialog.get());
    }
    // Process tables first (0 KA, 1 IB), then the sign-off grids (2 layout, 3 KA, 4 IB).
    QTableWidget* Table(int table) const {
        return table < vask::PLumoWorkSlipInfo::WorkCount
                   ? dialog->ProcessTable(table)
                   : dialog->SignOffTable(table - vask::PLumoWorkSlipInfo::WorkCount);
    }

    std::unique_ptr<WorkSlipDialog> dialog;
    bool active = false;
};

// The number of tracks is settled first, adding and removing at the end, so that every name then
// has a track to go to.
void SetActionNames(vask::LumoDocument& document, const QStringList& names) {
    while (document.TrackCount(vask::ActionFieldId) < names.size())
        document.InsertTrack(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId), false, false);
    while (document.TrackCount(vask::ActionFieldId) > names.size())
        document.RemoveTrack(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId) - 1, false, false);
    for (int track = 0; track < names.size(); ++track)
        document.SetTrackName(vask::ActionFieldId, track, names.at(track));
}

} // namespace

class TestWorkSlipDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void rowsFollowDistinctTrackNames_data();
    void rowsFollowDistinctTrackNames();
    void automaticCountsAreTheLayersDistinctDrawings();
    void storedValuesStayOnTheirRows();
    void checkBoxesGreyTheirTables();
    void cellsTakeSixCharacters();
    void memoKeepsItsLastFourteenLines();
    void okWritesEverythingAsOneHeaderStep();
    void okOnASheetWithoutTimeTableMarksItModified();
    void cancelLeavesTheDocument();
    void returnInATableMovesToTheNextCell_data();
    void returnInATableMovesToTheNextCell();
    void returnElsewhereKeepsItsMeaning_data();
    void returnElsewhereKeepsItsMeaning();
};

void TestWorkSlipDialog::rowsFollowDistinctTrackNames_data() {
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QStringList>("rows");
    // Labels stand in the order in which names first appear; the second A adds no row, and empty
    // labels fill the table up to seven.
    QTest::newRow("shared name gives one row")
        << QStringList{"A", "B", "A", "ACT"} << QStringList{"A", "B", "ACT", "", "", "", ""};
    // H is the eighth name and gets no row.
    QTest::newRow("more than seven names keep the first seven")
        << QStringList{"A", "B", "C", "D", "E", "F", "G", "H"} << QStringList{"A", "B", "C", "D", "E", "F", "G"};
}

void TestWorkSlipDialog::rowsFollowDistinctTrackNames() {
    QFETCH(QStringList, tracks);
    QFETCH(QStringList, rows);
    headertest::FreshSheet sheet;
    SetActionNames(sheet.Document(), tracks);
    WorkSlipDialog dialog(nullptr);
    QCOMPARE(RowLabels(dialog.ProcessTable(0)), rows);
    // "ACT" holds acting notes, never drawings; rows without a layer count nothing.
    for (int row = 0; row < 7; ++row)
        QCOMPARE(Edit(dialog.ProcessTable(0), row, 0)->text(), QStringLiteral("0"));
}

// Cells from the first body frame on (head 24), one list per track; tracks of one name are one
// layer; dummy frames, ticks and hold lines count nothing.
void TestWorkSlipDialog::automaticCountsAreTheLayersDistinctDrawings() {
    headertest::FreshSheet sheet;
    vask::LumoDocument& document = sheet.Document();
    SetActionNames(document, {"A", "B", "A", "ACT"});
    // Track 0 holds 1, 2, a tick and 1 again, and track 2 holds 2 and 3. Both are named A, so that
    // layer has the distinct drawings 1, 2 and 3.
    const QList<QStringList> cells = {{"1", "2", vask::Tick1Token, "1"}, {"5", vask::HyphenToken}, {"2", "3"}, {"9"}};
    for (int track = 0; track < cells.size(); ++track) {
        for (int frame = 0; frame < cells.at(track).size(); ++frame)
            document.SetCellValue(vask::ActionFieldId, track, 0, 24 + frame, 0, 0, cells.at(track).at(frame), 0, 0);
    }
    // In the head dummy frames: not counted.
    document.SetCellValue(vask::ActionFieldId, 1, 0, 23, 0, 0, QStringLiteral("8"), 0, 0);
    // CELL tracks count in the in-between table, whatever their name.
    document.SetTrackName(vask::CellFieldId, 0, QStringLiteral("ACT"));
    // Two different drawings on one CELL track make the count of 2 checked at the end.
    document.SetCellValue(vask::CellFieldId, 0, 0, 30, 0, 0, QStringLiteral("4"), 0, 0);
    document.SetCellValue(vask::CellFieldId, 0, 0, 31, 0, 0, QStringLiteral("6"), 0, 0);
    WorkSlipDialog dialog(nullptr);
    QStringList counts;
    for (int row = 0; row < 4; ++row)
        counts.append(Edit(dialog.ProcessTable(0), row, 0)->text());
    // A has three drawings. B has only the 5, since its hyphen and the 8 in frame 23 do not count.
    // ACT counts nothing in spite of its 9, and the fourth row has no layer.
    QCOMPARE(counts, (QStringList{"3", "1", "0", "0"}));
    QCOMPARE(RowLabels(dialog.ProcessTable(1)).value(0), QStringLiteral("ACT"));
    QCOMPARE(Edit(dialog.ProcessTable(1), 0, 0)->text(), QStringLiteral("2"));
}

void TestWorkSlipDialog::storedValuesStayOnTheirRows() {
    headertest::FreshSheet sheet;
    SetActionNames(sheet.Document(), {"A"});
    vask::PLumoWorkSlipInfo slip;
    slip.works[0].enable = true;
    // Only row 0 has a track, so this row has no label. Stored values belong to a row number and
    // not to a name, and must show up in the same row again.
    slip.works[0].tracks[5] = {12, QStringLiteral("Sato")};
    sheet.Document().SetWorkSlip(slip);
    WorkSlipDialog dialog(nullptr);
    QCOMPARE(Spin(dialog.ProcessTable(0), 5)->value(), 12);
    QCOMPARE(Edit(dialog.ProcessTable(0), 5, 2)->text(), QStringLiteral("Sato"));
    QVERIFY(RowLabels(dialog.ProcessTable(0)).at(5).isEmpty());
}

void TestWorkSlipDialog::checkBoxesGreyTheirTables() {
    headertest::FreshSheet sheet;
    vask::PLumoWorkSlipInfo slip;
    // The two works start out different, so a dialog that treated both tables alike would fail one
    // of the first two checks.
    slip.works[0].enable = false;
    slip.works[1].enable = true;
    sheet.Document().SetWorkSlip(slip);
    WorkSlipDialog dialog(nullptr);
    dialog.show();
    QVERIFY(!dialog.ProcessTable(0)->isEnabled());
    QVERIFY(dialog.ProcessTable(1)->isEnabled());
    // Clicks near the left edge, where the indicator is. The widget can be wider than its text,
    // and a click at its centre might then miss the part that reacts.
    QTest::mouseClick(dialog.ProcessCheckBox(1), Qt::LeftButton, {},
                      QPoint(5, dialog.ProcessCheckBox(1)->height() / 2));
    QVERIFY(!dialog.ProcessCheckBox(1)->isChecked());
    QVERIFY(!dialog.ProcessTable(1)->isEnabled());
}

void TestWorkSlipDialog::cellsTakeSixCharacters() {
    headertest::FreshSheet sheet;
    WorkSlipDialog dialog(nullptr);
    // The table has to be enabled first, because a disabled editor ignores typed keys.
    dialog.ProcessCheckBox(1)->setChecked(true);
    dialog.show();
    QLineEdit* artist = Edit(dialog.ProcessTable(1), 0, 2);
    QLineEdit* director = Edit(dialog.SignOffTable(2), 1, 0);
    QLineEdit* caption = Edit(dialog.SignOffTable(0), 0, 0);
    // Seven characters are typed into each editor; the seventh must be dropped.
    QTest::keyClicks(artist, QStringLiteral("ABCDEFG"));
    QTest::keyClicks(director, QStringLiteral("1234567"));
    QCOMPARE(artist->text(), QStringLiteral("ABCDEF"));
    QCOMPARE(director->text(), QStringLiteral("123456"));
    // The captions of a grid's first row cannot be edited, apart from the free role in its last
    // column.
    QVERIFY(caption->isReadOnly());
    QCOMPARE(Spin(dialog.ProcessTable(0), 0)->maximum(), 14400);
}

void TestWorkSlipDialog::memoKeepsItsLastFourteenLines() {
    headertest::FreshSheet sheet;
    QStringList lines;
    for (int i = 1; i <= 16; ++i)
        lines.append(QString::number(i));
    vask::PLumoWorkSlipInfo slip;
    slip.memo = lines.join('\n');
    sheet.Document().SetWorkSlip(slip);
    WorkSlipDialog dialog(nullptr);
    // Of 16 lines the first two are cut on opening, which leaves 3 to 16.
    QCOMPARE(dialog.MemoEdit()->toPlainText(), lines.mid(2).join('\n'));
    dialog.show();
    dialog.MemoEdit()->moveCursor(QTextCursor::End);
    // Return at the end adds an empty line, the fifteenth, so the oldest one, "3", goes. What is
    // left is 4 to 16 and the empty line.
    QTest::keyClick(dialog.MemoEdit(), Qt::Key_Return);
    QCOMPARE(dialog.MemoEdit()->toPlainText().split('\n').size(), 14);
    // The line break belongs to the test: it makes sure the first line is exactly 4.
    QVERIFY(dialog.MemoEdit()->toPlainText().startsWith(QStringLiteral("4\n")));
}

void TestWorkSlipDialog::okWritesEverythingAsOneHeaderStep() {
    headertest::FreshSheet sheet;
    SetActionNames(sheet.Document(), {"A"});
    vask::PLumoWorkSlipInfo before;
    before.memo = QStringLiteral("old");
    sheet.Document().SetWorkSlip(before);
    // Closes the setup as a header step of its own before the depths are read. Otherwise the
    // change made by OK could not be told apart from it, and the undo below would not have to end
    // at this slip.
    application::DocumentHolder::CommitHeaderEdit();
    const int headerDepth = headertest::UndoDepth(true);
    const int tableDepth = headertest::UndoDepth(false);

    WorkSlipDialog dialog(nullptr);
    dialog.show();
    // Both tables are switched on before anything is typed, as their editors take keys only while
    // enabled.
    dialog.ProcessCheckBox(0)->setChecked(true);
    dialog.ProcessCheckBox(1)->setChecked(true);
    Spin(dialog.ProcessTable(0), 6)->setValue(30);
    QTest::keyClicks(Edit(dialog.ProcessTable(1), 3, 2), QStringLiteral("Ito"));
    // Column 3 of the first row is the free role, the one caption that is typed in. The names go
    // into row 1.
    QTest::keyClicks(Edit(dialog.SignOffTable(1), 0, 3), QStringLiteral("Role"));
    QTest::keyClicks(Edit(dialog.SignOffTable(1), 1, 1), QStringLiteral("Chief"));
    QTest::keyClicks(Edit(dialog.SignOffTable(2), 1, 3), QStringLiteral("Free"));
    dialog.MemoEdit()->setPlainText(QStringLiteral("new memo"));
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Built from a default slip with just the edited fields set, so the comparison also catches a
    // value written to a wrong row or grid.
    vask::PLumoWorkSlipInfo expected;
    expected.works[0].enable = true;
    expected.works[1].enable = true;
    expected.works[0].tracks[6].numberOfSheets = 30;
    expected.works[1].tracks[3].artist = QStringLiteral("Ito");
    expected.processes[1].freeRole = QStringLiteral("Role");
    expected.processes[1].chief = QStringLiteral("Chief");
    expected.processes[2].free = QStringLiteral("Free");
    expected.memo = QStringLiteral("new memo");
    QVERIFY(*sheet.Document().WorkSlip() == expected);
    QVERIFY(sheet.Document().IsModified());
    // All edits, from the check boxes to the memo, make one header step, and the history of the
    // time table gets none.
    QCOMPARE(headertest::UndoDepth(true), headerDepth + 1);
    QCOMPARE(headertest::UndoDepth(false), tableDepth);

    // A single undo must bring back the whole earlier slip, including its memo.
    QVERIFY(sheet.Document().UndoHeader());
    QVERIFY(*sheet.Document().WorkSlip() == before);
}

void TestWorkSlipDialog::okOnASheetWithoutTimeTableMarksItModified() {
    // With no time table there are no tracks to name the rows, yet the tables keep their seven
    // rows and OK must still store the memo.
    headertest::FreshSheet sheet(0);
    WorkSlipDialog dialog(nullptr);
    QCOMPARE(RowLabels(dialog.ProcessTable(0)), (QStringList{"", "", "", "", "", "", ""}));
    dialog.MemoEdit()->setPlainText(QStringLiteral("memo"));
    dialog.show();
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(sheet.Document().WorkSlip()->memo, QStringLiteral("memo"));
    QVERIFY(sheet.Document().IsModified());
}

void TestWorkSlipDialog::cancelLeavesTheDocument() {
    headertest::FreshSheet sheet;
    // A copy and not a reference, so a change to the document's slip would show in the comparison.
    const vask::PLumoWorkSlipInfo before = *sheet.Document().WorkSlip();
    WorkSlipDialog dialog(nullptr);
    dialog.show();
    dialog.MemoEdit()->setPlainText(QStringLiteral("changed"));
    headertest::ClickButton(&dialog, QStringLiteral("Cancel"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel must leave both the slip and the modified flag alone, although the memo editor held a
    // new text.
    QVERIFY(*sheet.Document().WorkSlip() == before);
    QVERIFY(!sheet.Document().IsModified());
}

// The tables are edited like a spreadsheet: Return ends the cell's edit and goes on to the next
// cell that takes input (along the row, then to the next row); it never takes the whole dialog.
void TestWorkSlipDialog::returnInATableMovesToTheNextCell_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QPoint>("start");  // (column, row)
    QTest::addColumn<bool>("editing");  // the cell's editor has the focus, else the table itself
    QTest::addColumn<QString>("typed"); // typed into the editor before the key
    QTest::addColumn<QPoint>("next");   // the cell whose editor has the focus afterwards
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Every case is added once for each key, so Return and the keypad's Enter are held to the same
    // behaviour.
    for (const Key& key : keys) {
        // Puts the key's name before the case's name, which keeps the row names distinct across
        // the two passes.
        const auto row = [&key](const char* name) -> QTestData& { return QTest::addRow("%s: %s", key.name, name); };
        // Key and modifiers travel as plain integers, since the columns are declared as int; the
        // test casts them back.
        const int k = key.key;
        const int m = int(key.modifiers);
        // clang-format off
        row("KA artist goes to the next row's sheets")    << 0 << QPoint(2, 0) << true  << "Abe"  << QPoint(1, 1) << k << m;
        row("KA sheets typed go to the artist")           << 0 << QPoint(1, 2) << true  << "42"   << QPoint(2, 2) << k << m;
        row("KA count caption goes to the sheets")        << 0 << QPoint(0, 3) << true  << ""     << QPoint(1, 3) << k << m;
        // Nothing follows the last cell, so the focus stays there; it neither wraps to the top nor
        // leaves the table.
        row("KA last artist stays")                       << 0 << QPoint(2, 6) << true  << "Zen"  << QPoint(2, 6) << k << m;
        row("IB artist goes to the next row's sheets")    << 1 << QPoint(2, 4) << true  << "Ito"  << QPoint(1, 5) << k << m;
        // The free role ends the caption row, and the next cell that takes input is the first name
        // in row 1.
        row("layout free role goes to the director")      << 2 << QPoint(3, 0) << true  << "Role" << QPoint(0, 1) << k << m;
        row("KA sign-off director goes to the chief")     << 3 << QPoint(0, 1) << true  << "Mori" << QPoint(1, 1) << k << m;
        row("IB sign-off last cell stays")                << 4 << QPoint(3, 1) << true  << "Free" << QPoint(3, 1) << k << m;
        // Here the table itself has the focus. The current cell takes input, so the first Return
        // opens its editor and does not move on.
        row("current sheets cell starts its edit")        << 0 << QPoint(1, 4) << false << ""     << QPoint(1, 4) << k << m;
        // Column 1 of the first row is a fixed caption, and so is column 2. Both are passed over,
        // and the focus lands in column 3.
        row("current caption goes to the free role")      << 2 << QPoint(1, 0) << false << ""     << QPoint(3, 0) << k << m;
        // clang-format on
    }
}

void TestWorkSlipDialog::returnInATableMovesToTheNextCell() {
    QFETCH(int, table);
    QFETCH(QPoint, start);
    QFETCH(bool, editing);
    QFETCH(QString, typed);
    QFETCH(QPoint, next);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The sheet must come first: the next line stores a slip in the current document.
    headertest::FreshSheet sheet;
    ShownSlipDialog shown;
    QVERIFY(shown.active);
    WorkSlipDialog& dialog = *shown.dialog;
    QTableWidget* cells = shown.Table(table);
    if (editing) {
        // As Tab brings the focus in: the editor's text is selected, so typing replaces it.
        cells->cellWidget(start.y(), start.x())->setFocus(Qt::TabFocusReason);
        // Checked before typing, because the keys go to whatever widget has the focus.
        QCOMPARE(FocusedCell(cells), start);
        QTest::keyClicks(QApplication::focusWidget(), typed);
    } else {
        // The current cell is set first and the focus given to the table afterwards, so that no
        // cell editor holds it when the key arrives.
        cells->setCurrentCell(start.y(), start.x());
        cells->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), cells);
    }
    // Read before the key is pressed, to show later that moving on neither loses nor changes the
    // cell's value.
    const QString value = CellValue(cells, start.y(), start.x());
    if (!typed.isEmpty())
        QCOMPARE(value, typed);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(dialog.isVisible());
    // An open dialog already has the result 0, which equals Rejected, so the check can only be
    // that it was not accepted.
    QVERIFY(dialog.result() != QDialog::Accepted);
    QCOMPARE(FocusedCell(cells), next);
    // The current cell has to move along with the focus. If the two parted, the next Return could
    // start from the wrong cell.
    QCOMPARE(cells->currentRow(), next.y());
    QCOMPARE(cells->currentColumn(), next.x());
    QCOMPARE(CellValue(cells, start.y(), start.x()), value);

    // OK stores what was typed before the key.
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Cases that type nothing have no new value to look for. For the others the stored value must
    // equal the typed text, even though the focus had left the editor or stayed in it when OK was
    // clicked.
    if (!typed.isEmpty())
        QCOMPARE(StoredValue(*sheet.Document().WorkSlip(), table, start.y(), start.x()), typed);
}

// Outside the tables Return does what it did: it takes the dialog on a check box or OK, presses a
// focused Cancel, and starts a new line in the memo.
void TestWorkSlipDialog::returnElsewhereKeepsItsMeaning_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Accepted is 1 and Rejected is 0, so -1 cannot be mistaken for a real result.
    QTest::addColumn<int>("result"); // -1: the dialog stays open
    // clang-format off
    QTest::newRow("check box, Return")         << "check"  << int(Qt::Key_Return) << int(Qt::NoModifier)     << int(QDialog::Accepted);
    QTest::newRow("check box, keypad Enter")   << "check"  << int(Qt::Key_Enter)  << int(Qt::KeypadModifier) << int(QDialog::Accepted);
    QTest::newRow("OK button, Return")         << "OK"     << int(Qt::Key_Return) << int(Qt::NoModifier)     << int(QDialog::Accepted);
    QTest::newRow("Cancel button, Return")     << "Cancel" << int(Qt::Key_Return) << int(Qt::NoModifier)     << int(QDialog::Rejected);
    QTest::newRow("memo, Return")              << "memo"   << int(Qt::Key_Return) << int(Qt::NoModifier)     << -1;
    // clang-format on
}

void TestWorkSlipDialog::returnElsewhereKeepsItsMeaning() {
    QFETCH(QString, widget);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    headertest::FreshSheet sheet;
    ShownSlipDialog shown;
    QVERIFY(shown.active);
    WorkSlipDialog& dialog = *shown.dialog;
    // Finds the target for OK and Cancel by the button's text. The words check and memo are no
    // button texts, and the branches below replace the target for them.
    QWidget* target = headertest::ButtonWithText(&dialog, widget);
    if (widget == QLatin1String("check"))
        target = dialog.ProcessCheckBox(1);
    else if (widget == QLatin1String("memo"))
        target = dialog.MemoEdit();
    QVERIFY(target != nullptr);
    // An artist is typed before the focus moves to the target, so each way of closing the dialog
    // also shows what becomes of a cell edited earlier.
    dialog.ProcessTable(0)->cellWidget(0, 2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Abe"));
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The memo was empty, so after Return it holds just one line break. The dialog is still open,
    // and the checks on its result do not apply.
    if (result < 0) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.MemoEdit()->toPlainText(), QStringLiteral("\n"));
        return;
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    // Read from the document and not from the table, to see what the dialog wrote: the typed name
    // after accepting, and still an empty artist after Cancel.
    const QString stored = sheet.Document().WorkSlip()->works.at(0).tracks.at(0).artist;
    QCOMPARE(stored, result == QDialog::Accepted ? QStringLiteral("Abe") : QString());
}

LUMO_TEST_MAIN(TestWorkSlipDialog)
#include "tst_work_slip_dialog.moc"
