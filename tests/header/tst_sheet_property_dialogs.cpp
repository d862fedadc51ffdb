/*
 * Drives the sheet property dialogs as a user would and checks the row texts they show and the
 * values they leave behind. The image count and cut order tests put sheets into the process-wide
 * current document, build a dialog on it and read the list rows back through RowTexts. The DPI
 * tests go through the shared preferences instead, and the dummy koma test passes its values
 * straight to the constructor. Because the document is shared, a test has to fill it before it
 * builds its dialog, and cleanup resets it afterwards.
 */
#include "common/test_main.h"
#include "core/widgets/pslider_spin.h"
#include "header/combined_cut_order_edit_dialog.h"
#include "header/dpi_edit_dialog.h"
#include "header/dummy_komas_num_edit_dialog.h"
#include "header/images_num_dialog.h"
#include "model/lumo_constants.h"
#include "settings/pref_keys.h"
#include "sheet_dialog_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

using namespace application;

namespace {

// The process's document as the named sheets (scene "S", cut = name), the given one current.
void MakeSheets(const QStringList& cuts, int current) {
    // The reset comes before the reference is taken, so the reference is to the document that is
    // current from here on. The loop counts on the reset leaving one sheet: index 0 is renamed in
    // place and only later names append a sheet.
    DocumentHolder::ResetDocument();
    vask::LumoDocument& document = *CurrentDocument();
    for (int i = 0; i < cuts.size(); ++i) {
        if (i > 0)
            document.AppendTimeSheet();
        // Scene and cut are written to the current sheet, so the new sheet must be selected before
        // the two setters run.
        document.SetCurrentTimeSheetIndex(i);
        document.SetScene(QStringLiteral("S"));
        document.SetCut(cuts.at(i));
        // Clears what the setters above marked, so that a later IsModified() check reports only
        // what the dialog did.
        document.SetModified(false);
    }
    document.SetCurrentTimeSheetIndex(current);
}

// Cut names in sheet order, read by index so the current sheet doesn't change. Comparing this list
// shows a reorder directly.
QStringList Cuts() {
    const vask::LumoDocument& document = *CurrentDocument();
    QStringList cuts;
    for (int i = 0; i < document.TimeSheetCount(); ++i)
        cuts.append(document.CutOfTimeSheet(i));
    return cuts;
}

// Texts of the labels lying directly in a row, in child order. A null row gives an empty list, so
// a missing item widget fails the comparison instead of crashing. Nested labels are left out,
// otherwise a container would also report the texts of the rows inside it.
QStringList RowTexts(QWidget* row) {
    QStringList texts;
    if (row != nullptr) {
        for (const QLabel* label : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            texts.append(label->text());
    }
    return texts;
}

} // namespace

class TestSheetPropertyDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    // Qt Test runs this after every test function and every data row, even a failed one, so sheets
    // from one case don't reach the next.
    void cleanup() { DocumentHolder::ResetDocument(); }

    void imagesNumListsEachLayerOnce();
    void combinedCutVisibleRows_data();
    void combinedCutVisibleRows();
    void combinedCutListsEverySheet();
    void combinedCutCountsEachSheetAndTheWhole();

    void cutOrder_data();
    void cutOrder();
    void cutOrderOkMarksOnlyARealMove_data();
    void cutOrderOkMarksOnlyARealMove();

    void dpiClampsAndWritesAllFour();
    void dpiCancelWritesNothing();
    void dummyKomasChoices_data();
    void dummyKomasChoices();
};

// Two action tracks share the name A and must merge into one row. Track 0 holds drawings 1 and 2,
// track 1 holds 2 and 3, which makes three distinct drawings; the 7 at frame 3 lies in the head.
// In the cell field the tick token is no drawing, so A counts 1 there.
void TestSheetPropertyDialogs::imagesNumListsEachLayerOnce() {
    headertest::FreshSheet sheet;
    vask::LumoDocument& document = sheet.Document();
    const int tracks = document.TrackCount(vask::ActionFieldId);
    QVERIFY(tracks >= 2);
    document.SetTrackName(vask::ActionFieldId, 0, QStringLiteral("A"));
    document.SetTrackName(vask::ActionFieldId, 1, QStringLiteral("A"));
    // Body frames from 24 on; the drawing in a head dummy frame is not counted.
    const QList<std::tuple<int, int, int, QString>> cells = {{vask::ActionFieldId, 0, 24, "1"},
                                                             {vask::ActionFieldId, 0, 26, "2"},
                                                             {vask::ActionFieldId, 1, 25, "2"},
                                                             {vask::ActionFieldId, 1, 27, "3"},
                                                             {vask::ActionFieldId, 1, 3, "7"},
                                                             {vask::CellFieldId, 0, 24, "1"},
                                                             {vask::CellFieldId, 0, 25, vask::Tick1Token}};
    for (const auto& [field, track, frame, value] : cells)
        document.SetCellValue(field, track, 0, frame, 0, 0, value, 0, 0);
    ImagesNumDialog dialog(nullptr);
    QListWidget* ka = dialog.List(0);
    QListWidget* ib = dialog.List(1);
    QCOMPARE(ka->count(), ib->count());
    QCOMPARE(RowTexts(ka->itemWidget(ka->item(0))), (QStringList{"A", ":", "3"}));
    QCOMPARE(RowTexts(ib->itemWidget(ib->item(0))).value(2), QStringLiteral("1"));
    // Row 0 is the merged A; a second A further down would mean the layers were listed per track.
    for (int row = 1; row < ka->count(); ++row)
        QVERIFY(RowTexts(ka->itemWidget(ka->item(row))).value(0) != QStringLiteral("A"));
    QCOMPARE(ka->item(0)->sizeHint().height(), 30);
    // The list stops growing at 20 rows of 30 pixels, plus 2 pixels beyond the rows.
    QVERIFY(ka->height() <= 20 * 30 + 2);
}

// The expected rows fit taking 202 from the parent height, dividing by 30 and holding the result
// between 1 and the sheet count. For 351 that is 149 / 30 = 4, the spare 29 pixels not being
// enough for a fifth row; for 100 the difference is negative and one row remains.
void TestSheetPropertyDialogs::combinedCutVisibleRows_data() {
    QTest::addColumn<int>("parentHeight");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("rows");
    QTest::newRow("tall parent shows every sheet") << 1000 << 3 << 3;
    QTest::newRow("fits four of ten") << 202 + 4 * 30 + 29 << 10 << 4;
    QTest::newRow("short parent still shows a row") << 100 << 3 << 1;
    QTest::newRow("exactly 232 shows one") << 232 << 3 << 1;
}

void TestSheetPropertyDialogs::combinedCutVisibleRows() {
    QFETCH(int, parentHeight);
    QFETCH(int, sheets);
    QFETCH(int, rows);
    QCOMPARE(CombinedCutImagesNumDialog::VisibleRowCount(parentHeight, sheets), rows);
}

void TestSheetPropertyDialogs::combinedCutListsEverySheet() {
    MakeSheets({"1", "2", "3"}, 1);
    QWidget parent;
    // A height of 150 leaves room for the minimum of one row, hence the list height of 30 + 2,
    // while all three sheets are still listed.
    parent.resize(400, 150);
    CombinedCutImagesNumDialog dialog(&parent);
    QListWidget* list = dialog.List();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->height(), 30 + 2);
    QCOMPARE(RowTexts(list->itemWidget(list->item(2))), (QStringList{"S-3", ":", "0", "0"}));
    QCOMPARE(CurrentDocument()->CurrentTimeSheetIndex(), 1);
}

// Sheet 0 is read in its last time table (its first holds a drawing that must not count), sheet 1,
// current, in its current one. Layer A's drawing 2 is used in both sheets: once per sheet row,
// once in the whole.
void TestSheetPropertyDialogs::combinedCutCountsEachSheetAndTheWhole() {
    MakeSheets({"1", "2"}, 0);
    vask::LumoDocument& document = *CurrentDocument();
    // Appends a time table to the current sheet, selects it and writes the drawings into track 0
    // from frame 24, the first body frame. Each call therefore leaves its own table current.
    const auto fill = [&document](const QStringList& action, const QStringList& cell) {
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
        for (int frame = 0; frame < action.size(); ++frame)
            document.SetCellValue(vask::ActionFieldId, 0, 0, 24 + frame, 0, 0, action.at(frame), 0, 0);
        for (int frame = 0; frame < cell.size(); ++frame)
            document.SetCellValue(vask::CellFieldId, 0, 0, 24 + frame, 0, 0, cell.at(frame), 0, 0);
    };
    fill({"9"}, {});
    fill({"1", "2"}, {"5"});
    // Makes the current table of sheet 0 differ from its last one, so the expected counts hold
    // only if the last one is read.
    document.SetCurrentTimeTableIndex(0);
    document.SetCurrentTimeSheetIndex(1);
    fill({"2", "3", "3"}, {"5", "6"});
    CombinedCutImagesNumDialog dialog(nullptr);
    QListWidget* list = dialog.List();
    QCOMPARE(RowTexts(list->itemWidget(list->item(0))), (QStringList{"S-1", ":", "2", "1"}));
    QCOMPARE(RowTexts(list->itemWidget(list->item(1))), (QStringList{"S-2", ":", "2", "2"}));
    QStringList whole;
    // The summary row has no accessor, so it is found by its translated first label among all
    // descendants of the dialog.
    for (QWidget* row : dialog.findChildren<QWidget*>()) {
        if (RowTexts(row).value(0) == vask::Tr(QStringLiteral("Whole")))
            whole = RowTexts(row);
    }
    // Action drawings 1, 2 and 3 over both sheets give 3, though the sheet rows add up to 4. Cell
    // drawings 5 and 6 give 2 where the rows add up to 3.
    QCOMPARE(whole.mid(2), (QStringList{"3", "2"}));
    QCOMPARE(document.CurrentTimeSheetIndex(), 1);
    QCOMPARE(document.TimeSheetAt(0).CurrentTimeTableIndex(), 0);
}

// Entry i of order is the old index of the sheet that ends up at position i. With {2, 0, 3, 1} the
// old sheet 1, B, lands at position 3, so a current index of 1 must become 3: the current sheet is
// followed, not its number.
void TestSheetPropertyDialogs::cutOrder_data() {
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("cuts");
    QTest::addColumn<int>("newCurrent");
    QTest::newRow("C, A, D, B with B current") << QList<int>{2, 0, 3, 1} << 1 << QStringList{"C", "A", "D", "B"} << 3;
    QTest::newRow("moving the current sheet keeps it")
        << QList<int>{1, 2, 0, 3} << 0 << QStringList{"B", "C", "A", "D"} << 2;
    QTest::newRow("moving another across the current")
        << QList<int>{3, 0, 1, 2} << 1 << QStringList{"D", "A", "B", "C"} << 2;
    QTest::newRow("no change") << QList<int>{0, 1, 2, 3} << 2 << QStringList{"A", "B", "C", "D"} << 2;
}

void TestSheetPropertyDialogs::cutOrder() {
    QFETCH(QList<int>, order);
    QFETCH(int, current);
    QFETCH(QStringList, cuts);
    QFETCH(int, newCurrent);
    MakeSheets({"A", "B", "C", "D"}, current);
    CombinedCutOrderEditDialog::ApplyOrder(order);
    QCOMPARE(Cuts(), cuts);
    QCOMPARE(CurrentDocument()->CurrentTimeSheetIndex(), newCurrent);
}

void TestSheetPropertyDialogs::cutOrderOkMarksOnlyARealMove_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("OK without a move") << false;
    QTest::newRow("OK after a move") << true;
}

void TestSheetPropertyDialogs::cutOrderOkMarksOnlyARealMove() {
    QFETCH(bool, move);
    MakeSheets({"A", "B", "C"}, 0);
    // Taken after MakeSheets, so that only edits made through the dialog can change the count.
    const int edits = DocumentHolder::Instance().EditCount();
    CombinedCutOrderEditDialog dialog(nullptr);
    dialog.show();
    QListWidget* list = dialog.List();
    QCOMPARE(list->item(1)->text(), QStringLiteral("S") + vask::Tr("HeaderTitleHyphen") + QStringLiteral("B"));
    // takeItem hands the item over to the caller and insertItem gives it back to the list. Moving
    // row 2 to the front turns A, B, C into C, A, B.
    if (move)
        list->insertItem(0, list->takeItem(2));
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Cuts(), move ? (QStringList{"C", "A", "B"}) : (QStringList{"A", "B", "C"}));
    // Compared by cut name because the index of A goes from 0 to 1 when C moves ahead of it.
    QCOMPARE(CurrentDocument()->CutOfTimeSheet(CurrentDocument()->CurrentTimeSheetIndex()), QStringLiteral("A"));
    QCOMPARE(CurrentDocument()->IsModified(), move);
    QCOMPARE(DocumentHolder::Instance().EditCount() != edits, move);
    // Holds for both rows: even a real move leaves no header undo step.
    QVERIFY(!CurrentDocument()->CanUndoHeader());
}

void TestSheetPropertyDialogs::dpiClampsAndWritesAllFour() {
    const QStringList keys = {"AppWorkingDpi", "AppAfterEffectsDpi", "AppDiffBetweenClipAndAeLeftSidePixel",
                              "AppDiffBetweenClipAndAeTopSidePixel"};
    // The guards are made before the first SetValue and, as locals declared earlier, are destroyed
    // after the dialog.
    headertest::ScopedIntSetting guards[] = {
        headertest::ScopedIntSetting(keys[0]), headertest::ScopedIntSetting(keys[1]),
        headertest::ScopedIntSetting(keys[2]), headertest::ScopedIntSetting(keys[3])};
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    // Three values start out of range: 100 is raised to 144, 500 lowered to 400 and 2000 to 1000.
    // The 7 is in range and must come through unchanged.
    prefs.SetValue(keys[0], 100);
    prefs.SetValue(keys[1], 500);
    prefs.SetValue(keys[2], 7);
    prefs.SetValue(keys[3], 2000);
    DpiEditDialog dialog(nullptr);
    dialog.show();
    QCOMPARE(dialog.Spin(0)->value(), 144);
    QCOMPARE(dialog.Spin(1)->value(), 400);
    QCOMPARE(dialog.Spin(3)->value(), 1000);
    // Selecting all makes the typed digits replace the old value instead of being inserted into
    // it.
    dialog.Spin(1)->selectAll();
    QTest::keyClicks(dialog.Spin(1), QStringLiteral("450"));
    QVERIFY(dialog.Spin(1)->value() <= 400);
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(prefs.IntValue(keys[0]), 144);
    // Compared with the spin box itself, since the typed 450 is only required to end up no higher
    // than 400.
    QCOMPARE(prefs.IntValue(keys[1]), dialog.Spin(1)->value());
    QCOMPARE(prefs.IntValue(keys[2]), 7);
    QCOMPARE(prefs.IntValue(keys[3]), 1000);
}

void TestSheetPropertyDialogs::dpiCancelWritesNothing() {
    headertest::ScopedIntSetting guard(QStringLiteral("AppWorkingDpi"));
    // 100 lies below the range the spin box accepts, so finding it again after Cancel shows that
    // neither the clamped value nor the 300 was stored.
    vask::PPrefInfo::Instance().SetValue(QStringLiteral("AppWorkingDpi"), 100);
    DpiEditDialog dialog(nullptr);
    dialog.show();
    dialog.Spin(0)->setValue(300);
    headertest::ClickButton(&dialog, QStringLiteral("Cancel"));
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(QStringLiteral("AppWorkingDpi")), 100);
}

// A head value outside 24, 48 and 72 is put in front of them as an extra item, so 30 gives 30, 24,
// 48, 72. The kept values equal the input, because OK without a new choice must not change a
// number.
void TestSheetPropertyDialogs::dummyKomasChoices_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("foot");
    QTest::addColumn<QStringList>("headItems");
    QTest::addColumn<int>("keptHead");
    QTest::addColumn<int>("keptFoot");
    QTest::newRow("the three choices") << 48 << 72 << QStringList{"24", "48", "72"} << 48 << 72;
    QTest::newRow("an imported head of 30 stays chosen") << 30 << 24 << QStringList{"30", "24", "48", "72"} << 30 << 24;
    QTest::newRow("a head of 12 stays chosen") << 12 << 48 << QStringList{"12", "24", "48", "72"} << 12 << 48;
}

void TestSheetPropertyDialogs::dummyKomasChoices() {
    QFETCH(int, head);
    QFETCH(int, foot);
    QFETCH(QStringList, headItems);
    QFETCH(int, keptHead);
    QFETCH(int, keptFoot);
    DummyKomasNumEditDialog dialog(head, foot, QStringLiteral("MenuEditDummyKomasNum"), nullptr);
    QCOMPARE(dialog.windowTitle(), vask::Tr("MenuEditDummyKomasNum"));
    QStringList items;
    for (int i = 0; i < dialog.HeadBox()->count(); ++i)
        items.append(dialog.HeadBox()->itemText(i));
    QCOMPARE(items, headItems);
    QVERIFY(!dialog.HeadBox()->isEditable());
    dialog.show();
    headertest::ClickButton(&dialog, QStringLiteral("OK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.HeadDummyKomas(), keptHead);
    QCOMPARE(dialog.FootDummyKomas(), keptFoot);
}

// The test class is declared in a source file, so its generated moc code has to be included after
// the declaration.
LUMO_TEST_MAIN(TestSheetPropertyDialogs)
#include "tst_sheet_property_dialogs.moc"
