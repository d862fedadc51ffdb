#include "common/test_main.h"
#include "header/work_slip_dialog.h"
#include "sheet_dialog_test_support.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

using application::WorkSlipDialog;

namespace {

QLineEdit* Edit(QTableWidget* table, int row, int column) {
    return qobject_cast<QLineEdit*>(table->cellWidget(row, column));
}

QSpinBox* Spin(QTableWidget* table, int row) {
    return qobject_cast<QSpinBox*>(table->cellWidget(row, 1));
}

QStringList RowLabels(QTableWidget* table) {
    QStringList labels;
    for (int row = 0; row < table->rowCount(); ++row)
        labels.append(table->verticalHeaderItem(row) != nullptr ? table->verticalHeaderItem(row)->text() : QString());
    return labels;
}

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
};

void TestWorkSlipDialog::rowsFollowDistinctTrackNames_data() {
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("shared name gives one row")
        << QStringList{"A", "B", "A", "ACT"} << QStringList{"A", "B", "ACT", "", "", "", ""};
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
    const QList<QStringList> cells = {{"1", "2", vask::Tick1Token, "1"}, {"5", vask::HyphenToken}, {"2", "3"}, {"9"}};
    for (int track = 0; track < cells.size(); ++track) {
        for (int frame = 0; frame < cells.at(track).size(); ++frame)
            document.SetCellValue(vask::ActionFieldId, track, 0, 24 + frame, 0, 0, cells.at(track).at(frame), 0, 0);
    }
    // In the head dummy frames: not counted.
    document.SetCellValue(vask::ActionFieldId, 1, 0, 23, 0, 0, QStringLiteral("8"), 0, 0);
    // CELL tracks count in the in-between table, whatever their name.
    document.SetTrackName(vask::CellFieldId, 0, QStringLiteral("ACT"));
    document.SetCellValue(vask::CellFieldId, 0, 0, 30, 0, 0, QStringLiteral("4"), 0, 0);
    document.SetCellValue(vask::CellFieldId, 0, 0, 31, 0, 0, QStringLiteral("6"), 0, 0);
    WorkSlipDialog dialog(nullptr);
    QStringList counts;
    for (int row = 0; row < 4; ++row)
        counts.append(Edit(dialog.ProcessTable(0), row, 0)->text());
    QCOMPARE(counts, (QStringList{"3", "1", "0", "0"}));
    QCOMPARE(RowLabels(dialog.ProcessTable(1)).value(0), QStringLiteral("ACT"));
    QCOMPARE(Edit(dialog.ProcessTable(1), 0, 0)->text(), QStringLiteral("2"));
}

void TestWorkSlipDialog::storedValuesStayOnTheirRows() {
    headertest::FreshSheet sheet;
    SetActionNames(sheet.Document(), {"A"});
    vask::PLumoWorkSlipInfo slip;
    slip.works[0].enable = true;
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
    slip.works[0].enable = false;
    slip.works[1].enable = true;
    sheet.Document().SetWorkSlip(slip);
    WorkSlipDialog dialog(nullptr);
    dialog.show();
    QVERIFY(!dialog.ProcessTable(0)->isEnabled());
    QVERIFY(dialog.ProcessTable(1)->isEnabled());
    QTest::mouseClick(dialog.ProcessCheckBox(1), Qt::LeftButton, {},
                      QPoint(5, dialog.ProcessCheckBox(1)->height() / 2));
    QVERIFY(!dialog.ProcessCheckBox(1)->isChecked());
    QVERIFY(!dialog.ProcessTable(1)->isEnabled());
}

void TestWorkSlipDialog::cellsTakeSixCharacters() {
    headertest::FreshSheet sheet;
    WorkSlipDialog dialog(nullptr);
    dialog.ProcessCheckBox(1)->setChecked(true);
    dialog.show();
    QLineEdit* artist = Edit(dialog.ProcessTable(1), 0, 2);
    QLineEdit* director = Edit(dialog.SignOffTable(2), 1, 0);
    QLineEdit* caption = Edit(dialog.SignOffTable(0), 0, 0);
    QTest::keyClicks(artist, QStringLiteral("ABCDEFG"));
    QTest::keyClicks(director, QStringLiteral("1234567"));
    QCOMPARE(artist->text(), QStringLiteral("ABCDEF"));
    QCOMPARE(director->text(), QStringLiteral("123456"));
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
    QCOMPARE(dialog.MemoEdit()->toPlainText(), lines.mid(2).join('\n'));
    dialog.show();
    dialog.MemoEdit()->moveCursor(QTextCursor::End);
    QTest::keyClick(dialog.MemoEdit(), Qt::Key_Return);
    QCOMPARE(dialog.MemoEdit()->toPlainText().split('\n').size(), 14);
    QVERIFY(dialog.MemoEdit()->toPlainText().startsWith(QStringLiteral("4\n")));
}

void TestWorkSlipDialog::okWritesEverythingAsOneHeaderStep() {
    headertest::FreshSheet sheet;
    SetActionNames(sheet.Document(), {"A"});
    vask::PLumoWorkSlipInfo before;
    before.memo = QStringLiteral("old");
    sheet.Document().SetWorkSlip(before);
    application::DocumentHolder::CommitHeaderEdit();
    const int headerDepth = headertest::UndoDepth(true);
    const int tableDepth = headertest::UndoDepth(false);

    WorkSlipDialog dialog(nullptr);
    dialog.show();
    dialog.ProcessCheckBox(0)->setChecked(true);
    dialog.ProcessCheckBox(1)->setChecked(true);
    Spin(dialog.ProcessTable(0), 6)->setValue(30);
    QTest::keyClicks(Edit(dialog.ProcessTable(1), 3, 2), QStringLiteral("Ito"));
    QTest::keyClicks(Edit(dialog.SignOffTable(1), 0, 3), QStringLiteral("Role"));
    QTest::keyClicks(Edit(dialog.SignOffTable(1), 1, 1), QStringLiteral("Chief"));
    QTest::keyClicks(Edit(dialog.SignOffTable(2), 1, 3), QStringLiteral("Free"));
    dialog.MemoEdit()->setPlainText(QStringLiteral("new memo"));
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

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
    QCOMPARE(headertest::UndoDepth(true), headerDepth + 1);
    QCOMPARE(headertest::UndoDepth(false), tableDepth);

    QVERIFY(sheet.Document().UndoHeader());
    QVERIFY(*sheet.Document().WorkSlip() == before);
}

void TestWorkSlipDialog::okOnASheetWithoutTimeTableMarksItModified() {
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
    const vask::PLumoWorkSlipInfo before = *sheet.Document().WorkSlip();
    WorkSlipDialog dialog(nullptr);
    dialog.show();
    dialog.MemoEdit()->setPlainText(QStringLiteral("changed"));
    headertest::ClickButton(&dialog, QStringLiteral("Cancel"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(*sheet.Document().WorkSlip() == before);
    QVERIFY(!sheet.Document().IsModified());
}

LUMO_TEST_MAIN(TestWorkSlipDialog)
#include "tst_work_slip_dialog.moc"
