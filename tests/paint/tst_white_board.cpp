// The white board window: the first board and its one commit, the size spins, reset and the
// canvas's undo, delete with its question, keys for the tool, a switch of time table, and every
// finished change being one edit of the table, drawn with real mouse events.

#include "common/event_queue.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "paint/paint_tool_box.h"
#include "paint/paint_tool_ids.h"
#include "paint/white_board.h"
#include "paint/white_board_memo.h"
#include "paint_test_support.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>

using namespace application;
using painttest::Drag;

namespace {

int Commits() {
    return DocumentHolder::Instance().EditCount();
}

const vask::PLumoMemoInfo& Board() {
    return *CurrentDocument()->WhiteBoardMemo();
}

QColor BoardPixel(int x, int y) {
    return Board().layers.at(0).Pixmap().pixelColor(x, y);
}

QVector<vask::ShortcutKeyEntry> BoardShortcuts() {
    QVector<vask::ShortcutKeyEntry> entries;
    const QString none = QStringLiteral("None");
    const auto add = [&](const QString& id, quint8 modifier, int key) {
        entries.append(vask::ShortcutKeyEntry(modifier, key, id, vask::ShortcutKeyEntry::AnyKey, id, none));
    };
    int key = Qt::Key_1;
    for (const PaintToolIds& tool : PaintToolTable)
        add(*tool.shortcutId, vask::ShortcutNoModifier, key++);
    add(ShortcutMenuUndo, vask::ShortcutCtrl, Qt::Key_Z);
    add(ShortcutMenuRedo, vask::ShortcutCtrl, Qt::Key_Y);
    return entries;
}

// The board window as the handle opens it, shown.
QPointer<WhiteBoard> Open() {
    QPointer<WhiteBoard> board = new WhiteBoard(nullptr);
    board->show();
    // What the showing queued (the deferred set-up) has run.
    lumotest::WaitForQueuedEvents();
    return board;
}

// A pen wide enough that the middle of a stroke is fully opaque.
void WidePen(WhiteBoard* board) {
    board->ToolBox()->PenSizeSpin()->setValue(5);
}

void Close(QPointer<WhiteBoard>& board) {
    if (board && board->isEnabled())
        board->FinishButton()->click();
    else if (board)
        board->close();
    QTRY_VERIFY(board.isNull());
}

} // namespace

class TestWhiteBoard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstOpeningMakesOneBoard();
    void widthNarrowsThenCrops();
    void resetThenUndo();
    void undoAndRedoArrowsAreWhole();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void keysReachTheTool();
    void switchShowsTheOtherBoard();
    void strokeIsOneEditOfTheTable();

private:
    QScopedPointer<painttest::FreshTable> table;
};

void TestWhiteBoard::initTestCase() {
    // Commits are counted, never written by the autosave.
    const QMap<QString, vask::PrefEntry> settings = {
        {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
    };
    vask::PPrefInfo::Instance().Init(QStringLiteral("WhiteBoardTest"), {{QStringLiteral("LatestPathLumo"), QString()}},
                                     {}, QStringLiteral("LatestPathLumo"), BoardShortcuts(), {}, settings);
    RegisterApplicationTexts();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

void TestWhiteBoard::init() {
    table.reset(new painttest::FreshTable);
    DocumentHolder::CommitEdit();
}

void TestWhiteBoard::cleanup() {
    table.reset();
}

// A table without a board gets an 800 x 450 transparent one in one edit; the next opening adds none.
void TestWhiteBoard::firstOpeningMakesOneBoard() {
    QVERIFY(Board().layers.isEmpty());
    int commits = Commits();
    QPointer<WhiteBoard> board = Open();
    QCOMPARE(Commits() - commits, 1);
    QCOMPARE(Board().layers.size(), 1);
    QCOMPARE(Board().layers.at(0).Pixmap().size(), QSize(800, 450));
    QCOMPARE(BoardPixel(0, 0).alpha(), 0);
    QCOMPARE(BoardPixel(799, 449).alpha(), 0);
    // No memo background on the board; the index stays as it is written.
    QCOMPARE(Board().color, -1);
    QCOMPARE(board->Canvas()->size(), QSize(800, 450));
    QCOMPARE(board->width(), 800 + 172);
    QCOMPARE(board->windowTitle(), QStringLiteral("paint"));
    QCOMPARE(board->Canvas()->grab().toImage().pixelColor(5, 5), QColor(Qt::white));
    Close(board);

    commits = Commits();
    board = Open();
    QCOMPARE(Commits(), commits);
    QCOMPARE(Board().layers.size(), 1);
    Close(board);
}

// The canvas follows the width spin at once; the drawing right of the new width goes only when
// the spin's editing is finished, which is one edit.
void TestWhiteBoard::widthNarrowsThenCrops() {
    painttest::SetBoard(QSize(800, 450));
    painttest::FillBoard(QRect(700, 10, 20, 20));
    QPointer<WhiteBoard> board = Open();
    const int commits = Commits();
    board->WidthSpin()->setValue(640);
    QCOMPARE(board->Canvas()->width(), 640);
    QCOMPARE(Board().layers.at(0).Pixmap().width(), 800);
    QCOMPARE(BoardPixel(705, 15), QColor(Qt::black));
    QCOMPARE(Commits(), commits);

    QTest::keyClick(board->WidthSpin(), Qt::Key_Return);
    QCOMPARE(Board().layers.at(0).Pixmap().size(), QSize(640, 450));
    QCOMPARE(Commits() - commits, 1);
    QVERIFY(board->isVisible());
    // Values outside the range are clamped by the spin.
    board->HeightSpin()->setValue(5000);
    QCOMPARE(board->Canvas()->height(), 800);
    Close(board);
}

// The two arrows are drawn whole, inside their 20 x 20 icons, undo the mirror of redo.
void TestWhiteBoard::undoAndRedoArrowsAreWhole() {
    QPointer<WhiteBoard> board = Open();
    const QImage undo = board->UndoButton()->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage redo = board->RedoButton()->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
    Close(board);
    QCOMPARE(redo.size(), QSize(20, 20));
    QCOMPARE(undo, redo.mirrored(true, false));
    QRect drawn;
    for (int y = 0; y < redo.height(); ++y) {
        for (int x = 0; x < redo.width(); ++x) {
            if (qAlpha(redo.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // Something is drawn, and nothing of it reaches an edge, where it would be cut off.
    QVERIFY(drawn.width() >= 10 && drawn.height() >= 5);
    QVERIFY2(
        QRect(1, 1, 18, 18).contains(drawn),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
}

// Reset wipes the board; the undo button brings the drawing back. Each is an edit of the table.
void TestWhiteBoard::resetThenUndo() {
    QPointer<WhiteBoard> board = Open();
    WidePen(board);
    int commits = Commits();
    Drag(board->Canvas(), {QPoint(100, 100), QPoint(150, 100), QPoint(200, 100)});
    QCOMPARE(BoardPixel(150, 100), QColor(Qt::black));
    QCOMPARE(Commits() - commits, 1);

    commits = Commits();
    board->ResetButton()->click();
    QCOMPARE(BoardPixel(150, 100).alpha(), 0);
    QCOMPARE(Commits() - commits, 1);
    board->UndoButton()->click();
    QCOMPARE(BoardPixel(150, 100), QColor(Qt::black));
    QCOMPARE(Commits() - commits, 2);
    board->RedoButton()->click();
    QCOMPARE(BoardPixel(150, 100).alpha(), 0);
    // The undo shortcut acts on the board as the button does.
    QTest::keyClick(board, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(BoardPixel(150, 100), QColor(Qt::black));
    Close(board);
}

void TestWhiteBoard::deleteAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("No") << int(vask::NoButtonAnswer) << false;
    QTest::newRow("Yes") << int(vask::YesButton) << true;
}

void TestWhiteBoard::deleteAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    painttest::SetBoard(QSize(640, 320));
    DocumentHolder::CommitEdit();
    QPointer<WhiteBoard> board = Open();
    const int commits = Commits();
    {
        lumotest::MessageBoxRecorder boxes(answer);
        board->DeleteButton()->click();
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastText(), vask::Tr("MsgDeleteWhiteBoard"));
        QCOMPARE(boxes.LastTitle(), vask::Tr("PaintReset"));
    }
    QCOMPARE(Board().layers.isEmpty(), deleted);
    QCOMPARE(Commits() - commits, deleted ? 1 : 0);
    if (!deleted) {
        QVERIFY(board->isVisible());
        Close(board);
        return;
    }
    QTRY_VERIFY(board.isNull());
    // The next opening starts a new board.
    board = Open();
    QCOMPARE(Board().layers.at(0).Pixmap().size(), QSize(800, 450));
    Close(board);
}

// Escape and Return reach the tool (here: cancelling and placing a selection); neither closes.
void TestWhiteBoard::keysReachTheTool() {
    painttest::SetBoard(QSize(800, 450));
    painttest::FillBoard(QRect(10, 10, 40, 40));
    QPointer<WhiteBoard> board = Open();
    board->ToolBox()->ToolGroup()->button(PaintCore::PenTypeSelectionRect)->click();
    const int commits = Commits();

    Drag(board->Canvas(), {QPoint(5, 5), QPoint(30, 30), QPoint(60, 60)});
    QTest::keyClick(board, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(board);
    QVERIFY(board->isVisible());
    QCOMPARE(Commits(), commits);

    Drag(board->Canvas(), {QPoint(5, 5), QPoint(30, 30), QPoint(60, 60)});
    QTest::keyClick(board, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(board);
    QVERIFY(board->isVisible());
    QCOMPARE(Commits() - commits, 1);
    Close(board);
}

// After a switch of time table the window shows the other table's board with an empty canvas
// history; without a table it is disabled.
void TestWhiteBoard::switchShowsTheOtherBoard() {
    QPointer<WhiteBoard> board = Open();
    WidePen(board);
    Drag(board->Canvas(), {QPoint(100, 100), QPoint(150, 100)});
    QVERIFY(board->Canvas()->CanUndo());
    vask::LumoDocument* document = CurrentDocument();
    document->AddTimeTable(QStringLiteral("other"), 0, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(1);
    const int commits = Commits();
    board->Refresh();
    QCOMPARE(Commits() - commits, 1);
    QVERIFY(!board->Canvas()->CanUndo());
    QCOMPARE(board->windowTitle(), QStringLiteral("other"));
    QCOMPARE(Board().layers.size(), 1);
    QCOMPARE(BoardPixel(120, 100).alpha(), 0);
    // An undo now has nothing to take back on the other board.
    board->UndoButton()->click();
    QCOMPARE(Commits() - commits, 1);

    document->SetCurrentTimeTableIndex(0);
    board->Refresh();
    QCOMPARE(Commits() - commits, 1);
    QCOMPARE(BoardPixel(120, 100), QColor(Qt::black));
    QVERIFY(board->isEnabled());

    document->ClearTimeTables();
    board->Refresh();
    QVERIFY(!board->isEnabled());
    Close(board);
}

// A stroke on the board marks the sheet modified and the table's undo takes it back.
void TestWhiteBoard::strokeIsOneEditOfTheTable() {
    painttest::SetBoard(QSize(800, 450));
    DocumentHolder::CommitEdit();
    CurrentDocument()->SetAllModified(false);
    QPointer<WhiteBoard> board = Open();
    WidePen(board);
    Drag(board->Canvas(), {QPoint(40, 40), QPoint(80, 40)});
    Close(board);
    QVERIFY(CurrentDocument()->IsModified());
    QCOMPARE(BoardPixel(60, 40), QColor(Qt::black));
    QVERIFY(CurrentDocument()->Undo());
    QCOMPARE(BoardPixel(60, 40).alpha(), 0);
}

LUMO_TEST_MAIN(TestWhiteBoard)
#include "tst_white_board.moc"
