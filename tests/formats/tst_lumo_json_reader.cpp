/*
 * Loads project bodies into a LumoDocument, as decoded text or as raw bytes, and checks the result
 * through the document's getters. Bodies come from fixtures for older file versions and from JSON
 * built in the tests. Most getters answer for the current sheet and table, so a test selects the
 * sheet first, then the table, and only then reads cells. Cell rows count from the first dummy
 * row, so frame 0 of a table lies after the head dummies. Further tests cover limits on counts and
 * numbers, malformed input, undo after loading and the sharing of blank storage.
 */
#include "common/test_main.h"
#include "json_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_koma_rows.h"
#include "model/plumo_time_table_info.h"

#include <QBuffer>

#include <utility>

using jsontest::NewDocument;
using jsontest::ProjectBody;
using vask::LumoDocument;

namespace {

// Handed to the loader and also used to find rows: in a table with 24 head dummies, frame 0 is row
// 24, frame 5 is row 29 and frame -24 is row 0.
constexpr int Head = 24;
constexpr int Foot = 24;

bool Load(LumoDocument& doc, const QString& text) {
    // The font colours a file may set are thrown away here. Tests about colours call LoadJson with
    // a list of their own.
    QList<QColor> colors;
    return doc.LoadJson(text, Head, Foot, false, false, colors);
}

bool LoadFixture(LumoDocument& doc, const char* name) {
    // ProjectBody gives the JSON part of a fixture. When it is empty a warning names the fixture,
    // and the load below then fails, since empty text is no JSON.
    const QString body = ProjectBody(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
    if (body.isEmpty())
        qWarning("fixture %s is missing or has no header line", name);
    return Load(doc, body);
}

// A project JSON holding one time table, for the cases that need no file of their own.
QString OneTable(const QString& tableJson) {
    // The version is fixed at 11, so conversions meant for older files do not run on these tables.
    return QStringLiteral(R"({"version": 11, "timeSheets": [{"timeTables": [%1]}]})").arg(tableJson);
}

QStringList CellColumn(LumoDocument& doc, int fieldId, int track, int inlineIndex, int fromRow, int count) {
    QStringList values;
    // The last two arguments pick the entry within the cell and the value within that entry; here
    // both are the first.
    for (int row = fromRow; row < fromRow + count; ++row)
        values << doc.CellValue(fieldId, track, inlineIndex, row, 0, 0);
    return values;
}

// The reader of the open command, which parses a body straight from its bytes.
bool LoadBytes(LumoDocument& doc, const QByteArray& bytes) {
    QList<QColor> colors;
    return doc.LoadJsonUtf8(bytes, Head, Foot, false, false, colors);
}

// One sheet whose header holds `cut` and whose one time table, when `table` is given, holds it.
QByteArray SheetBody(const QByteArray& cut, const QByteArray& table = QByteArray()) {
    // `cut` is inserted as raw JSON, so a caller supplies the quotes itself and can pass escapes
    // or malformed bytes unchanged.
    QByteArray body = R"({"version": 11, "timeSheets": [{"header": {"cut": )" + cut + "}";
    // Tests for null and not for empty, since null is what the default argument gives; the sheet
    // then has no "timeTables" key at all.
    if (!table.isNull())
        body += R"(, "timeTables": [)" + table + "]";
    return body + "}]}";
}

// A small picture as a memo's image text.
QByteArray PngBase64() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Reads the names of the current table, so a test must select the table before calling it.
QStringList TrackNames(LumoDocument& doc, int fieldId) {
    QStringList names;
    for (int track = 0; track < doc.TrackCount(fieldId); ++track)
        names << doc.TrackName(fieldId, track);
    return names;
}

} // namespace

class TestLumoJsonReader : public QObject {
    Q_OBJECT

private slots:
    void fileWithoutVersionIsOneSheet();
    void versionTwoReadsDataLayers();
    void versionFiveReadsTimeTablesFromTimeSheets();
    void versionOneImagesAreHexadecimal();
    void dummyFramesBeforeVersionTen_data();
    void dummyFramesBeforeVersionTen();
    void cellFixUpOfOldFiles();
    void cellFixUpIsPartOfTheUndoBaseline();
    void sheetsAndCurrentTables();
    void everySheetInItsPlace();
    void fontColorsOfTheLastSheetThatSetsThem_data();
    void fontColorsOfTheLastSheetThatSetsThem();
    void duration_data();
    void duration();
    void fontColorsAndWorkSlip();
    void trackHeadersShapeTheFields();
    void tablesOfOneShapeKeepTheirOwnTracks();
    void entriesFindTheirSlots();
    void soundAndCameraValues();
    void entriesWithoutValuesHoldNone_data();
    void entriesWithoutValuesHoldNone();
    void repeatedValuesReadAsWritten();
    void heldValuesLeaveBlankChunksShared();
    void pendingValuesStayInTheirTable();
    void manyKeptValuesAndHyphensOnRowZero_data();
    void manyKeptValuesAndHyphensOnRowZero();
    void emptyAndMissingListsAtEveryLevel_data();
    void emptyAndMissingListsAtEveryLevel();
    void bytesReadAsTheirDecodedText_data();
    void bytesReadAsTheirDecodedText();
    void bodyFormsReadAsQtReadsThem_data();
    void bodyFormsReadAsQtReadsThem();
    void freeObjectInQtOrder();
    void textThatIsNoJsonChangesNothing();
    void emptyObjectResetsTheDocument();
    void sheetCountIsBounded();
    void trackCountsAreBounded();
    void numbersOutOfBoundsAreClamped();
};

void TestLumoJsonReader::fileWithoutVersionIsOneSheet() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "no_version_single_sheet.lumo"));
    // Without a "timeSheets" list the header still has to end up in one sheet.
    QCOMPARE(doc->TimeSheetCount(), 1);
    QCOMPARE(doc->Episode(), QStringLiteral("07"));
    QCOMPARE(doc->Scene(), QStringLiteral("12"));
    QCOMPARE(doc->Cut(), QStringLiteral("034"));
    // Below version 10 the flag had another key.
    QCOMPARE(doc->ShowHeadDummy(), true);
    // Version 0 lists its time tables under "data"."layers", which this file does not have.
    QCOMPARE(doc->TimeTableCount(), 0);
}

void TestLumoJsonReader::versionTwoReadsDataLayers() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "v2_data_layers.lumo"));
    QCOMPARE(doc->Scene(), QStringLiteral("3"));
    QCOMPARE(doc->TimeTableCount(), 1);
    QCOMPARE(doc->TimeTableName(), QStringLiteral("Layer 1"));
    // A second has 24 frames here, so 1 second and 6 frames make a table of 30.
    QCOMPARE(doc->Seconds(), 1);
    QCOMPARE(doc->ExtraFrames(), 6);
    QCOMPARE(TrackNames(*doc, 0), (QStringList{"A", "B"}));
    // The dummy rows come first, so Head + 0 is the first frame of the table and Head + 5 its
    // sixth.
    QCOMPARE(doc->CellValue(0, 1, 0, Head + 0, 0, 0), QStringLiteral("3"));
    QCOMPARE(doc->CellValue(0, 1, 0, Head + 5, 0, 0), QStringLiteral("4"));
    QCOMPARE(doc->BookTexts(4, 0), (QStringList{"BG", "BOOK1"}));
}

void TestLumoJsonReader::versionFiveReadsTimeTablesFromTimeSheets() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "v5_time_sheets.lumo"));
    QCOMPARE(doc->TimeSheetCount(), 1);
    QCOMPARE(doc->Episode(), QStringLiteral("01"));
    QVERIFY(doc->FreeKeyTexts().isEmpty());
    QCOMPARE(doc->TimeTableCount(), 2);
    // After loading, the last table of the sheet is the current one, so the checks up to the
    // switch below are about "B part".
    QCOMPARE(doc->CurrentTimeTableIndex(), 1);
    QCOMPARE(doc->TimeTableName(), QStringLiteral("B part"));
    QCOMPARE(doc->Direction(), QStringLiteral("PAN from the left"));

    // From here on the getters answer for the first table.
    doc->SetCurrentTimeTableIndex(0);
    QCOMPARE(doc->TimeTableColor(), 2);
    QCOMPARE(doc->OperatorName(), QStringLiteral("Ito"));
    // Up to version 6 the direction of every table is the sheet header's.
    QCOMPARE(doc->Direction(), QStringLiteral("PAN from the left"));
    QCOMPARE(doc->HeadDummyKomas(0), 24);
    QCOMPARE(TrackNames(*doc, 4), (QStringList{"a", "b", "c"}));
    // Files up to version 7 also get their held CELL frames converted.
    QCOMPARE(CellColumn(*doc, 4, 2, 0, Head, 4), (QStringList{"1", "SYMBOL_NULL_CELL", "", "2"}));
}

void TestLumoJsonReader::versionOneImagesAreHexadecimal() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "v1_hex_images.lumo"));
    // The pictures in the slip, the white board and the header each become a single layer.
    QCOMPARE(doc->CompositeSlipMemo()->layers.size(), 1);
    const QImage slip = jsontest::Pixels(doc->CompositeSlipMemo()->layers.at(0).Pixmap());
    QCOMPARE(slip.size(), QSize(2, 1));
    QCOMPARE(slip.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(slip.pixel(1, 0), qRgb(0, 255, 0));

    QCOMPARE(doc->TimeTableName(), QStringLiteral("old"));
    // The older key holds no image, so the newer one is taken.
    QCOMPARE(doc->WhiteBoardMemo()->layers.size(), 1);
    const QImage board = jsontest::Pixels(doc->WhiteBoardMemo()->layers.at(0).Pixmap());
    QCOMPARE(board.size(), QSize(1, 2));
    QCOMPARE(board.pixel(0, 1), qRgb(0, 0, 255));
    QVERIFY(doc->WhiteBoardMemo()->layers.at(0).visible);
    QCOMPARE(doc->HeaderMemo()->layers.size(), 1);
    // The header's picture has to equal the slip's pixel for pixel, after both are brought to a
    // common form.
    QCOMPARE(jsontest::Pixels(doc->HeaderMemo()->layers.at(0).Pixmap()), slip);
}

void TestLumoJsonReader::dummyFramesBeforeVersionTen_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("foot");
    // The expected counts are 24 and 24 for version 9, and 12 and 96 for version 11; from version
    // 10 on the file's own numbers count.
    QTest::newRow("version 9 reads 24 whatever the file says") << "v9_head_12.lumo" << 24 << 24;
    QTest::newRow("version 11 keeps 12 and 96") << "v11_head_12.lumo" << 12 << 96;
}

void TestLumoJsonReader::dummyFramesBeforeVersionTen() {
    QFETCH(QString, fixture);
    QFETCH(int, head);
    QFETCH(int, foot);
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, fixture.toLatin1().constData()));
    QCOMPARE(doc->HeadDummyKomas(0), head);
    QCOMPARE(doc->FootDummyKomas(0), foot);
    // Both fixtures hold 48 frames, so the totals are 24 + 48 + 24 = 96 and 12 + 48 + 96 = 156
    // rows.
    QCOMPARE(doc->RowCount(), head + 48 + foot);
    QCOMPARE(doc->ShowHeadDummy(), true);
    QCOMPARE(doc->Direction(), QStringLiteral("read from version 7 on"));
}

void TestLumoJsonReader::cellFixUpOfOldFiles() {
    // Compare with the next list frame by frame: where version 8 keeps a hyphen the converted
    // column is blank, and where version 8 keeps a blank it holds SYMBOL_NULL_CELL.
    const QStringList fixed{"1", "", "SYMBOL_NULL_CELL", "2", "SYMBOL_NULL_CELL"};
    const QStringList kept{"1", "SYMBOL_HYPHEN", "", "2", ""};

    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "v7_cell_fixup.lumo"));
    // Every table of every sheet is converted, not only the last table of the first sheet.
    for (int sheet = 0; sheet < 2; ++sheet) {
        // The sheet has to be chosen before the inner loop asks for its number of tables.
        doc->SetCurrentTimeSheetIndex(sheet);
        for (int table = 0; table < doc->TimeTableCount(); ++table) {
            doc->SetCurrentTimeTableIndex(table);
            QCOMPARE(CellColumn(*doc, 4, 0, 0, Head, 5), fixed);
            // A null cell put in by the conversion has font colour 0, while the frame whose hyphen
            // was removed keeps its colour 3.
            QCOMPARE(doc->CellFontColorId(4, 0, 0, Head + 2, 0), 0);
            QCOMPARE(doc->CellFontColorId(4, 0, 0, Head + 1, 0), 3);
        }
    }

    auto newer = NewDocument();
    QVERIFY(LoadFixture(*newer, "v8_no_cell_fixup.lumo"));
    for (int sheet = 0; sheet < 2; ++sheet) {
        newer->SetCurrentTimeSheetIndex(sheet);
        for (int table = 0; table < newer->TimeTableCount(); ++table) {
            // The same walk over sheets and tables, so a conversion that ran on any table of a
            // version 8 file would be seen.
            newer->SetCurrentTimeTableIndex(table);
            QCOMPARE(CellColumn(*newer, 4, 0, 0, Head, 5), kept);
        }
    }
}

void TestLumoJsonReader::cellFixUpIsPartOfTheUndoBaseline() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "v7_cell_fixup.lumo"));
    doc->SetCurrentTimeTableIndex(0);
    // The edit goes to field 0 and the conversion concerns field 4, so undoing the edit should
    // leave the converted cells as they are.
    doc->SetCellValue(0, 0, 0, Head, 0, 0, QStringLiteral("7"), 0, 0);
    // Pushed after the edit: undo then needs a state from before it, which is the one recorded
    // when the file was loaded.
    doc->PushTimeTableUndo();
    QVERIFY(doc->Undo());
    QCOMPARE(doc->CellValue(0, 0, 0, Head, 0, 0), QString());
    // Undoing the first edit goes back to the loaded state, which is the converted one.
    QCOMPARE(doc->CellValue(4, 0, 0, Head + 2, 0, 0), QStringLiteral("SYMBOL_NULL_CELL"));
    QCOMPARE(doc->CellValue(4, 0, 0, Head + 1, 0, 0), QString());
}

void TestLumoJsonReader::sheetsAndCurrentTables() {
    auto doc = NewDocument();
    // The first sheet gives its free texts as an object, the second as a list of key and value
    // pairs; both forms are accepted.
    QVERIFY(Load(*doc, R"({"version": 11, "timeSheets": [
        {"header": {"cut": "1"}, "free": {"b": "2", "a": "1"}},
        {"header": {"cut": "2"}, "free": [{"key": "k", "value": "v"}, {"key": 3}],
         "timeTables": [{"name": "t1"}, {"name": "t2"}, {"name": "t3"}]}]})"));
    QCOMPARE(doc->TimeSheetCount(), 2);
    QCOMPARE(doc->CurrentTimeSheetIndex(), 0);
    QCOMPARE(doc->Cut(), QStringLiteral("1"));
    // A sheet without tables has no current table, which shows as -1.
    QCOMPARE(doc->CurrentTimeTableIndex(), -1);
    using Pairs = QVector<QPair<QString, QString>>;
    // Written as b then a, but an object's members read sorted by key.
    QCOMPARE(doc->FreeKeyTexts(), (Pairs{{"a", "1"}, {"b", "2"}}));
    doc->SetCurrentTimeSheetIndex(1);
    QCOMPARE(doc->Cut(), QStringLiteral("2"));
    QCOMPARE(doc->TimeTableCount(), 3);
    QCOMPARE(doc->CurrentTimeTableIndex(), 2);
    QCOMPARE(doc->TimeTableName(), QStringLiteral("t3"));
    // The second pair has a number for its key and no value. It is kept with both texts empty, so
    // the list's length stays what the file says.
    QCOMPARE(doc->FreeKeyTexts(), (Pairs{{"k", "v"}, {"", ""}}));
    // Neither loading nor moving between sheets counts as a change to the document.
    QVERIFY(!doc->IsModified());
}

void TestLumoJsonReader::everySheetInItsPlace() {
    // The sheets are read side by side; each must still land at its own index with its own tables.
    constexpr int SheetCount = 10; // the most a project holds
    QStringList sheets;
    for (int i = 0; i < SheetCount; ++i) {
        QStringList tables;
        // Sheets get one, two or three tables in turn, so tables that strayed into a neighbouring
        // sheet would show in the counts.
        for (int t = 0; t <= i % 3; ++t) {
            tables
                << QStringLiteral(
                       R"({"name": "s%1t%2", "duration": %3, "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}], "fields": [{"fieldId": 0, "tracks": [
                {"trackNo": 0, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["%4"]}]}]}]}]})")
                       .arg(i)
                       .arg(t)
                       .arg(24 + i)
                       .arg(i * 10 + t + 1);
        }
        // Each value names its origin. Sheet 7 has tables 0 and 1; its table 1 is called "s7t1",
        // lasts 31 frames and holds 72 in its first cell.
        sheets << QStringLiteral(R"({"header": {"cut": "c%1"}, "timeTables": [%2]})").arg(i).arg(tables.join(','));
    }
    auto doc = NewDocument();
    QVERIFY(Load(*doc, QStringLiteral(R"({"version": 11, "timeSheets": [%1]})").arg(sheets.join(','))));
    QCOMPARE(doc->TimeSheetCount(), SheetCount);
    QCOMPARE(doc->CurrentTimeSheetIndex(), 0);
    for (int i = 0; i < SheetCount; ++i) {
        // Choosing the sheet comes first, because the table index and all getters below refer to
        // the current sheet.
        doc->SetCurrentTimeSheetIndex(i);
        QCOMPARE(doc->Cut(), QStringLiteral("c%1").arg(i));
        QCOMPARE(doc->TimeTableCount(), i % 3 + 1);
        for (int t = 0; t <= i % 3; ++t) {
            doc->SetCurrentTimeTableIndex(t);
            QCOMPARE(doc->TimeTableName(), QStringLiteral("s%1t%2").arg(i).arg(t));
            QCOMPARE(doc->DurationFrames(), 24 + i);
            QCOMPARE(doc->CellValue(0, 0, 0, Head, 0, 0), QString::number(i * 10 + t + 1));
        }
    }
    QVERIFY(!doc->IsModified());
}

void TestLumoJsonReader::fontColorsOfTheLastSheetThatSetsThem_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QColor>("first");
    // Only the red part of the first colour varies, which is enough to tell which sheet's colours
    // were taken.
    const QString colors = QStringLiteral(R"("timeTableFontColors": [[%1,0,0],[0,0,0],[0,0,0]])");
    const QString sheet = QStringLiteral(R"({"header": {%1}})");
    // Each text becomes the header content of one sheet, and an empty text gives a sheet that sets
    // no colours.
    auto project = [&](const QStringList& headers) {
        QStringList sheets;
        for (const QString& header : headers)
            sheets << sheet.arg(header);
        return QStringLiteral(R"({"version": 11, "timeSheets": [%1]})").arg(sheets.join(','));
    };
    QTest::newRow("none: the caller's colours stay") << project({"", "", ""}) << QColor(Qt::blue);
    QTest::newRow("the first only") << project({colors.arg(10), "", "", "", ""}) << QColor(10, 0, 0);
    // Sheets 0, 2 and 4 set red to 10, 20 and 30. The last in file order must win, whichever sheet
    // is finished first.
    QTest::newRow("the last one of three")
        << project({colors.arg(10), "", colors.arg(20), "", colors.arg(30), "", ""}) << QColor(30, 0, 0);
    // Index 9 is the last sheet a project may hold, so the search has to reach the very end.
    QTest::newRow("the tenth") << project({colors.arg(10), "", "", "", "", "", "", "", "", colors.arg(40)})
                               << QColor(40, 0, 0);
}

void TestLumoJsonReader::fontColorsOfTheLastSheetThatSetsThem() {
    QFETCH(QString, body);
    QFETCH(QColor, first);
    auto doc = NewDocument();
    // Starts with blue, a colour that no row sets, so that the row without colours can show the
    // caller's list was left alone.
    QList<QColor> colors{Qt::blue};
    QVERIFY(doc->LoadJson(body, Head, Foot, false, false, colors));
    QCOMPARE(colors.value(0), first);
}

void TestLumoJsonReader::duration_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("extraFrames");
    // 150 = 6 x 24 + 6.
    QTest::newRow("150 frames") << R"({"duration": 150})" << 6 << 6;
    // The default length is 144 frames, that is 6 seconds. A value of the wrong type gives the
    // same default and not zero.
    QTest::newRow("no duration") << R"({})" << 6 << 0;
    QTest::newRow("duration of the wrong type") << R"({"duration": "150"})" << 6 << 0;
    // No dialog makes a table shorter than one frame.
    QTest::newRow("negative duration is one frame") << R"({"duration": -1})" << 0 << 1;
    QTest::newRow("zero duration is one frame") << R"({"duration": 0})" << 0 << 1;
    // 14424 frames would be 601 seconds. The longest table is one frame shorter, 14423 = 600 x 24
    // + 23.
    QTest::newRow("ten minutes and a frame is the longest") << R"({"duration": 14424})" << 600 << 23;
}

void TestLumoJsonReader::duration() {
    QFETCH(QString, table);
    QFETCH(int, seconds);
    QFETCH(int, extraFrames);
    auto doc = NewDocument();
    QVERIFY(Load(*doc, OneTable(table)));
    QCOMPARE(doc->Seconds(), seconds);
    QCOMPARE(doc->ExtraFrames(), extraFrames);
    // The rows also include the dummies: 150 frames give 24 + 150 + 24 = 198.
    QCOMPARE(doc->RowCount(), Head + seconds * 24 + extraFrames + Foot);
}

void TestLumoJsonReader::fontColorsAndWorkSlip() {
    auto doc = NewDocument();
    QList<QColor> colors{Qt::red};
    QVERIFY(doc->LoadJson(R"({"version": 11, "timeSheets": [{"header": {}}]})", Head, Foot, false, false, colors));
    // A header without colours leaves the caller's list as it was.
    QCOMPARE(colors, QList<QColor>{Qt::red});

    QVERIFY(doc->LoadJson(R"({"version": 11, "timeSheets": [{"header": {
        "timeTableFontColors": [[1,2,3],[4,5,6],[7,8,9],[10,11,12],[13,14,15],[16,17,18],[19,20,21],[22,23,24]],
        "workSlip": {
            "works": [
                {"enable": true, "tracks": [{"numberOfSheets": 12, "artist": "A"}, {}, {}, {"artist": "D"}]},
                {"tracks": []},
                {"enable": true}
            ],
            "processes": [{"director": "dir", "freeRole": "role"}, {}, {}, {"director": "fourth"}],
            "memo": "slip memo"
        }}}]})",
                          Head, Foot, false, false, colors));
    // The file gives eight colours and the first six are taken; the last of those is the one
    // starting with 16.
    QCOMPARE(colors.size(), 6);
    QCOMPARE(colors.at(5), QColor(16, 17, 18));

    const vask::PLumoWorkSlipInfo slip = *doc->WorkSlip();
    QCOMPARE(slip.works[0].enable, true);
    QCOMPARE(slip.works[0].tracks[0].numberOfSheets, 12);
    QCOMPARE(slip.works[0].tracks[0].artist, QStringLiteral("A"));
    QCOMPARE(slip.works[0].tracks[3].artist, QStringLiteral("D"));
    // The file lists four tracks for this work, yet a fifth can be read: missing tracks stay in
    // place with empty texts.
    QCOMPARE(slip.works[0].tracks[4].artist, QString(""));
    // An object without "enable" counts as switched off.
    QCOMPARE(slip.works[1].enable, false);
    QCOMPARE(slip.processes[0].director, QStringLiteral("dir"));
    QCOMPARE(slip.processes[0].freeRole, QStringLiteral("role"));
    QCOMPARE(slip.memo, QStringLiteral("slip memo"));
}

void TestLumoJsonReader::trackHeadersShapeTheFields() {
    auto doc = NewDocument();
    // The header rows vary what can go wrong: an empty name list, both "name" and "names", and a
    // field id the test expects to be ignored. The tracks come out of order, and number 5 does not
    // exist among three.
    QVERIFY(Load(*doc, OneTable(R"({"timeTableHeaders": [
            {"fieldId": 0, "names": ["A", "B", "C"]},
            {"fieldId": 4, "names": []},
            {"fieldId": 5, "name": ["X"], "names": ["Y", "Z"]},
            {"fieldId": 7, "names": ["none"]}],
        "fields": [{"fieldId": 0, "tracks": [
            {"trackNo": 5, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["5"]}]}]},
            {"trackNo": 2, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["2"]}]}]}]}]})")));
    QCOMPARE(TrackNames(*doc, 0), (QStringList{"A", "B", "C"}));
    // An empty name list still leaves one track.
    QCOMPARE(doc->TrackCount(4), 1);
    // With both keys present, the older "name" is taken and "names" is ignored.
    QCOMPARE(TrackNames(*doc, 5), (QStringList{"X"}));
    // A field the file gives no header keeps its default tracks.
    QCOMPARE(doc->TrackCount(3), 2);
    // Found by its "trackNo", although it comes second in the list. The entry for track 5 is
    // dropped without failing the load.
    QCOMPARE(doc->CellValue(0, 2, 0, Head, 0, 0), QStringLiteral("2"));
}

// Tables whose headers repeat the last table's take its blank tracks as they are; each must still
// read, and later take, only its own names, cells and marks.
void TestLumoJsonReader::tablesOfOneShapeKeepTheirOwnTracks() {
    const auto table = [](const char* name, const char* headers, const char* fields, int duration = 144) {
        // Headers may hold UTF-8 text, so they are decoded as such. Both long texts go into one
        // arg() call, so a percent sign in one cannot be taken for a placeholder of the other.
        return QStringLiteral(R"({"name": "%1", "duration": %2, "timeTableHeaders": [%3], "fields": [%4]})")
            .arg(QLatin1String(name))
            .arg(duration)
            .arg(QString::fromUtf8(headers), QLatin1String(fields));
    };
    const char* abc = R"({"fieldId": 4, "names": ["A", "B", "C"]})";
    const auto cell = [](int track, const char* value, const char* more = "") {
        // Places one entry at frame 2 of the given track; `more` adds further members to that
        // entry, such as the replace mark.
        return QStringLiteral(R"({"fieldId": 4, "tracks": [{"trackNo": %1, "frames": [{"frame": 2, "data": [)"
                              R"({"id": 0, "values": ["%2"]%3}]}]}]})")
            .arg(track)
            .arg(QLatin1String(value), QLatin1String(more));
    };
    // The order matters: the expected list below, the longer table at index 3 and the tables
    // picked at the end are all matched by position. "written" comes first, so that its value or
    // mark would show in a later table that reuses its tracks.
    const QStringList tables{
        table("written", abc, qPrintable(cell(1, "1", R"(, "cellReplace": true)"))),
        table("blank", abc, ""),
        table("other cell", abc, qPrintable(cell(0, "2"))),
        table("longer", abc, qPrintable(cell(2, "3")), 200),
        table("renamed", R"({"fieldId": 4, "names": ["A", "B", "D"]})", ""),
        table("header twice", R"({"fieldId": 4, "names": ["A", "B", "C"]}, {"fieldId": 4, "names": ["X"]})",
              qPrintable(cell(0, "4"))),
        table("after the twice", abc, ""),
        table("kana", "{\"fieldId\": 4, \"names\": [\"\xe3\x81\x82\", \"B\", \"C\"]}", ""),
        table("kana again", "{\"fieldId\": 4, \"names\": [\"\xe3\x81\x82\", \"B\", \"C\"]}", ""),
        table("other kana", "{\"fieldId\": 4, \"names\": [\"\xe3\x81\x84\", \"B\", \"C\"]}", ""),
    };
    auto doc = NewDocument();
    QVERIFY(Load(
        *doc,
        QStringLiteral(R"({"version": 11, "timeSheets": [{"timeTables": [%1]}]})").arg(tables.join(QLatin1Char(',')))));
    QCOMPARE(doc->TimeTableCount(), tables.size());

    // What one table must show on its own. A replaceTrack of -1 means no track carries the mark.
    struct Expected {
        QStringList names;
        QStringList cellsAtFrame2; // of each track
        int replaceTrack;
    };
    // In the sixth entry the second header for field 4 replaces the first, leaving the single
    // track "X" with the cell written to track 0.
    const QVector<Expected> expected{
        {{"A", "B", "C"}, {"", "1", ""}, 1},
        {{"A", "B", "C"}, {"", "", ""}, -1},
        {{"A", "B", "C"}, {"2", "", ""}, -1},
        {{"A", "B", "C"}, {"", "", "3"}, -1},
        {{"A", "B", "D"}, {"", "", ""}, -1},
        {{"X"}, {"4"}, -1},
        {{"A", "B", "C"}, {"", "", ""}, -1},
        {{QStringLiteral("あ"), "B", "C"}, {"", "", ""}, -1},
        {{QStringLiteral("あ"), "B", "C"}, {"", "", ""}, -1},
        {{QStringLiteral("い"), "B", "C"}, {"", "", ""}, -1},
    };
    // A QCOMPARE that fails in here returns from the lambda only. The test is still marked as
    // failed, but the remaining tables are checked as well.
    const auto check = [&](int t) {
        doc->SetCurrentTimeTableIndex(t);
        const Expected& want = expected.at(t);
        QCOMPARE(TrackNames(*doc, 4), want.names);
        QCOMPARE(doc->RowCount(), Head + (t == 3 ? 200 : 144) + Foot);
        for (int track = 0; track < want.names.size(); ++track) {
            QCOMPARE(doc->CellValue(4, track, 0, Head + 2, 0, 0), want.cellsAtFrame2.at(track));
            // The mark is reported as a row, so frame 2 reads as 26, and a track without one gives
            // -1.
            QCOMPARE(doc->CellReplaceFrame(4, track), track == want.replaceTrack ? Head + 2 : -1);
        }
        // Exactly as the table reads alone.
        auto alone = NewDocument();
        // Loads the same table text into a fresh document, where no earlier table can have lent it
        // anything.
        QVERIFY(Load(*alone, OneTable(tables.at(t))));
        QVERIFY(*doc->TimeTableAt(t) == *alone->TimeTableAt(0));
    };
    for (int t = 0; t < tables.size(); ++t)
        check(t);

    // Edits after the load stay in their table.
    doc->SetCurrentTimeTableIndex(1);
    // Table 1 has no cells of its own and the same header as tables 0, 2 and 6. If an edit reached
    // tracks shared with them, the checks below would fail.
    doc->SetCellValue(4, 2, 0, Head + 2, 0, 0, QStringLiteral("9"), 0, 0);
    doc->SetTrackName(4, 0, QStringLiteral("Z"));
    for (int t : {0, 2, 6})
        check(t);
}

void TestLumoJsonReader::entriesFindTheirSlots() {
    auto doc = NewDocument();
    // Frame -30 would be row -6, before the first dummy row. In the ACTION field ids 0 and 1 are
    // two entries of one cell, while in the CELL field id 2 belongs to the second inline column.
    QVERIFY(Load(*doc, OneTable(R"({
        "timeTableHeaders": [{"fieldId": 0, "names": ["A"]}, {"fieldId": 4, "names": ["a"]}],
        "fields": [
            {"fieldId": 0, "tracks": [{"trackNo": 0, "frames": [
                {"frame": 0, "data": [{"id": 1, "values": ["SYMBOL_HYPHEN"]}, {"id": 2, "values": ["lost"]}]},
                {"frame": 1, "data": [{"id": 0, "values": ["1","2","3","4","5","6","7","8","9","10","11","12"]}]}]}]},
            {"fieldId": 4, "tracks": [{"trackNo": 0, "frames": [
                {"frame": -30, "data": [{"id": 0, "values": ["early"]}]},
                {"frame": 2, "data": [{"id": 2, "values": ["7"], "fontColorId": 4, "attention": true}]},
                {"frame": 3, "data": [{"id": 0, "attention": true, "cellReplace": true}]}]}]}]})")));
    QCOMPARE(doc->CellValue(0, 0, 0, Head, 1, 0), QStringLiteral("SYMBOL_HYPHEN"));
    // The hyphen has id 1, so the first entry of that cell stays empty; the value with id 2 has no
    // place and is lost.
    QCOMPARE(doc->CellValue(0, 0, 0, Head, 0, 0), QString());
    // Value index 9 is the tenth value of the entry.
    QCOMPARE(doc->CellValue(0, 0, 0, Head + 1, 0, 9), QStringLiteral("10"));
    QCOMPARE(doc->CellValue(4, 0, 1, Head + 2, 0, 0), QStringLiteral("7"));
    // The entry keeps id 2 although it is the first entry in its inline column.
    QCOMPARE(doc->CellId(4, 0, 1, Head + 2, 0), 2);
    QCOMPARE(doc->CellFontColorId(4, 0, 1, Head + 2, 0), 4);
    QVERIFY(doc->IsAttention(4, 0, 1, Head + 2, 0));
    // This entry has marks but no values; both marks must be kept on the otherwise empty cell.
    QVERIFY(doc->IsAttention(4, 0, 0, Head + 3, 0));
    QCOMPARE(doc->CellReplaceFrame(4, 0), Head + 3);
    // Looks at all rows, so the value from before the first row cannot have slipped into another
    // one.
    for (int row = 0; row < doc->RowCount(); ++row)
        QCOMPARE(doc->CellValue(4, 0, 0, row, 0, 0), QString());
}

void TestLumoJsonReader::soundAndCameraValues() {
    auto doc = NewDocument();
    // With 24 head dummies, camera frames -30 and -28 lie before row 0 and frame -24 is row 0
    // itself. Their values are kept aside until a hyphen on row 0 claims one.
    QVERIFY(Load(*doc, OneTable(R"({
        "timeTableHeaders": [{"fieldId": 3, "names": ["S1"]}, {"fieldId": 5, "names": ["1"]}],
        "fields": [
            {"fieldId": 3, "tracks": [{"trackNo": 0, "frames": [
                {"frame": 0, "data": [{"id": 0, "values": ["", "line"]}]},
                {"frame": 1, "data": [{"id": 0, "attention": true}]}]}]},
            {"fieldId": 5, "tracks": [{"trackNo": 0, "frames": [
                {"frame": -30, "data": [{"id": 0, "values": ["12"], "fontColorId": 2}]},
                {"frame": -28, "data": [{"id": 0, "values": ["13"], "fontColorId": 2}]},
                {"frame": -24, "data": [{"id": 0, "values": ["SYMBOL_HYPHEN"], "fontColorId": 2}]},
                {"frame": 5, "data": [{"id": 1, "values": ["free text"]}]}]}]}]})")));
    // An empty first SOUND value reads as one blank, so the cell still counts as the start of a
    // dialogue.
    QCOMPARE(doc->CellValue(3, 0, 0, Head, 0, 0), QStringLiteral(" "));
    QCOMPARE(doc->CellValue(3, 0, 0, Head, 0, 1), QStringLiteral("line"));
    // An attention mark on an empty cell, as the writer gives it, is no start of a dialogue.
    QCOMPARE(doc->CellValue(3, 0, 0, Head + 1, 0, 0), QString());
    QVERIFY(doc->IsAttention(3, 0, 0, Head + 1, 0));
    // The oldest kept value of the slot continues into row 0.
    QCOMPARE(doc->CellValue(5, 0, 0, 0, 0, 0), QStringLiteral("12"));
    // The font colour is part of what identifies the slot, so it stays 2 with the value.
    QCOMPARE(doc->CellFontColorId(5, 0, 0, 0, 0), 2);
    QCOMPARE(doc->CellValue(5, 0, 0, Head + 5, 0, 0), QStringLiteral("free text"));
    // Free text is read as the cell's first entry, and the id 1 is what still marks it as text.
    QCOMPARE(doc->CellId(5, 0, 0, Head + 5, 0), 1);
}

// The writer gives a memo or a mark on an empty cell as an entry without "values": it reads back
// as no value in every field, with the entry's id, while a "values" array holding an empty first
// value is a SOUND start as before.
void TestLumoJsonReader::entriesWithoutValuesHoldNone_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("id");
    const QString memo = QStringLiteral(R"("memo": {"imageData": "%1", "offsetX": 0, "offsetY": 0, "color": 1})")
                             .arg(QString::fromLatin1(PngBase64()));
    // The same two entries are tried in ACTION, SOUND, CELL and CAMERA, since the field decides
    // how values are read.
    for (int fieldId : {0, 3, 4, 5}) {
        const QByteArray name = QByteArray::number(fieldId);
        QTest::newRow(("memo only, field " + name).constData())
            << fieldId << QStringLiteral(R"({"id": 0, %1})").arg(memo) << QString() << 0;
        QTest::newRow(("attention only, field " + name).constData())
            << fieldId << QStringLiteral(R"({"attention": true, "id": 0})") << QString() << 0;
    }
    QTest::newRow("CAMERA instruction id kept") << 5 << QStringLiteral(R"({"id": 1, %1})").arg(memo) << QString() << 1;
    // The contrast to the rows above: here "values" is present, so its empty first text reads as a
    // blank.
    QTest::newRow("SOUND empty first value")
        << 3 << QStringLiteral(R"({"id": 0, "values": [""]})") << QStringLiteral(" ") << 0;
}

void TestLumoJsonReader::entriesWithoutValuesHoldNone() {
    QFETCH(int, fieldId);
    QFETCH(QString, entry);
    QFETCH(QString, value);
    QFETCH(int, id);
    // The frames map to rows -6, -4, 0 and 28; only the last one holds the entry under test.
    auto doc = NewDocument();
    // A kept value before the table and a hyphen on row 0: an entry without values between them is
    // no value for the hyphen to continue.
    QVERIFY(Load(*doc, OneTable(QStringLiteral(R"({
        "timeTableHeaders": [{"fieldId": %1, "names": ["T"]}],
        "fields": [{"fieldId": %1, "tracks": [{"trackNo": 0, "frames": [
            {"frame": -30, "data": [{"id": 0}]},
            {"frame": -28, "data": [{"id": 0, "values": ["12"]}]},
            {"frame": -24, "data": [{"id": 0, "values": ["SYMBOL_HYPHEN"]}]},
            {"frame": 4, "data": [%2]}]}]}]})")
                                    .arg(fieldId)
                                    .arg(entry))));
    QCOMPARE(doc->CellValue(fieldId, 0, 0, Head + 4, 0, 0), value);
    QCOMPARE(doc->CellId(fieldId, 0, 0, Head + 4, 0), id);
    // The entry at -30 is older but has no value. If it counted as one, the hyphen would read as
    // empty and not as "12".
    if (fieldId == 3 || fieldId == 5)
        QCOMPARE(doc->CellValue(fieldId, 0, 0, 0, 0, 0), QStringLiteral("12"));
}

void TestLumoJsonReader::repeatedValuesReadAsWritten() {
    // Equal short values are read once and shared: each cell must still read its own field's
    // value, a drawing number cut to five characters in CELL and kept whole in SOUND.
    auto doc = NewDocument();
    // "1" appears in both CELL tracks and as a second SOUND value, and "123456" in both fields at
    // the same frame, so a value shared across fields by its text alone would show.
    QVERIFY(LoadBytes(*doc, OneTable(R"({
        "timeTableHeaders": [{"fieldId": 3, "names": ["S1"]}, {"fieldId": 4, "names": ["a", "b"]}],
        "fields": [
            {"fieldId": 4, "tracks": [
                {"trackNo": 0, "frames": [
                    {"frame": 0, "data": [{"id": 0, "values": ["1"]}]},
                    {"frame": 1, "data": [{"id": 0, "values": ["10"]}]},
                    {"frame": 2, "data": [{"id": 0, "values": ["1"]}]},
                    {"frame": 3, "data": [{"id": 0, "values": ["123456"]}]},
                    {"frame": 4, "data": [{"id": 0, "values": ["SYMBOL_HYPHEN"]}]},
                    {"frame": 5, "data": [{"id": 0, "values": ["SYMBOL_NULL_CELL"]}]}]},
                {"trackNo": 1, "frames": [
                    {"frame": 0, "data": [{"id": 0, "values": ["1"]}]}]}]},
            {"fieldId": 3, "tracks": [{"trackNo": 0, "frames": [
                {"frame": 3, "data": [{"id": 0, "values": ["123456", "1"]}]}]}]}]})")
                                .toUtf8()));
    // Five characters remain of "123456", while the longer SYMBOL tokens stay whole.
    QCOMPARE(CellColumn(*doc, 4, 0, 0, Head, 6),
             (QStringList{"1", "10", "1", "12345", "SYMBOL_HYPHEN", "SYMBOL_NULL_CELL"}));
    QCOMPARE(doc->CellValue(3, 0, 0, Head + 3, 0, 0), QStringLiteral("123456"));
    QCOMPARE(doc->CellValue(3, 0, 0, Head + 3, 0, 1), QStringLiteral("1"));
    // An edit of one cell leaves every other cell that read the same value.
    doc->SetCellValue(4, 0, 0, Head, 0, 0, QStringLiteral("2"), 0, 0);
    QCOMPARE(doc->CellValue(4, 0, 0, Head + 2, 0, 0), QStringLiteral("1"));
    QCOMPARE(doc->CellValue(4, 1, 0, Head, 0, 0), QStringLiteral("1"));

    // A second load reads the same values again, whatever the first one kept.
    auto again = NewDocument();
    // Reads "1" as a first SOUND value, where the first load had it as a CELL value and as a
    // second SOUND value.
    QVERIFY(LoadBytes(*again, OneTable(R"({"timeTableHeaders": [{"fieldId": 3, "names": ["S1"]}],
        "fields": [{"fieldId": 3, "tracks": [{"trackNo": 0, "frames": [
            {"frame": 0, "data": [{"id": 0, "values": ["1"]}]}]}]}]})")
                                  .toUtf8()));
    QCOMPARE(again->CellValue(3, 0, 0, Head, 0, 0), QStringLiteral("1"));
}

void TestLumoJsonReader::heldValuesLeaveBlankChunksShared() {
    // A drawing held for seconds writes one row in many: the rows between stay the shared blank
    // storage, so that a large file of held drawings does not load into several times its size.
    auto doc = NewDocument();
    QVERIFY(LoadBytes(*doc, OneTable(R"({"duration": 480,
        "timeTableHeaders": [{"fieldId": 4, "names": ["a"]}],
        "fields": [{"fieldId": 4, "tracks": [{"trackNo": 0, "frames": [
            {"frame": 0, "data": [{"id": 0, "values": ["1"]}]},
            {"frame": 240, "data": [{"id": 0, "values": ["2"]}]}]}]}]})")
                                .toUtf8()));
    // Reached through const access, since non-const access to a shared Qt container can detach it
    // and so end the sharing that is to be measured.
    const QSharedPointer<vask::PLumoTimeTableInfo> table = std::as_const(*doc).TimeTableAt(0);
    const vask::PLumoKomaRows& rows = std::as_const(*table).Field(4).tracks.at(0).inlines.at(0).komas;
    const auto& chunks = rows.Chunks();
    const int chunkRows = vask::PLumoKomaRows::ChunkRows;
    // Frames 0 and 240 are rows 24 and 264; dividing by the chunk size gives the chunks that hold
    // them.
    const int writtenChunks[] = {Head / chunkRows, (Head + 240) / chunkRows};
    // The full chunks that hold no value are one storage; the two that do are their own.
    const QVector<vask::PLumoKomaInfo>* blank = nullptr;
    int blankChunks = 0;
    // The division leaves out a shorter chunk at the end, which cannot share storage with the full
    // ones.
    for (int c = 0; c < rows.size() / chunkRows; ++c) {
        const bool written = c == writtenChunks[0] || c == writtenChunks[1];
        // The first unwritten chunk becomes the reference, and each later unwritten one must share
        // its storage.
        if (written || blank == nullptr) {
            if (!written)
                blank = &chunks.at(c);
            continue;
        }
        QVERIFY2(chunks.at(c).isSharedWith(*blank), qPrintable(QStringLiteral("chunk %1 is a copy").arg(c)));
        ++blankChunks;
    }
    QVERIFY(blank != nullptr);
    // Needs a second blank chunk to compare with the reference; without one the loop would have
    // proved nothing.
    QVERIFY(blankChunks > 0);
    // The other side of the check: a written chunk must have left the shared storage, or its value
    // would show in the blank rows too.
    for (const int c : writtenChunks)
        QVERIFY(!chunks.at(c).isSharedWith(*blank));
    QCOMPARE(rows.at(Head).Entry(0).values.at(0), QStringLiteral("1"));
    QCOMPARE(rows.at(Head + 240).Entry(0).values.at(0), QStringLiteral("2"));
}

void TestLumoJsonReader::pendingValuesStayInTheirTable() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "pending_values_per_table.lumo"));
    QCOMPARE(doc->TimeTableCount(), 2);
    // The later table is read first, then the earlier one. In neither may row 0 show a value that
    // was kept aside for the other.
    doc->SetCurrentTimeTableIndex(1);
    QCOMPARE(doc->CellValue(5, 0, 0, 0, 0, 0), QString());
    doc->SetCurrentTimeTableIndex(0);
    QCOMPARE(doc->CellValue(5, 0, 0, 0, 0, 0), QString());
}

void TestLumoJsonReader::manyKeptValuesAndHyphensOnRowZero_data() {
    QTest::addColumn<int>("fieldId");
    QTest::newRow("SOUND") << 3;
    QTest::newRow("CAMERA") << 5;
}

// Thousands of values before the first dummy row and thousands of hyphens on row 0 that claim none
// of them: a file of a few megabytes that once took minutes, each hyphen looking at every kept
// value. The one hyphen whose slot matches still takes the oldest value of that slot.
void TestLumoJsonReader::manyKeptValuesAndHyphensOnRowZero() {
    QFETCH(int, fieldId);
    // With 10 values each this makes 100000 kept values and as many hyphens. Comparing each with
    // each would take 10000000000 steps, so a search of that kind shows as a very long run.
    constexpr int Entries = 10000;
    constexpr int Values = 10;
    QStringList hyphenValues;
    for (int v = 0; v < Values; ++v)
        hyphenValues << QStringLiteral("\"SYMBOL_HYPHEN\"");
    QString kept;
    QString hyphens;
    for (int i = 0; i < Entries; ++i) {
        QStringList values;
        for (int v = 0; v < Values; ++v)
            values << QStringLiteral("\"k%1v%2\"").arg(i).arg(v);
        // Each value names its entry and position, so "k0v1" is the second value of the first
        // entry.
        kept += QStringLiteral(R"({"id": 0, "values": [%1]},)").arg(values.join(QLatin1Char(',')));
        // Another font colour: no kept value shares the slot.
        hyphens +=
            QStringLiteral(R"({"id": 0, "fontColorId": 1, "values": [%1]},)").arg(hyphenValues.join(QLatin1Char(',')));
    }
    // No font colour is given, so it is 0 like that of the kept values, and this entry alone
    // matches their slot. It follows the other hyphens and so has the last word on row 0.
    hyphens += QStringLiteral(R"({"id": 0, "values": ["SYMBOL_HYPHEN", "SYMBOL_HYPHEN"]})");
    // Removes the comma after the last entry. The hyphen list needs no such step, because its
    // final entry is added without one.
    kept.chop(1);
    const QString table = QStringLiteral(R"({"headDummykomas": 24, "footDummykomas": 24, "duration": 24,
        "timeTableHeaders": [{"fieldId": %1, "names": ["a"]}],
        "fields": [{"fieldId": %1, "tracks": [{"trackNo": 0, "frames": [
            {"frame": -30, "data": [%2]}, {"frame": -24, "data": [%3]}]}]}]})")
                              .arg(fieldId)
                              .arg(kept, hyphens);
    auto doc = NewDocument();
    QVERIFY(Load(*doc, OneTable(table)));
    // Of 10000 kept entries the first in the file is taken.
    QCOMPARE(doc->CellValue(fieldId, 0, 0, 0, 0, 0), QStringLiteral("k0v0"));
    QCOMPARE(doc->CellValue(fieldId, 0, 0, 0, 0, 1), QStringLiteral("k0v1"));
    // The claiming entry has two hyphens, so a third value is not filled in although the kept
    // entry has ten.
    QCOMPARE(doc->CellValue(fieldId, 0, 0, 0, 0, 2), QString());
    QCOMPARE(doc->CellFontColorId(fieldId, 0, 0, 0, 0), 0);
}

void TestLumoJsonReader::emptyAndMissingListsAtEveryLevel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tables");
    const QString sheet = QStringLiteral(R"({"version": 11, "timeSheets": [%1]})");
    // Holds a table of 24 frames with one CELL track. The inner template is filled in first and
    // its result then goes into this one.
    const QString table = QStringLiteral(R"({"version": 11, "timeSheets": [{"timeTables": [{"duration": 24,
        "timeTableHeaders": [{"fieldId": 4, "names": ["A"]}], "fields": [%1]}]}]})");
    const QString track = QStringLiteral(R"({"fieldId": 4, "tracks": [{"trackNo": 0, "frames": [%1]}]})");
    // Even an empty list of sheets leaves the document with one sheet, which the test checks for
    // each row.
    QTest::newRow("empty sheets") << sheet.arg(QString()) << 0;
    QTest::newRow("empty sheet") << sheet.arg(QStringLiteral("{}")) << 0;
    QTest::newRow("empty header lists") << sheet.arg(
                                               QStringLiteral(R"({"free": [], "header": {"timeTableFontColors": [[]],
            "workSlip": {"works": [{"tracks": []}], "processes": []}}})"))
                                        << 0;
    QTest::newRow("empty tables") << sheet.arg(QStringLiteral(R"({"timeTables": []})")) << 0;
    // An object without any member still counts as a table and gets the defaults.
    QTest::newRow("empty table") << sheet.arg(QStringLiteral(R"({"timeTables": [{}]})")) << 1;
    QTest::newRow("empty headers, fields and books")
        << sheet.arg(QStringLiteral(R"({"timeTables": [{"timeTableHeaders": [], "fields": [], "books": []}]})")) << 1;
    QTest::newRow("empty names") << sheet.arg(QStringLiteral(
                                        R"({"timeTables": [{"timeTableHeaders": [{"fieldId": 4, "names": []}]}]})"))
                                 << 1;
    QTest::newRow("empty tracks") << table.arg(QStringLiteral(R"({"fieldId": 4, "tracks": []})")) << 1;
    QTest::newRow("missing tracks") << table.arg(QStringLiteral(R"({"fieldId": 4})")) << 1;
    QTest::newRow("empty frames") << table.arg(track.arg(QString())) << 1;
    QTest::newRow("empty data") << table.arg(track.arg(QStringLiteral(R"({"frame": 0, "data": []})"))) << 1;
    QTest::newRow("missing data") << table.arg(track.arg(QStringLiteral(R"({"frame": 0})"))) << 1;
    QTest::newRow("empty values") << table.arg(track.arg(
                                         QStringLiteral(R"({"frame": 0, "data": [{"id": 0, "values": []}]})")))
                                  << 1;
    QTest::newRow("empty book texts")
        << sheet.arg(QStringLiteral(
               R"({"timeTables": [{"books": [{"fieldId": 4, "tracks": [{"trackNo": 0, "texts": []}]}]}]})"))
        << 1;
    // Version 2 has its tables under "data" and not in sheets, so its empty list is a case of its
    // own.
    QTest::newRow("version 2, empty layers") << QStringLiteral(R"({"version": 2, "data": {"layers": []}})") << 0;
}

void TestLumoJsonReader::emptyAndMissingListsAtEveryLevel() {
    QFETCH(QString, text);
    QFETCH(int, tables);
    auto doc = NewDocument();
    QVERIFY(Load(*doc, text));
    QCOMPARE(doc->TimeSheetCount(), 1);
    QCOMPARE(doc->TimeTableCount(), tables);
    // The row count must agree with the document's own numbers, whatever length and dummies a row
    // ends up with.
    if (tables > 0)
        QCOMPARE(doc->RowCount(), doc->HeadDummyKomas(0) + doc->DurationFrames() + doc->FootDummyKomas(0));
}

void TestLumoJsonReader::bytesReadAsTheirDecodedText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("cut");
    // The two halves surround the cut text, so a row can place raw bytes inside the string, and
    // others before or after the whole body.
    const QByteArray before = R"({"version": 11, "timeSheets": [{"header": {"cut": ")";
    const QByteArray after = R"("}, "timeTables": [{"name": "A"}]}]})";
    QTest::newRow("plain") << before + "C-12" + after << true << QStringLiteral("C-12");
    QTest::newRow("Japanese") << before + "\xe3\x82\xab\xe3\x83\x83\xe3\x83\x88" + after << true
                              << QStringLiteral("カット");
    // The mark is skipped and does not become part of the text.
    QTest::newRow("byte order mark first") << "\xef\xbb\xbf" + before + "C" + after << true << QStringLiteral("C");
    QTest::newRow("CRLF line ends") << QByteArray(before + "C" + after).replace(", ", ",\r\n") << true
                                    << QStringLiteral("C");
    // Decoding always read a bad sequence as U+FFFD; Qt's parser alone would refuse the file.
    QTest::newRow("bad UTF-8 in a string")
        << before + "C\xff\xfe-1" + after << true << QStringLiteral("C\ufffd\ufffd-1");
    // Two bytes of a three-byte sequence are left, and each is replaced.
    QTest::newRow("cut-off UTF-8 sequence") << before + "C\xe3\x82" + after << true << QStringLiteral("C\ufffd\ufffd");
    QTest::newRow("UTF-16 surrogate as UTF-8") << before + "\xed\xa0\x80" + after << true << QString(3, QChar(0xfffd));
    // The replacement character is only harmless within a string; before the root object it makes
    // the text invalid JSON.
    QTest::newRow("bad UTF-8 outside a string") << "\xff" + before + "C" + after << false << QString();
    QTest::newRow("zero byte") << before + "C" + after + QByteArray(1, '\0') << false << QString();
    // Qt's parser takes a raw byte 0 inside a string.
    QTest::newRow("zero byte in a string")
        << before + QByteArray("C\0D", 3) + after << true << QString::fromUtf8("C\0D", 3);
    QTest::newRow("empty") << QByteArray() << false << QString();
}

void TestLumoJsonReader::bytesReadAsTheirDecodedText() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, cut);
    // The open command hands the file's bytes over undecoded; they must read exactly as the
    // decoded text does.
    auto fromText = NewDocument();
    auto fromBytes = NewDocument();
    QList<QColor> colors;
    // The size is passed along, so that text after a zero byte is not left out of the comparison.
    QCOMPARE(fromText->LoadJson(QString::fromUtf8(bytes.constData(), bytes.size()), Head, Foot, false, false, colors),
             loads);
    QCOMPARE(fromBytes->LoadJsonUtf8(bytes, Head, Foot, false, false, colors), loads);
    // A refused body has no content to compare; that both readers refuse it is already checked.
    if (!loads)
        return;
    QCOMPARE(fromBytes->Cut(), cut);
    QCOMPARE(fromBytes->TimeTableCount(), 1);
    QString savedFromText;
    QString savedFromBytes;
    // Saving both documents compares all that a project file holds, far more than the cut and the
    // table count.
    fromText->SaveJson(savedFromText, colors, false, false);
    fromBytes->SaveJson(savedFromBytes, colors, false, false);
    QCOMPARE(savedFromBytes, savedFromText);
    // Saving to bytes gives the UTF-8 of the saved text.
    QByteArray savedBytes;
    fromBytes->SaveJsonUtf8(savedBytes, colors, false, false);
    QCOMPARE(savedBytes, savedFromText.toUtf8());
}

void TestLumoJsonReader::bodyFormsReadAsQtReadsThem_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("cut");
    // Of the first time table; -1 for a sheet without one.
    QTest::addColumn<int>("duration");
    // Numbers too large for a table are expected to come out as this length, and zero or negative
    // ones as 1.
    const int longest = vask::MaxTimeTableFrames;
    // Takes the number as raw JSON, so forms that Qt would never write can be tried.
    const auto duration = [](const QByteArray& number) {
        return SheetBody(R"("c")", R"({"duration": )" + number + "}");
    };

    QTest::newRow("equal keys: the last") << QByteArray(R"({"version": 11, "timeSheets": [{"header": {"cut": "a",)"
                                                        R"( "cut": "b"}, "timeTables": [{"duration": 30,)"
                                                        R"( "duration": 40}]}]})")
                                          << true << "b" << 40;
    // The second list replaces the first one whole: its cut is "b", and its table has the default
    // 144 frames.
    QTest::newRow("equal list keys: the last")
        << QByteArray(R"({"version": 11, "timeSheets": [{"header": {"cut": "a"}}], "timeSheets": [{"header":)"
                      R"( {"cut": "b"}, "timeTables": [{}]}]})")
        << true << "b" << 144;
    // The version comes last, so the reader cannot rely on knowing it when it meets the sheets.
    QTest::newRow("version after the sheets")
        << QByteArray(R"({"timeSheets": [{"header": {"cut": "s"}, "timeTables": [{"duration": 30}]}], "version": 11})")
        << true << "s" << 30;

    QTest::newRow("integral double") << duration("30.0") << true << "c" << 30;
    QTest::newRow("exponent") << duration("3e1") << true << "c" << 30;
    // A fraction is still a number, so the default of 144 is not used; it ends as a single frame.
    // The bool, string and null below have the wrong type and do give 144.
    QTest::newRow("fraction reads as no number") << duration("30.5") << true << "c" << 1;
    QTest::newRow("bool") << duration("true") << true << "c" << 144;
    QTest::newRow("string") << duration(R"("30")") << true << "c" << 144;
    QTest::newRow("null") << duration("null") << true << "c" << 144;
    QTest::newRow("minus zero") << duration("-0") << true << "c" << 1;
    QTest::newRow("beyond int") << duration("1e300") << true << "c" << longest;
    QTest::newRow("beyond 64 bits") << duration("12345678901234567890123") << true << "c" << longest;
    QTest::newRow("below 64 bits") << duration("-12345678901234567890123") << true << "c" << 1;
    // Fits in 64 bits but not in an int, so keeping only the low 32 bits would give some unrelated
    // length.
    QTest::newRow("sixteen digits") << duration("1000000000000030") << true << "c" << longest;
    // Qt's parser takes a point without digits after it, and digits after a lone point.
    QTest::newRow("trailing point") << duration("30.") << true << "c" << 30;
    // 0.5 x 100 = 50, a whole number in the end.
    QTest::newRow("leading point") << duration(".5e2") << true << "c" << 50;
    // Too large for a double, so the whole body is refused and not just this number. The same goes
    // for a number too small to be told from zero.
    QTest::newRow("overflow") << duration("1e400") << false << QString() << -1;
    QTest::newRow("underflow") << duration("1e-400") << false << QString() << -1;
    QTest::newRow("leading zero") << duration("030") << false << QString() << -1;
    QTest::newRow("plus") << duration("+30") << false << QString() << -1;

    QTest::newRow("escapes") << SheetBody(R"("\u00e9\n\"\/\t")") << true << QString::fromUtf8("\xc3\xa9\n\"/\t") << -1;
    QTest::newRow("surrogate pair") << SheetBody(R"("\ud83d\ude00")") << true << QString::fromUtf8("\xf0\x9f\x98\x80")
                                    << -1;
    // The escape gives a real zero character within the text, so the expected string needs its
    // length of 3.
    QTest::newRow("escaped zero") << SheetBody(R"("a\u0000b")") << true << QString::fromUtf8("a\0b", 3) << -1;
    // Qt's parser takes control bytes in strings, and an unknown escape as the letter.
    QTest::newRow("raw control byte") << SheetBody("\"a\x01\tb\"") << true << QString::fromUtf8("a\x01\tb") << -1;
    QTest::newRow("unknown escape") << SheetBody(R"("\q")") << true << "q" << -1;
    // Read through Qt's parser, whose writer gives such a number as a whole number past 64 bits.
    QTest::newRow("raw control byte, beyond 64 bits") << SheetBody("\"a\x01\"", R"({"duration": 30333333333333333333})")
                                                      << true << QString::fromUtf8("a\x01") << longest;
    QTest::newRow("unknown escape, below 64 bits")
        << SheetBody(R"("\q")", R"({"duration": -30333333333333333333})") << true << "q" << 1;
    QTest::newRow("bad UTF-8") << SheetBody("\"a\xff\"") << true << QString::fromUtf8("a\xef\xbf\xbd") << -1;
    // A surrogate without its partner is no character; it reads as U+FFFD, as bad UTF-8 does.
    QTest::newRow("lone surrogate") << SheetBody(R"("\ud800x")") << true << QString::fromUtf8("\xef\xbf\xbdx") << -1;
    // The lone low half and the first of the two high halves each become U+FFFD; the second high
    // half pairs with the low one after it and gives U+10000.
    QTest::newRow("lone low surrogate") << SheetBody(R"("\udc00\ud800\ud800\udc00")") << true
                                        << QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xf0\x90\x80\x80") << -1;

    // 1024 levels in all, the root among them, are the most Qt's parser takes.
    const auto nested = [](int levels) {
        // The root object is one level, so levels - 1 arrays are opened inside it: 1023 of them
        // for the row with 1024.
        return R"({"version": 11, "x": )" + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + "}";
    };
    QTest::newRow("1024 levels") << nested(1024) << true << QString() << -1;
    QTest::newRow("1025 levels") << nested(1025) << false << QString() << -1;

    QTest::newRow("empty") << QByteArray() << false << QString() << -1;
    QTest::newRow("space only") << QByteArray(" \n\t") << false << QString() << -1;
    QTest::newRow("trailing space") << SheetBody(R"("c")") + " \r\n\t" << true << "c" << -1;
    // Only white space may follow the root; other text, a zero byte or a second root refuses the
    // body.
    QTest::newRow("trailing junk") << SheetBody(R"("c")") + " x" << false << QString() << -1;
    QTest::newRow("trailing zero byte") << SheetBody(R"("c")") + QByteArray(1, '\0') << false << QString() << -1;
    QTest::newRow("second root") << SheetBody(R"("c")") + "{}" << false << QString() << -1;
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + SheetBody(R"("c")") << true << "c" << -1;
    // Loads as if the root were {}, so the version inside the array has no effect and no table
    // appears.
    QTest::newRow("array root reads as an empty object")
        << QByteArray(R"([{"version": 11}])") << true << QString() << -1;
    // Unlike an array, a bare number is refused.
    QTest::newRow("number root") << QByteArray("11") << false << QString() << -1;
    QTest::newRow("trailing comma") << QByteArray(R"({"version": 11,})") << false << QString() << -1;
}

// The reader that parses the bytes takes and refuses what Qt's parser does, and reads each form
// as the values of Qt's tree read.
void TestLumoJsonReader::bodyFormsReadAsQtReadsThem() {
    QFETCH(QByteArray, body);
    QFETCH(bool, loads);
    QFETCH(QString, cut);
    QFETCH(int, duration);
    auto doc = NewDocument();
    // Set before loading, so that a refused body can be seen to leave the document alone.
    doc->SetCut(QStringLiteral("kept"));
    QCOMPARE(LoadBytes(*doc, body), loads);
    if (!loads) {
        QCOMPARE(doc->Cut(), QStringLiteral("kept"));
        return;
    }
    QCOMPARE(doc->Cut(), cut);
    // A duration of -1 in the row stands for a sheet without tables.
    QCOMPARE(doc->TimeTableCount(), duration < 0 ? 0 : 1);
    if (duration >= 0)
        QCOMPARE(doc->DurationFrames(), duration);
}

// Qt's object keeps equal keys once and, for keys written as UTF-8 (not as escapes), its members in
// the order of their bytes; free texts written as an object read in that order.
void TestLumoJsonReader::freeObjectInQtOrder() {
    auto doc = NewDocument();
    // The keys outside ASCII stand in ordinary literals between the raw ones, because a raw
    // literal does not take byte escapes.
    QVERIFY(LoadBytes(*doc, R"({"version": 11, "timeSheets": [{"free": {"b": "1", ")"
                            "\xc3\xa9"
                            R"(": "2", "a": "3", "b": "4", "B": "5", ")"
                            "\xef\xbd\xb1"
                            R"(": "6", ")"
                            "\xf0\x9f\x98\x80"
                            R"(": "7"}}]})"));
    // The first key bytes rise: 42, 61, 62, C3, EF, F0. Ordered by UTF-16 units, the last key
    // would come before the one above it, as D83D is less than FF71. The repeated "b" appears
    // once, with its last value.
    const LumoDocument::FreeTexts expected{{"B", "5"},
                                           {"a", "3"},
                                           {"b", "4"},
                                           {QString::fromUtf8("\xc3\xa9"), "2"},
                                           {QString::fromUtf8("\xef\xbd\xb1"), "6"},
                                           {QString::fromUtf8("\xf0\x9f\x98\x80"), "7"}};
    QCOMPARE(doc->FreeKeyTexts(), expected);
}

void TestLumoJsonReader::textThatIsNoJsonChangesNothing() {
    auto doc = NewDocument();
    // Gives the document a cut, a table, a cell value and a second sheet, so a partial reset by a
    // failed load would show in one of them.
    doc->SetCut(QStringLiteral("kept"));
    doc->AddTimeTable(QStringLiteral("t"), 1, -1, Head, Foot, false);
    doc->SetCurrentTimeTableIndex(0);
    doc->SetCellValue(4, 0, 0, 30, 0, 0, QStringLiteral("5"), 0, 0);
    doc->AppendTimeSheet();

    QList<QColor> colors{Qt::blue};
    const QString body = ProjectBody(QFINDTESTDATA("data/not_json.lumo"));
    // A missing fixture would also make the load fail, so this makes sure there is text to refuse.
    QVERIFY(!body.isEmpty());
    QVERIFY(!doc->LoadJson(body, Head, Foot, false, false, colors));
    QCOMPARE(colors, QList<QColor>{Qt::blue});
    // Both sheets are still there, and the current one is still the first, where the cut and the
    // table were set.
    QCOMPARE(doc->TimeSheetCount(), 2);
    QCOMPARE(doc->Cut(), QStringLiteral("kept"));
    QCOMPARE(doc->TimeTableCount(), 1);
    QCOMPARE(doc->CellValue(4, 0, 0, 30, 0, 0), QStringLiteral("5"));
}

void TestLumoJsonReader::emptyObjectResetsTheDocument() {
    auto doc = NewDocument();
    doc->SetCut(QStringLiteral("gone"));
    // A second sheet is added so that the return to one sheet can be seen.
    doc->AppendTimeSheet();
    QVERIFY(Load(*doc, QStringLiteral("{}")));
    QCOMPARE(doc->TimeSheetCount(), 1);
    QCOMPARE(doc->Cut(), QString());
    QCOMPARE(doc->TimeTableCount(), 0);
}

void TestLumoJsonReader::sheetCountIsBounded() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "too_many_sheets.lumo"));
    QCOMPARE(doc->TimeSheetCount(), 10);
    // Index 9 holds cut "10": the first ten sheets are kept in order and the surplus at the end is
    // dropped.
    QCOMPARE(doc->CutOfTimeSheet(9), QStringLiteral("10"));
    QCOMPARE(doc->CurrentTimeSheetIndex(), 0);
}

void TestLumoJsonReader::trackCountsAreBounded() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "too_many_tracks.lumo"));
    QCOMPARE(doc->TrackCount(0), 100);
    // The highest track that is kept has its own name and its own cell, so the bound cuts after it
    // and not before.
    QCOMPARE(doc->TrackName(0, 99), QStringLiteral("T99"));
    QCOMPARE(doc->CellValue(0, 99, 0, Head, 0, 0), QStringLiteral("99"));
    QCOMPARE(doc->TrackCount(1), 1);
    QCOMPARE(doc->TrackName(1, 0), QStringLiteral("x"));
    // Field 1 keeps a single track, and no value from a track beyond it may end up there.
    QCOMPARE(doc->CellValue(1, 0, 0, Head, 0, 0), QString());
    // SOUND keeps eight tracks; none of them may show a value that belonged to a dropped one.
    QCOMPARE(doc->TrackCount(3), 8);
    for (int track = 0; track < 8; ++track)
        QCOMPARE(doc->CellValue(3, track, 0, Head, 0, 0), QString());
}

void TestLumoJsonReader::numbersOutOfBoundsAreClamped() {
    auto doc = NewDocument();
    QVERIFY(LoadFixture(*doc, "numbers_out_of_bounds.lumo"));
    QCOMPARE(doc->TimeTableCount(), 3);

    doc->SetCurrentTimeTableIndex(0);
    QCOMPARE(doc->Seconds(), 0);
    QCOMPARE(doc->ExtraFrames(), 1);
    QCOMPARE(doc->HeadDummyKomas(-1), 0);
    QCOMPARE(doc->FootDummyKomas(-1), 0);
    // No dummies and one frame leave a table of a single row, the smallest there is.
    QCOMPARE(doc->RowCount(), 1);

    doc->SetCurrentTimeTableIndex(1);
    QCOMPARE(doc->TimeTableColor(), 0);
    QCOMPARE(doc->Seconds(), 600);
    QCOMPARE(doc->ExtraFrames(), 23);
    QCOMPARE(doc->HeadDummyKomas(-1), 96);
    QCOMPARE(doc->FootDummyKomas(-1), 12);
    // 96 + 14423 + 12 = 14531 rows, so the last row checked below has index 14530.
    QCOMPARE(doc->RowCount(), 96 + 14423 + 12);
    QCOMPARE(doc->CellValue(4, 0, 0, doc->RowCount() - 1, 0, 0), QStringLiteral("9"));
    // Six font colours exist, so 5 is the highest index a cell can have.
    QCOMPARE(doc->CellFontColorId(4, 0, 0, doc->RowCount() - 1, 0), 5);

    doc->SetCurrentTimeTableIndex(2);
    QCOMPARE(doc->TimeTableColor(), 0);
    QCOMPARE(CellColumn(*doc, 4, 0, 0, Head, 4), (QStringList{"1", "2", "3", ""}));
    // The three cells show how colours are bounded: the first two end at 0 and the third at 5.
    QCOMPARE(doc->CellFontColorId(4, 0, 0, Head, 0), 0);
    QCOMPARE(doc->CellFontColorId(4, 0, 0, Head + 1, 0), 0);
    QCOMPARE(doc->CellFontColorId(4, 0, 0, Head + 2, 0), 5);
    // Starts after the three written frames and runs to the end, so a value with a frame number
    // out of bounds cannot have landed in any later row.
    for (int row = Head + 3; row < doc->RowCount(); ++row)
        QCOMPARE(doc->CellValue(4, 0, 0, row, 0, 0), QString());
    QCOMPARE(doc->CellValue(5, 0, 0, 0, 0, 0), QStringLiteral("6"));
}

LUMO_TEST_MAIN(TestLumoJsonReader)
#include "tst_lumo_json_reader.moc"
