/*
 * Exercises AeCompBuilder::Build end to end, together with AeCutName and DummyDrawingCount. A test
 * starts from the temporary folder, preferences and one-table document that init makes, queues
 * answers for the file dialogs and message boxes, calls Build and looks at what is on disk
 * afterwards. In place of After Effects, Build starts the program at StandIn, whose arguments turn
 * up in the record file, so a missing record means it was not run. aetest::RunHarness then reads
 * the generated script's parameters or runs it on the built folder. Preferences and the current
 * document outlive a single test, which is why init sets them anew.
 */
#include "ae_test_support.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "output/ae_build_folder.h"
#include "output/ae_comp_builder.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace application;
using namespace vask;

namespace {

// Dummy rows before and after the table's own frames. Rows count from the top of the sheet, so
// frame f lies at row Head + f and frame 0 at row 24.
constexpr int Head = 24;
// init stores this path as the After Effects program; initTestCase first checks that it can be
// executed.
const QString StandIn = QStringLiteral(AE_STAND_IN);
const QString ExecutableKey = QStringLiteral("LatestPathAfterEffects");
const QString BaseKey = QStringLiteral("LatestPathBaseAfterEffectsAep");
const QString FolderKey = QStringLiteral("LatestPathBuildAfterEffects");

// clang-format off
// The texts the application registers that the build shows.
const char* const Texts[][2] = {
    {"MenuBuildAfterEffectsNew",             "After Effects Assembly(New)"},
    {"MenuBuildAfterEffectsBase",            "After Effects Assembly(Base)"},
    {"MenuSetAfterEffectsPath",              "Set After Effects path"},
    {"MenuSetBaseAfterEffectsAepPath",       "Set After Effects base project"},
    {"MenuAfterEffectOutputFolderSelection", "Select the output folder"},
    {"MsgOverwriteDir",                      "A directory with the same name already exists."},
    {"MsgMakeDirErr",                        "Failed to make directory."},
    {"MsgBuildAfterEffectsErr",              "After Effects Failed to assemble."},
};
// The settings the build reads, with the defaults the shell and the model register.
const QPair<const char*, QVariant> Settings[] = {
    {"AppWorkingDpi",                        200},
    {"AppAfterEffectsDpi",                   200},
    {"AppDiffBetweenClipAndAeLeftSidePixel", 19},
    {"AppDiffBetweenClipAndAeTopSidePixel",  224},
    {"AppIsNotSaveCameraCoord",              false},
    {"AppIsXdtsForCellConvert",              true},
    {"AppXdtsForCellCutNameFormat",          QString()},
    {"AppIsNotApplyNullCellToClip",          false},
    {"AppDefaultHeadDummyKomasNum",          Head},
    {"AppDefaultFootDummyKomasNum",          Head},
};
// clang-format on

LumoDocument& Document() {
    // Fetched at each call, because init resets the document between tests.
    return *CurrentDocument();
}

// The row includes the head dummy rows, so callers add Head to a frame number. Track 0 is the one
// that becomes comp A in the script's report.
void SetCell(int track, int row, const QString& value) {
    Document().SetCellValue(CellFieldId, track, 0, row, 0, 0, value, 0, 0);
}

// A file that cannot be opened reads as empty, just like an empty one, so tests that care whether
// the record is there use QFile::exists.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sorted by name, so whole lists can be compared and an unexpected extra entry fails the test. The
// System flag brings in broken links as well; a folder that does not exist gives an empty list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the one it is named after, which then runs once per row, with init and cleanup around each run.
class TestAeCompBuilder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buildWritesFolderAndRunsAfterEffects();
    void dummyDrawingCount_data();
    void dummyDrawingCount();
    void cutNames_data();
    void cutNames();
    void unsafeSceneStaysInside();
    void linkedCutFolderRemovedAsLink();
    void secondBuildAsks();
    void cancelsEndQuietly_data();
    void cancelsEndQuietly();
    void missingPathsAreAskedFor();
    void startFailureReported_data();
    void startFailureReported();
    void unwritableDummyStopsBeforeStart();
    void baseProjectBuild();

private:
    // Kept beside the output folder, not in it, so that Entries(Out()) shows nothing but what
    // Build made.
    QString Record() const { return dir->filePath(QStringLiteral("record.txt")); }
    QString Out() const { return dir->filePath(QStringLiteral("out")); }
    // The name follows from the scene 1 and cut 5 that init sets; a test that changes the scene
    // has to spell out its own folder.
    QString CutFolder() const { return Out() + QStringLiteral("/s01c005"); }

    // Created in init and deleted in cleanup, so the three paths above are valid only in between.
    QTemporaryDir* dir = nullptr;
};

void TestAeCompBuilder::initTestCase() {
    // RunHarness needs node to evaluate the generated scripts; failing here names the cause once
    // instead of in test after test.
    QVERIFY2(!aetest::NodeProgram().isEmpty(), "node is installed by tools/setup-debian.sh");
    QVERIFY(QFileInfo(StandIn).isExecutable());
    for (const auto& row : Texts)
        TextCatalogue::Instance().Add(QLatin1String(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[1]));
}

void TestAeCompBuilder::init() {
    // Written before every run because a test may change one: baseProjectBuild leaves
    // AppAfterEffectsDpi at 350.
    for (const auto& setting : Settings)
        PPrefInfo::Instance().SetValue(QLatin1String(setting.first), setting.second);
    dir = new QTemporaryDir;
    QVERIFY(QDir().mkpath(Out()));
    // A started program inherits the environment, so this has to be set before Build and again for
    // each new temporary folder.
    qputenv("AE_STAND_IN_RECORD", Record().toUtf8());
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetLatestPath(ExecutableKey, StandIn);
    // No file of this name is made, so a build that uses a base project has to ask for one unless
    // the test stores another path.
    prefs.SetLatestPath(BaseKey, dir->filePath(QStringLiteral("none.aep")));
    // The trailing slash is deliberate input: the folder dialog is expected to open at "/nowhere"
    // without it.
    prefs.SetLatestPath(FolderKey, QStringLiteral("/nowhere/"));
    DocumentHolder::ResetDocument();
    LumoDocument& document = Document();
    document.AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(0);
    // Two seconds at 24 frames are 48 frames: the table's own rows run from Head (24) to Head + 47
    // (71), and Head + 48 is the first foot dummy row.
    document.SetDuration(2, 0);
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("5"));
}

void TestAeCompBuilder::cleanup() {
    // Deleting the QTemporaryDir also removes the folder with all that the test and Build put
    // there.
    delete dir;
    dir = nullptr;
}

// The full path of a build without a base project: the dialog, the folder tree, the program's
// arguments, the xdts file, the dummy pictures, the script's parameters and finally what the
// script does with them.
void TestAeCompBuilder::buildWritesFolderAndRunsAfterEffects() {
    for (int n = 1; n <= 12; ++n)
        SetCell(0, Head + n - 1, QString::number(n));
    // Neither token is a number, so 12 stays the highest drawing. They also follow drawing 12 at
    // frames 12 and 13, where the script is expected to set no Time Remap key.
    SetCell(0, Head + 12, Tick1Token);
    SetCell(0, Head + 13, NullCellToken);
    // Head and foot dummy frames do not count.
    SetCell(0, 5, QStringLiteral("40"));
    SetCell(0, Head + 48, QStringLiteral("30"));
    // A camera work on CAMERA track 2; track 1 stays empty.
    Document().SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 0, QStringLiteral("5"), 0, 0);
    Document().SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 1, QStringLiteral("10"), 0, 0);
    Document().SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 2, QStringLiteral("20"), 0, 0);

    // One inner list answers one dialog, in the order the dialogs open; here only the output
    // folder is asked for.
    lumotest::FileDialogAnswers dialogs({{Out()}});
    QVERIFY(AeCompBuilder().Build(false, nullptr));
    QCOMPARE(dialogs.Requests().size(), 1);
    const FileDialogRequest& request = dialogs.Requests().first();
    QCOMPARE(request.kind, FileDialogRequest::Directory);
    QCOMPARE(request.caption, QStringLiteral("Select the output folder"));
    QCOMPARE(request.directory, QStringLiteral("/nowhere"));
    QCOMPARE(request.options, int(QFileDialog::ShowDirsOnly | QFileDialog::DontUseCustomDirectoryIcons));
    QCOMPARE(PPrefInfo::Instance().LatestDir(FolderKey), Out());

    // After Effects got exactly the switches and the script.
    const QString build = CutFolder() + QStringLiteral("/build");
    const QString script = build + QStringLiteral("/s01c005.jsx");
    // The record holds one argument per line. It is read straight after Build, so this also needs
    // the program to have written it by the time Build returns.
    QCOMPARE(ReadAll(Record()), QStringLiteral("-m\n-r\n") + script + QLatin1Char('\n'));
    QCOMPARE(Entries(CutFolder()), QStringList{"build"});
    QCOMPARE(Entries(build), (QStringList{"footage", "s01c005.jsx", "s01c005.xdts"}));

    const QString xdts = ReadAll(build + QStringLiteral("/s01c005.xdts"));
    QVERIFY(xdts.startsWith(XdtsHeaderLine + QLatin1Char('\n')));
    // The JSON starts after the header line and its line break, hence the one added to the
    // header's length.
    const QJsonObject table = QJsonDocument::fromJson(xdts.mid(XdtsHeaderLine.size() + 1).toUtf8())
                                  .object()
                                  .value(QStringLiteral("timeTables"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
    QList<int> fieldIds;
    for (const QJsonValue& field : table.value(QStringLiteral("fields")).toArray())
        fieldIds << field.toObject().value(QStringLiteral("fieldId")).toInt();
    QCOMPARE(fieldIds, (QList<int>{4, 5}));

    QStringList dummies;
    for (int n = 1; n <= 12; ++n)
        dummies << QStringLiteral("dummy%1.png").arg(n, 6, 10, QLatin1Char('0'));
    // The exact list ends at dummy000012.png; had the 40 in the head rows or the 30 in the foot
    // rows been counted, more files would be here.
    QCOMPARE(Entries(build + QStringLiteral("/footage")), dummies);
    const QImage dummy(build + QStringLiteral("/footage/dummy000012.png"));
    QCOMPARE(dummy.size(), QSize(320, 320));
    QCOMPARE(dummy.pixelColor(0, 0), QColor(Qt::black));

    // The script's parameters: default resolutions give rate 1 and size 1.
    const QJsonObject parameters = aetest::RunHarness(QStringLiteral("params"), script);
    // The default is the opposite of what is expected, so a missing parameter fails the comparison
    // instead of passing as false. The -1 for TIME_TABLE_IDX does the same for 0.
    QCOMPARE(parameters.value(QStringLiteral("IS_USED_BASE_AEP")).toBool(true), false);
    QCOMPARE(parameters.value(QStringLiteral("CUT_NAME")).toString(), QStringLiteral("s01c005"));
    QCOMPARE(parameters.value(QStringLiteral("XDTS_FILE_PATH")).toString(), build + QStringLiteral("/s01c005.xdts"));
    QCOMPARE(parameters.value(QStringLiteral("DUMMY_FOLDER_PATH")).toString(), build + QStringLiteral("/footage"));
    QCOMPARE(parameters.value(QStringLiteral("AE_SAVE_FOLDER_PATH")).toString(), CutFolder());
    QCOMPARE(parameters.value(QStringLiteral("TIME_TABLE_IDX")).toInt(-1), 0);
    QCOMPARE(parameters.value(QStringLiteral("CAMERA_COORDINATE_RATE")).toDouble(), 1.0);
    QCOMPARE(parameters.value(QStringLiteral("NEW_WIDTH")).toDouble(), 2300.0);
    QCOMPARE(parameters.value(QStringLiteral("NEW_HEIGHT")).toDouble(), 1400.0);
    QCOMPARE(parameters.value(QStringLiteral("DIFF_LEFT")).toDouble(), 19.0);
    QCOMPARE(parameters.value(QStringLiteral("DIFF_TOP")).toDouble(), 224.0);

    // The script on the built folder: drawing n at frame n - 1 shows dummy n.
    const QJsonObject report = aetest::RunHarness(QStringLiteral("run"), script);
    QVERIFY(report.value(QStringLiteral("alerts")).toArray().isEmpty());
    QCOMPARE(report.value(QStringLiteral("saved")).toString(), CutFolder() + QStringLiteral("/s01c005.aep"));
    const QJsonObject a = aetest::LayerNamed(aetest::CompNamed(report, QStringLiteral("A")), QStringLiteral("A_comp"));
    QList<QPair<int, QJsonValue>> expected;
    // Each key pairs a frame with a time in seconds: drawing 1 gives frame 0 and 0, drawing 12
    // gives frame 11 and 11/24.
    for (int n = 1; n <= 12; ++n)
        expected.append({n - 1, (n - 1) / 24.0});
    QCOMPARE(aetest::Keys(a, QStringLiteral("Time Remap")), expected);
    // Track index 1 carries the name "2"; the empty first track must be left out.
    QCOMPARE(report.value(QStringLiteral("state")).toObject().value(QStringLiteral("mCameraTrackNames")).toArray(),
             QJsonArray{QStringLiteral("2")});
}

// The count is the highest number found on the tracks, not how many cells are filled, and it is 1
// when there is no number at all.
void TestAeCompBuilder::dummyDrawingCount_data() {
    QTest::addColumn<QStringList>("track0");
    QTest::addColumn<QStringList>("track1");
    QTest::addColumn<int>("count");
    QTest::newRow("numbers and symbols") << QStringList{"3", "SYMBOL_TICK_1", "12", "SYMBOL_NULL_CELL", "SYMBOL_HYPHEN"}
                                         << QStringList() << 12;
    QTest::newRow("no number") << QStringList{"SYMBOL_TICK_2", "SYMBOL_NULL_CELL"} << QStringList() << 1;
    QTest::newRow("empty sheet") << QStringList() << QStringList() << 1;
    // The whole text has to be a number: "12a" does not count as 12, which leaves 2 as the
    // highest.
    QTest::newRow("text is no number") << QStringList{"12a", "x", "2"} << QStringList() << 2;
    QTest::newRow("largest of all tracks") << QStringList{"4"} << QStringList{"", "9"} << 9;
    QTest::newRow("five digits") << QStringList{"12345"} << QStringList() << 12345;
}

void TestAeCompBuilder::dummyDrawingCount() {
    QFETCH(QStringList, track0);
    QFETCH(QStringList, track1);
    QFETCH(int, count);
    for (int i = 0; i < track0.size(); ++i)
        SetCell(0, Head + i, track0.at(i));
    for (int i = 0; i < track1.size(); ++i)
        SetCell(1, Head + i, track1.at(i));
    // Outside the time table's own frames.
    SetCell(2, Head - 1, QStringLiteral("99999"));
    SetCell(2, Head + 48, QStringLiteral("99999"));
    // The 99999 sits one row before and one row after the table's own frames. It is larger than
    // any count in the data, so taking in either row would show.
    QCOMPARE(DummyDrawingCount(Document(), Head), count);
}

// Scenes are filled with zeros to two characters and cuts to three, while longer texts are kept. A
// character that cannot stand in a file name becomes one underscore, so the length stays the same.
void TestAeCompBuilder::cutNames_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("name");
    QTest::newRow("padded") << "1"
                            << "5"
                            << "s01c005";
    QTest::newRow("long texts kept") << "123"
                                     << "45"
                                     << "s123c045";
    // Only the separator is replaced. The dots may stay, because after the leading "s" the name
    // can no longer mean the parent folder.
    QTest::newRow("parent folder") << "../x"
                                   << "5"
                                   << "s.._xc005";
    QTest::newRow("both separators") << "a/b"
                                     << "c\\d"
                                     << "sa_bcc_d";
    QTest::newRow("characters Windows forbids") << "1:2"
                                                << "<5>|?*\""
                                                << "s1_2c_5_____";
    // The dot, the space and the dot after 5 are replaced one by one, giving "5___"; that is
    // already longer than three characters, so no zero is added.
    QTest::newRow("trailing dot and space") << "1"
                                            << "5. ."
                                            << "s01c5___";
    QTest::newRow("control character") << "1\n"
                                       << "5"
                                       << "s1_c005";
    QTest::newRow("Japanese kept") << QString::fromUtf8("一") << "5" << QString::fromUtf8("s0一c005");
}

void TestAeCompBuilder::cutNames() {
    QFETCH(QString, scene);
    QFETCH(QString, cut);
    QFETCH(QString, name);
    QCOMPARE(AeCutName(scene, cut), name);
}

// A scene that reads like a path must not lead the build out of the chosen folder, and the folder,
// the files and CUT_NAME must all use the same cleaned name.
void TestAeCompBuilder::unsafeSceneStaysInside() {
    Document().SetScene(QStringLiteral("../x"));
    SetCell(0, Head, QStringLiteral("1"));
    const QStringList around = Entries(dir->path());
    lumotest::FileDialogAnswers dialogs({{Out()}});
    QVERIFY(AeCompBuilder().Build(false, nullptr));
    QCOMPARE(Entries(Out()), QStringList{"s.._xc005"});
    QVERIFY(QFileInfo(Out() + QStringLiteral("/s.._xc005/build/s.._xc005.xdts")).isFile());
    // Compared in name order: "record.txt" sorts after "out", the only entry there before the
    // build, so appending it gives the expected list.
    QCOMPARE(Entries(dir->path()), around + QStringList{"record.txt"});
    QCOMPARE(aetest::RunHarness(QStringLiteral("params"), Out() + QStringLiteral("/s.._xc005/build/s.._xc005.jsx"))
                 .value(QStringLiteral("CUT_NAME"))
                 .toString(),
             QStringLiteral("s.._xc005"));
}

// The cut folder is a link to a folder with its own build subfolder. Clearing the old cut folder
// through the link would delete keep.txt, so the link itself has to go.
void TestAeCompBuilder::linkedCutFolderRemovedAsLink() {
    const QString outside = dir->filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/build")));
    QVERIFY(WriteFile(outside + QStringLiteral("/build/keep.txt"), "keep"));
    QVERIFY(QFile::link(outside, CutFolder()));

    lumotest::FileDialogAnswers dialogs({{Out()}});
    lumotest::MessageBoxRecorder boxes(YesButton);
    QVERIFY(AeCompBuilder().Build(false, nullptr));
    QCOMPARE(boxes.Count(), 1);
    const MessageBoxRequest& question = boxes.Requests().first();
    QCOMPARE(question.icon, MessageIcon::Question);
    QCOMPARE(question.title, QStringLiteral("After Effects Assembly(New)"));
    QCOMPARE(question.text, Tr(QStringLiteral("MsgOverwriteDir")) + QStringLiteral("\n\n") + CutFolder());
    QCOMPARE(question.buttons, int(YesButton | NoButtonAnswer));

    // The link went, what it pointed to stayed, and the cut folder is a real one now.
    QCOMPARE(ReadAll(outside + QStringLiteral("/build/keep.txt")), QStringLiteral("keep"));
    QCOMPARE(Entries(outside + QStringLiteral("/build")), QStringList{"keep.txt"});
    QVERIFY(!QFileInfo(CutFolder()).isSymLink());
    QVERIFY(QFileInfo(CutFolder() + QStringLiteral("/build/s01c005.jsx")).isFile());
}

// Three builds into the same folder: the first finds nothing there, the second is answered No and
// the third Yes.
void TestAeCompBuilder::secondBuildAsks() {
    SetCell(0, Head, QStringLiteral("1"));
    {
        lumotest::FileDialogAnswers dialogs({{Out()}});
        QVERIFY(AeCompBuilder().Build(false, nullptr));
    }
    // The stray file tells the outcomes apart: it survives a No and is gone after a Yes, since the
    // old cut folder is replaced, not added to.
    QVERIFY(WriteFile(CutFolder() + QStringLiteral("/stray.txt"), "x"));
    // Removed so that a record found later can only come from a later run.
    QVERIFY(QFile::remove(Record()));
    {
        lumotest::FileDialogAnswers dialogs({{Out()}});
        lumotest::MessageBoxRecorder boxes(NoButtonAnswer);
        QVERIFY(!AeCompBuilder().Build(false, nullptr));
        QCOMPARE(boxes.Count(), 1);
        QVERIFY(QFile::exists(CutFolder() + QStringLiteral("/stray.txt")));
        QVERIFY(!QFile::exists(Record()));
    }
    lumotest::FileDialogAnswers dialogs({{Out()}});
    lumotest::MessageBoxRecorder boxes(YesButton);
    QVERIFY(AeCompBuilder().Build(false, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(Entries(CutFolder()), QStringList{"build"});
    QVERIFY(QFile::exists(Record()));
}

// Each row leaves one path unset, or none, so that a different dialog is the first to open. The
// dialogs column is 1 throughout: the first cancel must end the build without asking for the next
// path.
void TestAeCompBuilder::cancelsEndQuietly_data() {
    QTest::addColumn<bool>("useBase");
    QTest::addColumn<bool>("executableSet");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("executable dialog") << false << false << 1;
    QTest::newRow("base project dialog") << true << true << 1;
    QTest::newRow("output folder dialog") << false << true << 1;
}

void TestAeCompBuilder::cancelsEndQuietly() {
    QFETCH(bool, useBase);
    QFETCH(bool, executableSet);
    QFETCH(int, dialogs);
    if (!executableSet)
        PPrefInfo::Instance().SetLatestPath(ExecutableKey, dir->filePath(QStringLiteral("missing/AfterFX")));
    // Every dialog is cancelled; the unexpected-box guard fails the test on any box.
    lumotest::FileDialogAnswers answers;
    QVERIFY(!AeCompBuilder().Build(useBase, nullptr));
    QCOMPARE(answers.Requests().size(), dialogs);
    // Cancelling must leave no half-made cut folder behind.
    QVERIFY(Entries(Out()).isEmpty());
    QVERIFY(!QFile::exists(Record()));
}

// The order of the answers is part of the test: the program first, then the base project, then the
// output folder.
void TestAeCompBuilder::missingPathsAreAskedFor() {
    SetCell(0, Head, QStringLiteral("1"));
    PPrefInfo& prefs = PPrefInfo::Instance();
    // A folder is no program.
    prefs.SetLatestPath(ExecutableKey, dir->path() + QLatin1Char('/'));
    const QString base = dir->filePath(QStringLiteral("base.aep"));
    QVERIFY(WriteFile(base, "aep"));
    lumotest::FileDialogAnswers dialogs({{StandIn}, {base}, {Out()}});
    QVERIFY(AeCompBuilder().Build(true, nullptr));
    QCOMPARE(dialogs.Requests().size(), 3);
    const FileDialogRequest& program = dialogs.Requests().at(0);
    QCOMPARE(program.kind, FileDialogRequest::OpenFile);
    QCOMPARE(program.caption, QStringLiteral("Set After Effects path"));
    // Programs carry no suffix here: every file is listed.
    QCOMPARE(program.filter, QStringLiteral("After Effects(*)"));
    const FileDialogRequest& project = dialogs.Requests().at(1);
    QCOMPARE(project.caption, QStringLiteral("Set After Effects base project"));
    QCOMPARE(project.filter, QStringLiteral("After Effects(*.aep)"));
    QCOMPARE(prefs.LatestFilePath(ExecutableKey), StandIn);
    QCOMPARE(prefs.LatestFilePath(BaseKey), base);
    // Once stored, nothing is asked but the folder.
    QVERIFY(QFile::remove(Record()));
    lumotest::FileDialogAnswers again({{Out()}});
    // The first build left its cut folder behind, so the second asks whether to overwrite it and
    // needs this Yes.
    lumotest::MessageBoxRecorder boxes(YesButton);
    QVERIFY(AeCompBuilder().Build(true, nullptr));
    QCOMPARE(again.Requests().size(), 1);
    QVERIFY(QFile::exists(Record()));
}

// In the first row the program is a file that cannot be run; in the second the file is never
// created.
void TestAeCompBuilder::startFailureReported_data() {
    QTest::addColumn<bool>("exists");
    QTest::newRow("not a program") << true;
    // Chosen in the dialog, then gone before the start.
    QTest::newRow("missing program") << false;
}

void TestAeCompBuilder::startFailureReported() {
    QFETCH(bool, exists);
    SetCell(0, Head, QStringLiteral("1"));
    const QString program = dir->filePath(QStringLiteral("AfterFX"));
    QList<QStringList> answers{{Out()}};
    if (exists) {
        QVERIFY(WriteFile(program, "plain text"));
        // An existing file is taken as the stored path without a dialog, so the failure comes only
        // when it is started.
        PPrefInfo::Instance().SetLatestPath(ExecutableKey, program);
    } else {
        PPrefInfo::Instance().SetLatestPath(ExecutableKey, dir->path() + QLatin1Char('/'));
        // The program's dialog opens before the folder's, so its answer goes to the front. The
        // rows therefore expect one and two dialogs.
        answers.prepend({program});
    }
    lumotest::FileDialogAnswers dialogs(answers);
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!AeCompBuilder().Build(false, nullptr));
    QCOMPARE(dialogs.Requests().size(), answers.size());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Requests().first().icon, MessageIcon::Warning);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("After Effects Assembly(New)"));
    QCOMPARE(boxes.LastText(), QStringLiteral("After Effects Failed to assemble.\n\n") + program);
    // A null pointer means no override cursor is left, so the failed build must not leave a busy
    // cursor on the application.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestAeCompBuilder::unwritableDummyStopsBeforeStart() {
    // Drawing 2 calls for two dummies, so the first can be written before the second hits the
    // blocked path.
    SetCell(0, Head, QStringLiteral("2"));
    const QString blocked = CutFolder() + QStringLiteral("/build/footage/dummy000002.png");
    // The first turn of the event loop comes once the footage folder is made, before the drawings:
    // a folder where a drawing goes makes it unwritable (whoever runs the test).
    QTimer::singleShot(0, [blocked] { QDir().mkpath(blocked); });
    lumotest::FileDialogAnswers dialogs({{Out()}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!AeCompBuilder().Build(false, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("After Effects Assembly(New)"));
    // Texts has no entry for this message, so the expected text is fetched through Tr instead of
    // being spelled out.
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileOpenErr")) + QStringLiteral("\n\n") + blocked);
    // The error has to stop the build before the program is started, not merely be reported.
    QVERIFY(!QFile::exists(Record()));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// With the base project stored in advance only the folder is asked for, and a resolution other
// than the default shows the scaling that a rate of 1 would hide.
void TestAeCompBuilder::baseProjectBuild() {
    SetCell(0, Head, QStringLiteral("1"));
    const QString base = dir->filePath(QStringLiteral("base.aep"));
    QVERIFY(WriteFile(base, "aep"));
    PPrefInfo::Instance().SetLatestPath(BaseKey, base);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppAfterEffectsDpi"), 350);
    lumotest::FileDialogAnswers dialogs({{Out()}});
    QVERIFY(AeCompBuilder().Build(true, nullptr));
    const QJsonObject parameters =
        aetest::RunHarness(QStringLiteral("params"), CutFolder() + QStringLiteral("/build/s01c005.jsx"));
    QCOMPARE(parameters.value(QStringLiteral("IS_USED_BASE_AEP")).toBool(), true);
    QCOMPARE(parameters.value(QStringLiteral("BASE_AEP_FILE_PATH")).toString(), base);
    // 350 over the working 200 dpi is 1.75. The sizes follow from it: 2300 becomes 4025 and the
    // left offset 19 becomes 33.25, all exact in binary, so they can be compared directly.
    QCOMPARE(parameters.value(QStringLiteral("CAMERA_COORDINATE_RATE")).toDouble(), 1.75);
    QCOMPARE(parameters.value(QStringLiteral("NEW_WIDTH")).toDouble(), 4025.0);
    QCOMPARE(parameters.value(QStringLiteral("DIFF_LEFT")).toDouble(), 33.25);
}

// The .moc file is included below because the Q_OBJECT class is declared in a source file, not in
// a header.
LUMO_TEST_MAIN(TestAeCompBuilder)
#include "tst_ae_comp_builder.moc"
