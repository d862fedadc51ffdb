/*
 * Qt Test cases check the timetable's column header at three levels: the frame lines and block
 * rectangles it computes, the pixels it paints, and its answer to mouse input. The geometry rows
 * run without a window, while the other tests build a FreshTable, then a GridWindow on it, and
 * look up columns by field, track and inline index. Input goes in as window events, and signal
 * spies, the document and the section order show the outcome. A sub-column shown after the window
 * exists needs grid.Reload() before positions are read. The document is shared state, so it is
 * reset around each test.
 */
#include "book_test_support.h"
#include "common/test_main.h"
#include "timetable/time_table_model.h"
#include "timetable/track_header_lines.h"

#include <QGestureEvent>
#include <QSignalSpy>
#include <QWindow>

using namespace application;
using booktest::GridWindow;
using gridtest::FreshTable;

namespace {

// Expected on screen for the F1 and F2 pens alike; those two differ in width, not in colour.
const QColor FrameColour(100, 121, 123);
const QColor PaleColour(134, 162, 164);

// Pale1 leaves the switch and shares the final return, so the function returns text on every path.
// A pen added to the enum would also come out as "P1" until it gets a case of its own.
QString PenName(HeaderPen pen) {
    switch (pen) {
    case HeaderPen::Frame1:
        return QStringLiteral("F1");
    case HeaderPen::Frame2:
        return QStringLiteral("F2");
    case HeaderPen::Pale1:
        break;
    }
    return QStringLiteral("P1");
}

// "pen x1,y1-x2,y2" per line, in drawing order.
QStringList Describe(const QVector<HeaderLine>& lines) {
    // Comparing lists of such texts checks the pens, the coordinates, the number of lines and
    // their order in one go.
    QStringList texts;
    for (const HeaderLine& line : lines) {
        texts.append(QStringLiteral("%1 %2,%3-%4,%5")
                         .arg(PenName(line.pen))
                         .arg(line.line.x1())
                         .arg(line.line.y1())
                         .arg(line.line.x2())
                         .arg(line.line.y2()));
    }
    return texts;
}

// A point of the header's viewport in the coordinates of the window that holds it.
QPoint InWindow(const GridWindow& grid, const QPoint& point) {
    // Events sent to a QWindow take positions relative to that window, while section positions
    // count from the viewport. mapTo needs the viewport to be a descendant of the window.
    return grid.header->viewport()->mapTo(&grid.window, point);
}

// Row 20 lies in the lower band of the 30 pixel high header, below the separator on row 14. A
// section at x 100, 45 wide, gives the point (122, 20). The position already takes scrolling into
// account.
QPoint SectionCentre(const GridWindow& grid, int column) {
    TimeTableHeader* header = grid.header;
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 20);
}

// Presses the left button on one section and lets go over another point, as a user drags a
// section; the events go through the window system's road.
void DragSection(const GridWindow& grid, int column, const QPoint& target) {
    // QHeaderView starts to move a section only once the pointer is at least startDragDistance()
    // from the press, so the first move goes 2 pixels beyond that. It goes right even for a
    // leftward drag, since only the distance counts. The second move sets the landing place and
    // the release there ends the drag. The target is in viewport coordinates, worked out by the
    // caller before the press.
    QWindow* window = grid.window.windowHandle();
    const QPoint start = SectionCentre(grid, column);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, InWindow(grid, start));
    QTest::mouseMove(window, InWindow(grid, start + QPoint(QApplication::startDragDistance() + 2, 0)));
    QTest::mouseMove(window, InWindow(grid, target));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, InWindow(grid, target));
}

// A point over the right part of a section, where a section dragged from the left lands on it.
QPoint RightPart(const GridWindow& grid, int column) {
    TimeTableHeader* header = grid.header;
    // QHeaderView splits the section under the pointer at its middle: coming from the left, a drop
    // beyond the middle takes that section's place, one before it the place to its left. With a
    // section at x 100, 45 wide, this gives x 133, past the middle at 122.
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) * 3 / 4, 20);
}

// The rows that hold text ink (every channel dark) in the columns from x0 to x1.
QList<int> InkRows(const QImage& image, int x0, int x1) {
    // Both column bounds are inclusive and are clamped to the image. Rows come out in ascending
    // order, each at most once, because the inner loop stops at the first dark pixel. The limit of
    // 90 keeps frame lines from counting as ink: FrameColour has red 100 and PaleColour is lighter
    // still.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, x0); x <= std::min(x1, image.width() - 1); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() < 90 && colour.green() < 90 && colour.blue() < 90) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// What one track was given before a move. In the vector from FillTracks the index is the track's
// original number, which CompareTracks relies on.
struct TrackFill {
    QString name;
    QString cell;
    QStringList books;
};

// Gives every track of a field a name, a value on frame 30 and one book, all telling the track.
QVector<TrackFill> FillTracks(vask::LumoDocument& document, int fieldId) {
    QVector<TrackFill> fills;
    for (int track = 0; track < document.TrackCount(fieldId); ++track) {
        // Track 2, for example, gets the name "n2", the cell value "3" and the book "b2", so a
        // mix-up of any of the three between tracks shows. These are edits of the document: a test
        // that counts undo steps commits them before it acts.
        const TrackFill fill{
            QStringLiteral("n%1").arg(track), QString::number(track + 1), {QStringLiteral("b%1").arg(track)}};
        document.SetTrackName(fieldId, track, fill.name);
        document.SetCellValue(fieldId, track, 0, 30, 0, 0, fill.cell, 0, 0);
        document.SetBookTexts(fieldId, track, fill.books);
        fills.append(fill);
    }
    return fills;
}

// Names are listed in track order, so comparing two such lists also catches a changed number of
// tracks.
QStringList NamesOf(const vask::LumoDocument& document, int fieldId) {
    QStringList names;
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        names.append(document.TrackName(fieldId, track));
    return names;
}

// order holds, for each place, the original number of the track expected there. With {0, 1, 3, 4,
// 5, 2, 6}, place 5 has to show fills.at(2): "n2", "3" and "b2". A failing QCOMPARE returns from
// this helper only; the test is marked as failed, but the caller runs on.
void CompareTracks(const vask::LumoDocument& document, int fieldId, const QVector<TrackFill>& fills,
                   const QList<int>& order) {
    for (int track = 0; track < order.size(); ++track) {
        const TrackFill& fill = fills.at(order.at(track));
        QCOMPARE(document.TrackName(fieldId, track), fill.name);
        QCOMPARE(document.CellValue(fieldId, track, 0, 30, 0, 0), fill.cell);
        QCOMPARE(document.BookTexts(fieldId, track), fill.books);
    }
}

// A drag is meant to reorder the tracks in the document while the header's own mapping stays as it
// was. If a section also stayed moved in the view, the columns would appear shifted twice.
void VerifySectionsInOrder(const TimeTableHeader& header) {
    for (int visual = 0; visual < header.count(); ++visual)
        QCOMPARE(header.logicalIndex(visual), visual);
}

// Notes the tap-and-hold gesture that a held press starts, as the watched widget receives it.
class HoldWatch : public QObject {
public:
    // Set once by the filter and not cleared again, so one watch serves one press.
    bool started = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Gesture) {
            // gesture() gives null when the event carries other gestures but no tap-and-hold. Only
            // the started state counts, not later updates or the end.
            const QGesture* gesture = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
            if (gesture != nullptr && gesture->state() == Qt::GestureStarted)
                started = true;
        }
        // The base class returns false, so the watched header still receives the event and acts on
        // it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Qt Test calls init() and
// cleanup() around each row, not just around each slot, so rows don't see each other's edits.
class TestTimeTableHeader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frameLines_data();
    void frameLines();
    void blockRectangles();
    void bandsAndLinesOnScreen();
    void headerStaysThirtyHighWhenZoomed();
    void pressesAndDoubleClicks();
    void pressesBesideTheSections();
    void doubleClickActivatesByField_data();
    void doubleClickActivatesByField();
    void cameraCoordinateCycle();
    void tapAndHoldActsAfterALeftPress_data();
    void tapAndHoldActsAfterALeftPress();
    void dragMovesCellTrackWithItsData();
    void dragRenamesSoundAndCameraTracks_data();
    void dragRenamesSoundAndCameraTracks();
    void dragMovesActionTrackLeftwards();
    void dragOutsideTheFieldSnapsBack_data();
    void dragOutsideTheFieldSnapsBack();
};

void TestTimeTableHeader::initTestCase() {
    // Runs once, before the first test, so preferences and texts are in place when the first
    // header is built.
    booktest::InitPreferences(QStringLiteral("TimeTableHeaderTest"));
    booktest::InitTexts();
}

void TestTimeTableHeader::init() {
    DocumentHolder::ResetDocument();
}

void TestTimeTableHeader::cleanup() {
    // Qt Test calls this also after a failed check, so edits left by a test that stopped halfway
    // don't outlive it.
    DocumentHolder::ResetDocument();
}

// Each row describes a section's place and the lines expected for it, in this order: separator,
// right line of the lower band, right line of the upper band, left line, top, bottom. The display
// columns follow a table of ACTION 0 to 6, seconds 7, frame numbers 8, SOUND 9 and 10, CELL 11 to
// 24 with two columns per track, and CAMERA 25 and 26. CELL track 1 thus starts at 11 + 2 = 13.
void TestTimeTableHeader::frameLines_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<int>("displayColumn");
    QTest::addColumn<int>("trackCount");
    QTest::addColumn<bool>("subHidden");
    QTest::addColumn<QStringList>("lines");

    // A section at x 100, 45 wide and 30 high: R 144, half 15, mid 14, bottom 29.
    const QString sep = QStringLiteral("F1 100,14-144,14");
    // The F2 pen is two pixels wide and covers its coordinate and the pixel before it, as the
    // check of the last column on screen shows for x. A line at y 1 therefore fills rows 0 and 1
    // and stays inside the section.
    const QString top = QStringLiteral("F2 100,1-144,1");
    const QString bottom = QStringLiteral("F2 100,29-144,29");
    const QString pale = QStringLiteral("P1 144,15-144,29");
    const QString strong = QStringLiteral("F1 144,15-144,29");
    const QString upper = QStringLiteral("F1 144,0-144,14");
    // Full-height line at the left edge, expected where the SOUND, CELL and CAMERA fields begin.
    const QString opens = QStringLiteral("F1 100,0-100,29");
    QTest::newRow("ACTION track 1") << 0 << 1 << 0 << 3 << 7 << false << QStringList{sep, pale, top, bottom};
    // Within a field the right line is pale, but track 3 gets the strong one. The upper band has
    // no line here, because the ACTION block runs on across it.
    QTest::newRow("ACTION track 3 ends a group")
        << 0 << 3 << 0 << 3 << 7 << false << QStringList{sep, strong, top, bottom};
    QTest::newRow("ACTION last track") << 0 << 6 << 0 << 6 << 7 << false << QStringList{sep, strong, top, bottom};
    QTest::newRow("display column 0") << 0 << 0 << 0 << 0 << 7 << false
                                      << QStringList{sep, pale, "F2 101,0-101,29", top, bottom};
    QTest::newRow("seconds column") << 1 << 0 << 0 << 7 << 1 << false << QStringList{sep, top, bottom};
    // The lower line starts on row 14 here instead of 15, so it meets the upper line on the
    // separator's row.
    QTest::newRow("frame-number column") << 2 << 0 << 0 << 8 << 1 << false
                                         << QStringList{sep, "F1 144,14-144,29", upper, top, bottom};
    QTest::newRow("SOUND first track") << 3 << 0 << 0 << 9 << 2 << false << QStringList{sep, pale, opens, top, bottom};
    QTest::newRow("SOUND last track") << 3 << 1 << 0 << 10 << 2 << false
                                      << QStringList{sep, strong, upper, top, bottom};
    // While its sub-column is shown, a CELL main column has no right line at all; the line moves
    // to the sub-column's right edge. With the sub-column hidden, the main column draws it itself,
    // as the next row expects.
    QTest::newRow("CELL main, sub-column shown") << 4 << 1 << 0 << 13 << 7 << false << QStringList{sep, top, bottom};
    QTest::newRow("CELL main, sub-column hidden")
        << 4 << 1 << 0 << 13 << 7 << true << QStringList{sep, pale, top, bottom};
    QTest::newRow("CELL sub-column") << 4 << 1 << 1 << 14 << 7 << false << QStringList{sep, pale, top, bottom};
    QTest::newRow("CELL first main, sub-column shown")
        << 4 << 0 << 0 << 11 << 7 << false << QStringList{sep, opens, top, bottom};
    QTest::newRow("CELL last sub-column")
        << 4 << 6 << 1 << 24 << 7 << false << QStringList{sep, strong, upper, top, bottom};
    QTest::newRow("CELL last main, sub-column hidden")
        << 4 << 6 << 0 << 23 << 7 << true << QStringList{sep, strong, upper, top, bottom};
    QTest::newRow("CELL last main, sub-column shown")
        << 4 << 6 << 0 << 23 << 7 << false << QStringList{sep, top, bottom};
    QTest::newRow("CAMERA first track") << 5 << 0 << 0 << 25 << 2 << false
                                        << QStringList{sep, pale, opens, top, bottom};
    QTest::newRow("CAMERA track 3 of 8") << 5 << 3 << 0 << 28 << 8 << false << QStringList{sep, strong, top, bottom};
    QTest::newRow("last column: outer frame")
        << 5 << 1 << 0 << 26 << 2 << false << QStringList{sep, "F2 144,0-144,29", top, bottom};
    // An ACTION track in display column 26 still gets the outer frame: the display position
    // decides, not the field or the track.
    QTest::newRow("last column that is not the last track")
        << 0 << 2 << 0 << 26 << 7 << false << QStringList{sep, "F2 144,0-144,29", top, bottom};
}

void TestTimeTableHeader::frameLines() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, inlineIndex);
    QFETCH(int, displayColumn);
    QFETCH(int, trackCount);
    QFETCH(bool, subHidden);
    QFETCH(QStringList, lines);
    HeaderSectionPlace place;
    // The first two members both take the row's field number, so these rows don't cover a place
    // where the two differ.
    place.column = {field, field, track, inlineIndex};
    place.displayColumn = displayColumn;
    // 7 + 1 + 1 + 2 + 14 + 2 columns make 27, hidden sub-columns included, which makes display
    // column 26 the last one.
    place.columnCount = 27;
    place.trackCount = trackCount;
    place.subColumnHidden = subHidden;
    QCOMPARE(Describe(HeaderFrameLines(QRect(100, 0, 45, 30), place)), lines);
}

// BlockRect takes the band's top and bottom row, the first and last column of the block, and the
// section it is asked from. The result is in viewport coordinates and 2 pixels inside the band and
// the sections on each side: rows 14 to 29 become 16 to 27, and a 45 wide section leaves a block
// 41 wide.
void TestTimeTableHeader::blockRectangles() {
    FreshTable table;
    GridWindow grid;
    TimeTableHeader* header = grid.header;
    vask::LumoDocument& document = table.Document();
    const int cell2 = table.Column(4, 2, 0);
    const int x = header->sectionViewportPosition(cell2);

    // At the header height of 30 the field band's block covers rows 2 to 12, the name band's
    // rows 16 to 27.
    const QRect field = header->BlockRect(0, 14, document.FirstColumnOfField(4), document.LastColumnOfField(4), cell2);
    QCOMPARE(field.top(), 2);
    QCOMPARE(field.bottom(), 12);
    QCOMPARE(field.left(), header->sectionViewportPosition(document.FirstColumnOfField(4)) + 2);
    // The field's last column is the hidden sub-column of track 6, which adds no width, so the
    // block ends at the right edge of that track's main column.
    QCOMPARE(field.right(), header->sectionViewportPosition(table.Column(4, 6, 0)) + 45 - 1 - 2);

    // The hidden sub-column has no width; shown, the block spans both, seen from either section.
    QCOMPARE(header->BlockRect(14, 29, cell2, cell2 + 1, cell2), QRect(x + 2, 16, 45 - 4, 12));
    // x stays valid across the reload, since the sub-column opens to the right of the main
    // column's left edge. The block grows from 41 to 86 pixels, the same whichever of the two
    // sections asks.
    document.SetInlineHidden(4, 2, 1, false);
    grid.Reload();
    QCOMPARE(header->BlockRect(14, 29, cell2, cell2 + 1, cell2), QRect(x + 2, 16, 90 - 4, 12));
    QCOMPARE(header->BlockRect(14, 29, cell2, cell2 + 1, cell2 + 1), QRect(x + 2, 16, 90 - 4, 12));
}

void TestTimeTableHeader::bandsAndLinesOnScreen() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    // Four wide letters make sure the name band has ink to find in this section.
    document.SetTrackName(0, 1, QStringLiteral("WWWW"));
    GridWindow grid;
    document.SetInlineHidden(4, 1, 1, false);
    grid.Reload();
    TimeTableHeader* header = grid.header;
    const QImage image = header->grab().toImage();
    // Besides the header's height, this pins one image pixel to one logical pixel. At a device
    // pixel ratio of 2 the image would be 60 high and the coordinates below would miss their
    // lines.
    QCOMPARE(image.height(), 30);
    // Last pixel column inside a section: at x 100 and 45 wide it is 144. A hidden section would
    // give the pixel before its own position.
    auto right = [&](int column) { return header->sectionViewportPosition(column) + header->sectionSize(column) - 1; };
    auto colour = [&](int x, int y) { return image.pixelColor(x, y); };

    // Text ink of the field band lies in its block, that of the name band in its own.
    const int action1 = table.Column(0, 1);
    const QList<int> nameRows = InkRows(image, header->sectionViewportPosition(action1), right(action1));
    QVERIFY(!nameRows.isEmpty());
    // The field's caption is drawn across the whole ACTION block, so this also demands that none
    // of its ink reaches into track 1's section.
    for (int row : nameRows) {
        QVERIFY2(row >= 16 && row <= 27, qPrintable(QString::number(row)));
    }
    const int sound = table.Column(3, 0);
    const QList<int> fieldRows = InkRows(image, header->sectionViewportPosition(sound), right(table.Column(3, 1)));
    QVERIFY(!fieldRows.isEmpty());
    for (int row : fieldRows) {
        // Both bands may have text across the SOUND sections, so ink may lie in either block but
        // not between them. The any_of below then makes sure the upper block really holds some.
        QVERIFY2((row >= 2 && row <= 12) || (row >= 16 && row <= 27), qPrintable(QString::number(row)));
    }
    QVERIFY(std::any_of(fieldRows.begin(), fieldRows.end(), [](int row) { return row <= 12; }));

    // Right lines of the lower band (row 15) and of the upper band (row 13).
    QCOMPARE(colour(right(table.Column(0, 1)), 15), PaleColour);
    // Rows 13 and 15 lie on either side of the separator and outside both blocks (2 to 12 and 16
    // to 27), so no text can cover the lines there.
    QCOMPARE(colour(right(table.Column(0, 3)), 15), FrameColour);
    // Background in the upper band shows that the strong line after track 3 stays in the lower
    // band.
    QCOMPARE(colour(right(table.Column(0, 3)), 13), vask::FieldGreyBrush.color());
    QCOMPARE(colour(right(table.Column(1, 0)), 15), vask::FieldGreyBrush.color());
    QCOMPARE(colour(right(table.Column(2, 0)), 13), FrameColour);
    QCOMPARE(colour(right(table.Column(2, 0)), 15), FrameColour);
    QCOMPARE(colour(right(table.Column(3, 0)), 15), PaleColour);
    QCOMPARE(colour(right(table.Column(3, 1)), 13), FrameColour);
    // CELL track 1 shows its sub-column: no line between the two; track 0's is hidden.
    QCOMPARE(colour(right(table.Column(4, 1, 0)), 15), vask::FieldRedBrush.color());
    QCOMPARE(colour(right(table.Column(4, 1, 1)), 15), PaleColour);
    QCOMPARE(colour(right(table.Column(4, 0, 0)), 15), PaleColour);
    // Left lines where SOUND, CELL and CAMERA begin, and the band separator.
    QCOMPARE(colour(header->sectionViewportPosition(table.Column(4, 0)), 20), FrameColour);
    QCOMPARE(colour(header->sectionViewportPosition(table.Column(5, 0)), 20), FrameColour);
    QCOMPARE(colour(header->sectionViewportPosition(action1) + 20, 14), FrameColour);
    // The outer frame on the last column is two pixels wide.
    const int last = document.ColumnCount() - 1;
    QCOMPARE(colour(right(last), 15), FrameColour);
    QCOMPARE(colour(right(last) - 1, 15), FrameColour);
    // The third pixel from the edge has to be background again, otherwise a wider frame would pass
    // too.
    QCOMPARE(colour(right(last) - 2, 15), vask::FieldGreenBrush.color());
}

void TestTimeTableHeader::headerStaysThirtyHighWhenZoomed() {
    FreshTable table;
    GridWindow grid;
    grid.view->SetScale(200);
    // Lets events posted by the change of scale be handled before the sizes are read.
    QCoreApplication::processEvents();
    QCOMPARE(grid.header->height(), 30);
    // The model offers a height of 60 at this scale, yet the header has to stay at 30. Its section
    // widths, unlike its height, do come out for the scale of 200, as the next check shows.
    QCOMPARE(grid.view->model()->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize().height(), 60);
    QCOMPARE(grid.header->sectionSize(table.Column(5, 0)), 160);
}

void TestTimeTableHeader::pressesAndDoubleClicks() {
    FreshTable table;
    GridWindow grid;
    QSignalSpy select(grid.header, &TimeTableHeader::SelectLayerKomasSignal);
    QSignalSpy aeCopy(grid.header, &TimeTableHeader::SetConvertedAeCopyDataToClipboardSignal);
    QSignalSpy showHide(grid.header, &TimeTableHeader::ShowHideAfterFirstInlineSignal);
    QWindow* window = grid.window.windowHandle();
    const int column = table.Column(4, 3);
    const QPoint at = InWindow(grid, SectionCentre(grid, column));

    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(select.count(), 1);
    QCOMPARE(select.first().first().toInt(), column);
    QCOMPARE(aeCopy.count(), 0);

    // The window system turns the second press of a double click into the double click.
    QTest::mouseDClick(window, Qt::RightButton, Qt::NoModifier, at);
    // The right double click gives two signals: its first press asks for the copy, and the second,
    // delivered as a double click, asks for show and hide. Since the second doesn't arrive as a
    // plain press, the copy count stays at 1. The select count stays at 1 as well, as only the
    // left button selects.
    QCOMPARE(aeCopy.count(), 1);
    QCOMPARE(aeCopy.first().first().toInt(), column);
    QCOMPARE(showHide.count(), 1);
    QCOMPARE(showHide.first().first().toInt(), column);
    QCOMPARE(select.count(), 1);
}

void TestTimeTableHeader::pressesBesideTheSections() {
    FreshTable table;
    GridWindow grid(QSize(1300, 400));
    TimeTableHeader* header = grid.header;
    const int last = table.Document().ColumnCount() - 1;
    // 40 pixels to the right of the last section, on the empty part of the header where no column
    // lies under the pointer.
    const QPoint beside(header->sectionViewportPosition(last) + header->sectionSize(last) + 40, 20);
    // If the window were too narrow, the point would fall outside the viewport and the zero counts
    // below would prove nothing.
    QVERIFY(beside.x() < header->viewport()->width());
    QSignalSpy select(header, &TimeTableHeader::SelectLayerKomasSignal);
    QSignalSpy aeCopy(header, &TimeTableHeader::SetConvertedAeCopyDataToClipboardSignal);
    QSignalSpy showHide(header, &TimeTableHeader::ShowHideAfterFirstInlineSignal);
    QSignalSpy rename(header, &TimeTableHeader::ChangeLayerNameSignal);
    QSignalSpy reload(header, &TimeTableHeader::ReloadTimeTableSignal);
    QWindow* window = grid.window.windowHandle();
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, InWindow(grid, beside));
    QTest::mouseDClick(window, Qt::RightButton, Qt::NoModifier, InWindow(grid, beside));
    // Counts can't be negative, so a sum of 0 means that none of the five signals came.
    QCOMPARE(select.count() + aeCopy.count() + showHide.count() + rename.count() + reload.count(), 0);
}

// ACTION and both kinds of CELL columns ask for a rename; seconds, frame numbers and SOUND do
// nothing. CAMERA has a different action, covered by cameraCoordinateCycle.
void TestTimeTableHeader::doubleClickActivatesByField_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<bool>("rename");
    QTest::newRow("ACTION") << 0 << 2 << 0 << true;
    QTest::newRow("CELL main") << 4 << 1 << 0 << true;
    QTest::newRow("CELL sub-column") << 4 << 1 << 1 << true;
    QTest::newRow("seconds") << 1 << 0 << 0 << false;
    QTest::newRow("frame numbers") << 2 << 0 << 0 << false;
    QTest::newRow("SOUND") << 3 << 1 << 0 << false;
}

void TestTimeTableHeader::doubleClickActivatesByField() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, inlineIndex);
    QFETCH(bool, rename);
    FreshTable table;
    GridWindow grid;
    // A hidden section has no width and can't be hit, so the sub-column has to be shown for its
    // row. The other rows run with it shown as well.
    table.Document().SetInlineHidden(4, 1, 1, false);
    grid.Reload();
    QSignalSpy renames(grid.header, &TimeTableHeader::ChangeLayerNameSignal);
    QSignalSpy reload(grid.header, &TimeTableHeader::ReloadTimeTableSignal);
    const int column = table.Column(field, track, inlineIndex);
    QTest::mouseDClick(grid.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                       InWindow(grid, SectionCentre(grid, column)));
    QCOMPARE(renames.count(), rename ? 1 : 0);
    if (rename)
        QCOMPARE(renames.first().first().toInt(), column);
    QCOMPARE(reload.count(), 0);
    // The header only asks for the rename by signal and leaves the document alone. Showing the
    // sub-column above must not count as an undo step either.
    QVERIFY(!table.Document().CanUndo());
}

void TestTimeTableHeader::cameraCoordinateCycle() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    GridWindow grid;
    QSignalSpy reload(grid.header, &TimeTableHeader::ReloadTimeTableSignal);
    const int column = table.Column(5, 1);
    // The index is the number of double clicks made so far. The label is empty at 0 and again at
    // 7, where the cycle closes.
    const QStringList labels = {"", "x", "y", "s", "r", "ax", "ay", ""};
    auto labelInk = [&] {
        const QImage image = grid.header->grab().toImage();
        // Each call grabs the header anew, so the ink always belongs to the current state.
        const int right = grid.header->sectionViewportPosition(column) + grid.header->sectionSize(column) - 1;
        // The coordinate label stands right-aligned, 5 pixels in; the name is centred.
        return InkRows(image, right - 18, right - 4).size();
    };
    // With no label yet, the strip has to be free of ink. This shows that the centred name doesn't
    // reach into it, so ink found later is the label's.
    QCOMPARE(labelInk(), 0);
    for (int click = 1; click < labels.size(); ++click) {
        QTest::mouseDClick(grid.window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           InWindow(grid, SectionCentre(grid, column)));
        // Seven kinds, 0 to 6: the sixth double click gives 6 and the seventh gives 7 % 7 = 0.
        QCOMPARE(document.CameraCoordKind(5, 1), click % 7);
        QCOMPARE(reload.count(), click);
        QCOMPARE(labelInk() > 0, !labels.at(click).isEmpty());
    }
    // The cycle belongs to the one track that was clicked; its neighbour keeps kind 0.
    QCOMPARE(document.CameraCoordKind(5, 0), 0);
    // Not an edit: no undo step, nothing modified.
    QVERIFY(!document.CanUndo());
    QVERIFY(!document.IsModified());
}

// A left hold does what a left double click does in that field: a rename request on CELL, one step
// of the coordinate cycle on CAMERA. A right hold expects neither.
void TestTimeTableHeader::tapAndHoldActsAfterALeftPress_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("renames");
    QTest::addColumn<int>("coordKind");
    QTest::newRow("left on CELL") << int(Qt::LeftButton) << 4 << 1 << 0;
    QTest::newRow("left on CAMERA") << int(Qt::LeftButton) << 5 << 0 << 1;
    QTest::newRow("right on CELL") << int(Qt::RightButton) << 4 << 0 << 0;
    QTest::newRow("right on CAMERA") << int(Qt::RightButton) << 5 << 0 << 0;
}

void TestTimeTableHeader::tapAndHoldActsAfterALeftPress() {
    QFETCH(int, button);
    QFETCH(int, field);
    QFETCH(int, renames);
    QFETCH(int, coordKind);
    FreshTable table;
    GridWindow grid;
    QSignalSpy rename(grid.header, &TimeTableHeader::ChangeLayerNameSignal);
    QWindow* window = grid.window.windowHandle();
    const QPoint at = InWindow(grid, SectionCentre(grid, table.Column(field, 0)));
    // Held until the header has been given the tap-and-hold gesture, which Qt starts for any button.
    HoldWatch hold;
    // The watch is declared after the grid and so destroyed before it; Qt drops a destroyed filter
    // object by itself.
    grid.header->installEventFilter(&hold);
    QTest::mousePress(window, Qt::MouseButton(button), Qt::NoModifier, at);
    // The gesture depends on a timer, so the event loop has to run while the button is down.
    // QTRY_VERIFY does that and fails if the gesture doesn't start within its timeout.
    QTRY_VERIFY(hold.started);
    QTest::mouseRelease(window, Qt::MouseButton(button), Qt::NoModifier, at);
    // Checked after the release, so that a second action on letting go would show up as well.
    QCOMPARE(rename.count(), renames);
    QCOMPARE(table.Document().CameraCoordKind(5, 0), coordKind);
    VerifySectionsInOrder(*grid.header);
}

void TestTimeTableHeader::dragMovesCellTrackWithItsData() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const QVector<TrackFill> fills = FillTracks(document, 4);
    // Closes the setup as an undo step of its own. Without it, the first Undo below could take
    // back the names and books along with the move.
    DocumentHolder::CommitEdit();
    GridWindow grid;
    QSignalSpy reload(grid.header, &TimeTableHeader::ReloadTimeTableSignal);

    // Both points are worked out before the press, while the sections still stand in their
    // original places.
    DragSection(grid, table.Column(4, 2), RightPart(grid, table.Column(4, 5)));

    // Track 2 goes to place 5; tracks 3 to 5 move one place left, with their names and books.
    CompareTracks(document, 4, fills, {0, 1, 3, 4, 5, 2, 6});
    QCOMPARE(reload.count(), 1);
    VerifySectionsInOrder(*grid.header);
    // The view's model has to give the new order too, not just the document.
    QCOMPARE(grid.view->model()->headerData(table.Column(4, 5), Qt::Horizontal).toString(), QStringLiteral("n2"));
    // One undo step puts it back.
    QVERIFY(document.Undo());
    CompareTracks(document, 4, fills, {0, 1, 2, 3, 4, 5, 6});
    // This second Undo takes back the setup. Nothing is left after it, which shows that the drag
    // added exactly one step.
    QVERIFY(document.Undo());
    QVERIFY(!document.CanUndo());
}

// Default names expected after the move, by place: "S" and a number for SOUND, a plain number for
// CAMERA.
void TestTimeTableHeader::dragRenamesSoundAndCameraTracks_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("SOUND") << 3 << QStringList{"S1", "S2", "S3"};
    QTest::newRow("CAMERA") << 5 << QStringList{"1", "2", "3"};
}

void TestTimeTableHeader::dragRenamesSoundAndCameraTracks() {
    QFETCH(int, field);
    QFETCH(QStringList, names);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    // Adds a third track behind the two the field starts with, so that a drag can pass over a
    // track in between.
    document.InsertTrack(field, 2, false, false);
    // Names from a file, say; after a move the tracks take their default names in order.
    const QStringList custom = {"voice", "bgm", "extra"};
    for (int track = 0; track < 3; ++track)
        document.SetTrackName(field, track, custom.at(track));
    document.SetCellValue(field, 0, 0, 30, 0, 0, QStringLiteral("first"), 0, 0);
    document.SetBookTexts(field, 0, {QStringLiteral("b0")});
    DocumentHolder::CommitEdit();
    // With one more track the sections reach further right, and the release point has to lie
    // inside the window.
    GridWindow grid(QSize(1400, 400));

    DragSection(grid, table.Column(field, 0), RightPart(grid, table.Column(field, 2)));

    // Cell values and books travel with the track to place 2, while the names don't: each track is
    // named after the place it now has.
    QCOMPARE(document.CellValue(field, 2, 0, 30, 0, 0), QStringLiteral("first"));
    QCOMPARE(document.BookTexts(field, 2), QStringList{"b0"});
    QCOMPARE(NamesOf(document, field), names);
    VerifySectionsInOrder(*grid.header);
    QVERIFY(document.Undo());
    QCOMPARE(document.CellValue(field, 0, 0, 30, 0, 0), QStringLiteral("first"));
    QCOMPARE(document.BookTexts(field, 0), QStringList{"b0"});
    // The same single Undo has to bring back the custom names, so the renaming belongs to the step
    // of the move.
    QCOMPARE(NamesOf(document, field), custom);
}

void TestTimeTableHeader::dragMovesActionTrackLeftwards() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const QVector<TrackFill> fills = FillTracks(document, 0);
    DocumentHolder::CommitEdit();
    GridWindow grid;
    // Dragged leftwards, a section lands on a section when let go over its left part.
    const int target = table.Column(0, 1);
    // A quarter into a section 45 wide is 11 pixels, left of its middle; past the middle, the
    // dragged section would land one place further right. Track 4 takes place 1, and tracks 1 to 3
    // move one place right.
    DragSection(grid, table.Column(0, 4),
                QPoint(grid.header->sectionViewportPosition(target) + grid.header->sectionSize(target) / 4, 20));
    CompareTracks(document, 0, fills, {0, 4, 1, 2, 3, 5, 6});
    QVERIFY(document.Undo());
    CompareTracks(document, 0, fills, {0, 1, 2, 3, 4, 5, 6});
}

// The drop is refused when it lands in another field, even on the directly neighbouring column, as
// with the last ACTION track and the seconds column. Inside CELL, a main column can't be dropped
// on the sub-column of its own track either.
void TestTimeTableHeader::dragOutsideTheFieldSnapsBack_data() {
    QTest::addColumn<int>("fromField");
    QTest::addColumn<int>("fromTrack");
    QTest::addColumn<int>("fromInline");
    QTest::addColumn<int>("toField");
    QTest::addColumn<int>("toTrack");
    QTest::addColumn<int>("toInline");
    QTest::newRow("ACTION onto SOUND") << 0 << 5 << 0 << 3 << 0 << 0;
    QTest::newRow("ACTION onto the seconds column") << 0 << 6 << 0 << 1 << 0 << 0;
    QTest::newRow("CELL onto CAMERA") << 4 << 6 << 0 << 5 << 0 << 0;
    QTest::newRow("CELL onto its own sub-column") << 4 << 2 << 0 << 4 << 2 << 1;
}

void TestTimeTableHeader::dragOutsideTheFieldSnapsBack() {
    QFETCH(int, fromField);
    QFETCH(int, fromTrack);
    QFETCH(int, fromInline);
    QFETCH(int, toField);
    QFETCH(int, toTrack);
    QFETCH(int, toInline);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const QStringList actionNames = NamesOf(document, 0);
    const QStringList cellNames = NamesOf(document, 4);
    GridWindow grid;
    // The last row drops onto this sub-column, which needs a width to be hit.
    document.SetInlineHidden(4, 2, 1, false);
    grid.Reload();
    QSignalSpy reload(grid.header, &TimeTableHeader::ReloadTimeTableSignal);

    DragSection(grid, table.Column(fromField, fromTrack, fromInline),
                RightPart(grid, table.Column(toField, toTrack, toInline)));

    // The header may show the section moved during the drag, but after the release it has to be
    // back in place.
    VerifySectionsInOrder(*grid.header);
    QCOMPARE(NamesOf(document, 0), actionNames);
    QCOMPARE(NamesOf(document, 4), cellNames);
    // No reload request and no undo step: a refused drop must leave no trace, not even an edit
    // that changes nothing.
    QCOMPARE(reload.count(), 0);
    QVERIFY(!document.CanUndo());
}

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below, after the class
// it describes.
LUMO_TEST_MAIN(TestTimeTableHeader)
#include "tst_time_table_header.moc"
