/*
 * Checks how the shared document turns commits into undo steps, a modified flag and queued
 * autosaves, and what the autosave files are named and hold. Edits go in through CurrentDocument,
 * the static DocumentHolder calls commit or save them, and the results are read from the edit
 * count, the worker's queue count or the autosave folder. Document, preferences and worker are
 * shared by the whole process, so init and cleanup bring them back to a known state around every
 * test. Files are written on the worker's thread: a test must call WaitUntilIdle before it looks
 * at the folder, while one that compares queue counts need not.
 */
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/document_holder.h"
#include "holder_test_support.h"
#include "model/lumo_document.h"

#include <QDir>
#include <QThread>
#include <QtTest>

using application::AutosaveThread;
using application::CurrentDocument;
using application::DocumentHolder;
using holdertest::AddTable;
using holdertest::FreshDocument;
using vask::PPrefInfo;

namespace {

// EditCell and the reads of the cell must use the same field, or the comparisons look at a cell
// that was not edited.
constexpr int CellField = 4;

// The count grows with every task queued in the process and does not fall when one is written, so
// tests take it before and after and compare the difference.
int QueuedAutosaves() {
    return AutosaveThread::Instance().EnqueuedCount();
}

// Changes the cell at row 30 without committing; the edit becomes an undo step only with the
// CommitEdit that follows.
void EditCell(const QString& text) {
    CurrentDocument()->SetCellValue(CellField, 0, 0, 30, 0, 0, text, 0, 0);
}

} // namespace

class TestDocumentHolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void documentStartsWithOneEmptySheet();
    void autosaveInterval_data();
    void autosaveInterval();
    void autosaveOffRestartsTheCount();
    void commitWithoutTimeTableCountsOnly();
    void commitEditPushesOneUndoStep();
    void commitHeaderEditMarksModified();
    void dummyKomasFollowTableOrSetting();
    void resetDocumentEmptiesAndRestartsCount();
    void autosaveFileName_data();
    void autosaveFileName();
    void autosaveHoldsTheCommittedEdit();
    void twentyFiveAutosavesKeepTheNewestTwenty();

private:
    // One test object serves the whole run, so the number keeps rising from test to test.
    int testCount = 0;
};

// Runs before every test and every data row. The new number gives each its own preferences name,
// so an interval set by one row is not carried into the next.
void TestDocumentHolder::init() {
    holdertest::InitPreferences(QStringLiteral("DocumentHolderTest%1").arg(++testCount));
    DocumentHolder::ResetDocument();
}

// Waits first, so that no write queued by this test is still running when the next one changes the
// preferences and looks at its folder.
void TestDocumentHolder::cleanup() {
    AutosaveThread::Instance().WaitUntilIdle();
    DocumentHolder::ResetDocument();
}

// The holder here is a separate one with a document of its own; only the last check concerns the
// shared instance.
void TestDocumentHolder::documentStartsWithOneEmptySheet() {
    DocumentHolder holder;
    QCOMPARE(holder.Document()->TimeSheetCount(), 1);
    QCOMPARE(holder.Document()->TimeTableCount(), 0);
    QCOMPARE(holder.Document()->UndoMemoryMB(), 100);
    QCOMPARE(holder.Document()->UndoMaxEntries(), 300);
    QCOMPARE(holder.EditCount(), 0);
    QVERIFY(CurrentDocument() == DocumentHolder::Instance().Document());
}

void TestDocumentHolder::autosaveInterval_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("commits");
    QTest::addColumn<int>("autosaves");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("interval 5, four commits queue nothing") << 5 << 4 << 0 << 4;
    QTest::newRow("interval 5, the fifth commit queues one") << 5 << 5 << 1 << 0;
    // Commits 5 and 10 each queue an autosave and restart the count, which leaves 1 after the
    // eleventh.
    QTest::newRow("interval 5, eleven commits") << 5 << 11 << 2 << 1;
    QTest::newRow("interval 1, every commit") << 1 << 3 << 3 << 0;
    // An interval of zero or less acts like 1: three commits queue three autosaves and the count
    // ends at 0.
    QTest::newRow("interval 0, every commit") << 0 << 3 << 3 << 0;
    QTest::newRow("negative interval, every commit") << -4 << 3 << 3 << 0;
}

void TestDocumentHolder::autosaveInterval() {
    QFETCH(int, interval);
    QFETCH(int, commits);
    QFETCH(int, autosaves);
    QFETCH(int, countAfter);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppAutosaveInterval"), interval);
    AddTable(QStringLiteral("A"));

    const int before = QueuedAutosaves();
    for (int i = 0; i < commits; ++i) {
        EditCell(QString::number(i));
        DocumentHolder::CommitEdit();
    }
    QCOMPARE(QueuedAutosaves() - before, autosaves);
    QCOMPARE(DocumentHolder::Instance().EditCount(), countAfter);
}

// A commit made while autosave is off sets the count to 0 rather than leaving it at 3. With the
// interval of 5 in force here, a kept count would reach 5 at the second of the four commits that
// follow.
void TestDocumentHolder::autosaveOffRestartsTheCount() {
    AddTable(QStringLiteral("A"));
    PPrefInfo& prefs = PPrefInfo::Instance();
    const int before = QueuedAutosaves();
    for (int i = 0; i < 3; ++i)
        DocumentHolder::CommitEdit();
    prefs.SetAutoSave(false);
    DocumentHolder::CommitHeaderEdit();
    QCOMPARE(DocumentHolder::Instance().EditCount(), 0);
    prefs.SetAutoSave(true);
    for (int i = 0; i < 4; ++i)
        DocumentHolder::CommitEdit();
    QCOMPARE(QueuedAutosaves() - before, 0);
    DocumentHolder::CommitEdit();
    QCOMPARE(QueuedAutosaves() - before, 1);
}

// With no time table there is nothing to push for undo and the document stays unmodified, yet the
// commit still counts, and the second one reaches the interval of 2.
void TestDocumentHolder::commitWithoutTimeTableCountsOnly() {
    PPrefInfo::Instance().SetValue(QStringLiteral("AppAutosaveInterval"), 2);
    const int before = QueuedAutosaves();
    DocumentHolder::CommitEdit();
    QCOMPARE(DocumentHolder::Instance().EditCount(), 1);
    DocumentHolder::CommitEdit();
    QCOMPARE(QueuedAutosaves() - before, 1);
    QVERIFY(!CurrentDocument()->CanUndo());
    QVERIFY(!CurrentDocument()->IsModified());
}

// Two commits give exactly two steps: the first undo brings back "1", the second the empty cell,
// and then nothing is left to undo.
void TestDocumentHolder::commitEditPushesOneUndoStep() {
    AddTable(QStringLiteral("A"));
    vask::LumoDocument* document = CurrentDocument();
    EditCell(QStringLiteral("1"));
    DocumentHolder::CommitEdit();
    EditCell(QStringLiteral("12"));
    DocumentHolder::CommitEdit();
    QVERIFY(document->IsModified());
    QVERIFY(document->Undo());
    QCOMPARE(document->CellValue(CellField, 0, 0, 30, 0, 0), QStringLiteral("1"));
    QVERIFY(document->Undo());
    QCOMPARE(document->CellValue(CellField, 0, 0, 30, 0, 0), QString());
    QVERIFY(!document->CanUndo());
}

// Unlike CommitEdit, this marks the document modified even with no time table; the step is taken
// back through UndoHeader, not Undo.
void TestDocumentHolder::commitHeaderEditMarksModified() {
    vask::LumoDocument* document = CurrentDocument();
    QVERIFY(!document->IsModified());
    document->SetScene(QStringLiteral("7"));
    DocumentHolder::CommitHeaderEdit();
    QVERIFY(document->IsModified());
    QVERIFY(document->UndoHeader());
    QCOMPARE(document->Scene(), QString());
}

void TestDocumentHolder::dummyKomasFollowTableOrSetting() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), 12);
    prefs.SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), 18);
    QCOMPARE(DocumentHolder::HeadDummyKomas(), 12);
    QCOMPARE(DocumentHolder::FootDummyKomas(), 18);

    CurrentDocument()->AddTimeTable(QStringLiteral("A"), 0, -1, 6, 8, false);
    CurrentDocument()->SetCurrentTimeTableIndex(0);
    // Changed after the table exists, so a result of 6 shows that the current table's own number
    // wins over the setting.
    prefs.SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), 30);
    QCOMPARE(DocumentHolder::HeadDummyKomas(), 6);
    QCOMPARE(DocumentHolder::FootDummyKomas(), 8);
}

void TestDocumentHolder::resetDocumentEmptiesAndRestartsCount() {
    vask::LumoDocument* document = CurrentDocument();
    AddTable(QStringLiteral("A"));
    document->AppendTimeSheet();
    for (int i = 0; i < 3; ++i)
        DocumentHolder::CommitEdit();
    QCOMPARE(DocumentHolder::Instance().EditCount(), 3);

    DocumentHolder::ResetDocument();
    // The reset empties the document in place, so pointers taken from CurrentDocument before it
    // remain usable.
    QVERIFY(CurrentDocument() == document);
    QCOMPARE(document->TimeSheetCount(), 1);
    QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    QCOMPARE(document->TimeTableCount(), 0);
    QCOMPARE(DocumentHolder::Instance().EditCount(), 0);

    // Four commits stay below the interval of 5 only if the reset cleared the earlier three;
    // otherwise the second would queue an autosave.
    const int before = QueuedAutosaves();
    for (int i = 0; i < 4; ++i)
        DocumentHolder::CommitEdit();
    QCOMPARE(QueuedAutosaves() - before, 0);
}

void TestDocumentHolder::autosaveFileName_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("scene and cut") << "12"
                                   << "034"
                                   << "s12c034_";
    QTest::newRow("empty scene and cut") << ""
                                         << ""
                                         << "sc_";
    QTest::newRow("separators stay in the folder") << "../x"
                                                   << "a/b"
                                                   << "s.._xca_b_";
    // Each forbidden character becomes one underscore: the colon gives a_b, and the cut's three
    // give c___, followed by the underscore that ends the prefix.
    QTest::newRow("characters Windows forbids") << "a:b"
                                                << "c*?\\"
                                                << "sa_bcc____";
}

void TestDocumentHolder::autosaveFileName() {
    QFETCH(QString, scene);
    QFETCH(QString, cut);
    QFETCH(QString, prefix);
    vask::LumoDocument* document = CurrentDocument();
    document->SetScene(scene);
    document->SetCut(cut);
    // The first sheet names the file even while another one is current.
    document->AppendTimeSheet();
    // Scene and cut belong to the current sheet, so the 99s go to the second one; a name taken
    // from the current sheet would begin with s99c99_.
    document->SetCurrentTimeSheetIndex(1);
    document->SetScene(QStringLiteral("99"));
    document->SetCut(QStringLiteral("99"));

    DocumentHolder::Autosave();
    AutosaveThread::Instance().WaitUntilIdle();
    const QStringList files = holdertest::FilesIn(holdertest::AutosaveDir());
    QCOMPARE(files.size(), 1);
    QVERIFY2(files.first().startsWith(prefix), qPrintable(files.first()));
    // The 17 digits are the time stamp down to the millisecond.
    QVERIFY(QRegularExpression(QStringLiteral("_[0-9]{17}\\.lumo$")).match(files.first()).hasMatch());
    // Counts folders as well as files, so a separator in the scene or cut that had made a
    // subfolder would show here.
    QCOMPARE(QDir(holdertest::AutosaveDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

// The task must carry a copy of the sheets from the moment of the commit: the worker may still be
// writing while the cell changes to 43, and the file must read 42.
void TestDocumentHolder::autosaveHoldsTheCommittedEdit() {
    PPrefInfo::Instance().SetValue(QStringLiteral("AppAutosaveInterval"), 1);
    AddTable(QStringLiteral("A"));
    EditCell(QStringLiteral("42"));
    DocumentHolder::CommitEdit();
    // Edits made after the commit belong to the next autosave, not to this one.
    EditCell(QStringLiteral("43"));
    AutosaveThread::Instance().WaitUntilIdle();

    const QString path = PPrefInfo::Instance().LatestAutosaveFile(vask::NativeSuffix);
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(vask::NativeHeaderLine + QStringLiteral("\n")));
    DocumentHolder reader;
    QList<QColor> colors;
    // Skips the header line and its line end, since LoadJson takes only the JSON after them.
    QVERIFY(reader.Document()->LoadJson(text.mid(vask::NativeHeaderLine.size() + 1), 24, 24, false, false, colors));
    reader.Document()->SetCurrentTimeTableIndex(0);
    QCOMPARE(reader.Document()->CellValue(CellField, 0, 0, 30, 0, 0), QStringLiteral("42"));
}

// Waiting after each autosave makes the latest file the one just written, so the list holds the
// names in the order they were made.
void TestDocumentHolder::twentyFiveAutosavesKeepTheNewestTwenty() {
    AddTable(QStringLiteral("A"));
    QStringList written;
    for (int i = 0; i < 25; ++i) {
        DocumentHolder::Autosave();
        AutosaveThread::Instance().WaitUntilIdle();
        written.append(QFileInfo(PPrefInfo::Instance().LatestAutosaveFile(vask::NativeSuffix)).fileName());
        // Stamps are milliseconds; each file gets its own.
        const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
        QTRY_VERIFY(QDateTime::currentMSecsSinceEpoch() > stamp);
    }
    written.removeDuplicates();
    // Two autosaves sharing a stamp would share a name and leave fewer than 25.
    QCOMPARE(written.size(), 25);
    // Of 25 files the first 5 are pruned, and mid(5) is the remaining 20, oldest first. The
    // comparison covers order too, which works because the names differ only in their stamps.
    QCOMPARE(holdertest::FilesIn(holdertest::AutosaveDir()), written.mid(5));
}

LUMO_TEST_MAIN(TestDocumentHolder)
#include "tst_document_holder.moc"
