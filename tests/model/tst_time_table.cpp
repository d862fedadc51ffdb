/*
 * Tests PLumoTimeTableInfo, a table of six fields made up of tracks, inlines, rows and row
 * entries, and the two functions that work out track names after an insertion or a removal. The
 * tests build on two tables: DefaultTable() has no content, FilledTable() has some in several
 * fields. The naming rules are checked on plain lists and then again through the table's own track
 * calls. The last tests deal with implicit sharing: copies share storage, a write to one must not
 * reach the other, and reading must not split them.
 */
#include "common/test_main.h"
#include "model/plumo_time_table_info.h"
#include "model/track_names.h"

#include <QPainter>

using namespace vask;

namespace {

// The two 24s are the head and foot dummy frames. With the default duration of 6 seconds at 24
// frames each, a table has 24 + 144 + 24 = 192 rows, numbered 0 to 191; the row numbers in the
// tests below rest on this sum.
PLumoTimeTableInfo DefaultTable(bool upperCase = false) {
    return PLumoTimeTableInfo(QStringLiteral("Sheet1"), 2, 24, 24, upperCase);
}

QStringList Names(const PLumoTimeTableInfo& table, int field) {
    QStringList names;
    for (int t = 0; t < table.TrackCount(field); ++t) {
        names.append(table.TrackName(field, t));
    }
    return names;
}

// Splits a string into one-letter names: "ABC" gives "A", "B", "C". Names of more than one letter,
// such as "S1", have to be written out as a list.
QStringList Letters(const QString& letters) {
    QStringList names;
    for (QChar c : letters) {
        names.append(QString(c));
    }
    return names;
}

// A table with content in several places, so that any write shows in a comparison.
PLumoTimeTableInfo FilledTable() {
    PLumoTimeTableInfo table = DefaultTable();
    // The indexes are field, track, inline and row, then the entry within the row and the value
    // within the entry. The last two arguments are what CellId and CellFontColorId return later: 0
    // and 2 here, 1 and 0 in the next call.
    table.SetCellValue(0, 1, 0, 30, 0, 0, QStringLiteral("1"), 0, 2);
    table.SetCellValue(4, 2, 1, 40, 0, 0, QStringLiteral("5"), 1, 0);
    table.SetAttention(3, 0, 0, 50, 0, true);
    QImage image(4, 4, PLumoMemoInfo::Layer::Format);
    // A new QImage has undefined pixels. Without the fill, two tables made by this function could
    // differ, and the snapshot tests compare against a freshly made one.
    image.fill(Qt::red);
    // Entry 1 exists because rows of field 0 have two entries; rows of the other fields have one.
    table.MutableCellMemo(0, 0, 0, 60, 1)->layers.append(PLumoMemoInfo::Layer{image, true, 100});
    table.whiteBoard.layers.append(PLumoMemoInfo::Layer{image, true, 100});
    table.fields[4].SetCellReplaceFrame(3, 100);
    table.fields[0].SetBookTexts(2, {QStringLiteral("book")});
    return table;
}

// The kinds of write that snapshotIsIndependent() tries. A new value needs a case in Write() and a
// row in snapshotIsIndependent_data(); without the case nothing is written and the test fails on
// its second check.
enum class TableWrite {
    CellValue,
    FontColor,
    Attention,
    CellMemoLayer,
    CellMemoPixels,
    WhiteBoardPixels,
    InsertTrack,
    RemoveTrack,
    MoveTrack,
    Duration,
    DummyFrames,
    Rebuild,
    TrackName,
    InsertRows,
    ViewPosition,
    Assignment,
};

// Applies one write to a table that must come from FilledTable(). Each case has to leave the table
// different from a fresh FilledTable(), so the values are picked against its content: the font
// colour goes from 2 to 5, and the attention mark that was set is cleared.
void Write(PLumoTimeTableInfo& table, TableWrite write) {
    switch (write) {
    case TableWrite::CellValue:
        table.SetCellValue(0, 1, 0, 30, 1, 4, QStringLiteral("x"), 0, 0);
        break;
    case TableWrite::FontColor:
        table.SetCellFontColorId(0, 1, 0, 30, 0, 5);
        break;
    case TableWrite::Attention:
        table.SetAttention(3, 0, 0, 50, 0, false);
        break;
    case TableWrite::CellMemoLayer:
        table.MutableCellMemo(0, 0, 0, 60, 1)->layers[0].visible = false;
        break;
    case TableWrite::CellMemoPixels:
        // The painter is a temporary, so painting has ended by the semicolon and the pixels are
        // complete before the tables are compared.
        QPainter(&table.MutableCellMemo(0, 0, 0, 60, 1)->layers[0].EditablePixmap()).fillRect(0, 0, 1, 1, Qt::blue);
        break;
    case TableWrite::WhiteBoardPixels:
        QPainter(&table.whiteBoard.layers[0].EditablePixmap()).fillRect(0, 0, 1, 1, Qt::blue);
        break;
    case TableWrite::InsertTrack:
        table.InsertTrack(4, 1, table.RowCount(), true, false);
        break;
    case TableWrite::RemoveTrack:
        table.RemoveTrack(0, 6, false, false);
        break;
    case TableWrite::MoveTrack:
        table.MoveTrack(0, 1, 4);
        break;
    case TableWrite::Duration:
        // Three seconds leave 24 + 72 + 24 = 120 rows, enough to keep the content FilledTable()
        // puts at rows 30 to 100.
        table.SetDuration(3, 0);
        break;
    case TableWrite::DummyFrames:
        table.SetHeadDummyKomas(30);
        // The arguments are new head, old head, new foot, old foot. The foot stays at 24, so only
        // the head grows, by 6 rows.
        table.ResizeDummyKomas(30, 24, 24, 24);
        break;
    case TableWrite::Rebuild:
        table.BuildFields(false);
        break;
    case TableWrite::TrackName:
        // Writes through the public field map and not through a method of the table, so the map
        // itself has to separate the two copies. InsertRows below does the same.
        table.fields[3].SetTrackName(1, QStringLiteral("voice"));
        break;
    case TableWrite::InsertRows:
        table.fields[0].InsertKomas(1, 0, 0, 2);
        break;
    case TableWrite::ViewPosition:
        table.SetViewPosition(3, 9);
        break;
    case TableWrite::Assignment:
        table = DefaultTable(true);
        break;
    }
}

} // namespace

// Lets QTest carry the enum in a data column. The macro specialises a Qt template and therefore
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TableWrite)

class TestTimeTable : public QObject {
    Q_OBJECT

private slots:
    void defaultShape_data();
    void defaultShape();
    void defaultValues();
    void setDurationWorksAtTheEndOfTheInline();
    void setDurationGrowsAtTheEnd();
    void dummyResize();
    void insertNames_data();
    void insertNames();
    void removeNames_data();
    void removeNames();
    void insertTrackInTable_data();
    void insertTrackInTable();
    void insertTracksAsManyInsertTrackCalls_data();
    void insertTracksAsManyInsertTrackCalls();
    void removeTrackInTable();
    void moveTrackKeepsLayout();
    void snapshotIsIndependent_data();
    void snapshotIsIndependent();
    void readersDoNotDetach();
    void readThenWriteKeepsSnapshot();
};

void TestTimeTable::defaultShape_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("inlines");
    // The number of entries in a row, given per inline. The list needs as many numbers as there
    // are inlines, because the test reads it by inline index.
    QTest::addColumn<QList<int>>("capacities");

    QTest::newRow("ACTION") << 0 << false << Letters("ABCDEFG") << 1 << QList<int>{2};
    QTest::newRow("field 1") << 1 << false << QStringList{""} << 1 << QList<int>{1};
    QTest::newRow("field 2") << 2 << false << QStringList{""} << 1 << QList<int>{1};
    QTest::newRow("SOUND") << 3 << false << QStringList{"S1", "S2"} << 1 << QList<int>{1};
    QTest::newRow("CELL lower case") << 4 << false << Letters("abcdefg") << 2 << QList<int>{1, 1};
    QTest::newRow("CELL upper case") << 4 << true << Letters("ABCDEFG") << 2 << QList<int>{1, 1};
    QTest::newRow("CAMERA") << 5 << false << QStringList{"1", "2"} << 1 << QList<int>{1};
}

void TestTimeTable::defaultShape() {
    QFETCH(int, field);
    QFETCH(bool, upperCase);
    QFETCH(QStringList, names);
    QFETCH(int, inlines);
    QFETCH(QList<int>, capacities);

    const PLumoTimeTableInfo table = DefaultTable(upperCase);
    QCOMPARE(table.fields.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(Names(table, field), names);
    for (int t = 0; t < table.TrackCount(field); ++t) {
        const PLumoTrackInfo& track = table.Field(field).tracks.at(t);
        QCOMPARE(track.inlines.size(), inlines);
        // -1 stands for no replace frame; a track also falls back to it when its frame is cut off
        // by a shorter duration.
        QCOMPARE(track.cellReplaceFrame, -1);
        for (int i = 0; i < inlines; ++i) {
            // The first inline is shown and a second one, which only the CELL tracks have, starts
            // hidden.
            QCOMPARE(table.IsInlineHidden(field, t, i), i > 0);
            QCOMPARE(track.inlines.at(i).RowCount(), 192);
            QCOMPARE(track.inlines.at(i).komas.at(191).EntryCount(), capacities.at(i));
        }
    }
}

void TestTimeTable::defaultValues() {
    const PLumoTimeTableInfo table = DefaultTable();
    QCOMPARE(table.name, QStringLiteral("Sheet1"));
    QCOMPARE(table.colorId, 2);
    QCOMPARE(table.seconds, 6);
    QCOMPARE(table.extraFrames, 0);
    // QString's == treats a null and an empty string as equal, so the difference has to be asked
    // for with isNull().
    QVERIFY(table.operatorName.isEmpty() && !table.operatorName.isNull());
    QVERIFY(table.direction.isEmpty());
    QVERIFY(table.whiteBoard.layers.isEmpty());
    QCOMPARE(table.headerMemo.opacity, 100);
    QCOMPARE(table.viewColumn, 0);
    QCOMPARE(table.viewFrame, 0);
    QCOMPARE(table.HeadDummyKomas(), 24);
    QCOMPARE(table.FootDummyKomas(), 24);
    QCOMPARE(table.RowCount(), 192);
    // A far corner of the table: last CELL track, hidden inline, last row. Reading a value that
    // was never set gives an empty string.
    QVERIFY(table.CellValue(4, 6, 1, 191, 0, 9).isEmpty());
    QCOMPARE(table.CellMemo(0, 0, 0, 0, 1)->enabled, true);
}

void TestTimeTable::setDurationWorksAtTheEndOfTheInline() {
    PLumoTimeTableInfo table = DefaultTable();
    // The last frame of the cut (167) and the last foot dummy frame (191).
    table.SetCellValue(0, 0, 0, 167, 0, 0, QStringLiteral("cut end"), 0, 0);
    // The new length will be 24 + 5 * 24 + 12 + 24 = 180 rows, which makes 179 the last row to
    // survive.
    table.SetCellValue(4, 0, 1, 179, 0, 0, QStringLiteral("kept"), 0, 0);
    table.SetCellValue(0, 0, 0, 191, 0, 0, QStringLiteral("foot end"), 0, 0);
    // One replace frame on each side of the new end: 185 falls outside and is reset to -1, 179 is
    // still valid and stays.
    table.fields[4].SetCellReplaceFrame(0, 185);
    table.fields[4].SetCellReplaceFrame(1, 179);

    table.SetDuration(5, 12);
    QCOMPARE(table.seconds, 5);
    QCOMPARE(table.extraFrames, 12);
    QCOMPARE(table.RowCount(), 180);
    for (int field = 0; field < FieldCount; ++field) {
        for (const PLumoTrackInfo& track : table.Field(field).tracks) {
            for (const PLumoInlineInfo& inlineInfo : track.inlines) {
                QCOMPARE(inlineInfo.RowCount(), 180);
            }
        }
    }
    // Rows are dropped from the end of the inline: nothing before row 180 moves, so the old cut
    // end is now inside the foot dummy frames.
    QCOMPARE(table.CellValue(0, 0, 0, 167, 0, 0), QStringLiteral("cut end"));
    QCOMPARE(table.CellValue(4, 0, 1, 179, 0, 0), QStringLiteral("kept"));
    QCOMPARE(table.CellReplaceFrame(4, 0), -1);
    QCOMPARE(table.CellReplaceFrame(4, 1), 179);
}

void TestTimeTable::setDurationGrowsAtTheEnd() {
    PLumoTimeTableInfo table = DefaultTable();
    table.SetCellValue(0, 0, 0, 191, 0, 0, QStringLiteral("foot end"), 0, 0);
    table.SetDuration(7, 0);
    // 24 + 7 * 24 + 24 = 216. The 24 new rows are added behind row 191, so old content keeps its
    // row number, and they get the same two entries per row as the rest of the field.
    QCOMPARE(table.RowCount(), 216);
    QCOMPARE(table.CellValue(0, 0, 0, 191, 0, 0), QStringLiteral("foot end"));
    QVERIFY(table.CellValue(0, 0, 0, 215, 0, 0).isEmpty());
    QCOMPARE(table.Field(0).tracks.at(0).inlines.at(0).komas.at(215).EntryCount(), 2);
}

// Unlike a change of duration, a change of the head count moves content: going from 24 to 30 puts
// 6 rows in front, so row 40 becomes row 46. The foot shrinks from 24 to 12 at the other end.
void TestTimeTable::dummyResize() {
    PLumoTimeTableInfo table = DefaultTable();
    table.SetCellValue(4, 0, 1, 40, 0, 0, QStringLiteral("m"), 0, 0);
    table.fields[4].SetCellReplaceFrame(0, 40);
    table.fields[0].SetCellReplaceFrame(0, 40);

    table.SetHeadDummyKomas(30);
    table.SetFootDummyKomas(12);
    // The stored counts have been replaced by now, so the caller has to hand over the old ones as
    // well, each after its new count.
    table.ResizeDummyKomas(30, 24, 12, 24);
    QCOMPARE(table.RowCount(), 30 + 144 + 12);
    QCOMPARE(table.Field(4).tracks.at(6).inlines.at(1).RowCount(), 186);
    QCOMPARE(table.CellValue(4, 0, 1, 46, 0, 0), QStringLiteral("m"));
    // One move per track, also on the two-inline CELL tracks.
    QCOMPARE(table.CellReplaceFrame(4, 0), 46);
    QCOMPARE(table.CellReplaceFrame(0, 0), 46);
}

// With renumbering off, the new track copies the name of the track before it, or of the one after
// it when inserted at 0. With renumbering on, it takes the name that follows the nearest default
// name before it, and default names after it move up by one. Names that are not default ones for
// the field are passed over and left alone.
void TestTimeTable::insertNames_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("names"); // after the insertion, the new name empty
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("renumber");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("ACTION at 2 renumbered")
        << 0 << QStringList{"A", "B", "", "C", "D", "E", "F", "G"} << 2 << true << false << Letters("ABCDEFGH");
    QTest::newRow("ACTION at 2 names kept")
        << 0 << QStringList{"A", "B", "", "C", "D", "E", "F", "G"} << 2 << false << false << Letters("ABBCDEFG");
    QTest::newRow("ACTION at 0 names kept") << 0 << QStringList{"", "A", "B"} << 0 << false << false << Letters("AAB");
    QTest::newRow("ACTION at 0 renumbered") << 0 << QStringList{"", "A", "B"} << 0 << true << false << Letters("ABC");
    QTest::newRow("ACTION at the end renumbered")
        << 0 << QStringList{"A", "B", ""} << 2 << true << false << Letters("ABC");
    // "Bg" is passed over, so the new name follows "A" and becomes "B", while "C" behind it moves
    // up to "D". The list may end up with a gap.
    QTest::newRow("own names skipped") << 0 << QStringList{"A", "Bg", "", "C"} << 2 << true << false
                                       << QStringList{"A", "Bg", "B", "D"};
    QTest::newRow("a lone letter is a default name")
        << 0 << QStringList{"A", "X", "", "C"} << 2 << true << false << QStringList{"A", "X", "Y", "D"};
    // Neither neighbour has a default name, so the position decides: index 1 gives "B".
    QTest::newRow("no default name above takes its slot")
        << 0 << QStringList{"bg", "", "fx"} << 1 << true << false << QStringList{"bg", "B", "fx"};
    QTest::newRow("CELL lower case") << 4 << QStringList{"a", "", "b"} << 1 << true << false << Letters("abc");
    // With the flag off "A" does not count as a default name, so the new track is named by its
    // index 1, "b", and the old "b" moves up to "c".
    QTest::newRow("CELL upper-case A is no default name with the flag off")
        << 4 << QStringList{"A", "", "b"} << 1 << true << false << QStringList{"A", "b", "c"};
    QTest::newRow("CELL upper case with the flag on")
        << 4 << QStringList{"A", "", "B"} << 1 << true << true << Letters("ABC");
    QTest::newRow("SOUND") << 3 << QStringList{"S1", "", "S2"} << 1 << true << false << QStringList{"S1", "S2", "S3"};
    QTest::newRow("CAMERA at 0") << 5 << QStringList{"", "1", "2"} << 0 << true << false << QStringList{"1", "2", "3"};
    // "S8" has no name after it, so the new track falls back on its position: index 1 gives "S2".
    // In the next row "S8" stands behind the new track and cannot move up.
    QTest::newRow("last slot above: new track takes its own slot")
        << 3 << QStringList{"S8", ""} << 1 << true << false << QStringList{"S8", "S2"};
    QTest::newRow("last slot below is not raised")
        << 3 << QStringList{"S1", "", "S8"} << 1 << true << false << QStringList{"S1", "S2", "S8"};
    QTest::newRow("ACTION CV stays") << 0 << QStringList{"A", "", "CV"} << 1 << true << false
                                     << QStringList{"A", "B", "CV"};
}

void TestTimeTable::insertNames() {
    QFETCH(int, field);
    QFETCH(QStringList, names);
    QFETCH(int, at);
    QFETCH(bool, renumber);
    QFETCH(bool, upperCase);
    QFETCH(QStringList, expected);

    // The list is changed in place and must already contain the new, still empty name at the given
    // index.
    TrackNamesAfterInsert(field, at, renumber, upperCase, names);
    QCOMPARE(names, expected);
}

// Renumbering after a removal lowers default names by one, starting at the index the removed track
// had. Earlier names are not looked at, so duplicates can result: "BCD" with index 1 becomes
// "BBC".
void TestTimeTable::removeNames_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("names"); // after the removal
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("renumber");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("B of A B C D renumbered") << 0 << Letters("ACD") << 1 << true << false << Letters("ABC");
    QTest::newRow("names kept") << 0 << Letters("ACD") << 1 << false << false << Letters("ACD");
    // "A" is the first default name and has nothing below it, so it stays even though it now
    // appears twice.
    QTest::newRow("A after the removed track keeps its name")
        << 0 << Letters("AA") << 1 << true << false << Letters("AA");
    QTest::newRow("tracks before the index untouched") << 0 << Letters("BCD") << 1 << true << false << Letters("BBC");
    QTest::newRow("CELL upper-case name untouched with the flag off")
        << 4 << QStringList{"a", "A", "c"} << 1 << true << false << QStringList{"a", "A", "b"};
    QTest::newRow("SOUND") << 3 << QStringList{"S3"} << 0 << true << false << QStringList{"S2"};
}

void TestTimeTable::removeNames() {
    QFETCH(int, field);
    QFETCH(QStringList, names);
    QFETCH(int, index);
    QFETCH(bool, renumber);
    QFETCH(bool, upperCase);
    QFETCH(QStringList, expected);

    TrackNamesAfterRemove(field, index, renumber, upperCase, names);
    QCOMPARE(names, expected);
}

void TestTimeTable::insertTrackInTable_data() {
    QTest::addColumn<bool>("renumber");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("renumbered") << true << Letters("ABCDEFGH");
    QTest::newRow("names kept") << false << Letters("ABBCDEFG");
}

void TestTimeTable::insertTrackInTable() {
    QFETCH(bool, renumber);
    QFETCH(QStringList, expected);

    PLumoTimeTableInfo table = FilledTable();
    // The row count is passed in so that the new track gets as many rows as the existing ones.
    table.InsertTrack(0, 2, table.RowCount(), renumber, false);
    QCOMPARE(Names(table, 0), expected);
    QCOMPARE(table.TrackCount(0), 8);
    // One ACTION track takes one column, so the 27 of the default table become 28; the removal
    // test goes from 27 to 26.
    QCOMPARE(table.layout.ColumnCount(), 28);
    const PLumoTrackInfo& added = table.Field(0).tracks.at(2);
    QCOMPARE(added.inlines.size(), 1);
    QCOMPARE(added.inlines.at(0).RowCount(), 192);
    QVERIFY(added.bookTexts.isEmpty());
    // The track that was at 2 moved to 3 with its book texts.
    QCOMPARE(table.BookTexts(0, 3), QStringList{QStringLiteral("book")});
}

void TestTimeTable::insertTracksAsManyInsertTrackCalls_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("renumber");
    QTest::newRow("ACTION, middle, renumbered") << 0 << 2 << 5 << true;
    QTest::newRow("ACTION, middle, names kept") << 0 << 2 << 5 << false;
    // Index 7 is the first one behind the seven default tracks.
    QTest::newRow("CELL, two inlines, at the end") << 4 << 7 << 90 << false;
    QTest::newRow("CAMERA, at the start") << 5 << 0 << 3 << true;
    // SOUND has two tracks, so index 40 lies far outside. Both ways of inserting must treat such
    // an index alike.
    QTest::newRow("past the end") << 3 << 40 << 2 << false;
    // A count of 0 must leave the table as it was, names included, even with renumbering on.
    QTest::newRow("none") << 0 << 1 << 0 << true;
}

// The load makes a table's tracks in one call; the table must be the one the calls one by one make,
// layout included.
void TestTimeTable::insertTracksAsManyInsertTrackCalls() {
    QFETCH(int, field);
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(bool, renumber);
    PLumoTimeTableInfo oneByOne = FilledTable();
    // Copied before either table is changed, so both start from equal content.
    PLumoTimeTableInfo atOnce = oneByOne;
    // The index advances with each call, so a new track lands behind the previous one. With a
    // fixed index the tracks would pile up in reverse order.
    for (int i = 0; i < count; ++i)
        oneByOne.InsertTrack(field, at + i, oneByOne.RowCount(), renumber, true);
    atOnce.InsertTracks(field, at, count, atOnce.RowCount(), renumber, true);
    // Names and column count come first because QCOMPARE prints both values on failure; the full
    // comparison at the end can only say that something differs.
    QCOMPARE(Names(atOnce, field), Names(oneByOne, field));
    QCOMPARE(atOnce.layout.ColumnCount(), oneByOne.layout.ColumnCount());
    QVERIFY(atOnce == oneByOne);
}

void TestTimeTable::removeTrackInTable() {
    PLumoTimeTableInfo table = FilledTable();
    // Removing "B" leaves A C D E F G, which renumbers to A to F. The book texts belong to the
    // track and move with it from index 2 to 1.
    table.RemoveTrack(0, 1, true, false);
    QCOMPARE(Names(table, 0), Letters("ABCDEF"));
    QCOMPARE(table.layout.ColumnCount(), 26);
    QCOMPARE(table.BookTexts(0, 1), QStringList{QStringLiteral("book")});

    table.RemoveTrack(0, 5, false, false);
    QCOMPARE(Names(table, 0), Letters("ABCDE"));
    // The names are now A, B, own, D, E. Removing the first leaves B, own, D, E; the default names
    // drop by one to A, C, D and "own" is kept.
    table.fields[0].SetTrackName(2, QStringLiteral("own"));
    table.RemoveTrack(0, 0, true, false);
    QCOMPARE(Names(table, 0), (QStringList{"A", "own", "C", "D"}));
}

void TestTimeTable::moveTrackKeepsLayout() {
    PLumoTimeTableInfo table = FilledTable();
    // Taken before the move. Tracks only change places within their field, so the layout must come
    // out equal.
    const LumoLayoutCache layout = table.layout;
    table.MoveTrack(4, 2, 0);
    // The track goes from index 2 to 0 and takes its name and cell values along; "a" and "b" move
    // back by one.
    QCOMPARE(Names(table, 4), Letters("cabdefg"));
    QCOMPARE(table.CellValue(4, 0, 1, 40, 0, 0), QStringLiteral("5"));
    QCOMPARE(table.layout, layout);
}

void TestTimeTable::snapshotIsIndependent_data() {
    QTest::addColumn<TableWrite>("write");
    QTest::addColumn<bool>("writeCopy");

    const QList<QPair<const char*, TableWrite>> writes = {
        {"cell value", TableWrite::CellValue},
        {"font colour", TableWrite::FontColor},
        {"attention", TableWrite::Attention},
        {"cell memo layer", TableWrite::CellMemoLayer},
        {"cell memo pixels", TableWrite::CellMemoPixels},
        {"white board pixels", TableWrite::WhiteBoardPixels},
        {"insert track", TableWrite::InsertTrack},
        {"remove track", TableWrite::RemoveTrack},
        {"move track", TableWrite::MoveTrack},
        {"duration", TableWrite::Duration},
        {"dummy frames", TableWrite::DummyFrames},
        {"fields rebuilt", TableWrite::Rebuild},
        {"track name through the field map", TableWrite::TrackName},
        {"rows inserted through the field map", TableWrite::InsertRows},
        {"view position", TableWrite::ViewPosition},
        {"assignment", TableWrite::Assignment},
    };
    for (const auto& write : writes) {
        // Each write runs twice, once on the copy and once on the original, because separation has
        // to work in both directions.
        QTest::addRow("%s, copy written", write.first) << write.second << true;
        QTest::addRow("%s, original written", write.first) << write.second << false;
    }
}

void TestTimeTable::snapshotIsIndependent() {
    QFETCH(TableWrite, write);
    QFETCH(bool, writeCopy);

    PLumoTimeTableInfo original = FilledTable();
    PLumoTimeTableInfo copy = original;
    PLumoTimeTableInfo& written = writeCopy ? copy : original;
    const PLumoTimeTableInfo& untouched = writeCopy ? original : copy;
    Write(written, write);

    // The comparison is with a newly built table that shares no storage with these two. Comparing
    // the two with each other would not show which one had changed.
    QCOMPARE(untouched, FilledTable());
    // Guards against a write that does nothing, which would let the check above pass without
    // proving anything.
    QVERIFY(written != FilledTable());
}

void TestTimeTable::readersDoNotDetach() {
    // Both tables are const, so the calls below can only use const methods.
    const PLumoTimeTableInfo original = FilledTable();
    const PLumoTimeTableInfo copy = original;
    QCOMPARE(copy.CellValue(0, 1, 0, 30, 0, 0), QStringLiteral("1"));
    QCOMPARE(copy.CellFontColorId(0, 1, 0, 30, 0), 2);
    QCOMPARE(copy.CellId(4, 2, 1, 40, 0), 1);
    QCOMPARE(copy.IsAttention(3, 0, 0, 50, 0), true);
    QCOMPARE(copy.CellMemo(0, 0, 0, 60, 1)->layers.size(), 1);
    QCOMPARE(copy.TrackName(4, 1), QStringLiteral("b"));
    QCOMPARE(copy.BookTexts(0, 2), QStringList{QStringLiteral("book")});
    QCOMPARE(copy.CellReplaceFrame(4, 3), 100);
    QCOMPARE(copy.CameraCoordKind(5, 0), 0);
    QCOMPARE(copy.IsInlineHidden(4, 0, 1), true);
    // Checked after all the reads: had one of them detached, the copy would now own its storage,
    // and a mere lookup would cost a copy of the field map.
    QVERIFY(copy.fields.isSharedWith(original.fields));
    QVERIFY(copy.layout.columns.isSharedWith(original.layout.columns));

    // A reference handed out by a reader points into the shared storage itself.
    QCOMPARE(&copy.CellValue(0, 1, 0, 30, 0, 0), &original.CellValue(0, 1, 0, 30, 0, 0));
}

void TestTimeTable::readThenWriteKeepsSnapshot() {
    PLumoTimeTableInfo table = FilledTable();
    // Held by value, since CellValue() returns a reference into the table's storage and the write
    // below changes that cell.
    const QString before = table.CellValue(0, 1, 0, 30, 0, 0);
    const PLumoTimeTableInfo snapshot = table;
    table.SetCellValue(0, 1, 0, 30, 0, 0, QStringLiteral("2"), 0, 0);
    // Together with the line above this writes to fields 0 and 4. Field 3 is left alone and serves
    // below to show that its tracks are still shared.
    table.MutableCellMemo(4, 0, 0, 0, 0)->color = 3;

    QCOMPARE(snapshot.CellValue(0, 1, 0, 30, 0, 0), before);
    QCOMPARE(table.CellValue(0, 1, 0, 30, 0, 0), QStringLiteral("2"));
    // MutableCellMemo() hands out a pointer for writing, so the table must have separated from the
    // snapshot before the colour is set through it; the snapshot still has colour 0.
    QCOMPARE(snapshot.CellMemo(4, 0, 0, 0, 0)->color, 0);
    QCOMPARE(snapshot, FilledTable());
    // Only the written field left the shared map; the others still share their tracks.
    QVERIFY(!table.fields.isSharedWith(snapshot.fields));
    QVERIFY(table.fields.value(3).tracks.isSharedWith(snapshot.fields.value(3).tracks));
}

// The moc output is included below the class because a Q_OBJECT class defined in a .cpp file needs
// it in the same file.
LUMO_TEST_MAIN(TestTimeTable)
#include "tst_time_table.moc"
