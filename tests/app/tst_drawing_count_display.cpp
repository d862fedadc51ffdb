// The drawing counts under the grid of the real main window, on a combined cut of three sheets:
// after every kind of edit, made through the grid's keys and the commands the menus and keys run,
// they show what a full recount of the document gives; a paste, a cut or a fill of any size counts
// once, and so does a key.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/drawing_counts.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>

#include <functional>

using application::LumoApp;
using application::TimeTableView;
using vask::ActionFieldId;

namespace {

vask::LumoDocument* Document() {
    return application::CurrentDocument();
}

TimeTableView* Grid() {
    return LumoApp::Instance().TimeTableViewWidget();
}

application::ImagesNumDispWidget* Counts() {
    return Grid()->ImagesNumWidget();
}

void Run(const QString& command) {
    QAction* action = vask::PCommander::Instance().Action(application::CommandLevelMain, command);
    QVERIFY2(action != nullptr, qPrintable(command));
    action->trigger();
    QCoreApplication::processEvents();
}

// The first frame after the head dummy frames of the current time table.
int Head() {
    return Document()->HeadDummyKomas(24);
}

int Column(int track) {
    return Document()->ColumnOf(ActionFieldId, track, 0);
}

// Frames from .. to (counted from the head) of ACTION tracks first .. last, with the first cell
// current; the grid has the focus.
void Select(int first, int last, int from, int to) {
    TimeTableView* grid = Grid();
    grid->SelectRange(grid->CellIndex(Column(first), Head() + from), Column(first), Column(last), Head() + from,
                      Head() + to);
    QApplication::setActiveWindow(grid->window());
    grid->setFocus(Qt::OtherFocusReason);
}

void Press(int key, const QString& text = QString()) {
    QTest::sendKeyEvent(QTest::Click, Grid(), Qt::Key(key), text, Qt::NoModifier);
    QCoreApplication::processEvents();
}

// Types a drawing into ACTION track `track` at frame `frame` and finishes it with Return.
void TypeDrawing(int track, int frame, const QString& digits) {
    Select(track, track, frame, frame);
    for (const QChar digit : digits)
        Press(Qt::Key_0 + digit.digitValue(), QString(digit));
    Press(Qt::Key_Return, QStringLiteral("\r"));
}

// Cells of the current time table's ACTION track as "frame:value" from the head on; "/" is the
// in-between tick, "-" the second tick; a frame below 0 counts from the last row.
void Fill(int track, const QString& cells) {
    for (const QString& cell : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int colon = cell.lastIndexOf(QLatin1Char(':'));
        const int frame = cell.left(colon).toInt();
        QString value = cell.mid(colon + 1);
        if (value == QLatin1String("/"))
            value = vask::Tick1Token;
        else if (value == QLatin1String("-"))
            value = vask::Tick2Token;
        const int row = frame < 0 ? Document()->RowCount() + frame : Head() + frame;
        Document()->SetCellValue(ActionFieldId, track, 0, row, 0, 0, value, 0, 0);
    }
}

void AddSheetWithTable() {
    vask::LumoDocument* document = Document();
    document->AppendTimeSheet();
    document->SetCurrentTimeSheetIndex(document->TimeSheetCount() - 1);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(0);
}

// Sheet 0: layers A, B and C in its first time table (A also holds a drawing on the last row),
// a second table with A; sheet 1: A and B; sheet 2: A and C. Sheet 0's first table is shown, in the
// state an undo returns to.
void BuildCombinedCut() {
    vask::LumoDocument* document = Document();
    Fill(0, QStringLiteral("0:1 2:/ 4:3 -1:9"));
    Fill(1, QStringLiteral("0:5 3:6"));
    Fill(2, QStringLiteral("0:1"));
    application::DocumentHolder::CommitEdit();
    document->AddTimeTable(QStringLiteral("t2"), 0, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(1);
    Fill(0, QStringLiteral("0:4 1:4 2:2"));
    document->SetCurrentTimeTableIndex(0);
    AddSheetWithTable();
    Fill(0, QStringLiteral("0:3 2:/ 4:6"));
    Fill(1, QStringLiteral("0:5 1:7"));
    AddSheetWithTable();
    Fill(0, QStringLiteral("0:2 1:- 2:2"));
    Fill(2, QStringLiteral("0:9"));
    // As a click on the header's sheet list shows the first sheet.
    LumoApp::Instance().OnTimeSheetSelected(0);
}

QString Shown() {
    return Counts()->CurrentTableText() + QLatin1Char(' ') + Counts()->WholeCutText();
}

QString Recounted() {
    const vask::ActionDrawingFigures figures = vask::CountActionDrawings(*Document());
    return QString::number(figures.currentTable) + QLatin1Char(' ') + QString::number(figures.wholeCut);
}

using Edit = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestDrawingCountDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void figuresFollowEveryEdit_data();
    void figuresFollowEveryEdit();
    void aPasteCutOrFillCountsOnce_data();
    void aPasteCutOrFillCountsOnce();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestDrawingCountDisplay::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestDrawingCountDisplay::init() {
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    BuildCombinedCut();
    QCOMPARE(Document()->TimeSheetCount(), 3);
    QCOMPARE(Document()->CurrentTimeSheetIndex(), 0);
    QCOMPARE(Shown(), Recounted());
}

void TestDrawingCountDisplay::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestDrawingCountDisplay::figuresFollowEveryEdit_data() {
    using namespace application;
    QTest::addColumn<Edit>("prepare");
    QTest::addColumn<Edit>("edit");
    const Edit nothing = [] {};
    const Edit typeEight = [] { TypeDrawing(0, 10, QStringLiteral("8")); };
    // clang-format off
    QTest::newRow("a drawing typed") << nothing << typeEight;
    QTest::newRow("a tick typed over two layers") << nothing << Edit([] {
        Select(0, 1, 1, 1);
        Press(Qt::Key_Slash, QStringLiteral("/"));
    });
    QTest::newRow("a drawing deleted") << nothing << Edit([] {
        Select(0, 0, 4, 4);
        Press(Qt::Key_Delete);
    });
    QTest::newRow("two layers pasted") << nothing << Edit([] {
        Select(0, 1, 0, 4);
        Run(ShortcutMenuCopy);
        Select(2, 2, 10, 10);
        Run(ShortcutMenuPaste);
    });
    QTest::newRow("two layers cut") << nothing << Edit([] {
        Select(0, 1, 0, 4);
        Run(ShortcutMenuCut);
    });
    // What a drag from the last cell of a drawing does when let go lower down.
    QTest::newRow("a drag fill counting up") << nothing << Edit([] {
        Grid()->DragFillNumbered(Column(0), Head() + 8, Head() + 4, Head() + 4);
    });
    // The drawing on the last row goes out of the table.
    QTest::newRow("frames inserted") << nothing << Edit([] {
        Select(0, 0, 1, 1);
        Run(ShortcutInsertFrames);
    });
    QTest::newRow("frames removed") << nothing << Edit([] {
        Select(0, 0, 0, 0);
        Run(ShortcutRemoveFrames);
    });
    // The layers after the new one take the next names.
    QTest::newRow("a layer inserted") << nothing << Edit([] {
        lumotest::MessageBoxRecorder boxes(vask::OkButton);
        Select(1, 1, 0, 0);
        Run(ShortcutInsertLayer);
    });
    QTest::newRow("a layer removed") << nothing << Edit([] {
        lumotest::MessageBoxRecorder boxes(vask::OkButton);
        Select(2, 2, 0, 0);
        Run(ShortcutDeleteLayer);
    });
    QTest::newRow("undo") << typeEight << Edit([] { Run(ShortcutMenuUndo); });
    QTest::newRow("redo") << Edit([typeEight] {
        typeEight();
        Run(ShortcutMenuUndo);
    }) << Edit([] { Run(ShortcutMenuRedo); });
    QTest::newRow("another sheet") << nothing << Edit([] { LumoApp::Instance().OnTimeSheetSelected(1); });
    QTest::newRow("another time table") << nothing << Edit([] {
        LumoApp::Instance().TimeTableTabWidget()->setCurrentIndex(1);
        QCoreApplication::processEvents();
    });
    // clang-format on
}

void TestDrawingCountDisplay::figuresFollowEveryEdit() {
    QFETCH(Edit, prepare);
    QFETCH(Edit, edit);
    prepare();
    const QString before = Recounted();
    QCOMPARE(Shown(), before);

    edit();

    const QString after = Recounted();
    QCOMPARE(Shown(), after);
    // Every edit here changes what is counted.
    QVERIFY2(after != before, qPrintable(after));
}

void TestDrawingCountDisplay::aPasteCutOrFillCountsOnce_data() {
    using namespace application;
    QTest::addColumn<Edit>("edit");
    // clang-format off
    QTest::newRow("three layers pasted") << Edit([] {
        Select(0, 2, 0, 4);
        Run(ShortcutMenuCopy);
        Select(3, 3, 10, 10);
        Run(ShortcutMenuPaste);
    });
    QTest::newRow("three layers cut") << Edit([] {
        Select(0, 2, 0, 4);
        Run(ShortcutMenuCut);
    });
    QTest::newRow("a fill of six pastes") << Edit([] {
        Grid()->DragFillNumbered(Column(0), Head() + 10, Head() + 4, Head() + 4);
    });
    // The tick above is filled in and the input finished by one key.
    QTest::newRow("Return taking the tick above") << Edit([] {
        vask::PPrefInfo::Instance().SetValue(application::AppIsEnterToConfirmSpecificSymbol, true);
        Select(0, 0, 3, 3);
        Press(Qt::Key_Return, QStringLiteral("\r"));
    });
    // clang-format on
}

void TestDrawingCountDisplay::aPasteCutOrFillCountsOnce() {
    QFETCH(Edit, edit);
    const QString before = Recounted();
    const int recounts = Counts()->Recounts();

    edit();

    QCOMPARE(Counts()->Recounts(), recounts + 1);
    QCOMPARE(Shown(), Recounted());
    QVERIFY(Shown() != before);
}

LUMO_TEST_MAIN(TestDrawingCountDisplay)
#include "tst_drawing_count_display.moc"
