// Cursor moves through real keys: arrows moving the selected block, Shift growing and shrinking
// it, sideways moves over hidden columns, page keys, the entered-frame jumps, and find.

#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "typing_test_support.h"

#include <QScrollBar>

using namespace application;
using gridtest::TypingGrid;

namespace {

// With the head rows hidden, this is the first row on screen and the cursor cannot go above it.
// With them shown, rows 0 to 23 can be reached as well.
constexpr int Head = 24;

} // namespace

// Each test puts a known selection on a fresh grid, sends keys through Type, or calls the find
// methods, and then reads back the selection and the current cell. QtTest runs init and cleanup
// around every data row, so a row may hide tracks, change the duration or fill cells without
// touching the next one. The _data methods hold the cases and the method of the same name runs one
// of them.
class TestTimeTableMoves : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arrowsMoveTheSelectedBlock_data();
    void arrowsMoveTheSelectedBlock();
    void shiftGrowsAndShrinks_data();
    void shiftGrowsAndShrinks();
    void sidewaysPassOverHiddenColumns_data();
    void sidewaysPassOverHiddenColumns();
    void sidewaysPassOverTheCounterColumns();
    void pageKeys_data();
    void pageKeys();
    void endPage_data();
    void endPage();
    void enteredFrames_data();
    void enteredFrames();
    void find_data();
    void find();

private:
    // Owned here and replaced for each data row. Pointers taken from it, such as the view, must
    // not be kept from one test to the next.
    QScopedPointer<TypingGrid> grid;
};

void TestTimeTableMoves::initTestCase() {
    // Runs once, ahead of the first grid, so that every grid in this class is built with the same
    // shortcuts and typing settings.
    gridtest::InitPreferences(QStringLiteral("TimeTableMovesTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestTimeTableMoves::init() {
    grid.reset(new TypingGrid);
}

void TestTimeTableMoves::cleanup() {
    grid.reset();
}

// Frames from the end of the table are written as negative numbers (-1 the last row).
void TestTimeTableMoves::arrowsMoveTheSelectedBlock_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("newFrom");
    QTest::addColumn<int>("newTo");
    QTest::addColumn<int>("newCurrent");
    QTest::newRow("one cell down") << 30 << 30 << 30 << "Down" << 31 << 31 << 31;
    // A plain arrow moves the block by its own height. Frames 30 to 32 are three rows, so one Down
    // gives 33 to 35.
    QTest::newRow("three frames down by three") << 30 << 32 << 30 << "Down" << 33 << 35 << 33;
    // The current cell is one row below the top of the block before the move and after it: 31 in
    // 30-32 becomes 34 in 33-35.
    QTest::newRow("current cell in the block keeps its place") << 30 << 32 << 31 << "Down" << 33 << 35 << 34;
    QTest::newRow("three frames up") << 30 << 32 << 32 << "Up" << 27 << 29 << 29;
    // The block is two rows high, so the third row from the end goes to the last row and the
    // second from the end goes past the table. Only the last row stays selected.
    QTest::newRow("frames falling off the end are dropped") << -3 << -2 << -3 << "Down" << -1 << -1 << -1;
    // Both frames would go past the last row. A move that would leave nothing selected is not made
    // at all.
    QTest::newRow("nothing left at the end") << -2 << -1 << -2 << "Down" << -2 << -1 << -2;
    // Two rows up from 24 and 25 would be 22 and 23, which are hidden head rows, so the block
    // stays where it is.
    QTest::newRow("nothing above the first shown frame")
        << Head << Head + 1 << Head << "Up" << Head << Head + 1 << Head;
}

void TestTimeTableMoves::arrowsMoveTheSelectedBlock() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(int, newFrom);
    QFETCH(int, newTo);
    QFETCH(int, newCurrent);
    const int rows = grid->Document().RowCount();
    // Turns the negative numbers of the data table into real rows: with 168 rows, -1 becomes 167
    // and -3 becomes 165. Zero and above pass through unchanged.
    const auto frame = [rows](int f) { return f < 0 ? rows + f : f; };
    const int column = grid->Column(vask::ActionFieldId);
    // The current cell comes first, then the left and right columns, then the first and last
    // frames. CellIndex takes the column before the row, the reverse of Qt's own model index
    // calls.
    grid->view->SelectRange(grid->view->CellIndex(column, frame(current)), column, column, frame(from), frame(to));
    grid->Type(key);
    QCOMPARE(grid->Selection(), QString::number(frame(newFrom)) + QLatin1Char('-') + QString::number(frame(newTo)));
    QCOMPARE(grid->view->currentIndex().row(), frame(newCurrent));
    // The move must leave the keyboard with the grid itself, or the next key would go elsewhere.
    QVERIFY(grid->view->hasFocus());
}

void TestTimeTableMoves::shiftGrowsAndShrinks_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("newCurrent");
    // With Shift the end that holds the current cell moves by one row and the other end stays.
    // From 30-35 with the current cell at 30, Down moves the top to 31 and so shrinks the block.
    QTest::newRow("Shift+Down at the top shrinks") << false << 30 << 35 << 30 << "S-Down"
                                                   << "31-35" << 31;
    // The same key with the current cell at the bottom moves that end from 35 to 36, so whether
    // the block grows or shrinks depends on the current cell alone.
    QTest::newRow("Shift+Down at the bottom grows") << false << 30 << 35 << 35 << "S-Down"
                                                    << "30-36" << 36;
    QTest::newRow("Shift+Up at the bottom shrinks") << false << 30 << 35 << 35 << "S-Up"
                                                    << "30-34" << 34;
    QTest::newRow("Shift+Up at the top grows") << false << 30 << 35 << 30 << "S-Up"
                                               << "29-35" << 29;
    // The upper limit depends on the head rows: row 24 while they are hidden, row 0 while they are
    // shown. At the limit both the selection and the current cell stay.
    QTest::newRow("Shift+Up stops at the first shown frame")
        << false << Head << Head + 2 << Head << "S-Up" << QString("%1-%2").arg(Head).arg(Head + 2) << Head;
    QTest::newRow("Shift+Up stops at row 0 with the head shown") << true << 0 << 2 << 0 << "S-Up"
                                                                 << "0-2" << 0;
    QTest::newRow("Shift+Up reaches the head rows when shown")
        << true << Head << Head << Head << "S-Up" << QString("%1-%2").arg(Head - 1).arg(Head) << Head - 1;
}

void TestTimeTableMoves::shiftGrowsAndShrinks() {
    QFETCH(bool, headShown);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(QString, selection);
    QFETCH(int, newCurrent);
    // Set before the selection is made, because one case selects rows 0 to 2, which belong to the
    // head.
    grid->view->ShowHeadDummyRows(headShown);
    const int column = grid->Column(vask::CellFieldId);
    grid->view->SelectRange(grid->view->CellIndex(column, current), column, column, from, to);
    grid->Type(key);
    QCOMPARE(grid->Selection(), selection);
    QCOMPARE(grid->view->currentIndex().row(), newCurrent);
}

// Columns are ACTION tracks; track 4 is hidden.
void TestTimeTableMoves::sidewaysPassOverHiddenColumns_data() {
    // The first track in the list has to be the leftmost one, since the test gives that track its
    // extra frame.
    QTest::addColumn<QList<int>>("tracks");
    QTest::addColumn<int>("currentTrack");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("expectedTracks");
    QTest::addColumn<int>("expectedCurrent");
    QTest::newRow("Left from 5 lands on 3") << QList<int>{5} << 5 << "Left" << QList<int>{3} << 3;
    // Two columns go in and one comes out: the move starts from track 5, the leftmost, though the
    // current cell is in 6, and the next shown track to its left is 3.
    QTest::newRow("Left keeps the leftmost column's rows") << QList<int>{5, 6} << 6 << "Left" << QList<int>{3} << 3;
    QTest::newRow("Right from 3 lands on 5") << QList<int>{3} << 3 << "Right" << QList<int>{5} << 5;
    QTest::newRow("Left from the first column stays") << QList<int>{0} << 0 << "Left" << QList<int>{0} << 0;
    // The selection now spans tracks 3 to 5, but the hidden track 4 must not be among the selected
    // columns.
    QTest::newRow("Shift+Left grows past the hidden column") << QList<int>{5} << 5 << "S-Left" << QList<int>{3, 5} << 3;
    QTest::newRow("Shift+Right grows past the hidden column")
        << QList<int>{3} << 3 << "S-Right" << QList<int>{3, 5} << 5;
    // The current cell is at the left end, so that end moves right over the hidden track and
    // leaves only track 5, the same rule as for Shift with Up and Down.
    QTest::newRow("Shift+Right from the left end shrinks") << QList<int>{3, 5} << 3 << "S-Right" << QList<int>{5} << 5;
    QTest::newRow("Shift+Left from the right end shrinks") << QList<int>{3, 5} << 5 << "S-Left" << QList<int>{3} << 3;
}

void TestTimeTableMoves::sidewaysPassOverHiddenColumns() {
    QFETCH(QList<int>, tracks);
    QFETCH(int, currentTrack);
    QFETCH(QString, key);
    QFETCH(QList<int>, expectedTracks);
    QFETCH(int, expectedCurrent);
    vask::LumoDocument& document = grid->Document();
    // The track is hidden in the document and the view is then reloaded. The check after it guards
    // the setup: if track 4 were still shown, the expected jumps from 5 to 3 would be wrong.
    document.SetInlineHidden(vask::ActionFieldId, 4, 0, true);
    grid->view->ReloadTimeTable();
    QVERIFY(grid->view->isColumnHidden(grid->Column(vask::ActionFieldId, 4)));
    TimeTableView* view = grid->view;
    // Frames 30-31 of the leftmost selected track, only 30 of the others.
    QList<QModelIndex> selection;
    for (int track : tracks) {
        selection.append(view->CellIndex(grid->Column(vask::ActionFieldId, track), 30));
        if (track == tracks.first())
            selection.append(view->CellIndex(grid->Column(vask::ActionFieldId, track), 31));
    }
    // Frame 30 is selected in every listed track, so the current cell is one of the selected cells
    // whichever track it is in.
    view->SelectIndexes(view->CellIndex(grid->Column(vask::ActionFieldId, currentTrack), 30), selection);
    grid->Type(key);
    // Reduces the selected cells to their distinct columns. They are sorted because the order of
    // the selected cells is not part of the test, while the expected tracks are listed from left
    // to right.
    QList<int> columns;
    for (const QModelIndex& index : view->SelectedIndexList()) {
        if (!columns.contains(index.column()))
            columns.append(index.column());
    }
    std::sort(columns.begin(), columns.end());
    QList<int> expectedColumns;
    for (int track : expectedTracks)
        expectedColumns.append(grid->Column(vask::ActionFieldId, track));
    // Compares the whole list, so a hidden column that slipped into the selection fails here as
    // surely as a missing one.
    QCOMPARE(columns, expectedColumns);
    QCOMPARE(view->currentIndex().column(), grid->Column(vask::ActionFieldId, expectedCurrent));
    // Among the kept cells of a shrunk selection either frame may become current.
    if (key.startsWith(QLatin1String("S-")) && tracks.size() > expectedTracks.size())
        QVERIFY(view->currentIndex().row() == 30 || view->currentIndex().row() == 31);
    else
        QCOMPARE(view->currentIndex().row(), 30);
}

// The last ACTION track and SOUND are neighbours for the cursor, whatever columns stand between
// them. The Left key starts from the cell the Right key reached, so the second check also shows
// that the way back is the same.
void TestTimeTableMoves::sidewaysPassOverTheCounterColumns() {
    const vask::LumoDocument& document = grid->Document();
    const int lastAction = grid->Column(vask::ActionFieldId, document.TrackCount(vask::ActionFieldId) - 1);
    grid->Select(lastAction, 30, 30);
    grid->Type(QStringLiteral("Right"));
    QCOMPARE(grid->view->currentIndex().column(), grid->Column(vask::SoundFieldId));
    grid->Type(QStringLiteral("Left"));
    QCOMPARE(grid->view->currentIndex().column(), lastAction);
}

void TestTimeTableMoves::pageKeys_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("frame");
    for (const char* down : {"PgDn", "F11"}) {
        // Pages are 24 rows long and start at 24, 48, 72 and so on. Page down goes to the next
        // start: 30 lies in the page from 24, so it lands on 48, and 48, itself a start, goes on
        // to 72.
        QTest::addRow("%s from 30", down) << false << 30 << QString(down) << 48;
        QTest::addRow("%s from 48", down) << false << 48 << QString(down) << 72;
        // A cursor in the head rows goes to 48 and not to 24, the same place that row 30 leads to.
        QTest::addRow("%s from head row 10", down) << true << 10 << QString(down) << 48;
    }
    for (const char* up : {"PgUp", "F10"}) {
        // Page up goes to the start of the page before the current one. For row 30 that is row 0,
        // in the head, so with the head hidden the cursor stops at 24 instead.
        QTest::addRow("%s from 30, head hidden", up) << false << 30 << QString(up) << Head;
        QTest::addRow("%s from 30, head shown", up) << true << 30 << QString(up) << 0;
        // Row 60 lies in the page from 48 to 71, so the page before it starts at 24.
        QTest::addRow("%s from 60", up) << false << 60 << QString(up) << 24;
    }
    for (const char* top : {"Home", "F8"}) {
        // Unlike page up, this jump goes to row 24 even when the head rows above it are shown.
        QTest::addRow("%s, head hidden", top) << false << 100 << QString(top) << Head;
        QTest::addRow("%s, head shown", top) << true << 100 << QString(top) << Head;
    }
}

void TestTimeTableMoves::pageKeys() {
    QFETCH(bool, headShown);
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(int, frame);
    TimeTableView* view = grid->view;
    // A narrow window leaves columns to scroll sideways. The pending events are run so that the
    // new size is in force before the scroll position is set and checked.
    grid->window.resize(400, 700);
    QCoreApplication::processEvents();
    view->ShowHeadDummyRows(headShown);
    // The leftmost visible column becomes current: scroll so ACTION track 2 stands at the left.
    const int left = grid->Column(vask::ActionFieldId, 2);
    view->SetCurrentCell(left, 100);
    QCOMPARE(view->columnAt(0), left);
    // The cursor is put in track 4 while track 2 stands at the left, so the last check passes only
    // if the key changed the column as well as the row.
    grid->Select(grid->Column(vask::ActionFieldId, 4), current, current);
    grid->Type(key);
    QCOMPARE(view->currentIndex().row(), frame);
    QCOMPARE(view->currentIndex().column(), left);
}

void TestTimeTableMoves::endPage_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("frame");
    // Six seconds fill six pages of 24 rows from row 24, and the last of them starts at 24 + 5 *
    // 24 = 144.
    QTest::newRow("6 seconds") << 6 << 0 << Head + 120;
    // The 10 extra frames open a seventh page, which starts at 24 + 6 * 24 = 168. A page that is
    // only partly used counts as the last page.
    QTest::newRow("6 seconds and 10 frames") << 6 << 10 << Head + 144;
    QTest::newRow("1 second") << 1 << 0 << Head;
}

void TestTimeTableMoves::endPage() {
    QFETCH(int, seconds);
    QFETCH(int, extra);
    QFETCH(int, frame);
    grid->Document().SetDuration(seconds, extra);
    grid->view->ReloadTimeTable();
    const int column = grid->Column(vask::ActionFieldId);
    grid->view->SetCurrentCell(column, 30);
    for (const char* key : {"End", "F9"}) {
        // Each key starts again from row 30. Otherwise the second key would start where the first
        // one ended and could pass without moving.
        grid->view->SetCurrentCell(column, 30);
        grid->Type(QLatin1String(key));
        QCOMPARE(grid->view->currentIndex().row(), frame);
    }
}

void TestTimeTableMoves::enteredFrames_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("frame");
    for (const bool shown : {false, true}) {
        const char* head = shown ? "head shown" : "head hidden";
        QTest::addRow("%s, next on an empty column stays", head) << shown << "" << 40 << ">" << 40;
        QTest::addRow("%s, previous on an empty column stays", head) << shown << "" << 40 << "<" << 40;
        QTest::addRow("%s, next", head) << shown << "30:5 50:%1" << 40 << "F7" << 50;
        QTest::addRow("%s, previous", head) << shown << "30:5 50:%1" << 40 << "F6" << 30;
        // The search wraps: nothing is entered above 30, so it goes on from the bottom and finds
        // 50.
        QTest::addRow("%s, previous goes round", head) << shown << "30:5 50:%1" << 30 << "<" << 50;
        // Frame 50 is passed over although its cell is not empty, so the search from 40 wraps
        // round to 30.
        QTest::addRow("%s, hyphen is not entered", head) << shown << "30:5 50:%|" << 40 << ">" << 30;
    }
    QTest::newRow("head hidden, next passes over the head rows") << false << "10:9 30:5" << 40 << ">" << 30;
    // After wrapping, the search starts at the first shown row. With the head shown that takes in
    // frame 10; in the case before it, with the head hidden, 30 is the first match.
    QTest::newRow("head shown, next finds the head rows") << true << "10:9 30:5" << 40 << ">" << 10;
    // Frame 10 is hidden, so the only frame left to find is 30, where the cursor already is.
    QTest::newRow("head hidden, previous never goes above it") << false << "10:9 30:5" << 30 << "<" << 30;
}

void TestTimeTableMoves::enteredFrames() {
    QFETCH(bool, headShown);
    QFETCH(QString, cells);
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(int, frame);
    grid->view->ShowHeadDummyRows(headShown);
    const int column = grid->Column(vask::ActionFieldId);
    grid->Fill(column, cells);
    grid->Select(column, current, current);
    grid->Type(key);
    QCOMPARE(grid->view->currentIndex().row(), frame);
    QCOMPARE(grid->view->currentIndex().column(), column);
}

void TestTimeTableMoves::find_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("frame");
    QTest::newRow("next") << "ACTION" << 40 << "5" << true << 50;
    QTest::newRow("next goes round") << "ACTION" << 55 << "5" << true << 30;
    // Searching back from 40 meets the 5 at frame 30 first. From 25 there is none above, so the
    // next case wraps to the one at 50.
    QTest::newRow("previous") << "ACTION" << 40 << "5" << false << 30;
    QTest::newRow("previous goes round") << "ACTION" << 25 << "5" << false << 50;
    // The only 7 is in the current cell, so there is no other match and the cursor stays.
    QTest::newRow("never the current frame") << "ACTION" << 60 << "7" << true << 60;
    // The cell at 45 holds a token, and the search compares the text X that stands for it. The
    // next case looks for a token name and finds nothing.
    QTest::newRow("a mark by its text") << "ACTION" << 40 << "X" << true << 45;
    QTest::newRow("the token's name is not its text") << "ACTION" << 40 << "SYMBOL_NULL_CELL" << true << 40;
    QTest::newRow("space text matches an empty cell") << "ACTION" << 29 << "" << true << 31;
    QTest::newRow("exact and case-sensitive") << "ACTION" << 40 << "a" << true << 40;
    QTest::newRow("CELL column") << "CELL" << 40 << "5" << true << 50;
    // The same values are set in the SOUND column, yet the search leaves the cursor at 40: that
    // column is not searched.
    QTest::newRow("not in SOUND") << "SOUND" << 40 << "5" << true << 40;
}

void TestTimeTableMoves::find() {
    QFETCH(QString, field);
    QFETCH(int, current);
    QFETCH(QString, text);
    QFETCH(bool, next);
    QFETCH(int, frame);
    // Any name other than CELL and SOUND means ACTION.
    const int fieldId = field == QLatin1String("CELL")    ? vask::CellFieldId
                        : field == QLatin1String("SOUND") ? vask::SoundFieldId
                                                          : vask::ActionFieldId;
    const int column = grid->Column(fieldId);
    // Every frame from 24 to 60 filled except 31, so only 31 is empty below 30.
    for (int f = Head; f <= 60; ++f) {
        if (f != 31)
            grid->table.Set(column, f, QStringLiteral("A"));
    }
    // These cells must be set after the loop, which writes A to the same frames and would
    // overwrite them.
    grid->table.Set(column, 30, QStringLiteral("5"));
    grid->table.Set(column, 50, QStringLiteral("5"));
    grid->table.Set(column, 45, vask::NullCellToken);
    grid->table.Set(column, 60, QStringLiteral("7"));
    grid->Select(column, current, current);
    if (next)
        grid->view->FindNext(text);
    else
        grid->view->FindPrevious(text);
    QCOMPARE(grid->view->currentIndex().row(), frame);
}

// The class uses Q_OBJECT and is defined in this source file, so the moc output has to be included
// here, below the class definition.
LUMO_TEST_MAIN(TestTimeTableMoves)
#include "tst_time_table_moves.moc"
