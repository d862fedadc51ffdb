// Every command that rebuilds the grid from the document, run on the real main window: the current
// cell and the selection the user had stay where they were, or come back with their time table,
// and the grid shows the current cell whatever place the table kept; a table the grid has not
// shown yet starts at its top-left cell where that lies in its sheet frames, else at its first
// sheet frame, as a table just added does.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/windows/pwindow_manager.h"
#include "formats/commands/lumo_save.h"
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
#include <QScrollBar>
#include <QTemporaryDir>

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

struct ReloadCommand {
    const char* name;
    Command command;
    bool keepsScroll;
};

// Every command that reloads the grid, and whether the grid stays scrolled as it was: a table
// shown afresh, or one that took over another's content, shows the place it keeps.
QVector<ReloadCommand> ReloadCommands() {
    // clang-format off
    return {
        {"Undo from the Edit menu", [] {
            Trigger(ShortcutMenuUndo);
            QCOMPARE(Typed(), QString());
        }, true},
        {"Undo and Redo from the Edit menu", [] {
            Trigger(ShortcutMenuUndo);
            Trigger(ShortcutMenuRedo);
            QCOMPARE(Typed(), QStringLiteral("4"));
        }, true},
        {"the other table's tab and back", [] { SwitchTable(1); SwitchTable(0); }, true},
        {"the other table copied into this one", [] {
            TimeTableNameChoice choice;
            choice.takeoverIndex = 1;
            choice.dataKind = TimeTableNameDialog::AllData;
            LumoApp::Instance().CopyIntoTimeTable(choice);
            QCOMPARE(Typed(), QString());
        }, false},
        {"this table removed and recovered", [] {
            LumoApp::Instance().OnRemoveTimeTable();
            Trigger(ShortcutMenuRecoverDeleteTimetable);
            QCOMPARE(Document()->CurrentTimeTableIndex(), 1);
            QCOMPARE(Typed(), QStringLiteral("4"));
        }, false},
        {"another time sheet and this one again", [] {
            vask::LumoDocument* document = Document();
            document->AppendTimeSheet();
            document->SetCurrentTimeSheetIndex(1);
            document->AddTimeTable(QStringLiteral("cut 2"), 0, -1, 24, 24, false);
            document->SetCurrentTimeTableIndex(0);
            LumoApp::Instance().OnTimeSheetSelected(1);
            LumoApp::Instance().OnTimeSheetSelected(0);
            QCOMPARE(Document()->CurrentTimeSheetIndex(), 0);
        }, false},
        {"seconds typed into the header", [] {
            HeaderModel* model = LumoApp::Instance().HeaderViewWidget()->Model();
            model->setData(model->index(HeaderModel::ValueRow, HeaderModel::SecondsColumn), QStringLiteral("7"));
            QCOMPARE(Document()->DurationFrames(), 7 * vask::FramesPerSecond);
        }, true},
        {"a layer moved in the track header", [] {
            Grid()->horizontalHeader()->moveSection(Document()->ColumnOf(vask::ActionFieldId, 0, 0),
                                                    Document()->ColumnOf(vask::ActionFieldId, 1, 0));
            QCOMPARE(Document()->TrackName(vask::ActionFieldId, 0), QStringLiteral("B"));
        }, true},
        {"a camera layer's coordinates switched in the track header", [] {
            QHeaderView* header = Grid()->horizontalHeader();
            const int section = Document()->ColumnOf(vask::CameraFieldId, 0, 0);
            const int kind = Document()->CameraCoordKind(vask::CameraFieldId, 0);
            Grid()->scrollTo(Grid()->CellIndex(section, Grid()->rowAt(0)));
            const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QVERIFY(Document()->CameraCoordKind(vask::CameraFieldId, 0) != kind);
        }, true},
    };
    // clang-format on
}

// D(first) to E(first + 2) chosen, E(first + 2) current, G21 typed before; the command leaves them.
QString ChooseCursor(int first) {
    const int d = Document()->ColumnOf(vask::ActionFieldId, 3, 0);
    const int e = Document()->ColumnOf(vask::ActionFieldId, 4, 0);
    Document()->SetCellValueAtColumn(Document()->ColumnOf(vask::ActionFieldId, 6, 0), Head() + 20, 0, 0,
                                     QStringLiteral("4"), 0, 0);
    DocumentHolder::CommitEdit();
    TimeTableView* grid = Grid();
    grid->SetCurrentCell(0, Head() + first - 4);
    grid->SelectRange(grid->CellIndex(e, Head() + first + 2), d, e, Head() + first, Head() + first + 2);
    return Cursor();
}

// A second time sheet of one table, showing the head's dummy frames or not, the first sheet still
// shown and scrolled down from its top.
void AppendCutOfOneTable(bool headShown) {
    vask::LumoDocument* document = Document();
    document->AppendTimeSheet();
    document->SetCurrentTimeSheetIndex(1);
    document->AddTimeTable(QStringLiteral("cut 2"), 0, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(0);
    document->SetShowHeadDummy(headShown);
    document->SetCurrentTimeSheetIndex(0);
    Grid()->scrollTo(Grid()->CellIndex(Document()->ColumnOf(vask::ActionFieldId, 3, 0), Head() + 30),
                     QAbstractItemView::PositionAtTop);
}

// The whole of the current cell inside the grid's viewport.
bool CurrentCellShown() {
    const QRect cell = Grid()->visualRect(Grid()->currentIndex());
    return !cell.isEmpty() && Grid()->viewport()->rect().contains(cell);
}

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
    void reloadsBringTheCursorIntoView_data();
    void reloadsBringTheCursorIntoView();
    void aTableShownAgainAfterScrollingElsewhereShowsItsCursor();
    void aTableNotShownYetStartsAtThePlaceItTakesOver_data();
    void aTableNotShownYetStartsAtThePlaceItTakesOver();
    void aTimeSheetShownFirstStartsInsideItsSheetFrames_data();
    void aTimeSheetShownFirstStartsInsideItsSheetFrames();
    void aProjectOpenedStartsInsideItsSheetFrames_data();
    void aProjectOpenedStartsInsideItsSheetFrames();
    void anAddedTableStartsAtItsFirstSheetFrame_data();
    void anAddedTableStartsAtItsFirstSheetFrame();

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
    QTest::addColumn<bool>("keepsScroll");
    for (const ReloadCommand& row : ReloadCommands())
        QTest::newRow(row.name) << row.command << row.keepsScroll;
}

// D35 to E37 chosen, E37 current, one drawing typed elsewhere before; the command leaves them.
void TestGridCursorOverReloads::reloadsKeepTheUsersCursor() {
    QFETCH(Command, command);
    QFETCH(bool, keepsScroll);
    const QString chosen = ChooseCursor(34);
    const int top = Grid()->rowAt(0);

    command();

    QCOMPARE(Cursor(), chosen);
    if (keepsScroll)
        QCOMPARE(Grid()->rowAt(0), top);
}

void TestGridCursorOverReloads::reloadsBringTheCursorIntoView_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("keepsScroll");
    // The cursor's first frame and the frame scrolled to the top before the command; the grid is
    // scrolled to its right end too when the cursor lies above.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("top");
    for (const ReloadCommand& row : ReloadCommands()) {
        QTest::addRow("%s, the cursor above and left of the view", row.name)
            << row.command << row.keepsScroll << 34 << 120;
        QTest::addRow("%s, the cursor below the view", row.name) << row.command << row.keepsScroll << 120 << 0;
    }
}

// The user scrolled away from the cursor before the command: the cursor comes back, in view, the
// grid scrolled no further than that from where it was.
void TestGridCursorOverReloads::reloadsBringTheCursorIntoView() {
    QFETCH(Command, command);
    QFETCH(bool, keepsScroll);
    QFETCH(int, first);
    QFETCH(int, top);
    const QString chosen = ChooseCursor(first);
    TimeTableView* grid = Grid();
    grid->scrollTo(grid->CellIndex(0, Head() + top), QAbstractItemView::PositionAtTop);
    if (first < top)
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QVERIFY(!CurrentCellShown());

    command();

    QCOMPARE(Cursor(), chosen);
    QVERIFY2(CurrentCellShown(), qPrintable(QStringLiteral("the current cell is out of view; rows %1 to %2 are shown")
                                                .arg(grid->rowAt(0))
                                                .arg(grid->rowAt(grid->viewport()->height() - 1))));
    if (!keepsScroll)
        return;
    // At an edge: the grid scrolled no further than needed.
    const QModelIndex current = grid->currentIndex();
    const QRect next = grid->visualRect(grid->CellIndex(current.column(), current.row() + 1));
    QVERIFY2(grid->rowAt(0) == current.row() || next.bottom() >= grid->viewport()->height(),
             qPrintable(QStringLiteral("row %1 is current, rows %2 to %3 are shown")
                            .arg(current.row())
                            .arg(grid->rowAt(0))
                            .arg(grid->rowAt(grid->viewport()->height() - 1))));
}

// The table left takes over the place the other table was scrolled to; its cursor, far above
// that place, is shown again, at the top of the grid, and takes the next key.
void TestGridCursorOverReloads::aTableShownAgainAfterScrollingElsewhereShowsItsCursor() {
    const int e = Document()->ColumnOf(vask::ActionFieldId, 4, 0);
    Grid()->SetCurrentCellAndScroll(e, Head() + 36);
    const QString chosen = Cursor();
    SwitchTable(1);
    Grid()->scrollTo(Grid()->CellIndex(0, Head() + 120), QAbstractItemView::PositionAtTop);
    SwitchTable(0);
    QCOMPARE(Cursor(), chosen);
    QVERIFY(CurrentCellShown());
    QCOMPARE(Grid()->rowAt(0), Head() + 36);
    QTest::keyClick(Grid(), Qt::Key_5);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QCOMPARE(Document()->CellValue(vask::ActionFieldId, 4, 0, Head() + 36, 0, 0), QStringLiteral("5"));
}

void TestGridCursorOverReloads::aTableNotShownYetStartsAtThePlaceItTakesOver_data() {
    QTest::addColumn<bool>("otherSheet");
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<int>("firstSeconds");
    // The table shown next: its seconds and dummy frames.
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("foot");
    // The first table's frame scrolled to the top (-24: its first head dummy frame).
    QTest::addColumn<int>("top");
    // Whether the place taken over lies in the next table's sheet frames and becomes current.
    QTest::addColumn<bool>("taken");
    // clang-format off
    QTest::newRow("inside its sheet frames")                    << false << false << 6 << 6 << 24 << 24 << 30 << true;
    QTest::newRow("inside, the head's dummy frames shown")      << false << true  << 6 << 6 << 24 << 24 << 30 << true;
    QTest::newRow("inside, fewer head dummy frames")            << false << false << 6 << 6 << 12 << 12 << 30 << true;
    QTest::newRow("at its last sheet frame")                    << false << false << 6 << 2 << 24 << 24 << 47 << true;
    QTest::newRow("at its first foot dummy frame")              << false << false << 6 << 2 << 24 << 24 << 48 << false;
    QTest::newRow("past its end")                               << false << false << 12 << 2 << 24 << 24 << 200 << false;
    QTest::newRow("past its end, the head's dummy frames shown")
                                                                << false << true  << 12 << 2 << 24 << 24 << 200 << false;
    QTest::newRow("past its end, fewer dummy frames")           << false << false << 12 << 2 << 12 << 12 << 200 << false;
    QTest::newRow("in its shown head dummy frames")             << false << true  << 6 << 6 << 24 << 24 << -24 << false;
    QTest::newRow("at its shown first sheet frame")             << false << true  << 6 << 6 << 24 << 24 << 0 << true;
    QTest::newRow("another sheet's, inside")                    << true  << false << 6 << 6 << 24 << 24 << 30 << true;
    QTest::newRow("another sheet's, past its end")              << true  << false << 12 << 2 << 24 << 24 << 200 << false;
    QTest::newRow("another sheet's, past its end, the head's dummy frames shown")
                                                                << true  << true  << 12 << 2 << 24 << 24 << 200 << false;
    QTest::newRow("another sheet's, in its shown head dummy frames")
                                                                << true  << true  << 6 << 6 << 24 << 24 << -24 << false;
    // clang-format on
}

// A table shown for the first time by a command other than adding it (a table the sheet was read
// back with, as a project opened is) takes over the place the table left was scrolled to: its
// top-left cell becomes current, the grid scrolled there. Where that place lies in the new table's
// dummy frames or past its end, a key would write outside the sheet: the table starts at its first
// sheet frame in that column instead, with that cell current and shown.
void TestGridCursorOverReloads::aTableNotShownYetStartsAtThePlaceItTakesOver() {
    QFETCH(bool, otherSheet);
    QFETCH(bool, headShown);
    QFETCH(int, firstSeconds);
    QFETCH(int, seconds);
    QFETCH(int, head);
    QFETCH(int, foot);
    QFETCH(int, top);
    QFETCH(bool, taken);
    vask::LumoDocument* document = Document();
    if (otherSheet) {
        document->AppendTimeSheet();
        document->SetCurrentTimeSheetIndex(1);
        document->AddTimeTable(QStringLiteral("u1"), 0, -1, 24, 24, false);
    }
    document->AddTimeTable(QStringLiteral("next"), 0, -1, head, foot, false);
    const int next = document->TimeTableCount() - 1;
    document->SetCurrentTimeTableIndex(next);
    document->SetDuration(seconds, 0);
    document->SetCurrentTimeTableIndex(0);
    document->SetShowHeadDummy(headShown);
    if (otherSheet) {
        document->SetCurrentTimeSheetIndex(0);
        LumoApp::Instance().OnTimeSheetSelected(1);
    } else {
        LumoApp::Instance().OnReloadTimeSheet();
    }
    HeaderModel* model = LumoApp::Instance().HeaderViewWidget()->Model();
    model->setData(model->index(HeaderModel::ValueRow, HeaderModel::SecondsColumn), QString::number(firstSeconds));
    QCOMPARE(Document()->DurationFrames(), firstSeconds * vask::FramesPerSecond);
    TimeTableView* grid = Grid();
    grid->scrollTo(grid->CellIndex(Document()->ColumnOf(vask::ActionFieldId, 3, 0), Head() + top),
                   QAbstractItemView::PositionAtTop);
    QCOMPARE(grid->rowAt(0), Head() + top);
    const int left = grid->columnAt(0);
    const int row = taken ? head + top : head;

    SwitchTable(next);

    QCOMPARE(Document()->CurrentTimeTableIndex(), next);
    QCOMPARE(Head(), head);
    QCOMPARE(Cursor(), QStringLiteral("(%1,%2) in (%1,%2)").arg(left).arg(row));
    QVERIFY2(CurrentCellShown(), qPrintable(QStringLiteral("the current cell is out of view; rows %1 to %2 are shown")
                                                .arg(grid->rowAt(0))
                                                .arg(grid->rowAt(grid->viewport()->height() - 1))));
    // The place taken over is at the top, as far as the table reaches below it.
    if (taken)
        QVERIFY(grid->rowAt(0) == row || grid->verticalScrollBar()->value() == grid->verticalScrollBar()->maximum());
    QTest::keyClick(grid, Qt::Key_5);
    QTest::keyClick(grid, Qt::Key_Return);
    const vask::LumoColumn at = Document()->ColumnAt(left);
    QCOMPARE(Document()->CellValue(at.fieldId, at.track, at.inlineIndex, row, 0, 0), QStringLiteral("5"));
}

void TestGridCursorOverReloads::aTimeSheetShownFirstStartsInsideItsSheetFrames_data() {
    QTest::addColumn<bool>("headShown");
    QTest::newRow("the head's dummy frames hidden") << false;
    QTest::newRow("the head's dummy frames shown") << true;
}

// Another time sheet's table shown for the first time starts at the place it keeps, its first
// cell, or at its first sheet frame where that is a head dummy frame on show.
void TestGridCursorOverReloads::aTimeSheetShownFirstStartsInsideItsSheetFrames() {
    QFETCH(bool, headShown);
    AppendCutOfOneTable(headShown);

    LumoApp::Instance().OnTimeSheetSelected(1);

    QCOMPARE(Document()->CurrentTimeSheetIndex(), 1);
    QCOMPARE(Cursor(), QStringLiteral("(0,%1) in (0,%1)").arg(Head()));
    QVERIFY(CurrentCellShown());
    QTest::keyClick(Grid(), Qt::Key_5);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QCOMPARE(Document()->CellValue(vask::ActionFieldId, 0, 0, Head(), 0, 0), QStringLiteral("5"));
}

void TestGridCursorOverReloads::aProjectOpenedStartsInsideItsSheetFrames_data() {
    QTest::addColumn<bool>("headShown");
    QTest::newRow("the last cut's head dummy frames hidden") << false;
    QTest::newRow("the last cut's head dummy frames shown") << true;
}

// A project opened shows its last cut's last table at its first cell, its first sheet frame also
// where that cut shows the head's dummy frames, from the table's top.
void TestGridCursorOverReloads::aProjectOpenedStartsInsideItsSheetFrames() {
    QFETCH(bool, headShown);
    AppendCutOfOneTable(headShown);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cuts.lumo"));
    QVERIFY(LumoSave().Save(path, window.get()));

    LumoApp::Instance().OnLoadWithMessage(path);

    QCOMPARE(Document()->CurrentTimeSheetIndex(), 1);
    QCOMPARE(Document()->ShowHeadDummy(), headShown);
    QCOMPARE(Cursor(), QStringLiteral("(0,%1) in (0,%1)").arg(Head()));
    QVERIFY(CurrentCellShown());
    // From the top, scrolled no further than it takes to show the first sheet frame.
    const QRect next = Grid()->visualRect(Grid()->CellIndex(0, Head() + 1));
    QVERIFY2(Grid()->rowAt(0) == (headShown ? 0 : Head()) || next.bottom() >= Grid()->viewport()->height(),
             qPrintable(QStringLiteral("rows %1 to %2 are shown")
                            .arg(Grid()->rowAt(0))
                            .arg(Grid()->rowAt(Grid()->viewport()->height() - 1))));
    QTest::keyClick(Grid(), Qt::Key_5);
    QTest::keyClick(Grid(), Qt::Key_Return);
    QCOMPARE(Document()->CellValue(vask::ActionFieldId, 0, 0, Head(), 0, 0), QStringLiteral("5"));
}

void TestGridCursorOverReloads::anAddedTableStartsAtItsFirstSheetFrame_data() {
    QTest::addColumn<int>("dataKind");
    QTest::addColumn<bool>("headShown");
    QTest::newRow("a new table") << int(TimeTableNameDialog::NoDataChoice) << false;
    QTest::newRow("a new table, the head's dummy frames shown") << int(TimeTableNameDialog::NoDataChoice) << true;
    QTest::newRow("a copy of the first") << int(TimeTableNameDialog::AllData) << false;
    QTest::newRow("the first's sheet data") << int(TimeTableNameDialog::SheetData) << false;
    QTest::newRow("the first's support data") << int(TimeTableNameDialog::SupportData) << false;
}

// The first table is twelve seconds long and scrolled to its frame 145, past the end of a new
// table's six seconds: the table added then starts at its first sheet frame, in the column the
// first showed at the left, with that cell current and the only one chosen.
void TestGridCursorOverReloads::anAddedTableStartsAtItsFirstSheetFrame() {
    QFETCH(int, dataKind);
    QFETCH(bool, headShown);
    if (headShown)
        Grid()->ShowHeadDummyRows(true);
    HeaderModel* model = LumoApp::Instance().HeaderViewWidget()->Model();
    model->setData(model->index(HeaderModel::ValueRow, HeaderModel::SecondsColumn), QStringLiteral("12"));
    QCOMPARE(Document()->DurationFrames(), 12 * vask::FramesPerSecond);
    TimeTableView* grid = Grid();
    const int d = Document()->ColumnOf(vask::ActionFieldId, 3, 0);
    grid->SetCurrentCell(d, Head() + 144);
    QCOMPARE(grid->rowAt(0), Head() + 144);
    const int left = grid->columnAt(0);
    TimeTableNameChoice third;
    third.name = QStringLiteral("t3");
    third.takeoverIndex = 0;
    third.dataKind = dataKind;
    LumoApp::Instance().AddTimeTable(third);
    QCOMPARE(Document()->CurrentTimeTableIndex(), 2);
    QCOMPARE(Cursor(), QStringLiteral("(%1,%2) in (%1,%2)").arg(left).arg(Head()));
    QVERIFY(CurrentCellShown());
    QTest::keyClick(grid, Qt::Key_5);
    QTest::keyClick(grid, Qt::Key_Return);
    const vask::LumoColumn at = Document()->ColumnAt(left);
    QCOMPARE(Document()->CellValue(at.fieldId, at.track, at.inlineIndex, Head(), 0, 0), QStringLiteral("5"));
}

LUMO_TEST_MAIN(TestGridCursorOverReloads)
#include "tst_grid_cursor_over_reloads.moc"
