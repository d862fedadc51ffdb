#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/message_box_recorder.h"
#include "common/popup_menu_watcher.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/time_table_name_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/dialog_answer.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>

#include <functional>

using application::LumoApp;
using application::TimeTableNameChoice;
using application::TimeTableNameDialog;
using application::TimeTableTab;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

LumoDocument* Document() {
    return application::CurrentDocument();
}

TimeTableTab* Tabs() {
    return LumoApp::Instance().TimeTableTabWidget();
}

// Sheets named sheet1, t2, t3 ... tN, the last one current.
void MakeTables(int count) {
    for (int i = 2; i <= count; ++i) {
        TimeTableNameChoice choice;
        choice.name = QStringLiteral("t%1").arg(i);
        LumoApp::Instance().AddTimeTable(choice);
    }
}

// sheet1, t2 and t3, each holding its own number in CELL frame 30; t2 current.
void MakeNumberedTables() {
    MakeTables(3);
    for (int i = 0; i < 3; ++i) {
        Tabs()->setCurrentIndex(i);
        Document()->SetCellValue(vask::CellFieldId, 0, 0, 30, 0, 0, QString::number(i + 1), 0, 0);
    }
    Tabs()->setCurrentIndex(1);
}

QStringList TabTexts() {
    QStringList texts;
    for (int i = 0; i < Tabs()->count(); ++i)
        texts.append(Tabs()->tabText(i));
    return texts;
}

QPoint TabCentre(int index) {
    QCoreApplication::processEvents();
    return Tabs()->tabRect(index).center();
}

// The pointer goes to the point of the widget, and the window system hands the window the input,
// as a mouse does; the window's own routing then decides which widget, if any, takes it.
QWindow* PointAt(QWidget* widget, const QPoint& at, QPoint* inWindow) {
    QWidget* top = widget->window();
    *inWindow = widget->mapTo(top, at);
    QCursor::setPos(top->mapToGlobal(*inWindow));
    return top->windowHandle();
}

void ClickOn(QWidget* widget, const QPoint& at, Qt::MouseButton button) {
    QPoint inWindow;
    QWindow* window = PointAt(widget, at, &inWindow);
    QTest::mouseClick(window, button, Qt::NoModifier, inWindow);
}

void DoubleClickOn(QWidget* widget, const QPoint& at) {
    QPoint inWindow;
    QWindow* window = PointAt(widget, at, &inWindow);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

// Holds the left button long enough for a tap-and-hold, then lets go.
void LongPressOn(QWidget* widget, const QPoint& at) {
    QPoint inWindow;
    QWindow* window = PointAt(widget, at, &inWindow);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::qWait(vask::TapAndHoldMilliseconds * 2);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

// Drops the file on the window as a file manager does: the drop follows only an accepted entry.
void DropFileOn(QWidget* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint where(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return;
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

// A right click on the tab and a click on the entry of the menu it opens.
void PickFromTabMenu(int tab, const QString& entryKey) {
    lumotest::PopupMenuWatcher watcher([entryKey](QMenu* menu) { lumotest::ClickMenuEntry(menu, vask::Tr(entryKey)); },
                                       0);
    ClickOn(Tabs(), TabCentre(tab), Qt::RightButton);
    QCOMPARE(watcher.Shown(), 1);
}

void TypeNameAndPressOk(TimeTableNameDialog* dialog, const QString& name) {
    QLineEdit* edit = dialog->NameField()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    gridtest::Press(dialog, QStringLiteral("OK"));
}

// What the window under a dialog did with one piece of input: the dialogs (message boxes too) and
// menus it opened.
struct Reaction {
    int dialogs = 0;
    int menus = 0;
};

// Gives the input to the window while the dialog is up, answers whatever the input opens (a
// dialog is rejected, a menu closed) and tells what it opened.
Reaction ReactionTo(const std::function<void()>& input) {
    gridtest::DialogAnswer<QDialog> dialogs([](QDialog* dialog) { dialog->reject(); });
    lumotest::MessageBoxRecorder boxes(vask::CancelButton);
    lumotest::PopupMenuWatcher menus({}, 0);
    input();
    lumotest::WaitForQueuedEvents();
    return Reaction{dialogs.Seen() + boxes.Count(), menus.Shown()};
}

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

} // namespace

class TestTimeTableNameRuns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowUnderADialogTakesNoInput_data();
    void windowUnderADialogTakesNoInput();
    void windowComesBackAfterTheDialog_data();
    void windowComesBackAfterTheDialog();
    void renameKeepsToItsTable_data();
    void renameKeepsToItsTable();
    void copyKeepsToItsTables_data();
    void copyKeepsToItsTables();
    void addKeepsToItsSource_data();
    void addKeepsToItsSource();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestTimeTableNameRuns::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestTimeTableNameRuns::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    // Registered and shown as the program does, so a dialog run as if modal greys this window.
    vask::PWindowManager::Instance().OpenMainWindow(window.get(), QIcon());
    vask::PWindowManager::Instance().ShowMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestTimeTableNameRuns::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

enum Over {
    RenameDialog,
    LayerNameDialog,
};

enum Input {
    DoubleClickAddTab,
    RightClickCurrentTab,
    RightClickAddTab,
    LongPressCurrentTab,
    LongPressTrackHeader,
    RenameAskedAgain,
    AddKey,
    ProjectDropped,
};

void TestTimeTableNameRuns::windowUnderADialogTakesNoInput_data() {
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("dialogsOpened");
    QTest::addColumn<int>("menusOpened");
    const QPair<int, QString> dialogs[] = {{RenameDialog, QStringLiteral("rename")},
                                           {LayerNameDialog, QStringLiteral("layer name")}};
    for (const auto& dialog : dialogs) {
        const auto row = [&dialog](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(dialog.second + QStringLiteral(": ") + QLatin1String(name)))
                   << dialog.first;
        };
        row("double click on the add tab") << int(DoubleClickAddTab) << 1 << 0;
        row("right click on the current tab") << int(RightClickCurrentTab) << 0 << 1;
        row("right click on the add tab") << int(RightClickAddTab) << 1 << 0;
        row("long press on the current tab") << int(LongPressCurrentTab) << 0 << 1;
        row("long press on a layer's header") << int(LongPressTrackHeader) << 1 << 0;
        row("the add command's key") << int(AddKey) << 1 << 0;
        // The sheet has unsaved changes: a load first asks about them.
        row("a project file dropped") << int(ProjectDropped) << 1 << 0;
    }
    // A request already on its way when the first dialog opened.
    QTest::newRow("rename: a rename asked again") << int(RenameDialog) << int(RenameAskedAgain) << 1 << 0;
}

// Each input opens its dialog or menu on the window as it is; while a dialog run as if modal is
// up, the window it greyed out opens nothing (no second name dialog, no menu, no other dialog)
// and stays grey.
void TestTimeTableNameRuns::windowUnderADialogTakesNoInput() {
    QFETCH(int, over);
    QFETCH(int, input);
    QFETCH(int, dialogsOpened);
    QFETCH(int, menusOpened);
    MakeTables(2);
    Tabs()->setCurrentIndex(1);
    QHeaderView* header = LumoApp::Instance().TimeTableViewWidget()->horizontalHeader();
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    const QPoint layerHeader(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2);
    const auto give = [&](QWidget* keyTarget) {
        switch (input) {
        case DoubleClickAddTab:
            DoubleClickOn(Tabs(), TabCentre(2));
            break;
        case RightClickCurrentTab:
            ClickOn(Tabs(), TabCentre(1), Qt::RightButton);
            break;
        case RightClickAddTab:
            ClickOn(Tabs(), TabCentre(2), Qt::RightButton);
            break;
        case LongPressCurrentTab:
            LongPressOn(Tabs(), TabCentre(1));
            break;
        case LongPressTrackHeader:
            LongPressOn(header->viewport(), layerHeader);
            break;
        case RenameAskedAgain:
            Tabs()->OnContextChangeTimeTableNameClicked();
            break;
        case AddKey:
            QTest::keyClick(keyTarget, Qt::Key_F4, Qt::ControlModifier);
            break;
        case ProjectDropped:
            DropFileOn(window.get(), QDir(PPrefInfo::Instance().DataDir()).filePath(QStringLiteral("other.lumo")));
            break;
        }
    };
    const Reaction free = ReactionTo([&] { give(window.get()); });
    QCOMPARE(free.dialogs, dialogsOpened);
    QCOMPARE(free.menus, menusOpened);
    QVERIFY(window->isEnabled());

    Reaction underDialog{-1, -1};
    bool greyUnder = false;
    bool greyAfter = false;
    gridtest::DialogAnswer<QDialog> first([&](QDialog* dialog) {
        greyUnder = !window->isEnabled();
        underDialog = ReactionTo([&] { give(dialog); });
        greyAfter = !window->isEnabled();
        dialog->reject();
    });
    if (over == RenameDialog)
        PickFromTabMenu(1, QStringLiteral("ChangeTimetableName"));
    else
        DoubleClickOn(header->viewport(), layerHeader);
    QTRY_COMPARE(first.Seen(), 1);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QVERIFY(greyUnder);
    QCOMPARE(underDialog.dialogs, 0);
    QCOMPARE(underDialog.menus, 0);
    QVERIFY(greyAfter);
    QCOMPARE(first.Seen(), 1);
    QVERIFY(window->isEnabled());
    QCOMPARE(Document()->TimeTableNames(), (QStringList{"sheet1", "t2"}));
}

void TestTimeTableNameRuns::windowComesBackAfterTheDialog_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("rejected") << false;
}

// Once the dialog has ended, the same input reaches the window again.
void TestTimeTableNameRuns::windowComesBackAfterTheDialog() {
    QFETCH(bool, accept);
    gridtest::DialogAnswer<TimeTableNameDialog> rename([accept](TimeTableNameDialog* dialog) {
        if (accept)
            TypeNameAndPressOk(dialog, QStringLiteral("first"));
        else
            dialog->reject();
    });
    PickFromTabMenu(0, QStringLiteral("ChangeTimetableName"));
    QTRY_COMPARE(rename.Seen(), 1);
    rename.Stop();
    QTRY_VERIFY(window->isEnabled());
    QCOMPARE(Document()->TimeTableName(), accept ? QStringLiteral("first") : QStringLiteral("sheet1"));

    int mode = -1;
    gridtest::DialogAnswer<TimeTableNameDialog> add([&mode](TimeTableNameDialog* dialog) {
        mode = dialog->Mode();
        dialog->accept();
    });
    DoubleClickOn(Tabs(), TabCentre(1));
    QTRY_COMPARE(add.Seen(), 1);
    QCOMPARE(mode, int(TimeTableNameDialog::AddMode));
    QCOMPARE(Document()->TimeTableCount(), 2);
    QVERIFY(window->isEnabled());
}

enum Meanwhile {
    NothingElse,
    TableAddedAfter,
    TableBeforeRemoved,
    MovedToTheFront,
    ItselfRemoved,
    ItselfRemovedAndRecovered,
    LastRemoved,
};

// Whatever else changes the sheet while the dialog is open (an import from outside, say), as the
// commands behind the tabs and menus do it.
void ChangeTheSheet(int meanwhile) {
    LumoApp& app = LumoApp::Instance();
    switch (meanwhile) {
    case TableAddedAfter: {
        TimeTableNameChoice choice;
        choice.name = QStringLiteral("added");
        app.AddTimeTable(choice);
        break;
    }
    case TableBeforeRemoved:
        Tabs()->setCurrentIndex(0);
        Tabs()->OnContextRemoveTimeTableClicked();
        break;
    case MovedToTheFront:
        Tabs()->moveTab(1, 0);
        break;
    case ItselfRemoved:
        Tabs()->OnContextRemoveTimeTableClicked();
        break;
    case LastRemoved:
        Tabs()->setCurrentIndex(Tabs()->count() - 2);
        Tabs()->OnContextRemoveTimeTableClicked();
        break;
    case ItselfRemovedAndRecovered:
        Tabs()->OnContextRemoveTimeTableClicked();
        Command(application::ShortcutMenuRecoverDeleteTimetable)->trigger();
        break;
    default:
        break;
    }
}

void TestTimeTableNameRuns::renameKeepsToItsTable_data() {
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("messages");
    QTest::newRow("nothing else") << int(NothingElse) << QStringList{"sheet1", "renamed", "t3"} << 0;
    QTest::newRow("a table added after it")
        << int(TableAddedAfter) << QStringList{"sheet1", "renamed", "t3", "added"} << 0;
    QTest::newRow("the table before it removed") << int(TableBeforeRemoved) << QStringList{"renamed", "t3"} << 0;
    QTest::newRow("moved to the front") << int(MovedToTheFront) << QStringList{"renamed", "sheet1", "t3"} << 0;
    QTest::newRow("itself removed: no other table renamed") << int(ItselfRemoved) << QStringList{"sheet1", "t3"} << 1;
    QTest::newRow("itself removed and brought back")
        << int(ItselfRemovedAndRecovered) << QStringList{"sheet1", "t3", "renamed"} << 0;
}

// The rename lands on the table whose tab it was asked on, wherever that table has gone; when the
// table is gone, no table is renamed and the user is told.
void TestTimeTableNameRuns::renameKeepsToItsTable() {
    QFETCH(int, meanwhile);
    QFETCH(QStringList, names);
    QFETCH(int, messages);
    MakeTables(3);
    Tabs()->setCurrentIndex(1);
    lumotest::MessageBoxRecorder boxes;
    gridtest::DialogAnswer<TimeTableNameDialog> rename([meanwhile](TimeTableNameDialog* dialog) {
        ChangeTheSheet(meanwhile);
        dialog->ColorField()->setCurrentIndex(6);
        TypeNameAndPressOk(dialog, QStringLiteral("renamed"));
    });
    PickFromTabMenu(1, QStringLiteral("ChangeTimetableName"));
    QTRY_COMPARE(rename.Seen(), 1);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(Document()->TimeTableNames(), names);
    QCOMPARE(TabTexts().mid(0, names.size()), names);
    // The colour goes with the name.
    const int renamed = names.indexOf(QStringLiteral("renamed"));
    for (int i = 0; i < Document()->TimeTableCount(); ++i)
        QCOMPARE(Document()->TimeTableAt(i)->colorId, i == renamed ? 6 : 0);
    QCOMPARE(boxes.Count(), messages);
    if (messages > 0)
        QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgTimeTableGone")));
}

void TestTimeTableNameRuns::copyKeepsToItsTables_data() {
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("messages");
    QTest::newRow("nothing else") << int(NothingElse) << QStringList{"sheet1", "t2", "t3"} << QStringList{"1", "3", "3"}
                                  << 0;
    QTest::newRow("a table added after it")
        << int(TableAddedAfter) << QStringList{"sheet1", "t2", "t3", "added"} << QStringList{"1", "3", "3", ""} << 0;
    QTest::newRow("the table before it removed")
        << int(TableBeforeRemoved) << QStringList{"t2", "t3"} << QStringList{"3", "3"} << 0;
    QTest::newRow("moved to the front") << int(MovedToTheFront) << QStringList{"t2", "sheet1", "t3"}
                                        << QStringList{"3", "1", "3"} << 0;
    QTest::newRow("the target removed: nothing copied")
        << int(ItselfRemoved) << QStringList{"sheet1", "t3"} << QStringList{"1", "3"} << 1;
    QTest::newRow("the source removed: nothing copied")
        << int(LastRemoved) << QStringList{"sheet1", "t2"} << QStringList{"1", "2"} << 1;
}

// The copy goes from the table chosen in the dialog into the table it was asked on, wherever the
// two have gone; when one of them is gone, nothing is copied and the user is told.
void TestTimeTableNameRuns::copyKeepsToItsTables() {
    QFETCH(int, meanwhile);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(int, messages);
    MakeNumberedTables();
    LumoDocument* document = Document();
    const int cell = vask::CellFieldId;
    lumotest::MessageBoxRecorder boxes;
    gridtest::DialogAnswer<TimeTableNameDialog> copy([meanwhile](TimeTableNameDialog* dialog) {
        // The list leaves out t2 itself: sheet1, t3.
        dialog->SourceField()->setCurrentIndex(1);
        ChangeTheSheet(meanwhile);
        gridtest::Press(dialog, QStringLiteral("OK"));
    });
    PickFromTabMenu(1, QStringLiteral("CopySheet"));
    QTRY_COMPARE(copy.Seen(), 1);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(document->TimeTableNames(), names);
    QStringList shown;
    for (int i = 0; i < names.size(); ++i)
        shown.append(document->CellValueInTimeTable(i, cell, 0, 0, 30, 0, 0));
    QCOMPARE(shown, values);
    QCOMPARE(boxes.Count(), messages);
    if (messages > 0)
        QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgTimeTableGone")));
}

void TestTimeTableNameRuns::addKeepsToItsSource_data() {
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("inherited");
    QTest::addColumn<int>("messages");
    QTest::newRow("nothing else") << int(NothingElse) << QStringList{"sheet1", "t2", "t3", "new"} << "2" << 0;
    QTest::newRow("the source moved to the front")
        << int(MovedToTheFront) << QStringList{"t2", "sheet1", "t3", "new"} << "2" << 0;
    QTest::newRow("the source removed: nothing added") << int(ItselfRemoved) << QStringList{"sheet1", "t3"} << "" << 1;
}

// A new table takes over the data of the table chosen in the dialog, wherever it has gone; when it
// is gone, no table is added and the user is told.
void TestTimeTableNameRuns::addKeepsToItsSource() {
    QFETCH(int, meanwhile);
    QFETCH(QStringList, names);
    QFETCH(QString, inherited);
    QFETCH(int, messages);
    MakeNumberedTables();
    LumoDocument* document = Document();
    const int cell = vask::CellFieldId;
    lumotest::MessageBoxRecorder boxes;
    gridtest::DialogAnswer<TimeTableNameDialog> add([meanwhile](TimeTableNameDialog* dialog) {
        dialog->SourceField()->setCurrentIndex(1);
        ChangeTheSheet(meanwhile);
        TypeNameAndPressOk(dialog, QStringLiteral("new"));
    });
    DoubleClickOn(Tabs(), TabCentre(3));
    QTRY_COMPARE(add.Seen(), 1);
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(document->TimeTableNames(), names);
    if (!inherited.isEmpty())
        QCOMPARE(document->CellValueInTimeTable(3, cell, 0, 0, 30, 0, 0), inherited);
    QCOMPARE(boxes.Count(), messages);
    if (messages > 0)
        QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgTimeTableGone")));
}

LUMO_TEST_MAIN(TestTimeTableNameRuns)
#include "tst_time_table_name_runs.moc"
