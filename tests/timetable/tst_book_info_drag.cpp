/*
 * Checks where book texts end up when a mark is dragged over the strip or a row is dragged in the
 * list editor. A drag may keep the calling code busy until the button is released, so each test
 * first sets up a timer that will move and release the pointer, and only then presses. Mark tests
 * read the document right after the drop and use undo to see how many steps it made. Row tests
 * press OK first, since the dialog holds its changes until then.
 */
#include "book_test_support.h"
#include "common/test_main.h"
#include "timetable/book_info_edit_dialog.h"
#include "timetable/book_info_table_widget.h"

#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QWindow>

// Real drags of book marks and of book rows. The offscreen platform ends every drag at once, so
// CTest runs this one on the minimal platform, whose drag follows the pointer like a desktop's.
// The pointer goes through the window system's road, so the drag sees the buttons held. The
// minimal screen is 240 x 320 and gestures start only on it: the marks held lie at its left.

using namespace application;
using booktest::ButtonNamed;
using booktest::GridWindow;
using booktest::TextDialogPlayer;
using booktest::TypeAndOk;
using gridtest::FreshTable;

namespace {

// Numbers the texts by starting position, so the expected lists show directly which entry moved
// where.
QStringList Numbered(int count) {
    QStringList texts;
    for (int entry = 0; entry < count; ++entry)
        texts.append(QString::number(entry));
    return texts;
}

// Holds the left button on a point of the strip until the tap-and-hold starts the drag, then
// moves the pointer over the target and lets go there (the right button pressed on the way when
// rightHeld). Returns whether a drag ran.
bool DragInStrip(const GridWindow& grid, const QPoint& from, const QPoint& to, bool rightHeld) {
    QWindow* window = grid.window.windowHandle();
    // Events are sent to the top-level window, so points on the strip have to be converted to that
    // window's coordinates.
    auto inWindow = [&grid](const QPoint& point) { return grid.strip->mapTo(&grid.window, point); };
    bool played = false;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        // The strip has a QDrag child once its drag has begun. Until then each tick returns and
        // waits. The played flag keeps later ticks, which can arrive while the moves below are
        // being handled, from playing the gesture twice.
        if (played || grid.strip->findChild<QDrag*>() == nullptr)
            return;
        played = true;
        QTest::mouseMove(window, inWindow((from + to) / 2));
        QTest::mouseMove(window, inWindow(to));
        // The move by one pixel comes after the right button goes down, so the strip is sent a
        // drag move with both buttons held before the drop.
        if (rightHeld) {
            QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow(to));
            QTest::mouseMove(window, inWindow(to + QPoint(1, 0)));
        }
        // Releases exactly where the last move went, which is one pixel to the right when the
        // right button was used.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to + QPoint(rightHeld ? 1 : 0, 0)));
    });
    // Has to run before the press, because nothing else would end the drag once it has started.
    player.start(10);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
    // Waiting runs the event loop, which lets the hold time pass and the timer fire. If no drag
    // starts within three seconds the result is false and the caller's QVERIFY fails.
    const bool ran = QTest::qWaitFor([&] { return played; }, 3000);
    // Lets go of the right button only after the drag is over, so that it does not stay pressed
    // for the next test.
    if (rightHeld)
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow(to));
    // Handles whatever the drop has left in the event queue before the caller compares the lists.
    QCoreApplication::processEvents();
    return ran;
}

// A point under a list's marks, over its anchor column.
QPoint Below(const QVector<QRect>& marks) {
    // Needs at least one mark in the list, since last() may not be called on an empty vector.
    return QPoint(marks.last().center().x(), marks.last().bottom() + 3);
}

// Takes the column's position in the view as an x on the strip, so the two must line up at the
// left. The 10 pixels put the point inside the column and not on its border.
QPoint OverColumn(const GridWindow& grid, int column, int y) {
    return QPoint(grid.view->columnViewportPosition(column) + 10, y);
}

} // namespace

class TestBookInfoDrag : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void markDrags_data();
    void markDrags();
    void releasedOnItselfOpensTheEditDialog();
    void foreignDragsAreRefused();
    void rowDrags_data();
    void rowDrags();
};

void TestBookInfoDrag::initTestCase() {
    booktest::InitPreferences(QStringLiteral("BookInfoDragTest"));
    booktest::InitTexts();
    booktest::UseSingleWindowArea();
}

void TestBookInfoDrag::init() {
    DocumentHolder::ResetDocument();
}

void TestBookInfoDrag::cleanup() {
    DocumentHolder::ResetDocument();
}

void TestBookInfoDrag::markDrags_data() {
    QTest::addColumn<int>("sourceBooks"); // in ACTION track 1: "0", "1", ...
    QTest::addColumn<int>("targetBooks"); // in CELL track 2: "x0", "x1", ...
    QTest::addColumn<QString>("target");  // "cell": below CELL track 2's marks; "own": below its own
                                          // marks; "end": over the seconds column; "frames"
    QTest::addColumn<bool>("rightHeld");
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<QStringList>("targetAfter");
    QTest::addColumn<QStringList>("actionEnd");

    // The first mark, "0", is the one dragged in every row here. A drop below the marks appends
    // it, so "x0" becomes "x0", "0".
    QTest::newRow("left button: moves") << 2 << 1 << "cell" << false << QStringList{"1"} << QStringList{"x0", "0"}
                                        << QStringList{};
    QTest::newRow("right button held: copies")
        << 2 << 1 << "cell" << true << QStringList{"0", "1"} << QStringList{"x0", "0"} << QStringList{};
    QTest::newRow("within its own track")
        << 3 << 1 << "own" << false << QStringList{"1", "2", "0"} << QStringList{"x0"} << QStringList{};
    // Reordering works in a full list because the number of books stays at ten.
    QTest::newRow("within its own full track")
        << 10 << 1 << "own" << false << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}
        << QStringList{"x0"} << QStringList{};
    // The book lands in list (0, 7), the index just past ACTION tracks 0 to 6.
    QTest::newRow("onto the seconds column: the ACTION end list")
        << 2 << 1 << "end" << false << QStringList{"1"} << QStringList{"x0"} << QStringList{"0"};
    // The target already has ten books, so the drop is refused and the source keeps its book as
    // well.
    QTest::newRow("into a full track: refused")
        << 2 << 10 << "cell" << false << QStringList{"0", "1"}
        << QStringList{"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9"} << QStringList{};
    QTest::newRow("onto the frame numbers: refused")
        << 2 << 1 << "frames" << false << QStringList{"0", "1"} << QStringList{"x0"} << QStringList{};
}

void TestBookInfoDrag::markDrags() {
    QFETCH(int, sourceBooks);
    QFETCH(int, targetBooks);
    QFETCH(QString, target);
    QFETCH(bool, rightHeld);
    QFETCH(QStringList, source);
    QFETCH(QStringList, targetAfter);
    QFETCH(QStringList, actionEnd);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    const QStringList sourceBefore = Numbered(sourceBooks);
    QStringList targetBefore;
    for (const QString& book : Numbered(targetBooks))
        targetBefore.append(QStringLiteral("x") + book);
    document.SetBookTexts(0, 1, sourceBefore);
    document.SetBookTexts(4, 2, targetBefore);
    // Makes the starting texts an undo step of their own, so the undo at the end can tell a drop
    // that made a step from one that did not.
    DocumentHolder::CommitEdit();
    GridWindow grid(QSize(1100, 500));
    QVERIFY(grid.exposed);
    // The target point depends on where the marks are drawn, so it can be worked out only once the
    // window is shown with the texts in place.
    QPoint to;
    if (target == QLatin1String("cell"))
        to = Below(grid.strip->BookRects(4, 2));
    else if (target == QLatin1String("own"))
        to = Below(grid.strip->BookRects(0, 1));
    else if (target == QLatin1String("end"))
        to = OverColumn(grid, table.Column(1, 0), 50);
    else
        to = OverColumn(grid, table.Column(2, 0), 50);
    TextDialogPlayer dialogs;

    QVERIFY(DragInStrip(grid, grid.strip->BookRects(0, 1).at(0).center(), to, rightHeld));

    QCOMPARE(document.BookTexts(0, 1), source);
    QCOMPARE(document.BookTexts(4, 2), targetAfter);
    QCOMPARE(document.BookTexts(0, 7), actionEnd);
    // Moving a mark to another place must not open the text dialog, unlike releasing it on itself.
    QCOMPARE(dialogs.seen.size(), 0);
    // The strip must have laid out its marks again, with one rectangle for each remaining book.
    QCOMPARE(grid.strip->BookRects(0, 1).size(), source.size());
    // A change is one undo step that puts both lists back whole; a refused drop makes none.
    QVERIFY(document.Undo());
    // If the drop changed something, undo takes back the drop and the starting lists return. If it
    // was refused, the newest step is the setup commit, so undo empties both lists. A copy leaves
    // the source alone and is recognised by the target.
    const bool changed = source != sourceBefore || targetAfter != targetBefore || !actionEnd.isEmpty();
    QCOMPARE(document.BookTexts(0, 1), changed ? sourceBefore : QStringList());
    QCOMPARE(document.BookTexts(4, 2), changed ? targetBefore : QStringList());
    QCOMPARE(document.BookTexts(0, 7), QStringList());
}

void TestBookInfoDrag::releasedOnItselfOpensTheEditDialog() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 2, {QStringLiteral("a"), QStringLiteral("b")});
    DocumentHolder::CommitEdit();
    GridWindow grid(QSize(1100, 500));
    // Queues one answer for the dialog that the release is going to open: type the new text and
    // press OK.
    TextDialogPlayer dialogs({TypeAndOk(QStringLiteral("renamed"))});
    const QPoint mark = grid.strip->BookRects(0, 2).at(1).center();

    QVERIFY(DragInStrip(grid, mark, mark, false));
    QTRY_COMPARE(dialogs.seen.size(), 1);
    QCOMPARE(dialogs.seen.first().title, QStringLiteral("Edit book"));
    QCOMPARE(dialogs.seen.first().text, QStringLiteral("b"));
    QTRY_COMPARE(document.BookTexts(0, 2), (QStringList{"a", "renamed"}));
    // The release onto itself moved nothing: the rename is the only undo step.
    QVERIFY(document.Undo());
    // The first undo takes back the rename, the second the setup commit, and then nothing is left.
    // A step made by the drag itself would upset this count.
    QCOMPARE(document.BookTexts(0, 2), (QStringList{"a", "b"}));
    QVERIFY(document.Undo());
    QVERIFY(!document.CanUndo());
}

void TestBookInfoDrag::foreignDragsAreRefused() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    // Left uncommitted, so that there is no undo step at the start and CanUndo() at the end
    // reports only what the drop did.
    document.SetBookTexts(0, 1, {QStringLiteral("a")});
    GridWindow grid(QSize(1100, 500));
    QWindow* window = grid.window.windowHandle();
    // The drag starts from this widget, so its source is not the strip although its text looks
    // like one of the strip's own.
    auto* foreign = new QWidget(&grid.window);
    const QPoint to = Below(grid.strip->BookRects(0, 1));
    bool dragEnded = false;
    // The timer fires only when events are processed, so the press further down is sent first and
    // the button is already held when the drag begins.
    QTimer::singleShot(0, foreign, [&] {
        // Runs inside the drag's own event loop, once the drag is under way.
        QTimer::singleShot(0, foreign, [&] {
            QTest::mouseMove(window, grid.strip->mapTo(&grid.window, to));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, grid.strip->mapTo(&grid.window, to));
        });
        auto* drag = new QDrag(foreign);
        auto* data = new QMimeData;
        // What the strip's own drag of that mark would carry.
        data->setText(QStringLiteral("0_1_0"));
        drag->setMimeData(data);
        // exec() returns only after the inner timer has released the button. If the comparison
        // fails it leaves just this lambda, dragEnded stays false, and the wait below fails too.
        QCOMPARE(drag->exec(Qt::MoveAction | Qt::CopyAction), Qt::IgnoreAction);
        dragEnded = true;
    });
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grid.strip->mapTo(&grid.window, QPoint(10, 20)));
    QTRY_VERIFY(dragEnded);
    QCOMPARE(document.BookTexts(0, 1), QStringList{"a"});
    QVERIFY(!document.CanUndo());
}

void TestBookInfoDrag::rowDrags_data() {
    QTest::addColumn<int>("rightBooks"); // "r0", "r1", ... in pane 1
    QTest::addColumn<int>("fromPane");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ontoPane");
    QTest::addColumn<int>("onto"); // -1: below the last row
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    const QStringList ten = Numbered(10);
    // The pane with ten rows takes an eleventh: a drop is not held to the ten rows at which a drop
    // on a strip track is refused. The moved row goes in above the row it was dropped on, so "0"
    // comes before "r2".
    QTest::newRow("from 10 rows to the other full pane, onto a row")
        << 10 << 0 << 0 << 1 << 2 << QStringList(ten.mid(1))
        << QStringList{"r0", "r1", "0", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"};
    QTest::newRow("to the other pane, below the last row")
        << 3 << 0 << 4 << 1 << -1 << QStringList{"0", "1", "2", "3", "5", "6", "7", "8", "9"}
        << QStringList{"r0", "r1", "r2", "4"};
    QTest::newRow("back from the other pane")
        << 3 << 1 << 1 << 0 << 0 << (QStringList{"r1"} + ten) << QStringList{"r0", "r2"};
    // Within one pane the row ends up at the index it was dropped on, counted after its removal:
    // taking "0" out and putting it in at 2 gives "1", "2", "0", "3".
    QTest::newRow("within a pane, onto a lower row")
        << 3 << 0 << 0 << 0 << 2 << QStringList{"1", "2", "0", "3", "4", "5", "6", "7", "8", "9"}
        << QStringList{"r0", "r1", "r2"};
    QTest::newRow("within a pane, below the last row")
        << 3 << 1 << 0 << 1 << -1 << ten << QStringList{"r1", "r2", "r0"};
}

void TestBookInfoDrag::rowDrags() {
    QFETCH(int, rightBooks);
    QFETCH(int, fromPane);
    QFETCH(int, row);
    QFETCH(int, ontoPane);
    QFETCH(int, onto);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 0, Numbered(10));
    QStringList rs;
    for (const QString& book : Numbered(rightBooks))
        rs.append(QStringLiteral("r") + book);
    document.SetBookTexts(0, 1, rs);
    // Opens with lists (0, 0) and (0, 1) in its two panes, so the left and right columns of the
    // data match panes 0 and 1.
    BookInfoEditDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    const QList<BookInfoTableWidget*> tables = dialog.findChildren<BookInfoTableWidget*>();
    BookInfoTableWidget* source = tables.at(fromPane);
    BookInfoTableWidget* target = tables.at(ontoPane);

    QWidget* viewport = source->viewport();
    // Scrolling comes before the rectangle is read, because the rectangle depends on the scroll
    // position. When both panes are the same the dragged row is 0, so scrolling to the top
    // afterwards does not shift it.
    source->scrollToItem(source->item(row, 0));
    const QPoint pressAt = source->visualItemRect(source->item(row, 0)).center();
    target->scrollToTop();
    // For -1 the point lies 3 pixels above the bottom of the viewport. That is below the last row
    // only when the list is short, as the three rows used here are.
    const QPoint local = onto >= 0 ? target->visualItemRect(target->item(onto, 0)).center()
                                   : QPoint(20, target->viewport()->height() - 3);
    const QPoint global = target->viewport()->mapToGlobal(local);
    // All events go to the viewport that was pressed, even with the pointer over the other pane,
    // as with a mouse grab. The position is therefore converted from global and may lie outside
    // this viewport.
    auto send = [viewport](QEvent::Type type, const QPoint& globalPos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, viewport->mapFromGlobal(globalPos), globalPos, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    bool finished = false;
    // Queued before the press, so that it can run inside an event loop started by one of the moves
    // below; otherwise it runs while QTRY_VERIFY waits.
    QTimer::singleShot(0, viewport, [&] {
        send(QEvent::MouseMove, global, Qt::LeftButton);
        send(QEvent::MouseMove, global, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, global, Qt::NoButton);
        finished = true;
    });
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, pressAt);
    // Goes past the distance at which Qt counts a pressed move as a drag; a shorter move could
    // pass for a plain click.
    const QPoint away = viewport->mapToGlobal(pressAt + QPoint(0, QApplication::startDragDistance() + 4));
    send(QEvent::MouseMove, away, Qt::LeftButton);
    send(QEvent::MouseMove, away + QPoint(0, 1), Qt::LeftButton);
    QTRY_VERIFY(finished);
    QCoreApplication::processEvents();

    // The dialog writes its lists to the document on OK, so the comparison has to come after this
    // click.
    QTest::mouseClick(ButtonNamed(&dialog, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(document.BookTexts(0, 0), left);
    QCOMPARE(document.BookTexts(0, 1), right);
}

LUMO_TEST_MAIN(TestBookInfoDrag)
#include "tst_book_info_drag.moc"
