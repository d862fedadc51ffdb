// The row of displays under the grid: the current frame and the selection's length (shown and
// typed into), and the drawing counts after typed cells, on a real grid in a window.

#include "common/test_main.h"
#include "core/widgets/pslider_spin.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/time_table_model.h"
#include "typing_test_support.h"

#include <QLabel>
#include <QLineEdit>

using application::FrameCountBoxes;
using gridtest::StatusGrid;
using vask::PSliderSpin;

namespace {

// "value min..max" of the three boxes.
QString Shown(const FrameCountBoxes& boxes) {
    QStringList parts;
    for (const PSliderSpin* box : {boxes.komas, boxes.seconds, boxes.fractions}) {
        parts.append(QStringLiteral("%1 %2..%3").arg(box->value()).arg(box->minimum()).arg(box->maximum()));
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

class TestStatusDisplays : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void currentFrameShown_data();
    void currentFrameShown();
    void typingAFrameMovesTheCursor();
    void secondsAndFramesMoveTheCursor();
    void returnGivesTheGridTheFocus_data();
    void returnGivesTheGridTheFocus();
    void selectionShown_data();
    void selectionShown();
    void typingALengthResizesTheSelection();
    void editsAfterAModelResetDoNothing();
    void drawingCountsFollowTypedCells();
};

void TestStatusDisplays::initTestCase() {
    gridtest::InitStatusRowTest(QStringLiteral("StatusDisplaysTest"));
}

// R = 24 + 144 + 24 = 192 rows, so komas reach R − h = 168 and the seconds 7; the last second holds
// no frame beyond it (168 mod 24 = 0).
void TestStatusDisplays::currentFrameShown_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("units");
    QTest::newRow("first head dummy frame") << true << 0 << "-23 -23..168 | 0 0..7 | -23 -23..23"
                                            << "frame sec frame";
    QTest::newRow("first body frame, head shown") << true << 24 << "1 -23..168 | 0 0..7 | 1 -23..23"
                                                  << "frame sec frame";
    QTest::newRow("first body frame, head hidden") << false << 24 << "1 1..168 | 0 0..7 | 1 1..23"
                                                   << "frame sec frame";
    QTest::newRow("koma 30") << false << 53 << "30 1..168 | 1 0..7 | 6 0..23"
                             << "frames sec frames";
    QTest::newRow("last row") << false << 191 << "168 1..168 | 7 0..7 | 0 0..0"
                              << "frames sec frame";
}

void TestStatusDisplays::currentFrameShown() {
    QFETCH(bool, headShown);
    QFETCH(int, row);
    QFETCH(QString, shown);
    QFETCH(QString, units);
    StatusGrid grid;
    grid.view->SetCurrentCellAndScroll(grid.Column(vask::ActionFieldId), row);
    // Showing or hiding the head dummy rows under the cursor redraws the display at once.
    grid.view->ShowHeadDummyRows(headShown);
    const FrameCountBoxes& boxes = grid.frame->Boxes();
    QCOMPARE(Shown(boxes), shown);
    QCOMPARE(QStringList({boxes.komasUnit->text(), boxes.secondsUnit->text(), boxes.fractionUnit->text()})
                 .join(QLatin1Char(' ')),
             units);
    // Showing never moves the cursor.
    QCOMPARE(grid.view->currentIndex().row(), row);
    grid.view->setCurrentIndex(QModelIndex());
    QCOMPARE(Shown(boxes), QStringLiteral("0 0..0 | 0 0..0 | 0 0..0"));
}

void TestStatusDisplays::typingAFrameMovesTheCursor() {
    StatusGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.view->SelectRange(grid.view->CellIndex(action, 30), action, action + 1, 30, 40);
    QList<int> rows;
    QObject::connect(grid.view->selectionModel(), &QItemSelectionModel::currentChanged,
                     [&rows](const QModelIndex& current) { rows.append(current.row()); });
    StatusGrid::TypeInto(grid.frame->Boxes().komas, QStringLiteral("25"));
    // Koma 2, then koma 25 (rows 25 and 48); the selection is the cursor alone.
    QCOMPARE(rows, (QList<int>{25, 48}));
    QCOMPARE(grid.view->currentIndex(), grid.view->CellIndex(action, 48));
    QCOMPARE(grid.view->SelectedIndexList(), (QList<QModelIndex>{grid.view->CellIndex(action, 48)}));
    QCOMPARE(grid.frame->Boxes().komas->value(), 25);
}

void TestStatusDisplays::secondsAndFramesMoveTheCursor() {
    StatusGrid grid;
    const int camera = grid.Column(vask::CameraFieldId);
    grid.view->SetCurrentCellAndScroll(camera, 24);
    StatusGrid::TypeInto(grid.frame->Boxes().seconds, QStringLiteral("1"));
    QCOMPARE(grid.view->currentIndex(), grid.view->CellIndex(camera, 24 + 24));
    StatusGrid::TypeInto(grid.frame->Boxes().fractions, QStringLiteral("6"));
    QCOMPARE(grid.view->currentIndex(), grid.view->CellIndex(camera, 24 + 29));
    QCOMPARE(grid.frame->Boxes().komas->value(), 30);
}

void TestStatusDisplays::returnGivesTheGridTheFocus_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("toGrid");
    QTest::addColumn<bool>("selectionToo");
    QTest::newRow("ACTION") << vask::ActionFieldId << true << true;
    QTest::newRow("CELL") << vask::CellFieldId << true << true;
    // Return of the selection display goes to the grid's keys there, which open the field's dialog.
    QTest::newRow("CAMERA") << vask::CameraFieldId << false << false;
    QTest::newRow("SOUND") << vask::SoundFieldId << false << false;
}

void TestStatusDisplays::returnGivesTheGridTheFocus() {
    QFETCH(int, fieldId);
    QFETCH(bool, toGrid);
    QFETCH(bool, selectionToo);
    StatusGrid grid;
    grid.view->SetCurrentCellAndScroll(grid.Column(fieldId), 30);
    const QString before = gridtest::ColumnText(grid.table.Document(), grid.Column(fieldId));
    QList<PSliderSpin*> boxes{grid.frame->Boxes().komas};
    if (selectionToo)
        boxes.append(grid.selection->Boxes().komas);
    for (PSliderSpin* box : boxes) {
        StatusGrid::TypeInto(box, QStringLiteral("9"));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid.view->hasFocus(), toGrid);
        QCOMPARE(QApplication::focusWidget() == box, !toGrid);
    }
    QCOMPARE(gridtest::ColumnText(grid.table.Document(), grid.Column(fieldId)), before);
}

// Selections in the ACTION column from row 30; the last row is 191, so 162 rows can follow.
void TestStatusDisplays::selectionShown_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("units");
    QTest::newRow("one frame") << 1 << "1 1..162 | 0 0..6 | 1 1..23"
                               << "frame frame";
    QTest::newRow("23 frames") << 23 << "23 1..162 | 0 0..6 | 23 1..23"
                               << "frames frames";
    QTest::newRow("one second") << 24 << "24 1..162 | 1 0..6 | 0 0..23"
                                << "frames frame";
    QTest::newRow("30 frames") << 30 << "30 1..162 | 1 0..6 | 6 0..23"
                               << "frames frames";
    QTest::newRow("empty") << 0 << "0 0..0 | 0 0..0 | 0 0..0"
                           << "frame frame";
}

void TestStatusDisplays::selectionShown() {
    QFETCH(int, rows);
    QFETCH(QString, shown);
    QFETCH(QString, units);
    StatusGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    if (rows > 0)
        grid.view->SelectRange(grid.view->CellIndex(action, 30), action, action, 30, 30 + rows - 1);
    else
        grid.view->clearSelection();
    const FrameCountBoxes& boxes = grid.selection->Boxes();
    QCOMPARE(Shown(boxes), shown);
    QCOMPARE(boxes.komasUnit->text() + QLatin1Char(' ') + boxes.fractionUnit->text(), units);
}

void TestStatusDisplays::typingALengthResizesTheSelection() {
    StatusGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    // Thirty rows over two columns, the current cell in the second.
    grid.view->SelectRange(grid.view->CellIndex(action + 1, 40), action, action + 1, 30, 59);
    QCOMPARE(grid.selection->Boxes().komas->value(), 30);
    StatusGrid::TypeInto(grid.selection->Boxes().komas, QStringLiteral("48"));
    QList<QModelIndex> expected;
    for (int column = action; column <= action + 1; ++column) {
        for (int row = 30; row < 30 + 48; ++row)
            expected.append(grid.view->CellIndex(column, row));
    }
    QList<QModelIndex> selected = grid.view->SelectedIndexList();
    std::sort(selected.begin(), selected.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(selected, expected);
    QCOMPARE(grid.selection->Boxes().komas->value(), 48);
    QCOMPARE(grid.view->currentIndex().row(), 30 + 47);
    // Seconds and frames: 1 second + 6 frames.
    StatusGrid::TypeInto(grid.selection->Boxes().seconds, QStringLiteral("1"));
    StatusGrid::TypeInto(grid.selection->Boxes().fractions, QStringLiteral("6"));
    QCOMPARE(grid.view->SelectedIndexList().size(), 2 * 30);
}

// A model reset empties the selection and the current cell without a selection change; the displays
// show the empty grid, and typing into them then finds no place in it.
void TestStatusDisplays::editsAfterAModelResetDoNothing() {
    StatusGrid grid;
    const int action = grid.Column(vask::ActionFieldId);
    grid.view->SelectRange(grid.view->CellIndex(action, 40), action, action, 30, 59);
    QCOMPARE(grid.selection->Boxes().komas->value(), 30);
    static_cast<application::TimeTableModel*>(grid.view->model())->ResetModel();
    QVERIFY(grid.view->SelectedIndexList().isEmpty());
    QVERIFY(!grid.view->currentIndex().isValid());
    QCOMPARE(grid.selection->Boxes().komas->value(), 0);
    QCOMPARE(grid.frame->Boxes().komas->value(), 0);
    StatusGrid::TypeInto(grid.selection->Boxes().komas, QStringLiteral("5"));
    StatusGrid::TypeInto(grid.frame->Boxes().komas, QStringLiteral("5"));
    QVERIFY(grid.view->SelectedIndexList().isEmpty());
    QVERIFY(!grid.view->currentIndex().isValid());
}

// Two ACTION tracks named alike are one layer: the counts after each typed value, current table
// and whole cut; a second sheet adds its own layers to the whole only.
void TestStatusDisplays::drawingCountsFollowTypedCells() {
    StatusGrid grid;
    vask::LumoDocument& document = grid.table.Document();
    document.SetTrackName(vask::ActionFieldId, 1, document.TrackName(vask::ActionFieldId, 0));
    grid.view->ReloadTimeTable();
    const auto shown = [&grid] {
        return grid.counts->CurrentTableText() + QLatin1Char(' ') + grid.counts->WholeCutText();
    };
    QCOMPARE(shown(), QStringLiteral("0 0"));
    const int action = grid.Column(vask::ActionFieldId);
    grid.view->SetCurrentCellAndScroll(action, 24);
    grid.view->setFocus(Qt::OtherFocusReason);
    gridtest::TypeKeys(grid.view, QStringLiteral("1 Ret"));
    QCOMPARE(shown(), QStringLiteral("1 1"));
    // The same drawing in the second track of the layer counts once.
    grid.view->SetCurrentCellAndScroll(document.ColumnOf(vask::ActionFieldId, 1, 0), 30);
    gridtest::TypeKeys(grid.view, QStringLiteral("1 Ret"));
    QCOMPARE(shown(), QStringLiteral("1 1"));
    gridtest::TypeKeys(grid.view, QStringLiteral("2 Ret"));
    QCOMPARE(shown(), QStringLiteral("2 2"));
    // CELL values change nothing shown.
    grid.view->SetCurrentCellAndScroll(grid.Column(vask::CellFieldId), 24);
    gridtest::TypeKeys(grid.view, QStringLiteral("7 Ret"));
    QCOMPARE(shown(), QStringLiteral("2 2"));

    // A second sheet whose last table has a layer of another name with three drawings.
    document.AppendTimeSheet();
    document.SetCurrentTimeSheetIndex(1);
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetTrackName(vask::ActionFieldId, 0, QStringLiteral("other"));
    for (int frame = 0; frame < 3; ++frame)
        document.SetCellValue(vask::ActionFieldId, 0, 0, 24 + frame, 0, 0, QString::number(frame + 1), 0, 0);
    document.SetCurrentTimeSheetIndex(0);
    grid.view->ReloadTimeTable();
    QCOMPARE(shown(), QStringLiteral("2 5"));
    QCOMPARE(document.CurrentTimeSheetIndex(), 0);
}

LUMO_TEST_MAIN(TestStatusDisplays)
#include "tst_status_displays.moc"
