// The header memo of the real program drawn on with real clicks and keys: the text tool placed by
// a click, a text typed (Japanese, through keys the keymap is given for it) and committed by
// Return, by Finish and by a switch to another tool. What is typed is what the saved memo shows.

#include "common/test_main.h"
#include "job.h"

#include <QImage>

using job::Program;
using job::Snapshot;

namespace {

// Ten characters, and the same four times over: forty.
const QString Ten = QStringLiteral("目線確認口元開く原画");
const QString Forty = Ten + Ten + Ten + Ten;

enum class Commit { Return, Finish, ToolSwitch };

QString MemoPath() {
    return job::TablePath(0, 0) + QStringLiteral("/headerMemoImageData");
}

QImage MemoImage(const Snapshot& snapshot) {
    return job::PictureAt(snapshot, MemoPath());
}

QPoint Button(Program& app, const QString& className, const QString& text) {
    return app.ButtonCentre(className, text);
}

} // namespace

class TestJobMemos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void headerMemoTextKeptWhole_data();
    void headerMemoTextKeptWhole();

private:
    struct Typed {
        QImage memo;
        // The pixels of ink the text added to the memo it was typed on.
        int ink = 0;
    };
    // Opens the header memo, places a text box with a click, types the text, commits it the way
    // given, ends the memo with Finish, saves, and deletes the memo again.
    Typed TypeHeaderMemo(const QString& text, Commit commit);

    Program app;
};

void TestJobMemos::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobMemos::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobMemos::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

TestJobMemos::Typed TestJobMemos::TypeHeaderMemo(const QString& text, Commit commit) {
    const Snapshot before = app.Save();
    const QString header = QStringLiteral("application::HeaderView");
    app.Click(app.Item(header, QStringLiteral("*"), 3, 2).center(), 3);
    app.ChooseMenuEntry(QStringLiteral("Edit header memo"));
    app.WaitForWindow(QStringLiteral("application::MemoToolDialog"));
    app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Text")));
    const QRect canvas = app.Widget(QStringLiteral("application::HeaderMemo"));
    app.Click(canvas.topLeft() + QPoint(30, 30));
    app.Type(text);
    if (commit == Commit::Return)
        app.Tap(job::keys::Return);
    else if (commit == Commit::ToolSwitch)
        app.Click(Button(app, QStringLiteral("QRadioButton"), QStringLiteral("Pen")));
    app.Click(Button(app, QStringLiteral("QPushButton"), QStringLiteral("Finish")));
    app.WaitForWindowGone(QStringLiteral("application::MemoToolDialog"));
    const Snapshot after = app.Save();
    job::ExpectOnly(before, after, {{}, {QRegularExpression::escape(MemoPath())}},
                    QStringLiteral("a text on the header memo"));
    const QImage image = MemoImage(after);
    if (image.isNull())
        throw job::Failure(QStringLiteral("the saved project has no header memo picture after the text was typed"));
    app.Click(app.Item(header, QStringLiteral("*"), 3, 2).center(), 3);
    app.ChooseMenuEntry(QStringLiteral("Delete header memo"));
    return {image, job::Ink(image) - job::Ink(MemoImage(before))};
}

void TestJobMemos::headerMemoTextKeptWhole_data() {
    QTest::addColumn<int>("commit");
    QTest::newRow("Return") << int(Commit::Return);
    QTest::newRow("Finish") << int(Commit::Finish);
    QTest::newRow("tool switch") << int(Commit::ToolSwitch);
}

// A box placed by a plain click keeps the whole of a 40-character text, however it is committed:
// the text has four times the ink of its first ten characters, and every commit gives the same
// picture as Return. The first text goes on the memo the project holds, the others on a new one.
void TestJobMemos::headerMemoTextKeptWhole() {
    QFETCH(int, commit);
    job::Step([&] {
        const Typed ten = TypeHeaderMemo(Ten, Commit::Return);
        const Typed forty = TypeHeaderMemo(Forty, Commit::Return);
        const double ratio = double(forty.ink) / qMax(1, ten.ink);
        if (ratio < 3.5 || ratio > 4.5)
            throw job::Failure(QStringLiteral("40 characters committed by Return left %1 times the ink of their "
                                              "first 10 (%2 and %3 pixels): not all of the text is kept")
                                   .arg(ratio, 0, 'f', 2)
                                   .arg(forty.ink)
                                   .arg(ten.ink));
        if (Commit(commit) != Commit::Return) {
            const Typed other = TypeHeaderMemo(Forty, Commit(commit));
            if (other.memo != forty.memo)
                throw job::Failure(QStringLiteral("the text committed by %1 is not the text committed by Return "
                                                  "(%2 pixels of ink against %3)")
                                       .arg(QLatin1String(QTest::currentDataTag()))
                                       .arg(other.ink)
                                       .arg(forty.ink));
        }
    });
}

LUMO_TEST_MAIN(TestJobMemos)
#include "tst_job_memos.moc"
