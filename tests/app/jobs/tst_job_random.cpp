// A seeded run of ordinary steps on the real program, on two time tables of the start project: its
// first, and one added by the "+" tab at the start of each seed (its dialog taken as it comes, so
// all of the last table is taken over): a value typed into a clicked cell, a run selected by a drag and
// given a value, a value typed with no click where the grid's cursor is, Delete, the symbol keys
// ("*" on the main keyboard and the keypad, the F-key ticks and null cell), a tab switch, the
// Direction fold button, and an Undo followed by a Redo by key, Edit menu or toolbar button, each
// followed at once by typing with no click. What holds for any sequence: a typed key changes only
// the cells selected when it was typed; a tab switch and the fold button change nothing and leave
// nothing to save; the
// program stays up with no sanitizer report.
//
// The driver keeps each table's cursor as the user made it (a click selects one cell, a drag the
// run with its current cell at the end of the drag, a finished input steps the selection down by
// its height, Delete likewise except on the first frame; Undo, Redo and a tab switch leave each
// table its own cursor), so typing with no click has exact cells to land in.
//
// Undo history is each time table's own. An Undo in the middle undoes the last step on the table
// shown, so the document after it is the one before with that table's part as it was before that
// step. At the end every step is undone in the reverse order of all the steps, the tab of each
// step's table clicked first when another is shown: since each table's history is undone in its
// own reverse order and the other table is already back where it was, each undo gives the whole
// project before that step byte for byte, and the last gives the first. Redoing them in order
// gives each project after its step. Then save, open that file and save again gives the same
// bytes. The seeds come from LUMO_JOB_SEEDS (a comma list) or run on from LUMO_JOB_FIRST_SEED for
// LUMO_JOB_MINUTES; LUMO_JOB_STEPS steps each. A failure names the seed and its steps, so the
// run can be replayed.

#include "common/test_main.h"
#include "job.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

using job::Program;
using job::Snapshot;

namespace {

// A fixed short list for every test run; between them they reach every kind of step but Delete.
const QList<quint32> CiSeeds = {3, 4, 11};
constexpr int DefaultSteps = 12;
// Within the grid's undo bound, so every step can be undone.
constexpr int MaxSteps = 30;
constexpr int Tracks = 7;
constexpr int Frames = 20;
// Typing with no click follows the cursor down; past this frame the step clicks instead, well
// before the end of the table, where the selection stops stepping.
constexpr int CursorFrameBound = 90;

// The entries' own keys of the frames (id, font colour, values); a cell's memo and marks stay.
QString FramesPattern(int table, int track, int first, int last) {
    QStringList frames;
    for (int frame = first; frame <= last; ++frame)
        frames.append(QString::number(frame));
    return QRegularExpression::escape(job::TablePath(0, table) +
                                      QStringLiteral("/fields/fieldId=0/tracks/trackNo=%1/frames/frame=").arg(track)) +
           QStringLiteral("(%1)/data/0/(id|fontColorId|values/[0-9]+)").arg(frames.join(QLatin1Char('|')));
}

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

// How an Undo or a Redo is given.
enum class Road { Keys, Menu, Toolbar };
const char* const RoadNames[] = {"by key", "by the Edit menu", "by the toolbar button"};

struct SymbolKey {
    const char* name;
    unsigned long keysym;
    QVector<unsigned long> modifiers;
};
// "*" is the null cell on both keyboards; F1, F2 and F3 are the grid's own keys for the two
// ticks and the null cell.
const SymbolKey SymbolKeys[] = {
    {"* (main keyboard)", 0, {}},  {"* (keypad)", job::keys::KeypadMultiply, {}},
    {"F1", job::keys::F1, {}},     {"F2", job::keys::F1 + 1, {}},
    {"F3", job::keys::F1 + 2, {}},
};

} // namespace

class TestJobRandom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void seededSteps();

private:
    // Runs one seed; the steps done so far go into the log, which a failure prints.
    void RunSeed(quint32 seed, int steps, QStringList& log);
    QJsonArray Tabs();
    void ShowTable(int table);
    void UndoOrRedo(Road road, bool redo);

    Program app;
    // The two tables' places in the first cut, and which of them is shown (0 or 1).
    int tables[2] = {0, 1};
    int shown = 0;
};

void TestJobRandom::initTestCase() {
    job::Step([&] { app.Start(); });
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

void TestJobRandom::RunSeed(quint32 seed, int steps, QStringList& log) {
    QRandomGenerator random(seed);
    struct Done {
        int table;
        Snapshot before;
        Snapshot after;
    };
    QVector<Done> done;

    // Each seed starts from the project of the start with a table added by the "+" tab (its name
    // dialog taken as it comes) and a cell clicked in it and in the first table.
    log.append(QStringLiteral("open the start's project, double-click the + tab, Return"));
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
    Cursor cursors[2];
    for (int table : {1, 0}) {
        ShowTable(table);
        const int track = random.bounded(Tracks);
        const int frame = random.bounded(Frames);
        log.append(
            QStringLiteral("tab %1, click ACTION %2").arg(table + 1).arg(Letter(track) + QString::number(frame + 1)));
        app.ClickCell(job::Action, track, frame);
        cursors[table].Click(track, frame);
    }
    const Snapshot first = app.Save();
    // The last table taken over whole, under its name, in the colour of the table shown.
    QMap<QString, QJsonValue> taken = job::TableLeaves(clean, 0, count - 1);
    taken.insert(QStringLiteral("/color"), clean.At(job::TablePath(0, 0) + QStringLiteral("/color")));
    job::ExpectLeaves(job::WithTableInserted(clean, 0, count, taken), first,
                      QStringLiteral("a table added by the + tab"));
    // Typing with no click stops well before each table's end.
    int cursorBound[2];
    for (int table : {0, 1})
        cursorBound[table] = qMin(CursorFrameBound,
                                  first.At(job::TablePath(0, tables[table]) + QStringLiteral("/duration")).toInt() - 8);

    Snapshot current = first;
    bool typeNext = false;
    QPoint lastPressed(cursors[0].track, cursors[0].first);
    for (int i = 0; i < steps; ++i) {
        Cursor& cursor = cursors[shown];
        const auto cell = [&](int track, int frame) {
            return job::CellValue(current, 0, tables[shown], job::Action, track, frame);
        };
        // With no click the cursor must be known and far enough from the table's end.
        const bool canTypeHere = cursor.known && cursor.last + (cursor.last - cursor.first + 1) < cursorBound[shown];
        int kind = typeNext ? 2 : random.bounded(9);
        typeNext = false;
        if (kind == 2 && !canTypeHere)
            kind = 0;
        const int track = random.bounded(Tracks);
        int frame = random.bounded(Frames);
        // A press on the cell pressed last, this quickly, would be a double click.
        if (track == lastPressed.x() && frame == lastPressed.y())
            frame = (frame + 1) % Frames;
        const QString where = QStringLiteral("table %1: ").arg(shown + 1);
        Snapshot after;
        // The value typed into the selection: never what its first frame holds already.
        const auto valueFor = [&](int firstFrame, int track, int upTo) {
            QString value = QString::number(random.bounded(1, upTo));
            if (value == cell(track, firstFrame))
                value += QLatin1Char('1');
            return value;
        };
        const auto typeInto = [&](const QString& step, const QString& value) {
            app.Type(value + QLatin1Char('\n'));
            after = app.Save();
            job::ExpectOnly(current, after,
                            {{}, {FramesPattern(tables[shown], cursor.track, cursor.first, cursor.last)}}, step);
            cursor.StepDown();
        };
        if (kind == 0) {
            app.ClickCell(job::Action, track, frame);
            cursor.Click(track, frame);
            lastPressed = QPoint(track, frame);
            const QString value = valueFor(frame, track, 1000);
            log.append(where + QStringLiteral("click ACTION %1, type %2 Return").arg(cursor.Text(), value));
            typeInto(log.last(), value);
        } else if (kind == 1) {
            const int last = qMin(Frames, frame + random.bounded(1, 6));
            bool shownFirst = false;
            bool shownLast = false;
            app.CellRect(job::Action, track, frame, 0, &shownFirst);
            app.CellRect(job::Action, track, last, 0, &shownLast);
            if (!shownFirst || !shownLast) {
                // Scrolled away by the cursor: a click on the first frame of the track beside it
                // brings the run into view (a press on the run's own cell would make the drag a
                // double click).
                int beside = (track + 1) % Tracks;
                if (QPoint(beside, frame) == lastPressed)
                    beside = (track + 2) % Tracks;
                log.append(where + QStringLiteral("click ACTION %1%2 to scroll").arg(Letter(beside)).arg(frame + 1));
                app.ClickCell(job::Action, beside, frame);
                cursor.Click(beside, frame);
                app.CellRect(job::Action, track, frame, 0, &shownFirst);
                app.CellRect(job::Action, track, last, 0, &shownLast);
                if (!shownFirst || !shownLast)
                    throw job::Failure(log.last() + QStringLiteral(": the run to drag is still out of view"));
            }
            app.Drag(app.CellRect(job::Action, track, frame).center(), app.CellRect(job::Action, track, last).center());
            lastPressed = QPoint(track, frame);
            // The current cell follows the pointer to the end of the drag.
            cursor.Click(track, frame);
            cursor.last = cursor.current = last;
            const QString value = valueFor(frame, track, 10);
            log.append(where + QStringLiteral("drag ACTION %1, type %2 Return").arg(cursor.Text(), value));
            typeInto(log.last(), value);
        } else if (kind == 2) {
            const QString value = valueFor(cursor.first, cursor.track, 1000);
            log.append(where + QStringLiteral("no click, type %1 Return (into %2)").arg(value, cursor.Text()));
            typeInto(log.last(), value);
        } else if (kind == 3) {
            // Only a filled cell: Delete on an empty one changes nothing.
            if (cell(track, frame).isEmpty())
                continue;
            app.ClickCell(job::Action, track, frame);
            cursor.Click(track, frame);
            lastPressed = QPoint(track, frame);
            log.append(where + QStringLiteral("click ACTION %1, Delete").arg(cursor.Text()));
            app.Tap(job::keys::Delete);
            after = app.Save();
            job::ExpectOnly(current, after, {{}, {FramesPattern(tables[shown], track, frame, frame)}}, log.last());
            // Delete on the first frame finishes without a step.
            if (frame != 0)
                cursor.StepDown();
        } else if (kind == 4) {
            const SymbolKey& key = SymbolKeys[random.bounded(int(std::size(SymbolKeys)))];
            const bool click = !canTypeHere || random.bounded(2) == 0;
            // A symbol over a symbol may change nothing; over an empty cell or a number it does.
            const QString target = click ? cell(track, frame) : cell(cursor.track, cursor.first);
            if (!target.isEmpty() && !IsPlainNumber(target))
                continue;
            if (click) {
                app.ClickCell(job::Action, track, frame);
                cursor.Click(track, frame);
                lastPressed = QPoint(track, frame);
            }
            log.append(where + QStringLiteral("%1%2 (into %3)")
                                   .arg(click ? QStringLiteral("click, ") : QStringLiteral("no click, "),
                                        QLatin1String(key.name), cursor.Text()));
            if (key.keysym == 0)
                app.Type(QStringLiteral("*"));
            else
                app.Tap(key.keysym, key.modifiers);
            after = app.Save();
            job::ExpectOnly(current, after,
                            {{}, {FramesPattern(tables[shown], cursor.track, cursor.first, cursor.last)}}, log.last());
            cursor.StepDown();
        } else if (kind == 5) {
            const int other = 1 - shown;
            log.append(QStringLiteral("click the tab of table %1").arg(other + 1));
            ShowTable(other);
            app.ExpectUnmodified(log.last());
            job::ExpectSame(current, app.Save(), log.last());
            // Typing after it goes to the cursor that table had.
            typeNext = random.bounded(2) == 0;
            continue;
        } else if (kind == 6) {
            const QString header = QStringLiteral("application::HeaderView");
            const int height = app.Widget(header).height();
            log.append(QStringLiteral("click the Direction fold button"));
            app.Click(app.Widget(QStringLiteral("*"), QStringLiteral("directionFoldButton")).center());
            app.WaitUntil(QStringLiteral("the header to fold or unfold from %1 px").arg(height),
                          [&] { return app.Widget(header).height() != height; });
            app.ExpectUnmodified(log.last());
            job::ExpectSame(current, app.Save(), log.last());
            typeNext = random.bounded(2) == 0;
            continue;
        } else {
            // Undo the shown table's last step and redo it.
            int last = done.size() - 1;
            while (last >= 0 && done[last].table != shown)
                --last;
            if (last < 0)
                continue;
            const Road undo = Road(random.bounded(3));
            const Road redo = Road(random.bounded(3));
            log.append(where + QStringLiteral("Undo %1, Redo %2").arg(RoadNames[int(undo)], RoadNames[int(redo)]));
            UndoOrRedo(undo, false);
            job::ExpectLeaves(WithTableOf(current, done[last].before, tables[shown]), app.Save(),
                              log.last() + QStringLiteral(": the undo"));
            UndoOrRedo(redo, true);
            job::ExpectSame(current, app.Save(), log.last() + QStringLiteral(": the redo"));
            typeNext = true;
            continue;
        }
        if (after.bytes == current.bytes)
            throw job::Failure(log.last() + QStringLiteral(": the project did not change"));
        done.append({shown, current, after});
        current = after;
    }
    log.append(QStringLiteral("undo all %1 steps, then redo them").arg(done.size()));
    for (int i = done.size() - 1; i >= 0; --i) {
        if (done[i].table != shown)
            ShowTable(done[i].table);
        app.Undo();
        job::ExpectSame(done[i].before, app.Save(),
                        QStringLiteral("undoing step %1 of %2 (table %3)").arg(i + 1).arg(done.size()).arg(shown + 1));
    }
    job::ExpectSame(first, app.Save(), QStringLiteral("every step undone"));
    for (int i = 0; i < done.size(); ++i) {
        if (done[i].table != shown)
            ShowTable(done[i].table);
        app.Redo();
        job::ExpectSame(done[i].after, app.Save(),
                        QStringLiteral("redoing step %1 of %2 (table %3)").arg(i + 1).arg(done.size()).arg(shown + 1));
    }
    log.append(QStringLiteral("save, open the file, save again"));
    const Snapshot saved = app.Save();
    const QString copy = app.WorkPath(QStringLiteral("random-%1.lumo").arg(seed));
    QFile::remove(copy);
    QFile::copy(app.ProjectPath(), copy);
    app.Open(copy);
    // The opened file is the current project now; the next saves go back to the job's own path.
    app.SaveAs(app.ProjectPath());
    job::ExpectSame(saved, app.Save(), log.last());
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
}

LUMO_TEST_MAIN(TestJobRandom)
#include "tst_job_random.moc"
