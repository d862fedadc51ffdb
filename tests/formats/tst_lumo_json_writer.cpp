/*
 * Saves and loads projects through LumoDocument and checks the JSON that comes out. Builder
 * helpers fill documents with known content. `Saved` and `SavedBytes` turn them into a parsed tree
 * or raw bytes, and `FirstTable` and `Frames` pick one track out of that tree. Some tests check
 * single keys and frame numbers, others compare whole files byte for byte, and the picture tests
 * follow memo images through load, edit and save. Cell accessors work on the current time table of
 * the current sheet, so tests select both indexes before they read or write by row.
 */
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "formats/layer_picture_png.h"
#include "formats/plumo_json_converter.h"
#include "json_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <memory>
#include <random>

using jsontest::NewDocument;
using jsontest::Pixels;
using vask::LumoDocument;
using vask::PLumoMemoInfo;

namespace {

// Copies the default colours into the list type the save calls take. The tests rely on there being
// six of them, the second being 224, 0, 0.
QList<QColor> FontColors() {
    return QList<QColor>(vask::DefaultFontColors.begin(), vask::DefaultFontColors.end());
}

// Goes through the QString save and parses the result. Text that does not parse gives only a
// warning and an empty object, so the failure shows in the caller's comparisons and not here.
QJsonObject Saved(LumoDocument& doc, bool notSaveCameraCoord = false, bool notApplyNullCellToClip = false) {
    QString text;
    doc.SaveJson(text, FontColors(), notSaveCameraCoord, notApplyNullCellToClip);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError)
        qWarning("saved text is no JSON: %s", qPrintable(error.errorString()));
    return root;
}

// Every missing step yields an empty object, because Qt returns an undefined value for an index or
// key that is not there. A document without tables therefore gives an empty object, not a crash.
QJsonObject FirstTable(const QJsonObject& root) {
    return root.value("timeSheets").toArray().at(0).toObject().value("timeTables").toArray().at(0).toObject();
}

// The frame elements written for one track of one field.
QJsonArray Frames(const QJsonObject& table, int fieldId, int trackNo) {
    // Frame elements come back in file order, with one element per inline, so two inlines filled
    // at one frame give two elements with the same frame number.
    for (const QJsonValue& field : table.value("fields").toArray()) {
        if (field.toObject().value("fieldId").toInt() != fieldId)
            continue;
        for (const QJsonValue& track : field.toObject().value("tracks").toArray()) {
            if (track.toObject().value("trackNo").toInt() == trackNo)
                return track.toObject().value("frames").toArray();
        }
    }
    // A track that was not written and a track with no frames look alike to the caller; both mean
    // that nothing was saved for it.
    return QJsonArray();
}

// Mixes clear, solid and half-transparent pixels, so that a lost alpha channel or a shifted
// picture shows in a comparison. At the default 20 by 14 the rectangle is 10 by 7 and covers x 1
// to 10 and y 2 to 8, while the line runs from (0, 13) to (19, 0).
QImage Drawing(const QColor& color, int width = 20, int height = 14) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(1, 2, width / 2, height / 2, color);
    painter.setPen(QColor(0, 0, 0, 200));
    painter.drawLine(0, height - 1, width - 1, 0);
    painter.end();
    // The painter has to be finished before this copy is taken. Converting to the layer format
    // here lets a picture be compared with a loaded one, which the tests expect in that same
    // format.
    return image.convertToFormat(PLumoMemoInfo::Layer::Format);
}

// The offsets are in the document's own sign. The file holds them negated, as
// `memosWriteTheirFirstLayer` checks.
PLumoMemoInfo Memo(const QColor& color, int offsetX, int offsetY, int colorIndex) {
    PLumoMemoInfo memo;
    memo.layers.append(PLumoMemoInfo::Layer{Drawing(color), true, 100});
    memo.offsetX = offsetX;
    memo.offsetY = offsetY;
    memo.color = colorIndex;
    return memo;
}

// Takes the UTF-8 save with both options off, which is the form used for every byte comparison.
// The result of the save call is not looked at, so a failed save shows up as differing bytes.
QByteArray SavedBytes(LumoDocument& doc) {
    QByteArray bytes;
    doc.SaveJsonUtf8(bytes, FontColors(), false, false);
    return bytes;
}

// Returns the document even when loading fails, after a warning, so callers always get a pointer
// they can follow. The colours read from the file are dropped, and later saves through
// `SavedBytes` pass the default ones again.
std::unique_ptr<LumoDocument> Loaded(const QByteArray& bytes) {
    auto doc = NewDocument();
    QList<QColor> colors;
    if (!doc->LoadJsonUtf8(bytes, 24, 24, false, false, colors))
        qWarning("the saved project did not load");
    return doc;
}

// For PNG, Qt reads the quality as a compression level turned round: 0 gives the smallest file and
// 100 an uncompressed one. The pixels are the same either way, only the bytes differ.
QByteArray Png(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", quality);
    return bytes;
}

// A project that holds `picture` (base64) in every place a memo picture is kept: a cell memo at
// frame 24 of ACTION track 0, the white board, the header memo and the combined-cut slip.
QByteArray ProjectWithPicture(const QString& picture) {
    // The same base64 text is used in all four places, so one string is enough to check each of
    // them after a save. The offsets are zero, which keeps the negation of offsets in the file out
    // of the picture tests.
    const QJsonObject memo{{"imageData", picture}, {"offsetX", 0}, {"offsetY", 0}, {"color", 0}};
    const QJsonObject entry{{"id", 0}, {"values", QJsonArray{"1"}}, {"fontColorId", 0}, {"memo", memo}};
    // Frames in the file count from the end of the head dummies. Frame 0 with the 24 head dummies
    // set below is row 24 in the document, and that is the row the tests ask for.
    const QJsonObject frame{{"frame", 0}, {"data", QJsonArray{entry}}};
    const QJsonObject field{{"fieldId", 4},
                            {"tracks", QJsonArray{QJsonObject{{"trackNo", 0}, {"frames", QJsonArray{frame}}}}}};
    const QJsonObject table{{"name", "t"},
                            {"duration", 144},
                            {"headDummykomas", 24},
                            {"footDummykomas", 24},
                            {"timeTableHeaders", QJsonArray{QJsonObject{{"fieldId", 4}, {"names", QJsonArray{"A"}}}}},
                            {"whiteBoardImageData", picture},
                            {"headerMemoImageData", picture},
                            {"fields", QJsonArray{field}}};
    const QJsonObject sheet{{"header", QJsonObject{{"compositeSlipImageData", picture}}},
                            {"timeTables", QJsonArray{table}}};
    const QJsonObject root{{"version", 11}, {"timeSheets", QJsonArray{sheet}}};
    return QJsonDocument(root).toJson();
}

// One sheet with one fresh time table of 6 seconds and 24 + 24 dummy frames.
std::unique_ptr<LumoDocument> OneTableDocument() {
    auto doc = NewDocument();
    // Gives 24 + 144 + 24 = 192 rows, numbered 0 to 191. Row 24 is frame 0 in the file.
    doc->AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
    // Cell setters write to the current table, so the new one is selected before the document is
    // handed out.
    doc->SetCurrentTimeTableIndex(0);
    return doc;
}

// A document with every kind of content the project file keeps.
std::unique_ptr<LumoDocument> RichDocument() {
    auto doc = NewDocument();

    // The header values, the slip and the free texts belong to the first sheet, which is current
    // in a new document. They are set before the second sheet is appended and selected further
    // down.
    doc->SetEpisode(QStringLiteral("01"));
    doc->SetScene(QString(""));
    doc->SetCut(QStringLiteral("12"));
    doc->SetShowHeadDummy(true);
    vask::PLumoWorkSlipInfo slip;
    slip.memo = QStringLiteral("two\nlines");
    // Fills the first and the last places of the slip: there are two works of seven tracks and
    // three processes, so `works[1].tracks[6]` and `processes[2]` are the ends. An array cut one
    // short on the way to the file or back would lose them.
    slip.works[0].enable = true;
    slip.works[0].tracks[0] = {12, QStringLiteral("Sato")};
    slip.works[1].tracks[6] = {3, QStringLiteral("Kato")};
    slip.processes[2].director = QStringLiteral("dir");
    slip.processes[2].freeRole = QStringLiteral("check");
    doc->SetWorkSlip(slip);
    doc->MutableCompositeSlipMemo()->layers.append(PLumoMemoInfo::Layer{Drawing(Qt::darkGreen, 40, 30), true, 100});
    doc->SetFreeKeyTexts({{QStringLiteral("studio"), QStringLiteral("A")}, {QStringLiteral("note"), QString("")}});

    // This table has 12 head and 36 foot dummies, unlike the 24 and 24 that `Loaded` passes to the
    // load call. The round trip can thus tell whether the counts come from the file or from those
    // arguments.
    doc->AddTimeTable(QStringLiteral("Main"), 3, -1, 12, 36, false);
    doc->SetCurrentTimeTableIndex(0);
    doc->SetOperatorName(QStringLiteral("Ito"));
    doc->SetDirection(QStringLiteral("PAN @image<a.png> slowly"));
    // At 24 frames a second this is 3 * 24 + 5 = 77 frames. With the dummies the table has 12 + 77
    // + 36 = 125 rows.
    doc->SetDuration(3, 5);
    // Field 0 starts with seven tracks, so inserting at 7 adds an eighth at the end. This must
    // come before the name, values and book texts given to track 7 below.
    doc->InsertTrack(0, 7, false, false);
    doc->SetTrackName(0, 7, QStringLiteral("ACT"));
    doc->SetTrackName(4, 1, QStringLiteral("B"));
    doc->SetWhiteBoardMemo(Memo(Qt::blue, 0, 0, 0));
    doc->SetHeaderMemo(Memo(Qt::red, 0, 0, 0));

    // Equals the head dummies of this table, so `head + n` is frame n in the file. Other tests use
    // plain row numbers: row 18 is `head + 6`, where the CELL value with its memo stands.
    const int head = 12;
    // ACTION: a drawing, its repeat mark in the second entry, a value with every index.
    doc->SetCellValue(0, 0, 0, head, 0, 0, QStringLiteral("1"), 0, 1);
    // Arguments are field, track, inline, row, entry and value index, then the text, the cell id
    // and the font colour id. Here entry 1 is written with cell id 1, and entry 0 of this row
    // stays empty.
    doc->SetCellValue(0, 0, 0, head + 1, 1, 0, vask::HyphenToken, 1, 0);
    // Fills all ten value indexes of one entry, the range the round-trip loop reads back.
    for (int i = 0; i < 10; ++i)
        doc->SetCellValue(0, 7, 0, head + 2, 0, i, QStringLiteral("v%1").arg(i), 0, 2);
    // Row 0 lies in the head dummies and becomes frame -12 in the file.
    doc->SetCellValue(0, 1, 0, 0, 0, 0, vask::Tick1Token, 0, 0);
    // Fields 1 and 2.
    doc->SetCellValue(1, 0, 0, head + 3, 0, 0, QStringLiteral("x"), 0, 0);
    doc->SetCellValue(2, 0, 0, head + 4, 0, 0, QStringLiteral("y"), 0, 5);
    // SOUND: a speaker and its line, and a speakerless line.
    doc->SetCellValue(3, 0, 0, head, 0, 0, QStringLiteral("TARO"), 0, 0);
    // Value index 0 holds the speaker and index 1 the line, so both belong to one entry. The
    // speakerless line puts a space text in index 0 and does not leave it empty.
    doc->SetCellValue(3, 0, 0, head, 0, 1, QStringLiteral("hello"), 0, 0);
    doc->SetCellValue(3, 1, 0, head + 5, 0, 0, vask::SpaceText, 0, 0);
    doc->SetCellValue(3, 1, 0, head + 5, 0, 1, QStringLiteral("..."), 0, 0);
    // CELL: both inlines at one frame, a null cell, a hyphen, a foot dummy value.
    doc->SetCellValue(4, 0, 0, head + 6, 0, 0, QStringLiteral("3"), 0, 4);
    // Same row and track as the value before it, but inline 1 with cell id 1, so the save has to
    // keep the two apart.
    doc->SetCellValue(4, 0, 1, head + 6, 0, 0, QStringLiteral("4"), 1, 0);
    doc->SetCellValue(4, 0, 0, head + 7, 0, 0, vask::NullCellToken, 0, 0);
    doc->SetCellValue(4, 1, 0, head + 8, 0, 0, vask::HyphenToken, 0, 0);
    // The last row is 124, which is frame 112. It checks that the writer goes past the 77 real
    // frames to the end of the foot dummies.
    doc->SetCellValue(4, 1, 0, doc->RowCount() - 1, 0, 0, QStringLiteral("99"), 0, 0);
    // CAMERA: a camera work with coordinates and a free text.
    doc->SetCellValue(5, 0, 0, head, 0, 0, QStringLiteral("5"), 0, 0);
    // Indexes 1 and 2 are the coordinates that belong to the camera value in index 0. Saves with
    // `notSaveCameraCoord` set treat them differently.
    doc->SetCellValue(5, 0, 0, head, 0, 1, QStringLiteral("10"), 0, 0);
    doc->SetCellValue(5, 0, 0, head, 0, 2, QStringLiteral("20"), 0, 0);
    doc->SetCellValue(5, 1, 0, head + 9, 0, 0, QStringLiteral("slowly"), 1, 0);
    // Marks and memos, also on cells without a value.
    doc->SetAttention(0, 0, 0, head, 0, true);
    // Row `head + 10` holds no value on this track, so the entry exists in the file only for its
    // mark.
    doc->SetAttention(4, 2, 0, head + 10, 0, true);
    // A track keeps a single cell-replace row, not a flag for each cell. This one falls on a row
    // with a value, the next one on a row without.
    doc->SetCellReplaceFrame(4, 0, head + 6);
    doc->SetCellReplaceFrame(0, 3, head + 11);
    // The offsets have different signs and the colour differs from both, so swapped or wrongly
    // signed fields are noticed. The round-trip test reads exactly these numbers back from row 18.
    doc->SetCellMemo(4, 0, 0, head + 6, 0, Memo(Qt::magenta, 3, -4, 2));
    doc->SetCellMemo(3, 0, 0, head, 0, Memo(Qt::cyan, -7, 9, 5));
    doc->SetCellMemo(5, 1, 0, head + 12, 0, Memo(Qt::yellow, 0, 1, 1));
    // Books, also the spare list past the last CELL track.
    doc->SetBookTexts(4, 0, {QStringLiteral("BG"), QStringLiteral("BOOK1")});
    // The track count is one past the last valid track index; book texts accept it, and the list
    // stored there must survive a save although no such track exists.
    doc->SetBookTexts(4, doc->TrackCount(4), {QStringLiteral("spare")});
    doc->SetBookTexts(0, 7, {QStringLiteral("act book")});

    doc->AddTimeTable(QStringLiteral("Second"), 7, -1, 24, 24, true);
    // Without this the tick would go to the first table. The second one has the usual 24 dummies,
    // so row 30 is frame 6.
    doc->SetCurrentTimeTableIndex(1);
    doc->SetCellValue(4, 3, 0, 30, 0, 0, vask::Tick2Token, 0, 0);

    doc->AppendTimeSheet();
    // Switching the sheet comes before the setters below, as the cut number and the tables then go
    // to the new sheet and the first one keeps its own.
    doc->SetCurrentTimeSheetIndex(1);
    doc->SetCut(QStringLiteral("13"));
    doc->AddTimeTable(QStringLiteral("Other cut"), 1, -1, 24, 24, false);
    doc->SetCurrentTimeTableIndex(0);
    // Leaves 24 + 24 + 24 = 72 rows, so this table is much shorter than those on the first sheet.
    // Row 24 is its first real frame.
    doc->SetDuration(1, 0);
    doc->SetCellValue(0, 6, 0, 24, 0, 0, QStringLiteral("12345"), 0, 0);
    // Hands the document back with the first sheet current. Tests that read by row still select a
    // table themselves.
    doc->SetCurrentTimeSheetIndex(0);
    return doc;
}

// Every character of the Basic Multilingual Plane but NUL, in three texts.
struct BmpCharacters {
    QString printable;
    QString controls;
    QString surrogates;
};

// Splits the characters by how JSON text has to treat them: U+0001 to U+001F must be escaped, and
// the surrogates have no meaning alone. The surrogates are added in ascending order, so the only
// valid pair in that text is U+DBFF followed by U+DC00; the rest are lone halves.
BmpCharacters EveryBmpCharacter() {
    BmpCharacters characters;
    // The counter is wider than 16 bits on purpose, since a 16-bit one would wrap round at 0xffff
    // and never end the loop. NUL is skipped by starting at 1.
    for (int u = 1; u <= 0xffff; ++u)
        (u < 0x20                    ? characters.controls
         : u >= 0xd800 && u < 0xe000 ? characters.surrogates
                                     : characters.printable) += QChar(u);
    return characters;
}

} // namespace

// Test data columns keep their values in QVariant, which needs a registered and copyable type.
// That is why the data functions turn the unique pointers of the builders into shared ones.
Q_DECLARE_METATYPE(std::shared_ptr<LumoDocument>)

class TestLumoJsonWriter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slots in this order. A slot whose name ends in `_data` is not a test of
    // its own: it fills the rows for the slot it is named after, which then runs once for each
    // row.
    void newDocumentWritesOneBareSheet();
    void framesCountFromTheFirstFrame();
    void cellInlinesWriteTheirOwnFrames();
    void entriesWithoutContent_data();
    void entriesWithoutContent();
    void cellReplaceOnAnEmptyEntry();
    void memosWriteTheirFirstLayer();
    void spareBookTextsFollowTheLastTrack();
    void savingKeepsTablesSharedWithTheirSnapshots();
    void roundTripKeepsEveryContent();
    void savedProjectSavesAgainByteForByte();
    void savedTextIsLaidOutAsQtLaysItOut_data();
    void savedTextIsLaidOutAsQtLaysItOut();
    void tracksWrittenAsTextMatchTheirValues_data();
    void tracksWrittenAsTextMatchTheirValues();
    void refusedWriteFailsTheSave();
    void savesOneAfterAnotherKeepTheirOwnBytes();
    void unchangedPicturesKeepTheirBytes();
    void loadLeavesPicturesEncodedUntilShown_data();
    void loadLeavesPicturesEncodedUntilShown();
    void brokenPictureKeepsItsPlaceAndBytes();
    void drawnLayerIsEncodedAgain_data();
    void drawnLayerIsEncodedAgain();
    void manyMemoPicturesLoadAlike();
    void drawnMemosWriteEachPictureEncodedAlone_data();
    void drawnMemosWriteEachPictureEncodedAlone();
    void longTableWritesWhatStandsAmongBlankRows_data();
    void longTableWritesWhatStandsAmongBlankRows();
};

// Pins down which keys a bare sheet has and which it leaves out. Arrays of fixed size, such as the
// works and their tracks, are written in full even with nothing in them.
void TestLumoJsonWriter::newDocumentWritesOneBareSheet() {
    auto doc = NewDocument();
    const QJsonObject root = Saved(*doc);
    QCOMPARE(root.value("version").toInt(), 11);
    const QJsonArray sheets = root.value("timeSheets").toArray();
    QCOMPARE(sheets.size(), 1);
    const QJsonObject sheet = sheets.at(0).toObject();
    // Comparing with an array value, and not just counting elements, makes a missing key fail: an
    // absent value is undefined, which does not equal an empty array.
    QCOMPARE(sheet.value("free"), QJsonValue(QJsonArray()));
    // Without tables the key is left out altogether, unlike `free` above, which is written empty.
    QVERIFY(!sheet.contains("timeTables"));
    const QJsonObject header = sheet.value("header").toObject();
    QCOMPARE(header.value("episode"), QJsonValue(""));
    QCOMPARE(header.value("scene"), QJsonValue(""));
    QCOMPARE(header.value("showHeadDummy"), QJsonValue(false));
    QCOMPARE(header.value("timeTableFontColors").toArray().size(), 6);
    QCOMPARE(header.value("timeTableFontColors").toArray().at(1), QJsonValue(QJsonArray{224, 0, 0}));
    const QJsonObject slip = header.value("workSlip").toObject();
    QCOMPARE(slip.value("works").toArray().size(), 2);
    QCOMPARE(slip.value("works").toArray().at(1).toObject().value("tracks").toArray().size(), 7);
    QCOMPARE(slip.value("processes").toArray().size(), 3);
    QVERIFY(!header.contains("compositeSlipImageData"));
}

// The number in the file is the row minus the 24 head dummies: row 0 gives -24, row 24 gives 0 and
// row 191, the last of 192, gives 167. The values are set out of order to show that frames are
// written by row and not by time of entry.
void TestLumoJsonWriter::framesCountFromTheFirstFrame() {
    auto doc = OneTableDocument();
    doc->SetCellValue(0, 0, 0, 24, 0, 0, QStringLiteral("1"), 0, 0);
    doc->SetCellValue(0, 0, 0, 0, 0, 0, QStringLiteral("2"), 0, 0);
    doc->SetCellValue(0, 0, 0, 191, 0, 0, QStringLiteral("3"), 0, 0);
    const QJsonObject table = FirstTable(Saved(*doc));
    QCOMPARE(table.value("duration").toInt(), 144);
    QCOMPARE(table.value("headDummykomas").toInt(), 24);
    QCOMPARE(table.value("footDummykomas").toInt(), 24);
    const QJsonArray frames = Frames(table, 0, 0);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.at(0).toObject().value("frame").toInt(), -24);
    QCOMPARE(frames.at(1).toObject().value("frame").toInt(), 0);
    QCOMPARE(frames.at(2).toObject().value("frame").toInt(), 167);
    // Every field has its track header, also without data.
    QCOMPARE(table.value("timeTableHeaders").toArray().size(), 6);
}

// Inline 1 is filled first, yet inline 0 must be written first. Row 30 minus 24 dummies gives
// frame 6 for both, and they stand in two frame elements, told apart by the id in their data.
void TestLumoJsonWriter::cellInlinesWriteTheirOwnFrames() {
    auto doc = OneTableDocument();
    doc->SetCellValue(4, 0, 1, 30, 0, 0, QStringLiteral("9"), 1, 0);
    doc->SetCellValue(4, 0, 0, 30, 0, 0, QStringLiteral("8"), 0, 0);
    const QJsonArray frames = Frames(FirstTable(Saved(*doc)), 4, 0);
    QCOMPARE(frames.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(frames.at(i).toObject().value("frame").toInt(), 6);
        QCOMPARE(frames.at(i).toObject().value("data").toArray().at(0).toObject().value("id").toInt(), i);
    }
}

// An empty `expected` means that no frame may be written at all; otherwise it is the whole entry
// as JSON. The rows show that ticks vanish under `notApplyNullCellToClip` unless a mark keeps the
// entry, and that a null cell is not treated as a tick.
void TestLumoJsonWriter::entriesWithoutContent_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<bool>("notApplyNullCellToClip");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing is not written") << "" << false << false << "";
    QTest::newRow("an attention mark alone") << "" << true << false << R"({"id":0,"attention":true})";
    QTest::newRow("a tick") << "SYMBOL_TICK_1" << false << false
                            << R"({"id":0,"values":["SYMBOL_TICK_1"],"fontColorId":0})";
    QTest::newRow("a tick left to the clip") << "SYMBOL_TICK_1" << false << true << "";
    QTest::newRow("a tick left to the clip keeps its mark")
        << "SYMBOL_TICK_2" << true << true << R"({"id":0,"values":["SYMBOL_TICK_2"],"fontColorId":0,"attention":true})";
    QTest::newRow("a null cell is no tick")
        << "SYMBOL_NULL_CELL" << false << true << R"({"id":0,"values":["SYMBOL_NULL_CELL"],"fontColorId":0})";
}

void TestLumoJsonWriter::entriesWithoutContent() {
    QFETCH(QString, value);
    QFETCH(bool, attention);
    QFETCH(bool, notApplyNullCellToClip);
    QFETCH(QString, expected);

    auto doc = OneTableDocument();
    // For the first two rows this sets an empty text, so it also checks that an empty value counts
    // as no content.
    doc->SetCellValue(4, 0, 0, 40, 0, 0, value, 0, 0);
    doc->SetAttention(4, 0, 0, 40, 0, attention);
    const QJsonArray frames = Frames(FirstTable(Saved(*doc, false, notApplyNullCellToClip)), 4, 0);
    if (expected.isEmpty()) {
        QVERIFY(frames.isEmpty());
        return;
    }
    QCOMPARE(frames.size(), 1);
    // Objects are compared whole, so an extra key fails as surely as a missing one, while the
    // order of keys does not matter here.
    QCOMPARE(frames.at(0).toObject().value("data").toArray().at(0).toObject(),
             QJsonDocument::fromJson(expected.toUtf8()).object());
}

void TestLumoJsonWriter::cellReplaceOnAnEmptyEntry() {
    auto doc = OneTableDocument();
    // The replace row is kept for the track, so the writer has to make a frame for it although no
    // entry in row 30 holds a value. Row 30 is frame 6.
    doc->SetCellReplaceFrame(0, 2, 30);
    const QJsonArray frames = Frames(FirstTable(Saved(*doc)), 0, 2);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).toObject().value("frame").toInt(), 6);
    // The second ACTION entry carries no marks of its own.
    QCOMPARE(frames.at(0).toObject().value("data").toArray(),
             (QJsonArray{QJsonObject{{"id", 0}, {"cellReplace", true}}}));
}

// Uses a memo of two layers and a white board whose only layer has a null image. The first must
// save its first picture alone, the second must leave out its key.
void TestLumoJsonWriter::memosWriteTheirFirstLayer() {
    auto doc = OneTableDocument();
    PLumoMemoInfo memo = Memo(Qt::red, 3, -4, 2);
    memo.layers.append(PLumoMemoInfo::Layer{Drawing(Qt::green), true, 100});
    doc->SetCellMemo(5, 1, 0, 50, 0, memo);
    PLumoMemoInfo nullBoard;
    nullBoard.layers.append(PLumoMemoInfo::Layer{QImage(), true, 100});
    doc->SetWhiteBoardMemo(nullBoard);

    const QJsonObject table = FirstTable(Saved(*doc));
    QVERIFY(!table.contains("whiteBoardImageData"));
    QVERIFY(!table.contains("headerMemoImageData"));
    const QJsonObject entry = Frames(table, 5, 1).at(0).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(entry.value("id").toInt(), 0);
    // A cell with a memo but no value gets an entry without `values`, not one with an empty list.
    QVERIFY(!entry.contains("values"));
    const QJsonObject written = entry.value("memo").toObject();
    // The file stores offsets with the opposite sign: 3 becomes -3 and -4 becomes 4. Loading turns
    // them back, as the round-trip test shows, so a change on one side needs the same change on
    // the other. The colour index is stored as it is.
    QCOMPARE(written.value("offsetX").toDouble(), -3.0);
    QCOMPARE(written.value("offsetY").toDouble(), 4.0);
    QCOMPARE(written.value("color").toInt(), 2);
    // Reads the picture through the converter's own reader at version 11, the version a save
    // writes. A match with the first drawing shows that the green second layer was not the one
    // written.
    const QImage read = vask::PLumoJsonConverter::ReadPicture(written, "imageData", 11).Pixmap();
    QCOMPARE(Pixels(read), Pixels(memo.layers.first().Pixmap()));
}

void TestLumoJsonWriter::spareBookTextsFollowTheLastTrack() {
    auto doc = OneTableDocument();
    // The spare list is set before the one of track 2, but the file must list track 2 first. Field
    // 4 has seven tracks, 0 to 6, so 7 is the place after the last.
    doc->SetBookTexts(4, 7, {QStringLiteral("spare")});
    doc->SetBookTexts(4, 2, {QStringLiteral("BG")});
    const QJsonArray books = FirstTable(Saved(*doc)).value("books").toArray();
    QCOMPARE(books.size(), 1);
    QCOMPARE(books.at(0).toObject().value("fieldId").toInt(), 4);
    const QJsonArray tracks = books.at(0).toObject().value("tracks").toArray();
    QCOMPARE(tracks.size(), 2);
    QCOMPARE(tracks.at(1).toObject().value("trackNo").toInt(), 7);
    QCOMPARE(tracks.at(1).toObject().value("texts"), QJsonValue(QJsonArray{"spare"}));

    // With no book texts anywhere the whole key is absent.
    QVERIFY(!FirstTable(Saved(*OneTableDocument())).contains("books"));
}

void TestLumoJsonWriter::savingKeepsTablesSharedWithTheirSnapshots() {
    auto doc = RichDocument();
    doc->SetCurrentTimeTableIndex(0);
    const QSharedPointer<vask::PLumoTimeTableInfo> live = doc->TimeTableAt(0);
    // Copying the table shares its row data until one side writes. The addresses below prove that:
    // equal addresses mean that no copy was made.
    const vask::PLumoTimeTableInfo snapshot = *live;
    // The const view matters, because a non-const read of shared data may detach it, and the test
    // would then cause the very copy it looks for. Row 18 is a CELL row with a value.
    const QString* before = &std::as_const(*live).CellValue(4, 0, 0, 18, 0, 0);
    QCOMPARE(&snapshot.CellValue(4, 0, 0, 18, 0, 0), before);

    Saved(*doc);
    // A detaching read would have copied the rows away from the snapshot.
    QCOMPARE(&std::as_const(*live).CellValue(4, 0, 0, 18, 0, 0), before);
    QCOMPARE(&snapshot.CellValue(4, 0, 0, 18, 0, 0), before);
}

// Compares twice: first the JSON of both saves as parsed trees, then the loaded document member by
// member. The second part catches a value that is lost on load in a way the writer would not show.
void TestLumoJsonWriter::roundTripKeepsEveryContent() {
    auto doc = RichDocument();
    QString first;
    doc->SaveJson(first, FontColors(), false, false);

    auto loaded = NewDocument();
    QList<QColor> colors;
    QVERIFY(loaded->LoadJson(first, 24, 24, false, false, colors));
    QCOMPARE(colors, FontColors());
    // Saves with the colours that came out of the file, so the second text also depends on them
    // having been read rightly.
    QString second;
    loaded->SaveJson(second, colors, false, false);
    QCOMPARE(QJsonDocument::fromJson(second.toUtf8()), QJsonDocument::fromJson(first.toUtf8()));

    // The loaded document itself, not only its text.
    QCOMPARE(loaded->TimeSheetCount(), 2);
    QCOMPARE(*loaded->WorkSlip(), *doc->WorkSlip());
    QCOMPARE(loaded->FreeKeyTexts(), doc->FreeKeyTexts());
    QCOMPARE(loaded->ShowHeadDummy(), true);
    QCOMPARE(Pixels(loaded->CompositeSlipMemo()->layers.at(0).Pixmap()),
             Pixels(doc->CompositeSlipMemo()->layers.at(0).Pixmap()));
    QCOMPARE(loaded->TimeTableCount(), 2);
    // Both documents need the same current table, since the checks that follow read from whichever
    // one is current. Only this table is compared in memory; the second table and the second sheet
    // are covered by the JSON comparison above.
    loaded->SetCurrentTimeTableIndex(0);
    doc->SetCurrentTimeTableIndex(0);
    QCOMPARE(loaded->HeadDummyKomas(0), 12);
    QCOMPARE(loaded->FootDummyKomas(0), 36);
    QCOMPARE(loaded->Seconds(), 3);
    QCOMPARE(loaded->ExtraFrames(), 5);
    QCOMPARE(loaded->TimeTableColor(), 3);
    QCOMPARE(loaded->Direction(), doc->Direction());
    // Seven tracks to begin with and the one `RichDocument` inserted.
    QCOMPARE(loaded->TrackCount(0), 8);
    QCOMPARE(loaded->TrackName(4, 1), QStringLiteral("B"));
    QCOMPARE(Pixels(loaded->WhiteBoardMemo()->layers.at(0).Pixmap()),
             Pixels(doc->WhiteBoardMemo()->layers.at(0).Pixmap()));
    QCOMPARE(Pixels(loaded->HeaderMemo()->layers.at(0).Pixmap()), Pixels(doc->HeaderMemo()->layers.at(0).Pixmap()));
    // Walks every place a value can be, also the empty ones, so a value that landed in a wrong row
    // or inline fails as well. The inline counts and entry capacities differ between fields, which
    // is why they bound the loops.
    for (int fieldId = 0; fieldId < 6; ++fieldId) {
        for (int track = 0; track < doc->TrackCount(fieldId); ++track) {
            QCOMPARE(loaded->CellReplaceFrame(fieldId, track), doc->CellReplaceFrame(fieldId, track));
            for (int row = 0; row < doc->RowCount(); ++row) {
                for (int inlineIndex = 0; inlineIndex < vask::InlineCounts.value(fieldId); ++inlineIndex) {
                    for (int entry = 0; entry < vask::EntryCapacities.value(fieldId)[inlineIndex]; ++entry) {
                        for (int value = 0; value < 10; ++value)
                            QCOMPARE(loaded->CellValue(fieldId, track, inlineIndex, row, entry, value),
                                     doc->CellValue(fieldId, track, inlineIndex, row, entry, value));
                        QCOMPARE(loaded->IsAttention(fieldId, track, inlineIndex, row, entry),
                                 doc->IsAttention(fieldId, track, inlineIndex, row, entry));
                        QCOMPARE(loaded->CellId(fieldId, track, inlineIndex, row, entry),
                                 doc->CellId(fieldId, track, inlineIndex, row, entry));
                        QCOMPARE(loaded->CellFontColorId(fieldId, track, inlineIndex, row, entry),
                                 doc->CellFontColorId(fieldId, track, inlineIndex, row, entry));
                    }
                }
            }
        }
    }
    // Row 18 is the memo at `head + 6`. Offset and colour must be back in the document's own sign,
    // although the file holds -3 and 4.
    const PLumoMemoInfo* memo = loaded->CellMemo(4, 0, 0, 18, 0);
    QCOMPARE(memo->layers.size(), 1);
    QCOMPARE(memo->offsetX, 3);
    QCOMPARE(memo->offsetY, -4);
    QCOMPARE(memo->color, 2);
    QCOMPARE(Pixels(memo->layers.at(0).Pixmap()), Pixels(doc->CellMemo(4, 0, 0, 18, 0)->layers.at(0).Pixmap()));
    QCOMPARE(loaded->BookTexts(4, loaded->TrackCount(4)), QStringList{"spare"});
}

// Stricter than the round trip, which ignores layout and key order. Here the encoded pictures, the
// spacing and the order of everything must also come out the same after loading.
void TestLumoJsonWriter::savedProjectSavesAgainByteForByte() {
    auto doc = RichDocument();
    const QByteArray first = SavedBytes(*doc);
    auto loaded = Loaded(first);
    QCOMPARE(SavedBytes(*loaded), first);
    // And once more from that save.
    QCOMPARE(SavedBytes(*Loaded(SavedBytes(*loaded))), first);
}

// The project text is written a track at a time, but must come out as Qt's writer lays out the whole
// tree (as files saved before were written): parsed and written again by Qt, it is the same bytes.
void TestLumoJsonWriter::savedTextIsLaidOutAsQtLaysItOut_data() {
    QTest::addColumn<std::shared_ptr<LumoDocument>>("doc");
    QTest::newRow("new document") << std::shared_ptr<LumoDocument>(NewDocument());
    QTest::newRow("every content") << std::shared_ptr<LumoDocument>(RichDocument());

    // Empty tables before, between and after filled ones, a sheet without tables, and texts that
    // need escapes or look like the file's own keys.
    std::shared_ptr<LumoDocument> mixed = NewDocument();
    // Makes four tables, of which only 1 and 2 are filled below. The first and the last stay
    // empty, so empty ones stand at both ends.
    for (int t = 0; t < 4; ++t)
        mixed->AddTimeTable(QStringLiteral("t%1").arg(t), 0, -1, 24, 24, false);
    mixed->SetCurrentTimeTableIndex(1);
    // Text that looks like a key of the file would mislead a writer that finds its place by
    // searching the text it has produced. The quotes in it have to be escaped as well.
    mixed->SetTrackName(0, 0, QStringLiteral("\"fields\": 0"));
    mixed->SetCellValue(0, 0, 0, 30, 0, 0, QStringLiteral("q\"b\\s\t\u00e9\u6f22"), 0, 0);
    mixed->SetCellValue(3, 0, 0, 31, 0, 1, QStringLiteral("\"fields\": 0,\n{"), 0, 0);
    mixed->SetCurrentTimeTableIndex(2);
    mixed->SetCellValue(5, 1, 0, 24, 0, 0, QStringLiteral("5"), 0, 0);
    // The free texts go to the current sheet, so they are set before the switch to the third one.
    mixed->SetFreeKeyTexts({{QStringLiteral("fields"), QStringLiteral("0")}});
    mixed->AppendTimeSheet();
    mixed->AppendTimeSheet();
    // Two sheets were appended, so index 2 is the last and index 1 stays without tables between
    // two sheets that have some.
    mixed->SetCurrentTimeSheetIndex(2);
    mixed->AddTimeTable(QStringLiteral("last"), 0, -1, 24, 24, false);
    mixed->SetCurrentTimeTableIndex(0);
    mixed->SetCellValue(4, 2, 0, 40, 0, 0, QStringLiteral("7"), 0, 0);
    QTest::newRow("empty and filled tables, escapes") << mixed;

    // Track names holding every character of the Basic Multilingual Plane, pairs and lone halves
    // of surrogates, and the look of the file's own keys.
    std::shared_ptr<LumoDocument> names = NewDocument();
    names->AddTimeTable(QStringLiteral("names"), 0, -1, 24, 24, false);
    names->AddTimeTable(QStringLiteral("second"), 0, -1, 24, 24, false);
    names->SetCurrentTimeTableIndex(0);
    const BmpCharacters characters = EveryBmpCharacter();
    const QString& printable = characters.printable;
    const QString& controls = characters.controls;
    const QString& surrogates = characters.surrogates;
    names->SetTrackName(0, 0, printable);
    names->SetTrackName(0, 1, controls);
    names->SetTrackName(0, 2, surrogates);
    names->SetTrackName(0, 3, QStringLiteral("\"timeTableHeaders\": 0"));
    names->SetTrackName(0, 4, QString::fromUtf16(u"\U0001F600x\xd800y\xdc00"));
    names->SetTrackName(0, 5, QString::fromUtf16(u"\xdfffz"));
    // A null name, next to the names with text, has to be written in the layout Qt gives it.
    names->SetTrackName(3, 1, QString());
    names->SetTrackName(4, 0, QStringLiteral("\u00e9\u6f22\u007f\\\""));
    names->SetCellValue(4, 0, 0, 30, 0, 0, QStringLiteral("1"), 0, 0);
    QTest::newRow("track names of every character") << names;
}

void TestLumoJsonWriter::savedTextIsLaidOutAsQtLaysItOut() {
    QFETCH(std::shared_ptr<LumoDocument>, doc);
    const QByteArray saved = SavedBytes(*doc);
    // Qt keeps the keys of an object sorted, so this also requires the writer to put out its keys
    // in that order. Text that Qt cannot parse comes back empty and fails too.
    QCOMPARE(QJsonDocument::fromJson(saved).toJson(), saved);
}

// Cell values of every character, marks and memos on entries with and without values, the repeat
// mark of ACTION's second entry, and a few hundred cells filled at random.
std::shared_ptr<LumoDocument> EveryEntryDocument() {
    std::shared_ptr<LumoDocument> doc = NewDocument();
    doc->AddTimeTable(QStringLiteral("entries"), 0, -1, 24, 24, false);
    doc->SetCurrentTimeTableIndex(0);
    const BmpCharacters characters = EveryBmpCharacter();
    const QString& printable = characters.printable;
    const QString& controls = characters.controls;
    const QString& surrogates = characters.surrogates;
    const QStringList odd{printable,
                          controls,
                          surrogates,
                          QStringLiteral("\"fields\": 0"),
                          QStringLiteral("\"imageData\": 0"),
                          QStringLiteral("a/b\u007f\\\""),
                          QString::fromUtf16(u"\U0001F600x\xd800y"),
                          QStringLiteral("\u00e9\u6f22")};
    // The eight texts go to rows 30 to 37. In field 0 they run over tracks 0 to 6, and the eighth
    // returns to track 0 in row 37, with colour 7 % 6 = 1. In field 3 the odd text is the spoken
    // line, with a speaker put in index 0 after it.
    for (int i = 0; i < odd.size(); ++i) {
        doc->SetCellValue(0, i % 7, 0, 30 + i, 0, 0, odd.at(i), 0, i % 6);
        doc->SetCellValue(3, 0, 0, 30 + i, 0, 1, odd.at(i), 0, 0);
        doc->SetCellValue(3, 0, 0, 30 + i, 0, 0, QStringLiteral("A"), 0, 0);
        doc->SetCellValue(5, 1, 0, 30 + i, 0, 0, odd.at(i), 1, 0);
    }
    // A camera work with coordinates, which the camera option leaves out.
    for (int i = 0; i < 6; ++i)
        doc->SetCellValue(5, 0, 0, 50, 0, i, QString::number(i * 7 + 1), 0, 0);
    // The repeat mark alone, with a memo, with a mark and with a value beside it.
    doc->SetCellValue(0, 0, 0, 60, 1, 0, vask::RepeatEditingToken, 1, 0);
    doc->SetCellValue(0, 1, 0, 61, 1, 0, vask::RepeatEditingToken, 1, 0);
    doc->SetCellMemo(0, 1, 0, 61, 0, Memo(Qt::green, 2, 3, 1));
    doc->SetCellValue(0, 2, 0, 62, 1, 0, vask::RepeatEditingToken, 1, 0);
    doc->SetAttention(0, 2, 0, 62, 0, true);
    doc->SetCellValue(0, 3, 0, 63, 1, 0, vask::RepeatEditingToken, 1, 0);
    doc->SetCellValue(0, 3, 0, 63, 0, 0, QStringLiteral("4"), 0, 3);
    // Ticks, which the null-cell option leaves out unless a mark keeps the entry.
    doc->SetCellValue(4, 0, 0, 70, 0, 0, vask::Tick1Token, 0, 0);
    // Differs from the tick in row 70 by its attention mark, which keeps this one in the file when
    // the option drops plain ticks.
    doc->SetCellValue(4, 0, 0, 71, 0, 0, vask::Tick2Token, 0, 0);
    doc->SetAttention(4, 0, 0, 71, 0, true);
    // Row 72 has no value, so the frame is written for the replace flag alone.
    doc->SetCellReplaceFrame(4, 0, 72);
    doc->SetCellMemo(4, 1, 0, 73, 0, Memo(Qt::red, -5, 0, 3));
    // A memo whose first layer holds no picture writes no picture key.
    PLumoMemoInfo blank = Memo(Qt::red, 1, 2, 1);
    // Replaces the drawn layer by one with a null image, while offsets and colour remain. The memo
    // is still written, only without its picture.
    blank.layers.first() = PLumoMemoInfo::Layer{QImage(), true, 100};
    doc->SetCellMemo(0, 4, 0, 64, 0, blank);
    // Shares row 73 and track 1 with the memo above, but in the other inline.
    doc->SetCellValue(4, 1, 1, 73, 0, 0, QStringLiteral("2"), 0, 0);
    // The fixed seed gives one build the same document on every run. The order in which a call's
    // arguments draw their numbers is up to the compiler, so another build may fill the cells
    // differently; that does no harm, as the test compares two saves of one document.
    std::mt19937 random(7);
    const QStringList pool{QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("x"),    vask::HyphenToken,
                           vask::NullCellToken, vask::Tick1Token,     QStringLiteral("q\"b"), QStringLiteral("\u6f22")};
    for (int i = 0; i < 400; ++i) {
        const int fieldId = int(random() % 6);
        // The lower bound of 1 keeps the remainder from dividing by zero for a field without
        // tracks.
        const int track = int(random() % std::max(1, doc->TrackCount(fieldId)));
        // Rows 80 to 179 lie clear of the cases set by hand, which end at row 73, and inside the
        // 192 rows of the table.
        const int row = 80 + int(random() % 100);
        // The value index may be 1 or 2 while index 0 stays empty, so entries with gaps occur as
        // well. A cell drawn twice is simply overwritten.
        doc->SetCellValue(fieldId, track, 0, row, 0, int(random() % 3), pool.at(int(random() % pool.size())),
                          int(random() % 2), int(random() % 6));
        if (random() % 9 == 0)
            doc->SetAttention(fieldId, track, 0, row, 0, true);
        if (random() % 23 == 0)
            doc->SetCellMemo(fieldId, track, 0, row, 0, Memo(Qt::blue, int(random() % 9), -4, 0));
    }
    return doc;
}

void TestLumoJsonWriter::tracksWrittenAsTextMatchTheirValues_data() {
    QTest::addColumn<std::shared_ptr<LumoDocument>>("doc");
    QTest::addColumn<bool>("notSaveCameraCoord");
    QTest::addColumn<bool>("notApplyNullCellToClip");
    // Both documents are built once and shared by the rows. That works because the test only saves
    // them, so no row changes what a later one sees.
    const std::shared_ptr<LumoDocument> rich(RichDocument());
    const std::shared_ptr<LumoDocument> entries = EveryEntryDocument();
    // Two documents under each of the four option pairs make eight rows, and the loaded document
    // below adds a ninth.
    for (const bool camera : {false, true}) {
        for (const bool nullCell : {false, true}) {
            const QByteArray options =
                QByteArray(camera ? ", no camera coordinates" : "") + (nullCell ? ", ticks not null cells" : "");
            QTest::newRow(("every content" + options).constData()) << rich << camera << nullCell;
            QTest::newRow(("every entry" + options).constData()) << entries << camera << nullCell;
        }
    }
    // Read back, its pictures are written from the bytes the file held.
    QTest::newRow("every entry, loaded") << std::shared_ptr<LumoDocument>(Loaded(SavedBytes(*entries))) << false
                                         << false;
}

// The project writer lays its tracks out as text straight from the rows; the same tracks built as
// values and laid out by Qt give the same bytes.
void TestLumoJsonWriter::tracksWrittenAsTextMatchTheirValues() {
    QFETCH(std::shared_ptr<LumoDocument>, doc);
    QFETCH(bool, notSaveCameraCoord);
    QFETCH(bool, notApplyNullCellToClip);
    QByteArray straight;
    doc->SaveJsonUtf8(straight, FontColors(), notSaveCameraCoord, notApplyNullCellToClip);
    // This switch is static and so outlives the test. It is turned off for the second save only.
    vask::PLumoJsonConverter::SetProjectTrackTextForTesting(false);
    QByteArray throughValues;
    doc->SaveJsonUtf8(throughValues, FontColors(), notSaveCameraCoord, notApplyNullCellToClip);
    // Restored before the first check on purpose: a failing QVERIFY or QCOMPARE returns from the
    // function at once, and the tests after it would then run without the direct text path.
    vask::PLumoJsonConverter::SetProjectTrackTextForTesting(true);
    // Guards against two empty or nearly empty results that would agree without proving anything.
    QVERIFY(straight.size() > 1000);
    QCOMPARE(straight, throughValues);
    QCOMPARE(QJsonDocument::fromJson(straight).toJson(), straight);
}

// A save's bytes belong to its caller: a later save on the thread never writes into bytes still
// held, and a shorter save after a longer one keeps nothing of it.
void TestLumoJsonWriter::savesOneAfterAnotherKeepTheirOwnBytes() {
    auto rich = RichDocument();
    auto bare = NewDocument();
    // Saves through a device and not into a byte array handed to the save, which gives expected
    // texts made along another path than the saves under test.
    const auto writtenTo = [](LumoDocument& doc) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        doc.SaveJsonTo(buffer, FontColors(), false, false);
        return bytes;
    };
    const QByteArray richText = writtenTo(*rich);
    const QByteArray bareText = writtenTo(*bare);
    QVERIFY(richText.size() > bareText.size());

    // `held` stays alive across the next save. If saves reused one buffer without regard to its
    // holders, the bare save would overwrite the rich text in it.
    QByteArray held = SavedBytes(*rich);
    QCOMPARE(SavedBytes(*bare), bareText);
    QCOMPARE(held, richText);
    // Lets go of the bytes, so the following saves run with nothing held: first the long text,
    // then the short one, which must not end in leftovers of the long.
    held.clear();
    QCOMPARE(SavedBytes(*rich), richText);
    QCOMPARE(SavedBytes(*bare), bareText);
    QByteArray edited = SavedBytes(*rich);
    // Writing into the returned bytes must not reach anything the next save starts from.
    edited[0] = 'x';
    QCOMPARE(SavedBytes(*rich), richText);
    QString text;
    rich->SaveJson(text, FontColors(), false, false);
    QCOMPARE(text.toUtf8(), richText);
}

// A buffer opened for reading refuses every write, and the save has to report that by returning
// false. Saving the same document again to a writable buffer shows that the refusal came from the
// device and that the failed try left the document usable.
void TestLumoJsonWriter::refusedWriteFailsTheSave() {
    auto doc = RichDocument();
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY(!doc->SaveJsonTo(readOnly, FontColors(), false, false));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(doc->SaveJsonTo(buffer, FontColors(), false, false));
    QCOMPARE(bytes, SavedBytes(*doc));
}

void TestLumoJsonWriter::unchangedPicturesKeepTheirBytes() {
    // Pictures another writer compressed otherwise than this program does: an unedited save
    // writes them as they came, not encoded anew.
    const QImage drawing = Drawing(Qt::darkRed, 30, 20);
    const QString picture = QString::fromLatin1(Png(drawing, 0).toBase64());
    // Checks the test's own premise: if both encodings had the same bytes, a picture encoded anew
    // could not be told from one kept as it came.
    QVERIFY(vask::LayerPicturePng(drawing) != Png(drawing, 0));
    auto doc = Loaded(ProjectWithPicture(picture));
    doc->SetCurrentTimeTableIndex(0);
    QCOMPARE(doc->CellMemo(4, 0, 0, 24, 0)->layers.size(), 1);
    // Looking at the picture decodes it before the save. The comparisons below thus also show that
    // reading the pixels does not give up the bytes from the file.
    QCOMPARE(Pixels(doc->CellMemo(4, 0, 0, 24, 0)->layers.at(0).Pixmap()), Pixels(drawing));

    const QJsonObject saved = Saved(*doc);
    const QJsonObject savedTable = FirstTable(saved);
    QCOMPARE(savedTable.value("whiteBoardImageData").toString(), picture);
    QCOMPARE(savedTable.value("headerMemoImageData").toString(), picture);
    QCOMPARE(
        saved.value("timeSheets").toArray().at(0).toObject().value("header").toObject().value("compositeSlipImageData"),
        QJsonValue(picture));
    const QJsonObject savedEntry = Frames(savedTable, 4, 0).at(0).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(savedEntry.value("memo").toObject().value("imageData").toString(), picture);
}

namespace {

// The data functions pass these as plain ints, which need no registration as a column type, and
// the tests cast them back.
enum class Kind { Cell, WhiteBoard, HeaderMemo, Slip };

// Expects a document made by `RichDocument`, or loaded from one, with its first table current; row
// 18 holds the cell memo there. It goes through the mutable accessors even for tests that only
// read.
PLumoMemoInfo* MemoOf(LumoDocument& doc, Kind kind) {
    switch (kind) {
    case Kind::Cell:
        return doc.MutableCellMemo(4, 0, 0, 18, 0);
    case Kind::WhiteBoard:
        return doc.MutableWhiteBoardMemo();
    case Kind::HeaderMemo:
        return doc.MutableHeaderMemo();
    case Kind::Slip:
        return doc.MutableCompositeSlipMemo();
    }
    return nullptr;
}

} // namespace

// The cell memo gets every kind of write, and the other three places get one each, which is enough
// to show that they use the same layer handling.
void TestLumoJsonWriter::drawnLayerIsEncodedAgain_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("write");
    // Writes: 0 painter, 1 fill, 2 setPixel, 3 bits(), 4 a new image assigned.
    QTest::newRow("cell memo, painter") << int(Kind::Cell) << 0;
    QTest::newRow("cell memo, fill") << int(Kind::Cell) << 1;
    QTest::newRow("cell memo, one pixel") << int(Kind::Cell) << 2;
    QTest::newRow("cell memo, through bits()") << int(Kind::Cell) << 3;
    QTest::newRow("cell memo, new image") << int(Kind::Cell) << 4;
    QTest::newRow("white board, painter") << int(Kind::WhiteBoard) << 0;
    QTest::newRow("header memo, one pixel") << int(Kind::HeaderMemo) << 2;
    QTest::newRow("combined-cut slip, painter") << int(Kind::Slip) << 0;
}

void TestLumoJsonWriter::drawnLayerIsEncodedAgain() {
    QFETCH(int, kind);
    QFETCH(int, write);
    auto source = RichDocument();
    // Saving and loading first gives each layer encoded bytes from a file. A layer drawn in memory
    // alone would have no old bytes that could wrongly be written back.
    auto doc = Loaded(SavedBytes(*source));
    doc->SetCurrentTimeTableIndex(0);
    // The reference is handed out before any pixel changes, and the writes below go straight to
    // the image. The save must still notice them and not put out the bytes it loaded.
    QImage& layer = MemoOf(*doc, Kind(kind))->layers[0].EditablePixmap();
    switch (write) {
    case 0: {
        // The braces end the painter before the pixels are read below.
        QPainter painter(&layer);
        painter.fillRect(0, 0, 3, 3, Qt::green);
        break;
    }
    case 1:
        layer.fill(Qt::green);
        break;
    case 2:
        layer.setPixel(0, 0, qRgba(0, 255, 0, 255));
        break;
    case 3:
        // Changes one byte through the raw pointer, the smallest write here.
        layer.bits()[0] = char(0x7f);
        break;
    case 4:
        // Replaces the whole image by one of the same size, so a change of size cannot be what
        // gives the edit away.
        layer = Drawing(Qt::green, layer.width(), layer.height());
        break;
    }
    // Taken before the save, so that the expected pixels come from the edit and not from anything
    // the save does to the layer.
    const QImage drawn = Pixels(layer);
    auto reloaded = Loaded(SavedBytes(*doc));
    reloaded->SetCurrentTimeTableIndex(0);
    QCOMPARE(Pixels(MemoOf(*reloaded, Kind(kind))->layers.at(0).Pixmap()), drawn);
}

void TestLumoJsonWriter::loadLeavesPicturesEncodedUntilShown_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("cell memo") << int(Kind::Cell);
    QTest::newRow("white board") << int(Kind::WhiteBoard);
    QTest::newRow("header memo") << int(Kind::HeaderMemo);
    QTest::newRow("combined-cut slip") << int(Kind::Slip);
}

void TestLumoJsonWriter::loadLeavesPicturesEncodedUntilShown() {
    QFETCH(int, kind);
    auto source = RichDocument();
    source->SetCurrentTimeTableIndex(0);
    // Keeps the picture as it was drawn, to compare with what the loaded layer decodes later.
    const QImage drawing = MemoOf(*source, Kind(kind))->layers.at(0).Pixmap();
    const QByteArray first = SavedBytes(*source);
    auto doc = Loaded(first);
    doc->SetCurrentTimeTableIndex(0);
    // Fetches the layer anew at each use and holds no reference across the saves. It also shows
    // that even the mutable way to a memo does not decode its picture.
    auto layer = [&]() -> const PLumoMemoInfo::Layer& { return MemoOf(*doc, Kind(kind))->layers.at(0); };
    // The order of the checks matters: the state is asked before anything reads pixels. The size
    // must then be known without decoding, which the second check after the save confirms together
    // with the save itself.
    QVERIFY(!layer().IsDecoded());
    QCOMPARE(layer().Size(), drawing.size());

    // An unedited save writes the bytes it read without decoding them.
    QCOMPARE(SavedBytes(*doc), first);
    QVERIFY(!layer().IsDecoded());

    // This call is what decodes the picture. The last save shows that a layer both decoded and
    // unedited still writes the bytes it read.
    QCOMPARE(layer().Pixmap().format(), PLumoMemoInfo::Layer::Format);
    QCOMPARE(Pixels(layer().Pixmap()), Pixels(drawing));
    QCOMPARE(SavedBytes(*doc), first);
}

// A picture whose header is sound but whose body does not decode: the memo stays, shows nothing at
// the size its header states, and an unedited save gives the file its bytes back.
void TestLumoJsonWriter::brokenPictureKeepsItsPlaceAndBytes() {
    const QString picture = QString::fromLatin1(pngtest::PngWithBrokenBody(QSize(30, 20)).toBase64());
    const QByteArray file = ProjectWithPicture(picture);
    auto doc = Loaded(file);
    doc->SetCurrentTimeTableIndex(0);
    const LumoDocument& read = *doc;
    for (const PLumoMemoInfo* memo :
         {read.CellMemo(4, 0, 0, 24, 0), read.WhiteBoardMemo(), read.HeaderMemo(), read.CompositeSlipMemo()}) {
        QCOMPARE(memo->layers.size(), 1);
        // Asking for the pixels makes the layer try to decode and fail. It must then give a clear
        // image of the stated 30 by 20, and the save below must still write the broken bytes, not
        // that blank image.
        const QImage& shown = memo->layers.at(0).Pixmap();
        QCOMPARE(shown.size(), QSize(30, 20));
        QCOMPARE(shown.pixelColor(10, 10).alpha(), 0);
    }
    const QByteArray saved = SavedBytes(*doc);
    const QJsonObject savedTable = FirstTable(QJsonDocument::fromJson(saved).object());
    QCOMPARE(savedTable.value("whiteBoardImageData").toString(), picture);
    QCOMPARE(savedTable.value("headerMemoImageData").toString(), picture);
    const QJsonObject savedEntry = Frames(savedTable, 4, 0).at(0).toObject().value("data").toArray().at(0).toObject();
    QCOMPARE(savedEntry.value("memo").toObject().value("imageData").toString(), picture);
    QCOMPARE(SavedBytes(*Loaded(saved)), saved);

    // Drawn on, it is a picture of this program's own.
    QPainter(&doc->MutableWhiteBoardMemo()->layers[0].EditablePixmap()).fillRect(0, 0, 4, 4, Qt::blue);
    // The painter above is a temporary and has ended with its statement, so the edit is complete
    // here. It filled x and y 0 to 3: pixel (1, 1) must come back blue and (10, 10) still clear,
    // and the bytes must no longer be those of the broken picture.
    auto reloaded = Loaded(SavedBytes(*doc));
    reloaded->SetCurrentTimeTableIndex(0);
    const QImage redrawn = reloaded->WhiteBoardMemo()->layers.at(0).Pixmap();
    QCOMPARE(redrawn.pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(redrawn.pixelColor(10, 10).alpha(), 0);
    QVERIFY(reloaded->WhiteBoardMemo()->layers.at(0).Encoded() != pngtest::PngWithBrokenBody(QSize(30, 20)));
}

void TestLumoJsonWriter::manyMemoPicturesLoadAlike() {
    // Enough pictures to be decoded on several threads, some of them alike.
    auto doc = OneTableDocument();
    // Twenty seconds give 24 + 480 + 24 = 528 rows. The memos need rows 24 to 323, more than the
    // 192 of the default table.
    doc->SetDuration(20, 0);
    constexpr int Memos = 300;
    for (int i = 0; i < Memos; ++i) {
        // The hue repeats after 100 memos, so numbers 0, 100 and 200 hold the same picture. Each
        // memo has a row of its own, so a picture given to the wrong memo is found by its colour.
        const QColor color = QColor::fromHsv(i % 100 * 3, 200, 200);
        doc->SetCellMemo(i % 2 == 0 ? 0 : 4, i % 7, 0, 24 + i, 0, Memo(color, i % 5, 0, 0));
    }
    auto loaded = Loaded(SavedBytes(*doc));
    for (int i = 0; i < Memos; ++i) {
        const int fieldId = i % 2 == 0 ? 0 : 4;
        const PLumoMemoInfo* memo = loaded->CellMemo(fieldId, i % 7, 0, 24 + i, 0);
        // Names the memo in the failure message, and comes first because reading layer 0 of an
        // empty list would be invalid.
        QVERIFY2(memo->layers.size() == 1, qPrintable(QString::number(i)));
        QCOMPARE(memo->layers.at(0).Pixmap().format(), PLumoMemoInfo::Layer::Format);
        QCOMPARE(Pixels(memo->layers.at(0).Pixmap()),
                 Pixels(doc->CellMemo(fieldId, i % 7, 0, 24 + i, 0)->layers.at(0).Pixmap()));
    }
}

// The same checks run for both amounts, so that neither way of encoding can drift from the other.
void TestLumoJsonWriter::drawnMemosWriteEachPictureEncodedAlone_data() {
    QTest::addColumn<int>("cellMemos");
    QTest::newRow("a few memos, encoded by the writer") << 6;
    QTest::newRow("hundreds of memos, encoded beside it") << 400;
}

// However many pictures a save encodes and on whichever threads, each is the PNG of its layer
// encoded alone, in its place; the file comes out the same from save to save, and loads back pixel
// for pixel and byte for byte.
void TestLumoJsonWriter::drawnMemosWriteEachPictureEncodedAlone() {
    QFETCH(int, cellMemos);
    struct Placed {
        int sheet;
        int fieldId;
        int track;
        int frame;
        // Keeps the picture that was put in, as the expected one for this place. The document is
        // not asked for it again.
        QImage image;
    };
    auto doc = NewDocument();
    doc->AppendTimeSheet();
    QVector<Placed> cells;
    for (int sheet = 0; sheet < 2; ++sheet) {
        doc->SetCurrentTimeSheetIndex(sheet);
        doc->AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        doc->SetCurrentTimeTableIndex(0);
        doc->SetDuration(20, 0);
        // The hues are 0, 30 and 60 on the first sheet and 90, 120 and 150 on the second, so these
        // six pictures all differ and none can stand in another's place unnoticed.
        doc->SetWhiteBoardMemo(Memo(QColor::fromHsv(sheet * 90, 255, 200), 0, 0, 0));
        doc->SetHeaderMemo(Memo(QColor::fromHsv(sheet * 90 + 30, 255, 200), 0, 0, 0));
        doc->MutableCompositeSlipMemo()->layers.append(
            {Drawing(QColor::fromHsv(sheet * 90 + 60, 255, 200)), true, 100});
    }
    const QImage shared = Drawing(Qt::darkCyan);
    for (int i = 0; i < cellMemos; ++i) {
        // Both sheets, ACTION and CELL, three tracks, six memos a frame; every seventh memo shows one
        // picture with the others.
        const int j = i / 2;
        // With i = 13: sheet 1, j = 6, field 0, track 6 / 2 % 3 = 0 and row 24 + 6 / 6 = 25. No
        // two values of i share a place. At most row 57 is reached, since 399 / 2 / 6 = 33. Widths
        // run from 20 to 28, so sizes vary along with the colours.
        const Placed cell{i % 2, j % 2 == 0 ? 0 : 4, j / 2 % 3, 24 + j / 6,
                          i % 7 == 3 ? shared : Drawing(QColor::fromHsv(i % 360, 200, 100 + i % 150), 20 + i % 9)};
        doc->SetCurrentTimeSheetIndex(cell.sheet);
        PLumoMemoInfo memo;
        memo.layers.append({cell.image, true, 100});
        doc->SetCellMemo(cell.fieldId, cell.track, 0, cell.frame, 0, memo);
        cells.append(cell);
    }
    // The expected text is made by encoding one image by itself, apart from any save.
    const auto text = [](const QImage& image) { return QString::fromLatin1(vask::LayerPicturePng(image).toBase64()); };

    const QByteArray first = SavedBytes(*doc);
    const QJsonArray sheets = QJsonDocument::fromJson(first).object().value("timeSheets").toArray();
    QCOMPARE(sheets.size(), 2);
    for (int sheet = 0; sheet < 2; ++sheet) {
        // The white board, the header memo and the slip are read from the current sheet, so it has
        // to follow the sheet of the file being checked.
        doc->SetCurrentTimeSheetIndex(sheet);
        const QJsonObject table = sheets.at(sheet).toObject().value("timeTables").toArray().at(0).toObject();
        QCOMPARE(table.value("whiteBoardImageData").toString(), text(doc->WhiteBoardMemo()->layers.at(0).Pixmap()));
        QCOMPARE(table.value("headerMemoImageData").toString(), text(doc->HeaderMemo()->layers.at(0).Pixmap()));
        QCOMPARE(sheets.at(sheet).toObject().value("header").toObject().value("compositeSlipImageData").toString(),
                 text(doc->CompositeSlipMemo()->layers.at(0).Pixmap()));
    }
    for (const Placed& cell : cells) {
        const QJsonObject table = sheets.at(cell.sheet).toObject().value("timeTables").toArray().at(0).toObject();
        QJsonObject memo;
        for (const QJsonValue& frame : Frames(table, cell.fieldId, cell.track)) {
            // The file counts from the end of the 24 head dummies, so 24 is taken off the row. If
            // no frame matches, `memo` stays empty and the comparison below fails.
            if (frame.toObject().value("frame").toInt() == cell.frame - 24)
                memo = frame.toObject().value("data").toArray().at(0).toObject().value("memo").toObject();
        }
        QCOMPARE(memo.value("imageData").toString(), text(cell.image));
    }

    // Saving again checks that the result does not depend on which picture was finished first.
    QCOMPARE(SavedBytes(*doc), first);
    auto loaded = Loaded(first);
    QCOMPARE(SavedBytes(*loaded), first);
    for (const Placed& cell : cells) {
        loaded->SetCurrentTimeSheetIndex(cell.sheet);
        loaded->SetCurrentTimeTableIndex(0);
        // Compares the images directly, so the format must agree as well as the pixels.
        QCOMPARE(loaded->CellMemo(cell.fieldId, cell.track, 0, cell.frame, 0)->layers.at(0).Pixmap(), cell.image);
    }
}

void TestLumoJsonWriter::longTableWritesWhatStandsAmongBlankRows_data() {
    QTest::addColumn<int>("what");
    QTest::addColumn<int>("row");
    // What: 0 a value, 1 the cell-replace frame alone, 2 a memo alone, 3 an attention mark alone.
    // Rows of a 600-second table: the first chunk, a chunk after many blank ones, the last rows.
    const int last = 24 + 600 * 24 + 24 - 1;
    // Gives twelve rows in all. Row 3 lies in the head dummies, 256 * 30 + 17 is row 7697, and the
    // last row is 24 + 14400 + 24 - 1 = 14447.
    for (int what = 0; what < 4; ++what) {
        const char* names[] = {"value", "cell replace", "memo", "attention"};
        QTest::addRow("%s in the first rows", names[what]) << what << 3;
        QTest::addRow("%s after blank chunks", names[what]) << what << 256 * 30 + 17;
        QTest::addRow("%s in the last row", names[what]) << what << last;
    }
}

void TestLumoJsonWriter::longTableWritesWhatStandsAmongBlankRows() {
    QFETCH(int, what);
    QFETCH(int, row);
    auto doc = OneTableDocument();
    doc->SetDuration(600, 0);
    // The data function works out its last row by the same sum. This check keeps the two in step,
    // so that the last-row cases really hit the end of the table.
    QCOMPARE(doc->RowCount() - 1, 24 + 600 * 24 + 24 - 1);
    // A value far before, so that blank chunks come between.
    doc->SetCellValue(4, 1, 0, 40, 0, 0, QStringLiteral("7"), 0, 0);
    // Each case sets only one kind of content in the row. The writer thus cannot find the row by
    // its value when only a mark, a memo or the replace row stands there. For row 3 the order is
    // turned round: it comes before the value in row 40.
    switch (what) {
    case 0:
        doc->SetCellValue(4, 1, 0, row, 0, 0, QStringLiteral("8"), 0, 0);
        break;
    case 1:
        doc->SetCellReplaceFrame(4, 1, row);
        break;
    case 2:
        doc->SetCellMemo(4, 1, 0, row, 0, Memo(Qt::blue, 0, 0, 0));
        break;
    case 3:
        doc->SetAttention(4, 1, 0, row, 0, true);
        break;
    }
    auto loaded = Loaded(SavedBytes(*doc));
    loaded->SetCurrentTimeTableIndex(0);
    QCOMPARE(loaded->CellValue(4, 1, 0, 40, 0, 0), QStringLiteral("7"));
    // The other kinds must not bring a value with them, so the cell has to read as empty there.
    QCOMPARE(loaded->CellValue(4, 1, 0, row, 0, 0), what == 0 ? QStringLiteral("8") : QString());
    // Compared with the source document and not with a fixed number, so it holds both when the
    // replace row was set and when it was not.
    QCOMPARE(loaded->CellReplaceFrame(4, 1), doc->CellReplaceFrame(4, 1));
    // The accessor gives a memo without layers where none was set, so the pointer can be followed
    // in every case.
    QCOMPARE(loaded->CellMemo(4, 1, 0, row, 0)->layers.size(), what == 2 ? 1 : 0);
    QCOMPARE(loaded->IsAttention(4, 1, 0, row, 0), what == 3);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included below it; without that the test would not link.
LUMO_TEST_MAIN(TestLumoJsonWriter)
#include "tst_lumo_json_writer.moc"
