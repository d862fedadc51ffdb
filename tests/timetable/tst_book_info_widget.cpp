/*
 * Drives the book strip above a timetable grid with simulated mouse events and checks the
 * document, the undo steps, the drawn pixels and the strip's rectangles. The usual course is to
 * put books into the document, build a GridWindow, and click at points taken from BookRects or
 * from the grid's column positions. Dialogs run while the click is being handled, so their answers
 * are prepared beforehand in a TextDialogPlayer or a zero timer. Document and input history are
 * shared by the tests, and init resets both. A test that changes the document behind an open grid
 * calls Reload before it looks at the strip again.
 */
#include "book_test_support.h"
#include "common/test_main.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "timetable/book_info_edit_dialog.h"
#include "timetable/book_info_table_widget.h"
#include "timetable/book_info_text_edit_dialog.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <functional>

using namespace application;
using booktest::Answer;
using booktest::ButtonNamed;
using booktest::GridWindow;
using booktest::Press;
using booktest::ShownDialog;
using booktest::TextDialogPlayer;
using booktest::TypeAndOk;
using gridtest::FreshTable;

namespace {

// A point inside the strip over a column, at a height.
QPoint OverColumn(const GridWindow& grid, int column, int y) {
    // Ten pixels in keeps the point off the border shared with the column before. The grid's
    // viewport x can be used on the strip directly, because the strip places its stems by the same
    // coordinate.
    return QPoint(grid.view->columnViewportPosition(column) + 10, y);
}

QPoint Centre(const QRect& rect) {
    return rect.center();
}

} // namespace

class TestBookInfoWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void heightFollowsTheBooks_data();
    void heightFollowsTheBooks();
    void marksStemsAndLeads();
    void addBetweenMarks();
    void editDeleteAndCancel_data();
    void editDeleteAndCancel();
    void fullListRefusesAdding();
    void endListsAndOtherFields_data();
    void endListsAndOtherFields();
    void rightDoubleClickRemoves();
    void collapsedStrip();
    void disabledStripTakesNoInput();
    void marksFollowZoomAndScrolling_data();
    void marksFollowZoomAndScrolling();
    void hiddenTracksHideTheirBooks();
    void tapAndHoldBesideTheMarksAdds();
    void editButtonRunsTheListEditor_data();
    void editButtonRunsTheListEditor();
};

void TestBookInfoWidget::initTestCase() {
    booktest::InitPreferences(QStringLiteral("BookInfoWidgetTest"));
    booktest::InitTexts();
    booktest::UseSingleWindowArea();
}

// Qt Test calls this before each data row as well as before each plain test, so no row sees the
// books, undo steps or history of another. The single known entry lets a test tell what was added
// to the history and where.
void TestBookInfoWidget::init() {
    DocumentHolder::ResetDocument();
    vask::PPrefInfo::Instance().SetInputHistory(booktest::HistoryKind, {QStringLiteral("old")});
}

void TestBookInfoWidget::cleanup() {
    DocumentHolder::ResetDocument();
}

void TestBookInfoWidget::heightFollowsTheBooks_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QStringList>("books");
    QTest::addColumn<int>("height");
    QTest::newRow("no books: the buttons") << 100 << QStringList{} << 37;
    QTest::newRow("one book at 100%") << 100 << QStringList{"A"} << 37 + 19 + 5;
    QTest::newRow("two books at 100%") << 100 << QStringList{"A", "B"} << 37 + 2 * 19 + 5;
    QTest::newRow("one book at 200%") << 200 << QStringList{"A"} << 37 + 38 + 10;
}

void TestBookInfoWidget::heightFollowsTheBooks() {
    QFETCH(int, percent);
    QFETCH(QStringList, books);
    QFETCH(int, height);
    FreshTable table;
    table.Document().SetBookTexts(0, 2, books);
    // The bare view gets no SetScale call, so only the rows for 100% can expect their height from
    // it.
    if (percent == 100) {
        // Right from the grid's construction, before any reload.
        TimeTableView view;
        QCOMPARE(view.findChild<BookInfoWidget*>()->minimumHeight(), height);
    }
    GridWindow grid;
    grid.view->SetScale(percent);
    QCoreApplication::processEvents();
    // ContentHeight is the strip's own figure, while height() is what the window's layout has
    // given it. The layout catches up through the event loop, which is why the second check
    // retries.
    QCOMPARE(grid.strip->ContentHeight(), height);
    QTRY_COMPARE(grid.strip->height(), height);
    // The grid starts right below the strip.
    QCOMPARE(grid.view->y(), grid.strip->geometry().bottom() + 1);
}

void TestBookInfoWidget::marksStemsAndLeads() {
    FreshTable table;
    table.Document().SetBookTexts(4, 1, {QStringLiteral("book"), QStringLiteral("x")});
    GridWindow grid;
    const QVector<QRect> marks = grid.strip->BookRects(4, 1);
    QCOMPARE(marks.size(), 2);
    // The image is sampled with the strip's own coordinates, which match its pixels at a device
    // pixel ratio of 1.
    const QImage image = grid.strip->grab().toImage();
    const QColor black(0, 0, 0);
    for (const QRect& mark : marks) {
        // One pixel in from the corner shows the fill and not the mark's outer edge.
        QCOMPARE(image.pixelColor(mark.left() + 1, mark.top() + 1), vask::BookLabelBrush.color());
        // The lead from the stem to the mark, at 12 pixels below the row's top.
        QCOMPARE(image.pixelColor(mark.left() - 2, mark.top() - 5 + 12), black);
    }
    // At 100% the stem is at the column's x + 1 and the mark's left edge 5 pixels further on,
    // which gives the x + 6 that other tests subtract.
    const int stemX = grid.view->columnViewportPosition(table.Column(4, 1)) + 1;
    QCOMPARE(marks.first().left() - 5, stemX);
    // Two marks give a height of 37 + 2 * 19 + 5 = 80, so this samples y 77, below the last mark's
    // bottom at 74. The stem runs on through the margin and does not stop at the last mark.
    QCOMPARE(image.pixelColor(stemX, grid.strip->ContentHeight() - 3), black);
    QCOMPARE(image.pixelColor(stemX, marks.last().bottom()), black);
    // Nothing is drawn over the grid's other columns.
    QCOMPARE(image.pixelColor(stemX + 60, marks.first().center().y()), QColor(Qt::white));
}

void TestBookInfoWidget::addBetweenMarks() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(4, 2, {QStringLiteral("A"), QStringLiteral("B")});
    // Closes the setup as an undo step of its own, so that the single Undo at the end returns to A
    // and B and not to an empty list.
    DocumentHolder::CommitEdit();
    GridWindow grid;
    const QVector<QRect> marks = grid.strip->BookRects(4, 2);
    // The player must exist before the double click, since the dialog opens and is answered before
    // mouseDClick returns.
    TextDialogPlayer player({TypeAndOk(QStringLiteral("N"))});

    // Two pixels below the first mark is y 55 + 2 = 57, inside the gap before the second mark at
    // 61, so the new book goes to position 1.
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier,
                       QPoint(marks.at(0).center().x(), marks.at(0).bottom() + 2));

    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().title, QStringLiteral("Add book"));
    QCOMPARE(player.seen.first().text, QString());
    // A new book has nothing to delete yet; the same dialog opened on an existing book does offer
    // Delete.
    QVERIFY(!player.seen.first().hasDelete);
    QCOMPARE(document.BookTexts(4, 2), (QStringList{"A", "N", "B"}));
    QCOMPARE(grid.strip->BookRects(4, 2).size(), 3);
    QCOMPARE(vask::PPrefInfo::Instance().InputHistory(booktest::HistoryKind), (QStringList{"N", "old"}));
    // One undo step restores the list whole.
    QVERIFY(document.Undo());
    QCOMPARE(document.BookTexts(4, 2), (QStringList{"A", "B"}));
}

void TestBookInfoWidget::editDeleteAndCancel_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("new text") << "C" << QStringList{"A", "C"} << QStringList{"C", "old"};
    // Accepting an empty text leaves an empty book in the list, since removing one takes the
    // Delete button. The empty text is not added to the history.
    QTest::newRow("empty text is kept") << "" << QStringList{"A", ""} << QStringList{"old"};
    QTest::newRow("Delete removes the book") << "Delete" << QStringList{"A"} << QStringList{"old"};
    QTest::newRow("Cancel changes nothing") << "Cancel" << QStringList{"A", "B"} << QStringList{"old"};
}

void TestBookInfoWidget::editDeleteAndCancel() {
    QFETCH(QString, answer);
    QFETCH(QStringList, after);
    QFETCH(QStringList, history);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 3, {QStringLiteral("A"), QStringLiteral("B")});
    DocumentHolder::CommitEdit();
    GridWindow grid;
    // Delete and Cancel are read as button names and any other value is typed in, so these two
    // words cannot serve as book texts in the data.
    const Answer act =
        answer == QLatin1String("Delete") || answer == QLatin1String("Cancel") ? Press(answer) : TypeAndOk(answer);
    TextDialogPlayer player({act});

    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, Centre(grid.strip->BookRects(0, 3).at(1)));

    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().title, QStringLiteral("Edit book"));
    QCOMPARE(player.seen.first().text, QStringLiteral("B"));
    // The book's text is offered first when the history lacks it.
    QCOMPARE(player.seen.first().items, (QStringList{"B", "old"}));
    QVERIFY(player.seen.first().hasDelete);
    QCOMPARE(document.BookTexts(0, 3), after);
    QCOMPARE(vask::PPrefInfo::Instance().InputHistory(booktest::HistoryKind), history);
    // No Reload is needed here: after an edit made through the strip, its rectangles already match
    // the document.
    QCOMPARE(grid.strip->BookRects(0, 3).size(), after.size());
    // A change is one undo step back to the two books; a cancelled dialog added none, so the
    // step undone is the one that made them.
    QVERIFY(document.Undo());
    QCOMPARE(document.BookTexts(0, 3), (answer == QLatin1String("Cancel") ? QStringList() : QStringList{"A", "B"}));
}

void TestBookInfoWidget::fullListRefusesAdding() {
    FreshTable table;
    QStringList ten;
    for (int book = 0; book < 10; ++book)
        ten.append(QString::number(book));
    table.Document().SetBookTexts(0, 1, ten);
    GridWindow grid;
    const QVector<QRect> marks = grid.strip->BookRects(0, 1);
    QCOMPARE(marks.size(), 10);
    // The first double click must leave this answer unused, because a list of ten takes no further
    // book. It is then still queued for the second one, which edits.
    TextDialogPlayer player({Press(QStringLiteral("Cancel"))});

    // The tenth mark ends at 42 + 9 * 19 + 13 = 226 and the content height is 37 + 190 + 5 = 232,
    // so a click 3 pixels lower, at 229, is still on the strip and below all marks.
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier,
                       QPoint(marks.last().center().x(), marks.last().bottom() + 3));
    QCOMPARE(player.seen.size(), 0);
    // Editing stays possible.
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, Centre(marks.at(4)));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().text, QStringLiteral("4"));
}

void TestBookInfoWidget::endListsAndOtherFields_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("listField"); // -1: no dialog
    QTest::addColumn<int>("list");
    QTest::newRow("seconds column: ACTION end list") << 1 << 0 << 0 << 7;
    QTest::newRow("first CAMERA track: CELL end list") << 5 << 0 << 4 << 7;
    QTest::newRow("second CAMERA track: nothing") << 5 << 1 << -1 << -1;
    QTest::newRow("frame numbers: nothing") << 2 << 0 << -1 << -1;
    // Books in SOUND are drawn and can be removed, as rightDoubleClickRemoves shows, but a double
    // click does not add one there.
    QTest::newRow("SOUND: nothing") << 3 << 1 << -1 << -1;
    QTest::newRow("ACTION track") << 0 << 5 << 0 << 5;
    QTest::newRow("CELL track") << 4 << 6 << 4 << 6;
}

// The field and track name the column that is clicked, listField and list the place where the book
// should land. They differ for end lists: column 1/0 leads to list 0/7 and column 5/0 to list 4/7.
void TestBookInfoWidget::endListsAndOtherFields() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, listField);
    QFETCH(int, list);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    GridWindow grid;
    TextDialogPlayer player({TypeAndOk(QStringLiteral("E"))});
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, OverColumn(grid, table.Column(field, track), 50));
    QCOMPARE(player.seen.size(), listField < 0 ? 0 : 1);
    if (listField < 0) {
        // Asking for undo steps covers the whole document, where a look at one list could miss a
        // book that landed in another.
        QVERIFY(!document.CanUndo());
        return;
    }
    QCOMPARE(document.BookTexts(listField, list), QStringList{"E"});
    // The end list hangs over the column after its field.
    const QVector<QRect> marks = grid.strip->BookRects(listField, list);
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().left() - 6, grid.view->columnViewportPosition(table.Column(field, track)));
}

void TestBookInfoWidget::rightDoubleClickRemoves() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(3, 1, {QStringLiteral("s1"), QStringLiteral("s2")});
    DocumentHolder::CommitEdit();
    GridWindow grid;
    // With no answers queued the player only records, which is enough to show that removing opens
    // no dialog.
    TextDialogPlayer player;
    // Beside the marks: nothing, not even an undo step.
    QTest::mouseDClick(grid.strip, Qt::RightButton, Qt::NoModifier, QPoint(5, 50));
    QTest::mouseDClick(grid.strip, Qt::RightButton, Qt::NoModifier, Centre(grid.strip->BookRects(3, 1).at(0)));
    QCOMPARE(document.BookTexts(3, 1), QStringList{"s2"});
    QCOMPARE(player.seen.size(), 0);
    // The first Undo brings s1 back and the second takes the setup away. That nothing is left
    // after them shows that the click beside the marks added no step.
    QVERIFY(document.Undo());
    QCOMPARE(document.BookTexts(3, 1), (QStringList{"s1", "s2"}));
    QVERIFY(document.Undo());
    QVERIFY(!document.CanUndo());
}

void TestBookInfoWidget::collapsedStrip() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    GridWindow grid;
    // The expand button is found by its place among the child buttons, so adding or reordering
    // buttons in the strip can change what this returns. The check below only makes sure that it
    // is not the E button.
    auto* expand = grid.strip->findChildren<QPushButton*>().at(1);
    auto* edit = ButtonNamed(grid.strip, QStringLiteral("E"));
    QVERIFY(edit != nullptr && expand != edit);
    // This point samples the background, so it has to stay clear of the buttons. A y of 20 is
    // inside the 37 pixels that a collapsed strip keeps.
    const QPoint free(grid.strip->width() / 4, 20);

    // Without books the collapsed strip is plain.
    QTest::mouseClick(expand, Qt::LeftButton);
    QVERIFY(!grid.strip->IsExpanded());
    QVERIFY(!edit->isEnabled());
    QColor ground = grid.strip->grab().toImage().pixelColor(free);
    // Equal red, green and blue mean grey, whatever its exact shade.
    QVERIFY(ground.red() == ground.green() && ground.green() == ground.blue());
    QTest::mouseClick(expand, Qt::LeftButton);
    QVERIFY(grid.strip->IsExpanded());

    document.SetBookTexts(0, 0, {QStringLiteral("A")});
    // The book was written straight into the document and not through the strip, so the grid has
    // to be refreshed. One book then gives 37 + 19 + 5 = 61.
    grid.Reload();
    QTRY_COMPARE(grid.strip->height(), 61);
    QTest::mouseClick(expand, Qt::LeftButton);
    QTRY_COMPARE(grid.strip->height(), 37);
    ground = grid.strip->grab().toImage().pixelColor(free);
    // A collapsed strip that holds books has a red ground in place of the grey one: red must
    // exceed green by more than 80, with green and blue equal.
    QVERIFY2(ground.red() > ground.green() + 80 && ground.green() == ground.blue(), qPrintable(ground.name()));
    // Double clicks do nothing while collapsed.
    TextDialogPlayer player;
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, OverColumn(grid, table.Column(0, 3), 20));
    QTest::mouseDClick(grid.strip, Qt::RightButton, Qt::NoModifier, OverColumn(grid, table.Column(0, 0), 20));
    QCOMPARE(player.seen.size(), 0);
    QCOMPARE(document.BookTexts(0, 0), QStringList{"A"});
    QTest::mouseClick(expand, Qt::LeftButton);
    QTRY_COMPARE(grid.strip->height(), 61);
    QVERIFY(edit->isEnabled());
}

void TestBookInfoWidget::disabledStripTakesNoInput() {
    FreshTable table;
    GridWindow grid;
    grid.view->SetBookInfoEnabled(false);
    TextDialogPlayer player;
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, OverColumn(grid, table.Column(0, 3), 20));
    QCOMPARE(player.seen.size(), 0);
    QVERIFY(!table.Document().CanUndo());

    // Without a time table nothing could keep a book: no dialog asks for one.
    grid.view->SetBookInfoEnabled(true);
    grid.view->ClearTimeTables();
    QTest::mouseDClick(grid.strip, Qt::LeftButton, Qt::NoModifier, OverColumn(grid, table.Column(0, 3), 20));
    // The click would open the editor at once: a zero timer set before it runs inside the editor's
    // own event loop, or after the click when there is none.
    bool editorOpened = false;
    // Tells a timer that ran and found no editor from one that has not run yet, because
    // editorOpened is false in both cases.
    bool looked = false;
    QTimer::singleShot(0, &grid.window, [&editorOpened, &looked] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            editorOpened = true;
            // Closing the editor ends its event loop and lets mouseClick return. Without this the
            // test would hang where it should fail.
            modal->reject();
        }
        looked = true;
    });
    QTest::mouseClick(ButtonNamed(grid.strip, QStringLiteral("E")), Qt::LeftButton);
    // If no editor opens, the click can return before the timer has fired, so this keeps
    // processing events until it has.
    QTRY_VERIFY(looked);
    QVERIFY(!editorOpened);
    QCOMPARE(player.seen.size(), 0);
}

void TestBookInfoWidget::marksFollowZoomAndScrolling_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("scroll"); // share of the horizontal scroll range
    QTest::newRow("50%") << 50 << 0.0;
    QTest::newRow("100% scrolled half") << 100 << 0.5;
    QTest::newRow("200%") << 200 << 0.0;
    QTest::newRow("200% scrolled half") << 200 << 0.5;
    QTest::newRow("200% scrolled to the end") << 200 << 1.0;
}

void TestBookInfoWidget::marksFollowZoomAndScrolling() {
    QFETCH(int, percent);
    QFETCH(double, scroll);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 1, {QStringLiteral("a1")});
    document.SetBookTexts(0, 7, {QStringLiteral("end")});
    document.SetBookTexts(3, 1, {QStringLiteral("sound")});
    document.SetBookTexts(4, 3, {QStringLiteral("c3"), QStringLiteral("c3b")});
    document.SetBookTexts(4, 7, {QStringLiteral("cell end")});
    // The window is narrower than the grid, which gives the horizontal bar a range to scroll even
    // at 100%. The check on the bar's value below fails if that no longer holds.
    GridWindow grid(QSize(600, 400));
    grid.view->SetScale(percent);
    QScrollBar* bar = grid.view->horizontalScrollBar();
    bar->setValue(int(bar->maximum() * scroll));
    QCoreApplication::processEvents();
    if (scroll > 0)
        QVERIFY(bar->value() > 0);

    // Cut to a whole number, as BookMetrics does: at 50% the gap is 2.5, which gives 2 and puts a
    // mark's left edge at x + 3; at 200% it is 10, which gives x + 11.
    const int leadGap = int(5 * percent / 100.0);
    struct Anchor {
        int field;
        int list;
        int column;
    };
    // Pairs each list with the column it hangs from: a track's list with the track's own column,
    // an end list with the first column of the next field.
    const Anchor anchors[] = {
        {0, 1, table.Column(0, 1)}, {0, 7, table.Column(1, 0)}, {3, 1, table.Column(3, 1)},
        {4, 3, table.Column(4, 3)}, {4, 7, table.Column(5, 0)},
    };
    for (const Anchor& anchor : anchors) {
        const QVector<QRect> marks = grid.strip->BookRects(anchor.field, anchor.list);
        // A list keeps all its rectangles even when its column is scrolled out to the left, where
        // columnViewportPosition turns negative.
        QCOMPARE(marks.size(), document.BookTexts(anchor.field, anchor.list).size());
        // The stem stands at the anchor column's x + 1, wherever the grid is scrolled.
        QCOMPARE(marks.first().left() - leadGap - 1, grid.view->columnViewportPosition(anchor.column));
        QCOMPARE(marks.first().height(), int(14 * percent / 100.0));
    }
}

void TestBookInfoWidget::hiddenTracksHideTheirBooks() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(4, 3, {QStringLiteral("c3")});
    document.SetBookTexts(4, 4, {QStringLiteral("c4")});
    // The document keeps the SOUND end list under index 7, while the strip counts it after the two
    // SOUND tracks as index 2. That is why the checks below ask for BookRects(3, 2).
    document.SetBookTexts(3, 7, {QStringLiteral("sound end")});
    GridWindow grid;
    QCOMPARE(grid.strip->BookRects(4, 3).size(), 1);
    // The SOUND end list hangs over the first CELL column.
    QCOMPARE(grid.strip->BookRects(3, 2).size(), 1);

    document.SetInlineHidden(4, 3, 0, true);
    grid.Reload();
    QVERIFY(grid.strip->BookRects(4, 3).isEmpty());
    QCOMPARE(grid.strip->BookRects(4, 4).size(), 1);
    QCOMPARE(grid.strip->BookRects(4, 4).first().left() - 6, grid.view->columnViewportPosition(table.Column(4, 4)));
    // A hidden track cannot be reached either: its column has no width, the next one takes its x.
    const int x = grid.view->columnViewportPosition(table.Column(4, 3)) + 8;
    // The hidden track's span has no width and contains no x, so the lookup passes over it and
    // finds track 4.
    QVERIFY(!grid.strip->TrackSpans().IsXInTrack(4, 3, x));
    QVERIFY((BookListForEditAt(grid.strip->TrackSpans(), x) == BookListRef{4, 4}));

    // With the CELL field hidden the SOUND end list disappears too, since the CELL column it hangs
    // over is no longer shown.
    gridtest::ScopedSetting hideCell(QStringLiteral("AppIsHideCellField"), true);
    grid.Reload();
    QVERIFY(grid.strip->BookRects(4, 4).isEmpty());
    QVERIFY(grid.strip->BookRects(3, 2).isEmpty());
}

void TestBookInfoWidget::tapAndHoldBesideTheMarksAdds() {
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    GridWindow grid;
    TextDialogPlayer player({TypeAndOk(QStringLiteral("held"))});
    const QPoint at = OverColumn(grid, table.Column(4, 2), 20);
    // Simulated mouse events do not move the real cursor, so it is placed on the press point for
    // code that asks QCursor for the position.
    QCursor::setPos(grid.strip->mapToGlobal(at));
    QTest::mousePress(grid.strip, Qt::LeftButton, Qt::NoModifier, at);
    // The button stays down while this waits, so the dialog has to come from the hold itself and
    // not from a release or a second click. The 3000 ms are an upper limit; the wait ends as soon
    // as the dialog has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(player.seen.size(), 1, 3000);
    QTest::mouseRelease(grid.strip, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(player.seen.first().title, QStringLiteral("Add book"));
    QCOMPARE(document.BookTexts(4, 2), QStringList{"held"});
}

void TestBookInfoWidget::editButtonRunsTheListEditor_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestBookInfoWidget::editButtonRunsTheListEditor() {
    QFETCH(bool, accept);
    FreshTable table;
    vask::LumoDocument& document = table.Document();
    document.SetBookTexts(0, 0, {QStringLiteral("a")});
    DocumentHolder::CommitEdit();
    GridWindow grid;
    bool ran = false;
    // The timer is set before the click because the click returns only once the editor has closed.
    // It fires inside the editor's event loop, where the lambda can work the dialog, and the
    // locals it captures by reference are still alive then.
    QTimer::singleShot(0, &grid.window, [&] {
        auto* dialog = QApplication::activeModalWidget();
        // A failed QVERIFY in here leaves the lambda only, not the test function, which therefore
        // checks ran afterwards.
        QVERIFY(qobject_cast<BookInfoEditDialog*>(dialog) != nullptr);
        // The first table edits list 0/0, as the texts compared at the end show. That list starts
        // with one book, so the row that Add appends is row 1.
        auto* table0 = dialog->findChildren<BookInfoTableWidget*>().at(0);
        auto* addButton = ButtonNamed(dialog, QStringLiteral("Add"));
        QTest::mouseClick(addButton, Qt::LeftButton);
        table0->item(1, 0)->setText(QStringLiteral("b"));
        ran = true;
        QTest::mouseClick(ButtonNamed(dialog, accept ? QStringLiteral("OK") : QStringLiteral("Cancel")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(ButtonNamed(grid.strip, QStringLiteral("E")), Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(document.BookTexts(0, 0), (accept ? QStringList{"a", "b"} : QStringList{"a"}));
    QCOMPARE(grid.strip->BookRects(0, 0).size(), accept ? 2 : 1);
    // Accepting the editor is one undo step on top of the setup, so Undo gives back the single
    // book. Cancelling adds no step, so Undo takes away the setup itself.
    QVERIFY(document.Undo());
    QCOMPARE(document.BookTexts(0, 0), (accept ? QStringList{"a"} : QStringList()));
}

LUMO_TEST_MAIN(TestBookInfoWidget)
#include "tst_book_info_widget.moc"
