// The memos over the grid: making them, placing and masking them over the real grid (and over a
// plain table view where per-pixel scrolling shows an edge case more simply), hidden tracks and
// head dummy rows, the display flags around an edit, and an edit drawn with the mouse and
// committed as the grid does it.

#include "common/test_main.h"
#include "model/lumo_constants.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "paint_test_support.h"
#include "timetable/typing_test_support.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <limits>

using namespace application;
using gridtest::CommitCount;
using gridtest::TypingGrid;

namespace {

const QColor Marker(255, 0, 0);

TimeTableMemo* Create(TimeTableMemoManager* manager, int fieldId, int track, int frame, int width = 80, int height = 15,
                      int offsetX = 0, int offsetY = 0) {
    manager->CreateMemoPixmap(fieldId, track, 0, frame, width, height, offsetX, offsetY);
    return manager->Memo(manager->MemoCount() - 1);
}

// Paints the memo's whole first layer opaque, so a grab of the grid shows where it lies.
void FillMemo(const TimeTableMemo* memo) {
    CurrentDocument()
        ->MutableCellMemo(memo->FieldId(), memo->Track(), 0, memo->Frame(), 0)
        ->layers[0]
        .EditablePixmap()
        .fill(Marker);
}

QColor PixelOf(QWidget* widget, const QPoint& at) {
    return widget->grab().toImage().pixelColor(at);
}

// The area of the canvas that shows: its mask, or all of it.
QRect ShownArea(const QWidget* memo) {
    return memo->mask().isEmpty() ? memo->rect() : memo->mask().boundingRect();
}

} // namespace

class TestTimeTableMemoManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newMemoSize_data();
    void newMemoSize();
    void canvasSitsOnItsCell_data();
    void canvasSitsOnItsCell();
    void edgesMaskAndHide_data();
    void edgesMaskAndHide();
    void hiddenHeadDummies_data();
    void hiddenHeadDummies();
    void hiddenTrackStaysHidden();
    void offsetsPastTheIntRangeArePlaced_data();
    void offsetsPastTheIntRangeArePlaced();
    void flagsDuringAndAfterEdit();
    void highlightDimsTheOthers();
    void thirtyCanvases();
    void editIsOneUndoStep();
    void resetAndResizeDuringEdit();
    void showingMemosDetachesNothing();

private:
    QScopedPointer<TypingGrid> grid;
    TimeTableMemoManager* manager = nullptr;
};

void TestTimeTableMemoManager::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTableMemoManagerTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestTimeTableMemoManager::init() {
    grid.reset(new TypingGrid(20));
    grid->view->ShowHeadDummyRows(true);
    manager = grid->view->MemoManager();
    manager->SetVisible(true);
}

void TestTimeTableMemoManager::cleanup() {
    grid.reset();
}

void TestTimeTableMemoManager::newMemoSize_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QSize>("selection");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("storedOffset");
    const int action = vask::ActionFieldId;
    const int camera = vask::CameraFieldId;
    // clang-format off
    QTest::newRow("under the default both ways")  << action << 100 << QSize(80, 15)   << QPoint(0, 0)  << QSize(157, 375) << QPoint(0, 0);
    QTest::newRow("24 rows left")                 << action << 24  << QSize(80, 15)   << QPoint(0, 0)  << QSize(157, 360) << QPoint(0, 0);
    QTest::newRow("wider than the default")       << action << 100 << QSize(200, 100) << QPoint(0, 0)  << QSize(200, 100) << QPoint(0, 0);
    QTest::newRow("taller than the default")      << action << 100 << QSize(100, 400) << QPoint(0, 0)  << QSize(100, 400) << QPoint(0, 0);
    QTest::newRow("tall, cut at the last row")    << action << 20  << QSize(100, 400) << QPoint(0, 0)  << QSize(100, 300) << QPoint(0, 0);
    QTest::newRow("offsets kept")                 << vask::CellFieldId << 100 << QSize(80, 15) << QPoint(7, -3) << QSize(157, 375) << QPoint(7, -3);
    QTest::newRow("CAMERA, 300 rows left")        << camera << 300 << QSize(300, 15)  << QPoint(5, 5)  << QSize(80, 2160) << QPoint(0, 0);
    QTest::newRow("CAMERA, 10 rows left")         << camera << 10  << QSize(30, 600)  << QPoint(0, 0)  << QSize(80, 150)  << QPoint(0, 0);
    // clang-format on
}

// A new memo is transparent, sized by the selection, the default and the rows below it.
void TestTimeTableMemoManager::newMemoSize() {
    QFETCH(int, fieldId);
    QFETCH(int, rowsLeft);
    QFETCH(QSize, selection);
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(QPoint, storedOffset);
    const int frame = grid->Document().RowCount() - rowsLeft;
    QVERIFY(frame >= 0);
    TimeTableMemo* memo =
        Create(manager, fieldId, 1, frame, selection.width(), selection.height(), offset.x(), offset.y());

    const vask::PLumoMemoInfo* record = grid->Document().CellMemo(fieldId, 1, 0, frame, 0);
    QCOMPARE(record->layers.size(), 1);
    const QImage& layer = record->layers.first().Pixmap();
    QCOMPARE(layer.size(), size);
    QCOMPARE(qAlpha(layer.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(layer.pixel(size.width() - 1, size.height() - 1)), 0);
    QCOMPARE(QPoint(record->offsetX, record->offsetY), storedOffset);
    QCOMPARE(memo->size(), size);
    QVERIFY(manager->HasMemo(fieldId, 1, 0, frame));
}

void TestTimeTableMemoManager::canvasSitsOnItsCell_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("zoom 1") << 100 << QPoint(0, 0);
    QTest::newRow("zoom 2") << 200 << QPoint(0, 0);
    QTest::newRow("zoom 2, offset scaled") << 200 << QPoint(6, 9);
}

// The grid hides its vertical header, whose width is not where the viewport starts: the canvas
// must lie on the cell as the grid draws it, at any zoom.
void TestTimeTableMemoManager::canvasSitsOnItsCell() {
    QFETCH(int, scale);
    QFETCH(QPoint, offset);
    const int column = grid->Column(vask::CellFieldId, 2);
    grid->view->SetScale(scale);
    grid->view->SetCurrentCellAndScroll(column, 60);
    TimeTableMemo* memo = Create(manager, vask::CellFieldId, 2, 60, 80, 15, offset.x(), offset.y());
    FillMemo(memo);
    manager->UpdateMemoPositions();
    QCoreApplication::processEvents();

    const QRect cell = grid->view->visualRect(grid->view->CellIndex(column, 60));
    const QPoint cellInView = grid->view->viewport()->mapTo(grid->view, cell.topLeft());
    const double zoom = scale / 100.0;
    QCOMPARE(memo->pos(), cellInView + QPoint(int(offset.x() * zoom), int(offset.y() * zoom)));
    QCOMPARE(memo->size(), QSize(int(157 * zoom), int(375 * zoom)));
    QVERIFY(memo->isVisible());
    // What the user sees: the memo's colour from the cell's corner on, the grid left of it.
    const QPoint corner = memo->pos();
    QCOMPARE(PixelOf(grid->view, corner + QPoint(1, 1)), Marker);
    QVERIFY(PixelOf(grid->view, corner + QPoint(-2, 1)) != Marker);
}

void TestTimeTableMemoManager::edgesMaskAndHide_data() {
    QTest::addColumn<QPoint>("scrollPast");
    QTest::addColumn<QRect>("shown");
    // How far the view is scrolled past the anchor cell's left and top edge, and the part of the
    // 157 x 375 canvas that shows (an empty rectangle: hidden).
    QTest::newRow("inside") << QPoint(-100, -20) << QRect(0, 0, 157, 375);
    QTest::newRow("partly left") << QPoint(50, -20) << QRect(50, 0, 107, 375);
    QTest::newRow("wholly left") << QPoint(157, -20) << QRect();
    QTest::newRow("partly above, under the header") << QPoint(-100, 100) << QRect(0, 100, 157, 275);
    QTest::newRow("wholly above") << QPoint(-100, 375) << QRect();
    QTest::newRow("both") << QPoint(20, 30) << QRect(20, 30, 137, 345);
}

// Scrolled partly past the viewport's left or top edge, a canvas is masked there; wholly past, hidden.
void TestTimeTableMemoManager::edgesMaskAndHide() {
    QFETCH(QPoint, scrollPast);
    QFETCH(QRect, shown);
    const vask::LumoDocument& document = grid->Document();
    QStandardItemModel model(document.RowCount(), document.ColumnCount());
    QWidget window;
    auto* view = new QTableView(&window);
    view->setModel(&model);
    view->verticalHeader()->hide();
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->horizontalHeader()->setDefaultSectionSize(40);
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(15);
    view->setGeometry(0, 0, 400, 300);
    window.resize(400, 300);
    window.show();
    QCoreApplication::processEvents();
    TimeTableMemoManager plain(view->verticalHeader()->width() + 1, view->horizontalHeader()->height() + 1, view);
    plain.SetVisible(true);
    const int column = document.ColumnOf(vask::ActionFieldId, 3, 0);
    TimeTableMemo* memo = Create(&plain, vask::ActionFieldId, 3, 200);

    view->horizontalScrollBar()->setValue(view->horizontalHeader()->sectionPosition(column) + scrollPast.x());
    view->verticalScrollBar()->setValue(view->verticalHeader()->sectionPosition(200) + scrollPast.y());
    QCOMPARE(view->columnViewportPosition(column), -scrollPast.x());
    QCOMPARE(view->rowViewportPosition(200), -scrollPast.y());
    plain.UpdateMemoPositions();

    QCOMPARE(memo->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(ShownArea(memo), shown);
    // Scrolled back into the view, the mask goes again.
    view->horizontalScrollBar()->setValue(view->horizontalHeader()->sectionPosition(column) - 100);
    view->verticalScrollBar()->setValue(view->verticalHeader()->sectionPosition(200) - 20);
    plain.UpdateMemoPositions();
    QVERIFY(memo->isVisible());
    QVERIFY(memo->mask().isEmpty());
}

void TestTimeTableMemoManager::hiddenHeadDummies_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("rowsAbove");
    QTest::newRow("dummy frame 2 of 24") << 2 << 22;
    QTest::newRow("dummy frame 0") << 0 << 24;
    QTest::newRow("first shown frame") << 24 << 0;
}

// With the head dummy rows hidden, a memo on one of them keeps its place above the first shown
// row, and what lies above the viewport is masked under the track header.
void TestTimeTableMemoManager::hiddenHeadDummies() {
    QFETCH(int, frame);
    QFETCH(int, rowsAbove);
    grid->view->ShowHeadDummyRows(false);
    grid->view->verticalScrollBar()->setValue(0);
    TimeTableMemo* memo = Create(manager, vask::ActionFieldId, 1, frame);
    manager->UpdateMemoPositions();

    const QPoint origin = grid->view->viewport()->geometry().topLeft();
    const int rowHeight = grid->view->rowHeight(24);
    QCOMPARE(grid->view->rowViewportPosition(24), 0);
    QCOMPARE(memo->y(), origin.y() - rowsAbove * rowHeight);
    QVERIFY(memo->isVisible());
    QCOMPARE(ShownArea(memo), QRect(0, rowsAbove * rowHeight, 157, 375 - rowsAbove * rowHeight));
}

void TestTimeTableMemoManager::offsetsPastTheIntRangeArePlaced_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("headDummiesShown");
    QTest::addColumn<QPoint>("offset");
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    QTest::newRow("largest offsets") << 100 << true << QPoint(Most, Most);
    QTest::newRow("smallest offsets") << 100 << true << QPoint(Least, Least);
    QTest::newRow("largest offsets at zoom 2") << 200 << true << QPoint(Most, Most);
    QTest::newRow("smallest offsets, head dummies hidden") << 100 << false << QPoint(Least, Least);
}

// A memo holds whatever offsets it was given (a reader bounds them, nothing else does): placing it
// never overflows, and one that far off lies outside the view.
void TestTimeTableMemoManager::offsetsPastTheIntRangeArePlaced() {
    QFETCH(int, scale);
    QFETCH(bool, headDummiesShown);
    QFETCH(QPoint, offset);
    grid->view->SetScale(scale);
    grid->view->ShowHeadDummyRows(headDummiesShown);
    TimeTableMemo* memo = Create(manager, vask::ActionFieldId, 1, 2, 80, 15, offset.x(), offset.y());
    manager->UpdateMemoPositions();
    QVERIFY(!memo->isVisible());
    QVERIFY(!memo->geometry().intersects(grid->view->rect()));
    QCOMPARE(memo->x() > 0, offset.x() > 0);
    QCOMPARE(memo->y() > 0, offset.y() > 0);
}

// A memo whose track is hidden stays hidden when memos are shown, placed, highlighted or scrolled.
void TestTimeTableMemoManager::hiddenTrackStaysHidden() {
    TimeTableMemo* shownMemo = Create(manager, vask::ActionFieldId, 1, 40);
    Create(manager, vask::ActionFieldId, 2, 40);
    DocumentHolder::CommitEdit();
    grid->Document().SetInlineHidden(vask::ActionFieldId, 2, 0, true);
    grid->view->ReloadTimeTable();
    grid->view->SetCurrentCellAndScroll(grid->Column(vask::ActionFieldId, 1), 40);
    QCOMPARE(manager->MemoCount(), 2);
    TimeTableMemo* hiddenMemo = nullptr;
    for (int i = 0; i < manager->MemoCount(); ++i) {
        if (manager->Memo(i)->Track() == 2)
            hiddenMemo = manager->Memo(i);
        else
            shownMemo = manager->Memo(i);
    }
    QVERIFY(hiddenMemo != nullptr);

    grid->view->SetMemosVisible(true);
    QVERIFY(shownMemo->isVisible());
    QVERIFY(!hiddenMemo->isVisible());
    manager->SetVisible(true);
    QVERIFY(!hiddenMemo->isVisible());
    grid->view->HighlightMemoAtCurrentCell();
    grid->view->verticalScrollBar()->setValue(grid->view->verticalScrollBar()->value() + 3);
    manager->SetZoom(1.0);
    QVERIFY(shownMemo->isVisible());
    QVERIFY(!hiddenMemo->isVisible());
}

// Starting an edit while memos are not displayed shows every memo, the others dimmed, until the
// edit ends; then the display flags apply again.
void TestTimeTableMemoManager::flagsDuringAndAfterEdit() {
    const int column = grid->Column(vask::CellFieldId, 1);
    grid->view->SetCurrentCellAndScroll(column, 50);
    TimeTableMemo* edited = Create(manager, vask::CellFieldId, 1, 50);
    TimeTableMemo* other = Create(manager, vask::CellFieldId, 3, 52);
    grid->view->SetMemosVisible(false);
    grid->view->SetMemoBackgroundVisible(false);
    QVERIFY(!edited->isVisible());
    QVERIFY(!other->isVisible());

    grid->view->StartMemoEditing();
    QVERIFY(grid->view->IsMemoEditing());
    QCOMPARE(manager->ActiveMemo(), edited);
    QVERIFY(edited->isVisible());
    QVERIFY(other->isVisible());
    QVERIFY(edited->IsEditMode());
    QVERIFY(!other->IsEditMode());
    QCOMPARE(edited->ShownOpacity(), 100);
    QCOMPARE(other->ShownOpacity(), TimeTableMemoManager::DimmedOpacity);
    QVERIFY(edited->autoFillBackground());
    QVERIFY(!other->autoFillBackground());

    // The owner sets the display flags from the menu, then finishes.
    grid->view->SetMemosVisible(false);
    grid->view->SetMemoBackgroundVisible(false);
    grid->view->FinishMemoEditing();
    QVERIFY(!grid->view->IsMemoEditing());
    QVERIFY(!edited->isVisible());
    QVERIFY(!other->isVisible());
    QVERIFY(!edited->IsEditMode());
    QCOMPARE(edited->ShownOpacity(), 100);
    QCOMPARE(other->ShownOpacity(), 100);

    // Displayed with their background: so they are after the next edit.
    grid->view->StartMemoEditing();
    QVERIFY(grid->view->IsMemoEditing());
    QVERIFY(!other->autoFillBackground());
    grid->view->SetMemosVisible(true);
    grid->view->SetMemoBackgroundVisible(true);
    grid->view->FinishMemoEditing();
    QVERIFY(edited->isVisible());
    QVERIFY(other->isVisible());
    QVERIFY(!edited->IsEditMode());
    QVERIFY(manager->IsAutoFillBackground());
    // The edited memo's cell is current again, so that memo stands out from the others.
    QVERIFY(edited->autoFillBackground());
    QCOMPARE(other->ShownOpacity(), TimeTableMemoManager::DimmedOpacity);
    grid->view->SetCurrentCellAndScroll(column, 70);
    QVERIFY(other->autoFillBackground());
    QCOMPARE(other->ShownOpacity(), 100);
}

// The memo on the current cell stands out: the others are dimmed; elsewhere all are plain again.
void TestTimeTableMemoManager::highlightDimsTheOthers() {
    const int column = grid->Column(vask::CellFieldId, 1);
    TimeTableMemo* first = Create(manager, vask::CellFieldId, 1, 50);
    TimeTableMemo* second = Create(manager, vask::CellFieldId, 3, 50);
    manager->SetAutoFillBackground(false);
    grid->view->SetCurrentCellAndScroll(column, 50);
    grid->view->HighlightMemoAtCurrentCell();
    QCOMPARE(first->ShownOpacity(), 100);
    QVERIFY(first->autoFillBackground());
    QCOMPARE(second->ShownOpacity(), TimeTableMemoManager::DimmedOpacity);
    QVERIFY(!second->autoFillBackground());

    grid->view->SetCurrentCellAndScroll(column, 70);
    grid->view->HighlightMemoAtCurrentCell();
    QCOMPARE(first->ShownOpacity(), 100);
    QCOMPARE(second->ShownOpacity(), 100);
    QVERIFY(!first->autoFillBackground());

    // With memos not displayed, a memo under the cursor changes nothing.
    grid->view->SetMemosVisible(false);
    grid->view->SetCurrentCellAndScroll(column, 50);
    grid->view->HighlightMemoAtCurrentCell();
    QCOMPARE(second->ShownOpacity(), 100);
    QVERIFY(!first->isVisible());
}

// The limit is the callers' to test; a table loaded with more still shows them all.
void TestTimeTableMemoManager::thirtyCanvases() {
    for (int i = 0; i < TimeTableMemoManager::MaxMemos; ++i) {
        QVERIFY(manager->CanAddMemo());
        Create(manager, vask::CellFieldId, i % 7, 30 + 30 * (i / 7));
    }
    QCOMPARE(manager->MemoCount(), 30);
    QVERIFY(!manager->CanAddMemo());
    vask::PLumoMemoInfo extra = *grid->Document().CellMemo(vask::CellFieldId, 0, 0, 30, 0);
    grid->Document().SetCellMemo(vask::ActionFieldId, 0, 0, 100, 0, extra);
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    QCOMPARE(manager->MemoCount(), 31);
    QVERIFY(manager->HasMemo(vask::ActionFieldId, 0, 0, 100));
}

// A memo made, drawn on with the mouse and finished as the grid does it is one undo step of the
// table; inside the edit, the memo's own history takes strokes back and forth.
void TestTimeTableMemoManager::editIsOneUndoStep() {
    const int column = grid->Column(vask::CellFieldId, 1);
    grid->view->SetCurrentCellAndScroll(column, 50);
    DocumentHolder::CommitEdit();
    const int commits = CommitCount();
    TimeTableMemo* memo = Create(manager, vask::CellFieldId, 1, 50);
    grid->view->StartMemoEditing();
    grid->view->OnSetTimeTableMemoPenType(PaintCore::PenTypePen);
    grid->view->OnSetTimeTableMemoPenSize(5);
    grid->view->OnSetTimeTableMemoPenColor(Qt::blue);
    QCOMPARE(manager->PenSize(), 5);
    painttest::Drag(memo, {QPoint(20, 20), QPoint(60, 20), QPoint(100, 20)});
    const auto pixel = [this](int x, int y) {
        return grid->Document().CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.at(0).Pixmap().pixelColor(x, y);
    };
    QCOMPARE(pixel(60, 20), QColor(Qt::blue));
    QVERIFY(grid->view->CanUndoMemo());
    QVERIFY(grid->view->UndoMemo());
    QCOMPARE(pixel(60, 20).alpha(), 0);
    QVERIFY(grid->view->CanRedoMemo());
    QVERIFY(grid->view->RedoMemo());
    QCOMPARE(pixel(60, 20), QColor(Qt::blue));
    QCOMPARE(CommitCount(), commits);

    grid->view->FinishMemoEditing();
    QCOMPARE(CommitCount() - commits, 1);
    QCOMPARE(grid->view->currentIndex(), grid->view->CellIndex(column, 50));
    // The table's undo takes the new memo and its stroke back at once.
    QVERIFY(grid->Document().Undo());
    QVERIFY(grid->Document().CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.isEmpty());
}

// The palette's reset and the size request act on the edited memo; with none edited, nothing.
void TestTimeTableMemoManager::resetAndResizeDuringEdit() {
    const int column = grid->Column(vask::CellFieldId, 1);
    grid->view->SetCurrentCellAndScroll(column, 50);
    TimeTableMemo* memo = Create(manager, vask::CellFieldId, 1, 50);
    FillMemo(memo);
    const auto layer = [this]() {
        return grid->Document().CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.at(0).Pixmap();
    };
    grid->view->OnResetTimeTableMemo();
    grid->view->OnChangeTimeTableMemoSize(100, 60);
    QCOMPARE(layer().pixelColor(5, 5), Marker);
    QCOMPARE(memo->size(), QSize(157, 375));

    grid->view->StartMemoEditing();
    grid->view->OnResetTimeTableMemo();
    QCOMPARE(layer().pixelColor(5, 5).alpha(), 0);
    QVERIFY(grid->view->UndoMemo());
    QCOMPARE(layer().pixelColor(5, 5), Marker);

    grid->view->OnChangeTimeTableMemoSize(100, 60);
    QCOMPARE(memo->size(), QSize(100, 60));
    QCOMPARE(layer().size(), QSize(157, 375));
    grid->view->OnSetTimeTableMemoSize();
    QCOMPARE(layer().size(), QSize(100, 60));
    QCOMPARE(layer().pixelColor(99, 59), Marker);
    grid->view->FinishMemoEditing();
}

// Showing, placing and highlighting memos only reads them: the table stays shared with the undo
// snapshot, so the next commit costs no copy of a memo.
void TestTimeTableMemoManager::showingMemosDetachesNothing() {
    const int column = grid->Column(vask::CellFieldId, 1);
    for (int track = 0; track < 5; ++track)
        FillMemo(Create(manager, vask::CellFieldId, track, 50));
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    DocumentHolder::CommitEdit();
    const vask::LumoDocument& document = grid->Document();
    const qint64 pixels = document.CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.at(0).Pixmap().cacheKey();
    const void* layers = document.CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.constData();

    grid->view->SetCurrentCellAndScroll(column, 50);
    grid->view->HighlightMemoAtCurrentCell();
    grid->view->SetScale(150);
    grid->view->SetMemoBackgroundVisible(true);
    for (int i = 0; i < manager->MemoCount(); ++i)
        (void)manager->Memo(i)->grab();
    (void)grid->view->grab();

    QCOMPARE(document.CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.at(0).Pixmap().cacheKey(), pixels);
    QCOMPARE(static_cast<const void*>(document.CellMemo(vask::CellFieldId, 1, 0, 50, 0)->layers.constData()), layers);
}

LUMO_TEST_MAIN(TestTimeTableMemoManager)
#include "tst_time_table_memo_manager.moc"
