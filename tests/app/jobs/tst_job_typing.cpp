// Typing into the grid of the real program as a user types: clicks on cells, digits and Return,
// the command keys, Undo and Redo by key, menu and toolbar, each followed at once by more typing.
// After every step the saved project may differ from the one before only in the cells the step
// names, and where the step can be undone, Undo gives back the project before it byte for byte.

#include "common/test_main.h"
#include "job.h"

using job::Program;
using job::Snapshot;

namespace {

QString Cell(const Snapshot& snapshot, int field, int track, int frame, int table = 0) {
    return job::CellValue(snapshot, 0, table, field, track, frame);
}

QString CellPath(int field, int track, int frame, int table = 0) {
    return job::CellValuePath(Snapshot(), 0, table, field, track, frame);
}

// A typed value's entry in the project carries more than its value (the entry's id and font
// colour); the cell's memo and marks stay.
QString FramePattern(int field, int track, int frame, int table = 0) {
    return job::TypedEntryPattern(0, table, field, track, frame);
}

// Fails unless the value was typed into one of the frames of the track and nothing else changed.
void ExpectTypedInto(const Snapshot& before, const Snapshot& after, int track, QVector<int> frames,
                     const QString& value, const QString& step, int table = 0) {
    QStringList patterns;
    bool found = false;
    for (int frame : frames) {
        patterns.append(FramePattern(job::Action, track, frame, table));
        found = found || Cell(after, job::Action, track, frame, table) == value;
    }
    job::ExpectOnly(before, after, {{}, patterns}, step);
    if (!found)
        throw job::Failure(step +
                           QStringLiteral(": %1 is in none of the frames the user chose; what changed:\n").arg(value) +
                           job::Describe(job::Diff(before, after)));
}

} // namespace

class TestJobTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void digitsAndReturn();
    void typeAfterUndoAndRedo_data();
    void typeAfterUndoAndRedo();
    void typeAfterTabSwitch();
    void starKeyStepsOn_data();
    void starKeyStepsOn();
    void typeIntoTheRowTheEdgeCuts();

private:
    Program app;
};

void TestJobTyping::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobTyping::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobTyping::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

// Digits typed into a clicked cell and ended with Return land in that cell and nowhere else, and
// one Undo takes them out again.
void TestJobTyping::digitsAndReturn() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 2, 10);
        app.Type(QStringLiteral("12\n"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{{CellPath(job::Action, 2, 10), QStringLiteral("12")}}, {FramePattern(job::Action, 2, 10)}},
                        QStringLiteral("12 Return in C11"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 12 Return"));
    });
}

// How an edit is undone or redone: by key, by the Edit menu or by the toolbar's buttons.
enum class Road { Keys, Menu, Toolbar };

void TestJobTyping::typeAfterUndoAndRedo_data() {
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("redo");
    QTest::newRow("Ctrl+Z") << int(Road::Keys) << false;
    QTest::newRow("Edit > Undo") << int(Road::Menu) << false;
    QTest::newRow("undo button") << int(Road::Toolbar) << false;
    QTest::newRow("Ctrl+Y") << int(Road::Keys) << true;
    QTest::newRow("Edit > Redo") << int(Road::Menu) << true;
    QTest::newRow("redo button") << int(Road::Toolbar) << true;
}

// The next key after an Undo or Redo goes to the cell the user had chosen (the cell the step
// changed or the one Return moved to), never to a cell the user did not choose such as A1; after
// an Undo it leaves nothing to redo.
void TestJobTyping::typeAfterUndoAndRedo() {
    QFETCH(int, road);
    QFETCH(bool, redo);
    job::Step([&] {
        const auto step = [&](bool forward) {
            switch (Road(road)) {
            case Road::Keys:
                forward ? app.Redo() : app.Undo();
                break;
            case Road::Menu:
                app.MenuBar(QStringLiteral("Edit(E)"), forward ? QStringLiteral("Redo") : QStringLiteral("Undo"));
                break;
            case Road::Toolbar:
                app.Click(app.Widget(QStringLiteral("*"), forward ? QStringLiteral("redo") : QStringLiteral("undo"))
                              .center());
                break;
            }
        };
        constexpr int Track = 6;  // G
        constexpr int Frame = 28; // the 29th frame
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, Track, Frame);
        app.Type(QStringLiteral("3\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(
            before, typed,
            {{{CellPath(job::Action, Track, Frame), QStringLiteral("3")}}, {FramePattern(job::Action, Track, Frame)}},
            QStringLiteral("3 Return in G29"));
        step(false);
        Snapshot base = before;
        if (redo) {
            job::ExpectSame(before, app.Save(), QStringLiteral("Ctrl+Z after 3 Return"));
            step(true);
            base = app.Save();
            job::ExpectSame(typed, base, QStringLiteral("Redo of 3 Return"));
        } else {
            job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 3 Return"));
        }
        app.Type(QStringLiteral("4\n"));
        const Snapshot four = app.Save();
        ExpectTypedInto(base, four, Track, {Frame, Frame + 1}, QStringLiteral("4"),
                        QStringLiteral("4 Return right after the %1").arg(redo ? "redo" : "undo"));
        if (!redo) {
            // The new edit ends what the undo had left to redo; the Edit menu shows Redo greyed then.
            try {
                step(true);
            } catch (const job::Failure& failure) {
                if (Road(road) != Road::Menu ||
                    !QString::fromStdString(failure.what()).contains(QLatin1String("greyed")))
                    throw;
                app.CloseLeftovers();
            }
            job::ExpectSame(four, app.Save(), QStringLiteral("a redo after 4 Return, which followed the undo"));
        }
        // Left as found: the 4, and the 3 when it was redone, are undone again.
        app.Undo();
        if (redo)
            app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("undoing the step's edits"));
    });
}

// A table's tab clicked away and back shows the cell the user had chosen in it again, and leaves
// nothing to save; the next key goes there.
void TestJobTyping::typeAfterTabSwitch() {
    job::Step([&] {
        const QJsonArray tabs = app.Ask(QStringLiteral("tabs * *")).value("tabs").toArray();
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 6, 19);
        app.Click(job::Centre(tabs[1].toObject()));
        app.Click(job::Centre(tabs[0].toObject()));
        app.ExpectUnmodified(QStringLiteral("G20 clicked, the second tab and the first again"));
        app.Type(QStringLiteral("5\n"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{{CellPath(job::Action, 6, 19), QStringLiteral("5")}}, {FramePattern(job::Action, 6, 19)}},
                        QStringLiteral("5 Return after G20, the second tab and the first tab again"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 5 Return"));
    });
}

void TestJobTyping::starKeyStepsOn_data() {
    QTest::addColumn<bool>("keypad");
    QTest::newRow("main keyboard (Shift+8)") << false;
    QTest::newRow("keypad") << true;
}

// "*" after a drawing steps the selection on like any other input, whether its key needs Shift
// or not: the next drawing lands below it instead of overwriting the frame above.
void TestJobTyping::starKeyStepsOn() {
    QFETCH(bool, keypad);
    job::Step([&] {
        constexpr int Track = 1;
        constexpr int Frame = 3;
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, Track, Frame);
        app.Type(QStringLiteral("1\n"));
        if (keypad)
            app.Tap(job::keys::KeypadMultiply);
        else
            app.Type(QStringLiteral("*"));
        app.Type(QStringLiteral("2\n"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after,
                        {{{CellPath(job::Action, Track, Frame), QStringLiteral("1")},
                          {CellPath(job::Action, Track, Frame + 2), QStringLiteral("2")}},
                         {FramePattern(job::Action, Track, Frame), FramePattern(job::Action, Track, Frame + 1),
                          FramePattern(job::Action, Track, Frame + 2)}},
                        QStringLiteral("1 Return, *, 2 Return in B4"));
        if (Cell(after, job::Action, Track, Frame + 1).isEmpty())
            throw job::Failure(QStringLiteral("* left nothing in B5"));
        for (int i = 0; i < 3; ++i)
            app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("the three inputs undone"));
    });
}

// A click on the part a user sees of the row the grid's bottom edge cuts, a digit and Return: the
// grid scrolls the row into view, and the digit lands in the row clicked, not in the row the scroll
// brought under the pointer.
void TestJobTyping::typeIntoTheRowTheEdgeCuts() {
    job::Step([&] {
        constexpr int Track = 5;
        const QRect grid = app.Widget(QStringLiteral("application::TimeTableView"));
        QRect viewport;
        for (const QJsonValue& value :
             app.Widgets(QStringLiteral("QWidget"), QStringLiteral("qt_scrollarea_viewport"))) {
            const QJsonObject box = value.toObject();
            const QRect rect(box.value("x").toInt(), box.value("y").toInt(), box.value("w").toInt(),
                             box.value("h").toInt());
            if (grid.contains(rect) && rect.height() > viewport.height())
                viewport = rect;
        }
        const QRect first = app.CellRect(job::Action, Track, 0);
        const int frame = (viewport.bottom() - first.top()) / first.height();
        const QRect cut = app.CellRect(job::Action, Track, frame);
        if (cut.top() > viewport.bottom() - 2 || cut.bottom() <= viewport.bottom())
            throw job::Failure(QStringLiteral("the grid's bottom edge at %1 cuts no row (F%2 lies at %3 to %4)")
                                   .arg(viewport.bottom())
                                   .arg(frame + 1)
                                   .arg(cut.top())
                                   .arg(cut.bottom()));
        const Snapshot before = app.Save();
        app.Click(QPoint(cut.center().x(), cut.top() + 1));
        app.Type(QStringLiteral("8\n"));
        job::ExpectOnly(
            before, app.Save(),
            {{{CellPath(job::Action, Track, frame), QStringLiteral("8")}}, {FramePattern(job::Action, Track, frame)}},
            QStringLiteral("8 Return in F%1, which the grid's bottom edge cut").arg(frame + 1));
    });
}

LUMO_TEST_MAIN(TestJobTyping)
#include "tst_job_typing.moc"
