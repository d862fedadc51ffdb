// The fields that hold blocks and pictures rather than drawings, edited in the real program as a
// studio edits them: a line of dialogue written into SOUND through its dialog, edited, deleted and
// cleared with 0; a camera work written into CAMERA through its dialog, edited and deleted, the
// range its dialog wrote left selected for the next key; and the memo tools on a cell memo (a pen
// stroke, copy, cut, paste and delete from the cell menu). After each step the saved project
// differs from the one before only in the cells the step names, each as it must be, and one Undo
// gives back the project before it byte for byte.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>

using job::GridCell;
using job::Program;
using job::Snapshot;

namespace {

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString MemoCanvas = QStringLiteral("application::TimeTableMemo");

// The first frame of the track holding the head of a block.
GridCell FirstBlock(const Snapshot& snapshot, int field, int track) {
    for (int frame = 0; frame < 168; ++frame) {
        const GridCell cell{field, track, frame};
        const QString value = job::Value(snapshot, cell);
        if (!value.isEmpty() && value != QLatin1String("SYMBOL_HYPHEN"))
            return cell;
    }
    throw job::Failure(QStringLiteral("the start project holds no block in field %1, track %2").arg(field).arg(track));
}

// The leaves of the cell's memo, by their paths below the memo's own.
QMap<QString, QJsonValue> MemoOf(const Snapshot& snapshot, const GridCell& cell) {
    QMap<QString, QJsonValue> memo;
    const QString path = job::FramePath(cell) + QStringLiteral("/data/0/memo");
    for (auto it = snapshot.leaves.lowerBound(path + QLatin1Char('/'));
         it != snapshot.leaves.cend() && it.key().startsWith(path + QLatin1Char('/')); ++it)
        memo.insert(it.key().mid(path.size()), it.value());
    return memo;
}

// The cell holds the memo afterwards (and the id every entry says) and loses none of its values.
job::Allowed WithMemo(const Snapshot& before, const GridCell& cell, const QMap<QString, QJsonValue>& memo) {
    job::Allowed allowed;
    const QString path = job::FramePath(cell) + QStringLiteral("/data/0/memo");
    for (auto it = memo.cbegin(); it != memo.cend(); ++it)
        allowed.expected.insert(path + it.key(), it.value());
    for (auto it = before.leaves.lowerBound(path + QLatin1Char('/'));
         it != before.leaves.cend() && it.key().startsWith(path + QLatin1Char('/')); ++it) {
        if (!memo.contains(it.key().mid(path.size())))
            allowed.expected.insert(it.key(), QJsonValue(QJsonValue::Undefined));
    }
    if (!job::Filled(before, cell))
        allowed.expected.insert(job::FramePath(cell) + QStringLiteral("/data/0/id"), 0);
    return allowed;
}

// The cell has lost its memo afterwards and keeps its values.
job::Allowed WithoutMemo(const Snapshot& before, const GridCell& cell) {
    job::Allowed allowed;
    const QString entry = job::FramePath(cell) + QStringLiteral("/data/0/");
    const bool valued = !job::Value(before, cell).isEmpty();
    for (auto it = before.leaves.lowerBound(entry); it != before.leaves.cend() && it.key().startsWith(entry); ++it) {
        if (!valued || it.key().startsWith(entry + QStringLiteral("memo/")))
            allowed.expected.insert(it.key(), QJsonValue(QJsonValue::Undefined));
    }
    return allowed;
}

// What a camera work whose dialog kept the values it opened with holds beside its code and X: Y,
// scale, rotation, anchor X and Y.
const QStringList UnmovedValues = {"0.0", "100.0", "0.0", "1150.0", "700.0"};

// The frames from .. to of the track as the grid holds them, counted from 1 as a user counts
// them: "selected 150-200, current 200".
QString GridCursor(Program& app, int field, int track, int from, int to) {
    QStringList runs;
    QString current = QStringLiteral("none");
    int runStart = -1;
    for (int frame = from; frame <= to + 1; ++frame) {
        bool selected = false;
        if (frame <= to) {
            const QJsonObject cell = app.Ask(QStringLiteral("cell %1 %2 0 %3").arg(field).arg(track).arg(frame));
            selected = cell.value("selected").toBool();
            if (cell.value("current").toBool())
                current = QString::number(frame + 1);
        }
        if (selected && runStart < 0)
            runStart = frame;
        if (!selected && runStart >= 0) {
            runs.append(QStringLiteral("%1-%2").arg(runStart + 1).arg(frame));
            runStart = -1;
        }
    }
    return QStringLiteral("selected %1, current %2")
        .arg(runs.isEmpty() ? QStringLiteral("none") : runs.join(QStringLiteral(", ")), current);
}

// The cell as the screen shows it.
QImage CellPicture(Program& app, const GridCell& cell) {
    app.Idle();
    const QRect rect = app.CellRect(cell.field, cell.track, cell.frame);
    return QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
}

// The grid's cursor over the frames from .. to and the displays under it are as expected, and the
// selection's last frame is in sight.
void ExpectCursor(Program& app, const GridCell& last, int from, int to, const QString& cursor, int length,
                  const QString& step) {
    const QString held = GridCursor(app, last.field, last.track, from, to);
    if (held != cursor)
        throw job::Failure(QStringLiteral("after %1 the grid holds %2, not %3").arg(step, held, cursor));
    bool visible = false;
    app.CellRect(last.field, last.track, last.frame, 0, &visible);
    if (!visible)
        throw job::Failure(QStringLiteral("after %1 %2 is out of sight").arg(step, job::Name(last)));
    const int shownLength = job::ShownFrames(app, job::SelectionDisplay);
    const int shownFrame = job::ShownFrames(app, job::CurrentFrameDisplay);
    if (shownLength != length || shownFrame != last.frame + 1)
        throw job::Failure(QStringLiteral("after %1 the displays under the grid show %2 frames selected and frame "
                                          "%3 current, not %4 and %5")
                               .arg(step)
                               .arg(shownLength)
                               .arg(shownFrame)
                               .arg(length)
                               .arg(last.frame + 1));
}

// The two keys that clear a block, as rows of a step's data.
void ClearKeyRows() {
    QTest::addColumn<unsigned long>("clearKey");
    QTest::newRow("cleared by Delete") << job::keys::Delete;
    QTest::newRow("cleared by 0") << static_cast<unsigned long>('0');
}

} // namespace

class TestJobFieldsEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void soundLineWrittenEditedAndCleared_data();
    void soundLineWrittenEditedAndCleared();
    void blockWithMemoDeleted_data();
    void blockWithMemoDeleted();
    void cameraWorkWrittenEditedAndCleared_data();
    void cameraWorkWrittenEditedAndCleared();
    void newCameraWorkStaysSelected();
    void cameraWorkRewrittenStaysSelectedForDelete();
    void cellMemoDrawnCopiedCutAndDeleted();

private:
    // Selects the frames of the column from the cell down.
    void Select(const GridCell& first, int frames);
    // Return on the frames selected from the head, the kind and X from 0 to endX in the dialog, OK;
    // the project saved after it.
    Snapshot WriteCameraWork(const Snapshot& before, const GridCell& head, int frames, const QString& kind,
                             double endX);
    QRect MemoCanvasAt(const GridCell& cell);

    Program app;
};

void TestJobFieldsEditing::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobFieldsEditing::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobFieldsEditing::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobFieldsEditing::Select(const GridCell& first, int frames) {
    app.ClickCell(first.field, first.track, first.frame);
    for (int i = 1; i < frames; ++i)
        app.Tap(job::keys::Down, {job::keys::Shift});
}

// The camera work over the frames is all that changes: its code on the head, X on the straight line
// and the other values as the dialog opens with them; its kind is noted in the direction as a line
// of its own, after the bullet of the language.
Snapshot TestJobFieldsEditing::WriteCameraWork(const Snapshot& before, const GridCell& head, int frames,
                                               const QString& kind, double endX) {
    app.Tap(job::keys::Return);
    job::AnswerCameraDialog(app, kind, frames, 0, endX);
    const Snapshot written = app.Save();
    const QString code = job::Value(written, head);
    job::Allowed allowed = job::CameraWorkHolds(before, head, frames, code, 0, endX, UnmovedValues);
    const QString direction = job::TablePath(0, 0) + QStringLiteral("/direction");
    const QString noted = before.At(direction).toString();
    allowed.expected.insert(direction,
                            (noted.isEmpty() ? QString() : noted + QLatin1Char('\n')) + QLatin1Char('*') + kind);
    const GridCell last{head.field, head.track, head.frame + frames - 1};
    job::ExpectOnly(before, written, allowed,
                    QStringLiteral("a %1 over %2 to %3").arg(kind, job::Name(head), job::Name(last)));
    if (code.isEmpty() || code.toInt() < 0)
        throw job::Failure(QStringLiteral("the camera work's first frame holds no code: ") + code);
    return written;
}

QRect TestJobFieldsEditing::MemoCanvasAt(const GridCell& cell) {
    const QPoint corner = app.CellRect(cell.field, cell.track, cell.frame).topLeft();
    QRect best;
    for (const QJsonValue& value : app.Widgets(MemoCanvas)) {
        const QJsonObject object = value.toObject();
        const QRect rect(object.value("x").toInt(), object.value("y").toInt(), object.value("w").toInt(),
                         object.value("h").toInt());
        if (best.isNull() || (rect.topLeft() - corner).manhattanLength() < (best.topLeft() - corner).manhattanLength())
            best = rect;
    }
    if (best.isNull())
        throw job::Failure(QStringLiteral("no memo canvas is shown"));
    return best;
}

void TestJobFieldsEditing::soundLineWrittenEditedAndCleared_data() {
    ClearKeyRows();
}

// A new line over the first four frames of the start project's first line of S1: the dialog's
// name and line go into the first frame, the frames after it continue the line, and what is left of
// the start's line below it becomes a line of its own (its name and words on its new first frame).
// Return on a frame inside the new line opens it again; a new line and length rewrite it whole,
// moving the start's line on again. Delete (or 0) on one of its frames clears the whole line. Each
// is undone by one Undo.
void TestJobFieldsEditing::soundLineWrittenEditedAndCleared() {
    QFETCH(unsigned long, clearKey);
    job::Step([&] {
        const Snapshot before = app.Save();
        const GridCell head = FirstBlock(before, job::Sound, 0);
        const int end = job::BlockEnd(before, head);
        const QStringList startLine = job::EntryValues(before, head);
        if (end - head.frame < 8)
            throw job::Failure(QStringLiteral("the step expects a line of nine frames at least in S1"));
        const auto moved = [&](job::Allowed allowed, const Snapshot& from, int frame) {
            job::Holds(allowed, from, GridCell{job::Sound, 0, frame}, startLine);
            return allowed;
        };
        Select(head, 4);
        app.Tap(job::keys::Return);
        job::AnswerSoundDialog(app, QStringLiteral("TARO"), QStringLiteral("Hello there"), 4);
        const Snapshot written = app.Save();
        job::ExpectOnly(before, written,
                        moved(job::BlockHolds(before, head, 4, {"TARO", "Hello there"}), before, head.frame + 4),
                        QStringLiteral("a line written over the first four frames of S1's line"));

        app.ClickCell(job::Sound, 0, head.frame + 2);
        app.Tap(job::keys::Return);
        job::AnswerSoundDialog(app, QStringLiteral("TARO"), QStringLiteral("Bye"), 6);
        const Snapshot edited = app.Save();
        job::ExpectOnly(written, edited,
                        moved(job::BlockHolds(written, head, 6, {"TARO", "Bye"}), written, head.frame + 6),
                        QStringLiteral("the line opened on its third frame and made Bye over six frames"));

        app.ClickCell(job::Sound, 0, head.frame + 3);
        app.Tap(clearKey);
        const Snapshot cleared = app.Save();
        job::ExpectOnly(edited, cleared, job::EmptiedRun(edited, head, 6), QTest::currentDataTag());

        app.Undo();
        job::ExpectSame(edited, app.Save(), QStringLiteral("Undo of the clear"));
        app.Undo();
        job::ExpectSame(written, app.Save(), QStringLiteral("Undo of the edit"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the line"));
    });
}

void TestJobFieldsEditing::blockWithMemoDeleted_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("frame");
    QTest::newRow("the SOUND line with a memo")
        << int(job::start::SoundMemo.field) << job::start::SoundMemo.track << job::start::SoundMemo.frame;
    QTest::newRow("the CAMERA move with a memo")
        << int(job::start::CameraMemo.field) << job::start::CameraMemo.track << job::start::CameraMemo.frame;
}

// Delete on a frame inside the start project's line of dialogue (or camera move) whose first frame
// carries a memo clears the whole block and nothing else: its first frame keeps the memo alone.
// One Undo gives the block back.
void TestJobFieldsEditing::blockWithMemoDeleted() {
    QFETCH(int, field);
    QFETCH(int, track);
    QFETCH(int, frame);
    job::Step([&] {
        const Snapshot before = app.Save();
        const GridCell head{field, track, frame};
        const int end = job::BlockEnd(before, head);
        if (end - frame < 3 || !before.leaves.contains(job::FramePath(head) + QStringLiteral("/data/0/memo/imageData")))
            throw job::Failure(QStringLiteral("the step expects a block of four frames at least with a memo on its "
                                              "first, at ") +
                               job::Name(head));
        app.ClickCell(field, track, frame + 2);
        app.Tap(job::keys::Delete);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, job::EmptiedRun(before, head, end - frame + 1),
                        QStringLiteral("Delete in ") + QTest::currentDataTag());
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the Delete"));
    });
}

void TestJobFieldsEditing::cameraWorkWrittenEditedAndCleared_data() {
    ClearKeyRows();
}

// CAMERA 1 frames 11-14 selected and Return: a camera work of the kind typed, X from 0 to 10, gives
// the first frame its code and every frame its X, Y, scale, rotation and anchor point, X on the
// straight line to a tenth; its kind is noted in the direction. Return on one of its frames opens
// it again, a new end rewrites the block; Delete (or 0) clears it. Each is undone by one Undo.
void TestJobFieldsEditing::cameraWorkWrittenEditedAndCleared() {
    QFETCH(unsigned long, clearKey);
    job::Step([&] {
        const GridCell head{job::Camera, 0, 10};
        const Snapshot before = app.Save();
        Select(head, 4);
        const Snapshot written = WriteCameraWork(before, head, 4, QStringLiteral("TU"), 10);
        const QString code = job::Value(written, head);

        app.ClickCell(job::Camera, 0, 12);
        app.Tap(job::keys::Return);
        job::AnswerCameraDialog(app, QString(), 4, 0, 20);
        const Snapshot edited = app.Save();
        job::ExpectOnly(written, edited, job::CameraWorkHolds(written, head, 4, code, 0, 20, UnmovedValues),
                        QStringLiteral("the camera work opened on frame 13 and taken to X 20"));

        app.ClickCell(job::Camera, 0, 11);
        app.Tap(clearKey);
        const Snapshot cleared = app.Save();
        job::ExpectOnly(edited, cleared, job::EmptiedRun(edited, head, 4), QTest::currentDataTag());

        app.Undo();
        job::ExpectSame(edited, app.Save(), QStringLiteral("Undo of the clear"));
        app.Undo();
        job::ExpectSame(written, app.Save(), QStringLiteral("Undo of the edit"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the camera work"));
    });
}

// CAMERA 1 frames 1-10 selected, Return, PAN and OK: the PAN stays selected with its last frame
// current, as the grid and the displays under it show and as it is painted (frame 15 below it
// looks as before, frame 6 in it changes once a click takes the selection away), so Delete
// erases the PAN and nothing else.
void TestJobFieldsEditing::newCameraWorkStaysSelected() {
    job::Step([&] {
        const GridCell head{job::Camera, 0, 0};
        const GridCell last{job::Camera, 0, 9};
        const GridCell inside{job::Camera, 0, 5};
        const GridCell below{job::Camera, 0, 14};
        const Snapshot before = app.Save();
        Select(head, 10);
        const QImage belowBefore = CellPicture(app, below);
        const Snapshot written = WriteCameraWork(before, head, 10, QStringLiteral("PAN"), 0);
        ExpectCursor(app, last, 0, 30, QStringLiteral("selected 1-10, current 10"), 10, QStringLiteral("the PAN"));
        if (CellPicture(app, below) != belowBefore)
            throw job::Failure(QStringLiteral("after the PAN %1 below it is painted otherwise").arg(job::Name(below)));
        const QImage insideSelected = CellPicture(app, inside);

        app.Tap(job::keys::Delete);
        job::ExpectOnly(written, app.Save(), job::EmptiedRun(written, head, 10),
                        QStringLiteral("Delete after the PAN"));
        app.Undo();
        job::ExpectSame(written, app.Save(), QStringLiteral("Undo of the Delete"));
        app.ClickCell(job::Camera, 0, 30);
        if (CellPicture(app, inside) == insideSelected)
            throw job::Failure(
                QStringLiteral("after the PAN %1 in it was not painted selected").arg(job::Name(inside)));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the PAN"));
    });
}

// On the table made eleven seconds long, a TU over CAMERA 1 frames 150-200, a FIX over 201-219 and
// a shake over 220-240; a click on frame 175, Return and OK as the dialog opens write the TU again
// as it was and leave it selected to its last frame, so the Delete after it erases the TU alone.
void TestJobFieldsEditing::cameraWorkRewrittenStaysSelectedForDelete() {
    job::Step([&] {
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 5).center());
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("11\n"));
        const GridCell tu{job::Camera, 0, 149};
        const struct {
            GridCell head;
            int frames;
            QString kind;
        } works[] = {{tu, 51, QStringLiteral("TU")},
                     {{job::Camera, 0, 200}, 19, QStringLiteral("FIX")},
                     {{job::Camera, 0, 219}, 21, QStringLiteral("CAM SHAKE M")}};
        for (const auto& work : works) {
            Select(work.head, work.frames);
            app.Tap(job::keys::Return);
            job::AnswerCameraDialog(app, work.kind, 0, 0, 0);
        }
        const Snapshot before = app.Save();
        for (const auto& work : works) {
            if (job::BlockEnd(before, work.head) != work.head.frame + work.frames - 1)
                throw job::Failure(QStringLiteral("the %1 from %2 does not end after %3 frames")
                                       .arg(work.kind, job::Name(work.head))
                                       .arg(work.frames));
        }

        app.ClickCell(job::Camera, 0, 174);
        app.Tap(job::keys::Return);
        job::AnswerCameraDialog(app, QString(), 0, 0, 0);
        job::ExpectSame(before, app.Save(), QStringLiteral("the TU opened on frame 175 and taken as it was"));
        const GridCell last{job::Camera, 0, 199};
        ExpectCursor(app, last, 140, 250, QStringLiteral("selected 150-200, current 200"), 51,
                     QStringLiteral("the TU taken as it was"));
        app.Tap(job::keys::Delete);
        job::ExpectOnly(before, app.Save(), job::EmptiedRun(before, tu, 51),
                        QStringLiteral("Delete after the TU taken as it was"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the Delete"));
    });
}

// A pen stroke on B3's new memo changes that memo and nothing else; Copy memo and Ctrl+V on D5 give
// D5 the same memo; Cut memo takes B3's away and Ctrl+V on F7 puts it there; Delete memo takes D5's
// away; the start project's memo on A31 copied to G10 and the one on a CELL cell deleted. Each is
// undone by one Undo.
void TestJobFieldsEditing::cellMemoDrawnCopiedCutAndDeleted() {
    job::Step([&] {
        const GridCell drawn{job::Action, 1, 2};
        const GridCell copied{job::Action, 3, 4};
        const GridCell moved{job::Action, 5, 6};
        const Snapshot before = app.Save();

        app.ClickCell(drawn.field, drawn.track, drawn.frame);
        job::CellMenu(app, drawn, QStringLiteral("Memo"));
        app.WaitForWindow(Palette);
        app.WaitUntil(QStringLiteral("the memo canvas to show"), [&] { return !app.Widgets(MemoCanvas).isEmpty(); });
        const QString palette = app.WaitForWindow(Palette).value("title").toString();
        job::ClickButton(app, palette, QStringLiteral("Pen"));
        const QRect canvas = MemoCanvasAt(drawn);
        app.Drag(canvas.topLeft() + QPoint(10, 10), canvas.topLeft() + QPoint(canvas.width() - 10, 40));
        job::ClickButton(app, palette, QStringLiteral("Finish"));
        app.WaitForWindowGone(Palette);
        const Snapshot stroke = app.Save();
        const QMap<QString, QJsonValue> memo = MemoOf(stroke, drawn);
        job::ExpectOnly(before, stroke, WithMemo(before, drawn, memo), QStringLiteral("a pen stroke on B3's memo"));
        if (memo.isEmpty() ||
            job::Ink(job::PictureAt(stroke, job::FramePath(drawn) + QStringLiteral("/data/0/memo/imageData"))) == 0)
            throw job::Failure(QStringLiteral("the pen stroke left no ink in B3's memo"));

        job::CellMenu(app, drawn, QStringLiteral("Copy memo"));
        app.ExpectUnmodified(QStringLiteral("Copy memo on B3"));
        job::ExpectSame(stroke, app.Save(), QStringLiteral("Copy memo on B3"));
        app.ClickCell(copied.field, copied.track, copied.frame);
        app.Tap('v', {job::keys::Control});
        const Snapshot pasted = app.Save();
        job::ExpectOnly(stroke, pasted, WithMemo(stroke, copied, memo), QStringLiteral("the memo pasted on D5"));

        app.ClickCell(drawn.field, drawn.track, drawn.frame);
        job::CellMenu(app, drawn, QStringLiteral("Cut memo"));
        const Snapshot cut = app.Save();
        job::ExpectOnly(pasted, cut, WithoutMemo(pasted, drawn), QStringLiteral("Cut memo on B3"));
        app.ClickCell(moved.field, moved.track, moved.frame);
        app.Tap('v', {job::keys::Control});
        const Snapshot movedTo = app.Save();
        job::ExpectOnly(cut, movedTo, WithMemo(cut, moved, memo), QStringLiteral("the cut memo pasted on F7"));

        app.ClickCell(copied.field, copied.track, copied.frame);
        job::CellMenu(app, copied, QStringLiteral("Delete memo"));
        job::AnswerMessages(app, QStringLiteral("Yes"));
        const Snapshot deleted = app.Save();
        job::ExpectOnly(movedTo, deleted, WithoutMemo(movedTo, copied), QStringLiteral("Delete memo on D5"));

        // The start project's memos: the one on an ACTION cell copied to G10, the one on a CELL cell
        // deleted.
        const GridCell startMemo{job::start::ActionMemo.field, job::start::ActionMemo.track,
                                 job::start::ActionMemo.frame};
        const GridCell copiedTo{job::Action, 6, 9};
        app.ClickCell(startMemo.field, startMemo.track, startMemo.frame);
        job::CellMenu(app, startMemo, QStringLiteral("Copy memo"));
        app.ClickCell(copiedTo.field, copiedTo.track, copiedTo.frame);
        app.Tap('v', {job::keys::Control});
        const Snapshot copiedStart = app.Save();
        job::ExpectOnly(deleted, copiedStart, WithMemo(deleted, copiedTo, MemoOf(deleted, startMemo)),
                        QStringLiteral("the start's memo on A31 pasted on G10"));
        const GridCell cellMemo{job::start::CellMemo.field, job::start::CellMemo.track, job::start::CellMemo.frame};
        app.ClickCell(cellMemo.field, cellMemo.track, cellMemo.frame);
        job::CellMenu(app, cellMemo, QStringLiteral("Delete memo"));
        job::AnswerMessages(app, QStringLiteral("Yes"));
        const Snapshot deletedStart = app.Save();
        job::ExpectOnly(copiedStart, deletedStart, WithoutMemo(copiedStart, cellMemo),
                        QStringLiteral("Delete memo on the start's CELL memo"));

        const QVector<Snapshot> steps = {copiedStart, deleted, movedTo, cut, pasted, stroke, before};
        const QStringList names = {"Delete memo on the CELL memo",
                                   "the paste on G10",
                                   "Delete memo",
                                   "the paste on F7",
                                   "Cut memo",
                                   "the paste on D5",
                                   "the stroke"};
        for (int i = 0; i < steps.size(); ++i) {
            app.Undo();
            job::ExpectSame(steps[i], app.Save(), QStringLiteral("Undo of ") + names[i]);
        }
    });
}

LUMO_TEST_MAIN(TestJobFieldsEditing)
#include "tst_job_fields_editing.moc"
