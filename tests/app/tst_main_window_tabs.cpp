/*
 * Drives the tab row of the main window by direct calls, clicks, drags and its context menu, and
 * checks that the tabs and the document still agree. Each test function and data row gets a new
 * window whose document holds one table, sheet1; cleanup drops the window, the document and the
 * data folder. The tests change tables through LumoApp, the tab widget or a recover command, then
 * compare the whole row with the document in CheckTabInvariant. Dialogs and menus block the call
 * that opens them, so whatever answers them is set up before the click.
 */
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/popup_menu_watcher.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/time_table_name_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/dialog_answer.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

using application::LumoApp;
using application::TimeTableNameChoice;
using application::TimeTableNameDialog;
using application::TimeTableTab;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

// Asked anew on each call, because cleanup resets the document between tests; a pointer kept in a
// test is good for that test only.
LumoDocument* Document() {
    return application::CurrentDocument();
}

TimeTableTab* Tabs() {
    return LumoApp::Instance().TimeTableTabWidget();
}

// One tab per time table in document order, the current one selected, then the add tab while
// there is room for another table.
void CheckTabInvariant() {
    const QStringList names = Document()->TimeTableNames();
    QStringList expected = names;
    // With 19 tables the row shows 20 tabs, the last one the add tab. With 20 tables it also shows
    // 20, all of them tables.
    if (names.size() < vask::MaxTimeTablesPerSheet)
        expected.append(vask::Tr(QStringLiteral("AddSheetTab")));
    QStringList shown;
    for (int i = 0; i < Tabs()->count(); ++i)
        shown.append(Tabs()->tabText(i));
    // A failure leaves only this helper: the test is marked as failed, but its caller runs on to
    // its next line.
    QCOMPARE(shown, expected);
    // Without a table the document's index is -1 while the add tab is the only tab, so the two are
    // not compared.
    if (!names.isEmpty())
        QCOMPARE(Tabs()->currentIndex(), Document()->CurrentTimeTableIndex());
}

// Fills in the choice by hand, so no dialog opens. By default nothing is taken over; with a kind
// and a source index the new table starts with that part of the source's data. The added table
// becomes the current one, which later steps of the tests rely on.
void AddTable(const QString& name, int kind = TimeTableNameDialog::NoDataChoice, int source = -1) {
    TimeTableNameChoice choice;
    choice.name = name;
    choice.dataKind = kind;
    choice.takeoverIndex = source;
    LumoApp::Instance().AddTimeTable(choice);
}

// Sheets named sheet1, t2, t3 ... tN.
void MakeTables(int count) {
    // Starts at 2 because the new window already holds sheet1: a count of 3 adds t2 and t3, a
    // count of 1 adds nothing. After an addition the last table is current, so tests that need
    // another one select it themselves.
    for (int i = 2; i <= count; ++i)
        AddTable(QStringLiteral("t%1").arg(i));
}

QPoint TabCentre(int index) {
    // The row lays the bar out to its new width on the next turn of the event loop.
    QCoreApplication::processEvents();
    // An index without a tab gives a null rectangle, whose centre belongs to no intended tab, so
    // the index must exist. With n tables, n below 20, index n is the add tab.
    return Tabs()->tabRect(index).center();
}

// Answers the next time-table name dialog that opens, accepted or rejected, and tells its mode.
// The returned timer looks for it until it comes; a test that expects none deletes the timer.
QTimer* AnswerNameDialog(bool accept, int* seenMode) {
    auto* timer = new QTimer;
    // The slot writes through seenMode on a later timeout, so the caller's variable must live at
    // least as long as the timer.
    QObject::connect(timer, &QTimer::timeout, [timer, accept, seenMode] {
        // While a dialog runs its own event loop inside a click, the timer keeps firing in that
        // loop. The answer is therefore given before the click returns, and a test can compare the
        // mode on its next line.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TimeTableNameDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                *seenMode = dialog->Mode();
                dialog->done(accept ? QDialog::Accepted : QDialog::Rejected);
                // The timer is still in the middle of emitting timeout, so it can't be deleted
                // directly here.
                timer->deleteLater();
                return;
            }
        }
    });
    timer->start(5);
    return timer;
}

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

} // namespace

class TestMainWindowTabs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row too, so a row may add or remove tables
    // without the next one seeing it.
    void init();
    void cleanup();
    void removeKeepsTheTabs_data();
    void removeKeepsTheTabs();
    void addTabGoesAndComesBackAtTwenty();
    void renameAndRecover();
    void copyByDataKind_data();
    void copyByDataKind();
    void addedDataKindIsOneModifiedStep();
    void clickingTheAddTabKeepsTheTable();
    void doubleClickOnTheAddTabAsksForAName();
    void rightClickOnAnotherTab();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void onePressOpensOneMenu_data();
    void onePressOpensOneMenu();
    void removeFromTheMenuRemovesOneTable();
    void rightClickOnTheAddTabAsksOnce();
    void dragOverTheAddTab_data();
    void dragOverTheAddTab();
    void switchingKeepsTheFilmFrame();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestMainWindowTabs::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    // Dialogs open in windows of their own, as the program starts them.
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestMainWindowTabs::init() {
    // Done before the window is built, so that it starts from the reset preferences and not from
    // those an earlier test left.
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindowTabs::cleanup() {
    // The window goes before the document it shows, and the data folder last, so that anything
    // written there on the way out is removed too.
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestMainWindowTabs::removeKeepsTheTabs_data() {
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("current");
    // The current index stays where it was unless it would lie past the end. Removing index 0 of
    // sheet1, t2, t3 leaves 0, now t2; removing index 2 leaves only 0 and 1, so 1 is selected;
    // removing the only table gives -1.
    QTest::newRow("first") << 3 << 0 << QStringList{"t2", "t3"} << 0;
    QTest::newRow("middle") << 3 << 1 << QStringList{"sheet1", "t3"} << 1;
    QTest::newRow("last selects the new last") << 3 << 2 << QStringList{"sheet1", "t2"} << 1;
    QTest::newRow("only") << 1 << 0 << QStringList{} << -1;
}

void TestMainWindowTabs::removeKeepsTheTabs() {
    QFETCH(int, tables);
    QFETCH(int, removed);
    QFETCH(QStringList, left);
    QFETCH(int, current);
    MakeTables(tables);
    // The removal takes the current table, so the tab is selected first, and the next check makes
    // sure that the document followed it.
    Tabs()->setCurrentIndex(removed);
    QCOMPARE(Document()->CurrentTimeTableIndex(), removed);
    Tabs()->OnContextRemoveTimeTableClicked();
    QCOMPARE(Document()->TimeTableNames(), left);
    QCOMPARE(Document()->CurrentTimeTableIndex(), current);
    CheckTabInvariant();
    // With no table left, the grid waits for a new one and only the add tab stays.
    QCOMPARE(LumoApp::Instance().TimeTableViewWidget()->isEnabled(), !left.isEmpty());
    QVERIFY(Tabs()->isEnabled());
}

void TestMainWindowTabs::addTabGoesAndComesBackAtTwenty() {
    MakeTables(19);
    CheckTabInvariant();
    QCOMPARE(Tabs()->count(), 20);
    // The twentieth table takes the add tab's place: the count stays 20, but index 19 is now a
    // table.
    AddTable(QStringLiteral("t20"));
    QCOMPARE(Tabs()->count(), 20);
    QCOMPARE(Tabs()->currentIndex(), 19);
    CheckTabInvariant();
    // The add command refuses a 21st table without asking.
    AddTable(QStringLiteral("t21"));
    QCOMPARE(Document()->TimeTableCount(), 20);

    // One table fewer makes room again, so the check below expects 19 tables and the add tab
    // behind them.
    Tabs()->setCurrentIndex(4);
    Tabs()->OnContextRemoveTimeTableClicked();
    QCOMPARE(Document()->TimeTableCount(), 19);
    CheckTabInvariant();
}

void TestMainWindowTabs::renameAndRecover() {
    MakeTables(3);
    // The rename applies to the current table: t2 gets the new name and the colour index 3.
    Tabs()->setCurrentIndex(1);
    TimeTableNameChoice choice;
    choice.name = QStringLiteral("renamed");
    choice.colorIndex = 3;
    LumoApp::Instance().RenameTimeTable(choice);
    QCOMPARE(Document()->TimeTableColor(), 3);
    CheckTabInvariant();

    // The table is removed under its new name, so the recovery below also shows that the rename
    // survives.
    Tabs()->OnContextRemoveTimeTableClicked();
    CheckTabInvariant();
    QAction* recover = Command(application::ShortcutMenuRecoverDeleteTimetable);
    QVERIFY(recover);
    recover->trigger();
    // The recovered table comes back last, selected.
    QCOMPARE(Document()->TimeTableNames(), (QStringList{"sheet1", "t3", "renamed"}));
    QCOMPARE(Document()->CurrentTimeTableIndex(), 2);
    CheckTabInvariant();
}

void TestMainWindowTabs::copyByDataKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<bool>("memo");
    QTest::addColumn<QStringList>("books");
    // An empty value means that the cell's text was dropped. Sheet data takes over only the value;
    // support data takes over the attention mark, the memo and the book text but not the value.
    QTest::newRow("all") << int(TimeTableNameDialog::AllData) << "12" << true << true << QStringList{"BG"};
    QTest::newRow("sheet data keeps the values")
        << int(TimeTableNameDialog::SheetData) << "12" << false << false << QStringList{};
    QTest::newRow("support data keeps the rest")
        << int(TimeTableNameDialog::SupportData) << "" << true << true << QStringList{"BG"};
}

void TestMainWindowTabs::copyByDataKind() {
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(bool, attention);
    QFETCH(bool, memo);
    QFETCH(QStringList, books);
    const int cell = vask::CellFieldId;
    LumoDocument* document = Document();
    // The value, the attention mark and the memo sit at 30, 31 and 32, so each kind of data can be
    // checked without touching another.
    document->SetCellValue(cell, 0, 0, 30, 0, 0, QStringLiteral("12"), 0, 0);
    document->SetAttention(cell, 0, 0, 31, 0, true);
    vask::PLumoMemoInfo note;
    // An empty layer is enough, because the check below asks only whether the copied memo has a
    // layer.
    note.layers.append(vask::PLumoMemoInfo::Layer());
    document->SetCellMemo(cell, 0, 0, 32, 0, note);
    document->SetBookTexts(cell, 0, {QStringLiteral("BG")});
    AddTable(QStringLiteral("target"));
    // Set while the target is current, so these belong to it. A copy that also took the source's
    // name, colour or operator would overwrite them.
    document->SetOperatorName(QStringLiteral("op"));
    document->SetTimeTableColor(5);

    TimeTableNameChoice choice;
    // Index 0 is sheet1, the source; the current table, index 1, receives the data. The choice's
    // name stays empty, and the target must keep its own name all the same.
    choice.takeoverIndex = 0;
    choice.dataKind = kind;
    LumoApp::Instance().CopyIntoTimeTable(choice);
    QCOMPARE(document->CurrentTimeTableIndex(), 1);
    // The copy keeps the place's name, colour and operator.
    QCOMPARE(document->TimeTableName(), QStringLiteral("target"));
    QCOMPARE(document->TimeTableColor(), 5);
    QCOMPARE(document->OperatorName(), QStringLiteral("op"));
    QCOMPARE(document->CellValue(cell, 0, 0, 30, 0, 0), value);
    QCOMPARE(document->IsAttention(cell, 0, 0, 31, 0), attention);
    // The result may be null where there is no memo, so the pointer is tested before its layers.
    const vask::PLumoMemoInfo* copied = document->CellMemo(cell, 0, 0, 32, 0);
    QCOMPARE(copied != nullptr && !copied->layers.isEmpty(), memo);
    QCOMPARE(document->BookTexts(cell, 0), books);
    // The source stays whole.
    QCOMPARE(document->CellValueInTimeTable(0, cell, 0, 0, 30, 0, 0), QStringLiteral("12"));
    CheckTabInvariant();
}

void TestMainWindowTabs::addedDataKindIsOneModifiedStep() {
    const int cell = vask::CellFieldId;
    LumoDocument* document = Document();
    document->SetCellValue(cell, 0, 0, 30, 0, 0, QStringLiteral("7"), 0, 0);
    document->SetAttention(cell, 0, 0, 31, 0, true);
    // The edits above have marked the document as modified. With the mark cleared, the later check
    // speaks for the addition alone.
    document->SetModified(false);
    AddTable(QStringLiteral("support"), TimeTableNameDialog::SupportData, 0);
    QCOMPARE(document->CurrentTimeTableIndex(), 1);
    QCOMPARE(document->CellValue(cell, 0, 0, 30, 0, 0), QString());
    QVERIFY(document->IsAttention(cell, 0, 0, 31, 0));
    QVERIFY(document->IsModified());
    // Dropping the values is the new table's one step: undone, the copy of the source is back.
    QVERIFY(document->CanUndo());
    QVERIFY(document->Undo());
    QCOMPARE(document->CellValue(cell, 0, 0, 30, 0, 0), QStringLiteral("7"));
    // After that single undo nothing is left, so adding the table is not an undo step itself.
    QVERIFY(!document->CanUndo());
    CheckTabInvariant();
}

void TestMainWindowTabs::clickingTheAddTabKeepsTheTable() {
    MakeTables(2);
    Tabs()->setCurrentIndex(0);
    // With two tables, index 2 is the add tab. Both the tab bar and the document are checked,
    // since either could move without the other.
    QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, TabCentre(2));
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 0);
    // The same kind of click on a table's tab does switch, which shows that the clicks reach the
    // bar and that the check above did not pass for want of one.
    QTest::mouseClick(Tabs(), Qt::LeftButton, Qt::NoModifier, TabCentre(1));
    QCOMPARE(Document()->CurrentTimeTableIndex(), 1);
    CheckTabInvariant();
}

void TestMainWindowTabs::doubleClickOnTheAddTabAsksForAName() {
    int mode = -1;
    // Started before the double click, which returns only when the dialog has been answered.
    AnswerNameDialog(false, &mode);
    QTest::mouseDClick(Tabs(), Qt::LeftButton, Qt::NoModifier, TabCentre(1));
    QCOMPARE(mode, int(TimeTableNameDialog::AddMode));
    QCOMPARE(Document()->TimeTableCount(), 1);

    // Put back to -1, so that the mode seen by the first answer can't satisfy the second check.
    mode = -1;
    AnswerNameDialog(true, &mode);
    QTest::mouseDClick(Tabs(), Qt::LeftButton, Qt::NoModifier, TabCentre(1));
    QCOMPARE(mode, int(TimeTableNameDialog::AddMode));
    QCOMPARE(Document()->TimeTableCount(), 2);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 1);
    CheckTabInvariant();

    // A time table's own tab opens nothing.
    mode = -1;
    QTimer* answer = AnswerNameDialog(true, &mode);
    QTest::mouseDClick(Tabs(), Qt::LeftButton, Qt::NoModifier, TabCentre(0));
    QVERIFY(lumotest::WaitForQueuedEvents());
    // The timer found no dialog and so has not removed itself. It holds the address of a local
    // variable and must go before the test ends.
    delete answer;
    QCOMPARE(mode, -1);
    QCOMPARE(Document()->TimeTableCount(), 2);
}

void TestMainWindowTabs::rightClickOnAnotherTab() {
    MakeTables(2);
    Tabs()->setCurrentIndex(0);
    QSignalSpy doubleClicked(Tabs(), &QTabBar::tabBarDoubleClicked);
    // The signal is emitted directly, without a mouse press, so this checks only what is connected
    // to it. For a tab that is not current, the request becomes a double-click signal carrying
    // that tab's index, and the current table stays.
    emit Tabs()->customContextMenuRequested(TabCentre(1));
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.first().first().toInt(), 1);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 0);

    // On the add tab it adds a table.
    int mode = -1;
    AnswerNameDialog(true, &mode);
    emit Tabs()->customContextMenuRequested(TabCentre(2));
    QCOMPARE(mode, int(TimeTableNameDialog::AddMode));
    QCOMPARE(Document()->TimeTableCount(), 3);
    CheckTabInvariant();
}

void TestMainWindowTabs::contextMenuEntries_data() {
    QTest::addColumn<int>("tables");
    QTest::addColumn<QStringList>("entries");
    const QString rename = QStringLiteral("ChangeTimetableName");
    const QString copy = QStringLiteral("CopySheet");
    const QString remove = QStringLiteral("RemoveSheet");
    QTest::newRow("no table: no menu") << 0 << QStringList{};
    QTest::newRow("one table: nothing to copy from") << 1 << QStringList{rename, remove};
    QTest::newRow("two tables") << 2 << QStringList{rename, copy, remove};
}

void TestMainWindowTabs::contextMenuEntries() {
    QFETCH(int, tables);
    QFETCH(QStringList, entries);
    // A new window already has one table, so none at all is reached by removing it afterwards.
    MakeTables(qMax(tables, 1));
    Tabs()->setCurrentIndex(0);
    if (tables == 0)
        Tabs()->OnContextRemoveTimeTableClicked();
    // Taken before the timer is set: TabCentre runs the event loop, which would fire the single
    // shot before there is a menu to read.
    const QPoint at = TabCentre(0);
    QStringList shown;
    // Fires inside the open menu's event loop, notes the entries and closes the menu, which lets
    // the emit below return. Without that close the test would hang.
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                shown.append(action->text());
            menu->close();
        }
    });
    emit Tabs()->customContextMenuRequested(at);
    // When no menu opens, the single shot is still pending after the emit. It has to run here,
    // while the list it refers to still exists.
    QVERIFY(lumotest::WaitForQueuedEvents());
    QStringList expected;
    for (const QString& key : entries)
        expected.append(vask::Tr(key));
    QCOMPARE(shown, expected);
}

void TestMainWindowTabs::onePressOpensOneMenu_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("right click") << int(Qt::RightButton);
    QTest::newRow("long press") << int(Qt::LeftButton);
}

void TestMainWindowTabs::onePressOpensOneMenu() {
    QFETCH(int, button);
    MakeTables(2);
    // The pressed tab is the current one; a request on another tab takes the double-click path and
    // opens no menu.
    Tabs()->setCurrentIndex(1);
    lumotest::PopupMenuWatcher watcher;
    lumotest::HoldButtonOn(Tabs(), TabCentre(1), Qt::MouseButton(button), watcher);
    QCOMPARE(watcher.Shown(), 1);
    QCOMPARE(watcher.MostOpenAtOnce(), 1);
    QCOMPARE(Document()->TimeTableCount(), 2);
}

// The menu's "Remove the sheet" removes the current table and no other; the recovery brings it back.
void TestMainWindowTabs::removeFromTheMenuRemovesOneTable() {
    MakeTables(3);
    Tabs()->setCurrentIndex(1);
    // The entry is clicked from the watcher's callback, since the menu is open only while the
    // press below is being handled.
    lumotest::PopupMenuWatcher watcher(
        [](QMenu* menu) { lumotest::ClickMenuEntry(menu, vask::Tr(QStringLiteral("RemoveSheet"))); });
    lumotest::HoldButtonOn(Tabs(), TabCentre(1), Qt::RightButton, watcher);
    // A removal that ran twice would show here: once t2 is gone, index 1 is t3, and a second run
    // would leave only sheet1.
    QCOMPARE(Document()->TimeTableNames(), (QStringList{"sheet1", "t3"}));
    QCOMPARE(watcher.Shown(), 1);
    CheckTabInvariant();
    Command(application::ShortcutMenuRecoverDeleteTimetable)->trigger();
    // The recovered t2 goes to the end and not back to its old place between sheet1 and t3.
    QCOMPARE(Document()->TimeTableNames(), (QStringList{"sheet1", "t3", "t2"}));
    CheckTabInvariant();
}

// A right click on the add tab asks for the new table's name once, also when the press is held.
void TestMainWindowTabs::rightClickOnTheAddTabAsksOnce() {
    // In place before the press, so that the name dialog is dismissed as soon as it opens;
    // rejecting it leaves the table count at 1.
    gridtest::DialogAnswer<TimeTableNameDialog> answer([](TimeTableNameDialog* dialog) { dialog->reject(); });
    lumotest::PopupMenuWatcher watcher;
    // With sheet1 alone, index 1 is the add tab. The press must lead to the name dialog and to no
    // context menu.
    lumotest::HoldButtonOn(Tabs(), TabCentre(1), Qt::RightButton, watcher);
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(watcher.Shown(), 0);
    QCOMPARE(Document()->TimeTableCount(), 1);
}

void TestMainWindowTabs::dragOverTheAddTab_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("names");
    // Three tables have the indexes 0 to 2, so 3 is the add tab. A table dropped on it becomes the
    // last table, with the add tab still behind it; dragging the add tab itself leaves the order
    // of the tables as it was.
    QTest::newRow("first table onto the add tab") << 0 << 3 << QStringList{"t2", "t3", "sheet1"};
    QTest::newRow("add tab onto the first table") << 3 << 0 << QStringList{"sheet1", "t2", "t3"};
    QTest::newRow("first table onto the second") << 0 << 1 << QStringList{"t2", "sheet1", "t3"};
}

void TestMainWindowTabs::dragOverTheAddTab() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, names);
    MakeTables(3);
    Tabs()->setCurrentIndex(0);
    // A drag with the button held, as the tab bar's own mouse handling sees it.
    const QPoint start = TabCentre(from);
    const QPoint end = TabCentre(to);
    // Listens from before the press, so a move that happens during the drag is not missed.
    QSignalSpy moved(Tabs(), &QTabBar::tabMoved);
    QTest::mousePress(Tabs(), Qt::LeftButton, Qt::NoModifier, start);
    // The bar starts a drag only after the pointer has gone a certain distance, so the way is
    // split into ten moves. Multiplying before dividing makes the tenth land exactly on the end
    // point: for a distance of 205, step 10 gives 2050 / 10 = 205.
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = start + (end - start) * step / 10;
        // A move has no button of its own, but it must report the left one as held, or the tab bar
        // ends the drag.
        QMouseEvent move(QEvent::MouseMove, at, Tabs()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tabs(), &move);
    }
    QTest::mouseRelease(Tabs(), Qt::LeftButton, Qt::NoModifier, end);
    // The tab bar moves the tab when its slide has ended.
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(Document()->TimeTableNames(), names);
    CheckTabInvariant();
}

void TestMainWindowTabs::switchingKeepsTheFilmFrame() {
    LumoDocument* document = Document();
    const int defaultHead = PPrefInfo::Instance().IntValue(vask::AppDefaultHeadDummyKomasNum);
    AddTable(QStringLiteral("short head"));
    // Read before the new table's head is halved, and used below as the head of the first table
    // too, which is left unchanged.
    const int oldHead = document->HeadDummyKomas(defaultHead);
    document->SetHeadDummyKomas(oldHead / 2);
    Tabs()->setCurrentIndex(0);
    // The view position stored for the left table is taken over shifted by the head difference.
    document->SetViewPosition(2, oldHead + 40);
    // With a head of 10, say, the first table's stored position is 50, which is 40 past its head.
    // The second table's head is then 5, so the view must arrive at 45, in the same column.
    LumoApp::Instance().SetCurrentTimeTable(1, true);
    QCOMPARE(document->ViewPosition().frame, oldHead / 2 + 40);
    QCOMPARE(document->ViewPosition().column, 2);
}

LUMO_TEST_MAIN(TestMainWindowTabs)
#include "tst_main_window_tabs.moc"
