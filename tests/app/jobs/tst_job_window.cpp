// The main window of the real program, clicked as a user clicks it: the direction's fold button
// folds the header and unfolds it again, twice, and nothing of it reaches the project; its triangle
// shows the header's state also after an undo or a redo has built the header again.

#include "common/test_main.h"
#include "job.h"

#include <QGuiApplication>
#include <QScreen>

using job::Program;
using job::Snapshot;

class TestJobWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void foldAndUnfoldHeaderTwice();
    void foldTriangleAfterUndoAndRedo();
    void lookingAroundLeavesNothingToSave();

private:
    Program app;
};

void TestJobWindow::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobWindow::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobWindow::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobWindow::foldAndUnfoldHeaderTwice() {
    job::Step([&] {
        const QString header = QStringLiteral("application::HeaderView");
        const QString fold = QStringLiteral("directionFoldButton");
        const Snapshot before = app.Save();
        const int open = app.Widget(header).height();
        for (int round = 1; round <= 2; ++round) {
            app.Click(app.Widget(QStringLiteral("*"), fold).center());
            int folded = 0;
            app.WaitUntil(QStringLiteral("the header to fold (round %1, %2 px high)").arg(round).arg(open),
                          [&] { return (folded = app.Widget(header).height()) < open; });
            app.Click(app.Widget(QStringLiteral("*"), fold).center());
            int now = folded;
            try {
                app.WaitUntil(
                    QStringLiteral("the header to unfold"), [&] { return (now = app.Widget(header).height()) == open; },
                    5000);
            } catch (const job::Failure&) {
                throw job::Failure(QStringLiteral("the second click on the fold button left the header %1 px "
                                                  "high (folded %2, open %3) in round %4")
                                       .arg(now)
                                       .arg(folded)
                                       .arg(open)
                                       .arg(round));
            }
        }
        app.ExpectUnmodified(QStringLiteral("folding and unfolding the header"));
        job::ExpectSame(before, app.Save(), QStringLiteral("folding and unfolding the header"));
    });
}

namespace {

// The fold button as the screen shows it.
QImage ButtonPicture(Program& app) {
    app.Idle();
    const QRect button = app.Widget(QStringLiteral("*"), QStringLiteral("directionFoldButton"));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, button.x(), button.y(), button.width(), button.height())
        .toImage();
}

} // namespace

// Undo and Redo build the header again; the fold button still looks as it did before them, open
// or folded, and the header keeps its height.
void TestJobWindow::foldTriangleAfterUndoAndRedo() {
    job::Step([&] {
        const QString header = QStringLiteral("application::HeaderView");
        const QString fold = QStringLiteral("directionFoldButton");
        const int open = app.Widget(header).height();
        const QImage openPicture = ButtonPicture(app);
        const auto expectButton = [&](const QImage& picture, int height, const QString& after) {
            if (app.Widget(header).height() != height)
                throw job::Failure(QStringLiteral("%1 left the header %2 px high, not %3")
                                       .arg(after)
                                       .arg(app.Widget(header).height())
                                       .arg(height));
            if (ButtonPicture(app) != picture)
                throw job::Failure(after + QStringLiteral(" changed the fold button's triangle"));
        };
        app.ClickCell(job::Action, 1, 10);
        app.Type(QStringLiteral("3\n"));
        app.Undo();
        expectButton(openPicture, open, QStringLiteral("Undo with the header open"));
        app.Click(app.Widget(QStringLiteral("*"), fold).center());
        int folded = open;
        app.WaitUntil(QStringLiteral("the header to fold"),
                      [&] { return (folded = app.Widget(header).height()) < open; });
        const QImage foldedPicture = ButtonPicture(app);
        if (foldedPicture == openPicture)
            throw job::Failure(QStringLiteral(
                "the fold button shows the same triangle folded and open, after the project was opened and an undo"));
        app.Redo();
        expectButton(foldedPicture, folded, QStringLiteral("Redo with the header folded"));
        app.Click(app.Widget(QStringLiteral("*"), fold).center());
        app.WaitUntil(QStringLiteral("the header to unfold"), [&] { return app.Widget(header).height() == open; });
        expectButton(openPicture, open, QStringLiteral("unfolding after the redo"));
    });
}

// Looking through the project changes nothing of it and leaves nothing to save: each time table's
// tab clicked, the second cut shown and the first again, the grid scrolled down past its first
// frames and back with the wheel.
void TestJobWindow::lookingAroundLeavesNothingToSave() {
    job::Step([&] {
        const Snapshot before = app.Save();
        for (int table : {1, 2, 0}) {
            app.ShowTimeTable(0, table);
            app.ExpectUnmodified(QStringLiteral("a click on the tab of table %1").arg(table + 1));
        }
        app.ShowTimeTable(1, 0);
        app.ShowTimeTable(0, 0);
        app.ExpectUnmodified(QStringLiteral("the second cut shown, then the first again"));
        const QRect grid = app.Widget(QStringLiteral("application::TimeTableView"));
        const auto firstFrameShown = [&] {
            bool visible = false;
            app.CellRect(job::Action, 0, 0, 0, &visible);
            return visible;
        };
        for (int button : {5, 4}) {
            for (int turn = 0; turn < 40 && firstFrameShown() == (button == 5); ++turn)
                app.Click(grid.center(), button);
            if (firstFrameShown() != (button == 4))
                throw job::Failure(
                    QStringLiteral("the wheel did not scroll the grid %1").arg(button == 5 ? "down" : "up"));
        }
        app.ExpectUnmodified(QStringLiteral("the grid scrolled down and up"));
        job::ExpectSame(before, app.Save(), QStringLiteral("tabs, cuts and scrolling"));
    });
}

LUMO_TEST_MAIN(TestJobWindow)
#include "tst_job_window.moc"
