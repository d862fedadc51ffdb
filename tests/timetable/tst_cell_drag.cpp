// Real cell drags on a real grid: a press held until the tap-and-hold starts a QDrag, whose loop
// the pointer events of a timer drive to the drop. The offscreen platform ends every drag at once,
// so CTest runs this one on the minimal platform, whose drag follows the pointer like a desktop's.
// Its screen is 240 x 320 and gestures and drops happen only on it: the grid's window sits at its
// top-left corner and every cell used lies there, clear of the 30-pixel edges that scroll.

#include "common/test_main.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "dialog_answer.h"
#include "drag_test_support.h"
#include "model/drawing_counts.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "timetable/cur_value_disp_widget.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/edit_time_table_camera.h"
#include "timetable/images_num_disp_widget.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/sound_dialog.h"

using namespace application;
using dragtest::DragGrid;
using dragtest::HoldAndDrag;
using dragtest::SeenPayload;
using gridtest::CommitCount;

namespace {

// SOUND and CAMERA runs as the tests write them: a head with id 0 and hyphen frames.
void WriteRun(const DragGrid& grid, int column, int from, int to, const QStringList& headValues,
              const QStringList& values = {}) {
    vask::LumoDocument& document = grid.Document();
    for (int frame = from; frame <= to; ++frame) {
        document.SetCellValueAtColumn(column, frame, 0, 0, frame == from ? headValues.at(0) : vask::HyphenToken, 0, 0);
        const QStringList& rest = frame == from ? headValues : values;
        for (int i = 1; i < rest.size(); ++i)
            document.SetCellValueAtColumn(column, frame, 0, i, rest.at(i), 0, 0);
    }
    DocumentHolder::CommitEdit();
}

bool SameCameraWork(const CameraWorkInfo& a, const CameraWorkInfo& b) {
    return a.code == b.code && a.startPosX == b.startPosX && a.endPosX == b.endPosX && a.startPosY == b.startPosY &&
           a.endPosY == b.endPosY && a.startScale == b.startScale && a.endScale == b.endScale &&
           a.startRotation == b.startRotation && a.endRotation == b.endRotation && a.startAnchorX == b.startAnchorX &&
           a.endAnchorX == b.endAnchorX && a.startAnchorY == b.startAnchorY && a.endAnchorY == b.endAnchorY;
}

} // namespace

class TestCellDrag : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fills_data();
    void fills();
    void blockMoves_data();
    void blockMoves();
    void statusDisplaysFollowTheDrop_data();
    void statusDisplaysFollowTheDrop();
    void soundEdges_data();
    void soundEdges();
    void cameraEdges_data();
    void cameraEdges();
    void aBlockThatCannotLandStaysWhereItWas();
    void soundBlockDroppedOnItselfOpensItsEditor_data();
    void soundBlockDroppedOnItselfOpensItsEditor();
    void severalEmptySoundFramesOpenTheEditorInstead();
    void foreignDragsAreRefused_data();
    void foreignDragsAreRefused();

private:
    QScopedPointer<DragGrid> grid;
};

void TestCellDrag::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    settings.insert(AppSoundCharaNames, {QStringList(), QMetaType::QStringList, false});
    gridtest::InitPreferences(QStringLiteral("CellDragTest"), gridtest::GridShortcuts(), settings,
                              {{InputHistorySoundCharaName, {{}, QStringLiteral("Name"), 7, true}}});
    gridtest::InitTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
}

void TestCellDrag::init() {
    grid.reset(new DragGrid);
    QVERIFY(grid->exposed);
    gridtest::SetClipboardText(QStringLiteral("before"));
}

void TestCellDrag::cleanup() {
    grid.reset();
}

void TestCellDrag::fills_data() {
    QTest::addColumn<QString>("cells"); // ACTION track 1
    QTest::addColumn<int>("pressed");   // the selection is frames 10..12, the press on this frame
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("clipboard"); // the first values of the copy data left there

    // clang-format off
    QTest::newRow("last row: counted up per repeat")
        << "10:1 11:2 12:3" << 12 << 20 << "10:1 11:2 12:3 13:2 14:3 15:4 16:3 17:4 18:5 19:4 20:5" << "10-20" << 20 << "4 5";
    QTest::newRow("last row but one: copied")
        << "10:1 11:2 12:3" << 11 << 20 << "10:1 11:2 12:3 13:1 14:2 15:3 16:1 17:2 18:3 19:1 20:2" << "10-20" << 20 << "1 2 3";
    QTest::newRow("a tick repeats unchanged while the numbers count")
        << "10:1 11:%1 12:2" << 12 << 15 << "10:1 11:%1 12:2 13:2 14:%1 15:3" << "10-15" << 15 << "2 %1 3";
    QTest::newRow("a letter on the last row: the block moves instead")
        << "10:1 11:A 12:3" << 12 << 20 << "18:1 19:A 20:3" << "18-20" << 20 << "1 A 3";
    QTest::newRow("dropped above the block: refused")
        << "10:1 11:2 12:3" << 12 << 5 << "10:1 11:2 12:3" << "10-12" << -1 << "before";
    // clang-format on
}

// Filling a column from the end of a block, and the block move that a non-numeric block starts.
void TestCellDrag::fills() {
    QFETCH(QString, cells);
    QFETCH(int, pressed);
    QFETCH(int, dropped);
    QFETCH(QString, after);
    QFETCH(QString, selection);
    QFETCH(int, current);
    QFETCH(QString, clipboard);
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->Fill(column, cells);
    grid->Select(column, column, 10, 12, column, 12);
    const int commits = CommitCount();
    SeenPayload payload;

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(column, pressed), grid->CellPoint(column, dropped), &payload));

    if (payload.mode == TimeTableMimeData::FillDownward) {
        // An end drag shows the style's arrow and previews the filled range.
        QCOMPARE(payload.pixmap, QSize(20, 20));
        QCOMPARE(payload.hotSpot, QPoint(10, 20));
        QCOMPARE(payload.preview, dropped > 12 ? selection : QStringLiteral("10-12"));
    }

    QCOMPARE(grid->Text(column), after);
    QCOMPARE(grid->Selection(), selection);
    if (current >= 0)
        QCOMPARE(grid->view->currentIndex(), grid->Index(column, current));
    QStringList held;
    for (const QJsonValue& frame : gridtest::ClipboardCellJson()
                                       .value(QStringLiteral("layers"))
                                       .toArray()
                                       .at(0)
                                       .toObject()
                                       .value(QStringLiteral("frames"))
                                       .toArray()) {
        const QJsonArray data = frame.toObject().value(QStringLiteral("data")).toArray();
        const QString value = data.at(0).toObject().value(QStringLiteral("values")).toArray().at(0).toString();
        held.append(value == vask::Tick1Token ? QStringLiteral("%1") : value);
    }
    QCOMPARE(held.isEmpty() ? gridtest::ClipboardText() : held.join(QLatin1Char(' ')), clipboard);
    // A fill or a move is one undo step; a refused drop makes none.
    const bool changed = after != cells;
    QCOMPARE(CommitCount(), commits + (changed ? 1 : 0));
    if (changed) {
        QVERIFY(grid->Document().Undo());
        QCOMPARE(grid->Text(column), cells);
    }
}

void TestCellDrag::blockMoves_data() {
    QTest::addColumn<int>("firstTrack"); // the selected block of ACTION, letters in every cell
    QTest::addColumn<int>("lastTrack");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame");
    QTest::addColumn<int>("pressTrack");
    QTest::addColumn<int>("pressFrame");
    QTest::addColumn<QString>("dropField");
    QTest::addColumn<int>("dropTrack");
    QTest::addColumn<int>("dropFrame");
    QTest::addColumn<int>("dropDx"); // pixels right of the drop cell's centre
    QTest::addColumn<int>("rowOffset");
    QTest::addColumn<int>("columnOffset");
    QTest::addColumn<QStringList>("after"); // tracks firstTrack-1 .. lastTrack+2
    QTest::addColumn<QString>("landed");    // "firstTrack-lastTrack/firstFrame-lastFrame", "" when refused

    // clang-format off
    QTest::newRow("two tracks, down and right")
        << 1 << 2 << 10 << 12 << 2 << 11 << "ACTION" << 3 << 15 << 0 << 1 << 1
        << QStringList{"", "", "14:a10 15:a11 16:a12", "14:b10 15:b11 16:b12", ""} << "2-3/14-16";
    QTest::newRow("grabbed at track 3 frame 12 of 2..3 x 10..14")
        << 2 << 3 << 10 << 14 << 3 << 12 << "ACTION" << 4 << 12 << 0 << 2 << 1
        << QStringList{"", "", "10:a10 11:a11 12:a12 13:a13 14:a14", "10:b10 11:b11 12:b12 13:b13 14:b14", ""} << "3-4/10-14";
    QTest::newRow("top above frame 0: the upper part stays out")
        << 1 << 1 << 2 << 5 << 1 << 5 << "ACTION" << 1 << 1 << 0 << 3 << 0
        << QStringList{"", "0:a4 1:a5", "", ""} << "1-1/0-1";
    QTest::newRow("left of the field: the left track stays out")
        << 0 << 1 << 10 << 11 << 1 << 10 << "ACTION" << 0 << 20 << 12 << 0 << 1
        << QStringList{"20:b10 21:b11", "", "", ""} << "0-0/20-21";
    QTest::newRow("onto its own pressed cell: nothing moves")
        << 1 << 2 << 10 << 12 << 2 << 11 << "ACTION" << 2 << 11 << 0 << 1 << 1
        << QStringList{"", "10:a10 11:a11 12:a12", "10:b10 11:b11 12:b12", "", ""} << "";
    QTest::newRow("onto another field: refused")
        << 5 << 5 << 10 << 12 << 5 << 11 << "SOUND" << 0 << 20 << 0 << 1 << 0
        << QStringList{"", "10:a10 11:a11 12:a12", ""} << "";
    // clang-format on
}

// A block is cut and pasted so that the grabbed cell lands on the drop cell; the landed range
// ends selected with the drop cell current, in one undo step.
void TestCellDrag::blockMoves() {
    QFETCH(int, firstTrack);
    QFETCH(int, lastTrack);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QFETCH(int, pressTrack);
    QFETCH(int, pressFrame);
    QFETCH(QString, dropField);
    QFETCH(int, dropTrack);
    QFETCH(int, dropFrame);
    QFETCH(int, dropDx);
    QFETCH(int, rowOffset);
    QFETCH(int, columnOffset);
    QFETCH(QStringList, after);
    QFETCH(QString, landed);
    const int field = vask::ActionFieldId;
    QStringList before;
    for (int track = firstTrack; track <= lastTrack; ++track) {
        QStringList cells;
        for (int frame = firstFrame; frame <= lastFrame; ++frame)
            cells.append(QString::number(frame) + QLatin1Char(':') + QChar('a' + track - firstTrack) +
                         QString::number(frame));
        grid->Fill(grid->Column(field, track), cells.join(QLatin1Char(' ')));
    }
    const int firstTrackShown = std::max(firstTrack - 1, 0);
    grid->ScrollLeftTo(grid->Column(field, firstTrackShown));
    for (int track = firstTrackShown; track < firstTrackShown + after.size(); ++track)
        before.append(grid->Text(grid->Column(field, track)));
    const int pressColumn = grid->Column(field, pressTrack);
    grid->Select(grid->Column(field, firstTrack), grid->Column(field, lastTrack), firstFrame, lastFrame, pressColumn,
                 pressFrame);
    // Cells of SOUND are selectable next to ACTION: they stay out of the block.
    const int sound = grid->Column(vask::SoundFieldId, 0);
    grid->view->selectionModel()->select(grid->Index(sound, firstFrame), QItemSelectionModel::Select);
    const int commits = CommitCount();
    const ImagesNumDispWidget* counts = grid->view->ImagesNumWidget();
    const int recounts = counts->Recounts();
    const int dropColumn = dropField == QLatin1String("SOUND") ? sound : grid->Column(field, dropTrack);
    SeenPayload payload;

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(pressColumn, pressFrame),
                        grid->CellPoint(dropColumn, dropFrame, QPoint(dropDx, 0)), &payload));

    QVERIFY(payload.seen);
    QCOMPARE(payload.mode, int(TimeTableMimeData::BlockMove));
    QCOMPARE(payload.rowOffset, rowOffset);
    QCOMPARE(payload.columnOffset, columnOffset);
    QCOMPARE(payload.anchorColumn, pressColumn);
    QCOMPARE(payload.anchorFrame, pressFrame);
    QCOMPARE(payload.firstRow, firstFrame);
    QCOMPARE(payload.lastRow, lastFrame);
    QVERIFY(!payload.hasFormats);
    QList<int> columns;
    for (int track = firstTrack; track <= lastTrack; ++track)
        columns.append(grid->Column(field, track));
    QCOMPARE(payload.columns, columns);
    QCOMPARE(payload.pixmap, QSize(grid->view->columnWidth(pressColumn) * columns.size(),
                                   grid->view->rowHeight(firstFrame) * (lastFrame - firstFrame + 1)));

    QStringList now;
    for (int track = firstTrackShown; track < firstTrackShown + after.size(); ++track)
        now.append(grid->Text(grid->Column(field, track)));
    QCOMPARE(now, landed.isEmpty() ? before : after);
    QCOMPARE(grid->Text(sound), QString());
    QCOMPARE(CommitCount(), commits + (landed.isEmpty() ? 0 : 1));
    // The drawing counts follow a move once, the cut and the paste together.
    QCOMPARE(counts->Recounts(), recounts + (landed.isEmpty() ? 0 : 1));
    if (landed.isEmpty()) {
        QCOMPARE(gridtest::ClipboardText(), QStringLiteral("before"));
        return;
    }
    const vask::ActionDrawingFigures figures = vask::CountActionDrawings(grid->Document());
    QCOMPARE(counts->CurrentTableText(), QString::number(figures.currentTable));
    QCOMPARE(counts->WholeCutText(), QString::number(figures.wholeCut));
    const QStringList parts = landed.split(QLatin1Char('/'));
    const QStringList tracks = parts.at(0).split(QLatin1Char('-'));
    QList<int> selected;
    for (int track = tracks.at(0).toInt(); track <= tracks.at(1).toInt(); ++track)
        selected.append(grid->Column(field, track));
    QCOMPARE(grid->SelectedColumns(), selected);
    QCOMPARE(grid->Selection(), parts.at(1));
    QCOMPARE(grid->view->currentIndex(), grid->Index(dropColumn, dropFrame));
    QVERIFY(gridtest::ClipboardText().startsWith(vask::CellCopyMarker + QLatin1Char('\n')));
    QVERIFY(grid->Document().Undo());
    now.clear();
    for (int track = firstTrackShown; track < firstTrackShown + after.size(); ++track)
        now.append(grid->Text(grid->Column(field, track)));
    QCOMPARE(now, before);
}

void TestCellDrag::statusDisplaysFollowTheDrop_data() {
    QTest::addColumn<QString>("cells"); // ACTION track 1; frames 10..12 selected, the press on this frame
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QString>("value"); // at the drop cell, current afterwards
    QTest::addColumn<int>("selected");
    // clang-format off
    QTest::newRow("a fill counting up") << "10:1 11:2 12:3" << 12 << 16 << "3" << 7;
    QTest::newRow("a fill copying") << "10:1 11:2 12:3" << 11 << 16 << "1" << 7;
    QTest::newRow("a block move") << "10:1 11:A 12:3" << 12 << 20 << "3" << 3;
    // clang-format on
}

// The current-value, frame and selection displays under the grid after a real drag.
void TestCellDrag::statusDisplaysFollowTheDrop() {
    QFETCH(QString, cells);
    QFETCH(int, pressed);
    QFETCH(int, dropped);
    QFETCH(QString, value);
    QFETCH(int, selected);
    grid->view->AddStatusWidgets(qobject_cast<QBoxLayout*>(grid->window.layout()));
    QCoreApplication::processEvents();
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->Fill(column, cells);
    grid->Select(column, column, 10, 12, column, 12);

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(column, pressed), grid->CellPoint(column, dropped)));
    QCoreApplication::processEvents();

    QCOMPARE(grid->view->currentIndex(), grid->Index(column, dropped));
    QCOMPARE(grid->window.findChild<CurValueDispWidget*>()->Text(), value);
    // Without head dummy frames koma 1 is frame 0.
    const FrameCountBoxes& frame = grid->window.findChild<CurrentFrameDispWidget*>()->Boxes();
    QCOMPARE(frame.komas->value(), dropped + 1);
    QCOMPARE(grid->window.findChild<SelectedFramesDispWidget*>()->Boxes().komas->value(), selected);
}

void TestCellDrag::soundEdges_data() {
    QTest::addColumn<bool>("selected"); // the run selected before the press; otherwise one other cell
    QTest::addColumn<int>("pressed");   // the run is frames 10..13
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("newStart"); // -1: refused
    QTest::addColumn<int>("newEnd");

    // clang-format off
    QTest::newRow("end dragged down")                          << true  << 13 << 18 << 10 << 18;
    QTest::newRow("end dragged up into the run")               << true  << 13 << 11 << 10 << 11;
    QTest::newRow("start dragged up")                          << true  << 10 << 6  << 6  << 13;
    QTest::newRow("start dragged down into the run")           << true  << 10 << 12 << 12 << 13;
    QTest::newRow("end picked up without the run selected")    << false << 13 << 16 << 10 << 16;
    QTest::newRow("end dropped on its start: refused")         << true  << 13 << 10 << -1 << -1;
    QTest::newRow("start dropped into the other track: refused") << true << 10 << -6 << -1 << -1;
    // clang-format on
}

// Moving the start or the end of a line of dialogue keeps its speaker and its line.
void TestCellDrag::soundEdges() {
    QFETCH(bool, selected);
    QFETCH(int, pressed);
    QFETCH(int, dropped);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    const int column = grid->Column(vask::SoundFieldId, 0);
    const int other = grid->Column(vask::SoundFieldId, 1);
    WriteRun(*grid, column, 10, 13, {QStringLiteral("Aki"), QStringLiteral("hello")});
    grid->ScrollLeftTo(grid->Column(2, 0));
    const QString before = grid->Text(column);
    if (selected)
        grid->Select(column, column, 10, 13, column, pressed);
    else
        grid->Select(column, column, 20, 20, column, 20);
    const int commits = CommitCount();
    const QPoint to = dropped < 0 ? grid->CellPoint(other, -dropped) : grid->CellPoint(column, dropped);
    SeenPayload payload;

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(column, pressed), to, &payload));

    QCOMPARE(payload.mode, pressed == 10 ? 0 : 1);

    if (newStart < 0) {
        QCOMPARE(grid->Text(column), before);
        QCOMPARE(grid->Text(other), QString());
        QCOMPARE(CommitCount(), commits);
        return;
    }
    QStringList expected{QStringLiteral("%1:Aki").arg(newStart)};
    for (int frame = newStart + 1; frame <= newEnd; ++frame)
        expected.append(QStringLiteral("%1:%|").arg(frame));
    QCOMPARE(payload.preview, QStringLiteral("%1-%2").arg(newStart).arg(newEnd));
    QCOMPARE(grid->Text(column), expected.join(QLatin1Char(' ')));
    QCOMPARE(grid->Document().CellValueAtColumn(column, newStart, 0, 1), QStringLiteral("hello"));
    QCOMPARE(grid->Selection(), QStringLiteral("%1-%2").arg(newStart).arg(newEnd));
    QCOMPARE(CommitCount(), commits + 1);
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(column), before);
}

void TestCellDrag::cameraEdges_data() {
    QTest::addColumn<int>("pressed"); // the camera work is frames 10..14
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("newEnd");

    QTest::newRow("end dragged down") << 14 << 18 << 10 << 18;
    QTest::newRow("end dragged up") << 14 << 12 << 10 << 12;
    QTest::newRow("start dragged up") << 10 << 7 << 7 << 14;
}

// Moving an end of a camera work keeps its kind and its start and end values, spread over the new
// range as the camera work's rules spread them.
void TestCellDrag::cameraEdges() {
    QFETCH(int, pressed);
    QFETCH(int, dropped);
    QFETCH(int, newStart);
    QFETCH(int, newEnd);
    const int column = grid->Column(vask::CameraFieldId, 0);
    grid->ScrollLeftTo(column - 2);
    EditTimeTableCamera* camera = grid->view->Editor()->CameraEditor();
    CameraWorkInfo work;
    work.code = 3;
    work.startPosX = 10.0;
    work.endPosX = 50.0;
    work.startScale = 100.0;
    work.endScale = 140.0;
    work.startRotation = -2.5;
    work.endRotation = 7.5;
    work.startAnchorY = 4.0;
    work.endAnchorY = 4.0;
    camera->WriteCameraWork(grid->Index(column, 10), grid->Indexes(column, column, 10, 14), work, true, 1);
    DocumentHolder::CommitEdit();
    const CameraWorkInfo written = camera->ReadCameraWork(column, 10, 14);
    QVERIFY(SameCameraWork(written, work));
    const QString before = grid->Text(column);
    grid->Select(column, column, 10, 14, column, pressed);
    const int commits = CommitCount();

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(column, pressed), grid->CellPoint(column, dropped)));

    QStringList expected{QStringLiteral("%1:3").arg(newStart)};
    for (int frame = newStart + 1; frame <= newEnd; ++frame)
        expected.append(QStringLiteral("%1:%|").arg(frame));
    QCOMPARE(grid->Text(column), expected.join(QLatin1Char(' ')));
    QVERIFY(SameCameraWork(camera->ReadCameraWork(column, newStart, newEnd), work));
    // The frames between follow the work from its start value to its end value.
    const double middle = grid->Document().CellValueAtColumn(column, (newStart + newEnd) / 2, 0, 1).toDouble();
    QVERIFY2(middle > work.startPosX && middle < work.endPosX, qPrintable(QString::number(middle)));
    QCOMPARE(CommitCount(), commits + 1);
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(column), before);
}

// A CELL block whose first layer is a sub-column and whose grabbed main column is dropped on the
// field's first track: what would land first is a sub-column on a main column, so nothing lands.
// The cut is taken back: the cells stay where they were and no undo step is made.
void TestCellDrag::aBlockThatCannotLandStaysWhereItWas() {
    for (int track = 0; track < 2; ++track)
        grid->Document().SetInlineHidden(vask::CellFieldId, track, 1, false);
    grid->view->ReloadTimeTable();
    const int main0 = grid->Column(vask::CellFieldId, 0, 0);
    const int sub0 = grid->Column(vask::CellFieldId, 0, 1);
    const int main1 = grid->Column(vask::CellFieldId, 1, 0);
    grid->Fill(main1, QStringLiteral("10:4 11:5"));
    grid->Fill(main0, QStringLiteral("30:7"));
    grid->ScrollLeftTo(grid->Column(vask::SoundFieldId, 1));
    grid->Select(sub0, main1, 10, 11, main1, 10);
    const int commits = CommitCount();

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(main1, 10), grid->CellPoint(main0, 20)));

    QCOMPARE(grid->Text(main1), QStringLiteral("10:4 11:5"));
    QCOMPARE(grid->Text(main0), QStringLiteral("30:7"));
    QCOMPARE(CommitCount(), commits);
}

// A SOUND block picked up and let go on the same cell moves nothing: the dialogue dialog opens, on
// the run when the block is the whole run, else for a new line over the block, as Return would.
void TestCellDrag::soundBlockDroppedOnItselfOpensItsEditor_data() {
    QTest::addColumn<int>("from"); // the selection in the run of frames 10..13
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("shown"); // speaker and line the dialog opens with

    QTest::newRow("the whole run, pressed inside it: the run is edited") << 10 << 13 << 11 << "Aki/hello";
    QTest::newRow("part of the run: a new line over the selection") << 11 << 12 << 12 << "/";
}

void TestCellDrag::soundBlockDroppedOnItselfOpensItsEditor() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pressed);
    QFETCH(QString, shown);
    const int column = grid->Column(vask::SoundFieldId, 0);
    WriteRun(*grid, column, 10, 13, {QStringLiteral("Aki"), QStringLiteral("hello")});
    grid->ScrollLeftTo(grid->Column(2, 0));
    const QString before = grid->Text(column);
    grid->Select(column, column, from, to, column, pressed);
    const int commits = CommitCount();
    QString shownLine;
    gridtest::DialogAnswer<SoundDialog> answer([&shownLine](SoundDialog* dialog) {
        shownLine = dialog->CharaName() + QLatin1Char('/') + dialog->SerifText();
        gridtest::Press(dialog, QStringLiteral("Cancel"));
    });
    SeenPayload payload;

    QVERIFY(HoldAndDrag(*grid, grid->CellPoint(column, pressed), grid->CellPoint(column, pressed), &payload));

    QCOMPARE(payload.mode, int(TimeTableMimeData::BlockMove));
    QTRY_COMPARE(answer.Seen(), 1);
    QCOMPARE(shownLine, shown);
    QCOMPARE(grid->Text(column), before);
    QCOMPARE(CommitCount(), commits);
    QCOMPARE(gridtest::ClipboardText(), QStringLiteral("before"));
}

// Several SOUND frames without a line in them: the held press opens the dialogue dialog for them
// instead of a drag.
void TestCellDrag::severalEmptySoundFramesOpenTheEditorInstead() {
    const int column = grid->Column(vask::SoundFieldId, 0);
    grid->ScrollLeftTo(grid->Column(2, 0));
    grid->Select(column, column, 10, 13, column, 13);
    const int commits = CommitCount();
    gridtest::DialogAnswer<SoundDialog> answer(
        [](SoundDialog* dialog) { gridtest::Press(dialog, QStringLiteral("Cancel")); });

    QVERIFY(!HoldAndDrag(*grid, grid->CellPoint(column, 13), grid->CellPoint(column, 18)));

    QTRY_COMPARE(answer.Seen(), 1);
    QCOMPARE(grid->Text(column), QString());
    QCOMPARE(CommitCount(), commits);
}

void TestCellDrag::foreignDragsAreRefused_data() {
    QTest::addColumn<bool>("gridPayload");
    QTest::newRow("another widget's drag of plain mime data") << false;
    QTest::newRow("another widget's drag of the grid's own payload") << true;
}

// A drag that another widget started is refused on the grid, whatever it carries.
void TestCellDrag::foreignDragsAreRefused() {
    QFETCH(bool, gridPayload);
    const int column = grid->Column(vask::ActionFieldId, 1);
    grid->Fill(column, QStringLiteral("10:1 11:2 12:3"));
    grid->Select(column, column, 10, 12, column, 12);
    const int commits = CommitCount();
    QWindow* window = grid->window.windowHandle();
    auto* foreign = new QWidget(&grid->window);
    QWidget* viewport = grid->view->viewport();
    const QPoint to = viewport->mapTo(&grid->window, grid->CellPoint(column, 20));
    Qt::DropAction result = Qt::CopyAction;
    QTimer::singleShot(0, foreign, [&] {
        // Runs inside the drag's own event loop, once the drag is under way.
        QTimer::singleShot(0, foreign, [&] {
            QTest::mouseMove(window, to - QPoint(0, 15));
            QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        });
        auto* drag = new QDrag(foreign);
        QMimeData* data = nullptr;
        if (gridPayload) {
            data = new TimeTableMimeData(grid->Index(column, 12), grid->Indexes(column, column, 10, 12), 0, 0,
                                         TimeTableMimeData::FillDownward);
        } else {
            data = new QMimeData;
            data->setText(vask::CellCopyMarker + QStringLiteral("\n{}"));
        }
        drag->setMimeData(data);
        result = drag->exec(Qt::MoveAction | Qt::CopyAction);
    });
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, viewport->mapTo(&grid->window, QPoint(60, 200)));
    QTRY_COMPARE(result, Qt::IgnoreAction);
    QCOMPARE(grid->Text(column), QStringLiteral("10:1 11:2 12:3"));
    QCOMPARE(CommitCount(), commits);
    QCOMPARE(gridtest::ClipboardText(), QStringLiteral("before"));
}

LUMO_TEST_MAIN(TestCellDrag)
#include "tst_cell_drag.moc"
