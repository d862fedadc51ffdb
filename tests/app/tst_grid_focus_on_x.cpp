// Where the keyboard goes after the commands that reload the grid, on the real main window on a
// virtual X server. Keys and clicks come from the X server (XTEST) as a user's do, so a key
// reaches whichever widget holds the focus of the active window, and a command key runs through
// the window's shortcuts with its modifier really held.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/popup_menu_watcher.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_view.h"
#include "header/time_table_name_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/dialog_answer.h"
#include "timetable/repeat_mode.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/time_table_view.h"
#include "x11_clicks.h"
#include "x11_connection.h"
#include "x11_input.h"
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>

using application::LumoApp;
using application::ShortcutMenuRedo;
using application::ShortcutMenuUndo;
using application::ShortcutRepeatEditOn;
using application::TimeTableNameDialog;
using application::TimeTableView;

using xinput::ClickAt;
using xinput::WaitOutDoubleClick;

namespace {

// What the shared XTEST helpers do not do: a key pressed while a modifier key is held down, and a
// right click.
void TapKeyWith(unsigned long modifierKeysym, unsigned long keysym) {
    X11Connection connection;
    if (!connection.display)
        return;
    const KeyCode modifier = XKeysymToKeycode(connection.display, modifierKeysym);
    const KeyCode key = XKeysymToKeycode(connection.display, keysym);
    XTestFakeKeyEvent(connection.display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(connection.display, key, True, CurrentTime);
    XTestFakeKeyEvent(connection.display, key, False, CurrentTime);
    XTestFakeKeyEvent(connection.display, modifier, False, CurrentTime);
    XFlush(connection.display);
}

void RightClick(const QPoint& rootPoint) {
    X11Connection connection;
    if (!connection.display)
        return;
    constexpr unsigned int RightButton = 3;
    XTestFakeMotionEvent(connection.display, -1, rootPoint.x(), rootPoint.y(), CurrentTime);
    XTestFakeButtonEvent(connection.display, RightButton, True, CurrentTime);
    XTestFakeButtonEvent(connection.display, RightButton, False, CurrentTime);
    XFlush(connection.display);
}

vask::LumoDocument* Document() {
    return application::CurrentDocument();
}

TimeTableView* Grid() {
    return LumoApp::Instance().TimeTableViewWidget();
}

application::HeaderView* Header() {
    return LumoApp::Instance().HeaderViewWidget();
}

application::TimeTableTab* Tabs() {
    return LumoApp::Instance().TimeTableTabWidget();
}

int Head() {
    return application::DocumentHolder::HeadDummyKomas();
}

int ActionColumn(int track) {
    return Document()->ColumnOf(vask::ActionFieldId, track, 0);
}

QString CellText(int column, int row) {
    return Document()->CellValueAtColumn(column, row, 0, 0);
}

void RightClickAt(QWidget* widget, const QPoint& local) {
    WaitOutDoubleClick();
    RightClick(widget->mapToGlobal(local));
}

void DoubleClickAt(QWidget* widget, const QPoint& local) {
    WaitOutDoubleClick();
    xinput::Click(widget->mapToGlobal(local));
    xinput::Click(widget->mapToGlobal(local));
}

void ClickCell(int column, int row) {
    TimeTableView* grid = Grid();
    const QModelIndex index = grid->CellIndex(column, row);
    grid->scrollTo(index);
    QVERIFY(lumotest::WaitForQueuedEvents());
    ClickAt(grid->viewport(), grid->visualRect(index).center());
}

QPoint TabCentre(int index) {
    // The row lays the bar out to its new width on the next turn of the event loop.
    lumotest::WaitForQueuedEvents();
    return Tabs()->tabRect(index).center();
}

// A cell of the header that holds no widget and opens no editor on a click.
void ClickHeader() {
    application::HeaderView* header = Header();
    ClickAt(header->viewport(), header->visualRect(header->model()->index(0, 0)).center());
}

void TypeDigit(int digit) {
    xinput::TapKey(XK_0 + digit);
}

// The digit typed and confirmed with Return lands in the cell that was current, in the time table
// on show; nothing but keys in between.
void TypeIntoCurrentCell(int digit) {
    const QModelIndex cell = Grid()->currentIndex();
    QVERIFY(cell.isValid());
    TypeDigit(digit);
    xinput::TapKey(XK_Return);
    QTRY_COMPARE(CellText(cell.column(), cell.row()), QString::number(digit));
}

// The displays under the grid read what the grid shows: the one selected cell is the current one.
void CheckDisplaysShowOneCurrentCell() {
    TimeTableView* grid = Grid();
    const QModelIndex current = grid->currentIndex();
    QVERIFY(current.isValid());
    QCOMPARE(grid->SelectedIndexList(), QList<QModelIndex>{current});
    auto* window = grid->window();
    const auto* selection = window->findChild<application::SelectedFramesDispWidget*>();
    const auto* frame = window->findChild<application::CurrentFrameDispWidget*>();
    QVERIFY(selection != nullptr && frame != nullptr);
    QCOMPARE(selection->Boxes().komas->value(), 1);
    QCOMPARE(frame->Boxes().komas->value(), current.row() - Head() + 1);
}

void AddTable(const QString& name) {
    application::TimeTableNameChoice choice;
    choice.name = name;
    LumoApp::Instance().AddTimeTable(choice);
}

// Where a cell lies in the sheet, whatever the grid's columns are: time table, field, track,
// inline, frame (row) and entry.
QString CellKey(int table, int fieldId, int track, int inlineIndex, int row, int entry) {
    return QStringLiteral("table %1 field %2 track %3 inline %4 row %5 entry %6")
        .arg(table)
        .arg(fieldId)
        .arg(track)
        .arg(inlineIndex)
        .arg(row)
        .arg(entry);
}

QString ActionKey(int table, int track, int row) {
    return CellKey(table, vask::ActionFieldId, track, 0, row, 0);
}

// Every entry of every time table of the sheet that holds anything, keyed by CellKey: what a
// saved file would carry of the cells.
QMap<QString, QString> SheetCells() {
    QMap<QString, QString> cells;
    const vask::LumoDocument* document = Document();
    const vask::LumoCellEntry empty;
    for (int table = 0; table < document->TimeTableCount(); ++table) {
        const QSharedPointer<vask::PLumoTimeTableInfo> record = document->TimeTableAt(table);
        for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
            const vask::PLumoFieldInfo& field = record->Field(fieldId);
            for (int track = 0; track < field.tracks.size(); ++track) {
                const auto& inlines = field.tracks.at(track).inlines;
                for (int inlineIndex = 0; inlineIndex < inlines.size(); ++inlineIndex) {
                    const vask::PLumoKomaRows& rows = inlines.at(inlineIndex).komas;
                    for (int row = 0; row < rows.size(); ++row) {
                        for (int entry = 0; entry < rows.at(row).EntryCount(); ++entry) {
                            const vask::LumoCellEntry& cell = rows.at(row).Entry(entry);
                            if (cell == empty)
                                continue;
                            QStringList values(cell.values.cbegin(), cell.values.cend());
                            cells.insert(CellKey(table, fieldId, track, inlineIndex, row, entry),
                                         QStringLiteral("%1 id %2").arg(values.join(QLatin1Char(','))).arg(cell.id));
                        }
                    }
                }
            }
        }
    }
    return cells;
}

// The keys of the cells that differ between two pictures of the sheet, in one line that a failed
// comparison shows whole.
QString ChangedCells(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList changed;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString& key : qAsConst(keys)) {
        if (before.value(key) != after.value(key))
            changed.append(key);
    }
    changed.sort();
    return changed.join(QStringLiteral("; "));
}

// The command-button row's button for the command, clicked as a user clicks it.
void ClickCommandButton(QWidget* window, const QString& commandId) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->property(vask::ShortcutIdProperty).toString() == commandId && button->isVisible()) {
            ClickAt(button, button->rect().center());
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button for ") + commandId));
}

// The texts of the context menu that a right click on the cell shows.
void ContextMenuEntries(int column, int row, QStringList* entries) {
    lumotest::PopupMenuWatcher menus(
        [entries](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    entries->append(action->text());
            }
        },
        0);
    TimeTableView* grid = Grid();
    RightClickAt(grid->viewport(), grid->visualRect(grid->CellIndex(column, row)).center());
    QTRY_VERIFY(menus.Shown() > 0 && QApplication::activePopupWidget() == nullptr);
}

QString CommandText(const QString& commandId) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, commandId)->text();
}

} // namespace

class TestGridFocusOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undoAndRedoLeaveTheKeysOnTheGrid_data();
    void undoAndRedoLeaveTheKeysOnTheGrid();
    void tableChangesLeaveTheKeysWhereTheUserHadThem_data();
    void tableChangesLeaveTheKeysWhereTheUserHadThem();
    void removingTheOnlyTableEmptiesTheDisplays();
    void typingAfterUndoOrRedoChangesOnlyTheUsersCell_data();
    void typingAfterUndoOrRedoChangesOnlyTheUsersCell();
    void typingAfterATabSwitchChangesOnlyTheUsersCell_data();
    void typingAfterATabSwitchChangesOnlyTheUsersCell();
    void eachTableShowsItsOwnSelectionAgain();
    void oneUndoTakesARepeatBack_data();
    void oneUndoTakesARepeatBack();

private:
    // A window manager gives the main window the keyboard back when a dialog over it closes; the
    // virtual X server runs none.
    void ActivateWindow();

    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestGridFocusOnX::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    // Dialogs open in windows of their own, as the program starts them.
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestGridFocusOnX::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The deferred start-up step lays the header out, which moves the grid.
    QVERIFY(lumotest::WaitForQueuedEvents());
    ActivateWindow();
}

void TestGridFocusOnX::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestGridFocusOnX::ActivateWindow() {
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
}

void TestGridFocusOnX::undoAndRedoLeaveTheKeysOnTheGrid_data() {
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("fromHeader");
    QTest::newRow("Ctrl+Z") << false << false;
    QTest::newRow("Ctrl+Z, Ctrl+Y") << true << false;
    // A command gives the grid the keyboard before it runs, wherever it was.
    QTest::newRow("Ctrl+Z from the header") << false << true;
    QTest::newRow("Ctrl+Z, Ctrl+Y from the header") << true << true;
}

// Type 5 Return in B55, undo (and redo) with the keys, then go on typing and moving without a click.
void TestGridFocusOnX::undoAndRedoLeaveTheKeysOnTheGrid() {
    QFETCH(bool, redo);
    QFETCH(bool, fromHeader);
    const int column = ActionColumn(1);
    const int row = Head() + 54;
    ClickCell(column, row);
    QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(column, row));
    TypeDigit(5);
    xinput::TapKey(XK_Return);
    QTRY_COMPARE(CellText(column, row), QStringLiteral("5"));
    if (fromHeader) {
        ClickHeader();
        QTRY_COMPARE(QApplication::focusWidget(), Header());
    }

    TapKeyWith(XK_Control_L, XK_z);
    QTRY_COMPARE(CellText(column, row), QString());
    if (redo) {
        TapKeyWith(XK_Control_L, XK_y);
        QTRY_COMPARE(CellText(column, row), QStringLiteral("5"));
    }
    QCOMPARE(QApplication::focusWidget(), Grid());
    CheckDisplaysShowOneCurrentCell();
    if (QTest::currentTestFailed())
        return;

    const int before = Grid()->currentIndex().row();
    xinput::TapKey(XK_Down);
    QTRY_COMPARE(Grid()->currentIndex().row(), before + 1);
    TypeIntoCurrentCell(7);
    if (QTest::currentTestFailed())
        return;
    xinput::TapKey(XK_Up);
    QTRY_COMPARE(Grid()->currentIndex().row(), before + 1);
}

void TestGridFocusOnX::tableChangesLeaveTheKeysWhereTheUserHadThem_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("fromHeader");
    QTest::addColumn<bool>("endsInHeader");
    // The tab bar's clicks and its menu, and the keys bound straight to their handler, leave the
    // keyboard where it was.
    const QStringList keepingTheFocus = {"click another tab", "double-click the add tab", "remove from the tab menu",
                                         "copy from the tab menu", "add with Ctrl+F4"};
    for (const QString& change : keepingTheFocus) {
        QTest::addRow("%s, grid focused", qPrintable(change)) << change << false << false;
        QTest::addRow("%s, header focused", qPrintable(change)) << change << true << true;
    }
    // A menu command gives the grid the keyboard before it runs, also from its key.
    QTest::newRow("recover with Ctrl+R, grid focused") << "recover with Ctrl+R" << false << false;
    QTest::newRow("recover with Ctrl+R, header focused") << "recover with Ctrl+R" << true << false;
}

void TestGridFocusOnX::tableChangesLeaveTheKeysWhereTheUserHadThem() {
    QFETCH(QString, change);
    QFETCH(bool, fromHeader);
    QFETCH(bool, endsInHeader);
    AddTable(QStringLiteral("t2"));
    // The copy's source holds a drawing the copy brings along.
    Document()->SetCellValueAtColumn(ActionColumn(0), Head(), 0, 0, QStringLiteral("9"), 0, 0);
    application::DocumentHolder::CommitEdit();
    if (change.startsWith(QLatin1String("recover")))
        LumoApp::Instance().OnRemoveTimeTable();
    Tabs()->setCurrentIndex(0);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 0);
    const int tables = Document()->TimeTableCount();

    ClickCell(ActionColumn(1), Head() + 10);
    QTRY_COMPARE(QApplication::focusWidget(), Grid());
    if (fromHeader) {
        ClickHeader();
        QTRY_COMPARE(QApplication::focusWidget(), Header());
    }

    gridtest::DialogAnswer<TimeTableNameDialog> answer(
        [](TimeTableNameDialog* dialog) { gridtest::Press(dialog, QStringLiteral("OK")); });
    lumotest::PopupMenuWatcher menus(
        [&change](QMenu* menu) {
            const QString entry = change.startsWith(QLatin1String("remove")) ? QStringLiteral("RemoveSheet")
                                                                             : QStringLiteral("CopySheet");
            lumotest::ClickMenuEntry(menu, vask::Tr(entry));
        },
        0);
    if (change == QLatin1String("click another tab")) {
        ClickAt(Tabs(), TabCentre(1));
        QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 1);
    } else if (change == QLatin1String("double-click the add tab")) {
        DoubleClickAt(Tabs(), TabCentre(tables));
        QTRY_COMPARE(Document()->TimeTableCount(), tables + 1);
        QCOMPARE(Document()->CurrentTimeTableIndex(), tables);
    } else if (change == QLatin1String("remove from the tab menu")) {
        RightClickAt(Tabs(), TabCentre(0));
        QTRY_COMPARE(Document()->TimeTableCount(), tables - 1);
    } else if (change == QLatin1String("copy from the tab menu")) {
        RightClickAt(Tabs(), TabCentre(0));
        QTRY_COMPARE(answer.Seen(), 1);
        QTRY_COMPARE(CellText(ActionColumn(0), Head()), QStringLiteral("9"));
        QCOMPARE(Document()->CurrentTimeTableIndex(), 0);
    } else if (change == QLatin1String("recover with Ctrl+R")) {
        TapKeyWith(XK_Control_L, XK_r);
        QTRY_COMPARE(Document()->TimeTableCount(), tables + 1);
        QCOMPARE(Document()->CurrentTimeTableIndex(), tables);
    } else if (change == QLatin1String("add with Ctrl+F4")) {
        TapKeyWith(XK_Control_L, XK_F4);
        QTRY_COMPARE(Document()->TimeTableCount(), tables + 1);
        QCOMPARE(Document()->CurrentTimeTableIndex(), tables);
    } else {
        QFAIL("unknown change");
    }
    if (answer.Seen() > 0)
        ActivateWindow();

    if (endsInHeader) {
        QCOMPARE(QApplication::focusWidget(), Header());
        return;
    }
    QCOMPARE(QApplication::focusWidget(), Grid());
    CheckDisplaysShowOneCurrentCell();
    if (QTest::currentTestFailed())
        return;
    const int table = Document()->CurrentTimeTableIndex();
    TypeIntoCurrentCell(3);
    QCOMPARE(Document()->CurrentTimeTableIndex(), table);
}

// With its last time table gone the grid shows no cell, and neither do the displays under it.
void TestGridFocusOnX::removingTheOnlyTableEmptiesTheDisplays() {
    ClickCell(ActionColumn(0), Head() + 3);
    QTRY_COMPARE(QApplication::focusWidget(), Grid());
    for (int i = 0; i < 4; ++i)
        TapKeyWith(XK_Shift_L, XK_Down);
    const auto* selection = window->findChild<application::SelectedFramesDispWidget*>();
    const auto* frame = window->findChild<application::CurrentFrameDispWidget*>();
    QTRY_COMPARE(selection->Boxes().komas->value(), 5);

    lumotest::PopupMenuWatcher menus(
        [](QMenu* menu) { lumotest::ClickMenuEntry(menu, vask::Tr(QStringLiteral("RemoveSheet"))); }, 0);
    RightClickAt(Tabs(), TabCentre(0));
    QTRY_COMPARE(Document()->TimeTableCount(), 0);
    QVERIFY(Grid()->SelectedIndexList().isEmpty());
    QCOMPARE(selection->Boxes().komas->value(), 0);
    QCOMPARE(frame->Boxes().komas->value(), 0);
}

void TestGridFocusOnX::typingAfterUndoOrRedoChangesOnlyTheUsersCell_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("typed");
    // G29 takes 3 and Return steps on to G30, where the cursor stays through the steps.
    QTest::newRow("Ctrl+Z") << QStringList{"Ctrl+Z"} << "30:4";
    QTest::newRow("Ctrl+Z, Ctrl+Y") << QStringList{"Ctrl+Z", "Ctrl+Y"} << "29:3 30:4";
    QTest::newRow("undo button") << QStringList{ShortcutMenuUndo} << "30:4";
    QTest::newRow("undo and redo buttons") << QStringList{ShortcutMenuUndo, ShortcutMenuRedo} << "29:3 30:4";
}

// Click G29, type 3 Return, step back (and forward), type 4 Return: the 4 goes where the cursor
// stood and no other cell of the sheet changes.
void TestGridFocusOnX::typingAfterUndoOrRedoChangesOnlyTheUsersCell() {
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    constexpr int TrackG = 6;
    const int column = ActionColumn(TrackG);
    const int g29 = Head() + 28;
    const QMap<QString, QString> before = SheetCells();
    ClickCell(column, g29);
    QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(column, g29));
    TypeDigit(3);
    xinput::TapKey(XK_Return);
    QTRY_COMPARE(CellText(column, g29), QStringLiteral("3"));
    // The digit alone writes the cell: the Return that moves the cursor may come later.
    QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(column, g29 + 1));
    const QModelIndex cursor = Grid()->currentIndex();
    const int top = Grid()->rowAt(0);

    for (const QString& step : steps) {
        const QString expected =
            step == QLatin1String("Ctrl+Z") || step == ShortcutMenuUndo ? QString() : QStringLiteral("3");
        if (step == QLatin1String("Ctrl+Z"))
            TapKeyWith(XK_Control_L, XK_z);
        else if (step == QLatin1String("Ctrl+Y"))
            TapKeyWith(XK_Control_L, XK_y);
        else
            ClickCommandButton(window.get(), step);
        QTRY_COMPARE(CellText(column, g29), expected);
        QCOMPARE(Grid()->rowAt(0), top);
        QCOMPARE(Grid()->currentIndex(), cursor);
        QCOMPARE(Grid()->SelectedIndexList(), QList<QModelIndex>{cursor});
    }
    QTRY_COMPARE(QApplication::focusWidget(), Grid());
    TypeDigit(4);
    xinput::TapKey(XK_Return);
    QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(column, g29 + 2));

    QStringList expectedChanges;
    for (const QString& cell : typed.split(QLatin1Char(' '))) {
        const int frame = cell.section(QLatin1Char(':'), 0, 0).toInt();
        expectedChanges.append(ActionKey(0, TrackG, Head() + frame - 1));
        QCOMPARE(CellText(column, Head() + frame - 1), cell.section(QLatin1Char(':'), 1));
    }
    expectedChanges.sort();
    QCOMPARE(ChangedCells(before, SheetCells()), expectedChanges.join(QStringLiteral("; ")));
}

void TestGridFocusOnX::typingAfterATabSwitchChangesOnlyTheUsersCell_data() {
    QTest::addColumn<bool>("clickInSecond");
    QTest::newRow("first table left and shown again") << false;
    QTest::newRow("a cell chosen in each table") << true;
}

// Click G20 in the first table, click the second tab (and C7 there), click the first tab back
// (and the second again), type 5 Return: the 5 lands in the cell last chosen in the table on
// show, and nothing else of the sheet changes.
void TestGridFocusOnX::typingAfterATabSwitchChangesOnlyTheUsersCell() {
    QFETCH(bool, clickInSecond);
    constexpr int TrackC = 2;
    constexpr int TrackG = 6;
    AddTable(QStringLiteral("t2"));
    Tabs()->setCurrentIndex(0);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 0);
    const QMap<QString, QString> before = SheetCells();

    const int g20 = Head() + 19;
    const int c7 = Head() + 6;
    ClickCell(ActionColumn(TrackG), g20);
    QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(ActionColumn(TrackG), g20));
    ClickAt(Tabs(), TabCentre(1));
    QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 1);
    if (clickInSecond) {
        ClickCell(ActionColumn(TrackC), c7);
        QTRY_COMPARE(Grid()->currentIndex(), Grid()->CellIndex(ActionColumn(TrackC), c7));
    }
    ClickAt(Tabs(), TabCentre(0));
    QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 0);
    QCOMPARE(Grid()->currentIndex(), Grid()->CellIndex(ActionColumn(TrackG), g20));
    int table = 0;
    QString key = ActionKey(0, TrackG, g20);
    if (clickInSecond) {
        ClickAt(Tabs(), TabCentre(1));
        QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 1);
        QCOMPARE(Grid()->currentIndex(), Grid()->CellIndex(ActionColumn(TrackC), c7));
        table = 1;
        key = ActionKey(1, TrackC, c7);
    }
    QCOMPARE(QApplication::focusWidget(), Grid());
    CheckDisplaysShowOneCurrentCell();
    if (QTest::currentTestFailed())
        return;
    TypeIntoCurrentCell(5);
    QCOMPARE(Document()->CurrentTimeTableIndex(), table);
    QCOMPARE(ChangedCells(before, SheetCells()), key);
}

// A block chosen with Shift and the arrows comes back with its table, current cell and all.
void TestGridFocusOnX::eachTableShowsItsOwnSelectionAgain() {
    AddTable(QStringLiteral("t2"));
    Tabs()->setCurrentIndex(0);
    const auto selected = [] {
        QList<QModelIndex> indexes = Grid()->SelectedIndexList();
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    };
    ClickCell(ActionColumn(3), Head() + 19);
    TapKeyWith(XK_Shift_L, XK_Down);
    TapKeyWith(XK_Shift_L, XK_Down);
    QTRY_COMPARE(Grid()->SelectedIndexList().size(), 3);
    const QModelIndex firstCurrent = Grid()->currentIndex();
    const QList<QModelIndex> firstBlock = selected();

    ClickAt(Tabs(), TabCentre(1));
    QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 1);
    ClickCell(ActionColumn(1), Head() + 4);
    TapKeyWith(XK_Shift_L, XK_Right);
    QTRY_COMPARE(Grid()->SelectedIndexList().size(), 2);
    const QModelIndex secondCurrent = Grid()->currentIndex();
    const QList<QModelIndex> secondBlock = selected();

    const auto* frames = window->findChild<application::SelectedFramesDispWidget*>();
    ClickAt(Tabs(), TabCentre(0));
    QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 0);
    QCOMPARE(Grid()->currentIndex(), firstCurrent);
    QCOMPARE(selected(), firstBlock);
    QCOMPARE(frames->Boxes().komas->value(), 3);
    ClickAt(Tabs(), TabCentre(1));
    QTRY_COMPARE(Document()->CurrentTimeTableIndex(), 1);
    QCOMPARE(Grid()->currentIndex(), secondCurrent);
    QCOMPARE(selected(), secondBlock);
    QCOMPARE(frames->Boxes().komas->value(), 1);
}

void TestGridFocusOnX::oneUndoTakesARepeatBack_data() {
    QTest::addColumn<bool>("returnWhileMarked");
    QTest::newRow("click right after Repeat") << false;
    // Return on the marked range commits a step while the marks stand.
    QTest::newRow("Return, then the click") << true;
}

// A1 to A3 are typed 1, 2, 3, chosen, repeated from the context menu down to a click on A9; one
// Ctrl+Z brings the sheet back as it was, with no mark left and Repeat offered again.
void TestGridFocusOnX::oneUndoTakesARepeatBack() {
    QFETCH(bool, returnWhileMarked);
    const int column = ActionColumn(0);
    const int first = Head();
    ClickCell(column, first);
    for (int frame = 0; frame < 3; ++frame) {
        TypeDigit(frame + 1);
        xinput::TapKey(XK_Return);
        QTRY_COMPARE(CellText(column, first + frame), QString::number(frame + 1));
    }
    const QMap<QString, QString> before = SheetCells();
    const QString repeat = CommandText(ShortcutRepeatEditOn);

    ClickCell(column, first);
    TapKeyWith(XK_Shift_L, XK_Down);
    TapKeyWith(XK_Shift_L, XK_Down);
    QTRY_COMPARE(Grid()->SelectedIndexList().size(), 3);
    {
        lumotest::PopupMenuWatcher menus([&repeat](QMenu* menu) { lumotest::ClickMenuEntry(menu, repeat); }, 0);
        RightClickAt(Grid()->viewport(), Grid()->visualRect(Grid()->CellIndex(column, first + 1)).center());
        QTRY_VERIFY(Grid()->RepeatState()->IsActive());
    }
    if (returnWhileMarked) {
        // The chosen block steps down by its height.
        xinput::TapKey(XK_Return);
        QTRY_VERIFY(Grid()->SelectedIndexList().contains(Grid()->CellIndex(column, first + 5)));
    }
    ClickCell(column, first + 8);
    QTRY_COMPARE(CellText(column, first + 8), QStringLiteral("3"));
    QVERIFY(!Grid()->RepeatState()->IsActive());

    TapKeyWith(XK_Control_L, XK_z);
    QTRY_VERIFY(CellText(column, first + 8).isEmpty());
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(ChangedCells(before, SheetCells()), QString());
    QStringList entries;
    ContextMenuEntries(column, first, &entries);
    QVERIFY2(entries.contains(repeat), qPrintable(entries.join(QStringLiteral(" | "))));
}

LUMO_TEST_MAIN(TestGridFocusOnX)
#include "tst_grid_focus_on_x.moc"
