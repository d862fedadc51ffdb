/*
 * Runs the SXF import and export commands and the remap import against a RecordingHost, installed
 * as the process-wide file command host. Each test starts from a fresh host and temporary folder,
 * puts a time table and a file in place, runs one or more commands and then compares what came
 * back. The evidence is the host's call log, the document, the recorded message boxes, the
 * clipboard and the preferences. Failing imports are checked by comparing a snapshot of the
 * document from before the command with one from after it.
 */
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/export.h"
#include "formats/commands/file_command_host.h"
#include "formats/commands/import.h"
#include "formats/remap_file.h"
#include "formats/sxf_file.h"
#include "import_test_host.h"
#include "model/lumo_document.h"

#include <QClipboard>
#include <QTemporaryDir>

using namespace application;
using namespace vask;
using importtest::RecordingHost;

namespace {

void AddTable(LumoDocument& document, int frames) {
    document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, true);
    document.SetCurrentTimeTableIndex(0);
    // The length is passed as whole seconds plus the leftover frames, which together make up the
    // requested count again.
    document.SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
}

// Everything an SXF import may change, in one comparable value.
QByteArray Snapshot(const LumoDocument& document) {
    // Both fields are written out, so a change that lands in the field not being imported shows up
    // too.
    return WriteSxfFile(document, ActionFieldId) + WriteSxfFile(document, CellFieldId) +
           QByteArray::number(document.TrackCount(CellFieldId));
}

// False when the file cannot be opened or fewer bytes are taken than given. The QFile closes on
// return, so the command under test finds the complete content on disk.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The same two lines are expected whether the SXF file cannot be opened or its content is
// malformed.
QString SxfImportFailure() {
    return Tr(QStringLiteral("MsgFileOpenErr")) + QLatin1Char('\n') + Tr(QStringLiteral("MsgImportErr"));
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data supplies the rows, and init()
// and cleanup() run around every single row, so no document state passes from one row to the next.
class TestImportCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sxfExportThenImport_data();
    void sxfExportThenImport();
    void sxfImportIntoExistingTable();
    void brokenSxfChangesNothing_data();
    void brokenSxfChangesNothing();
    void sxfExportFailure();
    void sxfDialogs();
    void noHostImportsNothing();
    void remapPastesFromTheFirstFrame_data();
    void remapPastesFromTheFirstFrame();
    void remapBadLine_data();
    void remapBadLine();
    void remapNeedsAMainTrack();

private:
    // Owned by the fixture: created in init() and deleted in cleanup().
    RecordingHost* host = nullptr;
    // Deleting it removes the folder and the files the test wrote there.
    QTemporaryDir* dir = nullptr;
};

void TestImportCommands::init() {
    // The catalogue and the preferences are singletons that outlive a test, so their values are
    // set again each time. The table name "sheet1" expected in sxfExportThenImport builds on this
    // text.
    TextCatalogue::Instance().Add(QStringLiteral("Sheet"), QStringLiteral("sheet"), QStringLiteral("sheet"));
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), 24);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), 24);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsUppercaseTrackNamesInCell"), true);
    host = new RecordingHost;
    dir = new QTemporaryDir;
    SetFileCommandHost(host);
}

void TestImportCommands::cleanup() {
    // Uninstalled before the delete, so the global never points at a freed host. It also drops a
    // test's local host when a failed QVERIFY returned before the fixture's one was put back.
    SetFileCommandHost(nullptr);
    delete host;
    delete dir;
}

void TestImportCommands::sxfExportThenImport_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("ACTION") << int(Import::SxfActionMode);
    QTest::newRow("CELL") << int(Import::SxfCellMode);
}

void TestImportCommands::sxfExportThenImport() {
    QFETCH(int, mode);
    const int fieldId = mode == Import::SxfActionMode ? ActionFieldId : CellFieldId;
    AddTable(host->document, 30);
    host->document.SetTrackName(fieldId, 1, QStringLiteral("背景"));
    // The table has 24 frames ahead of its first real one, so 24 + 29 = 53 is the last of the 30
    // frames. A length or offset wrong by one would lose this value.
    host->document.SetCellValue(fieldId, 1, 0, 24 + 29, 0, 0, QStringLiteral("あ12"), 0, 0);
    const QString path = dir->filePath(QStringLiteral("cut.sxf"));
    QVERIFY(Export().ExportSxfFile(path, mode, nullptr));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), WriteSxfFile(host->document, fieldId));
    // Exporting also stores the folder under the import key, so the next import starts where the
    // file was written.
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImportSxf")), dir->path());

    // Into a sheet without time tables: the preparation makes the first one.
    RecordingHost target;
    SetFileCommandHost(&target);
    // Set to the opposite of what the import should store, so the check at the end can only pass
    // if the import wrote it.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportSxfAction"), mode != Import::SxfActionMode);
    QVERIFY(Import().ImportSxfFile(path, mode, nullptr));
    // Put back before the checks, since target is a local that dies with this function.
    SetFileCommandHost(host);
    QCOMPARE(target.calls, target.ImportIntoNewTable(QStringLiteral("sheet1")));
    QCOMPARE(target.document.ViewPosition().column, 3);
    QCOMPARE(target.document.ViewPosition().frame, 5);
    // Filling a sheet that had no table counts as opening it: nothing to save and nothing to undo.
    // Importing into an existing table does mark the document modified, as the next test checks.
    QVERIFY(!target.document.IsModified());
    QVERIFY(!target.document.CanUndo());
    QCOMPARE(target.document.DurationFrames(), 30);
    QCOMPARE(target.document.TrackCount(fieldId), 7);
    QCOMPARE(target.document.TrackName(fieldId, 1), QStringLiteral("背景"));
    QCOMPARE(target.document.CellValue(fieldId, 1, 0, 24 + 29, 0, 0), QStringLiteral("あ12"));
    QCOMPARE(PPrefInfo::Instance().BoolValue(QStringLiteral("AppIsImportSxfAction")), mode == Import::SxfActionMode);
}

void TestImportCommands::sxfImportIntoExistingTable() {
    LumoDocument source(100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap);
    AddTable(source, 48);
    // Takes the last track each time, until two are left, a count the import must then bring to
    // the target table.
    while (source.TrackCount(ActionFieldId) > 2) {
        source.RemoveTrack(ActionFieldId, source.TrackCount(ActionFieldId) - 1, false, true);
    }
    const QString path = dir->filePath(QStringLiteral("two.sxf"));
    QVERIFY(WriteFile(path, WriteSxfFile(source, ActionFieldId)));
    AddTable(host->document, 144);
    // A value in the other field, which an import into ACTION must leave alone. Index 30 lies
    // before 24 + 48 = 72, so it also survives the cut from 144 to 48 frames.
    host->document.SetCellValue(CellFieldId, 0, 0, 30, 0, 0, QStringLiteral("5"), 0, 0);
    QVERIFY(Import().ImportSxfInActionFromOutside(path, nullptr));
    QCOMPARE(host->calls, host->ImportIntoExistingTable(QStringLiteral("t")));
    QVERIFY(host->document.IsModified());
    QCOMPARE(host->document.TrackCount(ActionFieldId), 2);
    QCOMPARE(host->document.DurationFrames(), 48);
    QCOMPARE(host->document.CellValue(CellFieldId, 0, 0, 30, 0, 0), QStringLiteral("5"));
}

void TestImportCommands::brokenSxfChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Data functions run before init(), so there is no host document to use here and the rows are
    // built from one of their own.
    LumoDocument source(100, 300, {0, 1, 2, 3, 4, 5}, FieldIdMap);
    AddTable(source, 24);
    const QByteArray good = WriteSxfFile(source, ActionFieldId);
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'X';
    QByteArray hugeTracks = good;
    // Overwrites bytes 20 to 23 with 7f ff ff ff, 2147483647 as a big-endian number, while the
    // rest of the file stays valid. The reader has to refuse the count itself.
    hugeTracks.replace(20, 4, QByteArray::fromHex("7fffffff"));
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("wrong magic") << wrongMagic;
    QTest::newRow("truncated in the track chunk") << good.left(200);
    QTest::newRow("huge track count") << hugeTracks;
}

void TestImportCommands::brokenSxfChangesNothing() {
    QFETCH(QByteArray, bytes);
    const QString path = dir->filePath(QStringLiteral("broken.sxf"));
    QVERIFY(WriteFile(path, bytes));
    AddTable(host->document, 144);
    host->document.SetCellValue(ActionFieldId, 2, 0, 40, 0, 0, QStringLiteral("7"), 0, 0);
    const QByteArray before = Snapshot(host->document);
    // A successful ACTION import would turn this to true, so finding it still false shows that the
    // failed one stored nothing.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportSxfAction"), false);

    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!Import().ImportSxfFile(path, Import::SxfActionMode, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Critical));
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MenuSelectAndImportSxfInAction")));
    QCOMPARE(boxes.LastText(), SxfImportFailure());
    QVERIFY(host->calls.isEmpty());
    QCOMPARE(Snapshot(host->document), before);
    QCOMPARE(PPrefInfo::Instance().BoolValue(QStringLiteral("AppIsImportSxfAction")), false);
}

void TestImportCommands::sxfExportFailure() {
    AddTable(host->document, 24);
    lumotest::MessageBoxRecorder boxes;
    // The fresh folder has no "missing" subfolder and opening a file does not create one, so the
    // export fails at the open.
    QVERIFY(!Export().ExportSxfFile(dir->filePath(QStringLiteral("missing/cut.sxf")), Import::SxfCellMode, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Critical));
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MenuSelectAndExportFromCell")));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileOpenErr")) + "\n" + Tr(QStringLiteral("MsgExportErr")));

    // A file that cannot be opened for reading.
    QVERIFY(!Import().ImportSxfFile(dir->filePath(QStringLiteral("none.sxf")), Import::SxfCellMode, nullptr));
    // The recorder keeps counting from the export above, so two means one more box.
    QCOMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MenuSelectAndImportSxfInCell")));
    QCOMPARE(boxes.LastText(), SxfImportFailure());
}

void TestImportCommands::sxfDialogs() {
    AddTable(host->document, 24);
    const QString path = dir->filePath(QStringLiteral("picked.sxf"));
    // The answers are used up in order: the export's path, the import's path, then an empty list
    // that stands for a cancelled dialog.
    lumotest::FileDialogAnswers dialogs({{path}, {path}, {}});
    QVERIFY(Export().SelectAndExportSxfFile(false, nullptr));
    QVERIFY(QFile::exists(path));
    QVERIFY(Import().SelectAndImportSxfFile(true, nullptr));
    QVERIFY(!Import().SelectAndImportSxfFile(false, nullptr));
    QCOMPARE(dialogs.Requests().size(), 3);
    QCOMPARE(dialogs.Requests().at(0).caption, Tr(QStringLiteral("MenuSelectAndExportSxfFromCell")));
    QCOMPARE(dialogs.Requests().at(1).caption, Tr(QStringLiteral("MenuSelectAndImportSxfInAction")));
    QVERIFY(dialogs.Requests().at(1).filter.startsWith(QStringLiteral("STYLOS(*.sxf)")));
    // One import's worth of calls, so the cancelled dialog never reached the host.
    QCOMPARE(host->calls, host->ImportIntoExistingTable(QStringLiteral("t")));
}

void TestImportCommands::noHostImportsNothing() {
    const QString path = dir->filePath(QStringLiteral("a.txt"));
    QVERIFY(WriteFile(path, "1,1"));
    SetFileCommandHost(nullptr);
    // Each ignoreMessage covers one warning and must come before the call that prints it. The test
    // fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "no import host installed");
    QVERIFY(!Import().ImportRemapFile(path, false, nullptr));
    QTest::ignoreMessage(QtWarningMsg, "no import host installed");
    QVERIFY(!Import().ImportSxfFile(path, Import::SxfActionMode, nullptr));
}

void TestImportCommands::remapPastesFromTheFirstFrame_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("withDuration");
    QTest::addColumn<int>("duration");
    // Frame numbers count from the first line's: 101 becomes offset 0 and 104 offset 3, which
    // makes 4 frames. Without the duration option the table keeps its 144.
    QTest::newRow("CRLF, length kept") << QByteArray("101,1\r\n103,-\r\n104,2\r\n") << false << 144;
    QTest::newRow("LF only, length set before the paste") << QByteArray("101,1\n103,-\n104,2\n") << true << 4;
}

void TestImportCommands::remapPastesFromTheFirstFrame() {
    QFETCH(QByteArray, file);
    QFETCH(bool, withDuration);
    QFETCH(int, duration);
    const QString path = dir->filePath(QStringLiteral("remap.txt"));
    QVERIFY(WriteFile(path, file));
    AddTable(host->document, 144);
    host->currentColumn = host->document.ColumnOf(CellFieldId, 2, 0);
    QVERIFY(Import().ImportRemapFile(path, withDuration, nullptr));
    // The paste goes to the current column at index 24, the first frame after the 24 leading ones,
    // and the commit follows it.
    QCOMPARE(host->calls,
             QStringList({QStringLiteral("paste %1 24").arg(host->currentColumn), QStringLiteral("commit")}));
    // Taken by the host during the paste, so it proves that the new length was set beforehand and
    // not after.
    QCOMPARE(host->durationAtPaste, duration);
    // Frame 102 has no line and becomes NullCellToken, while the "-" given for 103 becomes
    // SpaceToken.
    const QString expected = ValuesCopyDataText({"1", NullCellToken, SpaceToken, "2"},
                                                host->document.ColumnAt(host->currentColumn), 0, false);
    QCOMPARE(host->clipboardAtPaste, expected);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(PPrefInfo::Instance().LatestDir(QStringLiteral("LatestPathImportRemap")), dir->path());
}

void TestImportCommands::remapBadLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("value too long") << QByteArray("1,1\r\n# note\r\n12,abcdefg\r\n") << "Line 3 : 12,abcdefg";
    // 2147483647 is the largest 32-bit int, so arithmetic on the frame number could overflow. It
    // must be refused as bad data.
    QTest::newRow("huge frame number") << QByteArray("1,1\r\n2147483647,2") << "Line 2 : 2147483647,2";
}

void TestImportCommands::remapBadLine() {
    QFETCH(QByteArray, file);
    QFETCH(QString, lastLine);
    const QString path = dir->filePath(QStringLiteral("bad.txt"));
    QVERIFY(WriteFile(path, file));
    AddTable(host->document, 144);
    host->currentColumn = host->document.ColumnOf(ActionFieldId, 0, 0);
    const QByteArray before = Snapshot(host->document);
    lumotest::MessageBoxRecorder boxes;
    // The first line is valid and the duration option is on, so an import that applied anything
    // before reading the whole file would show in the snapshot.
    QVERIFY(!Import().ImportRemapFile(path, true, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Critical));
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MenuSelectAndImportRemap")));
    QCOMPARE(boxes.LastText(),
             Tr(QStringLiteral("MsgIllegalData")) + "\n" + Tr(QStringLiteral("MsgImportErr")) + "\n\n" + lastLine);
    QVERIFY(host->calls.isEmpty());
    QCOMPARE(Snapshot(host->document), before);
}

void TestImportCommands::remapNeedsAMainTrack() {
    AddTable(host->document, 144);
    host->selectionInMainTrack = false;
    lumotest::MessageBoxRecorder boxes;
    lumotest::FileDialogAnswers dialogs({{dir->filePath(QStringLiteral("x.txt"))}});
    QVERIFY(!Import().SelectAndImportRemapFile(true, nullptr));
    // The answer prepared above stays unused: the selection is checked before any dialog opens,
    // and a wrong one gives a warning, not an error.
    QCOMPARE(dialogs.Requests().size(), 0);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Warning));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgSelectActionOrCel")));
    QVERIFY(host->calls.isEmpty());
}

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// here, after the class.
LUMO_TEST_MAIN(TestImportCommands)
#include "tst_import_commands.moc"
