/*
 * Tests the geometry and list rules behind a strip of book marks that hangs over a timetable's
 * columns, using plain coordinates and no widget. One group feeds anchor positions and text widths
 * into LayoutBookMarks and checks the rectangles and the height it returns. Another feeds track
 * spans or mark rectangles and a point into the lookups that pick a list, an entry or an insert
 * position. The last group checks the drag text and the list change that a drop ends in. No test
 * changes shared state, so the order they run in does not matter.
 */
#include "common/test_main.h"
#include "timetable/book_info_layout.h"

using namespace application;

namespace {

// Height in pixels of the button row above the marks. It is added unscaled: at scale 1 the first
// row of marks starts at 37 + 5 = 42, and at scale 2 one book gives 37 + 38 + 10 = 85.
constexpr int Buttons = 37;

// Turns "20,40" into {20, 40}, so that a data row can state all text widths of a list in one
// column. Empty parts are skipped, because toInt would turn them into books of width 0.
QVector<int> Widths(const QString& spec) {
    QVector<int> widths;
    for (const QString& part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts))
        widths.append(part.toInt());
    return widths;
}

// Describes one list the way LayoutBookMarks takes it. The widths are those of the text alone; the
// layout adds 10 to each to get the width of the mark.
BookListPlace Place(int x, const QString& widths, bool shown = true) {
    BookListPlace place;
    place.anchorShown = shown;
    place.anchorX = x;
    place.textWidths = Widths(widths);
    return place;
}

// Six fields of the default layout at scale 1 with nothing in them: 7 ACTION tracks, the two
// counter columns, 2 SOUND, 7 CELL (sub-columns hidden) and 2 CAMERA tracks, plus each end list.
BookListPlaces EmptyPlaces() {
    BookListPlaces places;
    // The extra list at the back of each field is its end list, so its index equals the number of
    // tracks: 7 for ACTION and CELL, 2 for SOUND.
    const int tracks[6] = {7, 1, 1, 2, 7, 2};
    for (int field = 0; field < 6; ++field)
        places[size_t(field)] = QVector<BookListPlace>(tracks[field] + 1);
    return places;
}

// The tracks of that default layout, in strip x.
BookTrackSpans DefaultSpans() {
    BookTrackSpans spans;
    int x = 0;
    const int tracks[6] = {7, 1, 1, 2, 7, 2};
    // The widths add up to the boundaries used in the data rows: 7 * 45 = 315, then 338, 365, 425,
    // 740 and 900. Changing one width moves the boundaries after it, and the x values in those
    // rows have to follow.
    const int widths[6] = {45, 23, 27, 30, 45, 80};
    for (int field = 0; field < 6; ++field) {
        for (int track = 0; track < tracks[field]; ++track) {
            // A span ends at the x where the next one starts, and both edges count as inside, so x
            // 45 lies in tracks 0 and 1 alike. The rows for the list and drop lookups keep away
            // from such shared edges.
            spans.fields[size_t(field)].append({x, x + widths[field]});
            x += widths[field];
        }
    }
    return spans;
}

QString Describe(const BookListRef& ref) {
    return ref.IsValid() ? QStringLiteral("%1/%2").arg(ref.fieldId).arg(ref.listIndex) : QStringLiteral("none");
}

// Two marks as scale 1 stacks them, 19 apart from y 42. QRect counts its last pixel in, so they
// cover x 6 to 35 and y 42 to 55 and 61 to 74, with a gap from 56 to 60.
const QVector<QRect> TwoMarks = {QRect(6, 42, 30, 14), QRect(6, 61, 30, 14)};

} // namespace

// Qt Test runs a slot once for each row made by the slot of the same name ending in _data. QFETCH
// finds a column by its name and type, so a change to an addColumn line needs the same change in
// the test body.
class TestBookInfoLayout : public QObject {
    Q_OBJECT

private slots:
    void metricsFollowTheScale_data();
    void metricsFollowTheScale();
    void marksStackBelowLongerLabels_data();
    void marksStackBelowLongerLabels();
    void contentHeight_data();
    void contentHeight();
    void hiddenAnchorsAndListShapes();
    void trackSpans_data();
    void trackSpans();
    void listForEditing_data();
    void listForEditing();
    void dropAreas_data();
    void dropAreas();
    void dropAllowed_data();
    void dropAllowed();
    void editSpot_data();
    void editSpot();
    void dropPositionAndSelfDrop_data();
    void dropPositionAndSelfDrop();
    void payload_data();
    void payload();
    void moveBookEntry_data();
    void moveBookEntry();
};

void TestBookInfoLayout::metricsFollowTheScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QList<int>>("sizes"); // lead gap, mark height, top margin, row pitch
    QTest::newRow("1") << 1.0 << QList<int>{5, 14, 5, 19};
    // Sizes are cut to whole numbers, not rounded: 5 * 0.5 = 2.5 gives 2 and 19 * 0.5 = 9.5 gives
    // 9.
    QTest::newRow("0.5 truncates") << 0.5 << QList<int>{2, 7, 2, 9};
    QTest::newRow("2") << 2.0 << QList<int>{10, 28, 10, 38};
    QTest::newRow("0.2") << 0.2 << QList<int>{1, 2, 1, 3};
}

void TestBookInfoLayout::metricsFollowTheScale() {
    QFETCH(double, scale);
    QFETCH(QList<int>, sizes);
    const BookMetrics metrics = BookMetrics::AtScale(scale);
    // The extra parentheses keep the preprocessor from reading the commas of the braced list as
    // further arguments of QCOMPARE.
    QCOMPARE((QList<int>{metrics.leadGap, metrics.markHeight, metrics.topMargin, metrics.rowPitch}), sizes);
}

void TestBookInfoLayout::marksStackBelowLongerLabels_data() {
    QTest::addColumn<QString>("track0");
    QTest::addColumn<int>("track1Top");
    // Track 0's marks start at x 6 and end at 6 + width + 10; track 1's column starts at 45, so a
    // mark ending after 46 keeps track 1 below it.
    QTest::newRow("second mark reaches past: third row") << "20,40" << 42 + 2 * 19;
    // A mark ending exactly at 46 does not block, since 6 + 30 + 10 = 46 is not past 46. Together
    // with the row for 47 this fixes the comparison to the pixel.
    QTest::newRow("both end at 46: first row") << "20,30" << 42;
    QTest::newRow("both short: first row") << "5,5" << 42;
    // The start row follows the lowest mark that reaches past, not the number of marks. Only the
    // first ends at 56, so track 1 starts on the second row, beside a mark that ends at 36.
    QTest::newRow("only the first reaches past: second row") << "40,20" << 42 + 19;
    QTest::newRow("one mark ending at 47: second row") << "31" << 42 + 19;
}

void TestBookInfoLayout::marksStackBelowLongerLabels() {
    QFETCH(QString, track0);
    QFETCH(int, track1Top);
    BookListPlaces places = EmptyPlaces();
    places[0][0] = Place(0, track0);
    places[0][1] = Place(45, "10,10");
    const BookMarkLayout layout = LayoutBookMarks(places, Buttons, BookMetrics::AtScale(1.0));

    const QVector<QRect>& first = layout.rects[0].at(0);
    QCOMPARE(first.size(), Widths(track0).size());
    for (int entry = 0; entry < first.size(); ++entry)
        QCOMPARE(first.at(entry), QRect(6, 42 + 19 * entry, Widths(track0).at(entry) + 10, 14));
    const QVector<QRect>& second = layout.rects[0].at(1);
    QCOMPARE(second.size(), 2);
    // The left edge is the anchor at 45, plus 1 for the stem, plus the lead gap of 5.
    QCOMPARE(second.at(0), QRect(51, track1Top, 20, 14));
    QCOMPARE(second.at(1).top(), track1Top + 19);
}

void TestBookInfoLayout::contentHeight_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("widths");
    QTest::addColumn<int>("height");
    // With no mark to place the margin is left out as well: 37, not 37 + 5.
    QTest::newRow("no books: the buttons") << 1.0 << "" << 37;
    QTest::newRow("one book at scale 1") << 1.0 << "20" << 37 + 19 + 5;
    QTest::newRow("three books at scale 1") << 1.0 << "20,20,20" << 37 + 3 * 19 + 5;
    QTest::newRow("one book at scale 2") << 2.0 << "20" << 37 + 38 + 10;
    // Pitch and margin are cut separately before they are added, 9 + 2 = 11. Scaling their sum of
    // 24 would give 12.
    QTest::newRow("one book at scale 0.5") << 0.5 << "20" << 37 + 9 + 2;
}

void TestBookInfoLayout::contentHeight() {
    QFETCH(double, scale);
    QFETCH(QString, widths);
    QFETCH(int, height);
    BookListPlaces places = EmptyPlaces();
    places[4][2] = Place(500, widths);
    QCOMPARE(LayoutBookMarks(places, Buttons, BookMetrics::AtScale(scale)).contentHeight, height);
}

// A list with a hidden anchor keeps its slot but gets no rectangles and takes no room. If the
// hidden ACTION list were placed, it would sit on the second row and end at 51 + 20 = 71, past the
// CELL stem at 61, and push the CELL mark down to y 80 instead of 61.
void TestBookInfoLayout::hiddenAnchorsAndListShapes() {
    BookListPlaces places = EmptyPlaces();
    places[0][0] = Place(0, "60");
    places[0][1] = Place(45, "10", false);
    // The stack is shared by the fields: the CELL mark starts left of the long ACTION mark's end.
    places[4][0] = Place(60, "10");
    places[4][7] = Place(400, "10,10");
    const BookMarkLayout layout = LayoutBookMarks(places, Buttons, BookMetrics::AtScale(1.0));
    for (int field = 0; field < 6; ++field)
        QCOMPARE(layout.rects[size_t(field)].size(), places[size_t(field)].size());
    QVERIFY(layout.rects[0].at(1).isEmpty());
    QCOMPARE(layout.rects[4].at(0), QVector<QRect>{QRect(66, 61, 20, 14)});
    // Past every earlier mark the end list starts on the first row again.
    QCOMPARE(layout.rects[4].at(7).first().top(), 42);
    // Four marks share two rows, and the height counts the rows.
    QCOMPARE(layout.contentHeight, 37 + 2 * 19 + 5);
}

void TestBookInfoLayout::trackSpans_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("inTrack");
    QTest::addColumn<bool>("inField");
    QTest::newRow("left edge") << 0 << 0 << 0 << true << true;
    QTest::newRow("right edge") << 0 << 0 << 45 << true << true;
    QTest::newRow("next track") << 0 << 0 << 46 << false << true;
    QTest::newRow("field end") << 0 << 6 << 315 << true << true;
    QTest::newRow("past the field") << 0 << 6 << 316 << false << false;
    QTest::newRow("hidden track") << 3 << 1 << 395 << false << true;
    QTest::newRow("no such track") << 3 << 5 << 395 << false << true;
    // An index outside the stored fields or tracks has to give false instead of reading past the
    // vectors.
    QTest::newRow("no such field") << 7 << 0 << 0 << false << false;
}

void TestBookInfoLayout::trackSpans() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, x);
    QFETCH(bool, inTrack);
    QFETCH(bool, inField);
    BookTrackSpans spans = DefaultSpans();
    // A hidden track is a span of no width. It contains no x, not even its own 395, while the
    // field still contains 395 through track 0, which spans 365 to 395.
    spans.fields[3][1] = {395, 395};
    QCOMPARE(spans.IsXInTrack(field, track, x), inTrack);
    QCOMPARE(spans.IsXInField(field, x), inField);
}

void TestBookInfoLayout::listForEditing_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("list");
    // ACTION 0..315, seconds 315..338, frame numbers 338..365, SOUND 365..425, CELL 425..740,
    // CAMERA 740..900.
    QTest::newRow("ACTION track 0") << 10 << "0/0";
    QTest::newRow("ACTION track 1") << 50 << "0/1";
    QTest::newRow("ACTION last track") << 300 << "0/6";
    // An end list has no column of its own and is reached through the first column after its
    // field.
    QTest::newRow("seconds column: ACTION end list") << 320 << "0/7";
    QTest::newRow("frame numbers: nothing") << 350 << "none";
    QTest::newRow("SOUND: nothing") << 370 << "none";
    // The SOUND end list hangs over this column too, but the CELL track's own list is the one
    // returned.
    QTest::newRow("CELL track 0") << 430 << "4/0";
    QTest::newRow("CELL track 6") << 730 << "4/6";
    QTest::newRow("CAMERA track 0: CELL end list") << 760 << "4/7";
    QTest::newRow("CAMERA track 1: nothing") << 850 << "none";
    QTest::newRow("right of the grid") << 1000 << "none";
}

void TestBookInfoLayout::listForEditing() {
    QFETCH(int, x);
    QFETCH(QString, list);
    QCOMPARE(Describe(BookListForEditAt(DefaultSpans(), x)), list);
}

// The display field and track name the column under the point, which is not the same as the list
// when that is an end list: x 320 gives list 0/7 and column 1/0.
void TestBookInfoLayout::dropAreas_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("displayField");
    QTest::addColumn<int>("displayTrack");
    QTest::newRow("ACTION track 1") << 50 << "0/1" << 0 << 1;
    QTest::newRow("seconds column") << 320 << "0/7" << 1 << 0;
    QTest::newRow("frame numbers") << 350 << "none" << -1 << -1;
    QTest::newRow("CELL track 3") << 570 << "4/3" << 4 << 3;
    QTest::newRow("CAMERA track 0") << 760 << "4/7" << 5 << 0;
    QTest::newRow("CAMERA track 1") << 850 << "none" << -1 << -1;
}

void TestBookInfoLayout::dropAreas() {
    QFETCH(int, x);
    QFETCH(QString, list);
    QFETCH(int, displayField);
    QFETCH(int, displayTrack);
    const BookDropArea area = BookDropAreaAt(DefaultSpans(), x);
    QCOMPARE(Describe(area.list), list);
    if (area.list.IsValid()) {
        QCOMPARE(area.displayFieldId, displayField);
        QCOMPARE(area.displayTrack, displayTrack);
    }
}

// The limit of ten applies to the list as it would be after the drop. Moving inside a full list
// leaves ten books and is allowed, while copying there would make eleven. At x 50 the target is
// list 0/1, so a source of 0/1 means the same list.
void TestBookInfoLayout::dropAllowed_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("targetEntries");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("move into a list with room") << 50 << "0/0" << 9 << false << true;
    QTest::newRow("move into a full list") << 50 << "0/0" << 10 << false << false;
    QTest::newRow("move within its own full list") << 50 << "0/1" << 10 << false << true;
    QTest::newRow("copy within its own full list") << 50 << "0/1" << 10 << true << false;
    QTest::newRow("copy within its own list with room") << 50 << "0/1" << 3 << true << true;
    QTest::newRow("copy into a full list") << 50 << "4/0" << 10 << true << false;
    QTest::newRow("into the ACTION end list") << 320 << "4/2" << 0 << false << true;
    QTest::newRow("nowhere") << 350 << "0/1" << 0 << false << false;
}

void TestBookInfoLayout::dropAllowed() {
    QFETCH(int, x);
    QFETCH(QString, source);
    QFETCH(int, targetEntries);
    QFETCH(bool, copy);
    QFETCH(bool, allowed);
    const BookTrackSpans spans = DefaultSpans();
    const QStringList parts = source.split(QLatin1Char('/'));
    const BookListRef from{parts.at(0).toInt(), parts.at(1).toInt()};
    QCOMPARE(CanDropBook(spans, BookDropAreaAt(spans, x), x, from, targetEntries, copy), allowed);
}

void TestBookInfoLayout::editSpot_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("editEntry");
    QTest::addColumn<int>("position");
    QTest::newRow("on the first mark") << QPoint(10, 45) << 0 << 0;
    QTest::newRow("on the second mark's bottom edge") << QPoint(35, 74) << 1 << 1;
    QTest::newRow("between the marks") << QPoint(10, 58) << -1 << 1;
    QTest::newRow("above the marks") << QPoint(10, 20) << -1 << 0;
    QTest::newRow("below the marks") << QPoint(10, 100) << -1 << 2;
    // Level with a mark but outside it means after it: x 60 is right of the mark's last pixel at
    // 35, so nothing is edited and a new book goes to position 1.
    QTest::newRow("beside the first mark") << QPoint(60, 45) << -1 << 1;
}

void TestBookInfoLayout::editSpot() {
    QFETCH(QPoint, point);
    QFETCH(int, editEntry);
    QFETCH(int, position);
    const BookEditSpot spot = BookEditSpotAt(TwoMarks, point);
    QCOMPARE(spot.editEntry, editEntry);
    QCOMPARE(spot.position, position);
    QCOMPARE(BookEditSpotAt({}, point).position, 0);
}

void TestBookInfoLayout::dropPositionAndSelfDrop_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("sourceEntry");
    QTest::addColumn<bool>("sameList");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("selfDrop");
    QTest::newRow("above: first place") << QPoint(10, 20) << 1 << true << 0 << false;
    QTest::newRow("on its own mark") << QPoint(10, 45) << 0 << true << 0 << true;
    QTest::newRow("on its own mark, other list") << QPoint(10, 45) << 0 << false << 0 << false;
    QTest::newRow("on the first mark, dragging the second") << QPoint(10, 45) << 1 << true << 0 << false;
    QTest::newRow("between the marks") << QPoint(10, 58) << 1 << true << 1 << false;
    // A drop level with the second mark lands before it, at 1, whereas BookEditSpotAt puts a new
    // book after the mark it is beside. Since the point is off the mark this is no self drop;
    // moving entry 1 to position 1 then leaves the order as it is.
    QTest::newRow("beside its own mark") << QPoint(60, 65) << 1 << true << 1 << false;
    QTest::newRow("below the marks") << QPoint(10, 100) << 1 << true << 2 << false;
}

void TestBookInfoLayout::dropPositionAndSelfDrop() {
    QFETCH(QPoint, point);
    QFETCH(int, sourceEntry);
    QFETCH(bool, sameList);
    QFETCH(int, position);
    QFETCH(bool, selfDrop);
    QCOMPARE(BookDropPosition(TwoMarks, point), position);
    const BookListRef source{4, 2};
    const BookListRef target = sameList ? source : BookListRef{4, 3};
    // A self drop needs the same list, the same entry and a point on that entry's mark. An equal
    // position is not enough, as the rows for the other list and for the point beside the mark
    // show.
    QCOMPARE(IsBookSelfDrop(source, sourceEntry, target, position, TwoMarks, point), selfDrop);
}

void TestBookInfoLayout::payload_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("CELL track 2, entry 0") << "4_2_0" << true << QList<int>{4, 2, 0};
    QTest::newRow("end list") << "0_7_9" << true << QList<int>{0, 7, 9};
    QTest::newRow("two parts") << "4_2" << false << QList<int>{};
    QTest::newRow("four parts") << "4_2_0_1" << false << QList<int>{};
    QTest::newRow("words") << "a_b_c" << false << QList<int>{};
    QTest::newRow("negative") << "-1_0_0" << false << QList<int>{};
    QTest::newRow("empty") << "" << false << QList<int>{};
}

void TestBookInfoLayout::payload() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QList<int>, numbers);
    int field = -1;
    int list = -1;
    int entry = -1;
    QCOMPARE(ParseBookPayload(text, &field, &list, &entry), valid);
    // The numbers are compared only after a successful parse, so the test fixes nothing about what
    // they hold after a refusal. The way back through BookPayload makes sure that both functions
    // agree on the format.
    if (valid) {
        QCOMPARE((QList<int>{field, list, entry}), numbers);
        QCOMPARE(BookPayload(field, list, entry), text);
    }
}

void TestBookInfoLayout::moveBookEntry_data() {
    QTest::addColumn<bool>("sameList");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("target");
    const QStringList other = {"x", "y"};
    // The position counts places in the list before the entry is taken out. Moving a from 0 to 3
    // means behind c, which is index 2 once a is gone.
    QTest::newRow("down to the end") << true << 0 << 3 << false << true << QStringList{"b", "c", "a"} << other;
    QTest::newRow("up to the top") << true << 2 << 0 << false << true << QStringList{"c", "a", "b"} << other;
    // The result is true although the order stays the same, so it reports a valid request and not
    // a changed list.
    QTest::newRow("before its own place") << true << 1 << 1 << false << true << QStringList{"a", "b", "c"} << other;
    QTest::newRow("copy within the list") << true << 2 << 0 << true << true << QStringList{"c", "a", "b", "c"} << other;
    QTest::newRow("move to another list")
        << false << 1 << 1 << false << true << QStringList{"a", "c"} << QStringList{"x", "b", "y"};
    QTest::newRow("copy to another list")
        << false << 0 << 2 << true << true << QStringList{"a", "b", "c"} << QStringList{"x", "y", "a"};
    QTest::newRow("position past the end appends")
        << false << 0 << 9 << false << true << QStringList{"b", "c"} << QStringList{"x", "y", "a"};
    QTest::newRow("no such entry") << false << 3 << 0 << false << false << QStringList{"a", "b", "c"} << other;
}

void TestBookInfoLayout::moveBookEntry() {
    QFETCH(bool, sameList);
    QFETCH(int, entry);
    QFETCH(int, position);
    QFETCH(bool, copy);
    QFETCH(bool, moved);
    QFETCH(QStringList, source);
    QFETCH(QStringList, target);
    QStringList from = {"a", "b", "c"};
    QStringList to = {"x", "y"};
    // A null target means that source and target are one list. The separate list is compared in
    // those rows too, which shows that it was left alone.
    QCOMPARE(MoveBookEntry(from, sameList ? nullptr : &to, entry, position, copy), moved);
    QCOMPARE(from, source);
    QCOMPARE(to, target);
}

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included after the class;
// without it the class's meta-object code would be missing at link time.
LUMO_TEST_MAIN(TestBookInfoLayout)
#include "tst_book_info_layout.moc"
