// The main window of the real program, clicked as a user clicks it: the direction's fold button
// folds the header and unfolds it again, twice, and nothing of it reaches the project.

#include "common/test_main.h"
#include "job.h"

using job::Program;
using job::Snapshot;

class TestJobWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void foldAndUnfoldHeaderTwice();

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
        job::ExpectSame(before, app.Save(), QStringLiteral("folding and unfolding the header"));
    });
}

LUMO_TEST_MAIN(TestJobWindow)
#include "tst_job_window.moc"
