// Frames inserted into and removed from one column of every field: blocks of SOUND, CAMERA and
// the CELL moves stay whole, held drawings stay held, and the table keeps its length.

#include "common/test_main.h"
#include "timetable/edit_koma.h"
#include "typing_test_support.h"

using namespace application;
using gridtest::ScopedSetting;
using gridtest::TypingGrid;

namespace {

// A column by field and sub-column: "ACTION", "CELL", "CELL moves", "SOUND", "CAMERA".
struct ColumnRef {
    // Column() takes these together with a layer number, so the same ColumnRef serves the tested
    // column and its neighbour.
    int fieldId;
    int inlineIndex;
};

// A name missing from the table yields a zeroed ColumnRef, not an error, so data rows have to
// spell the name exactly as listed here.
ColumnRef ColumnNamed(const QString& name) {
    // clang-format off
    static const QMap<QString, ColumnRef> columns = {
        {"ACTION",     {vask::ActionFieldId, 0}},
        {"CELL",       {vask::CellFieldId,   0}},
        {"CELL moves", {vask::CellFieldId,   1}},
        {"SOUND",      {vask::SoundFieldId,  0}},
        {"CAMERA",     {vask::CameraFieldId, 0}},
    };
    // clang-format on
    return columns.value(name);
}

// Turns a frame name into a row index. With last = 99, "L" gives 99 and "L-2" gives 97, because
// mid(2) skips both the letter and the hyphen; plain "12" gives 12.
int FrameOf(const QString& text, int last) {
    if (text.startsWith(QLatin1Char('L')))
        return last - (text.size() > 1 ? text.mid(2).toInt() : 0);
    return text.toInt();
}

// Cells as "frame:value:id" with an optional ":entry"; frames may count from the end ("L", "L-2"),
// "a-b:value:id" fills a range. Values as in ParseCells ("%|" the hyphen, "%2" a tick, "%X" the
// null cell). Value 1 of every cell is set to "v" so that a frame written whole shows.
void Fill(vask::LumoDocument& document, int column, const QString& spec) {
    const int last = document.RowCount() - 1;
    for (const QString& item : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Empty parts are kept here, so "9::0" still has three parts: frame 9, an empty value, id
        // 0. An item needs at least frame, value and id, since parts 1 and 2 are read without a
        // check.
        const QStringList parts = item.split(QLatin1Char(':'));
        const QStringList range = parts.at(0).split(QLatin1Char('-'));
        // The hyphen in "L-2" belongs to the frame name, so names starting with L are taken whole
        // and stand for one frame. "11-15" is split into 11 and 15, both ends included; a range
        // therefore can't end in an L name.
        const int from = FrameOf(parts.at(0).startsWith(QLatin1Char('L')) ? parts.at(0) : range.at(0), last);
        const int to = parts.at(0).startsWith(QLatin1Char('L')) || range.size() == 1 ? from : range.at(1).toInt();
        const int entry = parts.size() > 3 ? parts.at(3).toInt() : 0;
        for (int frame = from; frame <= to; ++frame) {
            document.SetCellValueAtColumn(column, frame, entry, 0, gridtest::TokenOf(parts.at(1)), parts.at(2).toInt(),
                                          0);
            document.SetCellValueAtColumn(column, frame, entry, 1, QStringLiteral("v"), parts.at(2).toInt(), 0);
        }
    }
}

// Every frame and entry of the column with a value or an id, in the form Fill takes (ranges of
// equal hyphens joined; entry 0 first); a frame whose value 1 is not "v" gets "/" and its value 1,
// so a frame written whole shows apart from one whose value 0 alone was emptied ("12::0").
QString Cells(const vask::LumoDocument& document, int column, int entries) {
    const int last = document.RowCount() - 1;
    // The last six rows are named from the end, which lets the expected strings hold whatever the
    // table's length is.
    auto name = [last](int frame) {
        return frame >= last - 5 ? (frame == last ? QStringLiteral("L") : QStringLiteral("L-%1").arg(last - frame))
                                 : QString::number(frame);
    };
    QStringList cells;
    for (int entry = 0; entry < entries; ++entry) {
        QString previous;
        // -1 means no run is open. The closing lambda does nothing in that state, so it can be
        // called on every change of cell.
        int runStart = -1;
        auto flush = [&](int end) {
            if (runStart < 0)
                return;
            const QString frames = runStart == end ? name(runStart) : name(runStart) + QLatin1Char('-') + name(end);
            cells.append(frames + previous + (entry > 0 ? QStringLiteral(":%1").arg(entry) : QString()));
            runStart = -1;
        };
        for (int frame = 0; frame <= last; ++frame) {
            QString value = document.CellValueAtColumn(column, frame, entry, 0);
            const QString second = document.CellValueAtColumn(column, frame, entry, 1);
            const int id = document.CellIdAtColumn(column, frame, entry);
            QString cell;
            // Value 1 counts too: a frame whose value 0 was emptied but which still has its "v"
            // must be listed, as "10::0", and not pass for an untouched blank frame.
            if (!value.isEmpty() || id != 0 || !second.isEmpty()) {
                if (value == vask::HyphenToken)
                    value = QStringLiteral("%|");
                else if (value == vask::Tick2Token)
                    value = QStringLiteral("%2");
                else if (value == vask::NullCellToken)
                    value = QStringLiteral("%X");
                cell = QLatin1Char(':') + value + QLatin1Char(':') + QString::number(id) +
                       (second == QLatin1String("v") ? QString() : QLatin1Char('/') + second);
            }
            // Only hyphens are joined into ranges.
            if (cell != previous || !cell.startsWith(QLatin1String(":%|"))) {
                // The run has to be closed before runStart and previous are overwritten, because
                // its text is built from both. Hyphens with a different id or a "/" differ from
                // previous and so start a new run: 11, 12-14 and 15-18 stay apart in the first
                // insert case.
                flush(frame - 1);
                if (!cell.isEmpty())
                    runStart = frame;
                previous = cell;
            }
        }
        // A run that reaches the last row has no following frame to close it.
        flush(last);
    }
    return cells.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs a slot once per row of the _data slot with the same name, with init and cleanup
// around each row. All three tests end in Run, so their tables must supply the columns it fetches,
// with the same names and types.
class TestEditKoma : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void insertKomas_data();
    void insertKomas();
    void removeKomas_data();
    void removeKomas();
    void autoCompleteAfterRemoval_data();
    void autoCompleteAfterRemoval();

private:
    // Fills the column, inserts or removes frames from to to inclusive, and compares the result as
    // text.
    void Run(bool insert);

    // Set between init and cleanup; Run uses it without a null check.
    QScopedPointer<TypingGrid> grid;
};

void TestEditKoma::initTestCase() {
    // Runs once, ahead of the first grid, so every grid is built with these preferences in place.
    gridtest::InitPreferences(QStringLiteral("EditKomaTest"), gridtest::GridShortcuts(), gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestEditKoma::init() {
    // A new grid for each data row keeps cells written by one case out of the next.
    grid.reset(new TypingGrid);
}

void TestEditKoma::cleanup() {
    grid.reset();
}

void TestEditKoma::Run(bool insert) {
    QFETCH(QString, column);
    QFETCH(QString, cells);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    const ColumnRef ref = ColumnNamed(column);
    const int index = grid->Column(ref.fieldId, 0, ref.inlineIndex);
    // ACTION is read with two entries because its cases fill entry 1 as well; in the other columns
    // just entry 0 is compared.
    const int entries = ref.fieldId == vask::ActionFieldId ? 2 : 1;
    vask::LumoDocument& document = grid->Document();
    const int rows = document.RowCount();
    // The neighbour columns must not change.
    const int neighbour = grid->Column(ref.fieldId, 1, ref.inlineIndex);
    Fill(document, index, cells);
    // The neighbour gets the same cells, since a shift that wrongly reached an empty column would
    // leave nothing to see.
    Fill(document, neighbour, cells);
    const QString neighbourBefore = Cells(document, neighbour, entries);
    if (insert)
        grid->view->Editor()->InsertKomas(index, from, to);
    else
        grid->view->Editor()->RemoveKomas(index, from, to);
    QCOMPARE(Cells(document, index, entries), expected);
    QCOMPARE(document.RowCount(), rows);
    QCOMPARE(Cells(document, neighbour, entries), neighbourBefore);
}

void TestEditKoma::insertKomas_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    const QString sound = QStringLiteral("10:S:0 11-15:%|:0");
    // Three frames go in at 12, so the old 12-15 move to 15-18. The new hyphens show "/" because
    // they are written whole, with value 1 empty, while the moved ones keep their "v".
    QTest::newRow("inside a SOUND block lengthens it")
        << "SOUND" << sound << 12 << 14 << "10:S:0 11:%|:0 12-14:%|:0/ 15-18:%|:0";
    // The head itself moves from 10 to 13 with its hyphens behind it; the new frames 10-12 are
    // blank and therefore not listed.
    QTest::newRow("at a SOUND block's head adds empty frames") << "SOUND" << sound << 10 << 12 << "13:S:0 14-18:%|:0";
    QTest::newRow("after a block adds empty frames") << "SOUND" << sound << 16 << 17 << "10:S:0 11-15:%|:0";
    QTest::newRow("inside a camera instruction keeps its id")
        << "CAMERA"
        << "20:PAN:1 21-23:%|:1" << 22 << 22 << "20:PAN:1 21:%|:1 22:%|:1/ 23-24:%|:1";
    QTest::newRow("inside a move lengthens it") << "CELL moves"
                                                << "30:C:1 31-33:%|:1" << 31 << 32 << "30:C:1 31-32:%|:1/ 33-35:%|:1";
    QTest::newRow("at a typed number adds empty frames") << "CELL moves"
                                                         << "30:5:2 31:6:2" << 31 << 31 << "30:5:2 32:6:2";
    // Compare the move case above: under the C the new frames become hyphens, under the typed 5
    // frame 31 stays blank and the old hyphen just moves to 32.
    QTest::newRow("a hyphen of a typed number is no block") << "CELL moves"
                                                            << "30:5:2 31:%|:2" << 31 << 31 << "30:5:2 32:%|:2";
    QTest::newRow("ACTION shifts both entries") << "ACTION"
                                                << "40:1:0 40:x:0:1 41:2:0" << 40 << 41 << "42:1:0 43:2:0 42:x:0:1";
    // Two new frames push 50 to 52 and L-2 to L; the 9 on the last row drops out.
    QTest::newRow("frames pushed past the end are lost") << "CELL"
                                                         << "50:3:0 L-2:7:0 L:9:0" << 50 << 51 << "52:3:0 L:7:0";
    QTest::newRow("at the last row") << "CELL"
                                     << "L:9:0" << 9999 << 9999 << "L:9:0";
}

void TestEditKoma::insertKomas() {
    Run(true);
}

void TestEditKoma::removeKomas_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    const QString sound = QStringLiteral("10:S:0 11-15:%|:0");
    QTest::newRow("inside a block shortens it") << "SOUND" << sound << 12 << 13 << "10:S:0 11-13:%|:0";
    // The head at 10 is removed, so its hyphens at 11-15 land on 9-13 without a head. They lose
    // value 0 but keep value 1, hence five "::0" cells.
    QTest::newRow("the head and the frame above take the rest")
        << "SOUND" << sound << 9 << 10 << "9::0 10::0 11::0 12::0 13::0";
    // A head left with no hyphens is no longer a block, so its value is emptied too.
    QTest::newRow("everything after the head empties the head") << "SOUND" << sound << 11 << 15 << "10::0";
    // The first block loses 14 and 15 and ends at 13. The second loses its head, so its remaining
    // 18-20 arrive at 14-16 emptied, with the id cleared from 1 to 0.
    QTest::newRow("the end of one block and the head of the next")
        << "CAMERA"
        << "10:7:0 11-15:%|:0 16:PAN:1 17-20:%|:1" << 14 << 17 << "10:7:0 11-13:%|:0 14::0 15::0 16::0";
    QTest::newRow("at frame 0 nothing above is looked at") << "SOUND"
                                                           << "0:S:0 1-3:%|:0" << 0 << 1 << "0::0 1::0";
    QTest::newRow("a move cut at its end") << "CELL moves"
                                           << "30:C:1 31-35:%|:1 36:7:2" << 34 << 35 << "30:C:1 31-33:%|:1 34:7:2";
    // Unlike the lone SOUND head above, a typed number needs no hyphens below it and keeps its
    // value.
    QTest::newRow("a typed number above the gap stays") << "CELL moves"
                                                        << "30:7:2 31:8:2" << 31 << 31 << "30:7:2";
    // Both entries move up by one: x goes from 41 to 40 and the 9 from L to L-1, leaving the last
    // row blank.
    QTest::newRow("empty frames come back at the end") << "ACTION"
                                                       << "40:1:0 41:x:0:1 L:9:0" << 40 << 40 << "L-1:9:0 40:x:0:1";
}

void TestEditKoma::removeKomas() {
    Run(false);
}

// With auto-complete the drawing held above the gap is not typed again right below it.
void TestEditKoma::autoCompleteAfterRemoval_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("autoComplete");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // Removing 38-39 brings the 1 from 40 up to 38, where the 1 from 35 is still held. Its value 0
    // is emptied, so the drawing simply goes on being held.
    QTest::newRow("the held drawing comes again")
        << "ACTION" << true << "35:1:0 38:2:0 40:1:0" << 38 << 39 << "35:1:0 38::0";
    QTest::newRow("CELL drawings too") << "CELL" << true << "35:1:0 38:2:0 40:1:0" << 38 << 39 << "35:1:0 38::0";
    QTest::newRow("without auto-complete")
        << "ACTION" << false << "35:1:0 38:2:0 40:1:0" << 38 << 39 << "35:1:0 38:1:0";
    // The 3 arrives at 38 and ends the search, so the 1 that moves from 42 to 40 stays: it changes
    // the drawing again after the 3.
    QTest::newRow("another drawing first stops the walk")
        << "ACTION" << true << "35:1:0 38:2:0 40:3:0 42:1:0" << 38 << 39 << "35:1:0 38:3:0 40:1:0";
    QTest::newRow("a tick stops the walk")
        << "ACTION" << true << "35:1:0 38:2:0 40:%2:0 42:1:0" << 38 << 39 << "35:1:0 38:%2:0 40:1:0";
    QTest::newRow("a held null cell is no drawing")
        << "CELL" << true << "35:%X:0 38:2:0 40:%X:0" << 38 << 39 << "35:%X:0 38:%X:0";
    // With frame 0 removed there is no held drawing to compare with, so the 1 that moves from 2 to
    // 1 is kept.
    QTest::newRow("nothing above frame 0") << "ACTION" << true << "0:2:0 2:1:0" << 0 << 0 << "1:1:0";
    QTest::newRow("not in SOUND") << "SOUND" << true << "35:A:0 38:B:0 40:A:0" << 38 << 39 << "35:A:0 38:A:0";
}

void TestEditKoma::autoCompleteAfterRemoval() {
    QFETCH(bool, autoComplete);
    // The setting object has to outlive the call to Run, because the removal happens in there. The
    // autoComplete column is fetched here; Run fetches the rest from the same data row.
    ScopedSetting setting(QStringLiteral("AppIsAutoComplete"), autoComplete);
    Run(false);
}

LUMO_TEST_MAIN(TestEditKoma)
#include "tst_edit_koma.moc"
