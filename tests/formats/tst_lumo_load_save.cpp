/*
 * Exercises the project load, save, save-as and autosave commands against the real application
 * object, with files in a temporary folder. One application is set up for the whole run, and
 * before each test the preferences, the folder and the document are renewed, so that a test starts
 * from one sheet with one time table. Checks compare the body of a written file with the text the
 * live document would give at that moment, or compare two files byte by byte. Message boxes and
 * file dialogs are recorded or answered by helpers, which have to exist before the command runs.
 * Autosaves are written by a worker thread, so tests wait until it is idle before they read its
 * file.
 */
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "app/working_lumo_filename_disp_widget.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/autosave_thread.h"
#include "formats/commands/file_command_host.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "formats/project_write_settings.h"
#include "holder_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "timetable/time_table_view.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

using application::AutosaveThread;
using application::CurrentDocument;
using application::DocumentHolder;
using application::LumoApp;
using application::LumoLoad;
using application::LumoSave;
using holdertest::AddTable;
using holdertest::FreshDocument;
using lumotest::FileDialogAnswers;
using lumotest::MessageBoxRecorder;
using vask::PPrefInfo;
using vask::Tr;

namespace {

// The id that marksOnEmptyCellsOpenAsSaved_data lists as CELL; it is the first argument of the
// document's cell calls.
constexpr int CellField = 4;

// Returns the file's text without its header line. A file that can't be opened, or whose first
// line isn't exactly the native header, gives an empty string, so comparing it with a non-empty
// DocumentJson result fails the test.
QString BodyOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.startsWith(vask::NativeHeaderLine + QStringLiteral("\n")))
        return QString();
    // The extra 1 skips the newline that ends the header line.
    return text.mid(vask::NativeHeaderLine.size() + 1);
}

// The body a save would write now.
QString DocumentJson() {
    // The settings come from the current preferences, so font colours there are part of the text.
    // Two results can only be compared fairly if the preferences hold the same colours both times,
    // and loading a project can change them.
    const application::ProjectWriteSettings settings =
        application::ProjectWriteSettings::FromPreferences(PPrefInfo::Instance());
    QString text;
    return CurrentDocument()->SaveJson(text, settings.fontColors, false, false);
}

// A PNG of one colour; different colours give files of different contents.
void WriteImage(const QString& path, const QColor& color, int size = 8) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    // The format is named because some tests write a picture without a file suffix, such as
    // "scan", from which QImage could not tell it. A failing QVERIFY leaves only this helper: the
    // test is marked as failed, but its next line still runs.
    QVERIFY(image.save(path, "PNG"));
}

// Used for content that isn't a picture, and for a plain file that stands where a path expects a
// folder. The file is closed when the helper returns, so the bytes are on hand for the caller's
// next step.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two sheets, the second with two time tables, cells, a direction text and a white-board memo.
void BuildDocument() {
    // Expects the document that init leaves, with its first sheet current. The second sheet must
    // be made current before its cut and tables are set, since those calls work on the current
    // sheet.
    vask::LumoDocument* document = CurrentDocument();
    document->SetScene(QStringLiteral("12"));
    document->SetCut(QStringLiteral("034"));
    AddTable(QStringLiteral("A"));
    document->SetCellValue(CellField, 0, 0, 30, 0, 0, QStringLiteral("1"), 0, 0);
    document->AppendTimeSheet();
    document->SetCurrentTimeSheetIndex(1);
    document->SetCut(QStringLiteral("035"));
    AddTable(QStringLiteral("B1"));
    AddTable(QStringLiteral("B2"));
    document->SetCellValue(CellField, 1, 0, 40, 0, 0, QStringLiteral("3"), 0, 1);
    document->SetDirection(QStringLiteral("pan right"));
    QImage drawing(16, 16, vask::PLumoMemoInfo::Layer::Format);
    drawing.fill(Qt::red);
    document->MutableWhiteBoardMemo()->layers.append({drawing, true, 100});
    // Sets the flag explicitly, so that a test can tell a save that clears it from a failed save
    // that must leave it set.
    document->SetModified(true);
}

// A stroke as the paint tools make it, on the layer image in place.
void Stroke(QImage& image) {
    // The blue square covers pixels 2 to 6 in both directions, which fits the 12 and 16 pixel
    // drawings used here, and it differs from their red, yellow and cyan fill. Painting happens on
    // the caller's image, so a copy that shared its pixels wrongly would change too.
    QPainter painter(&image);
    painter.fillRect(2, 2, 5, 5, Qt::blue);
}

// Uses the memo layer's own image format, so the result can be compared directly with a picture
// read back from a project.
QImage Drawing(const QColor& color) {
    QImage drawing(12, 12, vask::PLumoMemoInfo::Layer::Format);
    drawing.fill(color);
    return drawing;
}

using LiveEdit = std::function<void(vask::LumoDocument&)>;

} // namespace

// Lets Qt Test carry the edit functions in a data column through QVariant. The macro has to stand
// at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(LiveEdit)

class TestLumoLoadSave : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around each test
    // and each data row. A slot ending in _data fills the table for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void newSheetStartsOneTable();
    void addTabGoesAtTwentyTables();
    void fileCommandHostReachesTheRunningApplication();
    void saveAndLoadRoundTrip();
    void loadThreeSheetsSelectsTheLast();
    void loadFailures_data();
    void loadFailures();
    void loadOfAutosaveKeepsCurrentProject();
    void loadTakesDeliveredFontColoursOnly();
    void selectAndLoadUsesTheDialog();
    void saveFailureKeepsState();
    void saveAsResult_data();
    void saveAsResult();
    void saveWithoutTimeTable();
    void imageNumbering_data();
    void imageNumbering();
    void copyKeepsModificationTime();
    void backgroundCopiedOnceOverTwoSaves();
    void missingBackgroundClearsName();
    void directionTextStaysAfterSave();
    void copyDirectionImagesChangesNoDocument();
    void onlyReadableImagesAreCopied();
    void autosaveLoadsBackEqualToSave();
    void openedProjectSavesTheSameFileUndecoded();
    void marksOnEmptyCellsOpenAsSaved_data();
    void marksOnEmptyCellsOpenAsSaved();
    void autosaveWritesTheDocumentAsQueued_data();
    void autosaveWritesTheDocumentAsQueued();

private:
    // The application gets this window's address in initTestCase, so the window is a member and
    // lives as long as the test object.
    QMainWindow host;
    // Replaced in init; the old object deletes its folder with its files, so no test sees files of
    // the one before.
    QScopedPointer<QTemporaryDir> dir;
    // Numbers the preference sets, counting data rows too: the first init uses LumoLoadSaveTest1,
    // the next LumoLoadSaveTest2.
    int testCount = 0;
};

// Runs once for all tests because the application is a single shared instance. What a test may
// change, such as preferences and document, is renewed in init instead.
void TestLumoLoadSave::initTestCase() {
    holdertest::AddFileCommandTexts();
    LumoApp::Instance().SetUp(&host);
}

// The preferences must be renewed before NewSheet, because NewSheet takes its defaults from them;
// in the other order a new sheet would still follow settings left by the previous test.
void TestLumoLoadSave::init() {
    holdertest::InitPreferences(QStringLiteral("LumoLoadSaveTest%1").arg(++testCount));
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
    LumoApp::Instance().NewSheet();
}

// Waits for the worker first, so that an autosave queued by this test is finished before the
// document is reset and the next init exchanges preferences and folder.
void TestLumoLoadSave::cleanup() {
    AutosaveThread::Instance().WaitUntilIdle();
    DocumentHolder::ResetDocument();
}

// Checks that the host used by file commands acts on the same document, tabs and view as the
// running application, by calling the host and then looking at the application's own widgets.
void TestLumoLoadSave::fileCommandHostReachesTheRunningApplication() {
    application::FileCommandHost* importHost = application::CurrentFileCommandHost();
    QVERIFY(importHost);
    // Compares addresses: the host must hand out the current document itself, not an equal copy.
    QCOMPARE(&importHost->Document(), CurrentDocument());

    QVERIFY(!CurrentDocument()->CanUndo());
    CurrentDocument()->SetTimeTableName(QStringLiteral("renamed"));
    importHost->CommitEdit();
    QVERIFY(CurrentDocument()->CanUndo());

    application::TimeTableTab* tab = LumoApp::Instance().TimeTableTabWidget();
    const int tabs = tab->count();
    // As the XDTS import does: the time table first, then its tab.
    CurrentDocument()->AddTimeTable(QStringLiteral("second"), 0, -1, 24, 0, false);
    importHost->AppendSheetTab(QStringLiteral("second"));
    QCOMPARE(tab->count(), tabs + 1);
    // A new document has the tab Sheet1 and the tab for adding a sheet. The appended tab goes
    // between them, so its index is 1.
    importHost->SetCurrentTab(1);
    importHost->SetCurrentTabText(QStringLiteral("named"));
    QCOMPARE(tab->tabText(1), QStringLiteral("named"));

    importHost->SetTimeTableEnabled(false);
    // Only the grid is switched off; the tab bar has to stay enabled, which the next check
    // confirms.
    QVERIFY(!LumoApp::Instance().TimeTableViewWidget()->isEnabled());
    QVERIFY(tab->isEnabled());
    importHost->SetTimeTableEnabled(true);
    QVERIFY(LumoApp::Instance().TimeTableViewWidget()->isEnabled());

    // The grid answers from the real view.
    application::TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    // The second table was added straight to the document, so the view is reloaded before it is
    // asked for cell positions.
    view->ReloadTimeTable();
    const int cellColumn = CurrentDocument()->FirstColumnOfField(vask::CellFieldId);
    importHost->SetCurrentCell(cellColumn, 30);
    int column = -1;
    int frame = -1;
    QVERIFY(importHost->CurrentCell(column, frame));
    QCOMPARE(column, cellColumn);
    QCOMPARE(frame, 30);
    QVERIFY(importHost->IsSingleMainColumnSelection());
    importHost->TopLeftCell(column, frame);
    QCOMPARE(column, view->columnAt(0));
    QCOMPARE(frame, view->rowAt(0));
    // One cell in the sound column is selected here, yet the answer must be false: a single column
    // is not enough, it has to be a main one.
    view->setCurrentIndex(view->CellIndex(CurrentDocument()->FirstColumnOfField(vask::SoundFieldId), 40));
    QVERIFY(!importHost->IsSingleMainColumnSelection());
    // Current index and selection are separate states in a Qt view, so both are cleared to leave
    // the grid without a current cell.
    view->setCurrentIndex(QModelIndex());
    view->clearSelection();
    // Without a current cell the call returns false and also sets column to -1, instead of leaving
    // the value that TopLeftCell stored there before.
    QVERIFY(!importHost->CurrentCell(column, frame));
    QCOMPARE(column, -1);
}

// First leaves traces of earlier work, namely changed defaults, a latest path, a second sheet and
// a file name on the label, so the checks after NewSheet start from a state it has to replace.
void TestLumoLoadSave::newSheetStartsOneTable() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), 10);
    prefs.SetValue(QStringLiteral("AppIsUppercaseTrackNamesInCell"), true);
    prefs.SetLatestPath(QStringLiteral("LatestPathLumo"), dir->filePath(QStringLiteral("old.lumo")));
    CurrentDocument()->AppendTimeSheet();
    LumoApp::Instance().ShowWorkingFileName(QStringLiteral("old.lumo"));

    LumoApp::Instance().NewSheet();
    const vask::LumoDocument* document = CurrentDocument();
    QCOMPARE(document->TimeSheetCount(), 1);
    QCOMPARE(document->TimeTableNames(), QStringList{QStringLiteral("Sheet1")});
    QCOMPARE(document->CurrentTimeTableIndex(), 0);
    QCOMPARE(document->HeadDummyKomas(0), 10);
    QCOMPARE(document->TrackName(CellField, 0), QStringLiteral("A"));
    QVERIFY(!document->IsModified());
    QVERIFY(!prefs.HasCurrentProject());
    const application::TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    // The tab for adding a sheet counts as well, so one time table gives two tabs.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Sheet1"));
    QCOMPARE(tabs->tabText(1), Tr(QStringLiteral("AddSheetTab")));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(LumoApp::Instance().WorkingFileNameLabel()->text(), QStringLiteral("*"));
}

// Counts the tabs up to the limit. Starting with Sheet1 and the add tab, the loop appends T2 to
// T19, which makes 19 table tabs at 0 to 18 and the add tab at 19. T20 then takes the add tab's
// place, so the count stays at 20.
void TestLumoLoadSave::addTabGoesAtTwentyTables() {
    const application::TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    for (int i = 2; i <= 19; ++i)
        LumoApp::Instance().AppendSheetTab(QStringLiteral("T%1").arg(i));
    QCOMPARE(tabs->count(), 20);
    QCOMPARE(tabs->tabText(18), QStringLiteral("T19"));
    QCOMPARE(tabs->tabText(19), Tr(QStringLiteral("AddSheetTab")));
    LumoApp::Instance().AppendSheetTab(QStringLiteral("T20"));
    QCOMPARE(tabs->count(), 20);
    QCOMPARE(tabs->tabText(19), QStringLiteral("T20"));
}

void TestLumoLoadSave::saveAndLoadRoundTrip() {
    BuildDocument();
    // Taken before the save, so the comparison with the file would also show a save that changes
    // the document while writing it.
    const QString expected = DocumentJson();
    const QString path = dir->filePath(QStringLiteral("round trip.lumo"));
    QVERIFY(LumoSave().Save(path, nullptr));
    QVERIFY(!CurrentDocument()->IsModified());
    QCOMPARE(BodyOf(path), expected);
    QCOMPARE(PPrefInfo::Instance().CurrentProject(), path);
    QCOMPARE(PPrefInfo::Instance().RecentProjects().value(0), path);

    // Empties the application first, so that whatever matches after the load must have come from
    // the file.
    LumoApp::Instance().NewSheet();
    LumoLoad().Load(path, true, nullptr);
    const vask::LumoDocument* document = CurrentDocument();
    QCOMPARE(DocumentJson(), expected);
    // Loading selects the last sheet and its last table: of sheets 0 and 1 it is sheet 1, and of
    // B1 and B2 it is index 1.
    QCOMPARE(document->CurrentTimeSheetIndex(), 1);
    QCOMPARE(document->CurrentTimeTableIndex(), 1);
    QVERIFY(!document->IsModified());
    QCOMPARE(LumoApp::Instance().WorkingFileNameLabel()->text(), QStringLiteral("round trip.lumo"));
    QCOMPARE(PPrefInfo::Instance().CurrentProject(), path);
    QCOMPARE(PPrefInfo::Instance().RecentProjects().value(0), path);
    // The header refresh rebuilt the tabs of the loaded sheet.
    const application::TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    QCOMPARE(tabs->tabText(0), QStringLiteral("B1"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("B2"));
    QCOMPARE(tabs->currentIndex(), 1);
}

// Cut and TimeTableName answer for the current sheet and table, so "3" and "C2" confirm that the
// selection really moved to the last ones and not just that the indexes say so.
void TestLumoLoadSave::loadThreeSheetsSelectsTheLast() {
    LumoLoad().Load(QFINDTESTDATA("data/project_three_sheets.lumo"), true, nullptr);
    const vask::LumoDocument* document = CurrentDocument();
    QCOMPARE(document->TimeSheetCount(), 3);
    QCOMPARE(document->CurrentTimeSheetIndex(), 2);
    QCOMPARE(document->Cut(), QStringLiteral("3"));
    QCOMPARE(document->CurrentTimeTableIndex(), 1);
    QCOMPARE(document->TimeTableName(), QStringLiteral("C2"));
}

void TestLumoLoadSave::loadFailures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("messageKey");
    // Tells whether the failure comes after the old document has been given up. If false, the
    // document must be untouched; if true, a fresh one with the single table Sheet1 must remain.
    QTest::addColumn<bool>("newDocument");
    QTest::newRow("missing file") << "data/no_such_project.lumo"
                                  << "MsgFileOpenErr" << false;
    // The header must match exactly: a difference in case, or trailing spaces as in the next row,
    // already counts as a format error.
    QTest::newRow("header line differs in case") << "data/project_header_case.lumo"
                                                 << "MsgFormatErr" << false;
    QTest::newRow("header line with trailing spaces") << "data/project_header_trailing_spaces.lumo"
                                                      << "MsgFormatErr" << false;
    // The header is right here, so the load goes on to the body and fails only there, when the old
    // document is already replaced.
    QTest::newRow("body is not JSON") << "data/project_body_not_json.lumo"
                                      << "MsgLoadErr" << true;
}

void TestLumoLoadSave::loadFailures() {
    QFETCH(QString, file);
    QFETCH(QString, messageKey);
    QFETCH(bool, newDocument);
    // QFINDTESTDATA gives an empty string for a file that doesn't exist. The folder is therefore
    // found through a file that does, and the row's file name is added to it, which also works for
    // the missing-file row.
    const QString path = QDir(QFileInfo(QFINDTESTDATA("data/project_three_sheets.lumo")).absolutePath())
                             .absoluteFilePath(QFileInfo(file).fileName());
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.AddRecentProject(dir->filePath(QStringLiteral("earlier.lumo")));
    // Remembered after one entry was added, so the later comparison shows both that the failed
    // path was not added and that the earlier entry was not lost.
    const QStringList recent = prefs.RecentProjects();
    BuildDocument();
    const QString before = DocumentJson();

    MessageBoxRecorder boxes;
    LumoLoad().Load(path, true, nullptr);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Requests().first().icon, vask::MessageIcon::Warning);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MenuLoadProject")));
    QCOMPARE(boxes.LastText(), Tr(messageKey) + QStringLiteral("\n\n") + path);
    QCOMPARE(prefs.RecentProjects(), recent);
    QVERIFY(prefs.CurrentProject() != path);
    if (newDocument) {
        QCOMPARE(CurrentDocument()->TimeSheetCount(), 1);
        QCOMPARE(CurrentDocument()->TimeTableNames(), QStringList{QStringLiteral("Sheet1")});
    } else {
        QCOMPARE(DocumentJson(), before);
    }
}

// Covers the second argument of Load. With false, the current project, the latest path and the
// recent list stay those of the saved project, and only the label shows the opened file.
void TestLumoLoadSave::loadOfAutosaveKeepsCurrentProject() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString project = dir->filePath(QStringLiteral("project.lumo"));
    AddTable(QStringLiteral("T"));
    QVERIFY(LumoSave().Save(project, nullptr));
    const QString autosave = dir->filePath(QStringLiteral("s1c1_20240101120000000.lumo"));
    // The autosave is a plain copy of the project, so the two differ only by path, and the checks
    // below depend on nothing else.
    QVERIFY(QFile::copy(project, autosave));
    const QStringList recent = prefs.RecentProjects();

    LumoLoad().Load(autosave, false, nullptr);
    QCOMPARE(prefs.CurrentProject(), project);
    QCOMPARE(prefs.LatestFilePath(QStringLiteral("LatestPathLumo")), project);
    QCOMPARE(prefs.RecentProjects(), recent);
    QCOMPARE(LumoApp::Instance().WorkingFileNameLabel()->text(), QFileInfo(autosave).fileName());
}

// The loaded project brings two font colours. They replace entries 0 and 1 of the preference list,
// while later entries, sampled at 2 and 5, keep the values read before the load.
void TestLumoLoadSave::loadTakesDeliveredFontColoursOnly() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QColor third = prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 2);
    const QColor sixth = prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 5);
    LumoLoad().Load(QFINDTESTDATA("data/project_two_font_colors.lumo"), true, nullptr);
    QCOMPARE(prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 0), QColor(1, 2, 3));
    QCOMPARE(prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 1), QColor(4, 5, 6));
    QCOMPARE(prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 2), third);
    QCOMPARE(prefs.ColorListItem(QStringLiteral("AppTimeTableFontColors"), 5), sixth);
}

void TestLumoLoadSave::selectAndLoadUsesTheDialog() {
    const QString path = QFINDTESTDATA("data/project_three_sheets.lumo");
    // The first answer is an empty list, which stands for a cancelled dialog, and the second is a
    // path. So the first call must leave the one sheet alone and the second must load three.
    FileDialogAnswers answers({{}, {path}});
    LumoLoad().SelectAndLoad(nullptr);
    QCOMPARE(CurrentDocument()->TimeSheetCount(), 1);
    LumoLoad().SelectAndLoad(nullptr);
    QCOMPARE(CurrentDocument()->TimeSheetCount(), 3);
    QCOMPARE(answers.Requests().size(), 2);
    QCOMPARE(answers.Requests().first().caption, Tr(QStringLiteral("MenuLoadProject")));
}

void TestLumoLoadSave::saveFailureKeepsState() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString project = dir->filePath(QStringLiteral("project.lumo"));
    // Gives the preferences a current project, which the failed save further down must not
    // replace.
    QVERIFY(LumoSave().Save(project, nullptr));
    BuildDocument();
    // "plain" is a regular file, so a path that uses it as a folder can't be opened. This fails
    // without relying on file permissions.
    WriteBytes(dir->filePath(QStringLiteral("plain")), "x");
    const QString path = dir->filePath(QStringLiteral("plain/inside.lumo"));

    MessageBoxRecorder boxes;
    QVERIFY(!LumoSave().Save(path, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("Save")));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") + path);
    QVERIFY(CurrentDocument()->IsModified());
    QCOMPARE(prefs.CurrentProject(), project);
}

void TestLumoLoadSave::saveAsResult_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("written");
    // An empty answer means that the dialog is cancelled; an empty last column means that no file
    // is expected.
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("suffix appended") << "chosen" << true << "chosen.lumo";
    QTest::newRow("folder not writable") << "plain/chosen.lumo" << false << "";
}

// A failed write after "Save changes? Yes" must not let the caller close the window.
void TestLumoLoadSave::saveAsResult() {
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(QString, written);
    PPrefInfo& prefs = PPrefInfo::Instance();
    // Only the "folder not writable" row needs this file; for the other rows it has no effect.
    WriteBytes(dir->filePath(QStringLiteral("plain")), "x");
    const QString project = dir->filePath(QStringLiteral("project.lumo"));
    QVERIFY(LumoSave().Save(project, nullptr));
    LumoApp::Instance().ShowWorkingFileName(QStringLiteral("project.lumo"));
    // The save above cleared the flag. Setting it again makes both outcomes visible: a successful
    // save-as clears it, while a cancelled or failed one must leave it.
    CurrentDocument()->SetModified(true);

    FileDialogAnswers answers;
    // With no answer queued the dialog comes back without a file, which is the cancelled case.
    if (!answer.isEmpty())
        answers.Push({dir->filePath(answer)});
    MessageBoxRecorder boxes;
    QCOMPARE(LumoSave().SaveAs(nullptr), result);
    QCOMPARE(answers.Requests().first().caption, Tr(QStringLiteral("MenuSaveAsProject")));
    if (result) {
        const QString path = dir->filePath(written);
        QVERIFY(QFile::exists(path));
        QCOMPARE(prefs.CurrentProject(), path);
        QCOMPARE(LumoApp::Instance().WorkingFileNameLabel()->text(), written);
        QVERIFY(!CurrentDocument()->IsModified());
        QCOMPARE(boxes.Count(), 0);
    } else {
        QCOMPARE(prefs.CurrentProject(), project);
        QCOMPARE(LumoApp::Instance().WorkingFileNameLabel()->text(), QStringLiteral("project.lumo"));
        QVERIFY(CurrentDocument()->IsModified());
        // Cancelling is the user's choice and shows no message; a failed write shows exactly one.
        QCOMPARE(boxes.Count(), answer.isEmpty() ? 0 : 1);
    }
}

// Resetting without NewSheet leaves a document with no table, so the current index is -1. Saving
// must cope with that and must not add a table on the way.
void TestLumoLoadSave::saveWithoutTimeTable() {
    DocumentHolder::ResetDocument();
    QCOMPARE(CurrentDocument()->CurrentTimeTableIndex(), -1);
    const QString path = dir->filePath(QStringLiteral("empty.lumo"));
    QVERIFY(LumoSave().Save(path, nullptr));
    QVERIFY(QFile::exists(path));
    QCOMPARE(CurrentDocument()->TimeTableCount(), 0);
}

void TestLumoLoadSave::imageNumbering_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("copy");
    QTest::newRow("free name") << "pic.png" << QStringList{} << "pic.png";
    QTest::newRow("other pic.png there") << "pic.png" << QStringList{"pic.png"} << "pic(1).png";
    QTest::newRow("pic(1).png also taken") << "pic.png" << QStringList{"pic.png", "pic(1).png"} << "pic(2).png";
    // An existing number is continued instead of a second pair of parentheses being added, so 7
    // becomes 8.
    QTest::newRow("pic(7).png taken continues at 8") << "pic(7).png" << QStringList{"pic(7).png"} << "pic(8).png";
    QTest::newRow("empty parentheses count as 0") << "pic().png" << QStringList{"pic().png"} << "pic(1).png";
    // The name is put together from base, number, point and suffix, so an empty suffix leaves the
    // point at the end.
    QTest::newRow("no suffix keeps a trailing point") << "scan" << QStringList{"scan"} << "scan(1).";
    // No name is tried after 99. Nothing is copied, the tag becomes "@image<>", and a message
    // names the source.
    QTest::newRow("pic(99).png taken gives up") << "pic(99).png" << QStringList{"pic(99).png"} << "";
}

void TestLumoLoadSave::imageNumbering() {
    QFETCH(QString, source);
    QFETCH(QStringList, taken);
    QFETCH(QString, copy);
    QDir(dir->path()).mkpath(QStringLiteral("src"));
    QDir(dir->path()).mkpath(QStringLiteral("out"));
    const QString sourcePath = dir->filePath(QStringLiteral("src/") + source);
    WriteImage(sourcePath, Qt::blue);
    // The names already taken hold a green 4 by 4 picture and the source a blue 8 by 8 one, so the
    // byte comparison below can tell a real copy from a file that was there before.
    for (const QString& name : taken)
        WriteImage(dir->filePath(QStringLiteral("out/") + name), Qt::green, 4);

    MessageBoxRecorder boxes;
    const QString text = QStringLiteral("see @image<") + sourcePath + QStringLiteral("> here");
    const QString result = LumoSave().CopyDirectionImages(text, dir->filePath(QStringLiteral("out")), nullptr);
    // Only the path inside the tag is replaced, by the bare name of the copy; the words around the
    // tag stay.
    QCOMPARE(result, QStringLiteral("see @image<") + copy + QStringLiteral("> here"));
    if (copy.isEmpty()) {
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("CopyDirectionImage")));
        QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgCopyErr")) + QStringLiteral("\n") + sourcePath);
    } else {
        QCOMPARE(boxes.Count(), 0);
        QFile original(sourcePath);
        QFile copied(dir->filePath(QStringLiteral("out/") + copy));
        QVERIFY(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), original.readAll());
    }
}

void TestLumoLoadSave::copyKeepsModificationTime() {
    const QString source = dir->filePath(QStringLiteral("pic.png"));
    WriteImage(source, Qt::blue);
    QFile file(source);
    // The modification time can only be set on an open file, and Append opens it without emptying
    // the picture.
    QVERIFY(file.open(QIODevice::Append));
    // Three days back, so a copy stamped with the current time could not pass by chance.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();
    QDir(dir->path()).mkpath(QStringLiteral("out"));

    LumoSave().CopyDirectionImages(QStringLiteral("@image<") + source + QStringLiteral(">"),
                                   dir->filePath(QStringLiteral("out")), nullptr);
    // Compares with the source's time as read back from disk rather than with the value set, so
    // rounding by the file system does no harm.
    QCOMPARE(QFileInfo(dir->filePath(QStringLiteral("out/pic.png"))).lastModified(), QFileInfo(source).lastModified());
}

// The first save copies the picture beside the project and shortens the document's name from a
// full path to "bg.png". The second save starts from that short name and must neither report a
// missing file nor make "bg(1).png".
void TestLumoLoadSave::backgroundCopiedOnceOverTwoSaves() {
    QDir(dir->path()).mkpath(QStringLiteral("images"));
    QDir(dir->path()).mkpath(QStringLiteral("project"));
    const QString background = dir->filePath(QStringLiteral("images/bg.png"));
    WriteImage(background, Qt::yellow);
    CurrentDocument()->SetBackgroundImageFileName(background);
    const QString path = dir->filePath(QStringLiteral("project/p.lumo"));

    MessageBoxRecorder boxes;
    QVERIFY(LumoSave().Save(path, nullptr));
    QCOMPARE(CurrentDocument()->BackgroundImageFileName(), QStringLiteral("bg.png"));
    // The second save finds its own copy by the file name beside the project.
    QVERIFY(LumoSave().Save(path, nullptr));
    QCOMPARE(CurrentDocument()->BackgroundImageFileName(), QStringLiteral("bg.png"));
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(QDir(dir->filePath(QStringLiteral("project"))).entryList({QStringLiteral("*.png")}),
             QStringList{QStringLiteral("bg.png")});
}

// A background that can't be found doesn't stop the save. The user gets one message, the name is
// cleared, and clearing it must not leave the document marked as modified.
void TestLumoLoadSave::missingBackgroundClearsName() {
    const QString background = dir->filePath(QStringLiteral("gone.png"));
    CurrentDocument()->SetBackgroundImageFileName(background);
    MessageBoxRecorder boxes;
    QVERIFY(LumoSave().Save(dir->filePath(QStringLiteral("p.lumo")), nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("CopyBackgroundImage")));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgNotFoundFile")) + QStringLiteral("\n") +
                                   Tr(QStringLiteral("MsgCopyErr")) + QStringLiteral("\n") + background);
    QCOMPARE(CurrentDocument()->BackgroundImageFileName(), QString());
    QVERIFY(!CurrentDocument()->IsModified());
}

void TestLumoLoadSave::directionTextStaysAfterSave() {
    QDir(dir->path()).mkpath(QStringLiteral("src"));
    QDir(dir->path()).mkpath(QStringLiteral("project"));
    const QString first = dir->filePath(QStringLiteral("src/a.png"));
    const QString second = dir->filePath(QStringLiteral("src/pic.png"));
    WriteImage(first, Qt::red);
    WriteImage(second, Qt::blue);
    // A different picture already holds the name pic.png in the project folder, so the second
    // image has to be copied as pic(1).png, while a.png is free.
    WriteImage(dir->filePath(QStringLiteral("project/pic.png")), Qt::green, 4);
    const QString direction =
        QStringLiteral("@image<") + first + QStringLiteral(">\nthen @image<") + second + QStringLiteral(">");
    CurrentDocument()->SetDirection(direction);

    QVERIFY(LumoSave().Save(dir->filePath(QStringLiteral("project/p.lumo")), nullptr));
    // The live text keeps its full source paths although the copies have other names, so saving
    // doesn't rewrite what the user typed.
    QCOMPARE(CurrentDocument()->Direction(), direction);
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("project/a.png"))));
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("project/pic(1).png"))));
}

void TestLumoLoadSave::copyDirectionImagesChangesNoDocument() {
    const QString image = dir->filePath(QStringLiteral("a.png"));
    WriteImage(image, Qt::red);
    QDir(dir->path()).mkpath(QStringLiteral("out"));
    // The document gets a different text from the one passed in, so a result written back into it
    // would show at once.
    const QString live = QStringLiteral("live text");
    CurrentDocument()->SetDirection(live);
    const QString copied = LumoSave().CopyDirectionImages(QStringLiteral("@image<") + image + QStringLiteral(">"),
                                                          dir->filePath(QStringLiteral("out")), nullptr);
    QCOMPARE(copied, QStringLiteral("@image<a.png>"));
    QCOMPARE(CurrentDocument()->Direction(), live);
    QVERIFY(!CurrentDocument()->IsModified());
}

// A project received from elsewhere must not make a save copy arbitrary files beside it.
void TestLumoLoadSave::onlyReadableImagesAreCopied() {
    const QString secret = dir->filePath(QStringLiteral("secret.png"));
    // The suffix says PNG but the bytes are no picture, so the copy has to be refused because of
    // the content.
    WriteBytes(secret, "not an image at all");
    QDir(dir->path()).mkpath(QStringLiteral("project"));
    CurrentDocument()->SetDirection(QStringLiteral("@image<") + secret + QStringLiteral(">"));
    CurrentDocument()->SetBackgroundImageFileName(secret);

    MessageBoxRecorder boxes;
    QVERIFY(LumoSave().Save(dir->filePath(QStringLiteral("project/p.lumo")), nullptr));
    // One message for the direction image and one for the background, since both name the same
    // file.
    QCOMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgCopyErr")) + QStringLiteral("\n") + secret);
    QCOMPARE(QDir(dir->filePath(QStringLiteral("project"))).entryList(QDir::Files),
             QStringList{QStringLiteral("p.lumo")});
    QCOMPARE(CurrentDocument()->BackgroundImageFileName(), QString());
}

void TestLumoLoadSave::autosaveLoadsBackEqualToSave() {
    BuildDocument();
    DocumentHolder::Autosave();
    const QString saved = dir->filePath(QStringLiteral("saved.lumo"));
    QVERIFY(LumoSave().Save(saved, nullptr));
    // The autosave file exists for certain only once the worker is idle, so the latest file is
    // looked up after this wait.
    AutosaveThread::Instance().WaitUntilIdle();
    const QString autosave = PPrefInfo::Instance().LatestAutosaveFile(vask::NativeSuffix);
    QVERIFY(!autosave.isEmpty());

    LumoApp::Instance().NewSheet();
    LumoLoad().Load(autosave, false, nullptr);
    // Kept as text because the next load replaces the document it was taken from.
    const QString fromAutosave = DocumentJson();
    LumoLoad().Load(saved, true, nullptr);
    QCOMPARE(fromAutosave, DocumentJson());
    QCOMPARE(BodyOf(autosave), BodyOf(saved));
}

// Opening a project decodes no memo picture that nothing shows, and saving it unedited, by hand and
// by the autosave, writes the file it came from.
void TestLumoLoadSave::openedProjectSavesTheSameFileUndecoded() {
    BuildDocument();
    // This cell's picture isn't on display after loading, so it can show whether a load or a save
    // decodes pictures without need.
    CurrentDocument()->MutableCellMemo(CellField, 1, 0, 40, 0)->layers.append({Drawing(Qt::yellow), true, 100});
    const QString first = dir->filePath(QStringLiteral("first.lumo"));
    QVERIFY(LumoSave().Save(first, nullptr));

    LumoApp::Instance().NewSheet();
    LumoLoad().Load(first, true, nullptr);
    // Asks the live document each time it is called, so the check after the two saves sees the
    // layer as it is then.
    auto cellLayer = [] { return CurrentDocument()->CellMemo(CellField, 1, 0, 40, 0)->layers.at(0); };
    QVERIFY(!cellLayer().IsDecoded());

    DocumentHolder::Autosave();
    const QString second = dir->filePath(QStringLiteral("second.lumo"));
    QVERIFY(LumoSave().Save(second, nullptr));
    AutosaveThread::Instance().WaitUntilIdle();
    QFile firstFile(first);
    QFile secondFile(second);
    QVERIFY(firstFile.open(QIODevice::ReadOnly) && secondFile.open(QIODevice::ReadOnly));
    // Compares whole files, header included; the autosave in the next check is compared by body.
    QCOMPARE(secondFile.readAll(), firstFile.readAll());
    QCOMPARE(BodyOf(PPrefInfo::Instance().LatestAutosaveFile(vask::NativeSuffix)), BodyOf(first));
    QVERIFY(!cellLayer().IsDecoded());
    // Must stay the last check: it asks for the pixels themselves, while the checks before it need
    // a layer that is still undecoded.
    QCOMPARE(cellLayer().Pixmap(), Drawing(Qt::yellow));
}

void TestLumoLoadSave::marksOnEmptyCellsOpenAsSaved_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("memo");
    QTest::addColumn<bool>("attention");
    const QVector<QPair<int, const char*>> fields{{0, "ACTION"}, {3, "SOUND"}, {4, "CELL"}, {5, "CAMERA"}};
    for (const auto& field : fields) {
        // The name is built in a temporary that lives until the end of the statement, which is
        // enough because Qt Test keeps its own copy. The loop gives two rows for each of the four
        // fields.
        QTest::newRow((QByteArray("memo on an empty ") + field.second + " cell").constData())
            << field.first << 0 << true << false;
        QTest::newRow((QByteArray("attention on an empty ") + field.second + " cell").constData())
            << field.first << 0 << false << true;
    }
    // The only row with an id other than 0: the text is empty but the id 1 must survive saving and
    // loading.
    QTest::newRow("memo on an emptied CAMERA instruction") << 5 << 1 << true << false;
}

// A memo or an attention mark on an empty cell is saved without values; opened and saved again it
// gives the same bytes, and the cell stays empty (a SOUND cell does not become a line of dialogue).
void TestLumoLoadSave::marksOnEmptyCellsOpenAsSaved() {
    QFETCH(int, fieldId);
    QFETCH(int, id);
    QFETCH(bool, memo);
    QFETCH(bool, attention);
    vask::LumoDocument* document = CurrentDocument();
    // Placed relative to the count HeadDummyKomas returns, so the cell follows that setting: a
    // count of 8 would give row 12.
    const int row = document->HeadDummyKomas(24) + 4;
    // Writes an empty text together with the id. The rows with id 0 skip this, so their cell has
    // never been given a value.
    if (id != 0)
        document->SetCellValue(fieldId, 0, 0, row, 0, 0, QString(""), id, 0);
    if (memo)
        document->MutableCellMemo(fieldId, 0, 0, row, 0)->layers.append({Drawing(Qt::yellow), true, 100});
    if (attention)
        document->SetAttention(fieldId, 0, 0, row, 0, true);
    const QString first = dir->filePath(QStringLiteral("A.lumo"));
    QVERIFY(LumoSave().Save(first, nullptr));

    LumoApp::Instance().NewSheet();
    LumoLoad().Load(first, true, nullptr);
    // Fetched again, so the checks don't rely on a pointer from before NewSheet and Load.
    document = CurrentDocument();
    // Qt treats a null and an empty string as equal, so this holds for either.
    QCOMPARE(document->CellValue(fieldId, 0, 0, row, 0, 0), QString());
    QCOMPARE(document->CellId(fieldId, 0, 0, row, 0), id);
    const QString second = dir->filePath(QStringLiteral("B.lumo"));
    QVERIFY(LumoSave().Save(second, nullptr));
    QFile firstFile(first);
    QFile secondFile(second);
    QVERIFY(firstFile.open(QIODevice::ReadOnly) && secondFile.open(QIODevice::ReadOnly));
    QCOMPARE(secondFile.readAll(), firstFile.readAll());
}

void TestLumoLoadSave::autosaveWritesTheDocumentAsQueued_data() {
    // Each row changes the document in another way: cell values, pixels painted in place, or the
    // list of layers. The painting rows use layers[0], which BuildDocument or the test must have
    // added before; the header memo gets none, so its row tests the very first layer.
    QTest::addColumn<LiveEdit>("edit");
    using D = vask::LumoDocument&;
    QTest::newRow("cells typed") << LiveEdit([](D d) {
        d.SetCellValue(CellField, 1, 0, 40, 0, 0, QStringLiteral("7"), 0, 0);
        d.SetCellValue(CellField, 0, 0, 60, 0, 0, QStringLiteral("8"), 0, 0);
    });
    QTest::newRow("white board drawn") << LiveEdit(
        [](D d) { Stroke(d.MutableWhiteBoardMemo()->layers[0].EditablePixmap()); });
    QTest::newRow("cell memo drawn") << LiveEdit(
        [](D d) { Stroke(d.MutableCellMemo(CellField, 1, 0, 40, 0)->layers[0].EditablePixmap()); });
    QTest::newRow("slip memo drawn") << LiveEdit(
        [](D d) { Stroke(d.MutableCompositeSlipMemo()->layers[0].EditablePixmap()); });
    QTest::newRow("first layer of an empty memo") << LiveEdit([](D d) {
        d.MutableHeaderMemo()->layers.append({Drawing(Qt::green), true, 100});
    });
    // Changes the layer order and a plain number of the memo without touching the pixels of the
    // existing layer.
    QTest::newRow("white board replaced") << LiveEdit([](D d) {
        d.MutableWhiteBoardMemo()->layers.prepend({Drawing(Qt::black), true, 100});
        d.MutableWhiteBoardMemo()->offsetX = 9;
    });
}

// The autosave copy shares the document's storage, and the user goes on editing while the worker
// writes it: the file must still be the document as it was when the autosave was queued.
void TestLumoLoadSave::autosaveWritesTheDocumentAsQueued() {
    QFETCH(LiveEdit, edit);
    BuildDocument();
    vask::LumoDocument& document = *CurrentDocument();
    document.MutableCellMemo(CellField, 1, 0, 40, 0)->layers.append({Drawing(Qt::yellow), true, 100});
    document.MutableCompositeSlipMemo()->layers.append({Drawing(Qt::cyan), true, 100});
    // Taken after all memos are in place and just before the hand-over, so this is the text both
    // files must contain.
    const QString queued = DocumentJson();

    // The real hand-over, and a copy whose write surely comes after the edit.
    DocumentHolder::Autosave();
    // Filled by hand from the live document and written on this thread after the edit. The worker
    // may write its own task before or after the edit, so that one alone could pass by lucky
    // timing.
    application::AutosaveTask late;
    late.path = dir->filePath(QStringLiteral("late.lumo"));
    late.sheets = document.CopyTimeSheets();
    late.settings = application::ProjectWriteSettings::FromPreferences(PPrefInfo::Instance());
    late.fieldIdMap = document.FieldIdMap();
    edit(document);
    // Makes sure the edit really changes the body; otherwise the comparisons below would prove
    // nothing.
    QVERIFY(DocumentJson() != queued);

    QVERIFY(AutosaveThread::WriteTask(late));
    QCOMPARE(BodyOf(late.path), queued);
    // The worker's file can be looked up and read only after this wait.
    AutosaveThread::Instance().WaitUntilIdle();
    QCOMPARE(BodyOf(PPrefInfo::Instance().LatestAutosaveFile(vask::NativeSuffix)), queued);
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the class definition.
LUMO_TEST_MAIN(TestLumoLoadSave)
#include "tst_lumo_load_save.moc"
