/*
 * Checks how a point on the page overview becomes a frame, how the view zooms and scrolls, and how
 * the dialogs around it behave. The mapping is tested as plain arithmetic on a made-up page
 * geometry, without a window. View tests send wheel events to the viewport, and the double-click
 * test ties both together by comparing the dialog's frame with the mapping's answer for the same
 * pixel.
 */
#include "common/test_main.h"
#include "core/files/pfolders.h"
#include "header/list_view_hit.h"
#include "header/timetable_list_view.h"
#include "header/timetable_list_view_dialog.h"
#include "sheet_dialog_test_support.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QScrollBar>
#include <QTextBrowser>

using namespace application;

namespace {

// Pages of 400 x 1000 with the grid 100 down and 20 in, frames 10 high (a page's grid is 720).
ListViewPages Pages(int pageCount, bool headDummyPageFirst) {
    ListViewPages pages;
    pages.pageSize = QSize(400, 1000);
    pages.gridTop = 100;
    pages.gridLeft = 20;
    pages.frameHeight = 10;
    pages.pageCount = pageCount;
    pages.headDummyPageFirst = headDummyPageFirst;
    pages.headDummyKomas = 24;
    // The head is followed by 72 frames for each page: six pages give 456 frames, so the last
    // index is 455.
    pages.frameCount = 24 + 72 * pageCount;
    return pages;
}

// ReadMe.txt in the resources folder beside the test, removed again at the end of the scope.
class ScopedReadMe {
public:
    // The created flag stays false when the file cannot be opened or nothing is written, which
    // includes an empty text. The local QFile closes at the end of the constructor, so the text is
    // on disk before a dialog reads it.
    explicit ScopedReadMe(const QString& text) {
        QDir().mkpath(vask::ResourcesDir());
        QFile file(Path());
        created = file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }
    ~ScopedReadMe() { QFile::remove(Path()); }
    static QString Path() { return vask::ResourcesDir() + QStringLiteral("/ReadMe.txt"); }
    bool created = false;
};

// One point serves as local and global position, and the pixel delta is empty, so the view has to
// work from the angle delta. 120 is one notch of an ordinary mouse wheel.
QWheelEvent Wheel(const QPoint& position, int delta, Qt::KeyboardModifiers modifiers) {
    return QWheelEvent(QPointF(position), QPointF(position), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                       Qt::NoScrollPhase, false);
}

} // namespace

class TestTimetableListView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void cleanup() { DocumentHolder::ResetDocument(); }

    void hitToFrame_data();
    void hitToFrame();
    void zoomStaysInItsRange_data();
    void zoomStaysInItsRange();
    void ctrlWheelKeepsThePointUnderThePointer();
    void plainWheelScrolls();
    void dialogLaysOutPagesFourToARow();
    void doubleClickAcceptsWithTheHit();
    void releaseNote_data();
    void releaseNote();
};

void TestTimetableListView::hitToFrame_data() {
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("dummyFirst");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("frame");
    QTest::addColumn<float>("ratio");
    // The ratio runs from 0 at x = 20 within a page to 1 at x = 380, which leaves the same margin
    // on both sides.
    QTest::newRow("hidden dummies: first row of page 1") << 6 << false << QPointF(20, 100) << 24 << 0.0f;
    QTest::newRow("hidden dummies: first row of page 2") << 6 << false << QPointF(420, 100) << 96 << 0.0f;
    // y = 1105 lies in the second row of pages and x = 200 in its first column, so the page index
    // is 4. 1105 - 1000 - 100 = 5 is less than one frame height, hence row 0 and frame 24 + 288 =
    // 312.
    QTest::newRow("hidden dummies: second page row") << 6 << false << QPointF(200, 1105) << 24 + 4 * 72 << 0.5f;
    // 820 - 100 = 720 is exactly the grid height, one past the last row. That edge gives the
    // page's first frame, while a point far below gives the last row.
    QTest::newRow("v = B gives the page's first frame") << 6 << false << QPointF(20, 820) << 24 << 0.0f;
    QTest::newRow("above the grid gives the first frame") << 6 << false << QPointF(380, 50) << 24 << 1.0f;
    // The depth of 600 would be row 60, but a head page has only 24 frames, so the result is held
    // at 24.
    QTest::newRow("shown dummies: deep on page 1 stays in the head") << 6 << true << QPointF(20, 700) << 24 << 0.0f;
    QTest::newRow("shown dummies: first row of page 2") << 6 << true << QPointF(20 + 400, 100) << 24 << 0.0f;
    // The head takes the first page, so the third page is the second one of main frames: 24 + 72 +
    // 3 = 99.
    QTest::newRow("shown dummies: row 3 of page 3") << 6 << true << QPointF(820, 130) << 24 + 72 + 3 << 0.0f;
    // The second row holds only pages 4 and 5, so a point in its fourth column falls back to page
    // 5. Row 5 of it is 24 + 360 + 5 = 389.
    QTest::newRow("beside the last page: the last page")
        << 6 << false << QPointF(1500, 1150) << 24 + 5 * 72 + 5 << 1.0f;
    QTest::newRow("on the ground below: the last row") << 6 << false << QPointF(600, 5000) << 24 + 72 * 6 - 1 << 0.5f;
    QTest::newRow("right of every page") << 4 << false << QPointF(3000, 100) << 24 + 3 * 72 << 1.0f;
    QTest::newRow("left of the first page") << 4 << false << QPointF(-50, 100) << 24 << 0.0f;
}

void TestTimetableListView::hitToFrame() {
    QFETCH(int, pageCount);
    QFETCH(bool, dummyFirst);
    QFETCH(QPointF, point);
    QFETCH(int, frame);
    QFETCH(float, ratio);
    const ListViewHit hit = MapListViewHit(point, Pages(pageCount, dummyFirst));
    QCOMPARE(hit.frame, frame);
    QCOMPARE(hit.ratio, ratio);
}

void TestTimetableListView::zoomStaysInItsRange_data() {
    QTest::addColumn<bool>("pinch");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("zoom");
    // One notch takes the zoom from 1.0 to 1.1, so forty are more than enough to run into either
    // end of the range.
    QTest::newRow("wheel in") << false << 40 << 2.0;
    QTest::newRow("wheel out") << false << -40 << 0.2;
    QTest::newRow("set far in") << true << 0 << 2.0;
}

void TestTimetableListView::zoomStaysInItsRange() {
    QFETCH(bool, pinch);
    QFETCH(int, steps);
    QFETCH(double, zoom);
    TimetableListView view;
    view.resize(300, 300);
    view.show();
    // This row sends no wheel events and ignores its step count. It sets values beyond both ends,
    // 7.0 and -3.0, and expects 2.0 and 0.2.
    if (pinch) {
        view.SetZoom(7.0);
        QCOMPARE(view.Zoom(), zoom);
        view.SetZoom(-3.0);
        QCOMPARE(view.Zoom(), 0.2);
        return;
    }
    for (int i = 0; i < std::abs(steps); ++i) {
        QWheelEvent wheel = Wheel(QPoint(150, 150), steps > 0 ? 120 : -120, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &wheel);
    }
    QCOMPARE(view.Zoom(), zoom);
    // The transform is compared as well, so the reported zoom cannot drift from the scale that is
    // drawn.
    QCOMPARE(view.transform().m11(), zoom);
}

void TestTimetableListView::ctrlWheelKeepsThePointUnderThePointer() {
    TimetableListView view;
    // The scene is far larger than the view and centred below, so the scroll bars have room to
    // move either way. At a scroll limit the point could not be held.
    QGraphicsScene scene(0, 0, 4000, 4000);
    view.setScene(&scene);
    view.resize(400, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.centerOn(2000, 2000);
    // Away from the view's centre on purpose: a zoom about the centre would shift this point by
    // about 9 scene units in x and fail.
    const QPoint pointer(100, 250);
    const QPointF before = view.mapToScene(pointer);
    QWheelEvent wheel = Wheel(pointer, 120, Qt::ControlModifier);
    QApplication::sendEvent(view.viewport(), &wheel);
    QCOMPARE(view.Zoom(), 1.1);
    const QPointF after = view.mapToScene(pointer);
    // Scroll bars hold whole pixels, so the point may move a little; 2 scene units are allowed.
    QVERIFY2(qAbs(after.x() - before.x()) <= 2 && qAbs(after.y() - before.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(after.x()).arg(after.y())));
}

void TestTimetableListView::plainWheelScrolls() {
    TimetableListView view;
    QGraphicsScene scene(0, 0, 4000, 4000);
    view.setScene(&scene);
    view.resize(400, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int before = view.verticalScrollBar()->value();
    // A negative delta scrolls down, so the scroll bar value must grow while the zoom stays put.
    QWheelEvent wheel = Wheel(QPoint(100, 100), -120, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(view.verticalScrollBar()->value() > before);
    QCOMPARE(view.Zoom(), 1.0);
}

void TestTimetableListView::dialogLaysOutPagesFourToARow() {
    headertest::FreshSheet sheet;
    // Six three-second pages of main frames.
    sheet.Document().SetDuration(17, 0);
    TimetableListViewDialog dialog(nullptr);
    const ListViewPages& pages = dialog.Pages();
    QVERIFY(pages.pageCount >= 6);
    QList<QPointF> positions;
    // Ascending order lists the bottom item first, which for siblings of equal depth is the order
    // of insertion. Position n therefore belongs to page n.
    for (QGraphicsItem* item : dialog.View()->scene()->items(Qt::AscendingOrder))
        positions.append(item->pos());
    QCOMPARE(positions.size(), pages.pageCount);
    const int w = pages.pageSize.width();
    const int h = pages.pageSize.height();
    QCOMPARE(positions.at(3), QPointF(3 * w, 0));
    QCOMPARE(positions.at(4), QPointF(0, h));
    QCOMPARE(positions.at(5), QPointF(w, h));
    // Zooming and panning move the view only: the same page items stay.
    const QList<QGraphicsItem*> items = dialog.View()->scene()->items();
    dialog.View()->SetZoom(0.5);
    dialog.View()->ScrollBy(30, 30);
    QCOMPARE(dialog.View()->scene()->items(), items);
}

void TestTimetableListView::doubleClickAcceptsWithTheHit() {
    headertest::FreshSheet sheet;
    TimetableListViewDialog dialog(nullptr);
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const ListViewPages& pages = dialog.Pages();
    QVERIFY(pages.pageCount > 0);
    // One unit below the top of row 3 and five right of the grid's edge, so the point is inside a
    // row and not on a border.
    const QPointF target(pages.gridLeft + 5, pages.gridTop + 3 * pages.frameHeight + 1);
    dialog.View()->centerOn(target);
    const QPoint at = dialog.View()->mapFromScene(target);
    QTest::mouseDClick(dialog.View()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The expected frame comes from the pixel mapped back to the scene, because mapping the target
    // to a pixel has already rounded it.
    QCOMPARE(dialog.SelectedFrame(), MapListViewHit(dialog.View()->mapToScene(at), pages).frame);
    QVERIFY(dialog.SelectedFrame() >= 3);
}

void TestTimetableListView::releaseNote_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("ReadMe.txt present") << true;
    QTest::newRow("ReadMe.txt missing") << false;
}

void TestTimetableListView::releaseNote() {
    QFETCH(bool, present);
    // Clears a file left by an earlier run, so the row for the missing file really starts without
    // one.
    QFile::remove(ScopedReadMe::Path());
    // Declared outside the condition so the file outlives the dialog that reads it.
    std::unique_ptr<ScopedReadMe> readMe;
    if (present) {
        readMe = std::make_unique<ScopedReadMe>(QStringLiteral("Release 1\nnotes"));
        QVERIFY(readMe->created);
    }
    ReleaseNoteDialog dialog(nullptr);
    // Without the file the dialog leaves out the browser but must still open and offer OK.
    const QList<QTextBrowser*> browsers = dialog.findChildren<QTextBrowser*>();
    QCOMPARE(browsers.size(), present ? 1 : 0);
    if (present) {
        QCOMPARE(browsers.first()->size(), QSize(640, 480));
        QVERIFY(browsers.first()->toPlainText().contains(QStringLiteral("notes")));
    }
    QVERIFY(headertest::ButtonWithText(&dialog, QStringLiteral("OK")) != nullptr);
}

LUMO_TEST_MAIN(TestTimetableListView)
#include "tst_timetable_list_view.moc"
