// The grid's everyday commands in the real program, given as a user gives them: Delete and
// BackSpace, Ctrl+X and Ctrl+V, a drag-fill by a long press, Repeat from the cell menu, typing with
// Auto complete switched on, the search window, a new edit after an Undo, and the conversion of an
// ACTION layer to CELL. Each step works on the start project's own cells (its tick and drawing in
// A13-A14) or first writes the cells it works on, so what it meets is known; afterwards the saved
// project may differ from the one before only in the cells the step names, each with the value it
// must hold, a find leaves nothing to save, and one Undo per edit gives back the project before it
// byte for byte.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"
#include "x11_windows.h"

#include <QRegularExpression>

using job::GridCell;
using job::Program;
using job::Snapshot;

namespace {

GridCell ActionCell(int track, int frame) {
    return GridCell{job::Action, track, frame};
}

QStringList Blank(int frames) {
    QStringList values;
    for (int i = 0; i < frames; ++i)
        values.append(QString());
    return values;
}

// The frames from the cell down, each with the value it must hold ("" for none).
job::Allowed Run(const Snapshot& before, const GridCell& first, const QStringList& values) {
    job::Allowed allowed;
    for (int i = 0; i < values.size(); ++i) {
        GridCell cell = first;
        cell.frame += i;
        job::HoldsOrEmptied(allowed, before, cell, values[i]);
    }
    return allowed;
}

QStringList Values(const Snapshot& snapshot, const GridCell& first, int count) {
    QStringList values;
    for (int i = 0; i < count; ++i) {
        GridCell cell = first;
        cell.frame += i;
        values.append(job::Value(snapshot, cell));
    }
    return values;
}

} // namespace

class TestJobCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void deleteAndBackSpaceEmptyTheRun_data();
    void deleteAndBackSpaceEmptyTheRun();
    void cutEmptiesTheRunAndPastesIt_data();
    void cutEmptiesTheRunAndPastesIt();
    void dragFillRepeatsTheRun_data();
    void dragFillRepeatsTheRun();
    void repeatFillsDownToTheClick();
    void autoCompleteKeepsTheHeldDrawings_data();
    void autoCompleteKeepsTheHeldDrawings();
    void searchMovesToTheFoundFrames();
    void newEditAfterUndoLeavesNothingToRedo();
    void actionLayerConvertedToCell();

private:
    // Writes the values down the ACTION track from the cell (symbols by their keys, "" left empty,
    // every frame of the run emptied first) and returns the saved project, checked to hold them.
    Snapshot Fill(const GridCell& first, const QStringList& values);
    // Clicks the cell and extends the selection down to the frames.
    void Select(const GridCell& first, int frames);

    Program app;
};

void TestJobCommands::initTestCase() {
    job::Step([&] {
        Program::Options options;
        // The start project's CELL layers are named in capitals, as a studio that keeps the setting
        // on names them; with it on they go on matching their ACTION layers.
        options.setUp = [this] {
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Upper-case layer names in CELL"));
        };
        app.Start(options);
    });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobCommands::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobCommands::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobCommands::Select(const GridCell& first, int frames) {
    app.ClickCell(first.field, first.track, first.frame);
    for (int i = 1; i < frames; ++i)
        app.Tap(job::keys::Down, {job::keys::Shift});
}

Snapshot TestJobCommands::Fill(const GridCell& first, const QStringList& values) {
    Select(first, values.size());
    app.Tap(job::keys::Delete);
    // Off the centre of the cell clicked a moment ago, so the click makes no double click.
    const QRect cell = app.CellRect(first.field, first.track, first.frame);
    app.Click(cell.center() + QPoint(cell.width() / 4, 0));
    for (const QString& value : values) {
        if (value.isEmpty())
            app.Tap(job::keys::Down);
        else if (const unsigned long key = job::SymbolKey(value))
            app.Tap(key);
        else
            app.Type(value + QLatin1Char('\n'));
    }
    const Snapshot filled = app.Save();
    const QStringList held = Values(filled, first, values.size());
    if (held != values)
        throw job::Failure(
            QStringLiteral("the cells from %1 were filled with [%2], not [%3]")
                .arg(job::Name(first), held.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    return filled;
}

void TestJobCommands::deleteAndBackSpaceEmptyTheRun_data() {
    QTest::addColumn<bool>("backSpace");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("filled");
    // On D12-D13 of five drawings written first, and on the start project's tick in A13 with its
    // drawing in A14 below.
    QTest::newRow("Delete on one cell") << false << 1 << 3 << 11 << true;
    QTest::newRow("Delete on a run of two") << false << 2 << 3 << 11 << true;
    QTest::newRow("BackSpace, Return on one cell") << true << 1 << 3 << 11 << true;
    QTest::newRow("BackSpace, Return on a run of two") << true << 2 << 3 << 11 << true;
    QTest::newRow("Delete on the start's tick above a drawing")
        << false << 1 << int(job::start::Tick.track) << int(job::start::Tick.frame) << false;
    QTest::newRow("BackSpace, Return on the start's tick and drawing")
        << true << 2 << int(job::start::Tick.track) << int(job::start::Tick.frame) << false;
}

// Delete, or BackSpace ended by Return, empties the selected frames and nothing else: the drawing
// below the run keeps its value. The selection then steps down by the run's height, so the next
// value typed lands below it.
void TestJobCommands::deleteAndBackSpaceEmptyTheRun() {
    QFETCH(bool, backSpace);
    QFETCH(int, frames);
    QFETCH(int, track);
    QFETCH(int, frame);
    QFETCH(bool, filled);
    job::Step([&] {
        // The frame above the run, the run and the frames below it.
        const GridCell first = ActionCell(track, frame - 1);
        const Snapshot before = filled ? Fill(first, {"1", "2", "3", "4", "5"}) : app.Save();
        const GridCell run = ActionCell(track, frame);
        Select(run, frames);
        if (backSpace) {
            app.Tap(job::keys::BackSpace);
            app.Tap(job::keys::Return);
        } else {
            app.Tap(job::keys::Delete);
        }
        const Snapshot emptied = app.Save();
        QStringList values = Values(before, first, 5);
        for (int i = 0; i < frames; ++i)
            values[1 + i] = QString();
        job::ExpectOnly(before, emptied, Run(before, first, values), QTest::currentDataTag());

        app.Type(QStringLiteral("8\n"));
        const Snapshot typed = app.Save();
        QStringList next = values;
        next[1 + frames] = QStringLiteral("8");
        for (int i = 1; i < frames; ++i)
            next[1 + frames + i] = QString();
        job::ExpectOnly(emptied, typed, Run(emptied, first, next),
                        QStringLiteral("8 Return after %1").arg(QTest::currentDataTag()));
        app.Undo();
        job::ExpectSame(emptied, app.Save(), QStringLiteral("Undo of 8 Return"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + QTest::currentDataTag());
    });
}

void TestJobCommands::cutEmptiesTheRunAndPastesIt_data() {
    QTest::addColumn<bool>("menu");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("pasteFrame");
    QTest::addColumn<bool>("filled");
    // E42-E43 of four drawings written first, and the start project's tick and drawing in A13-A14.
    QTest::newRow("Ctrl+X, Ctrl+V") << false << 4 << 41 << 50 << true;
    QTest::newRow("Edit > Cut, Edit > Paste") << true << 4 << 41 << 50 << true;
    QTest::newRow("Ctrl+X, Ctrl+V of the start's tick and drawing")
        << false << int(job::start::Tick.track) << int(job::start::Tick.frame) << 40 << false;
}

// A cut of two frames empties them and puts their values on the clipboard; a paste writes them at
// the clicked cell and nothing else. Each is undone by one Undo.
void TestJobCommands::cutEmptiesTheRunAndPastesIt() {
    QFETCH(bool, menu);
    QFETCH(int, track);
    QFETCH(int, frame);
    QFETCH(int, pasteFrame);
    QFETCH(bool, filled);
    job::Step([&] {
        const Snapshot before = filled ? Fill(ActionCell(track, frame - 1), {"1", "2", "3", "4"}) : app.Save();
        const GridCell first = ActionCell(track, frame);
        const QStringList values = Values(before, first, 2);
        Select(first, 2);
        if (menu)
            app.MenuBar(QStringLiteral("Edit(E)"), QStringLiteral("Cut"));
        else
            app.Tap('x', {job::keys::Control});
        const Snapshot cut = app.Save();
        const QString name = job::Name(first) + QLatin1Char('-') + job::Name(ActionCell(track, frame + 1));
        job::ExpectOnly(before, cut, Run(before, first, {"", ""}), QStringLiteral("the cut of ") + name);
        const int head = 24;
        const QStringList copied = job::CopiedCells(job::ClipboardText());
        const QStringList expected = {QStringLiteral("%1@%2=%3").arg(track).arg(head + frame).arg(values[0]),
                                      QStringLiteral("%1@%2=%3").arg(track).arg(head + frame + 1).arg(values[1])};
        if (copied != expected)
            throw job::Failure(QStringLiteral("the cut of %1 put [%2] on the clipboard, not [%3]")
                                   .arg(name, copied.join(", "), expected.join(", ")));

        app.ClickCell(job::Action, track, pasteFrame);
        if (menu)
            app.MenuBar(QStringLiteral("Edit(E)"), QStringLiteral("Paste"));
        else
            app.Tap('v', {job::keys::Control});
        const Snapshot pasted = app.Save();
        job::ExpectOnly(cut, pasted, Run(cut, ActionCell(track, pasteFrame), values),
                        QStringLiteral("the paste in ") + job::Name(ActionCell(track, pasteFrame)));
        app.Undo();
        job::ExpectSame(cut, app.Save(), QStringLiteral("Undo of the paste"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the cut"));
    });
}

void TestJobCommands::dragFillRepeatsTheRun_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QStringList>("filled");
    // Held on the run's last frame, the numbers count up by one for each repeat.
    QTest::newRow("held on the last frame: counted up") << 2 << QStringList{"2", "3", "4", "3", "4", "5", "4", "5"};
    // Held on the frame before it, the run is copied as it is.
    QTest::newRow("held on the frame before the last: copied")
        << 1 << QStringList{"1", "2", "3", "1", "2", "3", "1", "2"};
}

// F10-F12 holding 1, 2 and 3 selected, a long press on one of the run's last two frames and a
// drag to F20 fill F13-F20 and nothing else; one Undo takes the fill back.
void TestJobCommands::dragFillRepeatsTheRun() {
    QFETCH(int, held);
    QFETCH(QStringList, filled);
    job::Step([&] {
        const GridCell first = ActionCell(5, 9);
        const Snapshot before = Fill(first, QStringList{"1", "2", "3"} + Blank(8));
        Select(first, 3);
        app.HoldAndDrag(app.CellRect(job::Action, 5, 9 + held).center(), app.CellRect(job::Action, 5, 19).center());
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, Run(before, ActionCell(5, 12), filled), QTest::currentDataTag());
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the drag-fill"));
    });
}

// Repeat on G61-G63 (a drawing, a held frame and a tick) and a click on G70 repeat the run over
// G64-G70 and change nothing else; one Undo takes the repeat back.
void TestJobCommands::repeatFillsDownToTheClick() {
    job::Step([&] {
        const GridCell first = ActionCell(6, 60);
        const Snapshot before = Fill(first, QStringList{"1", "", "SYMBOL_TICK_1"} + Blank(7));
        Select(first, 3);
        job::CellMenu(app, ActionCell(6, 61), QStringLiteral("Repeat"));
        app.ClickCell(job::Action, 6, 69);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        Run(before, ActionCell(6, 63), {"1", "", "SYMBOL_TICK_1", "1", "", "SYMBOL_TICK_1", "1"}),
                        QStringLiteral("G61-G63 repeated down to G70"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the repeat"));
    });
}

void TestJobCommands::autoCompleteKeepsTheHeldDrawings_data() {
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("result");
    // The frames C51-C56 before, the run typed over and what the frames hold afterwards.
    QTest::newRow("3 over the 7 after a 3: the 7 moves down")
        << QStringList{"3", "7", "", "", "", "4"} << 1 << 1 << "3" << QStringList{"3", "", "7", "", "", "4"};
    QTest::newRow("7 over two frames: the 4 stays")
        << QStringList{"3", "", "", "", "", "4"} << 1 << 2 << "7" << QStringList{"3", "7", "", "", "", "4"};
    QTest::newRow("5 over two frames before a 5: that 5 goes")
        << QStringList{"", "", "", "", "5", ""} << 2 << 2 << "5" << QStringList{"", "", "5", "", "", ""};
    QTest::newRow("Delete between two 3s: the second 3 goes")
        << QStringList{"3", "7", "3", "", "", "4"} << 1 << 1 << "" << QStringList{"3", "", "", "", "", "4"};
}

// With Auto complete on, a value typed over a run (or a run deleted) rewrites the frame after it so
// the frames below still show the drawings they showed; nothing else changes, and one Undo gives
// back the project before the edit.
void TestJobCommands::autoCompleteKeepsTheHeldDrawings() {
    QFETCH(QStringList, start);
    QFETCH(int, from);
    QFETCH(int, frames);
    QFETCH(QString, key);
    QFETCH(QStringList, result);
    job::Step([&] {
        const GridCell first = ActionCell(2, 50);
        const Snapshot before = Fill(first, start);
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Auto complete"));
        try {
            Select(ActionCell(2, 50 + from), frames);
            if (key.isEmpty())
                app.Tap(job::keys::Delete);
            else
                app.Type(key + QLatin1Char('\n'));
            const Snapshot after = app.Save();
            job::ExpectOnly(before, after, Run(before, first, result), QTest::currentDataTag());
            app.Undo();
            job::ExpectSame(before, app.Save(), QStringLiteral("Undo with Auto complete on"));
        } catch (const job::Failure&) {
            app.CloseLeftovers();
            app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Auto complete"));
            throw;
        }
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Auto complete"));
    });
}

// The search window opened on B6 finds the typed value in the layer from the current frame on,
// forward and back, wrapping at the table's end; a find changes nothing of the project and leaves
// nothing to save, and the next key after it goes to the frame found.
void TestJobCommands::searchMovesToTheFoundFrames() {
    job::Step([&] {
        // The search starts from B6, whose value the window is opened with.
        Fill(ActionCell(1, 5), {"12"});
        app.ClickCell(job::Action, 1, 29);
        app.Type(QStringLiteral("77\n"));
        app.ClickCell(job::Action, 1, 89);
        app.Type(QStringLiteral("77\n"));
        const Snapshot typed = app.Save();
        app.ClickCell(job::Action, 1, 5);
        app.Tap('f', {job::keys::Control});
        const QJsonObject window = app.WaitForWindow(QStringLiteral("application::SearchDialog"));
        const QString title = window.value("title").toString();
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("77"));
        const auto find = [&](const QString& button, int frame) {
            job::ClickButton(app, title, button);
            app.WaitUntil(
                QStringLiteral("%1 to show frame %2").arg(button).arg(frame),
                [&] { return job::ShownFrames(app, job::CurrentFrameDisplay) == frame; }, 10000);
        };
        try {
            find(QStringLiteral("Find next"), 30);
            find(QStringLiteral("Find next"), 90);
            find(QStringLiteral("Find next"), 30);
            find(QStringLiteral("Find previous"), 90);
        } catch (const job::Failure&) {
            xwindows::RequestClose(window.value("id").toString().toULongLong());
            throw;
        }
        xwindows::RequestClose(window.value("id").toString().toULongLong());
        app.WaitForWindowGone(QStringLiteral("application::SearchDialog"));
        app.ExpectUnmodified(QStringLiteral("four finds of 77"));
        job::ExpectSame(typed, app.Save(), QStringLiteral("four finds of 77"));
        app.Type(QStringLiteral("5\n"));
        job::Allowed allowed;
        job::Holds(allowed, typed, ActionCell(1, 89), {"5"});
        job::ExpectOnly(typed, app.Save(), allowed, QStringLiteral("5 Return after the finds"));
        app.Undo();
        job::ExpectSame(typed, app.Save(), QStringLiteral("Undo of 5 Return"));
    });
}

// An edit made after an Undo takes the place of what was undone: Redo then has nothing to give
// back (greyed in the Edit menu; Ctrl+Y and the toolbar button change nothing), and two Undos lead back
// to the start.
void TestJobCommands::newEditAfterUndoLeavesNothingToRedo() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 0, 4);
        app.Type(QStringLiteral("1\n"));
        const Snapshot first = app.Save();
        app.ClickCell(job::Action, 0, 6);
        app.Type(QStringLiteral("2\n"));
        app.Undo();
        job::ExpectSame(first, app.Save(), QStringLiteral("Undo of 2 in A7"));
        app.ClickCell(job::Action, 0, 8);
        app.Type(QStringLiteral("3\n"));
        const Snapshot third = app.Save();
        job::Allowed allowed;
        job::Holds(allowed, first, ActionCell(0, 8), {"3"});
        job::ExpectOnly(first, third, allowed, QStringLiteral("3 in A9 after the Undo"));
        app.Redo();
        job::ExpectSame(third, app.Save(), QStringLiteral("Ctrl+Y after the new edit"));
        app.Click(app.Widget(QStringLiteral("*"), QStringLiteral("redo")).center());
        job::ExpectSame(third, app.Save(), QStringLiteral("the redo button after the new edit"));
        if (job::MenuEntryEnabled(app, QStringLiteral("Edit(E)"), QStringLiteral("Redo")))
            throw job::Failure(QStringLiteral("Edit > Redo is offered after the new edit"));
        app.Undo();
        job::ExpectSame(first, app.Save(), QStringLiteral("Undo of 3 in A9"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 1 in A5"));
    });
}

// Convert ACTION to CELL on layer D, whose frames from D1 to D25 are written anew, fills the empty
// CELL layer D with the drawing numbers of ACTION D, the tick counted as the in-between it marks
// (1, 2, tick, 3 become 1, 2, 3, 4), held frames left empty to hold them, and changes nothing else;
// one Undo takes it back.
void TestJobCommands::actionLayerConvertedToCell() {
    job::Step([&] {
        const GridCell first = ActionCell(3, 0);
        const QStringList drawings = {"1", "", "", "2", "", "SYMBOL_TICK_1", "3"};
        const Snapshot before = Fill(first, drawings + Blank(18));
        for (auto it = before.leaves.cbegin(); it != before.leaves.cend(); ++it) {
            if (it.key().startsWith(job::TrackPath(0, 0, job::Cell, 3) + QLatin1Char('/')))
                throw job::Failure(QStringLiteral("the step expects an empty CELL layer D, not ") + it.key());
        }
        app.ClickCell(job::Action, 3, 1);
        app.MenuBar(QStringLiteral("Tools(T)"), QStringLiteral("Convert ACTION to CELL"));
        // The warning that a conversion may miss the sheet's intent, and no word of layers left.
        const QStringList told = job::AnswerMessages(app);
        if (told.size() != 1 || !told[0].contains(QLatin1String("Be sure to check the converted sheets")))
            throw job::Failure(QStringLiteral("the conversion told: ") + told.join(QStringLiteral(" | ")));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, Run(before, GridCell{job::Cell, 3, 0}, {"1", "", "", "2", "", "3", "4"}),
                        QStringLiteral("Convert ACTION to CELL on D"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of the conversion"));
    });
}

LUMO_TEST_MAIN(TestJobCommands)
#include "tst_job_commands.moc"
