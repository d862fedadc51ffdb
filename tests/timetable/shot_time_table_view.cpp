// The grid in a real window on a virtual X server, showing a sample sheet with every kind of cell:
// its picture is written into the build tree (time_table_view.png) as the test's artefact.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "grid_test_support.h"
#include "model/lumo_constants.h"
#include "timetable/time_table_view.h"

#include <QDir>
#include <QScreen>
#include <QVBoxLayout>

using namespace application;
using gridtest::ScopedSetting;
using vask::HyphenToken;
using vask::NullCellToken;

namespace {

constexpr int Head = 24;

// Writes a block: a head and hyphen frames with the head's id; more values go to value 1 on.
void Block(vask::LumoDocument& document, int column, int first, int last, const QStringList& head, int id) {
    for (int v = 0; v < head.size(); ++v)
        document.SetCellValueAtColumn(column, first, 0, v, head.at(v), id, 0);
    for (int frame = first + 1; frame <= last; ++frame)
        document.SetCellValueAtColumn(column, frame, 0, 0, HyphenToken, id, 0);
}

// A sheet with drawings and their holds, ticks and null cells, repeat marks, CELL values beside
// their ACTION tracks, moves and numbers in a CELL sub-column, dialogue, camera works of every
// figure with their coordinates, a text instruction, an attention mark, a memo, a cell-replace mark
// and, from the time table before it, the onion skin.
void FillSample(vask::LumoDocument& document) {
    document.AddTimeTable(QStringLiteral("before"), 0, -1, Head, Head, false);
    document.AddTimeTable(QStringLiteral("sample"), 2, -1, Head, Head, false);
    document.SetCurrentTimeTableIndex(0);
    const int a = document.FirstColumnOfField(vask::ActionFieldId);
    for (int frame = Head; frame < Head + 60; frame += 4)
        document.SetCellValueAtColumn(a, frame, 0, 0, QString::number(frame / 4 - 4), 0, 0);
    document.SetCurrentTimeTableIndex(1);
    for (int frame = Head; frame < Head + 60; frame += 3)
        document.SetCellValueAtColumn(a, frame, 0, 0, QString::number(frame / 3 - 7), 0, frame % 2);
    const int b = a + 1;
    document.SetCellValueAtColumn(b, Head, 0, 0, QStringLiteral("1"), 0, 0);
    document.SetCellValueAtColumn(b, Head + 6, 0, 0, vask::Tick1Token, 0, 0);
    document.SetCellValueAtColumn(b, Head + 9, 0, 0, vask::Tick2Token, 0, 0);
    document.SetCellValueAtColumn(b, Head + 12, 0, 0, NullCellToken, 0, 0);
    document.SetCellValueAtColumn(b, Head + 16, 0, 0, QStringLiteral("2"), 0, 3);
    document.SetCellValueAtColumn(b, Head + 20, 0, 1, NullCellToken, 1, 0);
    for (int frame = Head + 21; frame < Head + 27; ++frame)
        document.SetCellValueAtColumn(b, frame, 1, 0, HyphenToken, 1, 0);
    for (int frame = Head + 30; frame < Head + 34; ++frame)
        document.SetCellValueAtColumn(b, frame, 1, 0, vask::RepeatEditingToken, 1, 0);
    document.SetAttention(vask::ActionFieldId, 2, 0, Head + 5, 0, true);
    vask::PLumoMemoInfo memo;
    memo.layers.append({QImage(20, 20, vask::PLumoMemoInfo::Layer::Format), true, 100});
    memo.color = 3;
    document.SetCellMemo(vask::ActionFieldId, 2, 0, Head + 8, 0, memo);

    const int sound = document.FirstColumnOfField(vask::SoundFieldId);
    Block(document, sound, Head + 2, Head + 14, {QStringLiteral("Ann"), QStringLiteral("Good morning")}, 0);
    Block(document, sound + 1, Head + 10, Head + 18, {QStringLiteral("Bo"), QStringLiteral("Hi")}, 0);

    const int cell = document.FirstColumnOfField(vask::CellFieldId);
    document.SetInlineHidden(vask::CellFieldId, 0, 1, false);
    for (int frame = Head; frame < Head + 60; frame += 6)
        document.SetCellValueAtColumn(cell, frame, 0, 0, QString::number(frame / 6), 0, 0);
    Block(document, cell + 1, Head + 3, Head + 9, {QStringLiteral("A"), QStringLiteral("A-B")}, 1);
    document.SetCellValueAtColumn(cell + 1, Head + 14, 0, 0, QStringLiteral("12"), 2, 0);
    document.SetCellValueAtColumn(cell + 2, Head + 2, 0, 0, QStringLiteral("4"), 0, 1);
    document.SetCellReplaceFrame(vask::CellFieldId, 2, Head + 30);

    // Camera works: one figure of each kind, one track after the other.
    const QList<QPair<int, int>> works = {{0, 4},  {1, 4},  {2, 4},  {3, 4},  {4, 5},  {6, 3},  {29, 3},
                                          {30, 3}, {63, 3}, {34, 4}, {69, 3}, {70, 4}, {71, 4}, {12, 5}};
    const int camera = document.FirstColumnOfField(vask::CameraFieldId);
    document.InsertTrack(vask::CameraFieldId, 2, true, false);
    document.SetCameraCoordKind(vask::CameraFieldId, 0, 1);
    int frame = Head;
    for (int k = 0; k < works.size(); ++k) {
        const int column = camera + k % 2;
        const int last = frame + works.at(k).second - 1;
        Block(document, column, frame, last, {QString::number(works.at(k).first)}, 0);
        for (int f = frame; f <= last; ++f)
            document.SetCellValueAtColumn(column, f, 0, 1, QString::number(f * 2.5, 'f', 1), 0, 0);
        frame = last + 2;
    }
    Block(document, camera + 2, Head + 4, Head + 10, {QStringLiteral("slow")}, 1);
}

} // namespace

class ShotTimeTableView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleSheetInAWindow();
};

void ShotTimeTableView::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("ShotTimeTableView"));
    gridtest::InitTexts();
}

void ShotTimeTableView::sampleSheetInAWindow() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    application::DocumentHolder::ResetDocument();
    // The grid stands before any document, as in the main window.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new TimeTableView(&window);
    view->AddToLayout(layout);
    view->AddStatusWidgets(layout);
    window.resize(1280, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    vask::LumoDocument* document = application::CurrentDocument();
    FillSample(*document);
    ScopedSetting onion(QStringLiteral("AppIsOnionSkin"), true);
    view->ReloadTimeTable();
    view->SetCurrentCell(4, Head + 2);
    view->SelectRange(view->CellIndex(1, Head + 40), 1, 2, Head + 40, Head + 43);
    QVERIFY(lumotest::PaintNow(&window));

    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.width() >= 1280);
    const QString path = QDir(QStringLiteral(SHOT_DIR)).filePath(QStringLiteral("time_table_view.png"));
    QVERIFY2(shot.save(path), qPrintable(path));
    // The top row names the drawing held there, white on orange.
    const QRect top = view->visualRect(view->CellIndex(0, Head + 2));
    const QPoint corner = view->viewport()->mapTo(&window, top.topLeft() + QPoint(3, 3));
    const QColor held = shot.pixelColor(corner);
    QVERIFY2(held.red() > held.blue() + 60, qPrintable(held.name()));
    application::DocumentHolder::ResetDocument();
}

LUMO_TEST_MAIN(ShotTimeTableView)
#include "shot_time_table_view.moc"
