// Typing into the grid of the real program as a user types: clicks on cells, digits and Return,
// the command keys, Undo and Redo by key, menu and toolbar, each followed at once by more typing.
// After every step the saved project may differ from the one before only in the cells the step
// names, and where the step can be undone, Undo gives back the project before it byte for byte.

#include "common/test_main.h"
#include "job.h"

using job::Program;
using job::Snapshot;

namespace {

[[maybe_unused]] QString Cell(const Snapshot& snapshot, int field, int track, int frame, int table = 0) {
    return job::CellValue(snapshot, 0, table, field, track, frame);
}

QString CellPath(int field, int track, int frame, int table = 0) {
    return job::CellValuePath(Snapshot(), 0, table, field, track, frame);
}

// A typed value's entry in the project carries more than its value (the entry's own keys); the
// frame's entry may change as a whole.
QString FramePattern(int field, int track, int frame, int table = 0) {
    return QRegularExpression::escape(job::TablePath(0, table) +
                                      QStringLiteral("/fields/fieldId=%1/tracks/trackNo=%2/frames/frame=%3")
                                          .arg(field)
                                          .arg(track)
                                          .arg(frame)) +
           QStringLiteral("(/.*)?");
}

} // namespace

class TestJobTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void digitsAndReturn();

private:
    Program app;
};

void TestJobTyping::initTestCase() {
    JOB_STEP {
        app.Start();
    }
    JOB_END
}

void TestJobTyping::cleanupTestCase() {
    JOB_STEP {
        app.Save();
        app.Stop();
    }
    JOB_END
}

// Digits typed into a clicked cell and ended with Return land in that cell and nowhere else, and
// one Undo takes them out again.
void TestJobTyping::digitsAndReturn(){JOB_STEP{const Snapshot before = app.Save();
app.ClickCell(job::Action, 2, 10);
app.Type(QStringLiteral("12\n"));
const Snapshot after = app.Save();
job::ExpectOnly(before, after,
                {{{CellPath(job::Action, 2, 10), QStringLiteral("12")}}, {FramePattern(job::Action, 2, 10)}},
                QStringLiteral("12 Return in C11"));
app.Undo();
job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 12 Return"));
}
JOB_END
}

LUMO_TEST_MAIN(TestJobTyping)
#include "tst_job_typing.moc"
