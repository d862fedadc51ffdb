// A seeded run of ordinary grid steps on the real program (a value typed into a clicked cell, a
// run selected by a drag and given a value, a cell cleared with Delete, an Undo and a Redo), with
// what holds for any sequence: a typed key changes only the cells selected when it was typed;
// undoing every step in reverse gives back each project before it byte for byte, and redoing them
// each project after it; saving, opening that file and saving again gives the same bytes; the
// program stays up with no sanitizer report. The seeds come from LUMO_JOB_SEEDS (a comma list) or
// run on from LUMO_JOB_FIRST_SEED for LUMO_JOB_MINUTES; LUMO_JOB_STEPS steps each. A failure names
// the seed and its steps, so the run can be replayed.

#include "common/test_main.h"
#include "job.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

using job::Program;
using job::Snapshot;

namespace {

// A fixed short list for every test run.
const QList<quint32> CiSeeds = {11, 23, 37};
constexpr int DefaultSteps = 10;
// Within the grid's undo bound, so every step can be undone.
constexpr int MaxSteps = 30;
constexpr int Tracks = 7;
constexpr int Frames = 20;

QString FramesPattern(int track, int first, int last) {
    QStringList frames;
    for (int frame = first; frame <= last; ++frame)
        frames.append(QString::number(frame));
    return QRegularExpression::escape(job::TablePath(0, 0) +
                                      QStringLiteral("/fields/fieldId=0/tracks/trackNo=%1/frames/frame=").arg(track)) +
           QStringLiteral("(%1)(/.*)?").arg(frames.join(QLatin1Char('|')));
}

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

    Program app;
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

void TestJobRandom::RunSeed(quint32 seed, int steps, QStringList& log) {
    QRandomGenerator random(seed);
    struct Done {
        Snapshot before;
        Snapshot after;
    };
    QVector<Done> done;
    const Snapshot first = app.Save();
    Snapshot current = first;
    for (int i = 0; i < steps; ++i) {
        const int kind = random.bounded(4);
        const int track = random.bounded(Tracks);
        const int frame = random.bounded(Frames);
        Snapshot after;
        const auto cell = [&](int frame) { return job::CellValue(current, 0, 0, job::Action, track, frame); };
        if (kind == 0) {
            QString value = QString::number(random.bounded(1, 1000));
            if (value == cell(frame))
                value += QLatin1Char('1');
            log.append(
                QStringLiteral("click ACTION track %1 frame %2, type %3 Return").arg(track).arg(frame).arg(value));
            app.ClickCell(job::Action, track, frame);
            app.Type(value + QLatin1Char('\n'));
            after = app.Save();
            job::ExpectOnly(current, after, {{}, {FramesPattern(track, frame, frame)}}, log.last());
        } else if (kind == 1) {
            const int last = qMin(Frames, frame + random.bounded(1, 6));
            QString value = QString::number(random.bounded(1, 10));
            if (value == cell(frame))
                value = value == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
            log.append(QStringLiteral("drag ACTION track %1 frames %2-%3, type %4 Return")
                           .arg(track)
                           .arg(frame)
                           .arg(last)
                           .arg(value));
            app.Drag(app.CellRect(job::Action, track, frame).center(), app.CellRect(job::Action, track, last).center());
            app.Type(value + QLatin1Char('\n'));
            after = app.Save();
            job::ExpectOnly(current, after, {{}, {FramesPattern(track, frame, last)}}, log.last());
        } else if (kind == 2) {
            // Only a filled cell: Delete on an empty one changes nothing.
            if (cell(frame).isEmpty())
                continue;
            log.append(QStringLiteral("click ACTION track %1 frame %2, Delete").arg(track).arg(frame));
            app.ClickCell(job::Action, track, frame);
            app.Tap(job::keys::Delete);
            after = app.Save();
            job::ExpectOnly(current, after, {{}, {FramesPattern(track, frame, frame)}}, log.last());
        } else {
            if (done.isEmpty())
                continue;
            log.append(QStringLiteral("Ctrl+Z, Ctrl+Y"));
            app.Undo();
            job::ExpectSame(done.last().before, app.Save(), log.last() + QStringLiteral(": the undo"));
            app.Redo();
            job::ExpectSame(done.last().after, app.Save(), log.last() + QStringLiteral(": the redo"));
            continue;
        }
        if (after.bytes == current.bytes)
            throw job::Failure(log.last() + QStringLiteral(": the project did not change"));
        done.append({current, after});
        current = after;
    }
    log.append(QStringLiteral("undo all %1 steps, then redo them").arg(done.size()));
    for (int i = done.size() - 1; i >= 0; --i) {
        app.Undo();
        job::ExpectSame(done[i].before, app.Save(),
                        QStringLiteral("undoing step %1 of %2").arg(i + 1).arg(done.size()));
    }
    job::ExpectSame(first, app.Save(), QStringLiteral("every step undone"));
    for (int i = 0; i < done.size(); ++i) {
        app.Redo();
        job::ExpectSame(done[i].after, app.Save(), QStringLiteral("redoing step %1 of %2").arg(i + 1).arg(done.size()));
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
    }
    qInfo("%d seeds of %d steps passed", runs, steps);
}

LUMO_TEST_MAIN(TestJobRandom)
#include "tst_job_random.moc"
