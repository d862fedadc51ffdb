/*
 * Paints single columns of a time table through the delegate into an image and checks the result
 * pixel by pixel. A typical test fills a FreshTable, creates the model and then the delegate, and
 * hands both to PaintedColumn, which runs one whole paint pass in its constructor. The checks then
 * read the finished image: single points for lines and grounds, pixel counts by colour for text,
 * bars and marks, or whole images compared with each other. The pens are set before each test, so
 * the delegate meets distinct line colours from its creation on.
 */
#include "common/test_main.h"
#include "grid_test_support.h"
#include "model/lumo_constants.h"
#include "timetable/time_table_delegate.h"
#include "timetable/time_table_model.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSet>

using namespace application;
using gridtest::Blend;
using gridtest::FreshTable;
using gridtest::ScopedSetting;
using vask::HyphenToken;
using vask::NullCellToken;

namespace {

// Pens told apart by colour: the style pens all share one or two colours by default.
const QColor Frame1(255, 0, 0);
const QColor Frame2(0, 0, 255);
const QColor Pale1(0, 160, 0);
const QColor PaleDash1(255, 0, 255);
// Neither this colour nor CameraGrey is installed by init(); the tests expect the delegate to come
// up with them by itself. With blue at 128 it does not pass CountReddish, which wants blue below
// 80.
const QColor CellReplace(255, 0, 128);
// At 96 in each channel this grey passes the dark test (below 100), so CountDark also counts
// camera marks. Tests that must tell text from marks use CountColour as well, or a lower limit.
const QColor CameraGrey(96, 96, 96);

// White border on all four sides of the image, so strokes that reach past a cell's edge still land
// inside the image.
constexpr int Margin = 10;

// One column of cells painted top to bottom into an image, as the view paints them.
class PaintedColumn {
public:
    // The width comes from the current document, so a table has to be in place before this runs.
    // Pass -1 as top, or a row outside first to last, to paint without a top row. Inside the
    // constructor the name first means the parameter, not the member.
    PaintedColumn(const TimeTableModel& model, TimeTableDelegate& delegate, int column, int first, int last, int top,
                  const QSet<int>& selected = {})
        : first(first)
        , width(vask::FieldColumnWidths.value(application::CurrentDocument()->ColumnAt(column).fieldId))
        , height(model.RowHeight())
        , image(width + 2 * Margin, (last - first + 1) * height + 2 * Margin, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::white);
        QPainter painter(&image);
        // The pass is bracketed as a unit: the delegate learns the row range and the top row
        // before the first cell, and EndPaint() comes after the last. Tests paint several times
        // with one delegate, so each pass has to be closed.
        delegate.BeginPaint(first, last, top);
        for (int frame = first; frame <= last; ++frame) {
            QStyleOptionViewItem option;
            option.rect = Rect(frame);
            // Selection is given by row number, not by index into the painted range: {31} selects
            // row 31 even when painting starts at row 0.
            option.state = selected.contains(frame) ? QStyle::State_Selected : QStyle::State_None;
            delegate.paint(&painter, option, model.index(frame, column));
        }
        delegate.EndPaint();
    }

    // Takes the table's row number. With first = 30, row 32 starts at y = 10 + 2 * height.
    QRect Rect(int frame) const { return QRect(Margin, Margin + (frame - first) * height, width, height); }
    QColor At(int x, int y) const { return image.pixelColor(x, y); }
    // Pixels of the frame's cell (inside its frame lines) for which the test holds.
    template <typename Test>
    int Count(int frame, Test test) const {
        // The inset keeps grid lines out of the counts. Row 35, for example, ends with the red
        // Frame1 line on its bottom pixel, and without the inset CountReddish(35) could not be 0.
        // QRect's right() and bottom() are the last pixels inside, hence the <= in the loops.
        const QRect r = Rect(frame).adjusted(2, 1, -2, -1);
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                count += test(image.pixelColor(x, y)) ? 1 : 0;
        }
        return count;
    }
    int CountColour(int frame, const QColor& colour) const {
        // Comparing rgb() looks at the 8-bit channels and leaves alpha out, which QColor's own ==
        // would include.
        return Count(frame, [&](const QColor& c) { return c.rgb() == colour.rgb(); });
    }
    // Ink of the held-value bar, (134, 162, 164), also where the glyph covers a pixel in part.
    int CountBar(int frame) const {
        return Count(frame, [](const QColor& c) {
            // Full ink gives 134 < 200, 162 > 144 and 164 > 144. White fails the first test, and a
            // neutral grey fails the others because no channel exceeds its red.
            return c.red() < 200 && c.green() > c.red() + 10 && c.blue() > c.red() + 10;
        });
    }
    int CountReddish(int frame) const {
        return Count(frame, [](const QColor& c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; });
    }
    int CountDark(int frame) const {
        return Count(frame, [](const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; });
    }
    // Left and right edge of the dark pixels of the frame's cell; (-1, -1) when there are none.
    QPair<int, int> DarkSpan(int frame) const {
        const QRect r = Rect(frame).adjusted(2, 1, -2, -1);
        int left = -1;
        int right = -1;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                    // -1 marks "nothing found yet" and must not enter the minimum, or left would
                    // stay at -1. The maximum needs no such case, since any x is larger than -1.
                    left = left < 0 ? x : std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return {left, right};
    }

    // Declaration order matters: image is initialised from width and height, so both must stay
    // above it.
    int first;
    int width;
    int height;
    QImage image;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of a _data
// function. The tests keep their FreshTable as a local, so it is gone by the time cleanup()
// destroys the delegate and the model.
class TestTimeTableDelegate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frameLinesByRow_data();
    void frameLinesByRow();
    void rightAndLeftLines_data();
    void rightAndLeftLines();
    void groundsAndTints();
    void heldValuesAndTheTopRow();
    void nullCellEndsTheBars();
    void cellValueBoldBesideItsActionTrack();
    void repeatMarks();
    void soundDialogueSpreadOverTheRun();
    void soundRunWithoutDialogueDrawsNoCharacters();
    void moveEntries();
    void cameraWorkMarksAndCoordinates();
    void cameraCodes_data();
    void cameraCodes();
    void cameraTextInstruction();
    void onionSkin_data();
    void onionSkin();
    void cellReplaceLine();
    void counterTexts();
    void repaintAfterAnEditShowsIt();

private:
    // Filled by each test after its first edits to the table, model before delegate. Later edits
    // in a test go straight to the table, and the next PaintedColumn has to show them.
    QScopedPointer<TimeTableModel> model;
    QScopedPointer<TimeTableDelegate> delegate;
    // Holds the pen settings for the length of one test; clearing the list drops the last
    // references and destroys them.
    QList<QSharedPointer<ScopedSetting>> pens;
};

void TestTimeTableDelegate::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTableDelegateTest"));
    gridtest::InitTexts();
}

// Starts from a reset document, so no values, memos or hidden columns carry over from the test
// before. The pens are set here because each delegate is created later, inside the test.
void TestTimeTableDelegate::init() {
    application::DocumentHolder::ResetDocument();
    pens = {
        QSharedPointer<ScopedSetting>::create(QStringLiteral("AppStyleFrame1Pen"), gridtest::StylePen(Frame1, 1)),
        QSharedPointer<ScopedSetting>::create(QStringLiteral("AppStyleFrame2Pen"), gridtest::StylePen(Frame2, 2)),
        QSharedPointer<ScopedSetting>::create(QStringLiteral("AppStyleFramePale1Pen"), gridtest::StylePen(Pale1, 1)),
        QSharedPointer<ScopedSetting>::create(QStringLiteral("AppStyleFramePaleDash1Pen"),
                                              gridtest::StylePen(PaleDash1, 1)),
    };
}

// Tears down in the reverse order of creation: the delegate first, then the model, and the pen
// settings last, so neither object outlives the pens it was created under.
void TestTimeTableDelegate::cleanup() {
    delegate.reset();
    model.reset();
    pens.clear();
}

// Rows are counted from the start of the sheet, which opens with a head of 24 rows. Frame n of the
// time table is therefore row 24 + n - 1, and the last of the first six frames is row 29.
void TestTimeTableDelegate::frameLinesByRow_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("frame");
    // 0 none, 1 AppStyleFrame1Pen at top, 2 AppStyleFrame2Pen at top + 2.
    QTest::addColumn<int>("topLine");
    QTest::addColumn<QColor>("bottom");

    // A default QColor is invalid; the test reads it as "none of the four pens here".
    const QColor none;
    QTest::newRow("row 0: no top line") << 0 << 0 << 0 << Pale1;
    QTest::newRow("row 24: first frame of six seconds") << 0 << 24 << 2 << Pale1;
    QTest::newRow("row 23: end of the head") << 0 << 23 << 0 << Frame2;
    // A boundary may be drawn from both sides: row 47 closes the second with a bottom line and row
    // 48 opens the next one with a top line.
    QTest::newRow("row 48: first frame of a second") << 0 << 48 << 1 << Pale1;
    QTest::newRow("row 47: last frame of a second") << 0 << 47 << 0 << Frame1;
    QTest::newRow("row 29: six frames") << 0 << 29 << 0 << Frame1;
    QTest::newRow("row 35: twelve frames") << 0 << 35 << 0 << Frame1;
    QTest::newRow("row 41: eighteen frames") << 0 << 41 << 0 << Frame1;
    // 24 + 6 * 24 - 1 = 167: the last row of six seconds. Rows 168 to 191 form the tail, which
    // closes with the same pen.
    QTest::newRow("row 167: end of six seconds") << 0 << 167 << 0 << Frame2;
    QTest::newRow("last row") << 0 << 191 << 0 << Frame2;
    QTest::newRow("ACTION between lines") << 0 << 30 << 0 << Pale1;
    // The dashed pen is sampled at the middle of the cell, so the expected colour depends on a
    // dash, not a gap, falling there.
    QTest::newRow("SOUND between lines") << 3 << 30 << 0 << PaleDash1;
    QTest::newRow("CELL between lines") << 4 << 30 << 0 << Pale1;
    QTest::newRow("seconds column between lines") << 1 << 30 << 0 << none;
    QTest::newRow("frame numbers between lines") << 2 << 30 << 0 << none;
    QTest::newRow("frame numbers at a second") << 2 << 47 << 0 << Frame1;
}

void TestTimeTableDelegate::frameLinesByRow() {
    QFETCH(int, field);
    QFETCH(int, frame);
    QFETCH(int, topLine);
    QFETCH(QColor, bottom);
    FreshTable table;
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, table.Column(field), frame, frame, -1);
    const QRect r = painted.Rect(frame);
    const int x = r.center().x();
    const QColor top = painted.At(x, r.top());
    const QColor lowered = painted.At(x, r.top() + 2);
    // Both comparisons run for each data row, so a topLine of 0 proves that both lines are
    // missing, and 1 or 2 also proves that the other one is.
    QCOMPARE(top.rgb() == Frame1.rgb(), topLine == 1);
    QCOMPARE(lowered.rgb() == Frame2.rgb(), topLine == 2);
    if (bottom.isValid()) {
        QCOMPARE(painted.At(x, r.bottom()), bottom);
    } else {
        // The ground colour differs by column, so absence is checked against the four pens instead
        // of against one expected colour.
        const QColor below = painted.At(x, r.bottom());
        for (const QColor& pen : {Frame1, Frame2, Pale1, PaleDash1})
            QVERIFY(below.rgb() != pen.rgb());
    }
}

// Tracks count from 0, so track 3 closes the first group of four. An inlineIndex of 0 is the main
// column and 1 its sub-column. Row 29 is used throughout because its bottom line is Frame1, which
// shows through where a pale right line stops short.
void TestTimeTableDelegate::rightAndLeftLines_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<bool>("subShown");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QColor>("right");
    // The right line stops one pixel short of the bottom.
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<QColor>("left");

    const QColor none;
    QTest::newRow("ACTION track 3 ends a group of four") << 0 << 3 << 0 << false << 29 << Frame1 << false << none;
    QTest::newRow("ACTION track 2: pale, shortened") << 0 << 2 << 0 << false << 29 << Pale1 << true << none;
    QTest::newRow("ACTION last track") << 0 << 6 << 0 << false << 29 << Frame1 << false << none;
    QTest::newRow("ACTION column 0") << 0 << 0 << 0 << false << 29 << Pale1 << true << Frame2;
    QTest::newRow("CELL main, sub-column shown: dashed") << 4 << 1 << 0 << true << 29 << PaleDash1 << false << none;
    QTest::newRow("CELL main, sub-column hidden") << 4 << 1 << 0 << false << 29 << Pale1 << true << none;
    QTest::newRow("CELL sub-column") << 4 << 1 << 1 << true << 29 << Pale1 << false << none;
    QTest::newRow("CELL sub-column of a fourth track") << 4 << 3 << 1 << true << 29 << Frame1 << false << none;
    QTest::newRow("first CELL column") << 4 << 0 << 0 << false << 29 << Pale1 << true << Frame1;
    QTest::newRow("first SOUND column") << 3 << 0 << 0 << false << 29 << Pale1 << true << Frame1;
    QTest::newRow("last column: outer frame") << 5 << 1 << 0 << false << 29 << Frame2 << false << none;
    QTest::newRow("frame numbers") << 2 << 0 << 0 << false << 29 << Frame1 << false << none;
}

void TestTimeTableDelegate::rightAndLeftLines() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, inlineIndex);
    QFETCH(bool, subShown);
    QFETCH(int, frame);
    QFETCH(QColor, right);
    QFETCH(bool, shortened);
    QFETCH(QColor, left);
    FreshTable table;
    // Done before Column() looks up the index and before the model is created, so both see the
    // final set of shown columns.
    if (field == vask::CellFieldId)
        table.Document().SetInlineHidden(field, track, 1, !subShown);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, table.Column(field, track, inlineIndex), frame, frame, -1);
    const QRect r = painted.Rect(frame);
    QCOMPARE(painted.At(r.right(), r.center().y()), right);
    // One pixel above the bottom the line must still be there, even when shortened. Together with
    // the next check this pins the gap to exactly one pixel.
    QCOMPARE(painted.At(r.right(), r.bottom() - 1), right);
    // Row 29 ends six frames with AppStyleFrame1Pen, so a shortened line leaves that colour.
    QCOMPARE(painted.At(r.right(), r.bottom()).rgb() == right.rgb(), !shortened || right == Frame1);
    // The Frame2 line is read one pixel further in than the Frame1 line. With no left line
    // expected, the check rules out Frame1 alone.
    if (left == Frame2)
        QCOMPARE(painted.At(r.left() + 1, r.center().y()), Frame2);
    else if (left == Frame1)
        QCOMPARE(painted.At(r.left(), r.center().y()), Frame1);
    else
        QVERIFY(painted.At(r.left(), r.center().y()).rgb() != Frame1.rgb());
}

// Rows 27 to 31 each carry at most one extra layer, so each tint can be checked as a blend of the
// sheet colour and that layer. Memos, attention and the sheet colour are set before the model and
// delegate exist.
void TestTimeTableDelegate::groundsAndTints() {
    FreshTable table(6);
    table.Document().SetTimeTableColor(9); // outside the table of colours: colour 0
    const int action = table.Column(vask::ActionFieldId, 1);
    vask::PLumoMemoInfo memo;
    memo.layers.append({QImage(10, 10, vask::PLumoMemoInfo::Layer::Format), true, 100});
    memo.color = 2;
    table.Document().SetCellMemo(vask::ActionFieldId, 1, 0, 27, 0, memo);
    // The same memo object is reused with another colour. Row 27 is still expected to show colour
    // 2, so the stored memo must not follow this change.
    memo.color = 14; // outside the memo colours: colour 0
    table.Document().SetCellMemo(vask::ActionFieldId, 1, 0, 28, 0, memo);
    table.Document().SetAttention(vask::ActionFieldId, 1, 0, 29, 0, true);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, action, 0, 191, -1, {31});

    const QColor sheet = vask::SheetColors.at(0);
    const QColor background = vask::DefaultBackgroundColor;
    // Sampled five pixels down because row 24 draws its Frame2 line around top + 2, and four
    // pixels in to stay off the left line.
    auto ground = [&](int frame) { return painted.At(painted.Rect(frame).left() + 4, painted.Rect(frame).top() + 5); };
    QCOMPARE(ground(5), Blend({vask::DummyFrameBrush.color()}));
    QCOMPARE(ground(24), Blend({sheet}));
    QCOMPARE(ground(47), Blend({sheet}));
    // Grounds alternate by second: rows 24 to 47 take the sheet colour, 48 to 71 the background,
    // and from 72 it is the sheet colour again.
    QCOMPARE(ground(48), Blend({background}));
    QCOMPARE(ground(72), Blend({sheet}));
    QCOMPARE(ground(168), Blend({vask::DummyFrameBrush.color()}));
    QColor tint = vask::MemoBackgroundColors.at(2);
    // Memo tints lie over the sheet at about a quarter strength (64 of 255), so the expected
    // colour is a blend, not the memo colour itself.
    tint.setAlpha(64);
    QCOMPARE(ground(27), Blend({sheet, tint}));
    tint = vask::MemoBackgroundColors.at(0);
    tint.setAlpha(64);
    QCOMPARE(ground(28), Blend({sheet, tint}));
    QCOMPARE(ground(29), Blend({sheet, vask::AttentionBrush.color()}));
    QCOMPARE(ground(31), Blend({sheet, vask::SelectionBrush.color()}));
}

// A value is drawn on its own row, and the rows below it show a bar until something ends the hold.
// The row passed as top is the exception: it names the held drawing, so the name stays readable
// after the value has scrolled away.
void TestTimeTableDelegate::heldValuesAndTheTopRow() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    table.Set(action, 30, QStringLiteral("12"), 0, 0, 1);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, action, 30, 35, 33);
    QVERIFY(painted.CountReddish(30) > 0);
    QCOMPARE(painted.CountBar(30), 0);
    // Row 33 is left out because it is the top row in this pass and has its own checks below.
    for (int frame : {31, 32, 34, 35}) {
        QVERIFY2(painted.CountBar(frame) > 0, qPrintable(QString::number(frame)));
        QCOMPARE(painted.CountReddish(frame), 0);
    }
    // The top row names the drawing held there, white on orange.
    const QRect top = painted.Rect(33);
    QCOMPARE(painted.At(top.left() + 3, top.top() + 2), Blend({vask::SheetColors.at(0), vask::HeldValueBrush.color()}));
    QVERIFY(painted.Count(33, [](const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }) > 0);
    QCOMPARE(painted.CountBar(33), 0);

    // Without a top row the same frame shows the bar.
    const PaintedColumn scrolled(*model, *delegate, action, 30, 35, 20);
    // Row 20 lies outside the painted range, so row 33 is an ordinary held row here. The delegate
    // must not keep the top row of the pass before.
    QVERIFY(scrolled.CountBar(33) > 0);
}

void TestTimeTableDelegate::nullCellEndsTheBars() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    table.Set(action, 30, QStringLiteral("4"));
    table.Set(action, 33, NullCellToken);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    // Row 36 is passed as the top row so that the loop also covers the naming: after a null cell
    // there is nothing held to name, and the row must stay empty.
    const PaintedColumn painted(*model, *delegate, action, 30, 37, 36);
    QVERIFY(painted.CountBar(31) > 0);
    QVERIFY(painted.CountDark(33) > 0); // the null cell's mark
    for (int frame : {34, 35, 36, 37}) {
        QCOMPARE(painted.CountBar(frame), 0);
        QCOMPARE(painted.CountDark(frame), 0);
    }
}

// The weight of the text is not read directly. The same CELL value is painted three times with a
// different ACTION value beside it, and the images are compared: a drawing number must change the
// picture, a tick must look the same as no value.
void TestTimeTableDelegate::cellValueBoldBesideItsActionTrack() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    const int cell = table.Column(vask::CellFieldId);
    table.Set(cell, 30, QStringLiteral("3"));
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    // Edits the table after the model and delegate were created, so each call also relies on the
    // next paint picking up the new value. The returned QImage shares its pixels by reference
    // count and outlives the temporary column.
    auto paintCell = [&](const QString& actionValue) {
        table.Set(action, 30, actionValue);
        return PaintedColumn(*model, *delegate, cell, 30, 30, -1).image;
    };
    const QImage beside5 = paintCell(QStringLiteral("5"));
    const QImage besideTick = paintCell(vask::Tick1Token);
    const QImage besideNothing = paintCell(QString(""));
    QVERIFY(beside5 != besideNothing);
    QCOMPARE(besideTick, besideNothing);
}

// The drawing 7 sits on row 38, above the first painted row, so the delegate has to look past the
// painted range to find what the repeat run holds.
void TestTimeTableDelegate::repeatMarks() {
    FreshTable table;
    const int action = table.Column(vask::ActionFieldId);
    table.Set(action, 38, QStringLiteral("7"));
    for (int frame = 40; frame <= 44; ++frame)
        table.Set(action, frame, HyphenToken, 1, 1);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, action, 40, 44, 42);
    const QColor yellow = Blend({vask::SheetColors.at(0), vask::HyphenRunBrush.color()});
    for (int frame = 40; frame <= 44; ++frame) {
        const QRect r = painted.Rect(frame);
        // The top row lays the held-value brush over the yellow, so its ground is checked
        // separately below.
        if (frame != 42)
            QCOMPARE(painted.At(r.left() + 3, r.top() + 2), yellow);
    }
    QVERIFY(painted.CountDark(40) > 0); // "rep"
    QCOMPARE(painted.CountBar(40), 0);
    for (int frame : {41, 43, 44}) {
        QVERIFY(painted.CountBar(frame) > 0);
        QCOMPARE(painted.CountDark(frame), 0);
    }
    // On the top row the mark gives way to the drawing held there.
    const QRect top = painted.Rect(42);
    // The layers are listed from the bottom up: the yellow of the run stays under the orange,
    // which is therefore not the same colour as on a row without a run.
    QCOMPARE(painted.At(top.left() + 3, top.top() + 2),
             Blend({vask::SheetColors.at(0), vask::HyphenRunBrush.color(), vask::HeldValueBrush.color()}));
}

void TestTimeTableDelegate::soundDialogueSpreadOverTheRun() {
    FreshTable table;
    const int sound = table.Column(vask::SoundFieldId);
    table.Set(sound, 30, QStringLiteral("Ann"));
    // The name is the cell's first entry and the dialogue, at index 1, its second. Four characters
    // over the four body rows 31 to 34 give one character to each row.
    table.Document().SetCellValueAtColumn(sound, 30, 0, 1, QStringLiteral("abcd"), 0, 0);
    for (int frame = 31; frame <= 34; ++frame)
        table.Set(sound, frame, HyphenToken);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, sound, 30, 35, -1);
    const QRect head = painted.Rect(30);
    QCOMPARE(painted.At(head.left() + 2, head.top() + 2),
             Blend({vask::SheetColors.at(0), vask::RunHeadBrushes.at(0).color()}));
    QVERIFY(painted.CountDark(30) > 0);
    const QFontMetrics metrics(model->CellFont());
    for (int frame = 31; frame <= 34; ++frame) {
        const QRect r = painted.Rect(frame);
        QCOMPARE(painted.At(r.left() + 2, r.top() + 2),
                 Blend({vask::SheetColors.at(0), vask::RunBodyBrushes.at(0).color()}));
        // The ink's extent stands in for reading the glyph: narrower than "ab" means a single
        // character, and the midpoint may be off by two pixels for rounding and uneven glyph
        // shapes.
        const QPair<int, int> span = painted.DarkSpan(frame);
        QVERIFY2(span.first >= 0, qPrintable(QString::number(frame)));
        // One character, centred.
        QVERIFY(span.second - span.first + 1 < metrics.horizontalAdvance(QStringLiteral("ab")));
        QVERIFY(std::abs((span.first + span.second) / 2 - r.center().x()) <= 2);
    }
    // Row 35 follows the run, so the dialogue must not spill over its end.
    QCOMPARE(painted.CountDark(35), 0);
}

// Counterpart to the dialogue test: the name on the head row must not be spread over the body. It
// uses track 1, which also checks that the run colour is picked by track.
void TestTimeTableDelegate::soundRunWithoutDialogueDrawsNoCharacters() {
    FreshTable table;
    const int sound = table.Column(vask::SoundFieldId, 1);
    table.Set(sound, 30, QStringLiteral("Ben"));
    for (int frame = 31; frame <= 34; ++frame)
        table.Set(sound, frame, HyphenToken);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, sound, 30, 34, -1);
    QVERIFY(painted.CountDark(30) > 0);
    for (int frame = 31; frame <= 34; ++frame) {
        QCOMPARE(painted.CountDark(frame), 0);
        const QRect r = painted.Rect(frame);
        // The odd track's colour.
        QCOMPARE(painted.At(r.left() + 2, r.top() + 2),
                 Blend({vask::SheetColors.at(0), vask::RunBodyBrushes.at(1).color()}));
    }
}

// The fourth argument of Set() decides how a sub-column entry is drawn: with 1 it is a move with a
// coloured run, with 2 a plain typed number, and with 3 neither text nor ground appears.
void TestTimeTableDelegate::moveEntries() {
    FreshTable table;
    // Shows the sub-column before either index is looked up, as the test paints both it and the
    // main column.
    table.Document().SetInlineHidden(vask::CellFieldId, 0, 1, false);
    const int main = table.Column(vask::CellFieldId);
    const int moves = table.Column(vask::CellFieldId, 0, 1);
    table.Set(moves, 30, QStringLiteral("A"), 1);
    table.Document().SetCellValueAtColumn(moves, 30, 0, 1, QStringLiteral("A-B"), 1, 0);
    for (int frame = 31; frame <= 33; ++frame)
        table.Set(moves, frame, HyphenToken, 1);
    table.Set(moves, 36, QStringLiteral("9"), 2);
    table.Set(moves, 38, QStringLiteral("7"), 3);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, moves, 30, 38, -1);
    const QColor sheet = vask::SheetColors.at(0);
    auto ground = [&](int frame) { return painted.At(painted.Rect(frame).left() + 2, painted.Rect(frame).top() + 2); };
    // The head of a move uses the first brush and the rows after it the second, in the way sound
    // runs separate head and body.
    QCOMPARE(ground(30), Blend({sheet, vask::IdOneBrushes.at(0).color()}));
    QCOMPARE(ground(31), Blend({sheet, vask::IdOneBrushes.at(1).color()}));
    QVERIFY(painted.CountDark(30) > 0);
    QCOMPARE(painted.CountDark(31), 0);
    QCOMPARE(painted.CountDark(32), 0);
    QVERIFY(painted.CountDark(33) > 0); // the move's label on its last frame
    QVERIFY(painted.CountDark(36) > 0); // a typed number
    QCOMPARE(painted.CountDark(38), 0); // another id draws nothing
    QCOMPARE(ground(38), Blend({sheet}));

    // The main column beside a filled sub-column is tinted.
    const PaintedColumn beside(*model, *delegate, main, 30, 31, -1);
    // The tint is checked on row 31, where the main column has no value of its own; the entry in
    // the sub-column is enough to cause it.
    QCOMPARE(beside.At(beside.Rect(31).left() + 3, beside.Rect(31).top() + 2),
             Blend({sheet, vask::CellSecondInlineBrush.color()}));
}

void TestTimeTableDelegate::cameraWorkMarksAndCoordinates() {
    FreshTable table;
    const int camera = table.Column(vask::CameraFieldId);
    table.Document().SetCameraCoordKind(vask::CameraFieldId, 0, 1);
    table.Set(camera, 60, QStringLiteral("12"));
    for (int frame = 60; frame <= 63; ++frame) {
        // Row 60 keeps its instruction "12" and the rows after it continue the run. The coordinate
        // goes into the second entry of all four rows, since each one shows its own.
        if (frame > 60)
            table.Set(camera, frame, HyphenToken);
        table.Document().SetCellValueAtColumn(camera, frame, 0, 1, QString::number(frame) + QStringLiteral(".0"), 0, 0);
    }
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, camera, 60, 64, -1);
    for (int frame = 60; frame <= 63; ++frame) {
        const QRect r = painted.Rect(frame);
        int reds = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            // Scans right of the middle, clear of the grey mark. The limits also leave out the
            // bottom row and the right edge, because a pure red Frame1 line would pass this colour
            // test.
            for (int x = r.center().x() + 6; x < r.right() - 1; ++x) {
                const QColor c = painted.At(x, y);
                reds += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
            }
        }
        QVERIFY2(reds > 0, qPrintable(QString::number(frame)));
        QCOMPARE(painted.At(r.center().x(), r.center().y()), CameraGrey);
    }
    // The mark ends with the run: row 64 has no hyphen.
    QCOMPARE(painted.CountColour(64, CameraGrey), 0);
}

// Each code heads a run of three rows, 60 to 62. The mark flag applies to all three, while labels
// holds one flag per row, so code 5 expects label text on rows 60 and 61 but not on 62.
void TestTimeTableDelegate::cameraCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QList<bool>>("labels");

    QTest::newRow("95: run arrow") << "95" << true << QList<bool>{true, false, false};
    QTest::newRow("96: nothing") << "96" << false << QList<bool>{false, false, false};
    QTest::newRow("-1: nothing") << "-1" << false << QList<bool>{false, false, false};
    QTest::newRow("69: bar without a label") << "69" << true << QList<bool>{false, false, false};
    QTest::newRow("5: two label lines") << "5" << true << QList<bool>{true, true, false};
}

void TestTimeTableDelegate::cameraCodes() {
    QFETCH(QString, code);
    QFETCH(bool, mark);
    QFETCH(QList<bool>, labels);
    FreshTable table;
    const int camera = table.Column(vask::CameraFieldId);
    table.Set(camera, 60, code);
    table.Set(camera, 61, HyphenToken);
    table.Set(camera, 62, HyphenToken);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, camera, 60, 62, -1);
    for (int frame = 60; frame <= 62; ++frame) {
        QCOMPARE(painted.CountColour(frame, CameraGrey) > 0, mark);
        const QRect r = painted.Rect(frame);
        // The label stands at the left; the marks keep to the middle.
        int dark = 0;
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            for (int x = r.left() + 2; x < r.left() + 20; ++x) {
                const QColor c = painted.At(x, y);
                // The limit is 60 rather than the usual 100 so that CameraGrey (96) cannot be
                // taken for label ink.
                dark += c.red() < 60 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
            }
        }
        // Index 0 belongs to row 60, so each labels list needs three entries; at() does not allow
        // an index past the end.
        QCOMPARE(dark > 0, labels.at(frame - 60));
    }
}

void TestTimeTableDelegate::cameraTextInstruction() {
    FreshTable table;
    const int camera = table.Column(vask::CameraFieldId);
    // Captures the fixture, not its current pointers, so it may be written before the model and
    // delegate are created as long as it is called after. Each call sets the head and paints in
    // one go, so the two calls inside one QCOMPARE cannot mix their edits.
    auto paint = [&](const QString& head, int id) {
        table.Set(camera, 60, head, id);
        table.Set(camera, 61, HyphenToken, id);
        return PaintedColumn(*model, *delegate, camera, 60, 61, -1);
    };
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    // A head that is not a number is the fade in.
    QCOMPARE(paint(QStringLiteral("abc"), 0).image, paint(QStringLiteral("0"), 0).image);
    const PaintedColumn text = paint(QStringLiteral("pan"), 1);
    QVERIFY(text.CountDark(60) > 0);
    // CountDark also accepts the camera grey, so this line is what proves that the dark pixels
    // above are text and not a mark.
    QCOMPARE(text.CountColour(60, CameraGrey), 0);
    const QRect r = text.Rect(61);
    QCOMPARE(text.At(r.center().x(), r.center().y()), CameraGrey);
    // Five pixels beside the middle the grey is gone: the continuation row has a thin line, not a
    // wide bar.
    QVERIFY(text.At(r.center().x() + 5, r.center().y()).rgb() != CameraGrey.rgb());
}

// The previous drawing may show through in one case: the setting is on, a time table comes before
// the current one, and its drawing differs. The other three rows each break one of these
// conditions.
void TestTimeTableDelegate::onionSkin_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("shown");

    QTest::newRow("2 under 3") << true << "2" << 1 << true;
    QTest::newRow("3 under 3") << true << "3" << 1 << false;
    QTest::newRow("setting off") << false << "2" << 1 << false;
    QTest::newRow("the first time table") << true << "2" << 0 << false;
}

void TestTimeTableDelegate::onionSkin() {
    QFETCH(bool, on);
    QFETCH(QString, previous);
    QFETCH(int, current);
    QFETCH(bool, shown);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const int action = table.Column(vask::ActionFieldId);
    // Written while the first time table is still current. The later "3" goes in after the switch
    // to index 1, so the two tables hold different drawings on the same row.
    table.Set(action, 30, previous);
    document.AddTimeTable(QStringLiteral("u"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(1);
    table.Set(action, 30, QStringLiteral("3"));
    document.SetCurrentTimeTableIndex(current);
    // Set before the delegate is created, like the pens. As a local it is destroyed at the end of
    // the test, before cleanup() runs.
    ScopedSetting onion(QStringLiteral("AppIsOnionSkin"), on);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, action, 30, 30, -1);
    // Black or grey ink has equal channels and gives a difference of 0, so the current drawing
    // does not count; the onion skin's ink has to be clearly redder than green.
    const int onionPixels = painted.Count(30, [](const QColor& c) { return c.red() - c.green() > 60; });
    QCOMPARE(onionPixels > 0, shown);
}

// The line runs down the right edge through row 30, crosses along the bottom of that row, and goes
// on down the left edge from row 31. Each part is checked on both sides of the cell, so a line
// drawn on both edges would fail.
void TestTimeTableDelegate::cellReplaceLine() {
    FreshTable table;
    table.Document().SetCellReplaceFrame(vask::CellFieldId, 2, 30);
    const int main = table.Column(vask::CellFieldId, 2);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn painted(*model, *delegate, main, 0, 40, -1);
    for (int frame : {0, 12, 29, 30}) {
        const QRect r = painted.Rect(frame);
        QCOMPARE(painted.At(r.right() - 1, r.center().y()), CellReplace);
        QVERIFY(painted.At(r.left() + 1, r.center().y()).rgb() != CellReplace.rgb());
    }
    const QRect at = painted.Rect(30);
    QCOMPARE(painted.At(at.center().x(), at.bottom()), CellReplace);
    for (int frame : {31, 40}) {
        const QRect r = painted.Rect(frame);
        QCOMPARE(painted.At(r.left() + 1, r.center().y()), CellReplace);
        QVERIFY(painted.At(r.right() - 1, r.center().y()).rgb() != CellReplace.rgb());
    }
}

// Rows 44 to 47 are the end of the first second: the page label stands on row 46 and the number of
// the second on its last row, 47. The frame numbers start at 1 on row 24.
void TestTimeTableDelegate::counterTexts() {
    FreshTable table;
    const QColor secondText(100, 121, 123);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    const PaintedColumn seconds(*model, *delegate, table.Column(1), 44, 47, -1);
    QCOMPARE(seconds.CountDark(44), 0);
    QCOMPARE(seconds.CountDark(45), 0);
    // The tolerance of 30 per channel also takes in glyph pixels that are slightly blended with
    // the ground; red, for example, may lie between 71 and 129.
    auto inked = [&](const PaintedColumn& painted, int frame) {
        return painted.Count(frame, [&](const QColor& c) {
            return std::abs(c.red() - secondText.red()) < 30 && std::abs(c.green() - secondText.green()) < 30 &&
                   std::abs(c.blue() - secondText.blue()) < 30;
        });
    };
    QVERIFY(inked(seconds, 46) > 0); // page label
    QVERIFY(inked(seconds, 47) > 0); // seconds number
    const PaintedColumn numbers(*model, *delegate, table.Column(2), 24, 27, -1);
    // Only the even frame numbers show: 2 and 4.
    QCOMPARE(inked(numbers, 24), 0);
    // Row 25 is frame 25 - 24 + 1 = 2, and row 27 is frame 4.
    QVERIFY(inked(numbers, 25) > 0);
    QCOMPARE(inked(numbers, 26), 0);
    QVERIFY(inked(numbers, 27) > 0);
}

// One model and one delegate serve all paints here, while the edits lie far outside the painted
// rows. Anything remembered from an earlier pass about held drawings or run ends must therefore
// not survive an edit. Undoing an edit has to bring back the identical image.
void TestTimeTableDelegate::repaintAfterAnEditShowsIt() {
    // A long table: the held drawing and the run ends lie thousands of rows from the painted ones.
    FreshTable table(600);
    vask::LumoDocument& document = table.Document();
    const int action = table.Column(vask::ActionFieldId);
    const int camera = table.Column(vask::CameraFieldId);
    table.Set(action, 30, QStringLiteral("8"));
    table.Set(camera, 30, QStringLiteral("0"));
    for (int frame = 31; frame < document.RowCount(); ++frame)
        table.Set(camera, frame, HyphenToken);
    model.reset(new TimeTableModel(nullptr));
    delegate.reset(new TimeTableDelegate(nullptr));
    // Both values sit on row 30, so the delegate has to find them 11970 rows above this one; the
    // end of the camera run lies beyond row 14000.
    const int top = 12000;
    auto paintAction = [&] { return PaintedColumn(*model, *delegate, action, top, top + 2, top); };
    auto paintCamera = [&] { return PaintedColumn(*model, *delegate, camera, top, top + 2, top); };
    const QImage held8 = paintAction().image;
    QVERIFY(paintAction().Count(
                top, [](const QColor& c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }) > 0);
    // A value far above changes the drawing held at the top.
    table.Set(action, 5000, QStringLiteral("9"));
    // The nearest value above wins: the 9 on row 5000 replaces the 8 from row 30 in the name on
    // the top row.
    QVERIFY(paintAction().image != held8);
    table.Set(action, 5000, QString(""));
    QCOMPARE(paintAction().image, held8);
    // Nothing held any more: no bar, no name.
    table.Set(action, 30, QString(""));
    const PaintedColumn empty = paintAction();
    QCOMPARE(empty.CountBar(top + 1), 0);
    QCOMPARE(empty.CountDark(top), 0);

    // The fade in reaches the last row; cutting it far below changes its width at the top.
    const QImage longRun = paintCamera().image;
    // The run now ends on row 13999 and is 13970 rows long. Row 12000 is still 11970 rows into it,
    // but that is a larger share of the shorter run, so the fade is drawn with another width.
    table.Set(camera, 14000, QString(""));
    QVERIFY(paintCamera().image != longRun);
    table.Set(camera, 14000, HyphenToken);
    QCOMPARE(paintCamera().image, longRun);
}

// The include after this line is required because the Q_OBJECT class is defined in a .cpp file, so
// its generated code has to be compiled in here.
LUMO_TEST_MAIN(TestTimeTableDelegate)
#include "tst_time_table_delegate.moc"
