/*
 * Runs exchange-file imports and exports against an in-memory sheet and checks both what lands in
 * the sheet and the exact text of the message box that follows. The helpers build files as JSON
 * behind a header line, write them to a temporary directory and read the sheet back as plain
 * string lists. A test prepares the sheet, puts the dialog answers and the message box recorder in
 * place, runs the command and then compares. The fixture creates a new document host and directory
 * for each test run, while the language and preferences are process-wide and are set again each
 * time.
 */
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/commands/export.h"
#include "formats/commands/import.h"
#include "import_test_host.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/application_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace application;
using namespace vask;
using importtest::RecordingHost;

// What an exchange-file import leaves out of the sheet or changes, and what an export writes that
// an import will leave out: the user is told, in one box per command.

namespace {

// Number of dummy frames before and after the table. The cell calls count them, so frame n of a
// file is found at Head + n: frame 0 at 24, frame 10 at 34. init() gives the preferences the same
// number.
constexpr int Head = 24;

// Appends an empty table and makes it the current one. The duration and cell calls take no table
// index, so the new table has to be selected before anything is set or read.
void AddTable(LumoDocument& document, const QString& name) {
    document.AddTimeTable(name, 0, -1, Head, Head, true);
    document.SetCurrentTimeTableIndex(document.TimeTableCount() - 1);
    document.SetDuration(1, 0);
}

// An exchange file shaped as the painting program writes it: one time table of 24 frames whose
// field 0 has the named layers; `drawings` gives each layer's values, comma-separated, one frame
// each from frame 0 on.
QByteArray PeerFile(const QStringList& names, const QStringList& drawings) {
    // The loop runs over the drawings, not the names, so an empty drawings list yields a file that
    // has layer names in its header but no tracks at all. The tests about long layer lists rely on
    // this.
    QJsonArray tracks;
    for (int track = 0; track < drawings.size(); ++track) {
        QJsonArray frames;
        // Empty parts are dropped and the later values move up: "1,,3" puts 1 on frame 0 and 3 on
        // frame 1. A gap between drawings therefore cannot be expressed here.
        const QStringList values = drawings.at(track).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int frame = 0; frame < values.size(); ++frame) {
            frames.append(
                QJsonObject{{"frame", frame},
                            {"data", QJsonArray{QJsonObject{{"id", 0}, {"values", QJsonArray{values.at(frame)}}}}}});
        }
        tracks.append(QJsonObject{{"trackNo", track}, {"frames", frames}});
    }
    const QJsonObject table{
        {"duration", 24},
        {"name", "Timeline1"},
        {"fields", QJsonArray{QJsonObject{{"fieldId", 0}, {"tracks", tracks}}}},
        {"timeTableHeaders", QJsonArray{QJsonObject{{"fieldId", 0}, {"names", QJsonArray::fromStringList(names)}}}}};
    const QJsonObject root{
        {"header", QJsonObject{{"cut", "1"}, {"scene", "1"}}}, {"timeTables", QJsonArray{table}}, {"version", 5}};
    // The header line stands before the JSON and is not part of it, so a reader has to cut the
    // text after the first line break, as HeaderNamesOfFile does.
    return XdtsHeaderLine.toUtf8() + '\n' + QJsonDocument(root).toJson();
}

// A short or failed write returns a different count and gives false. The file is closed when the
// object goes out of scope, so the bytes are on disk before the caller starts an import.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lists the names in track order and takes in the whole field, so a comparison with it also
// catches tracks that should not be there.
QStringList TrackNames(const LumoDocument& document, int fieldId) {
    QStringList names;
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        names << document.TrackName(fieldId, track);
    return names;
}

// The first values of each track of the field, comma-separated, as PeerFile takes them.
QStringList Drawings(const LumoDocument& document, int fieldId, int frames) {
    // Unlike PeerFile, this keeps empty cells as empty parts. A track with drawing 3 on its first
    // frame and nothing on its second reads "3," when two frames are asked for.
    QStringList drawings;
    for (int track = 0; track < document.TrackCount(fieldId); ++track) {
        QStringList values;
        for (int frame = 0; frame < frames; ++frame)
            values << document.CellValue(fieldId, track, 0, Head + frame, 0, 0);
        drawings << values.join(QLatin1Char(','));
    }
    return drawings;
}

// The names of the file's field-0 header, comma-separated.
QString HeaderNamesOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray text = file.readAll();
    // Parsing starts after the header line. If the JSON is broken or has no tables, each step
    // yields an empty value, the loop below finds nothing and the result is a null string.
    const QJsonObject table = QJsonDocument::fromJson(text.mid(text.indexOf('\n') + 1))
                                  .object()
                                  .value(QStringLiteral("timeTables"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
    // The exporter's CELL files are looked up under the same field id as its ACTION files, so one
    // lookup serves both directions of the round trip.
    for (const auto& header : table.value(QStringLiteral("timeTableHeaders")).toArray()) {
        if (header.toObject().value(QStringLiteral("fieldId")).toInt() != ActionFieldId)
            continue;
        QStringList names;
        for (const auto& name : header.toObject().value(QStringLiteral("names")).toArray())
            names << name.toString();
        return names.join(QLatin1Char(','));
    }
    return QString();
}

// The import's one box: none when it tells nothing, else a warning holding the texts told and the
// file's path.
void ExpectNotice(const lumotest::MessageBoxRecorder& boxes, bool inAction, QStringList told, const QString& path) {
    // A quiet import must show no box at all, not an empty one or one with just the path.
    if (told.isEmpty()) {
        QCOMPARE(boxes.Count(), 0);
        return;
    }
    // A failing QCOMPARE returns from this helper only, not from the test that called it. Callers
    // therefore use it as their last step, where nothing further depends on it.
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Warning));
    QCOMPARE(boxes.LastTitle(), Import::ImportTitle(inAction ? Import::XdtsActionMode : Import::XdtsCellMode));
    // The list is a copy, so appending the path leaves the caller's data alone. Paragraphs are
    // separated by a blank line and the absolute path comes last.
    QCOMPARE(boxes.LastText(), (told << QFileInfo(path).absoluteFilePath()).join(QStringLiteral("\n\n")));
}

// A time table of an exchange file, named when the name is given, whose field 0 has a layer A with
// drawing 1 on its first frame and whose CAMERA layer holds the frames given as "frame:value,value".
QJsonObject TableWithCamera(const QJsonValue& name, const QStringList& camera) {
    QJsonArray frames;
    for (const QString& item : camera) {
        // The part before the colon is the frame and the rest is split at commas: "44:ZOOM,120"
        // gives frame 44 with the values ZOOM and 120, the mark's kind and its coordinate.
        const QStringList values = item.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        frames.append(
            QJsonObject{{"frame", item.section(QLatin1Char(':'), 0, 0).toInt()},
                        {"data", QJsonArray{QJsonObject{{"id", 0}, {"values", QJsonArray::fromStringList(values)}}}}});
    }
    const QJsonArray layerA{
        QJsonObject{{"frame", 0}, {"data", QJsonArray{QJsonObject{{"id", 0}, {"values", QJsonArray{"1"}}}}}}};
    // The duration of 240 leaves room for the marks used in the tests, the last of which stands on
    // frame 110.
    QJsonObject table{
        {"duration", 240},
        {"fields",
         QJsonArray{
             QJsonObject{{"fieldId", 0}, {"tracks", QJsonArray{QJsonObject{{"trackNo", 0}, {"frames", layerA}}}}},
             QJsonObject{{"fieldId", 5}, {"tracks", QJsonArray{QJsonObject{{"trackNo", 0}, {"frames", frames}}}}}}},
        {"timeTableHeaders", QJsonArray{QJsonObject{{"fieldId", 0}, {"names", QJsonArray{"A"}}},
                                        QJsonObject{{"fieldId", 5}, {"names", QJsonArray{"CAM1"}}}}}};
    // An undefined name leaves the key out of the object altogether, while an empty string is
    // written as a key with an empty value. The tests use both forms.
    if (!name.isUndefined())
        table.insert(QStringLiteral("name"), name);
    return table;
}

// Takes whole tables in file order, which matters because the import reads only the first. Unlike
// PeerFile it writes no cut and scene object.
QByteArray ExchangeFile(const QJsonArray& tables) {
    const QJsonObject root{{"timeTables", tables}, {"version", 5}};
    return XdtsHeaderLine.toUtf8() + '\n' + QJsonDocument(root).toJson();
}

// This hint closes the paragraph about cut drawing names, which the rows below expect for ACTION
// imports only. It is kept apart so that each such row repeats the same wording.
const QString CellHint = QStringLiteral("If the file is meant for the CELL field, undo this import and use "
                                        "\"Select and import xdts file(CELL)\".");

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so rows do not
// see each other's sheet or files.
class TestXdtsNotices : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importTellsWhatItLeftOutOrCut_data();
    void importTellsWhatItLeftOutOrCut();
    void hiddenLayerRoundTrip_data();
    void hiddenLayerRoundTrip();
    void limitAndHiddenLayersInOneBox();
    void manyHiddenLayersAreNamedInPart();
    void importTellsTablesAndEmptiedMarks_data();
    void importTellsTablesAndEmptiedMarks();
    void noticesInJapanese();
    void lumpExportNamesHiddenLayersOnce();

private:
    // Owned by the fixture: created in init() and deleted in cleanup(). Its document is the sheet
    // the commands work on, and its call list shows what the import asked of it.
    RecordingHost* host = nullptr;
    // Deleting the object removes the directory and its files, so fixed names such as "peer.xdts"
    // can be used again in the next row.
    QTemporaryDir* dir = nullptr;
};

// The texts are registered once for the whole run, before the first box or title is compared.
void TestXdtsNotices::initTestCase() {
    RegisterApplicationTexts();
}

// The language and preferences live in singletons and outlast a test. noticesInJapanese leaves the
// catalogue in Japanese, so without this reset the tests after it would compare English texts with
// Japanese ones.
void TestXdtsNotices::init() {
    TextCatalogue::Instance().SetLanguage(TextCatalogue::English);
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), Head);
    prefs.SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), Head);
    prefs.SetValue(QStringLiteral("AppIsUppercaseTrackNamesInCell"), true);
    prefs.SetValue(QStringLiteral("AppIsImportXasNullCell"), true);
    prefs.SetValue(QStringLiteral("AppIsXdtsForCellConvert"), true);
    prefs.SetValue(QStringLiteral("AppXdtsForCellCutNameFormat"), QStringLiteral("_"));
    prefs.SetValue(QStringLiteral("AppIsNotSaveCameraCoord"), false);
    prefs.SetValue(QStringLiteral("AppIsNotApplyNullCellToClip"), false);
    prefs.SetLatestPath(QStringLiteral("LatestPathImport"), QStringLiteral("/nowhere/"));
    host = new RecordingHost;
    dir = new QTemporaryDir;
    // The commands reach the document through this registered host, so it must be in place before
    // a test runs one.
    SetFileCommandHost(host);
}

// The host is unregistered before it is deleted, so the commands are never left with a pointer to
// a destroyed object.
void TestXdtsNotices::cleanup() {
    SetFileCommandHost(nullptr);
    delete host;
    delete dir;
}

// The names and drawings go into PeerFile, and the other lists are what must come back. The tracks
// are compared with the whole field, and the cells of one row must all span the same number of
// frames.
void TestXdtsNotices::importTellsWhatItLeftOutOrCut_data() {
    QTest::addColumn<bool>("inAction");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("drawings");
    // The paragraphs of the one box, before the file's path; none: no box.
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QStringList>("cells");

    // Layer B has one drawing, but two frames are compared, so its expected cells end in a comma
    // for the empty second frame.
    QTest::newRow("nothing to tell") << true << QStringList{"A", "B"} << QStringList{"1,2", "3"} << QStringList{}
                                     << QStringList{"A", "B"} << QStringList{"1,2", "3,"};
    // The hidden layer takes its drawings 1 and 2 with it and does not leave an empty track: A
    // moves up to track 0 with its own drawing 3.
    QTest::newRow("hidden layer into ACTION")
        << true << QStringList{"_BG", "A"} << QStringList{"1,2", "3"}
        << QStringList{"Layers whose names begin with \"_\" were read as hidden and not imported, 1 in all: _BG"}
        << QStringList{"A"} << QStringList{"3,"};
    // Hidden layers on both sides of A check that the count and the list cover the whole header,
    // in file order, and that A keeps its own drawing, which reaches CELL as 2.
    QTest::newRow("hidden layers into CELL")
        << false << QStringList{"_BG", "A", "_LO"} << QStringList{"1", "A_0002", "3"}
        << QStringList{"Layers whose names begin with \"_\" were read as hidden and not imported, 2 in all: _BG, _LO"}
        << QStringList{"A"} << QStringList{"2"};
    // Two drawings of one layer become one name; a third is only shortened.
    QTest::newRow("cut and merged into ACTION")
        << true << QStringList{"A", "layer"} << QStringList{"A_0010,A_0011", "layer_0002"}
        << QStringList{"Drawing names longer than 5 characters were cut to their first 5 characters, 3 in all; "
                       "2 different names became 1 (for example A_0010, A_0011 → A_001).\n" +
                       CellHint}
        << QStringList{"A", "layer"} << QStringList{"A_001,A_001", "layer,"};
    // Only layer_0002 is longer than five characters, so the count is 1. The 7 stays as it is, and
    // since layer and 7 differ the text takes its form without a merge.
    QTest::newRow("cut without a merge")
        << true << QStringList{"layer"} << QStringList{"layer_0002,7"}
        << QStringList{"Drawing names longer than 5 characters were cut to their first 5 characters, 1 in all "
                       "(for example layer_0002 → layer); no two names became one.\n" +
                       CellHint}
        << QStringList{"layer"} << QStringList{"layer,7"};
    // A cut name that meets a drawing of five characters is a merge as well.
    QTest::newRow("cut onto a name of five characters")
        << true << QStringList{"A"} << QStringList{"A_001,A_0019"}
        << QStringList{"Drawing names longer than 5 characters were cut to their first 5 characters, 1 in all; "
                       "2 different names became 1 (for example A_001, A_0019 → A_001).\n" +
                       CellHint}
        << QStringList{"A"} << QStringList{"A_001,A_001"};
    // Names alike in different layers are different drawings.
    QTest::newRow("alike in two layers")
        << true << QStringList{"A", "B"} << QStringList{"ABCDE1", "ABCDE2"}
        << QStringList{"Drawing names longer than 5 characters were cut to their first 5 characters, 2 in all "
                       "(for example ABCDE1 → ABCDE); no two names became one.\n" +
                       CellHint}
        << QStringList{"A", "B"} << QStringList{"ABCDE,", "ABCDE,"};
    // Names that ACTION cuts arrive in CELL as numbers: A_0010 and A_0011 as 10 and 11, layer_0002
    // as 2. They stay distinct, so no box is expected.
    QTest::newRow("the same names into CELL")
        << false << QStringList{"A", "layer"} << QStringList{"A_0010,A_0011", "layer_0002"} << QStringList{}
        << QStringList{"A", "layer"} << QStringList{"10,11", "2,"};
    // The paragraph on hidden layers comes before the one on cut names. The drawing of _BG is not
    // part of the second count, which holds just the two names of layer A.
    QTest::newRow("hidden and cut together")
        << true << QStringList{"_BG", "A"} << QStringList{"1", "A_0010,A_0011"}
        << QStringList{"Layers whose names begin with \"_\" were read as hidden and not imported, 1 in all: _BG",
                       "Drawing names longer than 5 characters were cut to their first 5 characters, 2 in all; "
                       "2 different names became 1 (for example A_0010, A_0011 → A_001).\n" +
                           CellHint}
        << QStringList{"A"} << QStringList{"A_001,A_001"};
}

void TestXdtsNotices::importTellsWhatItLeftOutOrCut() {
    QFETCH(bool, inAction);
    QFETCH(QStringList, names);
    QFETCH(QStringList, drawings);
    QFETCH(QStringList, told);
    QFETCH(QStringList, tracks);
    QFETCH(QStringList, cells);
    const QString path = dir->filePath(QStringLiteral("peer.xdts"));
    QVERIFY(WriteFile(path, PeerFile(names, drawings)));
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"));

    // The command asks for its file by dialog, so the answer and the recorder must both exist
    // before it runs.
    lumotest::FileDialogAnswers dialogs({{path}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().SelectAndImportXdtsFile(inAction, nullptr));
    const int fieldId = inAction ? ActionFieldId : CellFieldId;
    QCOMPARE(TrackNames(document, fieldId), tracks);
    // The number of frames to read comes from the first expected entry: "1,2" has one comma and so
    // means two frames. This is why shorter tracks in the data are padded with a trailing comma.
    QCOMPARE(Drawings(document, fieldId, cells.first().count(QLatin1Char(',')) + 1), cells);
    // The import is done and can be undone, whatever it tells.
    QCOMPARE(host->calls, host->ImportIntoExistingTable(QStringLiteral("Timeline1")));
    ExpectNotice(boxes, inAction, told, path);
}

void TestXdtsNotices::hiddenLayerRoundTrip_data() {
    QTest::addColumn<bool>("fromAction");
    QTest::newRow("ACTION") << true;
    QTest::newRow("CELL") << false;
}

// A layer named "_BG" goes out with a word that it will be read as hidden, is written all the same,
// and the import that leaves it out names it.
void TestXdtsNotices::hiddenLayerRoundTrip() {
    QFETCH(bool, fromAction);
    const int fieldId = fromAction ? ActionFieldId : CellFieldId;
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"));
    // The hidden layer is put first and each layer gets a different drawing, so that a layer
    // shifted without its drawing, or a drawing without its layer, would show after the import.
    document.SetTrackName(fieldId, 0, QStringLiteral("_BG"));
    document.SetTrackName(fieldId, 1, QStringLiteral("A"));
    document.SetTrackName(fieldId, 2, QStringLiteral("B"));
    document.SetCellValue(fieldId, 0, 0, Head, 0, 0, QStringLiteral("1"), 0, 0);
    document.SetCellValue(fieldId, 1, 0, Head, 0, 0, QStringLiteral("2"), 0, 0);
    document.SetCellValue(fieldId, 2, 0, Head, 0, 0, QStringLiteral("3"), 0, 0);
    const QString path = dir->filePath(QStringLiteral("round.xdts"));

    {
        // The block ends the life of the export's dialog answer and recorder, so the import below
        // starts with its own answer and a box count of zero.
        lumotest::FileDialogAnswers dialogs({{path}});
        lumotest::MessageBoxRecorder boxes;
        QVERIFY(Export().SelectAndExportXdtsFile(fromAction, nullptr));
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Information));
        // TitleKey takes the flag the other way round from the export command, hence the negation.
        QCOMPARE(boxes.LastTitle(), Tr(Export::TitleKey(!fromAction)));
        QCOMPARE(boxes.LastText(), QStringLiteral("Layers whose names begin with \"_\", 1 in all: _BG\n"
                                                  "They are written as they are; an import reads them as hidden and "
                                                  "leaves them and their drawings out."));
    }
    // The field has more tracks than the three named here and their names are written too, so only
    // the start is compared. The closing comma makes sure that B is a whole name.
    QVERIFY2(HeaderNamesOfFile(path).startsWith(QStringLiteral("_BG,A,B,")), qPrintable(HeaderNamesOfFile(path)));

    lumotest::FileDialogAnswers dialogs({{path}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().SelectAndImportXdtsFile(fromAction, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(),
             QStringLiteral("Layers whose names begin with \"_\" were read as hidden and not imported, 1 in all: _BG") +
                 QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath());
    // The other tracks of the sheet come back as well, so only the first two are checked. A has
    // moved from track 1 to track 0, and the next line checks that its drawing 2 moved with it.
    QCOMPARE(TrackNames(document, fieldId).mid(0, 2), QStringList({"A", "B"}));
    QCOMPARE(document.CellValue(fieldId, 0, 0, Head, 0, 0), QStringLiteral("2"));
}

// Layers beyond the limit and hidden layers are told alike, in one box; the long list is cut short.
void TestXdtsNotices::limitAndHiddenLayersInOneBox() {
    QStringList names{QStringLiteral("_BG")};
    // With 112 visible layers and a limit of 100, T101 to T112 are left out, 12 in all. The box
    // names ten of them and counts the other 2.
    for (int i = 1; i <= 112; ++i)
        names << QStringLiteral("T%1").arg(i);
    const QString path = dir->filePath(QStringLiteral("wide.xdts"));
    QVERIFY(WriteFile(path, PeerFile(names, {})));
    AddTable(host->document, QStringLiteral("t"));
    lumotest::MessageBoxRecorder boxes;
    // The path is passed directly, so no dialog answer is needed. The third argument chooses the
    // field, true for ACTION.
    QVERIFY(Import().ImportXdtsFile(path, false, true, true, nullptr));
    QCOMPARE(host->document.TrackCount(ActionFieldId), 100);
    // The last track is T100 and not T99, which shows that the hidden layer takes none of the 100
    // places.
    QCOMPARE(host->document.TrackName(ActionFieldId, 99), QStringLiteral("T100"));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(
        boxes.LastText(),
        QStringLiteral("Layers whose names begin with \"_\" were read as hidden and not imported, 1 in all: _BG\n\n"
                       "Layers beyond the limit were not imported, 12 in all: T101, T102, T103, T104, T105, T106, "
                       "T107, T108, T109, T110 and 2 more\n"
                       "(ACTION and CELL hold up to 100 layers, SOUND and CAMERA up to 8.)\n\n") +
            QFileInfo(path).absoluteFilePath());
}

void TestXdtsNotices::manyHiddenLayersAreNamedInPart() {
    QStringList names;
    // Eleven is the smallest number that goes past the ten names a list shows, so the text must
    // end in "and 1 more".
    for (int i = 1; i <= 11; ++i)
        names << QStringLiteral("_%1").arg(i);
    names << QStringLiteral("A");
    const QString path = dir->filePath(QStringLiteral("hidden.xdts"));
    QVERIFY(WriteFile(path, PeerFile(names, {})));
    AddTable(host->document, QStringLiteral("t"));
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().ImportXdtsFile(path, false, true, true, nullptr));
    QCOMPARE(boxes.Count(), 1);
    // The blank line at the end of the compared text proves that the list stops there; the path
    // that follows is left out of this check.
    QVERIFY2(boxes.LastText().startsWith(
                 QStringLiteral("Layers whose names begin with \"_\" were read as hidden and not imported, 11 in all: "
                                "_1, _2, _3, _4, _5, _6, _7, _8, _9, _10 and 1 more\n\n")),
             qPrintable(boxes.LastText()));
}

void TestXdtsNotices::importTellsTablesAndEmptiedMarks_data() {
    QTest::addColumn<bool>("inAction");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("told");
    const QString two = QStringLiteral("The file holds 2 time tables; only the first, \"カット1\", was imported.");
    // Frames are told counting from 1, so file frame 44 is told as frame 45. In the row of unknown
    // marks, ZOOM on 44 and 45 and the hyphen on 46 make one mark; SPIN on 60 and ZOOM on 100
    // bring the count to 3.
    const QString marks =
        QStringLiteral("Camera marks of kinds the sheet does not know were left empty, %1 in all: %2");
    const QJsonObject second = TableWithCamera(QStringLiteral("カット2"), {});
    QTest::newRow("one table, known marks")
        << true << ExchangeFile({TableWithCamera(QStringLiteral("カット1"), {"10:PAN", "11:SYMBOL_HYPHEN"})})
        << QStringList{};
    QTest::newRow("two tables") << true << ExchangeFile({TableWithCamera(QStringLiteral("カット1"), {}), second})
                                << QStringList{two};
    QTest::newRow("two tables into CELL")
        << false << ExchangeFile({TableWithCamera(QStringLiteral("カット1"), {}), second}) << QStringList{two};
    // Without a name in the first table the text drops the quoted part instead of showing empty
    // quotes, and the count still covers all three tables.
    QTest::newRow("three tables, the first without a name")
        << true << ExchangeFile({TableWithCamera(QJsonValue::Undefined, {}), second, second})
        << QStringList{QStringLiteral("The file holds 3 time tables; only the first was imported.")};
    // A name repeated on the frames right after it is the same mark; after another frame it is a
    // new one.
    QTest::newRow("unknown marks")
        << true
        << ExchangeFile({TableWithCamera(QStringLiteral("カット1"), {"10:PAN", "44:ZOOM,120", "45:ZOOM,120",
                                                                     "46:SYMBOL_HYPHEN", "60:SPIN", "100:ZOOM"})})
        << QStringList{marks.arg(3).arg("ZOOM (frame 45), SPIN (frame 61), ZOOM (frame 101)")};
    // The marks stand ten frames apart, at 0, 10 and so on up to 110, so the equal names do not
    // run together and count as 12. The ten that are named end with frame 91.
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("%1:ZOOM").arg(i * 10);
    QTest::newRow("many unknown marks, into CELL, two tables")
        << false << ExchangeFile({TableWithCamera(QStringLiteral("カット1"), many), second})
        << QStringList{two, marks.arg(12).arg("ZOOM (frame 1), ZOOM (frame 11), ZOOM (frame 21), ZOOM (frame 31), "
                                              "ZOOM (frame 41), ZOOM (frame 51), ZOOM (frame 61), ZOOM (frame 71), "
                                              "ZOOM (frame 81), ZOOM (frame 91) and 2 more")};
}

// The import keeps reading only the first time table and leaving a camera mark of an unknown kind
// empty (its coordinates stay in place), and its one box tells both.
void TestXdtsNotices::importTellsTablesAndEmptiedMarks() {
    QFETCH(bool, inAction);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, told);
    const QString path = dir->filePath(QStringLiteral("cuts.xdts"));
    QVERIFY(WriteFile(path, file));
    LumoDocument& document = host->document;
    AddTable(document, QStringLiteral("t"));
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().ImportXdtsFile(path, false, inAction, true, nullptr));
    // The first table of the file goes into the table that is already there; neither it nor the
    // further ones add a table to the sheet.
    QCOMPARE(document.TimeTableCount(), 1);
    QCOMPARE(document.CellValue(inAction ? ActionFieldId : CellFieldId, 0, 0, Head, 0, 0), QStringLiteral("1"));
    // Only this row has the camera marks read below. The tag is wrapped in a QByteArray because
    // comparing two plain char pointers would compare addresses, not text.
    if (QByteArray(QTest::currentDataTag()) == "unknown marks") {
        QCOMPARE(document.CellValue(CameraFieldId, 0, 0, Head + 10, 0, 0), QStringLiteral("12"));
        // The last argument picks a value within the cell: 0 is the mark, emptied here because
        // ZOOM is unknown, and 1 is the coordinate beside it, which must still be 120.
        QCOMPARE(document.CellValue(CameraFieldId, 0, 0, Head + 44, 0, 0), QString());
        QCOMPARE(document.CellValue(CameraFieldId, 0, 0, Head + 44, 0, 1), QStringLiteral("120"));
    }
    ExpectNotice(boxes, inAction, told, path);
}

// The texts stand in the catalogue in both languages.
void TestXdtsNotices::noticesInJapanese() {
    // Must come after init(), which has just chosen English, and before the first import, whose
    // box is compared in Japanese.
    TextCatalogue::Instance().SetLanguage(TextCatalogue::Japanese);
    const QString path = dir->filePath(QStringLiteral("peer.xdts"));
    QVERIFY(WriteFile(path, PeerFile({"_BG", "A"}, {"1", "A_0010,A_0011"})));
    AddTable(host->document, QStringLiteral("t"));
    // One recorder serves the whole test, so the expected counts add up from 1 to 4, one box for
    // each command, and LastText() is the box of the latest one.
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Import().ImportXdtsFile(path, false, true, false, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Xdtsファイルを選択して読み込む(ACTION欄)"));
    QCOMPARE(boxes.LastText(),
             QStringLiteral("名前が「_」で始まるレイヤー1個を非表示として読み込みませんでした：_BG\n\n"
                            "5文字を超える動画番号2個を先頭5文字に切り詰めました。異なる2個の名前が1個になりました"
                            "（例：A_0010, A_0011 → A_001）。\n"
                            "CELL欄用のファイルであれば、この読み込みを取り消して"
                            "「Xdtsファイルを選択して読み込む(CELL欄)」で読み込んでください。\n\n") +
                 QFileInfo(path).absoluteFilePath());

    // The first table has a name and the second has none. Only the first table's name appears in
    // the text, so the missing one must make no difference.
    const QString cuts = dir->filePath(QStringLiteral("cuts.xdts"));
    QVERIFY(WriteFile(cuts, ExchangeFile({TableWithCamera(QStringLiteral("カット1"), {"44:ZOOM,120"}),
                                          TableWithCamera(QJsonValue::Undefined, {})})));
    QVERIFY(Import().ImportXdtsFile(cuts, false, true, false, nullptr));
    QCOMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.LastText(),
             QStringLiteral("このファイルにはタイムテーブルが2個あります。読み込んだのは最初の「カット1」だけです。\n\n"
                            "シートにない種類のカメラワーク1個を空のまま読み込みました：ZOOM（45コマ目）\n\n") +
                 QFileInfo(cuts).absoluteFilePath());
    // Opening for writing replaces the earlier content, so the same path now holds a file whose
    // first table is unnamed, which calls for the wording without a name.
    QVERIFY(WriteFile(cuts, ExchangeFile({TableWithCamera(QJsonValue::Undefined, {}), TableWithCamera("", {})})));
    QVERIFY(Import().ImportXdtsFile(cuts, false, true, false, nullptr));
    QCOMPARE(boxes.Count(), 3);
    QCOMPARE(boxes.LastText(),
             QStringLiteral(
                 "このファイルにはタイムテーブルが2個あります。読み込んだのは最初のタイムテーブルだけです。\n\n") +
                 QFileInfo(cuts).absoluteFilePath());

    // Track 0 still holds layer A from the last import. Renaming it is enough to bring up the
    // export's notice.
    host->document.SetTrackName(ActionFieldId, 0, QStringLiteral("_BG"));
    QVERIFY(Export().ExportXdtsFile(dir->filePath(QStringLiteral("out.xdts")), true, false, false, nullptr));
    QCOMPARE(boxes.Count(), 4);
    QCOMPARE(boxes.LastText(), QStringLiteral("名前が「_」で始まるレイヤーが1個あります：_BG\n"
                                              "そのまま書き出しましたが、読み込むとこれらは非表示として扱われ、"
                                              "レイヤーも動画も除外されます。"));
}

// Every sheet's file is written; one box names the hidden layers with their files.
void TestXdtsNotices::lumpExportNamesHiddenLayersOnce() {
    LumoDocument& document = host->document;
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("1"));
    AddTable(document, QStringLiteral("A"));
    document.SetTrackName(ActionFieldId, 0, QStringLiteral("_BG"));
    document.AppendTimeSheet();
    // Scene, cut and table go to the current sheet, so the appended one has to be selected before
    // it is filled; otherwise the first sheet's values would be overwritten.
    document.SetCurrentTimeSheetIndex(1);
    document.SetScene(QStringLiteral("1"));
    document.SetCut(QStringLiteral("2"));
    AddTable(document, QStringLiteral("B"));
    document.SetTrackName(ActionFieldId, 2, QStringLiteral("_LO"));
    // Going back to the first sheet makes the export reach the second one by itself, not merely
    // because it happens to be current.
    document.SetCurrentTimeSheetIndex(0);

    // This command writes several files, so the dialog is answered with a directory and not a file
    // path.
    lumotest::FileDialogAnswers dialogs({{dir->path()}});
    lumotest::MessageBoxRecorder boxes;
    QVERIFY(Export().LumpExportXdts(true, nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(int(boxes.Requests().at(0).icon), int(MessageIcon::Information));
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Export all xdts files(ACTION)"));
    // Each layer is followed by the file it went to, named from scene, cut and table: scene 1, cut
    // 2 and table B give s1c2_B.xdts. The count of 2 runs across both sheets.
    QCOMPARE(boxes.LastText(), QStringLiteral("Layers whose names begin with \"_\", 2 in all: _BG (s1c1_A.xdts), "
                                              "_LO (s1c2_B.xdts)\n"
                                              "They are written as they are; an import reads them as hidden and "
                                              "leaves them and their drawings out."));
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// at the end, after the class definition it refers to.
LUMO_TEST_MAIN(TestXdtsNotices)
#include "tst_xdts_notices.moc"
