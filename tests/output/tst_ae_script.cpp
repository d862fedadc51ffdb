#include "ae_test_support.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/files/ptext_file.h"
#include "core/text/text_catalogue.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "output/ae_comp_builder.h"
#include "output/ae_script.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace application;
using namespace vask;
using aetest::CompNamed;
using aetest::Keys;
using aetest::LayerNamed;
using aetest::ScopedLanguage;

namespace {

// Rows in front of the first frame. Frame f is stored in row Head + f, so frame 0 is row 24, and
// rows below 24 hold the head.
constexpr int Head = 24;

// The length is split into whole seconds and left-over frames for SetDuration: at 24 frames per
// second, 1000 frames become 41 seconds and 16 frames.
std::unique_ptr<LumoDocument> NewTable(int frames) {
    auto document = std::make_unique<LumoDocument>(100, 300, std::array<int, 6>{0, 1, 2, 3, 4, 5}, FieldIdMap);
    document->AddTimeTable(QStringLiteral("t"), 0, -1, Head, Head, true);
    document->SetCurrentTimeTableIndex(0);
    document->SetDuration(frames / FramesPerSecond, frames % FramesPerSecond);
    return document;
}

// Tracks count from 0 and frame counts from the first row after the head, so frame 3 is written to
// row 27.
void SetCell(LumoDocument& document, int track, int frame, const QString& value) {
    document.SetCellValue(CellFieldId, track, 0, Head + frame, 0, 0, value, 0, 0);
}

// Each list position becomes the value index within one cell. A short list leaves the later values
// unwritten, which is how the tests make works without a scale, rotation or anchor.
void SetCamera(LumoDocument& document, int track, int frame, const QStringList& values) {
    for (int i = 0; i < values.size(); ++i)
        document.SetCellValue(CameraFieldId, track, 0, Head + frame, 0, i, values.at(i), 0, 0);
}

// The sheet of the harness test: 48 frames, CELL tracks that are used, skipped, empty or start on
// a head dummy, and camera works on CAMERA track 2 after an empty track 1.
std::unique_ptr<LumoDocument> HarnessDocument() {
    auto document = NewTable(48);
    LumoDocument& d = *document;
    const QStringList names{"A", "act", "Key_ACT", "ACTION", "N", "F", "H"};
    for (int track = 0; track < names.size(); ++track)
        d.SetTrackName(CellFieldId, track, names.at(track));
    // Track A mixes the cases of a used track: drawings 1, 2 and 3, a null cell at frame 6 between
    // two drawings, and a tick at frame 12 after the last one.
    SetCell(d, 0, 0, QStringLiteral("1"));
    SetCell(d, 0, 3, QStringLiteral("2"));
    SetCell(d, 0, 6, NullCellToken);
    SetCell(d, 0, 9, QStringLiteral("3"));
    SetCell(d, 0, 12, Tick1Token);
    // Tracks act and Key_ACT get a real drawing, so only their names can be the reason that they
    // are left out.
    SetCell(d, 1, 0, QStringLiteral("1"));
    SetCell(d, 2, 0, QStringLiteral("1"));
    // ACTION has nothing on frames 0 to 3, so its layer must start hidden.
    SetCell(d, 3, 4, QStringLiteral("2"));
    // N holds only null cells, while F at index 5 gets no cell at all; both must count as empty.
    SetCell(d, 4, 0, NullCellToken);
    SetCell(d, 4, 5, NullCellToken);
    // Row 20 lies in the head, four rows before frame 0. Drawing 5 placed there must show up on
    // frame 0 in the result.
    d.SetCellValue(CellFieldId, 6, 0, Head - 4, 0, 0, QStringLiteral("5"), 0, 0);
    SetCell(d, 6, 10, QStringLiteral("6"));
    // Code, x, y, scale, rotation, anchor x, anchor y.
    SetCamera(d, 1, 2, {"5", "10", "20", "50", "30", "0", "0"});
    // Only the code is given, so frame 5 must make no key.
    SetCamera(d, 1, 5, {"7"});
    // The position is valid but the scale is 0, so frame 7 may make a position key and no scale
    // key.
    SetCamera(d, 1, 7, {"5", "1", "2", "0"});
    // One non-numeric coordinate is enough to drop the whole position key, although y is valid.
    SetCamera(d, 1, 9, {"5", "x", "2"});
    return document;
}

// Exports into a string first, then saves it behind the XDTS header line. The result is that of
// the save.
bool WriteXdts(LumoDocument& document, const QString& path) {
    QString body;
    document.ExportXdtsAllFields(body, false, true, QString(), false, false);
    return SaveTextFile(path, XdtsHeaderLine, QString(), body, nullptr);
}

// A build folder's inputs in dir: the XDTS of the document and a footage folder of 3 drawings.
AeScriptParameters BuildInputs(const QTemporaryDir& dir, LumoDocument& document) {
    AeScriptParameters parameters;
    parameters.xdtsPath = dir.filePath(QStringLiteral("s01c005.xdts"));
    parameters.footageFolder = dir.filePath(QStringLiteral("footage"));
    parameters.saveFolder = dir.filePath(QStringLiteral("cut"));
    parameters.cutName = QStringLiteral("s01c005");
    // Only the path is set here. Tests that use a base project create the file themselves, so that
    // its absence can be tested too.
    parameters.baseAepPath = dir.filePath(QStringLiteral("base.aep"));
    // The folder must exist before the drawings are made, because QFile creates a file but not its
    // parent folder.
    QDir().mkpath(parameters.footageFolder);
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The names run from dummy000001.png to dummy000003.png.
    for (int i = 1; i <= 3; ++i)
        QFile(parameters.footageFolder + QStringLiteral("/dummy00000%1.png").arg(i)).open(QIODevice::WriteOnly);
    WriteXdts(document, parameters.xdtsPath);
    return parameters;
}

// Returns an empty string when the script can't be written, so a caller can tell failure from the
// path alone.
QString ScriptFile(const QTemporaryDir& dir, const AeScriptParameters& parameters) {
    const QString path = dir.filePath(QStringLiteral("s01c005.jsx"));
    return AeCompBuilder::WriteScript(path, parameters, nullptr) ? path : QString();
}

// Wraps two numbers as a JSON array, the form in which the report gives positions, scales and
// anchors, so that key lists compare directly.
QJsonValue Pair(double x, double y) {
    return QJsonArray{x, y};
}

using KeyList = QList<QPair<int, QJsonValue>>;

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row and reads its columns with QFETCH; column names
// and types must match in both.
class TestAeScript : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void literalsComeBackEqual_data();
    void literalsComeBackEqual();
    void parameterNumbers_data();
    void parameterNumbers();
    void remapAndCameraKeys();
    void languageNames_data();
    void languageNames();
    void baseProject_data();
    void baseProject();
    void missingInputsStop_data();
    void missingInputsStop();
    void unwritableScript();
};

// Runs once before the tests. A failure here makes Qt Test skip them, so a missing node gives one
// clear message instead of many failed reports.
void TestAeScript::initTestCase() {
    QVERIFY2(!aetest::NodeProgram().isEmpty(), "node is installed by tools/setup-debian.sh");
    // Gives the title of the error box a Japanese and an English text, which unwritableScript
    // later looks up through Tr.
    TextCatalogue::Instance().Add(QStringLiteral("MsgBuildAfterEffectsErr"), QStringLiteral("失敗"),
                                  QStringLiteral("After Effects Failed to assemble."));
}

// Each row holds characters that could break a script literal or be changed on the way through the
// file and node.
void TestAeScript::literalsComeBackEqual_data() {
    QTest::addColumn<QString>("value");
    // The value ends in a backslash, which would escape the closing quote if it were written
    // unescaped.
    QTest::newRow("quotes and backslashes") << QStringLiteral("C:\\it's\\a \"b\"\\");
    QTest::newRow("line breaks") << QStringLiteral("a\nb\r\nc\rd");
    // Older JavaScript treats these two characters as line ends, so they can't stand raw inside a
    // string literal there.
    QTest::newRow("U+2028 and U+2029") << QString::fromUtf8("x\u2028y\u2029z");
    // The script opens with a block comment, and this text would close one early if it were copied
    // into it.
    QTest::newRow("comment end") << QStringLiteral("*/ /* x");
    // The NUL is joined as a QChar and counts in the length, so the expected string has seven
    // characters and a cut at the NUL would be noticed.
    QTest::newRow("control characters") << (QStringLiteral("a") + QChar(0) + QChar(1) + QChar(0x7f) + QChar(0x85) +
                                            QStringLiteral("\tb"));
    // The emoji takes two UTF-16 units, so a conversion that handles units one by one could split
    // it.
    QTest::newRow("Japanese and beyond the BMP") << QString::fromUtf8("日本 \U0001F600/");
}

// Writes the value into five parameters, lets node evaluate the script's variables and expects the
// same strings back.
void TestAeScript::literalsComeBackEqual() {
    QFETCH(QString, value);
    QTemporaryDir dir;
    AeScriptParameters parameters;
    parameters.useBaseAep = true;
    // The digits 1 to 4 make the paths differ, so two swapped parameters fail the comparison. The
    // cut name stays without a digit, so that the value's own last character meets the closing
    // quote.
    parameters.baseAepPath = value + QLatin1Char('1');
    parameters.xdtsPath = value + QLatin1Char('2');
    parameters.saveFolder = value + QLatin1Char('3');
    parameters.footageFolder = value + QLatin1Char('4');
    parameters.cutName = value;
    const QString script = ScriptFile(dir, parameters);
    QVERIFY(!script.isEmpty());

    // Syntax is checked first, so a broken literal is reported with node's own error rather than
    // as a value mismatch.
    const aetest::NodeResult check = aetest::CheckSyntax(script);
    QVERIFY2(check.exitCode == 0, check.error.constData());
    const QJsonObject values = aetest::RunHarness(QStringLiteral("params"), script);
    QCOMPARE(values.value(QStringLiteral("IS_USED_BASE_AEP")).toBool(), true);
    QCOMPARE(values.value(QStringLiteral("BASE_AEP_FILE_PATH")).toString(), value + QLatin1Char('1'));
    QCOMPARE(values.value(QStringLiteral("XDTS_FILE_PATH")).toString(), value + QLatin1Char('2'));
    QCOMPARE(values.value(QStringLiteral("AE_SAVE_FOLDER_PATH")).toString(), value + QLatin1Char('3'));
    QCOMPARE(values.value(QStringLiteral("DUMMY_FOLDER_PATH")).toString(), value + QLatin1Char('4'));
    QCOMPARE(values.value(QStringLiteral("CUT_NAME")).toString(), value);
}

void TestAeScript::parameterNumbers_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("sizeFactor");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("default resolutions") << 1.0 << 1.0
                                         << QStringList{"var CAMERA_COORDINATE_RATE = 1;", "var NEW_WIDTH = 2300;",
                                                        "var NEW_HEIGHT = 1400;", "var DIFF_LEFT = 19;",
                                                        "var DIFF_TOP = 224;"};
    // The size factor scales the dimensions and the offsets: 2300 * 0.72 = 1656, 1400 * 0.72 =
    // 1008, 19 * 0.72 = 13.68 and 224 * 0.72 = 161.28.
    QTest::newRow("144 dpi material") << 0.72 << 0.72
                                      << QStringList{"var CAMERA_COORDINATE_RATE = 0.72;", "var NEW_WIDTH = 1656;",
                                                     "var NEW_HEIGHT = 1008;", "var DIFF_LEFT = 13.68;",
                                                     "var DIFF_TOP = 161.28;"};
    // Rate and size factor differ only in this row, so it shows which one drives what: the rate
    // gives 0.333333, while the factor gives 2300 * 1.75 = 4025 and 19 * 1.75 = 33.25.
    QTest::newRow("six significant digits")
        << 1.0 / 3.0 << 1.75
        << QStringList{"var CAMERA_COORDINATE_RATE = 0.333333;", "var NEW_WIDTH = 4025;", "var DIFF_LEFT = 33.25;"};
}

// Works on the returned text, so the exact spelling of the numbers is checked, which evaluating
// the script would hide.
void TestAeScript::parameterNumbers() {
    QFETCH(double, rate);
    QFETCH(double, sizeFactor);
    QFETCH(QStringList, lines);
    AeScriptParameters parameters;
    parameters.cameraCoordinateRate = rate;
    parameters.sizeFactor = sizeFactor;
    parameters.leftOffset = 19;
    parameters.topOffset = 224;
    parameters.sheetIndex = 3;
    const QString script = AeAssemblyScript(parameters, true);
    // The line breaks on both sides demand a whole line, so a longer number such as 23000 can't
    // pass for 2300.
    for (const QString& line : lines)
        QVERIFY2(script.contains(QLatin1Char('\n') + line + QLatin1Char('\n')), qPrintable(line));
    QVERIFY(script.contains(QStringLiteral("\nvar IS_USED_BASE_AEP = false\n")));
    // A sheet index of 3 must reach the sheet variable alone; the table index on the next line
    // stays 0.
    QVERIFY(script.contains(QStringLiteral("\nvar TIME_SHEET_IDX = 3;\nvar TIME_TABLE_IDX = 0;\n")));
    QVERIFY(script.startsWith(QStringLiteral("/* Category: Any Project\n")));
}

// Builds the harness sheet without a base project and checks the saved project track by track:
// first the run itself, then the cell layers, then the camera nulls.
void TestAeScript::remapAndCameraKeys() {
    QTemporaryDir dir;
    auto document = HarnessDocument();
    AeScriptParameters parameters = BuildInputs(dir, *document);
    // Without offsets an anchor of 0 stays 0.
    parameters.leftOffset = 0;
    parameters.topOffset = 0;
    // The layer and effect names looked up below are the English ones.
    const ScopedLanguage english(TextCatalogue::English);
    const QString script = ScriptFile(dir, parameters);
    // One effect is reported as missing, and the run must still finish without an alert.
    const QJsonObject report =
        aetest::RunHarness(QStringLiteral("run"), script, QJsonObject{{"missingEffects", QJsonArray{"OLM Smoother"}}});
    // Must come before the other checks: an empty report would also give an empty alert list and
    // pass the next line.
    QVERIFY(!report.isEmpty());
    QVERIFY(report.value(QStringLiteral("alerts")).toArray().isEmpty());
    QCOMPARE(report.value(QStringLiteral("exitAfterLaunchAndEval")).toBool(), true);
    QCOMPARE(report.value(QStringLiteral("saved")).toString(), parameters.saveFolder + QStringLiteral("/s01c005.aep"));
    QCOMPARE(report.value(QStringLiteral("timeDisplayType")).toString(), QStringLiteral("FRAMES"));

    // Empty and null-only tracks, ACT and _ACT tracks make nothing; ACTION stays.
    const QJsonObject state = report.value(QStringLiteral("state")).toObject();
    QCOMPARE(state.value(QStringLiteral("mDuration")).toInt(), 48);
    QCOMPARE(state.value(QStringLiteral("mTrackNames")).toArray(), (QJsonArray{"A", "ACTION", "H"}));
    // Compares order as well as names. Each used track gives two compositions, one with the suffix
    // _comp and one without.
    QCOMPARE(aetest::CompNames(report),
             (QStringList{"s01c005", "camera", "A_comp", "ACTION_comp", "H_comp", "A", "ACTION", "H"}));
    const QJsonObject target = CompNamed(report, QStringLiteral("s01c005"));
    QCOMPARE(target.value(QStringLiteral("width")).toDouble(), 2300.0);
    QCOMPARE(target.value(QStringLiteral("duration")).toDouble(), 2.0);
    QCOMPARE(LayerNamed(target, QStringLiteral("H")).isEmpty(), false);
    // The last used track is expected as the first layer of the main composition.
    QCOMPARE(target.value(QStringLiteral("layers")).toArray().at(0).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("H"));

    // Drawing n at frame idx: a remap key at idx / 24 of (n - 1) / 24; a null cell hides, a tick
    // keeps the drawing.
    const QJsonObject a = LayerNamed(CompNamed(report, QStringLiteral("A")), QStringLiteral("A_comp"));
    // Drawing 2 at frame 3 gives 1 / 24 and drawing 3 at frame 9 gives 2 / 24. The null cell at
    // frame 6 makes no remap key; it appears only in the opacity keys below.
    QCOMPARE(Keys(a, QStringLiteral("Time Remap")), (KeyList{{0, 0.0}, {3, 1.0 / 24}, {9, 2.0 / 24}}));
    // Opacity changes at frame 6, where the null cell hides the layer, and at frame 9, where
    // drawing 3 shows it again. The drawing change at frame 3 and the tick at frame 12 add
    // nothing.
    QCOMPARE(Keys(a, QStringLiteral("opacity")), (KeyList{{0, 100.0}, {6, 0.0}, {9, 100.0}}));
    QCOMPARE(a.value(QStringLiteral("inPoint")).toDouble(), 0.0);
    QCOMPARE(a.value(QStringLiteral("outPoint")).toDouble(), 2.0);
    QVERIFY(aetest::AllKeysHeldNumbers(a));
    QCOMPARE(a.value(QStringLiteral("effects")).toArray().at(0).toObject(),
             (QJsonObject{{"name", "Color Key"}, {"value", QJsonArray{1, 1, 1}}}));
    QVERIFY(a.value(QStringLiteral("timeRemapEnabled")).toBool());
    // The adjustment layer must exist even though its effect is missing in this run.
    const QJsonObject adjustment =
        LayerNamed(CompNamed(report, QStringLiteral("A")), QStringLiteral("Adjustment Layer"));
    QVERIFY(adjustment.value(QStringLiteral("adjustmentLayer")).toBool());

    // A first empty value starts hidden until the first drawing.
    const QJsonObject action = LayerNamed(CompNamed(report, QStringLiteral("ACTION")), QStringLiteral("ACTION_comp"));
    // The first drawing is number 2 at frame 4, hence 1 / 24 there. The key of 0 at frame 0 is
    // covered by the opacity of 0.
    QCOMPARE(Keys(action, QStringLiteral("Time Remap")), (KeyList{{0, 0.0}, {4, 1.0 / 24}}));
    QCOMPARE(Keys(action, QStringLiteral("opacity")), (KeyList{{0, 0.0}, {4, 100.0}}));
    // The in point is in seconds, 4 / 24, so multiplying and rounding gives back the whole frame.
    QCOMPARE(qRound(action.value(QStringLiteral("inPoint")).toDouble() * 24), 4);
    QCOMPARE(action.value(QStringLiteral("outPoint")).toDouble(), 2.0);

    // A head dummy drawing stands on the first frame.
    const QJsonObject h = LayerNamed(CompNamed(report, QStringLiteral("H")), QStringLiteral("H_comp"));
    // Drawing 5 from row 20 is keyed at frame 0 with 4 / 24, and drawing 6 at frame 10 with 5 /
    // 24.
    QCOMPARE(Keys(h, QStringLiteral("Time Remap")), (KeyList{{0, 4.0 / 24}, {10, 5.0 / 24}}));

    // CAMERA track 2 is named by its own track number although track 1 is left out; missing,
    // non-numeric and zero scale values make no key; an anchor of 0 is keyed.
    QCOMPARE(state.value(QStringLiteral("mCameraTrackNames")).toArray(), (QJsonArray{"2"}));
    const QJsonObject camera = CompNamed(report, QStringLiteral("camera"));
    const QJsonObject null = LayerNamed(camera, QStringLiteral("2"));
    QVERIFY(aetest::AllKeysHeldNumbers(null));
    // The values are taken from the composition size of 2300 by 1400: (10, 20) gives (2290, 1380)
    // and (1, 2) gives (2299, 1398). Frame 5 has no position and frame 9 has a bad one.
    QCOMPARE(Keys(null, QStringLiteral("position")), (KeyList{{2, Pair(2290, 1380)}, {7, Pair(2299, 1398)}}));
    // A scale of 50 comes out as 200, the inverse percentage, for which a scale of 0 would have no
    // result.
    QCOMPARE(Keys(null, QStringLiteral("scale")), (KeyList{{2, Pair(200, 200)}}));
    // The sign flips, so 30 on the sheet becomes -30 on the null.
    QCOMPARE(Keys(null, QStringLiteral("rotation")), (KeyList{{2, -30.0}}));
    QCOMPARE(Keys(null, QStringLiteral("anchorPoint")), (KeyList{{2, Pair(0, 0)}}));
    QCOMPARE(null.value(QStringLiteral("parent")).toString(), QStringLiteral("2 for center moving"));
    const QJsonObject center = LayerNamed(camera, QStringLiteral("2 for center moving"));
    // The parent null takes the first position of the track as a fixed value and has no keys of
    // its own.
    QCOMPARE(center.value(QStringLiteral("position")), Pair(2290, 1380));
    QVERIFY(center.value(QStringLiteral("keys")).toObject().isEmpty());
}

void TestAeScript::languageNames_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("colorKey");
    QTest::addColumn<QString>("adjustmentLayer");
    QTest::addColumn<QString>("centerNull");
    QTest::newRow("English") << int(TextCatalogue::English) << "Color Key"
                             << "Adjustment Layer"
                             << "2 for center moving";
    QTest::newRow("Japanese") << int(TextCatalogue::Japanese) << QString::fromUtf8("カラーキー")
                              << QString::fromUtf8("調整レイヤー") << QString::fromUtf8("2中心移動用");
}

// Runs the same sheet in both languages and finds the layers by their translated names, so a wrong
// name shows up as a missing layer.
void TestAeScript::languageNames() {
    QFETCH(int, language);
    QFETCH(QString, colorKey);
    QFETCH(QString, adjustmentLayer);
    QFETCH(QString, centerNull);
    QTemporaryDir dir;
    auto document = HarnessDocument();
    const AeScriptParameters parameters = BuildInputs(dir, *document);
    const ScopedLanguage scoped(language);
    const QJsonObject report = aetest::RunHarness(QStringLiteral("run"), ScriptFile(dir, parameters));
    const QJsonObject comp = CompNamed(report, QStringLiteral("A"));
    // A missing layer or effect yields empty JSON values down the chain, so it ends as an empty
    // string and fails the comparison.
    QCOMPARE(LayerNamed(comp, QStringLiteral("A_comp"))
                 .value(QStringLiteral("effects"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("name"))
                 .toString(),
             colorKey);
    QVERIFY(!LayerNamed(comp, adjustmentLayer).isEmpty());
    // OLM Smoother is added where After Effects has it.
    QCOMPARE(LayerNamed(comp, adjustmentLayer)
                 .value(QStringLiteral("effects"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("name")),
             QJsonValue(QStringLiteral("OLM Smoother")));
    QVERIFY(!LayerNamed(CompNamed(report, QStringLiteral("camera")), centerNull).isEmpty());
}

// The number after F is the length plus 8 frames, padded to at least three digits: 144 gives 152,
// 8 gives 016, and 1000 gives 1008 with its four digits kept.
void TestAeScript::baseProject_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("finalName");
    QTest::newRow("144 frames") << 144 << "s01c005_v01_F152";
    QTest::newRow("1000 frames") << 1000 << "s01c005_v01_F1008";
    QTest::newRow("8 frames") << 8 << "s01c005_v01_F016";
}

// Builds into an existing project whose items carry the placeholder cut s00c000, and expects them
// under the real cut name with adjusted lengths.
void TestAeScript::baseProject() {
    QFETCH(int, frames);
    QFETCH(QString, finalName);
    QTemporaryDir dir;
    auto document = NewTable(frames);
    SetCell(*document, 0, 0, QStringLiteral("1"));
    // With three values the work has a position but no scale, rotation or anchor.
    SetCamera(*document, 0, 1, {"5", "10", "20"});
    AeScriptParameters parameters = BuildInputs(dir, *document);
    parameters.useBaseAep = true;
    // The file only has to exist, so it stays empty; the project's items come from the JSON below.
    QVERIFY(QFile(parameters.baseAepPath).open(QIODevice::WriteOnly));
    const QJsonObject base{
        {"baseItems", QJsonArray{QJsonObject{{"name", "#2 camera_s00c000"}, {"layers", QJsonArray{"bg", "s00c000_fr"}}},
                                 QJsonObject{{"name", "s00c000_fr"}, {"width", 1920}, {"height", 1080}},
                                 QJsonObject{{"name", "s00c000_v01_F000"}}}}};
    const QJsonObject report = aetest::RunHarness(QStringLiteral("run"), ScriptFile(dir, parameters), base);
    QVERIFY(report.value(QStringLiteral("alerts")).toArray().isEmpty());
    QCOMPARE(report.value(QStringLiteral("opened")).toString(), parameters.baseAepPath);
    const QJsonObject last = CompNamed(report, finalName);
    QVERIFY2(!last.isEmpty(), qPrintable(aetest::CompNames(report).join(QLatin1Char(','))));
    // The final composition is 8 frames longer than the sheet, while the one ending in _fr,
    // checked next, has exactly the sheet's length.
    QCOMPARE(qRound(last.value(QStringLiteral("duration")).toDouble() * 24), frames + 8);
    const QJsonObject target = CompNamed(report, QStringLiteral("s01c005_fr"));
    QCOMPARE(qRound(target.value(QStringLiteral("duration")).toDouble() * 24), frames);
    // The new compositions take the base's size.
    QCOMPARE(CompNamed(report, QStringLiteral("A")).value(QStringLiteral("width")).toDouble(), 1920.0);
    // The camera null goes below the camera composition's second layer.
    const QJsonArray cameraLayers =
        CompNamed(report, QStringLiteral("#2 camera_s01c005")).value(QStringLiteral("layers")).toArray();
    QCOMPARE(cameraLayers.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("bg"));
    // The base supplies two layers, bg and the _fr composition; the other two fit the null and
    // center null of the single camera track.
    QVERIFY(cameraLayers.size() == 4);
}

void TestAeScript::missingInputsStop_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("alertStart");
    QTest::newRow("base project") << "base"
                                  << QString::fromUtf8(
                                         "雛形となるaepファイルが見つかりません。\n処理を終了します。\n\n");
    QTest::newRow("XDTS file") << "xdts" << QString::fromUtf8("lumoファイルが見つかりません。\n処理を終了します。\n\n");
    QTest::newRow("footage folder") << "footage" << QString::fromUtf8("ダミー素材フォルダが見つかりません。");
    // Here the base file exists but holds no items, so opening it works and the search for the
    // composition fails.
    QTest::newRow("target composition") << "target"
                                        << QString::fromUtf8("タイムリマップを行うコンポが見つかりません。");
}

void TestAeScript::missingInputsStop() {
    QFETCH(QString, missing);
    QFETCH(QString, alertStart);
    QTemporaryDir dir;
    auto document = NewTable(24);
    SetCell(*document, 0, 0, QStringLiteral("1"));
    AeScriptParameters parameters = BuildInputs(dir, *document);
    // The base and target rows need the base project path; the other two build without it.
    parameters.useBaseAep = missing == QStringLiteral("base") || missing == QStringLiteral("target");
    if (missing != QStringLiteral("base"))
        QVERIFY(QFile(parameters.baseAepPath).open(QIODevice::WriteOnly));
    // BuildInputs has already made the file, so it must be removed afterwards, and the removal is
    // checked because a file left behind would turn the row into a normal build.
    if (missing == QStringLiteral("xdts"))
        QVERIFY(QFile::remove(parameters.xdtsPath));
    if (missing == QStringLiteral("footage"))
        QVERIFY(QDir(parameters.footageFolder).removeRecursively());
    const QJsonObject report = aetest::RunHarness(QStringLiteral("run"), ScriptFile(dir, parameters),
                                                  QJsonObject{{"baseItems", QJsonArray{}}});
    const QJsonArray alerts = report.value(QStringLiteral("alerts")).toArray();
    // One alert means that the script stops at the first missing input. The size is checked before
    // the first element is read.
    QCOMPARE(alerts.size(), 1);
    // Only the start is compared, so details that follow the message may vary.
    QVERIFY2(alerts.at(0).toString().startsWith(alertStart), qPrintable(alerts.at(0).toString()));
    // The report must hold an explicit null: a key that is absent reads as undefined, for which
    // isNull is false.
    QVERIFY(report.value(QStringLiteral("saved")).isNull());
    // After Effects still quits by itself, which ends the build's wait.
    QCOMPARE(report.value(QStringLiteral("exitAfterLaunchAndEval")).toBool(), true);
}

void TestAeScript::unwritableScript() {
    QTemporaryDir dir;
    // Has to exist before WriteScript runs, so that it is there to record the box.
    lumotest::MessageBoxRecorder boxes;
    // The folder named missing is not created, so the file can't be opened for writing.
    const QString path = dir.filePath(QStringLiteral("missing/s01c005.jsx"));
    QVERIFY(!AeCompBuilder::WriteScript(path, AeScriptParameters(), nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("MsgBuildAfterEffectsErr")));
    QVERIFY(boxes.LastText().startsWith(Tr(QStringLiteral("MsgFileOpenErr"))));
    QVERIFY(boxes.LastText().endsWith(path));
}

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included here as
// well for the test to link.
LUMO_TEST_MAIN(TestAeScript)
#include "tst_ae_script.moc"
