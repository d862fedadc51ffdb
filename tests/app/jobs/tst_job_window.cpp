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
    void foldAndUnfoldHeaderTwice();

private:
    Program app;
};

void TestJobWindow::initTestCase() {
    JOB_STEP {
        app.Start();
    }
    JOB_END
}

void TestJobWindow::cleanupTestCase() {
    JOB_STEP {
        app.Save();
        app.Stop();
    }
    JOB_END
}

void TestJobWindow::foldAndUnfoldHeaderTwice(){
    JOB_STEP{const QString header = QStringLiteral("application::HeaderView");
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
            QStringLiteral("the header to unfold"), [&] { return (now = app.Widget(header).height()) == open; }, 5000);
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
}
JOB_END
}

LUMO_TEST_MAIN(TestJobWindow)
#include "tst_job_window.moc"
