// The grid's copy data between two programs over the X clipboard: cells copied here are pasted by
// a peer program on the same libraries, which copies its pasted cells back to be pasted here, and
// a spreadsheet's cells offered by the peer change nothing. Runs under a virtual X server.

#include "clipboard_test_support.h"
#include "common/test_main.h"

#include <QProcess>

using namespace application;
using gridtest::CellAt;
using gridtest::ClipboardGrid;
using gridtest::CommitCount;
using gridtest::FillCells;
using gridtest::MemoPicture;
using gridtest::ScopedSetting;

// Qt Test runs init and cleanup around each data row, so every row starts with a new grid and a
// newly started peer and inherits no cells from the row before.
class TestGridClipboardX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTripBetweenPrograms_data();
    void roundTripBetweenPrograms();
    void spreadsheetCellsFromAnotherProgram();

private:
    // Sends one command line to the peer and returns its answer, running this program's event
    // loop meanwhile so it serves the clipboard it owns.
    QString Ask(const QString& command);

    QScopedPointer<ClipboardGrid> grid;
    QScopedPointer<QProcess> peer;
};

void TestGridClipboardX11::initTestCase() {
    // Another platform plugin would not pass the clipboard through an X server. A failed check
    // here keeps all the test functions from running.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    gridtest::InitPreferences(QStringLiteral("GridClipboardX11Test"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestGridClipboardX11::init() {
    grid.reset(new ClipboardGrid);
    peer.reset(new QProcess);
    // The peer's error output goes straight to this program's own, which leaves its standard
    // output to the answer lines that Ask reads.
    peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer->start(QStringLiteral(PEER_PATH), QStringList());
    QVERIFY(peer->waitForStarted(10000));
}

void TestGridClipboardX11::cleanup() {
    // A peer that never started or has already ended is sent nothing. One that ignores "quit" for
    // ten seconds is killed, so a stuck peer cannot hold up the next row.
    if (peer->state() == QProcess::Running) {
        peer->write("quit\n");
        if (!peer->waitForFinished(10000))
            peer->kill();
    }
    peer.reset();
    grid.reset();
}

// One command gives one answer line, so calls must not overlap. If the peer ends or stays silent
// for 20 seconds, readLine has no full line to give and the caller's comparison with the expected
// answer fails. A blocking wait would not do here: the peer's paste asks this process for the
// data, and only a running event loop can reply.
QString TestGridClipboardX11::Ask(const QString& command) {
    peer->write(command.toLatin1() + '\n');
    QElapsedTimer timer;
    timer.start();
    while (!peer->canReadLine() && timer.elapsed() < 20000 && peer->state() == QProcess::Running)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return QString::fromLatin1(peer->readLine()).trimmed();
}

void TestGridClipboardX11::roundTripBetweenPrograms_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("coords");
    QTest::addColumn<bool>("notSaveCameraCoord");

    // clang-format off
    QTest::newRow("ACTION")           << vask::ActionFieldId << 0 << "30:1:0:1 32:A12:0:2 33:%X:0:3 34:%1:0:0 35:7:0:5"        << 0 << false;
    // Each entry begins with its frame. Frames missing from a list, such as 34 here or 31 in the
    // ACTION row, are not filled, so the trip also covers gaps.
    QTest::newRow("CELL main column") << vask::CellFieldId   << 0 << "30:1:0:1 32:12:0:2 33:%X:0:3 35:7:0:5"                  << 0 << false;
    QTest::newRow("CELL move points") << vask::CellFieldId   << 1 << "30:B:1:1 31:%|:1:2 32:%|:1:2 34:C:1:4 35:%|:1:4"        << 0 << false;
    QTest::newRow("SOUND")            << vask::SoundFieldId  << 0 << "30:Hello:0:1 31:%|:0:1 32:%|:0:1 33:Yes:0:2 34:%|:0:2" << 3 << false;
    QTest::newRow("CAMERA with coordinates")    << vask::CameraFieldId << 0 << "30:12:0:1 31:%|:0:1 32:%|:0:1 33:40:1:2 34:%|:1:2 35:%|:1:2" << 9 << false;
    // Same cells and coords as the row above; only the setting differs, so any difference in the
    // result comes from it.
    QTest::newRow("CAMERA without coordinates") << vask::CameraFieldId << 0 << "30:12:0:1 31:%|:0:1 32:%|:0:1 33:40:1:2 34:%|:1:2 35:%|:1:2" << 9 << true;
    // clang-format on
}

// Copied here, pasted there, copied there and pasted back here: every cell comes back equal.
void TestGridClipboardX11::roundTripBetweenPrograms() {
    QFETCH(int, fieldId);
    QFETCH(int, inlineIndex);
    QFETCH(QString, cells);
    QFETCH(int, coords);
    QFETCH(bool, notSaveCameraCoord);
    // Set before the copy and still in scope at the final paste; the expected values below depend
    // on the same flag.
    const ScopedSetting coordSetting(QStringLiteral("AppIsNotSaveCameraCoord"), notSaveCameraCoord);
    vask::LumoDocument& document = grid->Document();
    const int source = grid->Column(fieldId, 0, inlineIndex);
    const int peerColumn = grid->Column(fieldId, 1, inlineIndex);
    // This is the source column again. The three stops use separate frames: 30 to 35 here, 50 to
    // 55 in the peer's track 1, then 80 to 85 here, so the last paste does not cover the source.
    const int back = grid->Column(fieldId, 0, inlineIndex);
    FillCells(document, source, cells, coords);
    gridtest::SetMemo(document, source, 31, MemoPicture(Qt::red));
    gridtest::SetMemo(document, source, 33, MemoPicture(Qt::blue, 60, 4, -7));
    gridtest::SetAttention(document, source, 32);
    DocumentHolder::CommitEdit();
    // Index i holds frame 30 + i, which the final loop matches with frame 80 + i.
    QList<gridtest::Cell> copied;
    for (int frame = 30; frame <= 35; ++frame)
        copied.append(CellAt(document, source, frame));

    grid->SelectByKeys(source, 30, 35);
    grid->Copy();
    QCOMPARE(Ask(QStringLiteral("paste %1 50").arg(peerColumn)), QStringLiteral("pasted 1"));
    QCOMPARE(Ask(QStringLiteral("copy %1 50 55").arg(peerColumn)), QStringLiteral("copied"));
    // The peer's answer comes through its pipe and can get here before the clipboard change does.
    // Frame 50 marks the peer's copy, since this program's own began at 30; pasting without the
    // wait could take the program's own cells again.
    QTRY_VERIFY_WITH_TIMEOUT(gridtest::ClipboardText().contains(QStringLiteral("\"frame\": 50")), 10000);
    const int commits = CommitCount();
    grid->PasteAt(back, 80);
    QCOMPARE(CommitCount(), commits + 1);

    for (int i = 0; i < 6; ++i) {
        const gridtest::Cell pasted = CellAt(document, back, 80 + i);
        QStringList expected = copied.at(i).values;
        // Only the first value survives when coordinates are not saved; the others are expected to
        // be empty.
        if (notSaveCameraCoord) {
            for (int v = 1; v < expected.size(); ++v)
                expected[v] = QString();
        }
        QCOMPARE(pasted.values, expected);
        // Id and font colour are compared only where the cell has a first value. Attention and
        // memo are compared for all six cells, because they can sit on a cell without one.
        if (!expected.first().isEmpty()) {
            QCOMPARE(pasted.id, copied.at(i).id);
            QCOMPARE(pasted.fontColorId, copied.at(i).fontColorId);
        }
        QCOMPARE(pasted.attention, copied.at(i).attention);
        QCOMPARE(pasted.memo, copied.at(i).memo);
        QCOMPARE(pasted.memoColor, copied.at(i).memoColor);
        QCOMPARE(pasted.memoOffsetX, copied.at(i).memoOffsetX);
    }
}

// Cells a spreadsheet offers (tab-separated text beside HTML) are nothing to paste: no cell
// changes and no undo step is left.
void TestGridClipboardX11::spreadsheetCellsFromAnotherProgram() {
    const int column = grid->Column(vask::ActionFieldId, 0);
    grid->Fill(column, "30:1 40:2");
    QCOMPARE(Ask(QStringLiteral("sheet")), QStringLiteral("offered"));
    // Without this wait the clipboard could still hold older content, and the pastes below would
    // not be tried on the spreadsheet's cells.
    QTRY_VERIFY_WITH_TIMEOUT(gridtest::ClipboardText().startsWith(QStringLiteral("1\t2")), 10000);
    const int commits = CommitCount();
    // Both ways in are tried, by position and over a selection, on frames that already hold
    // values.
    grid->PasteAt(column, 30);
    grid->SelectByKeys(column, 30, 40);
    grid->Paste();
    QCOMPARE(grid->Text(column), QStringLiteral("30:1 40:2"));
    QCOMPARE(CommitCount(), commits);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
LUMO_TEST_MAIN(TestGridClipboardX11)
#include "tst_grid_clipboard_x11.moc"
