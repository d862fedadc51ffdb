// After every key a user types into the grid, the window shows what the document holds: the
// current value and the current frame and selection displays under the grid equal the figures
// recounted from the document and the grid, once the input is finished so do the drawing counts,
// and every cell on the screen is as a repaint of the whole grid draws it, though a key repaints
// only the cells it changed.

#include "common/test_main.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/drawing_counts.h"
#include "model/symbol_tokens.h"
#include "typing_test_support.h"

#include <QScreen>

using gridtest::StatusGrid;

namespace {

// The figures the displays under the grid show, as text; the drawing counts only with `counts`.
QString Shown(const StatusGrid& grid, bool counts) {
    const auto boxes = [](const application::FrameCountBoxes& shown) {
        return QStringLiteral("%1 (%2 + %3)")
            .arg(shown.komas->value())
            .arg(shown.seconds->value())
            .arg(shown.fractions->value());
    };
    const QString drawings =
        counts ? grid.counts->CurrentTableText() + QLatin1Char(' ') + grid.counts->WholeCutText() : QString();
    return QStringLiteral("counts %1, value %2, frame %3, selection %4")
        .arg(drawings, grid.value->Text(), boxes(grid.frame->Boxes()), boxes(grid.selection->Boxes()));
}

// The same figures recounted from the document and the grid's cursor.
QString Recounted(const StatusGrid& grid, bool counts) {
    const vask::LumoDocument& document = grid.table.Document();
    const vask::ActionDrawingFigures figures = vask::CountActionDrawings(document);
    const QModelIndex current = grid.view->currentIndex();
    QString value;
    const int fieldId = document.ColumnAt(current.column()).fieldId;
    if (fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId)
        value = vask::DisplayTextOfValue(vask::RunHeadText(document, current.column(), current.row(), 0));
    const int koma = current.row() - application::DocumentHolder::HeadDummyKomas() + 1;
    QList<int> rows;
    for (const QModelIndex& index : grid.view->SelectedIndexList()) {
        if (index.column() == current.column())
            rows.append(index.row());
    }
    const int selected = rows.size();
    const QString drawings =
        counts ? QString::number(figures.currentTable) + QLatin1Char(' ') + QString::number(figures.wholeCut)
               : QString();
    return QStringLiteral("counts %1, value %2, frame %3 (%4 + %5), selection %6 (%7 + %8)")
        .arg(drawings, value.isEmpty() ? QStringLiteral("-") : value)
        .arg(koma)
        .arg(koma / vask::FramesPerSecond)
        .arg(koma % vask::FramesPerSecond)
        .arg(selected)
        .arg(selected / vask::FramesPerSecond)
        .arg(selected % vask::FramesPerSecond);
}

// The grid's viewport as the screen shows it now.
QImage OnScreen(QWidget* viewport) {
    QWidget* window = viewport->window();
    const QPoint at = viewport->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The first shown cell whose inside differs on the screen from a paint of the whole grid, as
// "row, column"; empty when none does. While a value is typed, the frames below it wait for the
// input to be finished (they show the run it begins): those of the current column below the
// current cell are passed over. A cell's heavy lines reach a pixel into its neighbours, which a
// repaint of the cell alone leaves as they were, so the cells' edges are not compared.
QString StaleCell(const application::TimeTableView& view, bool pending) {
    QWidget* viewport = view.viewport();
    const QImage screen = OnScreen(viewport);
    const QImage painted = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    constexpr int Edge = 2;
    for (int row = view.rowAt(0); row >= 0 && row <= view.rowAt(viewport->height() - 1); ++row) {
        for (int column = view.columnAt(0); column >= 0 && column < view.model()->columnCount(); ++column) {
            const QRect inside = view.visualRect(view.model()->index(row, column))
                                     .adjusted(Edge, Edge, -Edge, -Edge)
                                     .intersected(viewport->rect());
            const QModelIndex current = view.currentIndex();
            const bool waits = pending && column == current.column() && row > current.row();
            if (inside.isEmpty() || view.isColumnHidden(column) || waits)
                continue;
            if (screen.copy(inside) != painted.copy(inside))
                return QStringLiteral("%1, %2").arg(row).arg(column);
        }
    }
    return QString();
}

} // namespace

class TestGridAfterKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKeyShowsTheDocument_data();
    void everyKeyShowsTheDocument();
};

void TestGridAfterKeys::initTestCase() {
    gridtest::InitStatusRowTest(QStringLiteral("GridAfterKeysTest"));
}

// Cells are "frame:value" (typing_test_support.h); the grid shows frames 24 on (the head dummy
// frames are hidden). CELL layer a belongs to ACTION layer A: its drawings are bold where A has
// one on the same frame.
void TestGridAfterKeys::everyKeyShowsTheDocument_data() {
    QTest::addColumn<bool>("autoComplete");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("keys");
    QTest::newRow("drawings down an empty layer") << false << ""
                                                  << "" << 0 << 24 << "1 Ret 2 Ret 2 Ret 3 Ret Up Up 4 Ret";
    QTest::newRow("drawings with the frame after each filled in")
        << true << ""
        << "" << 0 << 24 << "1 Ret 2 Ret Up Up Up 5 Ret 1 2 Ret";
    QTest::newRow("into held runs, above and below their drawings")
        << false << "24:1 30:2 40:3"
        << "" << 0 << 26 << "5 Ret Down Down 7 Ret Up Up Up Up Del Ret 9 Bs 8 Ret";
    QTest::newRow("into held runs, the frame after each filled in")
        << true << "24:1 30:2 40:3"
        << "" << 0 << 26 << "5 Ret Down Down Down 7 Ret Up Up Del Ret 6 Ret";
    QTest::newRow("over the CELL layer of the same name")
        << false << ""
        << "24:1 25:2 26:3 27:4 28:5" << 0 << 24 << "1 Ret 1 Ret Del Ret 3 Ret";
    QTest::newRow("ticks, null cells and a drawing counted up and down")
        << false << "24:1"
        << "" << 0 << 25 << "/ Ret * Ret - Ret + + . Ret";
    QTest::newRow("a long selection typed into") << false << "24:4 60:5"
                                                 << "" << 1 << 30 << "S-Down S-Down S-Down 6 Ret S-Down 7 Ret";
    QTest::newRow("selections cleared and filled with marks")
        << false << "24:1 30:2 40:3"
        << "24:1 25:2 31:3" << 0 << 28 << "S-Down S-Down S-Down Del S-Up / Ret Up Up S-Down S-Down * Ret";
    QTest::newRow("moves to drawings and pages") << false << "24:4 30:5 50:6"
                                                 << "" << 0 << 26 << "> > < PgDn Home End 2 Ret";
}

void TestGridAfterKeys::everyKeyShowsTheDocument() {
    QFETCH(bool, autoComplete);
    QFETCH(QString, action);
    QFETCH(QString, cell);
    QFETCH(int, track);
    QFETCH(int, frame);
    QFETCH(QString, keys);
    const gridtest::ScopedSetting complete(QStringLiteral("AppIsAutoComplete"), autoComplete);
    StatusGrid grid;
    for (int t = 0; t < 2; ++t) {
        const QMap<int, QString> drawings = gridtest::ParseCells(action);
        for (auto it = drawings.cbegin(); it != drawings.cend(); ++it)
            grid.table.Set(grid.Column(vask::ActionFieldId, t), it.key(), it.value());
    }
    const QMap<int, QString> cells = gridtest::ParseCells(cell);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        grid.table.Set(grid.Column(vask::CellFieldId), it.key(), it.value());
    application::DocumentHolder::CommitEdit();
    grid.view->ReloadTimeTable();
    grid.view->SetCurrentCellAndScroll(grid.Column(vask::ActionFieldId, track), frame);
    grid.view->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    int typed = 0;
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        gridtest::SendKey(grid.view, key);
        // The displays settle on the next turn of the event loop, then the window paints.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ++typed;
        const QByteArray after = QStringLiteral("after key %1 (%2)").arg(typed).arg(key).toUtf8();
        // A value being typed is counted once its input is finished.
        const bool finished = !grid.view->Editor()->InputPending();
        const QString shown = Shown(grid, finished);
        const QString recounted = Recounted(grid, finished);
        QVERIFY2(shown == recounted,
                 (after + ": shown " + shown.toUtf8() + ", recounted " + recounted.toUtf8()).constData());
        const QString stale = StaleCell(*grid.view, !finished);
        QVERIFY2(stale.isEmpty(),
                 (after + ": the screen does not show the cell at row, column " + stale.toUtf8()).constData());
    }
}

LUMO_TEST_MAIN(TestGridAfterKeys)
#include "tst_grid_after_keys.moc"
