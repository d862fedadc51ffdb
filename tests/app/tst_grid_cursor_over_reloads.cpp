// Every command that rebuilds the grid from the document, run on the real main window: the current
// cell and the selection the user had stay where they were, or come back with their time table;
// only a table the grid has not shown yet starts at its top-left cell.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "header/time_table_name_dialog.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QHeaderView>

#include <algorithm>
#include <functional>

using namespace application;

namespace {

vask::LumoDocument* Document() {
    return CurrentDocument();
}

TimeTableView* Grid() {
    return LumoApp::Instance().TimeTableViewWidget();
}

void Trigger(const QString& commandId) {
    vask::PCommander::Instance().Action(CommandLevelMain, commandId)->trigger();
}

int Head() {
    return DocumentHolder::HeadDummyKomas();
}

// The cursor as the user sees it: the current cell, then the selected cells in order.
QString Cursor() {
    const auto cell = [](const QModelIndex& index) {
        return QStringLiteral("(%1,%2)").arg(index.column()).arg(index.row());
    };
    QList<QModelIndex> selected = Grid()->SelectedIndexList();
    std::sort(selected.begin(), selected.end());
    QStringList cells;
    for (const QModelIndex& index : qAsConst(selected))
        cells.append(cell(index));
    return cell(Grid()->currentIndex()) + QStringLiteral(" in ") + cells.join(QLatin1Char(' '));
}

// The drawing written before the command, G21 of the table on show.
QString Typed() {
    return Document()->CellValue(vask::ActionFieldId, 6, 0, Head() + 20, 0, 0);
}

void SwitchTable(int index) {
    LumoApp::Instance().TimeTableTabWidget()->setCurrentIndex(index);
}

using Command = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Command)

class TestGridCursorOverReloads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reloadsKeepTheUsersCursor_data();
    void reloadsKeepTheUsersCursor();
    void aTableNotShownYetStartsAtItsTopLeftCell();

private:
    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestGridCursorOverReloads::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestGridCursorOverReloads::init() {
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
    TimeTableNameChoice second;
    second.name = QStringLiteral("t2");
    LumoApp::Instance().AddTimeTable(second);
    SwitchTable(0);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 0);
}

void TestGridCursorOverReloads::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
}

void TestGridCursorOverReloads::reloadsKeepTheUsersCursor_data() {
    QTest::addColumn<Command>("command");
    // Whether the grid stays scrolled as it was: a table shown afresh, or one that took over
    // another's content, shows the place it keeps.
    QTest::addColumn<bool>("keepsScroll");
    // clang-format off
    QTest::newRow("Undo from the Edit menu") << Command([] {
        Trigger(ShortcutMenuUndo);
        QCOMPARE(Typed(), QString());
    }) << true;
    QTest::newRow("Undo and Redo from the Edit menu") << Command([] {
        Trigger(ShortcutMenuUndo);
        Trigger(ShortcutMenuRedo);
        QCOMPARE(Typed(), QStringLiteral("4"));
    }) << true;
    QTest::newRow("the other table's tab and back") << Command([] { SwitchTable(1); SwitchTable(0); }) << true;
    QTest::newRow("the other table copied into this one") << Command([] {
        TimeTableNameChoice choice;
        choice.takeoverIndex = 1;
        choice.dataKind = TimeTableNameDialog::AllData;
        LumoApp::Instance().CopyIntoTimeTable(choice);
        QCOMPARE(Typed(), QString());
    }) << false;
    QTest::newRow("this table removed and recovered") << Command([] {
        LumoApp::Instance().OnRemoveTimeTable();
        Trigger(ShortcutMenuRecoverDeleteTimetable);
        QCOMPARE(Document()->CurrentTimeTableIndex(), 1);
        QCOMPARE(Typed(), QStringLiteral("4"));
    }) << false;
    QTest::newRow("another time sheet and this one again") << Command([] {
        vask::LumoDocument* document = Document();
        document->AppendTimeSheet();
        document->SetCurrentTimeSheetIndex(1);
        document->AddTimeTable(QStringLiteral("cut 2"), 0, -1, 24, 24, false);
        document->SetCurrentTimeTableIndex(0);
        LumoApp::Instance().OnTimeSheetSelected(1);
        LumoApp::Instance().OnTimeSheetSelected(0);
        QCOMPARE(Document()->CurrentTimeSheetIndex(), 0);
    }) << false;
    QTest::newRow("seconds typed into the header") << Command([] {
        HeaderModel* model = LumoApp::Instance().HeaderViewWidget()->Model();
        model->setData(model->index(HeaderModel::ValueRow, HeaderModel::SecondsColumn), QStringLiteral("7"));
        QCOMPARE(Document()->DurationFrames(), 7 * vask::FramesPerSecond);
    }) << true;
    QTest::newRow("a layer moved in the track header") << Command([] {
        Grid()->horizontalHeader()->moveSection(Document()->ColumnOf(vask::ActionFieldId, 0, 0),
                                                Document()->ColumnOf(vask::ActionFieldId, 1, 0));
        QCOMPARE(Document()->TrackName(vask::ActionFieldId, 0), QStringLiteral("B"));
    }) << true;
    QTest::newRow("a camera layer's coordinates switched in the track header") << Command([] {
        QHeaderView* header = Grid()->horizontalHeader();
        const int section = Document()->ColumnOf(vask::CameraFieldId, 0, 0);
        const int kind = Document()->CameraCoordKind(vask::CameraFieldId, 0);
        Grid()->scrollTo(Grid()->CellIndex(section, Grid()->rowAt(0)));
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(Document()->CameraCoordKind(vask::CameraFieldId, 0) != kind);
    }) << true;
    // clang-format on
}

// D35 to E37 chosen, E37 current, one drawing typed elsewhere before; the command leaves them.
void TestGridCursorOverReloads::reloadsKeepTheUsersCursor() {
    QFETCH(Command, command);
    QFETCH(bool, keepsScroll);
    const int d = Document()->ColumnOf(vask::ActionFieldId, 3, 0);
    const int e = Document()->ColumnOf(vask::ActionFieldId, 4, 0);
    Document()->SetCellValueAtColumn(Document()->ColumnOf(vask::ActionFieldId, 6, 0), Head() + 20, 0, 0,
                                     QStringLiteral("4"), 0, 0);
    DocumentHolder::CommitEdit();
    TimeTableView* grid = Grid();
    grid->SetCurrentCell(0, Head() + 30);
    grid->SelectRange(grid->CellIndex(e, Head() + 36), d, e, Head() + 34, Head() + 36);
    const QString chosen = Cursor();
    const int top = grid->rowAt(0);

    command();

    QCOMPARE(Cursor(), chosen);
    if (keepsScroll)
        QCOMPARE(grid->rowAt(0), top);
}

// Its first showing makes the top-left cell current, as a new sheet does.
void TestGridCursorOverReloads::aTableNotShownYetStartsAtItsTopLeftCell() {
    Grid()->SetCurrentCellAndScroll(Document()->ColumnOf(vask::ActionFieldId, 3, 0), Head() + 30);
    const int top = Grid()->rowAt(0);
    const int left = Grid()->columnAt(0);
    TimeTableNameChoice third;
    third.name = QStringLiteral("t3");
    LumoApp::Instance().AddTimeTable(third);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 2);
    QCOMPARE(Cursor(), QStringLiteral("(%1,%2) in (%1,%2)").arg(left).arg(top));
}

LUMO_TEST_MAIN(TestGridCursorOverReloads)
#include "tst_grid_cursor_over_reloads.moc"
