// The Edit, Display and Memo menus' commands fired through the real menu bar of a main window:
// undo with a memo being drawn, the jump to a frame, hiding the CELL field, zoom, the memo marks
// and the clipboard commands.

#include "app/defaults/application_preferences.h"
#include "app/defaults/application_texts.h"
#include "app/defaults/command_ids.h"
#include "app/defaults/pref_keys.h"
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/time_table_memo_manager.h"
#include "timetable/dialog_answer.h"
#include "timetable/select_koma_dialog.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QDir>

using namespace application;
using vask::PPrefInfo;

namespace {

vask::LumoDocument* Document() {
    return CurrentDocument();
}

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(CommandLevelMain, id);
}

} // namespace

class TestEditDisplayMemoCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zoomSteps_data();
    void zoomSteps();
    void undoActsOnTheMemoWhileItIsDrawn();
    void moveToFrameOne();
    void hideCellField();
    void memoMarks_data();
    void memoMarks();
    void clipboardThroughTheMenu();

private:
    TimeTableView* View() const { return LumoApp::Instance().TimeTableViewWidget(); }

    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestEditDisplayMemoCommands::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestEditDisplayMemoCommands::init() {
    InitApplicationPreferences(QColor(Qt::gray));
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
    InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    QVERIFY(Document()->CurrentTimeTableIndex() >= 0);
}

void TestEditDisplayMemoCommands::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestEditDisplayMemoCommands::zoomSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("scale");
    QTest::newRow("190 enlarged is 200") << 190 << ShortcutMenuEnlarge << 200;
    QTest::newRow("at 200 enlarge is refused") << 200 << ShortcutMenuEnlarge << 200;
    // The grid keeps 20 to 200 percent, so 205 is never reached.
    QTest::newRow("195 enlarged stops at 200") << 195 << ShortcutMenuEnlarge << 200;
    QTest::newRow("30 reduced is 20") << 30 << ShortcutMenuReduce << 20;
    QTest::newRow("at 20 reduce is refused") << 20 << ShortcutMenuReduce << 20;
    QTest::newRow("actual size") << 150 << ShortcutMenuActualSize << 100;
}

void TestEditDisplayMemoCommands::zoomSteps() {
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, scale);
    View()->SetScale(start);
    Command(command)->trigger();
    QCOMPARE(View()->Scale(), scale);
}

void TestEditDisplayMemoCommands::undoActsOnTheMemoWhileItIsDrawn() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    view->SetCurrentCellAndScroll(column, 30);
    QTest::keyClick(view, Qt::Key_5);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QStringLiteral("5"));
    view->SetCurrentCellAndScroll(column, 40);

    view->StartMemoEditing();
    QVERIFY(view->IsMemoEditing());
    // Undo by its key and through the menu: the memo's own history, not the table's.
    QTest::keySequence(window.get(), Command(ShortcutMenuUndo)->shortcut());
    Command(ShortcutMenuUndo)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QStringLiteral("5"));

    view->FinishMemoEditing();
    QCOMPARE(view->currentIndex(), view->CellIndex(column, 40));
    // The memo's drawing is the last step; the one before it is the typed value.
    Command(ShortcutMenuUndo)->trigger();
    Command(ShortcutMenuUndo)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QString());
}

void TestEditDisplayMemoCommands::moveToFrameOne() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::ActionFieldId, 2, 0);
    view->SetCurrentCellAndScroll(column, 100);
    gridtest::DialogAnswer<SelectKomaDialog> answer([](SelectKomaDialog* dialog) {
        QCOMPARE(dialog->Value(), 1);
        gridtest::Press(dialog, QStringLiteral("OK"));
    });
    Command(ShortcutMenuMoveToSpecificKoma)->trigger();
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(view->currentIndex().column(), column);
    QCOMPARE(view->currentIndex().row(), DocumentHolder::HeadDummyKomas());
}

void TestEditDisplayMemoCommands::hideCellField() {
    // A second time table: the flags change in every table.
    Document()->AddTimeTable(QStringLiteral("second"), 0, -1, 24, 24, false);
    TimeTableView* view = View();
    QAction* hide = Command(ShortcutMenuHideCellField);
    const int cellTracks = Document()->TrackCount(vask::CellFieldId);
    hide->setChecked(true);
    QVERIFY(PPrefInfo::Instance().BoolValue(AppIsHideCellField));
    for (int track = 0; track < cellTracks; ++track) {
        QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, track, 0)));
        QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, track, 1)));
    }
    hide->setChecked(false);
    QVERIFY(!PPrefInfo::Instance().BoolValue(AppIsHideCellField));
    for (int table = 0; table < 2; ++table) {
        const auto info = Document()->TimeTableAt(table);
        for (int track = 0; track < info->TrackCount(vask::CellFieldId); ++track) {
            QVERIFY(!info->IsInlineHidden(vask::CellFieldId, track, 0));
            QVERIFY(info->IsInlineHidden(vask::CellFieldId, track, 1));
        }
    }
    QVERIFY(!view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, 0, 0)));
    QVERIFY(view->isColumnHidden(Document()->ColumnOf(vask::CellFieldId, 0, 1)));
}

void TestEditDisplayMemoCommands::memoMarks_data() {
    QTest::addColumn<bool>("memosBefore");
    QTest::addColumn<bool>("backgroundBefore");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("memos");
    QTest::addColumn<bool>("background");
    QTest::newRow("memos off takes the background along") << true << true << ShortcutMenuDisplayMemo << false << false;
    QTest::newRow("background on shows the memos")
        << false << false << ShortcutMenuDisplayMemoBackground << true << true;
    QTest::newRow("background off leaves the memos")
        << true << true << ShortcutMenuDisplayMemoBackground << true << false;
    QTest::newRow("memos on leave the background off") << false << false << ShortcutMenuDisplayMemo << true << false;
}

void TestEditDisplayMemoCommands::memoMarks() {
    QFETCH(bool, memosBefore);
    QFETCH(bool, backgroundBefore);
    QFETCH(QString, command);
    QFETCH(bool, memos);
    QFETCH(bool, background);
    QAction* memoMark = Command(ShortcutMenuDisplayMemo);
    QAction* backgroundMark = Command(ShortcutMenuDisplayMemoBackground);
    if (memoMark->isChecked() != memosBefore)
        memoMark->trigger();
    if (backgroundMark->isChecked() != backgroundBefore)
        backgroundMark->trigger();
    QCOMPARE(memoMark->isChecked(), memosBefore);
    QCOMPARE(backgroundMark->isChecked(), backgroundBefore);
    Command(command)->trigger();
    QCOMPARE(memoMark->isChecked(), memos);
    QCOMPARE(backgroundMark->isChecked(), background);
    QCOMPARE(View()->MemoManager()->IsVisible(), memos);
    QCOMPARE(View()->MemoManager()->IsAutoFillBackground(), background);
}

void TestEditDisplayMemoCommands::clipboardThroughTheMenu() {
    TimeTableView* view = View();
    const int column = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    view->SetCurrentCellAndScroll(column, 30);
    QTest::keyClick(view, Qt::Key_8);
    QTest::keyClick(view, Qt::Key_Return);
    view->SetCurrentCellAndScroll(column, 30);
    QTest::keySequence(window.get(), Command(ShortcutMenuCopy)->shortcut());
    view->SetCurrentCellAndScroll(column, 50);
    Command(ShortcutMenuPaste)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 50, 0, 0), QStringLiteral("8"));
    view->SetCurrentCellAndScroll(column, 30);
    Command(ShortcutMenuCut)->trigger();
    QCOMPARE(Document()->CellValueAtColumn(column, 30, 0, 0), QString());
}

LUMO_TEST_MAIN(TestEditDisplayMemoCommands)
#include "tst_edit_display_memo_commands.moc"
