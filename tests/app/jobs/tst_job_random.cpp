// A seeded run of ordinary steps on the real program, on two time tables of the start project: its
// first, and one added by the "+" tab at the start of each seed (its dialog taken as it comes, so
// all of the last table is taken over). The kinds of step: a value typed into a clicked cell, into
// a run selected by a drag, or with no click where the grid's cursor is; Delete and BackSpace; the
// symbol keys ("*" on the main keyboard and the keypad, the F-key ticks and null cell); Ctrl+X;
// Ctrl+C and Ctrl+V; a drag-fill by a long press; frames inserted and removed from the cell menu;
// a line of dialogue and a camera work written through their dialogs and a SOUND or CAMERA block
// deleted; a table added by the "+" tab as a new one and removed again; a tab switch; the
// Direction fold button; an Undo followed by a Redo by key, Edit menu or toolbar button; and an
// Undo followed by a new edit, after which Redo has nothing to give back. Each changes exactly the
// cells it is for, to the values they must hold (a typed value into the first frame of the
// selection and nothing into the rest, a cut's frames emptied, a paste's and a fill's values, the
// frames after an insertion moved down); a tab switch and the fold button change nothing and
// leave nothing to save; the program stays up with no sanitizer report.
//
// The kinds come in a shuffled round, each once, a kind that could not be done where the run
// stood coming again at the round's end, so the CI seeds reach every kind; the run fails if one
// of them never does. The driver keeps each table's cursor as the user made it (a click selects
// one cell, a drag the run with its current cell at the end of the drag, a finished input steps
// the selection down by its height, Delete likewise except on the first frame; Undo, Redo and a
// tab switch leave each table its own cursor), so typing with no click has exact cells to land in;
// after a step whose cursor it does not follow, the next typing clicks first.
//
// Undo history is each time table's own. An Undo in the middle undoes the last step on the table
// shown, so the document after it is the one before with that table's part as it was before that
// step. At the end every step is undone in the reverse order of all the steps, the tab of each
// step's table clicked first when another is shown: since each table's history is undone in its
// own reverse order and the other table is already back where it was, each undo gives the whole
// project before that step byte for byte (where a step was undone for good and replaced by a new
// edit, the later steps of the other table see that table as the undo left it, and their projects
// are compared leaf by leaf), and the last gives the first. Redoing them in order gives each
// project after its step. Then save, open that file and save again gives the same bytes. The seeds
// come from LUMO_JOB_SEEDS (a comma list) or run on from LUMO_JOB_FIRST_SEED for LUMO_JOB_MINUTES;
// LUMO_JOB_STEPS steps each. A failure names the seed and its steps, so the run can be replayed.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

using job::GridCell;
using job::Program;
using job::Snapshot;

namespace {

// A fixed short list for every test run; between them they reach every kind of step.
const QList<quint32> CiSeeds = {3, 4, 11};
constexpr int DefaultSteps = 26;
// Within the grid's undo bound, so every step can be undone.
constexpr int MaxSteps = 60;
constexpr int Tracks = 7;
constexpr int Frames = 20;
// Typing with no click follows the cursor down; past this frame the step clicks instead, well
// before the end of the table, where the selection stops stepping.
constexpr int CursorFrameBound = 90;
// The direction keeps its last lines when a camera work adds one.
constexpr int DirectionLines = 23;

enum class Kind {
    ClickType,
    DragType,
    TypeHere,
    Delete,
    BackSpace,
    Symbol,
    Cut,
    CopyPaste,
    DragFill,
    InsertFrames,
    RemoveFrames,
    SoundLine,
    CameraWork,
    BlockDelete,
    AddTable,
    TabSwitch,
    Fold,
    UndoRedo,
    UndoNewEdit,
    Count
};
const char* const KindNames[] = {
    "click and type",
    "drag and type",
    "type with no click",
    "Delete",
    "BackSpace",
    "symbol key",
    "Ctrl+X",
    "Ctrl+C, Ctrl+V",
    "drag-fill",
    "insert frames",
    "remove frames",
    "SOUND line",
    "CAMERA work",
    "SOUND or CAMERA Delete",
    "add table",
    "tab switch",
    "fold button",
    "Undo, Redo",
    "Undo, new edit, Redo",
};
static_assert(std::size(KindNames) == size_t(Kind::Count));

QString Letter(int track) {
    return QString(QChar('A' + track));
}

// A table's cursor as the user left it: the current cell and the selected run of one track.
struct Cursor {
    bool known = false;
    int track = 0;
    int first = 0;
    int last = 0;
    int current = 0;
    QString Text() const {
        return first == last ? QStringLiteral("%1%2").arg(Letter(track)).arg(first + 1)
                             : QStringLiteral("%1%2-%3 (current %4)")
                                   .arg(Letter(track))
                                   .arg(first + 1)
                                   .arg(last + 1)
                                   .arg(current + 1);
    }
    void Click(int trackClicked, int frame) {
        known = true;
        track = trackClicked;
        first = last = current = frame;
    }
    // A finished input steps the selected block down by its height.
    void StepDown() {
        const int height = last - first + 1;
        first += height;
        last += height;
        current += height;
    }
};

// The document as it is, but with the table's part as it is in the other.
Snapshot WithTableOf(const Snapshot& document, const Snapshot& other, int table) {
    return job::WithTable(document, 0, table, job::TableLeaves(other, 0, table));
}

bool IsPlainNumber(const QString& value) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(value).hasMatch();
}

bool IsSymbol(const QString& value) {
    return value.startsWith(QLatin1String("SYMBOL_"));
}

// Exactly the project expected: byte for byte where its bytes are known, else leaf by leaf.
void ExpectProject(const Snapshot& expected, const Snapshot& saved, const QString& step) {
    if (expected.bytes.isEmpty())
        job::ExpectLeaves(expected, saved, step);
    else
        job::ExpectSame(expected, saved, step);
}

// How an Undo or a Redo is given.
enum class Road { Keys, Menu, Toolbar };
const char* const RoadNames[] = {"by key", "by the Edit menu", "by the toolbar button"};

struct SymbolKey {
    const char* name;
    unsigned long keysym;
    QVector<unsigned long> modifiers;
    const char* symbol;
};
// "*" is the null cell on both keyboards; F1, F2 and F3 are the grid's own keys for the two
// ticks and the null cell.
const SymbolKey SymbolKeys[] = {
    {"* (main keyboard)", 0, {}, "SYMBOL_NULL_CELL"},
    {"* (keypad)", job::keys::KeypadMultiply, {}, "SYMBOL_NULL_CELL"},
    {"F1", job::keys::F1, {}, "SYMBOL_TICK_1"},
    {"F2", job::keys::F1 + 1, {}, "SYMBOL_TICK_2"},
    {"F3", job::keys::F1 + 2, {}, "SYMBOL_NULL_CELL"},
};

// Camera works by the label typed into the dialog's kind box, with their codes.
const QPair<const char*, int> CameraKinds[] = {{"FI", 0}, {"FO", 1}, {"TU", 8}, {"TB", 9}, {"PAN", 12}};
const char* const SoundNames[] = {"KEN", "YUKI", "TARO"};

} // namespace

class TestJobRandom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seededSteps();

private:
    struct Done {
        int table;
        Snapshot before;
        Snapshot after;
    };
    enum class Outcome { Skipped, Unchanged, Changed };

    // Runs one seed; the steps done so far go into the log, which a failure prints.
    void RunSeed(quint32 seed, int steps, QStringList& log);
    // One step of the kind on the shown table; a changed project is left in after.
    Outcome DoKind(Kind kind, Snapshot& after);
    QJsonArray Tabs();
    void ShowTable(int table);
    void UndoOrRedo(Road road, bool redo);
    // Clicks the cell, off its centre when it was the cell pressed last, so the click makes no
    // double click.
    void Press(const GridCell& cell);
    // Clicks the cell and extends the selection down to the frames.
    void SelectRun(const GridCell& first, int frames);
    GridCell At(int field, int track, int frame) const { return GridCell{field, track, frame, tables[shown]}; }
    QString Cell(int track, int frame) const { return job::Value(current, At(job::Action, track, frame)); }
    // The frame holds more than its values (a memo or a mark).
    bool Marked(const GridCell& cell) const;
    // No frame of the track from first to last holds anything.
    bool Free(int field, int track, int first, int last) const;
    // The drawing held on the empty frame of the track, as a copy beginning there takes it; false
    // when the frame it comes from holds a memo or a mark, which the copy would take too.
    bool TakeHeld(int track, int frame, QString& value) const;
    // The frames past the table's last: its length and the foot's dummy frames.
    int TableEnd() const;
    QString Where() const { return QStringLiteral("table %1: ").arg(shown + 1); }
    int Bounded(int from, int to) { return int(random->bounded(from, to)); }
    // With no click the cursor must be known and far enough from the table's end.
    bool CanTypeHere() const {
        const Cursor& cursor = cursors[shown];
        return cursor.known && cursor.last + (cursor.last - cursor.first + 1) < cursorBound[shown];
    }

    Program app;
    // A project as File > New makes it: the table the "+" tab's New starts.
    Snapshot fresh;
    // The two tables' places in the first cut, and which of them is shown (0 or 1).
    int tables[2] = {0, 1};
    int shown = 0;
    // The run of the seed.
    QRandomGenerator* random = nullptr;
    QStringList* log = nullptr;
    Snapshot current;
    QVector<Done> done;
    Cursor cursors[2];
    int cursorBound[2] = {CursorFrameBound, CursorFrameBound};
    GridCell lastPressed;
    bool typeNext = false;
    // How often each kind was done over the seeds.
    int reached[int(Kind::Count)] = {};
};

void TestJobRandom::initTestCase() {
    job::Step([&] {
        app.Start();
        fresh = job::NewProject(app);
    });
}

void TestJobRandom::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

QJsonArray TestJobRandom::Tabs() {
    return app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
}

// Clicks the table's tab and waits until the grid shows it.
void TestJobRandom::ShowTable(int table) {
    const int index = tables[table];
    app.Click(job::Centre(Tabs()[index].toObject()));
    app.WaitUntil(QStringLiteral("tab %1 to be current").arg(index + 1),
                  [&] { return Tabs()[index].toObject().value("current").toBool(); });
    shown = table;
}

void TestJobRandom::UndoOrRedo(Road road, bool redo) {
    switch (road) {
    case Road::Keys:
        redo ? app.Redo() : app.Undo();
        break;
    case Road::Menu:
        app.MenuBar(QStringLiteral("Edit(E)"), redo ? QStringLiteral("Redo") : QStringLiteral("Undo"));
        break;
    case Road::Toolbar:
        app.Click(app.Widget(QStringLiteral("*"), redo ? QStringLiteral("redo") : QStringLiteral("undo")).center());
        break;
    }
}

void TestJobRandom::Press(const GridCell& cell) {
    if (cell.field == lastPressed.field && cell.track == lastPressed.track && cell.frame == lastPressed.frame) {
        bool visible = false;
        const QRect rect = app.CellRect(cell.field, cell.track, cell.frame, 0, &visible);
        if (visible) {
            app.Click(rect.center() + QPoint(rect.width() / 4, 0));
            return;
        }
    }
    app.ClickCell(cell.field, cell.track, cell.frame);
    lastPressed = cell;
}

void TestJobRandom::SelectRun(const GridCell& first, int frames) {
    Press(first);
    for (int i = 1; i < frames; ++i)
        app.Tap(job::keys::Down, {job::keys::Shift});
}

bool TestJobRandom::Marked(const GridCell& cell) const {
    const QString entry = job::FramePath(cell) + QStringLiteral("/data/0/");
    for (auto it = current.leaves.lowerBound(entry); it != current.leaves.cend() && it.key().startsWith(entry); ++it) {
        const QString key = it.key().mid(entry.size());
        if (key != QLatin1String("id") && key != QLatin1String("fontColorId") &&
            !key.startsWith(QLatin1String("values/")))
            return true;
    }
    return false;
}

bool TestJobRandom::Free(int field, int track, int first, int last) const {
    for (int frame = qMax(first, 0); frame <= last; ++frame) {
        const QString path = job::FramePath(At(field, track, frame)) + QLatin1Char('/');
        const auto it = current.leaves.lowerBound(path);
        if (it != current.leaves.cend() && it.key().startsWith(path))
            return false;
    }
    return true;
}

bool TestJobRandom::TakeHeld(int track, int frame, QString& value) const {
    const int head = current.At(job::TablePath(0, tables[shown]) + QStringLiteral("/headDummykomas")).toInt();
    for (int above = frame - 1; above >= -head; --above) {
        const QString held = Cell(track, above);
        if (held.isEmpty())
            continue;
        if (Marked(At(job::Action, track, above)))
            return false;
        value = held;
        return true;
    }
    return true;
}

int TestJobRandom::TableEnd() const {
    const QString table = job::TablePath(0, tables[shown]);
    return current.At(table + QStringLiteral("/duration")).toInt() +
           current.At(table + QStringLiteral("/footDummykomas")).toInt();
}

TestJobRandom::Outcome TestJobRandom::DoKind(Kind kind, Snapshot& after) {
    Cursor& cursor = cursors[shown];
    const int table = tables[shown];
    const bool canTypeHere = CanTypeHere();
    int track = Bounded(0, Tracks);
    int frame = Bounded(0, Frames);
    // The kinds that empty or take cells start from one that holds something; Delete one with a
    // drawing below it where there is one, as in a run of drawings, which must keep that drawing.
    if (kind == Kind::Delete || kind == Kind::BackSpace || kind == Kind::Cut || kind == Kind::CopyPaste) {
        QVector<QPoint> filled;
        QVector<QPoint> above;
        for (int at = 0; at < Frames; ++at) {
            for (int column = 0; column < Tracks; ++column) {
                if (Cell(column, at).isEmpty())
                    continue;
                filled.append(QPoint(column, at));
                if (!Cell(column, at + 1).isEmpty())
                    above.append(QPoint(column, at));
            }
        }
        if (kind == Kind::Delete && !above.isEmpty())
            filled = above;
        if (filled.isEmpty())
            return Outcome::Skipped;
        const QPoint chosen = filled[Bounded(0, filled.size())];
        track = chosen.x();
        frame = chosen.y();
    }
    // The value typed into the selection: never what its first frame holds already.
    const auto valueFor = [&](int firstFrame, int valueTrack, int upTo) {
        QString value = QString::number(Bounded(1, upTo));
        if (value == Cell(valueTrack, firstFrame))
            value += QLatin1Char('1');
        return value;
    };
    // The value in the first frame of the selection, the rest of it emptied.
    const auto expectRun = [&](const QString& value, const QString& step) {
        job::Allowed allowed;
        for (int at = cursor.first; at <= cursor.last; ++at)
            job::HoldsOrEmptied(allowed, current, At(job::Action, cursor.track, at),
                                at == cursor.first ? value : QString());
        after = app.Save();
        job::ExpectOnly(current, after, allowed, step);
    };
    const auto typeInto = [&](const QString& step, const QString& value) {
        app.Type(value + QLatin1Char('\n'));
        expectRun(value, step);
        cursor.StepDown();
        return Outcome::Changed;
    };
    switch (kind) {
    case Kind::ClickType: {
        Press(At(job::Action, track, frame));
        cursor.Click(track, frame);
        const QString value = valueFor(frame, track, 1000);
        log->append(Where() + QStringLiteral("click ACTION %1, type %2 Return").arg(cursor.Text(), value));
        return typeInto(log->last(), value);
    }
    case Kind::DragType: {
        const int last = qMin(Frames, frame + Bounded(1, 6));
        bool shownFirst = false;
        bool shownLast = false;
        app.CellRect(job::Action, track, frame, 0, &shownFirst);
        app.CellRect(job::Action, track, last, 0, &shownLast);
        if (!shownFirst || !shownLast) {
            // Scrolled away by the cursor: a click on the first frame of the track beside it
            // brings the run into view (a press on the run's own cell would make the drag a
            // double click).
            int beside = (track + 1) % Tracks;
            if (At(job::Action, beside, frame).frame == lastPressed.frame && beside == lastPressed.track)
                beside = (track + 2) % Tracks;
            log->append(Where() + QStringLiteral("click ACTION %1%2 to scroll").arg(Letter(beside)).arg(frame + 1));
            Press(At(job::Action, beside, frame));
            cursor.Click(beside, frame);
            app.CellRect(job::Action, track, frame, 0, &shownFirst);
            app.CellRect(job::Action, track, last, 0, &shownLast);
            if (!shownFirst || !shownLast)
                throw job::Failure(log->last() + QStringLiteral(": the run to drag is still out of view"));
        }
        app.Drag(app.CellRect(job::Action, track, frame).center(), app.CellRect(job::Action, track, last).center());
        lastPressed = At(job::Action, track, frame);
        // The current cell follows the pointer to the end of the drag.
        cursor.Click(track, frame);
        cursor.last = cursor.current = last;
        const QString value = valueFor(frame, track, 10);
        log->append(Where() + QStringLiteral("drag ACTION %1, type %2 Return").arg(cursor.Text(), value));
        return typeInto(log->last(), value);
    }
    case Kind::TypeHere: {
        if (!canTypeHere)
            return Outcome::Skipped;
        const QString value = valueFor(cursor.first, cursor.track, 1000);
        log->append(Where() + QStringLiteral("no click, type %1 Return (into %2)").arg(value, cursor.Text()));
        return typeInto(log->last(), value);
    }
    case Kind::Delete:
    case Kind::BackSpace: {
        const bool backSpace = kind == Kind::BackSpace;
        const int frames = backSpace ? Bounded(1, 3) : 1;
        // A run with nothing in it would change nothing.
        bool filled = false;
        for (int at = frame; at < frame + frames; ++at)
            filled = filled || !Cell(track, at).isEmpty();
        if (!filled)
            return Outcome::Skipped;
        SelectRun(At(job::Action, track, frame), frames);
        cursor.Click(track, frame);
        cursor.last = frame + frames - 1;
        cursor.current = cursor.last;
        log->append(Where() + QStringLiteral("select ACTION %1, %2")
                                  .arg(cursor.Text(),
                                       backSpace ? QStringLiteral("BackSpace, Return") : QStringLiteral("Delete")));
        if (backSpace) {
            app.Tap(job::keys::BackSpace);
            app.Tap(job::keys::Return);
        } else {
            app.Tap(job::keys::Delete);
        }
        expectRun(QString(), log->last());
        // Delete on the first frame finishes without a step.
        if (backSpace || frame != 0)
            cursor.StepDown();
        return Outcome::Changed;
    }
    case Kind::Symbol: {
        const SymbolKey& key = SymbolKeys[Bounded(0, int(std::size(SymbolKeys)))];
        const bool click = !canTypeHere || Bounded(0, 2) == 0;
        // A symbol over a symbol may change nothing; over an empty cell or a number it does.
        const QString target = click ? Cell(track, frame) : Cell(cursor.track, cursor.first);
        if (!target.isEmpty() && !IsPlainNumber(target))
            return Outcome::Skipped;
        if (click) {
            Press(At(job::Action, track, frame));
            cursor.Click(track, frame);
        }
        log->append(Where() + QStringLiteral("%1%2 (into %3)")
                                  .arg(click ? QStringLiteral("click, ") : QStringLiteral("no click, "),
                                       QLatin1String(key.name), cursor.Text()));
        if (key.keysym == 0)
            app.Type(QStringLiteral("*"));
        else
            app.Tap(key.keysym, key.modifiers);
        expectRun(QLatin1String(key.symbol), log->last());
        cursor.StepDown();
        return Outcome::Changed;
    }
    case Kind::Cut:
    case Kind::CopyPaste: {
        const int frames = Bounded(1, 4);
        bool filled = false;
        QStringList values;
        for (int at = frame; at < frame + frames; ++at) {
            if (Marked(At(job::Action, track, at)))
                return Outcome::Skipped;
            values.append(Cell(track, at));
            filled = filled || !values.last().isEmpty();
        }
        if (!filled)
            return Outcome::Skipped;
        const int head = current.At(job::TablePath(0, table) + QStringLiteral("/headDummykomas")).toInt();
        // A run that begins on a held frame is copied beginning with the drawing held there.
        if (values[0].isEmpty() && !TakeHeld(track, frame, values[0]))
            return Outcome::Skipped;
        QStringList copied;
        for (int i = 0; i < frames; ++i)
            copied.append(QStringLiteral("%1@%2=%3").arg(track).arg(head + frame + i).arg(values[i]));
        const int to = Bounded(0, Tracks);
        const int toFrame = Bounded(0, Frames);
        if (kind == Kind::CopyPaste) {
            // A paste over the same values changes nothing but is a step of the history all the
            // same: only one that changes the cells is taken.
            bool changes = false;
            for (int i = 0; i < frames; ++i) {
                if (Marked(At(job::Action, to, toFrame + i)))
                    return Outcome::Skipped;
                changes = changes || Cell(to, toFrame + i) != values[i];
            }
            if (!changes)
                return Outcome::Skipped;
        }
        SelectRun(At(job::Action, track, frame), frames);
        cursor.Click(track, frame);
        cursor.last = cursor.current = frame + frames - 1;
        if (kind == Kind::Cut) {
            log->append(Where() + QStringLiteral("select ACTION %1, Ctrl+X").arg(cursor.Text()));
            app.Tap('x', {job::keys::Control});
            // The selection stays where the cut was.
            expectRun(QString(), log->last());
        } else {
            log->append(Where() + QStringLiteral("select ACTION %1, Ctrl+C, click %2%3, Ctrl+V")
                                      .arg(cursor.Text(), Letter(to))
                                      .arg(toFrame + 1));
            app.Tap('c', {job::keys::Control});
            app.ExpectUnmodified(log->last() + QStringLiteral(": Ctrl+C"));
            Press(At(job::Action, to, toFrame));
            app.Tap('v', {job::keys::Control});
            after = app.Save();
            job::Allowed allowed;
            for (int i = 0; i < frames; ++i)
                job::HoldsOrEmptied(allowed, current, At(job::Action, to, toFrame + i), values[i]);
            job::ExpectOnly(current, after, allowed, log->last());
            // Where a paste leaves the selection is not followed.
            cursor.known = false;
        }
        if (job::CopiedCells(job::ClipboardText()) != copied)
            throw job::Failure(log->last() +
                               QStringLiteral(": the clipboard holds [%1], not [%2]")
                                   .arg(job::CopiedCells(job::ClipboardText()).join(", "), copied.join(", ")));
        return Outcome::Changed;
    }
    case Kind::DragFill: {
        const int frames = Bounded(1, 4);
        // Held on the run's last frame, numbers count up; on the one before it, the run is copied.
        const bool numbered = frames == 1 || Bounded(0, 2) == 0;
        const int last = frame + frames - 1;
        const int target = last + Bounded(1, 7);
        QStringList source;
        for (int at = frame; at <= last; ++at)
            source.append(Cell(track, at));
        for (int at = frame; at <= target; ++at) {
            if (Marked(At(job::Action, track, at)))
                return Outcome::Skipped;
        }
        // The copy a fill repeats begins with the drawing held on the run's first frame.
        if (!numbered && source[0].isEmpty() && !TakeHeld(track, frame, source[0]))
            return Outcome::Skipped;
        // A run of other names than numbers held on its last frame is moved, not filled.
        if (numbered && std::any_of(source.cbegin(), source.cend(), [](const QString& value) {
                return !value.isEmpty() && !IsSymbol(value) && !IsPlainNumber(value);
            }))
            return Outcome::Skipped;
        job::Allowed allowed;
        bool changes = false;
        for (int at = last + 1; at <= target; ++at) {
            const int position = (at - last - 1) % frames;
            const int round = (at - last - 1) / frames + 1;
            QString value = source[position];
            if (numbered && IsPlainNumber(value))
                value = QString::number(qBound(0, value.toInt() + round, 99999));
            changes = changes || value != Cell(track, at);
            job::HoldsOrEmptied(allowed, current, At(job::Action, track, at), value);
        }
        if (!changes)
            return Outcome::Skipped;
        SelectRun(At(job::Action, track, frame), frames);
        const int held = numbered ? last : last - 1;
        bool visible = false;
        app.CellRect(job::Action, track, target, 0, &visible);
        cursor.Click(track, frame);
        cursor.last = cursor.current = last;
        if (!visible)
            return Outcome::Skipped;
        log->append(Where() + QStringLiteral("select ACTION %1, hold %2%3 and drag to %2%4")
                                  .arg(cursor.Text(), Letter(track))
                                  .arg(held + 1)
                                  .arg(target + 1));
        // Off the centre of a cell clicked a moment ago, so the press makes no double click.
        const QRect from = app.CellRect(job::Action, track, held);
        app.HoldAndDrag(from.center() + QPoint(held == frame ? from.width() / 4 : 0, 0),
                        app.CellRect(job::Action, track, target).center());
        lastPressed = At(job::Action, track, held);
        after = app.Save();
        job::ExpectOnly(current, after, allowed, log->last());
        // The fill is selected from the run's first frame to the target, the target current.
        cursor.last = cursor.current = target;
        return Outcome::Changed;
    }
    case Kind::InsertFrames:
    case Kind::RemoveFrames: {
        const bool insert = kind == Kind::InsertFrames;
        const int frames = Bounded(1, 3);
        const Snapshot expected =
            job::WithFramesShifted(current, 0, table, job::Action, track, frame, insert ? frames : -frames, TableEnd());
        if (job::Diff(current, expected).isEmpty())
            return Outcome::Skipped;
        SelectRun(At(job::Action, track, frame), frames);
        cursor.known = false;
        const QString entry = insert ? QStringLiteral("Insert frames") : QStringLiteral("Remove frames");
        log->append(Where() + QStringLiteral("select ACTION %1%2-%3, %4")
                                  .arg(Letter(track))
                                  .arg(frame + 1)
                                  .arg(frame + frames)
                                  .arg(entry));
        job::CellMenu(app, At(job::Action, track, frame), entry);
        after = app.Save();
        job::ExpectLeaves(expected, after, log->last());
        return Outcome::Changed;
    }
    case Kind::SoundLine:
    case Kind::CameraWork: {
        const bool sound = kind == Kind::SoundLine;
        const int field = sound ? job::Sound : job::Camera;
        const int column = Bounded(0, 2);
        const int frames = Bounded(2, 5);
        // On free frames only: a block written over another cuts it by rules of their own.
        if (!Free(field, column, frame - 2, frame + frames + 1))
            return Outcome::Skipped;
        const GridCell head = At(field, column, frame);
        SelectRun(head, frames);
        cursor.known = false;
        app.Tap(job::keys::Return);
        job::Allowed allowed;
        if (sound) {
            const QString name = QLatin1String(SoundNames[Bounded(0, int(std::size(SoundNames)))]);
            const QString line = QStringLiteral("line%1").arg(Bounded(1, 100));
            log->append(Where() + QStringLiteral("select S%1 %2-%3, Return, %4: %5, OK")
                                      .arg(column + 1)
                                      .arg(frame + 1)
                                      .arg(frame + frames)
                                      .arg(name, line));
            job::AnswerSoundDialog(app, name, line);
            allowed = job::BlockHolds(current, head, frames, {name, line});
        } else {
            const auto& camera = CameraKinds[Bounded(0, int(std::size(CameraKinds)))];
            const int endX = Bounded(0, 50);
            log->append(Where() + QStringLiteral("select CAMERA %1 %2-%3, Return, %4 X 0 to %5, OK")
                                      .arg(column + 1)
                                      .arg(frame + 1)
                                      .arg(frame + frames)
                                      .arg(QLatin1String(camera.first))
                                      .arg(endX));
            job::AnswerCameraDialog(app, QLatin1String(camera.first), 0, 0, endX);
            allowed = job::CameraWorkHolds(current, head, frames, QString::number(camera.second), 0, endX,
                                           {"0.0", "100.0", "0.0", "1150.0", "700.0"});
            // The kind is noted as the direction's last line, which keeps its last lines.
            const QString path = job::TablePath(0, table) + QStringLiteral("/direction");
            QString direction = current.At(path).toString();
            direction += (direction.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("*") +
                         QLatin1String(camera.first);
            QStringList lines = direction.split(QLatin1Char('\n'));
            lines = lines.mid(qMax(0, int(lines.size()) - DirectionLines));
            allowed.expected.insert(path, lines.join(QLatin1Char('\n')));
        }
        after = app.Save();
        job::ExpectOnly(current, after, allowed, log->last());
        return Outcome::Changed;
    }
    case Kind::BlockDelete: {
        // The blocks of SOUND and CAMERA in the first frames of the table.
        QVector<GridCell> heads;
        for (int field : {int(job::Sound), int(job::Camera)}) {
            for (int column = 0; column < 2; ++column) {
                for (int at = 0; at < Frames + 10; ++at) {
                    const QString value = job::Value(current, At(field, column, at));
                    if (!value.isEmpty() && value != QLatin1String("SYMBOL_HYPHEN"))
                        heads.append(At(field, column, at));
                }
            }
        }
        if (heads.isEmpty())
            return Outcome::Skipped;
        const GridCell head = heads[Bounded(0, heads.size())];
        const int end = job::BlockEnd(current, head);
        const GridCell inside = At(head.field, head.track, Bounded(head.frame, end + 1));
        Press(inside);
        cursor.known = false;
        log->append(Where() + QStringLiteral("click %1, Delete").arg(job::Name(inside)));
        app.Tap(job::keys::Delete);
        after = app.Save();
        job::ExpectOnly(current, after, job::EmptiedRun(current, head, end - head.frame + 1), log->last());
        return Outcome::Changed;
    }
    case Kind::AddTable: {
        // A new table named by the dialog, taking over no cells; removed again from its tab's menu.
        const int count = Tabs().size() - 1;
        const QString name = QStringLiteral("new%1").arg(Bounded(1, 100));
        log->append(Where() +
                    QStringLiteral("double-click the + tab, %1, New, OK; remove it from its tab's menu").arg(name));
        app.DoubleClick(job::Centre(Tabs().last().toObject()));
        const QString title =
            app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog")).value("title").toString();
        app.Tap('a', {job::keys::Control});
        app.Type(name);
        job::ClosePopup(app);
        job::ClickButton(app, title, QStringLiteral("New"));
        job::ClickButton(app, title, QStringLiteral("OK"));
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        QMap<QString, QJsonValue> added = job::TableLeaves(fresh, 0, 0);
        // It goes on with the direction and the Assigned Staff of the table before it.
        for (const char* key : {"/direction", "/operatorName"})
            added.insert(QLatin1String(key), current.At(job::TablePath(0, count - 1) + QLatin1String(key)));
        added.insert(QStringLiteral("/name"), name);
        added.insert(QStringLiteral("/color"), current.At(job::TablePath(0, table) + QStringLiteral("/color")));
        job::ExpectLeaves(job::WithTable(current, 0, count, added), app.Save(), log->last());
        if (!Tabs()[count].toObject().value("current").toBool())
            throw job::Failure(log->last() + QStringLiteral(": the added table is not current"));
        app.Click(job::Centre(Tabs()[count].toObject()), 3);
        app.WaitUntil(QStringLiteral("the tab menu"),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
        app.ChooseMenuEntry(QStringLiteral("Remove the sheet"));
        job::AnswerMessages(app, QStringLiteral("Yes"));
        app.WaitUntil(QStringLiteral("the tab to go"), [&] { return Tabs().size() == count + 1; });
        job::ExpectSame(current, app.Save(), log->last() + QStringLiteral(": removed again"));
        // The last table is shown again, with the cursor it had.
        if (!Tabs()[tables[1]].toObject().value("current").toBool())
            throw job::Failure(log->last() + QStringLiteral(": the last table is not shown after the removal"));
        shown = 1;
        return Outcome::Unchanged;
    }
    case Kind::TabSwitch: {
        const int other = 1 - shown;
        log->append(QStringLiteral("click the tab of table %1").arg(other + 1));
        ShowTable(other);
        app.ExpectUnmodified(log->last());
        job::ExpectSame(current, app.Save(), log->last());
        // Typing after it goes to the cursor that table had.
        typeNext = Bounded(0, 2) == 0;
        return Outcome::Unchanged;
    }
    case Kind::Fold: {
        const QString header = QStringLiteral("application::HeaderView");
        const int height = app.Widget(header).height();
        log->append(QStringLiteral("click the Direction fold button"));
        app.Click(app.Widget(QStringLiteral("*"), QStringLiteral("directionFoldButton")).center());
        app.WaitUntil(QStringLiteral("the header to fold or unfold from %1 px").arg(height),
                      [&] { return app.Widget(header).height() != height; });
        app.ExpectUnmodified(log->last());
        job::ExpectSame(current, app.Save(), log->last());
        typeNext = Bounded(0, 2) == 0;
        return Outcome::Unchanged;
    }
    case Kind::UndoRedo:
    case Kind::UndoNewEdit: {
        // The shown table's last step undone; then redone, or replaced by a new edit after which
        // there is nothing to redo.
        int last = done.size() - 1;
        while (last >= 0 && done[last].table != shown)
            --last;
        if (last < 0)
            return Outcome::Skipped;
        const Road undo = Road(Bounded(0, 3));
        const Road redo = Road(Bounded(0, 3));
        const Snapshot undone = WithTableOf(current, done[last].before, table);
        if (kind == Kind::UndoRedo) {
            log->append(Where() + QStringLiteral("Undo %1, Redo %2").arg(RoadNames[int(undo)], RoadNames[int(redo)]));
            UndoOrRedo(undo, false);
            job::ExpectLeaves(undone, app.Save(), log->last() + QStringLiteral(": the undo"));
            UndoOrRedo(redo, true);
            job::ExpectSame(current, app.Save(), log->last() + QStringLiteral(": the redo"));
            typeNext = true;
            return Outcome::Unchanged;
        }
        QString value = QString::number(Bounded(1, 1000));
        if (value == job::Value(undone, At(job::Action, track, frame)))
            value += QLatin1Char('1');
        log->append(Where() + QStringLiteral("Undo %1, click ACTION %2%3, type %4 Return, Redo %5")
                                  .arg(RoadNames[int(undo)], Letter(track))
                                  .arg(frame + 1)
                                  .arg(value, RoadNames[int(redo)]));
        UndoOrRedo(undo, false);
        const Snapshot back = app.Save();
        job::ExpectLeaves(undone, back, log->last() + QStringLiteral(": the undo"));
        Press(At(job::Action, track, frame));
        cursor.Click(track, frame);
        app.Type(value + QLatin1Char('\n'));
        job::Allowed allowed;
        job::Holds(allowed, back, At(job::Action, track, frame), {value});
        const Snapshot edited = app.Save();
        job::ExpectOnly(back, edited, allowed, log->last() + QStringLiteral(": the new edit"));
        cursor.StepDown();
        // The menu offers no Redo; the key and the toolbar button do nothing.
        if (redo == Road::Menu) {
            if (job::MenuEntryEnabled(app, QStringLiteral("Edit(E)"), QStringLiteral("Redo")))
                throw job::Failure(log->last() + QStringLiteral(": Edit > Redo is offered after the new edit"));
        } else {
            UndoOrRedo(redo, true);
        }
        after = app.Save();
        job::ExpectSame(edited, after, log->last() + QStringLiteral(": Redo after the new edit"));
        // The undone step is gone for good: the other table's later steps see this table as the
        // undo left it, and the new edit takes its place at the end.
        const QMap<QString, QJsonValue> left = job::TableLeaves(back, 0, table);
        for (int j = last + 1; j < done.size(); ++j) {
            done[j].before = job::WithTable(done[j].before, 0, table, left);
            done[j].after = job::WithTable(done[j].after, 0, table, left);
        }
        done.removeAt(last);
        done.append({shown, back, after});
        current = after;
        return Outcome::Unchanged;
    }
    case Kind::Count:
        break;
    }
    return Outcome::Skipped;
}

void TestJobRandom::RunSeed(quint32 seed, int steps, QStringList& runLog) {
    QRandomGenerator generator(seed);
    random = &generator;
    log = &runLog;
    done.clear();
    typeNext = false;
    lastPressed = GridCell{-1, -1, -1};

    // Each seed starts from the project of the start with a table added by the "+" tab (its name
    // dialog taken as it comes) and a cell clicked in it and in the first table.
    log->append(QStringLiteral("open the start's project, double-click the + tab, Return"));
    app.OpenClean();
    const Snapshot clean = app.Save();
    const int count = Tabs().size() - 1;
    tables[1] = count;
    app.DoubleClick(job::Centre(Tabs().last().toObject()));
    app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
    app.Tap(job::keys::Return);
    app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
    if (Tabs().size() != count + 2)
        throw job::Failure(QStringLiteral("no table added by the + tab"));
    for (int table : {1, 0}) {
        ShowTable(table);
        const int track = Bounded(0, Tracks);
        const int frame = Bounded(0, Frames);
        log->append(
            QStringLiteral("tab %1, click ACTION %2").arg(table + 1).arg(Letter(track) + QString::number(frame + 1)));
        cursors[table] = Cursor();
        Press(At(job::Action, track, frame));
        cursors[table].Click(track, frame);
    }
    const Snapshot first = app.Save();
    job::ExpectLeaves(job::WithLastTableTakenOver(clean, 0, 0), first, QStringLiteral("a table added by the + tab"));
    // Typing with no click stops well before each table's end.
    for (int table : {0, 1})
        cursorBound[table] = qMin(CursorFrameBound,
                                  first.At(job::TablePath(0, tables[table]) + QStringLiteral("/duration")).toInt() - 8);

    current = first;
    QVector<Kind> round;
    // Steps done, and attempts: a kind that cannot be done where the run stands costs no step.
    for (int made = 0, attempts = 0; made < steps && attempts < 4 * steps; ++attempts) {
        if (round.isEmpty()) {
            for (int kind = 0; kind < int(Kind::Count); ++kind)
                round.append(Kind(kind));
            std::shuffle(round.begin(), round.end(), generator);
        }
        Kind kind = typeNext ? Kind::TypeHere : round.takeFirst();
        // Typing after a tab switch or an undo where the cursor cannot go on clicks first.
        if (typeNext && !CanTypeHere())
            kind = Kind::ClickType;
        typeNext = false;
        Snapshot after;
        const Outcome outcome = DoKind(kind, after);
        if (outcome == Outcome::Skipped) {
            // Where the run stands the kind cannot be done: it comes again at the round's end.
            round.append(kind);
            continue;
        }
        ++reached[int(kind)];
        ++made;
        if (outcome == Outcome::Unchanged)
            continue;
        if (after.bytes == current.bytes)
            throw job::Failure(log->last() + QStringLiteral(": the project did not change"));
        done.append({shown, current, after});
        current = after;
    }
    log->append(QStringLiteral("undo all %1 steps, then redo them").arg(done.size()));
    for (int i = done.size() - 1; i >= 0; --i) {
        if (done[i].table != shown)
            ShowTable(done[i].table);
        app.Undo();
        ExpectProject(done[i].before, app.Save(),
                      QStringLiteral("undoing step %1 of %2 (table %3)").arg(i + 1).arg(done.size()).arg(shown + 1));
    }
    job::ExpectSame(first, app.Save(), QStringLiteral("every step undone"));
    for (int i = 0; i < done.size(); ++i) {
        if (done[i].table != shown)
            ShowTable(done[i].table);
        app.Redo();
        ExpectProject(done[i].after, app.Save(),
                      QStringLiteral("redoing step %1 of %2 (table %3)").arg(i + 1).arg(done.size()).arg(shown + 1));
    }
    log->append(QStringLiteral("save, open the file, save again"));
    const Snapshot saved = app.Save();
    const QString copy = app.WorkPath(QStringLiteral("random-%1.lumo").arg(seed));
    QFile::remove(copy);
    QFile::copy(app.ProjectPath(), copy);
    app.Open(copy);
    // The opened file is the current project now; the next saves go back to the job's own path.
    app.SaveAs(app.ProjectPath());
    job::ExpectSame(saved, app.Save(), log->last());
}

void TestJobRandom::seededSteps() {
    QList<quint32> seeds = CiSeeds;
    if (qEnvironmentVariableIsSet("LUMO_JOB_SEEDS")) {
        seeds.clear();
        for (const QString& seed : qEnvironmentVariable("LUMO_JOB_SEEDS").split(QLatin1Char(','), Qt::SkipEmptyParts))
            seeds.append(seed.toUInt());
    }
    const int steps = qBound(1, qEnvironmentVariableIntValue("LUMO_JOB_STEPS") ?: DefaultSteps, MaxSteps);
    const qint64 minutes = qEnvironmentVariableIntValue("LUMO_JOB_MINUTES");
    QElapsedTimer clock;
    clock.start();
    quint32 next =
        qEnvironmentVariableIsSet("LUMO_JOB_FIRST_SEED") ? qEnvironmentVariable("LUMO_JOB_FIRST_SEED").toUInt() : 1000;
    int runs = 0;
    for (int i = 0; minutes > 0 ? clock.elapsed() < minutes * 60000 : i < seeds.size(); ++i) {
        const quint32 seed = minutes > 0 ? next++ : seeds[i];
        QStringList log;
        try {
            RunSeed(seed, steps, log);
        } catch (const job::Failure& failure) {
            job::ScreenshotOfFailure();
            app.CloseLeftovers();
            QFAIL(qPrintable(QStringLiteral("seed %1, %2 steps (replay: LUMO_JOB_SEEDS=%1 LUMO_JOB_STEPS=%2):\n  ")
                                 .arg(seed)
                                 .arg(steps) +
                             log.join(QStringLiteral("\n  ")) + QStringLiteral("\nfailed: ") +
                             QString::fromStdString(failure.what())));
        }
        ++runs;
        // The seed's steps, so a long run can say what it tried.
        qInfo("seed %u: %lld steps logged", seed, qlonglong(log.size()));
        if (qEnvironmentVariableIsSet("LUMO_JOB_VERBOSE"))
            qInfo("  %s", qPrintable(log.join(QStringLiteral("\n  "))));
    }
    qInfo("%d seeds of %d steps passed", runs, steps);
    QStringList counts;
    QStringList missing;
    for (int kind = 0; kind < int(Kind::Count); ++kind) {
        counts.append(QStringLiteral("%1 %2").arg(QLatin1String(KindNames[kind])).arg(reached[kind]));
        if (reached[kind] == 0)
            missing.append(QLatin1String(KindNames[kind]));
    }
    qInfo("kinds done: %s", qPrintable(counts.join(QStringLiteral(", "))));
    // The CI run stands for all of them: a kind its seeds never reach is never tried.
    if (seeds == CiSeeds && minutes == 0 && steps == DefaultSteps && !missing.isEmpty())
        QFAIL(qPrintable(QStringLiteral("the CI seeds reach no step of the kinds: ") +
                         missing.join(QStringLiteral(", "))));
}

LUMO_TEST_MAIN(TestJobRandom)
#include "tst_job_random.moc"
