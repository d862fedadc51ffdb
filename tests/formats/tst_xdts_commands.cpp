/*
 * Runs the XDTS import and export commands against a recording host and a temporary folder, with
 * dialogs and message boxes answered by recorders. A test fills the host's document, calls a
 * command of Import or Export, and then compares the document, the written files, the shown
 * messages and the remembered folders. Round trips export, import and export again, and compare
 * the two files. Preferences are shared by the whole process, so init sets them anew before each
 * test, together with a fresh host and folder.
 */
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/platform/pprocess.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/export.h"
#include "formats/commands/import.h"
#include "formats/commands/xdts_file_names.h"
#include "formats/commands/xdts_for_cell_cut_name_format_edit_dialog.h"
#include "import_test_host.h"
#include "model/exchange_path.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

using namespace application;
using namespace vask;
using importtest::RecordingHost;

namespace {

// The number of head frames in front of frame 0: a drawing on frame 2 of a file lies at Head + 2
// in the sheet. init stores the same number as the default, so tables that an import creates are
// addressed in the same way.
constexpr int Head = 24;

// clang-format off
// The titles the application registers; the commands must pick the right one.
const char* const Titles[][2] = {
    {"MenuSelectAndImportInAction",   "Select and import xdts file(ACTION)"},
    {"MenuSelectAndImportInCell",     "Select and import xdts file(CELL)"},
    {"MenuSelectAndExportFromAction", "Export xdts file as(ACTION)"},
    {"MenuSelectAndExportFromCell",   "Export xdts file as(CELL)"},
    {"MenuLumpExportFromAction",      "Lump export(ACTION)"},
    {"MenuLumpExportFromCell",        "Lump export(CELL)"},
    {"MenuSetClipPath",               "Set CLIP STUDIO PAINT path"},
    {"MenuApplyXdtsToClip",           "Apply to CLIP STUDIO PAINT"},
    {"Sheet",                         "sheet"},
    {"MsgTracksLeftOut",              "Layers beyond the limit were not imported, %1 in all: %2\n"
                                      "(ACTION and CELL hold up to %3 layers, SOUND and CAMERA up to %4.)"},
    {"MsgHiddenTracksLeftOut",        "Hidden, not imported, %1 in all: %2"},
    {"MsgMoreNames",                  "%1 and %2 more"},
};
// clang-format on

void AddTable(LumoDocument& document, const QString& name, int frames) {
    // The new table is put last and made current, which is why SetDuration reaches it and not the
    // table that was current before. The frame count is split into seconds and rest: at 24 frames
    // a second, 144 becomes 6 seconds and 0 frames.
    document.AddTimeTable(name, 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
    document.SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
}

// A file that cannot be opened reads as an empty string. The tests that wait for a file use this:
// they poll until the expected text is there.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Replaces what the file held before. The result is true only if the file opened and the write
// took every byte; the file is closed when the function returns.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything an import may change in the sheets, in one comparable text.
QString Snapshot(LumoDocument& document) {
    QString out;
    document.SaveJson(out, {}, false, false);
    return out;
}

// Looks the file up among the test data. A name that is not found gives an empty path, and the
// test then fails at its import.
QString Fixture(const char* name) {
    return QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name));
}

// An XDTS file whose field 0 names `count` tracks T1, T2, ... and gives the last one drawing 5.
QByteArray FileWithTracks(int count) {
    // With a count of 120 the names run from T1 to T120 and the drawing lies on trackNo 119. The
    // names are filled in first, and as they hold no percent sign, the second number can only land
    // in trackNo. The raw text opens with a line break, which ends the header line before the
    // JSON.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("\"T%1\"").arg(i + 1);
    return (XdtsHeaderLine + QStringLiteral(R"(
{"version": 11, "timeTables": [{"duration": 24, "timeTableHeaders": [{"fieldId": 0, "names": [%1]}],
 "fields": [{"fieldId": 0, "tracks": [{"trackNo": %2, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["5"]}]}]}]}]}]})")
                                 .arg(names.join(QLatin1Char(',')))
                                 .arg(count - 1))
        .toUtf8();
}

// An XDTS file of one ACTION track with drawing 5 on its first frame; `free` is put before its
// time tables as it stands (a "free" key and a comma, or nothing).
QByteArray FileWithFreeTexts(const QString& free) {
    return (XdtsHeaderLine + QStringLiteral(R"(
{"version": 11, %1 "timeTables": [{"duration": 24, "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}],
 "fields": [{"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["5"]}]}]}]}]}]})")
                                 .arg(free))
        .toUtf8();
}

// The sheet's free texts as "key=value" items.
QStringList FreeTextsOf(const LumoDocument& document) {
    QStringList items;
    // A pair of two empty texts gives the item "=", so a list with one empty pair stays distinct
    // from an empty list.
    for (const auto& pair : document.FreeKeyTexts())
        items << pair.first + QLatin1Char('=') + pair.second;
    return items;
}

QJsonObject TimeTableOfFile(const QString& path) {
    const QString text = ReadAll(path);
    // The JSON starts after the first line break. Without one, indexOf gives -1 and the whole text
    // is parsed. A text that does not parse gives an empty object, as does a file without time
    // tables.
    const QString body = text.mid(text.indexOf(QLatin1Char('\n')) + 1);
    return QJsonDocument::fromJson(body.toUtf8())
        .object()
        .value(QStringLiteral("timeTables"))
        .toArray()
        .at(0)
        .toObject();
}

// A drawing name of one to five characters from one of four kinds: digits, letters, both, or any
// character, symbols and spaces too.
QString RandomCellValue(QRandomGenerator& random, int kind) {
    // The quotation mark has to be escaped in JSON, and the last symbol is outside ASCII, so both
    // the escaping and the encoding of the file are put to use.
    static const QString digits = QStringLiteral("0123456789");
    static const QString letters = QStringLiteral("ABCabcxyXYZ");
    static const QString symbols = QStringLiteral("_-+.#*/ ()!\"\u3042");
    const QString characters[] = {digits, letters, digits + letters, digits + letters + symbols};
    const QString& from = characters[kind % 4];
    QString value;
    // bounded(5) gives 0 to 4, so the length is 1 to 5 and a value is never empty. The order of
    // the draws matters: another draw before or between these changes every later value for the
    // same seed.
    const int length = 1 + random.bounded(5);
    for (int i = 0; i < length; ++i)
        value.append(from.at(random.bounded(from.size())));
    return value;
}

// Only the ASCII digits count, not the digits of other scripts. An empty string would pass as
// digits.
bool IsDigitsOnly(const QString& value) {
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A CELL value as an import through the exchange format's field 0 brings it back: a drawing number
// without its leading zeros, any other name as it is.
QString ReadBackValue(const QString& value) {
    if (!IsDigitsOnly(value))
        return value;
    QString number = value;
    // One digit is always left over: 0007 becomes 7, and 000 becomes 0 and not an empty string.
    while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
        number.remove(0, 1);
    return number;
}

// The frames of the first track of the first field of the file's time table.
QJsonArray FirstTrackFramesOfFile(const QString& path) {
    // Takes the first field and track by their place in the file, whatever their ids are. If any
    // step is missing the result is an empty array.
    return TimeTableOfFile(path)
        .value(QStringLiteral("fields"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("tracks"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("frames"))
        .toArray();
}

QStringList FirstCellValuesOfFile(const QString& path, int count) {
    QStringList values;
    const QJsonArray frames = FirstTrackFramesOfFile(path);
    for (int i = 0; i < count; ++i) {
        // The entries are counted by their place in the list, not by their frame number. The two
        // agree only when the track has an entry on every frame from 0 on. Past the end of the
        // list an empty string is added.
        values << frames.at(i)
                      .toObject()
                      .value(QStringLiteral("data"))
                      .toArray()
                      .at(0)
                      .toObject()
                      .value(QStringLiteral("values"))
                      .toArray()
                      .at(0)
                      .toString();
    }
    return values;
}

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A slot ending in
// _data supplies the rows for the slot of the same name, and init and cleanup run around each
// single row.
class TestXdtsCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titles();
    void importIntoSheetWithoutTables();
    void importIntoExistingTable_data();
    void importIntoExistingTable();
    void importUndoGivesTheFreeTextsBack_data();
    void importUndoGivesTheFreeTextsBack();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void negativeDurationImportsOneFrame_data();
    void negativeDurationImportsOneFrame();
    void tracksBeyondTheLimitAreReported_data();
    void tracksBeyondTheLimitAreReported();
    void peerDrawingNumbersWithTheDefaultFormat();
    void cellMoveExportsAndImportsTheSameAgain();
    void cellValuesSettleAfterOnePassThroughField0();
    void randomCellValuesExportTheSameAgain_data();
    void randomCellValuesExportTheSameAgain();
    void exportWritesHeaderAndBody_data();
    void exportWritesHeaderAndBody();
    void exportFailure();
    void exportThatCannotBeWrittenFails();
    void selectAndImportResults();
    void selectAndExportResults();
    void lumpExport();
    void lumpExportNames_data();
    void lumpExportNames();
    void lumpExportCancelled();
    void applyToPaintingProgram();
    void paintingProgramMissingOrBroken();
    void importFromPaintingProgram();
    void cutNameFormatDialog();

private:
    // Owned by the test object: init creates both, cleanup deletes them. The host holds the
    // document that the commands work on and lists the calls they make to it.
    RecordingHost* host = nullptr;
    QTemporaryDir* dir = nullptr;
};

void TestXdtsCommands::initTestCase() {
    // Both text arguments get the same string, so the expected texts do not depend on which of the
    // two is shown. The place markers stay in the stored texts and are filled by the commands.
    for (const auto& row : Titles)
        TextCatalogue::Instance().Add(QLatin1String(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[1]));
}

void TestXdtsCommands::init() {
    // Several tests change these preferences, and the store outlives a test. Setting them here
    // keeps a row from depending on the rows that ran before it.
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), Head);
    prefs.SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), Head);
    prefs.SetValue(QStringLiteral("AppIsUppercaseTrackNamesInCell"), true);
    prefs.SetValue(QStringLiteral("AppIsImportXasNullCell"), true);
    prefs.SetValue(QStringLiteral("AppIsXdtsForCellConvert"), true);
    prefs.SetValue(QStringLiteral("AppXdtsForCellCutNameFormat"), QStringLiteral("_"));
    prefs.SetValue(QStringLiteral("AppIsNotSaveCameraCoord"), false);
    prefs.SetValue(QStringLiteral("AppIsNotApplyNullCellToClip"), false);
    prefs.SetValue(QStringLiteral("AppIsImportAction"), true);
    // A folder that no test uses. Commands that must not remember a folder are checked against it,
    // and any update would show. For the painting program it means that no program is set, so the
    // command has to ask.
    prefs.SetLatestPath(QStringLiteral("LatestPathImport"), QStringLiteral("/nowhere/"));
    prefs.SetLatestPath(QStringLiteral("LatestPathClipStudio"), QStringLiteral("/nowhere/"));
    host = new RecordingHost;
    dir = new QTemporaryDir;
    SetFileCommandHost(host);
}

void TestXdtsCommands::cleanup() {
    // The commands must let go of the host before it is deleted, or they would keep a pointer to
    // freed memory until the next init.
    SetFileCommandHost(nullptr);
    delete host;
    delete dir;
}

void TestXdtsCommands::titles() {
    QCOMPARE(Import::ImportTitle(Import::XdtsActionMode), QStringLiteral("Select and import xdts file(ACTION)"));
    QCOMPARE(Import::ImportTitle(Import::XdtsCellMode), QStringLiteral("Select and import xdts file(CELL)"));
    // The SXF title is compared by its key, since no text is registered for it here.
    QCOMPARE(Import::ImportTitleKey(Import::SxfCellMode), QStringLiteral("MenuSelectAndImportSxfInCell"));
    QCOMPARE(Export::TitleKey(true), QStringLiteral("MenuSelectAndExportFromCell"));
    QCOMPARE(Export::TitleKey(false), QStringLiteral("MenuSelectAndExportFromAction"));
}

void TestXdtsCommands::importIntoSheetWithoutTables() {
    const QString path = Fixture("xdts_peer_action.xdts");
    // The recorder has to exist before the import, because it counts the boxes that are shown
    // while it lives.
    lumotest::MessageBoxRecorder boxes;
    // The third argument selects ACTION, and the fourth asks the import to remember the file's
    // folder. The last check of this test sees that folder; importIntoExistingTable passes false
    // and expects the old one.
    QVERIFY(Import().ImportXdtsFile(path, false, true, true, nullptr));
    QCOMPARE(host->calls, host->ImportIntoNewTable(QStringLiteral("Timeline1")));
    // The file's hidden layer is named; the import is done all the same.
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(),
             QStringLiteral("Hidden, not imported, 1 in all: _C\n\n") + QFileInfo(path).absoluteFilePath());
    LumoDocument& document = host->document;
    QCOMPARE(document.TimeTableCount(), 1);
    QCOMPARE(document.CurrentTimeTableIndex(), 0);
    QCOMPARE(document.TimeTableName(), QStringLiteral("Timeline1"));
    QCOMPARE(document.CellValue(ActionFieldId, 0, 0, Head, 0, 0), QStringLiteral("1"));
    QCOMPARE(document.CellValue(ActionFieldId, 1, 0, Head + 2, 0, 0), NullCellToken);
    // An import that creates the table leaves the document unmodified and without an undo step,
    // unlike an import into a table that was there before.
    QVERIFY(!document.IsModified());
    QVERIFY(!document.CanUndo());
    QCOMPARE(document.ViewPosition().column, host->topLeftColumn);
    QCOMPARE(document.ViewPosition().frame, host->topLeftFrame);
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QFileInfo(path).absolutePath());
}

void TestXdtsCommands::importIntoExistingTable_data() {
    QTest::addColumn<bool>("inAction");
    QTest::addColumn<int>("replacedField");
    QTest::addColumn<int>("keptField");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("hiddenLayer");
    // The casts give the streamed values the int type of their columns; Qt Test insists that a
    // row's types match the declared ones.
    QTest::newRow("ACTION") << true << int(ActionFieldId) << int(CellFieldId) << "xdts_peer_action.xdts"
                            << "_C";
    QTest::newRow("CELL") << false << int(CellFieldId) << int(ActionFieldId) << "xdts_peer_cell.xdts"
                          << "_B";
}

void TestXdtsCommands::importIntoExistingTable() {
    QFETCH(bool, inAction);
    QFETCH(int, replacedField);
    QFETCH(int, keptField);
    QFETCH(QString, fixture);
    QFETCH(QString, hiddenLayer);
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 144);
    // Track 6 and frame 100 hold old content that has to go. The import leaves two tracks in this
    // field, so the old tracks must be replaced as a whole and not merely overwritten where the
    // file has data.
    document.SetCellValue(replacedField, 6, 0, Head + 100, 0, 0, QStringLiteral("4"), 0, 0);
    document.SetCellValue(keptField, 0, 0, Head + 3, 0, 0, QStringLiteral("8"), 0, 0);
    document.SetCellValue(SoundFieldId, 0, 0, Head + 7, 0, 0, QStringLiteral("old"), 0, 0);
    document.SetCellValue(CameraFieldId, 0, 0, Head + 7, 0, 0, QStringLiteral("3"), 0, 0);
    // Second entries and inlines are no imported content and stay.
    document.SetCellValue(ActionFieldId, 0, 0, Head + 9, 1, 0, NullCellToken, 1, 0);
    document.SetCellValue(CellFieldId, 0, 1, Head + 9, 0, 0, QStringLiteral("rep"), 1, 0);
    // From here the history is empty, so the import is the only step that can be undone. The
    // snapshot has to be taken after the setup and before the import.
    document.ClearTimeTableUndo();
    const QString before = Snapshot(document);

    lumotest::MessageBoxRecorder boxes;
    // The temporary byte array lives until the end of this full statement, so the pointer handed
    // to Fixture is valid during the call.
    QVERIFY(Import().ImportXdtsFile(Fixture(fixture.toUtf8().constData()), false, inAction, false, nullptr));
    // The name is read after the import, which can rename the table: selectAndImportResults ends
    // with the name from the file.
    QCOMPARE(host->calls, host->ImportIntoExistingTable(document.TimeTableName()));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(boxes.LastText().startsWith(QStringLiteral("Hidden, not imported, 1 in all: ") + hiddenLayer));
    QCOMPARE(document.TrackCount(replacedField), 2);
    QCOMPARE(document.CellValue(keptField, 0, 0, Head + 3, 0, 0), QStringLiteral("8"));
    // SOUND and CAMERA are emptied in both modes, while the drawing field that was not chosen
    // keeps its data.
    QCOMPARE(document.CellValue(SoundFieldId, 0, 0, Head + 7, 0, 0), QString());
    QCOMPARE(document.CellValue(CameraFieldId, 0, 0, Head + 7, 0, 0), QString());
    QCOMPARE(document.CellValue(ActionFieldId, 0, 0, Head + 9, 1, 0), NullCellToken);
    QCOMPARE(document.CellValue(CellFieldId, 0, 1, Head + 9, 0, 0), QStringLiteral("rep"));
    QCOMPARE(document.ViewPosition().column, host->topLeftColumn);
    QCOMPARE(document.ViewPosition().frame, host->topLeftFrame);
    QVERIFY(document.IsModified());
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));

    // One undo step brings the table back whole.
    QVERIFY(document.Undo());
    // If the import had left several steps behind, one undo would not empty the history.
    QVERIFY(!document.CanUndo());
    QCOMPARE(Snapshot(document), before);
}

void TestXdtsCommands::importUndoGivesTheFreeTextsBack_data() {
    QTest::addColumn<bool>("inAction");
    QTest::addColumn<bool>("fromPaintingProgram");
    QTest::addColumn<QString>("free");
    QTest::addColumn<QStringList>("freeAfter");
    // The table starts with the text K1=V1. An empty list in the file removes it, a list with
    // other texts replaces it, and a file without the key leaves it alone. The row with the same
    // text checks that undo and redo work when the import changes nothing in the free texts.
    QTest::newRow("ACTION, an empty list") << true << false << R"("free": [],)" << QStringList();
    QTest::newRow("CELL, one empty pair")
        << false << false << R"("free": [{"key": "", "value": ""}],)" << QStringList{"="};
    QTest::newRow("ACTION, no free key") << true << false << "" << QStringList{"K1=V1"};
    QTest::newRow("CELL, other texts") << false << false << R"("free": [{"key": "K2", "value": "V2"}],)"
                                       << QStringList{"K2=V2"};
    QTest::newRow("ACTION, the same texts")
        << true << false << R"("free": [{"key": "K1", "value": "V1"}],)" << QStringList{"K1=V1"};
    QTest::newRow("painting program's result, an empty list") << true << true << R"("free": [],)" << QStringList();
}

// An import into a table that holds something is one step for the user: its undo gives the free
// texts it replaced back with the table, also after a switch to another table and back, and its
// redo replaces them again. The steps of other edits, in this table or another, leave them alone.
void TestXdtsCommands::importUndoGivesTheFreeTextsBack() {
    QFETCH(bool, inAction);
    QFETCH(bool, fromPaintingProgram);
    QFETCH(QString, free);
    QFETCH(QStringList, freeAfter);
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    AddTable(document, QStringLiteral("u"), 48);
    // The history is cleared here and again after table t has been filled, so that none of the
    // setup can be undone later.
    document.ClearTimeTableUndo();
    document.SetCurrentTimeTableIndex(0);
    document.SetCellValue(ActionFieldId, 0, 0, Head + 3, 0, 0, QStringLiteral("8"), 0, 0);
    document.SetCellValue(CellFieldId, 0, 0, Head + 3, 0, 0, QStringLiteral("9"), 0, 0);
    document.SetFreeKeyTexts({{QStringLiteral("K1"), QStringLiteral("V1")}});
    document.ClearTimeTableUndo();
    const QString before = Snapshot(document);

    lumotest::MessageBoxRecorder boxes;
    if (fromPaintingProgram) {
        // The painting program's result is read from the fixed exchange path. The target field
        // comes from the preference here, since this import takes no argument for it.
        QVERIFY(WriteFile(ExchangeXdtsPath(), FileWithFreeTexts(free)));
        PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportAction"), inAction);
        QVERIFY(Import().ImportFromClipStudio(nullptr));
    } else {
        const QString path = dir->filePath(QStringLiteral("free.xdts"));
        QVERIFY(WriteFile(path, FileWithFreeTexts(free)));
        QVERIFY(Import().ImportXdtsFile(path, false, inAction, false, nullptr));
    }
    // These files have no hidden or surplus layers, so any box would be an error message.
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(FreeTextsOf(document), freeAfter);
    const QString after = Snapshot(document);

    // First an edit in the other table is made and undone. The comparison is done with that table
    // current, so it also relies on the snapshot not recording which table is selected.
    document.SetCurrentTimeTableIndex(1);
    document.SetCellValue(ActionFieldId, 1, 0, Head, 0, 0, QStringLiteral("4"), 0, 0);
    // CommitEdit closes the edit into a step of its own, which the following Undo takes back.
    host->CommitEdit();
    QVERIFY(document.Undo());
    QCOMPARE(Snapshot(document), after);
    document.SetCurrentTimeTableIndex(0);
    // Back in the first table the next step to undo is the import. It must restore both the cells
    // and the free texts, and Redo must bring both to the state after the import.
    QVERIFY(document.Undo());
    QCOMPARE(Snapshot(document), before);
    QVERIFY(document.Redo());
    QCOMPARE(Snapshot(document), after);

    // Now an edit lies on top of the import in the same table. The first undo takes back only the
    // edit and leaves the imported free texts, the second takes back the import, and then nothing
    // is left.
    document.SetCellValue(ActionFieldId, 0, 0, Head + 2, 0, 0, QStringLiteral("7"), 0, 0);
    host->CommitEdit();
    QVERIFY(document.Undo());
    QCOMPARE(Snapshot(document), after);
    QVERIFY(document.Undo());
    QCOMPARE(Snapshot(document), before);
    QVERIFY(!document.CanUndo());
}

void TestXdtsCommands::refusedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Empty bytes stand for a file that is not written at all, which gives the message for a
    // failed opening.
    QTest::newRow("missing file") << QByteArray() << "MsgFileOpenErr";
    QTest::newRow("wrong first line") << QByteArray("gavoDigitalTimeSheet Save Data\n{}") << "MsgFormatErr";
    // The first line is right but the JSON breaks off. This gives another message than a wrong
    // first line or an empty list of tables, which are both reported as a format error.
    QTest::newRow("body no JSON") << QByteArray("exchangeDigitalTimeSheet Save Data\n{\"timeTables\": [")
                                  << "MsgImportErr";
    QFile emptyList(Fixture("xdts_empty_time_table_list.xdts"));
    QVERIFY(emptyList.open(QIODevice::ReadOnly));
    QTest::newRow("empty time-table list") << emptyList.readAll() << "MsgFormatErr";
}

void TestXdtsCommands::refusedFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = dir->filePath(QStringLiteral("refused.xdts"));
    if (!bytes.isEmpty())
        QVERIFY(WriteFile(path, bytes));
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    document.SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("1"), 0, 0);
    document.SetCellValue(CellFieldId, 0, 0, Head, 0, 0, QStringLiteral("2"), 0, 0);
    document.SetCellValue(SoundFieldId, 0, 0, Head, 0, 0, QStringLiteral("a"), 0, 0);
    document.SetCellValue(CameraFieldId, 0, 0, Head, 0, 0, QStringLiteral("4"), 0, 0);
    // The setup itself marks the document as modified; clearing the mark lets the check at the end
    // speak for the import alone.
    document.SetModified(false);
    const QString before = Snapshot(document);

    // Both modes run on the same document. This works because a refused import must leave it
    // untouched, so the second pass starts where the first did.
    for (bool inAction : {true, false}) {
        lumotest::MessageBoxRecorder boxes;
        // The last flag asks to remember the folder, so the unchanged folder at the end shows that
        // a failed import does not store it.
        QVERIFY(!Import().ImportXdtsFile(path, false, inAction, true, nullptr));
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Warning));
        QCOMPARE(boxes.LastTitle(), Import::ImportTitle(inAction ? Import::XdtsActionMode : Import::XdtsCellMode));
        QCOMPARE(boxes.LastText(), Tr(message) + QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath());
    }
    QVERIFY(host->calls.isEmpty());
    QCOMPARE(Snapshot(document), before);
    QVERIFY(!document.IsModified());
    // The cells above were set without CommitEdit and are not expected to leave an undo step
    // either.
    QVERIFY(!document.CanUndo());
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));
}

void TestXdtsCommands::negativeDurationImportsOneFrame_data() {
    QTest::addColumn<bool>("inAction");
    QTest::newRow("ACTION") << true;
    QTest::newRow("CELL") << false;
}

void TestXdtsCommands::negativeDurationImportsOneFrame() {
    QFETCH(bool, inAction);
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    QVERIFY(Import().ImportXdtsFile(Fixture("xdts_negative_duration.xdts"), false, inAction, false, nullptr));
    // The table had 48 frames before, so a length of 1 can only come from the import.
    QCOMPARE(document.DurationFrames(), 1);
    QCOMPARE(document.CellValue(inAction ? ActionFieldId : CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("1"));
}

void TestXdtsCommands::tracksBeyondTheLimitAreReported_data() {
    QTest::addColumn<bool>("inAction");
    QTest::addColumn<int>("fileTracks");
    QTest::addColumn<int>("leftOut");
    // ACTION and CELL hold 100 tracks: of 120 tracks 20 are left out, and 100 just fit.
    QTest::newRow("120 into ACTION") << true << 120 << 20;
    QTest::newRow("120 into CELL") << false << 120 << 20;
    QTest::newRow("100 into ACTION fit") << true << 100 << 0;
}

// The import keeps the first tracks up to the field's limit, and says how many it left out.
void TestXdtsCommands::tracksBeyondTheLimitAreReported() {
    QFETCH(bool, inAction);
    QFETCH(int, fileTracks);
    QFETCH(int, leftOut);
    const QString path = dir->filePath(QStringLiteral("wide.xdts"));
    QVERIFY(WriteFile(path, FileWithTracks(fileTracks)));
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().ImportXdtsFile(path, false, inAction, false, nullptr));
    QCOMPARE(host->calls, host->ImportIntoExistingTable(document.TimeTableName()));
    const int fieldId = inAction ? ActionFieldId : CellFieldId;
    QCOMPARE(document.TrackCount(fieldId), 100);
    // The file's only drawing is on its last track. With 100 tracks that is track 99 and the
    // drawing arrives; with 120 it is track 119, beyond the limit, and track 99 stays empty.
    QCOMPARE(document.CellValue(fieldId, 99, 0, Head, 0, 0), leftOut > 0 ? QString() : QStringLiteral("5"));
    if (leftOut == 0) {
        QCOMPARE(boxes.Count(), 0);
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Warning));
    QCOMPARE(boxes.LastTitle(), Import::ImportTitle(inAction ? Import::XdtsActionMode : Import::XdtsCellMode));
    // The message lists the first ten names and counts the rest: of the 20 left out, T101 to T110
    // are named and 10 more are counted. This expected text holds only for rows that leave out
    // more than ten.
    QCOMPARE(boxes.LastText(),
             QStringLiteral("Layers beyond the limit were not imported, %1 in all: T101, T102, T103, T104, T105, "
                            "T106, T107, T108, T109, T110 and %2 more\n"
                            "(ACTION and CELL hold up to 100 layers, SOUND and CAMERA up to 8.)")
                     .arg(leftOut)
                     .arg(leftOut - 10) +
                 QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath());
}

// With the default settings (cut names converted, empty format) a peer's plain drawing numbers
// that begin with the track's name stay as they are; this program's own cut names turn back.
void TestXdtsCommands::peerDrawingNumbersWithTheDefaultFormat() {
    // With an empty format a cut name is the track name followed directly by the number with at
    // least four digits. Track 1 with drawing 3 gives 10003, which is turned back into 3. The
    // values 12 and 10 also begin with the track name, but too few digits follow, so they are
    // kept.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppXdtsForCellCutNameFormat"), QString());
    const QString path = dir->filePath(QStringLiteral("peer.xdts"));
    QVERIFY(WriteFile(path, XdtsHeaderLine.toUtf8() + R"(
{"version": 11, "timeTables": [{"duration": 6, "timeTableHeaders": [{"fieldId": 0, "names": ["1"]}],
 "fields": [{"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
  {"frame": 0, "data": [{"id": 0, "values": ["12"]}]},
  {"frame": 1, "data": [{"id": 0, "values": ["10"]}]},
  {"frame": 2, "data": [{"id": 0, "values": ["10003"]}]}]}]}]}]})"));
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    QVERIFY(Import().ImportXdtsFile(path, false, false, false, nullptr));
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("12"));
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head + 1, 0, 0), QStringLiteral("10"));
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head + 2, 0, 0), QStringLiteral("3"));
}

// A file this program wrote with CELL kept as field 4 holds a move; written again as the exchange
// format's field 0 it loses the move once, and from then on exports the same.
void TestXdtsCommands::cellMoveExportsAndImportsTheSameAgain() {
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 24);
    QVERIFY(Import().ImportXdtsFile(Fixture("xdts_cell_move_as_field_4.xdts"), false, false, false, nullptr));
    // The move lies on inline 1 of track 6. Checking it here makes sure that the sheet really held
    // it before the export.
    QCOMPARE(document.CellValue(CellFieldId, 6, 1, Head, 0, 0), QStringLiteral("9"));
    const QString first = dir->filePath(QStringLiteral("first.xdts"));
    const QString second = dir->filePath(QStringLiteral("second.xdts"));
    // The fourth argument writes CELL as field 0, which has no place for the move. The first file
    // then has no fields at all, as the last check shows, and importing it leaves nothing that
    // could make the second file differ.
    QVERIFY(Export().ExportXdtsFile(first, false, false, true, nullptr));
    QVERIFY(Import().ImportXdtsFile(first, false, false, false, nullptr));
    QVERIFY(Export().ExportXdtsFile(second, false, false, true, nullptr));
    QCOMPARE(ReadAll(second), ReadAll(first));
    QVERIFY(!TimeTableOfFile(first).contains(QStringLiteral("fields")));
}

// A CELL cell with a second value and a font colour, from a file with CELL as field 4, goes out
// through field 0 whole; it comes back as its drawing number alone in the first font colour, and
// from then on the exports stay the same.
void TestXdtsCommands::cellValuesSettleAfterOnePassThroughField0() {
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 24);
    QVERIFY(Import().ImportXdtsFile(Fixture("xdts_cell_values_as_field_4.xdts"), false, false, false, nullptr));
    // The second value has to be in the sheet before the first pass; otherwise the loss checked
    // below would prove nothing.
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head, 0, 1), QStringLiteral("1"));
    QStringList exports;
    // Pass 0 still writes the second value and the colour, and its import drops them. Pass 1
    // therefore writes a different file, and pass 2 must repeat pass 1 exactly.
    for (int pass = 0; pass < 3; ++pass) {
        const QString path = dir->filePath(QStringLiteral("pass%1.xdts").arg(pass));
        QVERIFY(Export().ExportXdtsFile(path, false, false, true, nullptr));
        exports << ReadAll(path);
        QVERIFY(Import().ImportXdtsFile(path, false, false, false, nullptr));
    }
    QVERIFY(exports.at(1) != exports.at(0));
    QCOMPARE(exports.at(2), exports.at(1));
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("7"));
    QCOMPARE(document.CellValue(CellFieldId, 0, 0, Head, 0, 1), QString());
    QCOMPARE(document.CellFontColorId(CellFieldId, 0, 0, Head, 0), 0);
}

void TestXdtsCommands::randomCellValuesExportTheSameAgain_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("trackNames");
    QTest::addColumn<quint32>("seed");
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    QTest::newRow("format _, letter names") << "_" << QStringList{"A", "B", "C", "D"} << 20240611u;
    // The default format; names of digits, as a peer numbers its layers.
    QTest::newRow("empty format, number names") << "" << QStringList{"1", "2", "3", "4"} << 7u;
}

// CELL drawing names of every kind, exported for CELL as the exchange format's field 0 with cut
// names, imported into CELL and exported again, give the same file; the drawings come back.
void TestXdtsCommands::randomCellValuesExportTheSameAgain() {
    QFETCH(QString, format);
    QFETCH(QStringList, trackNames);
    QFETCH(quint32, seed);
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(QStringLiteral("AppXdtsForCellCutNameFormat"), format);
    // An "x" read as a null cell is what that setting is for.
    prefs.SetValue(QStringLiteral("AppIsImportXasNullCell"), false);
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 144);
    QRandomGenerator random(seed);
    // The import overwrites the sheet, so the original values are kept here to compare with what
    // comes back.
    QVector<QStringList> written(trackNames.size());
    for (int track = 0; track < trackNames.size(); ++track) {
        document.SetTrackName(CellFieldId, track, trackNames.at(track));
        // Adding the track number shifts the kinds: track 0 begins with digits and track 1 with
        // letters, and each track then goes through the four kinds in turn.
        for (int frame = 0; frame < 144; ++frame)
            written[track] << RandomCellValue(random, frame + track);
    }
    // A plain number and a name of letters and digits first, on the first track.
    written[0].replace(0, QStringLiteral("1"));
    // All random values are drawn before these two replace the first ones, so the values after
    // them stay the same for a seed.
    written[0].replace(1, QStringLiteral("A1"));
    for (int track = 0; track < trackNames.size(); ++track) {
        for (int frame = 0; frame < 144; ++frame)
            document.SetCellValue(CellFieldId, track, 0, Head + frame, 0, 0, written[track].at(frame), 0, 0);
    }

    const QString first = dir->filePath(QStringLiteral("first.xdts"));
    const QString second = dir->filePath(QStringLiteral("second.xdts"));
    QVERIFY(Export().ExportXdtsFile(first, false, false, true, nullptr));
    // Only plain numbers become cut names. The value 1 gives A_0001 for track A with the format _,
    // and 10001 for track 1 with the empty format. A1 is not a number and goes out unchanged.
    QCOMPARE(FirstCellValuesOfFile(first, 2),
             QStringList({trackNames.at(0) + format + QStringLiteral("0001"), QStringLiteral("A1")}));
    QVERIFY(Import().ImportXdtsFile(first, false, false, false, nullptr));
    for (int track = 0; track < trackNames.size(); ++track) {
        for (int frame = 0; frame < 144; ++frame) {
            const QString value = written[track].at(frame);
            // A cut name loses its leading zeros on the way back, so a number such as 007 is
            // expected as 7. The message names the track and frame, because a bare comparison
            // would not say which of the many cells failed.
            QVERIFY2(document.CellValue(CellFieldId, track, 0, Head + frame, 0, 0) == ReadBackValue(value),
                     qPrintable(QStringLiteral("track %1 frame %2: %3 came back as %4")
                                    .arg(track)
                                    .arg(frame)
                                    .arg(value, document.CellValue(CellFieldId, track, 0, Head + frame, 0, 0))));
        }
    }
    // The shortened numbers are padded again on export, which is why the files can be equal
    // although some cells changed.
    QVERIFY(Export().ExportXdtsFile(second, false, false, true, nullptr));
    QCOMPARE(ReadAll(second), ReadAll(first));
}

void TestXdtsCommands::exportWritesHeaderAndBody_data() {
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<bool>("writeCellAsField0");
    QTest::newRow("from ACTION") << true << true;
    QTest::newRow("for CELL, as field 0") << false << true;
    QTest::newRow("for CELL, as field 4") << false << false;
}

void TestXdtsCommands::exportWritesHeaderAndBody() {
    QFETCH(bool, fromAction);
    QFETCH(bool, writeCellAsField0);
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 48);
    document.SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("1"), 0, 0);
    document.SetCellValue(CellFieldId, 0, 0, Head, 0, 0, QStringLiteral("2"), 0, 0);
    const QString path = dir->filePath(QStringLiteral("out.xdts"));
    QVERIFY(Export().ExportXdtsFile(path, fromAction, true, writeCellAsField0, nullptr));
    QString body;
    // The expected text comes from the document's own export, with the conversion and the format
    // that init stored in the preferences. This checks that the command passes the settings on and
    // adds only the header line.
    if (fromAction)
        document.ExportXdts(body, false, false);
    else
        document.ExportXdtsForCell(body, false, true, QStringLiteral("_"), false, writeCellAsField0);
    QCOMPARE(ReadAll(path), XdtsHeaderLine + QLatin1Char('\n') + body);
    const QString written = FirstTrackFramesOfFile(path)
                                .at(0)
                                .toObject()
                                .value(QStringLiteral("data"))
                                .toArray()
                                .at(0)
                                .toObject()
                                .value(QStringLiteral("values"))
                                .toArray()
                                .at(0)
                                .toString();
    // Track A holds drawing 2: written as field 0 it becomes the cut name A_0002, written as field
    // 4 it stays a plain 2. From ACTION the drawing 1 goes out as it is.
    QCOMPARE(written, fromAction ? QStringLiteral("1") : (writeCellAsField0 ? QStringLiteral("A_0002") : "2"));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), dir->path());
    // An export only reads the document, so the host hears nothing of it.
    QVERIFY(host->calls.isEmpty());
}

void TestXdtsCommands::exportFailure() {
    AddTable(host->document, QStringLiteral("t"), 24);
    // The folder of this path does not exist, and the export is expected to fail rather than
    // create it.
    const QString path = dir->filePath(QStringLiteral("missing/out.xdts"));
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Export().ExportXdtsFile(path, false, true, true, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Export xdts file as(CELL)"));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") + path);
    // The call asked for the folder to be remembered, but a failed export must not store it.
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));
}

// The file may not grow past `bytes` while it lives: a write past that fails as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The limits in force are saved first, as the destructor puts them back.
        getrlimit(RLIMIT_FSIZE, &before);
        // By default the signal for an oversized file ends the process. Ignored, the write returns
        // an error instead, and that is the case under test.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        // Only the soft limit is lowered. The hard limit stays, because a process without special
        // rights could not raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its old handling back. In the other order an
        // oversized write in between could still end the process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit before{};
    void (*oldHandler)(int) = nullptr;
};

void TestXdtsCommands::exportThatCannotBeWrittenFails() {
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 2400);
    // With 2400 frames, the limit of 16384 bytes would leave fewer than 7 bytes for each. One
    // frame's JSON needs far more, so the write is sure to run past the limit.
    for (int frame = 0; frame < 2400; ++frame)
        document.SetCellValue(ActionFieldId, 0, 0, Head + frame, 0, 0, QString::number(frame + 1), 0, 0);
    const QString path = dir->filePath(QStringLiteral("out.xdts"));
    QVERIFY(WriteFile(path, QByteArrayLiteral("old")));
    lumotest::MessageBoxRecorder boxes;
    {
        // The limit holds for the whole process, not just for this file. The inner block ends it
        // right after the export, before the checks run.
        const FileSizeLimit limit(16 * 1024);
        QVERIFY(!Export().ExportXdtsFile(path, true, true, false, nullptr));
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Export xdts file as(ACTION)"));
    // The file could be opened, so the message is the one for saving and not the one for opening
    // that exportFailure expects.
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileSaveErr")) + QStringLiteral("\n\n") + path);
    // The file that was there is left whole, and the folder holds nothing else.
    QCOMPARE(ReadAll(path), QStringLiteral("old"));
    // A partly written or temporary file left in the folder would show up here.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xdts")});
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));
}

void TestXdtsCommands::selectAndImportResults() {
    AddTable(host->document, QStringLiteral("t"), 24);
    const QString broken = dir->filePath(QStringLiteral("broken.xdts"));
    QVERIFY(WriteFile(broken, "exchangeDigitalTimeSheet Save Data\nnot json"));
    const QString good = Fixture("xdts_peer_cell.xdts");
    // One answer for each call: an empty list is a cancelled dialog, then comes a file that cannot
    // be parsed, then a good one.
    lumotest::FileDialogAnswers dialogs({{}, {broken}, {good}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Import().SelectAndImportXdtsFile(true, nullptr));
    QVERIFY(!Import().SelectAndImportXdtsFile(true, nullptr));
    // One box after two calls: cancelling says nothing and the broken file is reported. The count
    // is taken before the third call, because the good file has a hidden layer and brings up a box
    // of its own.
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));
    QVERIFY(Import().SelectAndImportXdtsFile(false, nullptr));
    // The table was called t, so the new name shows that the file was imported into it.
    QCOMPARE(host->document.TimeTableName(), QStringLiteral("cells"));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QFileInfo(good).absolutePath());
    QCOMPARE(dialogs.Requests().size(), 3);
    QCOMPARE(dialogs.Requests().at(0).caption, QStringLiteral("Select and import xdts file(ACTION)"));
    QCOMPARE(dialogs.Requests().at(0).directory, QStringLiteral("/nowhere/"));
    QVERIFY(dialogs.Requests().at(0).filter.startsWith(QStringLiteral("XDTS(*.xdts)")));
    QCOMPARE(dialogs.Requests().at(2).caption, QStringLiteral("Select and import xdts file(CELL)"));
}

void TestXdtsCommands::selectAndExportResults() {
    AddTable(host->document, QStringLiteral("t"), 24);
    const QString good = dir->filePath(QStringLiteral("picked.xdts"));
    // As with the import, the answers are a cancelled dialog, a path that fails, here through its
    // missing folder, and a good path.
    lumotest::FileDialogAnswers dialogs({{}, {dir->filePath(QStringLiteral("missing/x.xdts"))}, {good}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Export().SelectAndExportXdtsFile(true, nullptr));
    QVERIFY(!Export().SelectAndExportXdtsFile(true, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QVERIFY(Export().SelectAndExportXdtsFile(false, nullptr));
    QVERIFY(QFile::exists(good));
    QCOMPARE(dialogs.Requests().at(0).caption, QStringLiteral("Export xdts file as(ACTION)"));
    QCOMPARE(dialogs.Requests().at(2).caption, QStringLiteral("Export xdts file as(CELL)"));
    // For CELL the CELL data is written as the exchange format's field 0.
    QCOMPARE(TimeTableOfFile(good)
                 .value(QStringLiteral("timeTableHeaders"))
                 .toArray()
                 .at(1)
                 .toObject()
                 .value(QStringLiteral("fieldId"))
                 .toInt(),
             0);
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), dir->path());
}

void TestXdtsCommands::lumpExport() {
    LumoDocument& document = host->document;
    // Sheet 0: two tables, current is the first. Sheet 1: none. Sheet 2: two tables, current the first.
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("1"));
    AddTable(document, QStringLiteral("A"), 24);
    AddTable(document, QStringLiteral("B"), 24);
    // Table A is made current again, since AddTable leaves the last one selected. The current
    // sheet is exported with its selected table, so A and not B is expected.
    document.SetCurrentTimeTableIndex(0);
    document.AppendTimeSheet();
    document.AppendTimeSheet();
    document.SetCurrentTimeSheetIndex(2);
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("2"));
    AddTable(document, QStringLiteral("C"), 24);
    AddTable(document, QStringLiteral("D"), 24);
    // This selection does not count: for a sheet that is not current the last table is exported,
    // so the expected file holds D although C is selected.
    document.SetCurrentTimeTableIndex(0);
    document.SetCurrentTimeSheetIndex(0);

    lumotest::FileDialogAnswers dialogs({{dir->path()}});
    QVERIFY(Export().LumpExportXdts(false, nullptr));
    QCOMPARE(dialogs.Requests().size(), 1);
    QCOMPARE(int(dialogs.Requests().at(0).kind), int(FileDialogRequest::Directory));
    QCOMPARE(dialogs.Requests().at(0).caption, QStringLiteral("Lump export(CELL)"));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathLumpExport")), dir->path());

    const QStringList folders = QDir(dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    // The export puts its files into one new folder inside the chosen one, with a name of 14
    // digits.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{14}$")).match(folders.first()).hasMatch());
    const QDir target(dir->filePath(folders.first()));
    // The name is built from scene, cut and table. The sheet without tables gives no file.
    QCOMPARE(target.entryList(QDir::Files, QDir::Name), QStringList({"s1c1_A.xdts", "s1c2_D.xdts"}));
    QCOMPARE(TimeTableOfFile(target.filePath(QStringLiteral("s1c2_D.xdts"))).value(QStringLiteral("name")).toString(),
             QStringLiteral("D"));
    // The current sheet keeps its table; the others now show their last one.
    QCOMPARE(document.CurrentTimeSheetIndex(), 0);
    QCOMPARE(document.CurrentTimeTableIndex(), 0);
    document.SetCurrentTimeSheetIndex(2);
    QCOMPARE(document.CurrentTimeTableIndex(), 1);
    QVERIFY(host->calls.isEmpty());
}

void TestXdtsCommands::lumpExportNames_data() {
    QTest::addColumn<QStringList>("tableNames");
    QTest::addColumn<QStringList>("files");
    // Three sheets with the same scene, cut and table name would overwrite each other, so two
    // files get a number. The plain name comes last because the opening bracket sorts before the
    // dot.
    QTest::newRow("three equal names") << QStringList{"A", "A", "A"}
                                       << QStringList{"s1c1_A(1).xdts", "s1c1_A(2).xdts", "s1c1_A.xdts"};
    QTest::newRow("separators and forbidden characters")
        << QStringList{"../up", "a:b*c?\"d<e>f|g\\h"} << QStringList{"s1c1_.._up.xdts", "s1c1_a_b_c__d_e_f_g_h.xdts"};
}

void TestXdtsCommands::lumpExportNames() {
    QFETCH(QStringList, tableNames);
    QFETCH(QStringList, files);
    LumoDocument& document = host->document;
    for (int i = 0; i < tableNames.size(); ++i) {
        // The document already has its first sheet, so a sheet is appended only from the second
        // name on.
        if (i > 0) {
            document.AppendTimeSheet();
            document.SetCurrentTimeSheetIndex(i);
        }
        document.SetScene(QStringLiteral("1"));
        document.SetCut(QStringLiteral("1"));
        AddTable(document, tableNames.at(i), 24);
    }
    lumotest::FileDialogAnswers dialogs({{dir->path()}});
    QVERIFY(Export().LumpExportXdts(true, nullptr));
    const QStringList folders = QDir(dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(folders.size(), 1);
    QCOMPARE(QDir(dir->filePath(folders.first())).entryList(QDir::Files, QDir::Name), files);
}

void TestXdtsCommands::lumpExportCancelled() {
    AddTable(host->document, QStringLiteral("A"), 24);
    // The list holds one answer, and that answer is empty: the dialog is shown once and cancelled.
    lumotest::FileDialogAnswers dialogs(QList<QStringList>{QStringList()});
    QVERIFY(!Export().LumpExportXdts(true, nullptr));
    // Folders are listed too, so a target folder created before the question would be noticed.
    QVERIFY(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestXdtsCommands::applyToPaintingProgram() {
    AddTable(host->document, QStringLiteral("t"), 24);
    host->document.SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("5"), 0, 0);
    // The stand-in painting program records the arguments it was started with.
    const QString record = dir->filePath(QStringLiteral("arguments.txt"));
    const QString program = dir->filePath(QStringLiteral("paint program"));
    // The script prints each argument in brackets on a line of its own. One bracketed path in the
    // record thus proves that there was exactly one argument and that it was not split. The marker
    // for the record path is filled by arg, which leaves the %s alone.
    QVERIFY(WriteFile(program, QStringLiteral("#!/bin/sh\nprintf '[%s]\\n' \"$@\" > '%1'\n").arg(record).toUtf8()));
    // The script must be executable before it can be started. The space in its name also checks
    // that the program path is not split.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // No program set yet: it is asked for first.
    lumotest::FileDialogAnswers dialogs({{program}});
    QVERIFY(Export().ApplyToClipStudio(nullptr));
    QCOMPARE(dialogs.Requests().size(), 1);
    QCOMPARE(dialogs.Requests().at(0).caption, QStringLiteral("Set CLIP STUDIO PAINT path"));
    // The system's programs: on Linux they carry no suffix to filter by.
    QCOMPARE(dialogs.Requests().at(0).filter, vask::ExecutableFileFilter(QStringLiteral("CLIP STUDIO PAINT")));
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(QStringLiteral("LatestPathClipStudio")), program);
    // The program runs beside the test, so the record is polled until it has the expected text or
    // the time is up.
    QTRY_COMPARE(ReadAll(record), QLatin1Char('[') + ExchangeXdtsPath() + QStringLiteral("]\n"));
    QCOMPARE(TimeTableOfFile(ExchangeXdtsPath()).value(QStringLiteral("name")).toString(), QStringLiteral("t"));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));

    // Set: started at once, without asking.
    QVERIFY(QFile::remove(record));
    QVERIFY(Export().ApplyToClipStudio(nullptr));
    // Still one request in all: the path chosen the first time was stored and is used again.
    QCOMPARE(dialogs.Requests().size(), 1);
    QTRY_VERIFY(QFile::exists(record));
}

void TestXdtsCommands::paintingProgramMissingOrBroken() {
    AddTable(host->document, QStringLiteral("t"), 24);
    // Asked for, and cancelled: nothing starts and nothing is said.
    {
        lumotest::FileDialogAnswers dialogs(QList<QStringList>{QStringList()});
        lumotest::MessageBoxRecorder boxes;
        QVERIFY(!Export().ApplyToClipStudio(nullptr));
        QCOMPARE(dialogs.Requests().size(), 1);
        QCOMPARE(boxes.Count(), 0);
    }
    // A file that cannot be started: the user is told which.
    const QString program = dir->filePath(QStringLiteral("not a program"));
    // The file exists but is plain text and gets no execute permission, so starting it fails.
    QVERIFY(WriteFile(program, "plain text"));
    PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathClipStudio"), program);
    lumotest::FileDialogAnswers dialogs;
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Export().ApplyToClipStudio(nullptr));
    // A program path is set, so no dialog may appear; this recorder has no answers prepared.
    QCOMPARE(dialogs.Requests().size(), 0);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Apply to CLIP STUDIO PAINT"));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") + program);
}

void TestXdtsCommands::importFromPaintingProgram() {
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"), 24);
    document.SetCellValue(ActionFieldId, 2, 0, Head + 1, 0, 0, QStringLiteral("6"), 0, 0);
    QVERIFY(Export().ExportXdtsFile(ExchangeXdtsPath(), true, false, true, nullptr));
    // The sheet is changed after the export, so the 6 found at the end must have come from the
    // exchange file.
    document.SetCellValue(ActionFieldId, 2, 0, Head + 1, 0, 0, QStringLiteral("7"), 0, 0);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportAction"), true);
    QVERIFY(Import().ImportFromClipStudio(nullptr));
    QCOMPARE(document.CellValue(ActionFieldId, 2, 0, Head + 1, 0, 0), QStringLiteral("6"));
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImport")), QStringLiteral("/nowhere"));
}

void TestXdtsCommands::cutNameFormatDialog() {
    {
        XdtsForCellCutNameFormatEditDialog dialog(QStringLiteral("abcd"), nullptr);
        auto* edit = dialog.findChild<QLineEdit*>();
        QVERIFY(edit != nullptr);
        // The format holds at most three characters. A longer start value is cut, so abcd becomes
        // abc, and typing stops at the same length, so -x-y becomes -x-.
        QCOMPARE(dialog.Format(), QStringLiteral("abc"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("-x-y"));
        QCOMPARE(dialog.Format(), QStringLiteral("-x-"));
    }
    // Typed and confirmed with Return: stored.
    bool typed = false;
    // The dialog blocks its caller until it is closed, so the key presses are queued beforehand
    // and run in the dialog's own event loop. The captured flag is still alive then, because the
    // call below has not returned.
    QTimer::singleShot(0, [&typed] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* edit = dialog != nullptr ? dialog->findChild<QLineEdit*>() : nullptr;
        if (edit == nullptr)
            return;
        // The dialog opens with the stored format; selecting it all makes the typed character
        // replace it instead of being added.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("#"));
        QTest::keyClick(edit, Qt::Key_Return);
        typed = true;
    });
    QVERIFY(Export().EditXdtsForCellCutNameFormat(nullptr));
    // Shows that the dialog and its field were found. Without this, the test could not tell a
    // typed format from one set in another way.
    QVERIFY(typed);
    QCOMPARE(PPrefInfo::Instance().StringValue(QStringLiteral("AppXdtsForCellCutNameFormat")), QStringLiteral("#"));
    // Cancelled with Escape: kept.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!Export().EditXdtsForCellCutNameFormat(nullptr));
    // Escape makes the call return false, and the format confirmed before is still stored.
    QCOMPARE(PPrefInfo::Instance().StringValue(QStringLiteral("AppXdtsForCellCutNameFormat")), QStringLiteral("#"));
}

LUMO_TEST_MAIN(TestXdtsCommands)
#include "tst_xdts_commands.moc"
