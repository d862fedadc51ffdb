// What the fields keep and hand on, each from a new sheet: a memo or a mark on an empty cell of
// every field saved, opened and saved again byte for byte.

#include "common/test_main.h"
#include "job.h"
#include "job_output.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

using job::Program;
using job::Snapshot;

namespace {

const QString Palette = QStringLiteral("application::MemoToolDialog");
const QString MemoCanvas = QStringLiteral("application::TimeTableMemo");

// The cell the marks go on: the first track's fifth frame.
constexpr int MarkFrame = 4;

enum class Mark { Memo, Attention };

QString EntryPath(int field, int frame) {
    return job::TablePath(0, 0) +
           QStringLiteral("/fields/fieldId=%1/tracks/trackNo=0/frames/frame=%2/data/0/").arg(field).arg(frame);
}

} // namespace

class TestJobFields : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void markOnEmptyCellOpensAsSaved_data();
    void markOnEmptyCellOpensAsSaved();

private:
    // File > New, not keeping what the step before left.
    void NewSheet();
    // Save As to a file of the job's folder; what it holds.
    Snapshot SavedAs(const QString& name);

    Program app;
};

void TestJobFields::initTestCase() {
    job::Step([&] { app.Start(); });
}

void TestJobFields::init() {
    job::Step([&] { app.OpenClean(); });
}

// The steps leave the program on files of their own: the start's project is opened again so the
// program ends on it unmodified.
void TestJobFields::cleanupTestCase() {
    job::Step([&] {
        app.OpenClean();
        app.Stop();
    });
}

void TestJobFields::NewSheet() {
    app.MenuBar(QStringLiteral("File(F)"), QStringLiteral("New"));
    const joboutput::MessageBox question = joboutput::MessageBoxUp(app);
    if (!question.title.isEmpty()) {
        joboutput::ClickButton(app, question.title, QStringLiteral("No"));
        app.WaitForWindowGone(QStringLiteral("QMessageBox"));
    }
}

Snapshot TestJobFields::SavedAs(const QString& name) {
    const QString path = app.WorkPath(name);
    app.SaveAs(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw job::Failure(QStringLiteral("cannot read ") + path);
    return job::ParseProject(file.readAll());
}

void TestJobFields::markOnEmptyCellOpensAsSaved_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("mark");
    QTest::newRow("memo on SOUND") << int(job::Sound) << int(Mark::Memo);
    QTest::newRow("memo on CAMERA") << int(job::Camera) << int(Mark::Memo);
    QTest::newRow("memo on ACTION") << int(job::Action) << int(Mark::Memo);
    QTest::newRow("memo on CELL") << int(job::Cell) << int(Mark::Memo);
    QTest::newRow("attention on SOUND") << int(job::Sound) << int(Mark::Attention);
    QTest::newRow("attention on CAMERA") << int(job::Camera) << int(Mark::Attention);
}

// A new sheet, a pen stroke on the memo of an empty cell (or the cell marked for attention), Save
// As A.lumo; A.lumo opened and saved as B.lumo is the same bytes, and the cell holds no value.
void TestJobFields::markOnEmptyCellOpensAsSaved() {
    QFETCH(int, field);
    QFETCH(int, mark);
    job::Step([&] {
        NewSheet();
        const Snapshot empty = SavedAs(QStringLiteral("empty.lumo"));
        app.ClickCell(field, 0, MarkFrame);
        const QString entry = EntryPath(field, MarkFrame);
        job::Allowed allowed;
        allowed.expected.insert(entry + QStringLiteral("id"), 0);
        allowed.expected.insert(entry + QStringLiteral("values/0"), QJsonValue(QJsonValue::Undefined));
        allowed.patterns << QRegularExpression::escape(job::TablePath(0, 0) + QStringLiteral("/fields"));
        if (Mark(mark) == Mark::Memo) {
            app.Tap(0xffbf, {job::keys::Control});
            app.WaitForWindow(Palette);
            app.WaitUntil(QStringLiteral("the memo canvas to show"),
                          [&] { return !app.Widgets(MemoCanvas).isEmpty(); });
            const QRect canvas = app.Widget(MemoCanvas);
            joboutput::ClickButton(app, QStringLiteral("Memo"), QStringLiteral("Pen"));
            app.Drag(canvas.topLeft() + QPoint(10, 10), canvas.topLeft() + QPoint(canvas.width() - 10, 30));
            joboutput::ClickButton(app, QStringLiteral("Memo"), QStringLiteral("Finish"));
            app.WaitForWindowGone(Palette);
            allowed.patterns << QRegularExpression::escape(entry + QStringLiteral("memo/")) + QStringLiteral(".*");
        } else {
            app.Click(app.CellRect(field, 0, MarkFrame).center(), 3);
            app.ChooseMenuEntry(QStringLiteral("Attention frame"));
            allowed.expected.insert(entry + QStringLiteral("attention"), true);
        }
        const Snapshot a = SavedAs(QStringLiteral("A.lumo"));
        job::ExpectOnly(empty, a, allowed, QStringLiteral("the mark on the empty cell"));
        if (Mark(mark) == Mark::Memo && job::Ink(job::PictureAt(a, entry + QStringLiteral("memo/imageData"))) == 0)
            throw job::Failure(QStringLiteral("the memo drawn with a pen stroke saved no ink"));

        app.Open(app.WorkPath(QStringLiteral("A.lumo")));
        const Snapshot b = SavedAs(QStringLiteral("B.lumo"));
        job::ExpectSame(a, b, QStringLiteral("A.lumo opened and saved as B.lumo"));
    });
}

LUMO_TEST_MAIN(TestJobFields)
#include "tst_job_fields.moc"
