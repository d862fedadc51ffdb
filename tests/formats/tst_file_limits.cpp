// Files at and past the limits of memory, read through the readers and through the real open and
// import commands: a body that is no JSON is refused without a second copy of it, and a failed
// allocation ends in the command's message box with the document as it was. A save that runs out
// of memory keeps the file it would have replaced and says so.
#include "app/lumo_app.h"
#include "common/allocation_test_support.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/commands/file_command_host.h"
#include "formats/commands/import.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "formats/json_body.h"
#include "formats/json_dom.h"
#include "formats/plumo_json_converter.h"
#include "formats/project_write_settings.h"
#include "holder_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

using application::CurrentDocument;
using application::Import;
using application::LumoApp;
using application::LumoLoad;
using application::LumoSave;
using lumotest::MessageBoxRecorder;
using vask::PLumoJsonConverter;
using vask::Tr;
using Result = vask::PLumoJsonConverter::ReadResult;

namespace {

constexpr int FieldOrder[6] = {0, 1, 2, 3, 4, 5};
constexpr qsizetype MiB = 1 << 20;

enum class Kind { Project, XdtsIntoAction, XdtsIntoCell };

// A body of about `bytes` as a long CELL (project) or field-0 (exchange file) track writes it;
// without its closing brackets when cut. Built without a single allocation much above its size,
// so that it can be built under an allocation limit too.
QByteArray Body(Kind kind, qsizetype bytes, bool cut) {
    QByteArray body;
    body.reserve(bytes + 256);
    const bool project = kind == Kind::Project;
    body += project ? R"({"version": 11, "timeSheets": [{"timeTables": [)" : R"({"version": 11, "timeTables": [)";
    body += R"({"name": "big", "duration": 14400, "timeTableHeaders": [{"fieldId": )";
    body += project ? "4" : "0";
    body += R"(, "names": ["A"]}], "fields": [{"fieldId": )";
    body += project ? "4" : "0";
    body += R"(, "tracks": [{"trackNo": 0, "frames": [)";
    for (int frame = 0; body.size() < bytes; ++frame) {
        body += R"({"frame": )";
        body += QByteArray::number(frame % 14400);
        body += R"(, "data": [{"id": 0, "values": ["1"]}]},)";
        body += '\n';
    }
    body.chop(2);
    if (!cut)
        body += project ? "]}]}]}]}]}" : "]}]}]}]}";
    return body;
}

// A valid file of about `bytes` whose parse holds far more than its size in one piece: a list of
// numbers takes 16 bytes an element where the text takes 2. Written in pieces, so that the test
// itself needs no allocation of the file's size.
void WriteDenseFile(const QString& path, Kind kind, qsizetype bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray head = (kind == Kind::Project ? vask::NativeHeaderLine : vask::XdtsHeaderLine).toUtf8() + '\n';
    head += kind == Kind::Project ? R"({"version": 11, "timeSheets": [{"timeTables": [)"
                                  : R"({"version": 11, "timeTables": [)";
    head += R"({"name": "dense", "fields": [0)";
    QVERIFY(file.write(head) == head.size());
    QByteArray piece;
    for (int i = 0; i < MiB / 2; ++i)
        piece += ",0";
    for (qsizetype written = head.size(); written < bytes; written += piece.size())
        QVERIFY(file.write(piece) == piece.size());
    QVERIFY(file.write(kind == Kind::Project ? "]}]}]}" : "]}]}") > 0);
}

QByteArray HeaderLine(Kind kind) {
    return (kind == Kind::Project ? vask::NativeHeaderLine : vask::XdtsHeaderLine).toUtf8() + '\n';
}

// Written in pieces: no allocation of the file's size.
void WriteFile(const QString& path, const QByteArray& header, const QByteArray& body) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(header), qint64(header.size()));
    for (qsizetype from = 0; from < body.size(); from += MiB) {
        const qsizetype length = std::min(MiB, body.size() - from);
        QCOMPARE(file.write(body.constData() + from, length), qint64(length));
    }
}

// What a refused file must leave: everything the document holds, in one comparable text.
QString DocumentJson() {
    QString text;
    CurrentDocument()->SaveJson(text, {}, false, false);
    return text;
}

// The refusal as the open or import command of the kind runs it.
void RunCommand(Kind kind, const QString& path) {
    switch (kind) {
    case Kind::Project:
        LumoLoad().Load(path, true, nullptr);
        break;
    case Kind::XdtsIntoAction:
        QVERIFY(!Import().ImportXdtsFile(path, false, true, true, nullptr));
        break;
    case Kind::XdtsIntoCell:
        QVERIFY(!Import().ImportXdtsFile(path, false, false, true, nullptr));
        break;
    }
}

QString TitleOf(Kind kind) {
    switch (kind) {
    case Kind::Project:
        return Tr(QStringLiteral("MenuLoadProject"));
    case Kind::XdtsIntoAction:
        return Import::ImportTitle(Import::XdtsActionMode);
    case Kind::XdtsIntoCell:
        return Import::ImportTitle(Import::XdtsCellMode);
    }
    return QString();
}

// A transparent PNG of the size as the files carry it, base64.
QString PictureText(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

enum class Memo { WhiteBoard, HeaderMemo, CompositeSlip, TimeTableMemo };

// One sheet whose header's cut is `cut` (JSON as it stands) and whose one time table holds a drawing
// number and, when given, memos of the picture on its first frames.
QByteArray SheetText(const QByteArray& cut, const QByteArray& number, int memos = 0,
                     const QSize& picture = QSize(8, 8)) {
    QByteArray frames = R"({"frame": 0, "data": [{"id": 0, "values": [")" + number + R"("]}]})";
    const QByteArray image = memos > 0 ? PictureText(picture).toLatin1() : QByteArray();
    for (int frame = 1; frame <= memos; ++frame) {
        frames += R"(, {"frame": )" + QByteArray::number(frame) +
                  R"(, "data": [{"id": 0, "values": ["1"], "memo": {"imageData": ")" + image + R"("}}]})";
    }
    return "\n  {\"header\": {\"cut\": " + cut + R"(}, "timeTables": [{"name": "t", "duration": 48,
        "timeTableHeaders": [{"fieldId": 4, "names": ["A"]}],
        "fields": [{"fieldId": 4, "tracks": [{"trackNo": 0, "frames": [)" +
           frames + "]}]}]}]}\n";
}

QByteArray SheetsBody(const QList<QByteArray>& sheets, const QByteArray& before = R"("version": 11, )",
                      const QByteArray& after = QByteArray()) {
    QByteArray joined;
    for (const QByteArray& sheet : sheets)
        joined += (joined.isEmpty() ? QByteArray() : QByteArray(",")) + sheet;
    return "{" + before + R"("timeSheets": [)" + joined + "]" + after + "}";
}

// A file of the kind holding `count` memo pictures of the size. Exchange files hold time-table
// memos only; those memos have the offsets given, as the file writes them (negated).
QByteArray FileWithPictures(Kind kind, Memo memo, const QSize& size, int count,
                            const QString& offsets = QStringLiteral(R"("offsetX": 0, "offsetY": 0)")) {
    const QString picture = PictureText(size);
    QStringList frames;
    if (memo == Memo::TimeTableMemo) {
        for (int frame = 0; frame < count; ++frame) {
            frames << QStringLiteral(R"({"frame": %1, "data": [{"id": 0, "values": ["1"],
                "memo": {"imageData": "%2", %3, "color": 1}}]})")
                          .arg(frame)
                          .arg(picture, offsets);
        }
    }
    const int fieldId = kind == Kind::Project ? vask::CellFieldId : vask::ActionFieldId;
    QString table = QStringLiteral(R"({"name": "t", "duration": 240,
        "timeTableHeaders": [{"fieldId": %1, "names": ["A"]}],
        "fields": [{"fieldId": %1, "tracks": [{"trackNo": 0, "frames": [%2]}]}])")
                        .arg(fieldId)
                        .arg(frames.join(QLatin1Char(',')));
    if (memo == Memo::WhiteBoard)
        table += QStringLiteral(R"(, "whiteBoardImageData": "%1")").arg(picture);
    if (memo == Memo::HeaderMemo)
        table += QStringLiteral(R"(, "headerMemoImageData": "%1")").arg(picture);
    table += QLatin1Char('}');
    QStringList tables;
    for (int i = 0; i < (memo == Memo::TimeTableMemo ? 1 : count); ++i)
        tables << table;
    if (kind != Kind::Project)
        return QStringLiteral(R"({"version": 11, "timeTables": [%1]})").arg(tables.join(QLatin1Char(','))).toUtf8();
    const QString header = memo == Memo::CompositeSlip
                               ? QStringLiteral(R"({"compositeSlipImageData": "%1"})").arg(picture)
                               : QStringLiteral("{}");
    return QStringLiteral(R"({"version": 11, "timeSheets": [{"header": %1, "timeTables": [%2]}]})")
        .arg(header, tables.join(QLatin1Char(',')))
        .toUtf8();
}

// The size of the memo's picture in the document, invalid when it has none; a time-table memo is
// looked for on the first frame of the field's first track.
QSize PictureInDocument(Memo memo, int fieldId) {
    const vask::LumoDocument& document = *CurrentDocument();
    const vask::PLumoMemoInfo* info = nullptr;
    switch (memo) {
    case Memo::WhiteBoard:
        info = document.WhiteBoardMemo();
        break;
    case Memo::HeaderMemo:
        info = document.HeaderMemo();
        break;
    case Memo::CompositeSlip:
        info = document.CompositeSlipMemo();
        break;
    case Memo::TimeTableMemo:
        info = document.CellMemo(fieldId, 0, 0, 24, 0);
        break;
    }
    return info != nullptr && !info->layers.isEmpty() ? info->layers.first().Pixmap().size() : QSize();
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Memo)

class TestFileLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void syntaxScanRefusesNothingQtTakes_data();
    void syntaxScanRefusesNothingQtTakes();
    void prefixCheckStopsAtTheFirstJunkByte_data();
    void prefixCheckStopsAtTheFirstJunkByte();
    void junkAfterTheHeaderIsRefusedWithTheMessage_data();
    void junkAfterTheHeaderIsRefusedWithTheMessage();
    void stringWatchSeesKeysHoweverSpelled_data();
    void stringWatchSeesKeysHoweverSpelled();
    void parsedBodySeesKeysAsTheScanDoes_data();
    void parsedBodySeesKeysAsTheScanDoes();
    void parsedBodiesKeepTheirOwnTrees();
    void repairedBytesReadAsTheDecodedText_data();
    void repairedBytesReadAsTheDecodedText();
    void sheetsParsedApartReadAsWhole_data();
    void sheetsParsedApartReadAsWhole();
    void sheetsParsedApartLeaveBytesTheCallerHolds();
    void largeSheetsReadFromTapesOfTheirOwn();
    void refusedBodyIsNotCopied_data();
    void refusedBodyIsNotCopied();
    void refusedFileIsHeldOnce_data();
    void refusedFileIsHeldOnce();
    void failedAllocationEndsInTheMessage();
    void failedAllocationInChild_data();
    void failedAllocationInChild();
    void failedEncodingEndsInTheMessage();
    void failedEncodingInChild_data();
    void failedEncodingInChild();
    void memoPictureLimits_data();
    void memoPictureLimits();
    void memoOffsetsBoundedToTheGrid_data();
    void memoOffsetsBoundedToTheGrid();

private:
    QMainWindow window;
    QScopedPointer<QTemporaryDir> dir;
    int testCount = 0;
};

void TestFileLimits::initTestCase() {
    holdertest::AddFileCommandTexts();
    LumoApp::Instance().SetUp(&window);
}

void TestFileLimits::init() {
    holdertest::InitPreferences(QStringLiteral("FileLimitsTest%1").arg(++testCount), false);
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
    LumoApp::Instance().NewSheet();
    vask::LumoDocument* document = CurrentDocument();
    document->SetCellValue(vask::ActionFieldId, 0, 0, 24, 0, 0, QStringLiteral("7"), 0, 0);
    document->SetCellValue(vask::CellFieldId, 0, 0, 25, 0, 0, QStringLiteral("8"), 0, 0);
    document->SetFreeKeyTexts({{QStringLiteral("k"), QStringLiteral("v")}});
}

void TestFileLimits::cleanup() {
    vask::JsonDom::SetLargeBodyBytesForTesting(0);
    application::DocumentHolder::ResetDocument();
}

void TestFileLimits::syntaxScanRefusesNothingQtTakes_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("scanTakes");
    QTest::newRow("object") << QByteArray(R"({"a": [1, -2.5e+3, true, false, null, "x\"y\\"], "b": {}})") << true;
    QTest::newRow("array, spaces around") << QByteArray(" \r\n\t[ ] \n") << true;
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}") << true;
    QTest::newRow("escaped quote at the end of a string") << QByteArray(R"(["\\", "\""])") << true;
    QTest::newRow("UTF-8 and bytes that are none in a string") << QByteArray("[\"\xe3\x81\x82\xff\"]") << true;
    QTest::newRow("nested") << QByteArray("[[[[{\"a\": [[{}]]}]]]]") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("no document") << QByteArray("not json") << false;
    QTest::newRow("scalar at the top") << QByteArray("12") << false;
    QTest::newRow("cut off in an array") << QByteArray(R"({"a": [1, 2)") << false;
    QTest::newRow("cut off in a string") << QByteArray(R"({"a": "x)") << false;
    QTest::newRow("cut off after an escape") << QByteArray(R"({"a": "x\)") << false;
    QTest::newRow("unclosed object") << QByteArray(R"({"a": 1)") << false;
    QTest::newRow("closed by the wrong bracket") << QByteArray(R"({"a": 1])") << false;
    QTest::newRow("member without a name") << QByteArray(R"({1: 2})") << false;
    QTest::newRow("member without a colon") << QByteArray(R"({"a" 2})") << false;
    QTest::newRow("two values without a comma") << QByteArray(R"([1 2])") << false;
    QTest::newRow("garbage after the document") << QByteArray(R"({} x)") << false;
    QTest::newRow("two documents") << QByteArray(R"({}{})") << false;
    QTest::newRow("byte that is no UTF-8 outside a string") << QByteArray("[\xff]") << false;
    // Refused by the parser, let through by the scan: the parser has the last word.
    QTest::newRow("trailing comma") << QByteArray("[1,]") << true;
    QTest::newRow("bad literal") << QByteArray("[nul]") << true;
    QTest::newRow("bad escape") << QByteArray(R"(["\q"])") << true;
}

void TestFileLimits::syntaxScanRefusesNothingQtTakes() {
    QFETCH(QByteArray, text);
    QFETCH(bool, scanTakes);
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    const bool qtTakes = error.error == QJsonParseError::NoError;
    const bool scanned = vask::MayBeJsonDocument(text.constData(), text.size());
    QCOMPARE(scanned, scanTakes);
    if (qtTakes)
        QVERIFY(scanned);

    // The body's parse takes what Qt takes once bytes that are no UTF-8 read as U+FFFD.
    QJsonDocument json;
    QJsonDocument::fromJson(vask::RepairedUtf8(text), &error);
    QCOMPARE(vask::ParseJsonBody(text, json) == vask::JsonBodyResult::Parsed, error.error == QJsonParseError::NoError);
}

void TestFileLimits::prefixCheckStopsAtTheFirstJunkByte_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("refusedAt");
    QTest::newRow("object") << QByteArray(R"({"a": [1, -2.5e+3, true, false, null, "x\"y\\"], "b": {}})") << -1;
    QTest::newRow("array, spaces around") << QByteArray(" \r\n\t[ ] \n") << -1;
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}") << -1;
    QTest::newRow("escaped quote at the end of a key") << QByteArray(R"({"\\": "\""})") << -1;
    QTest::newRow("bytes that are no UTF-8 in a string") << QByteArray("[\"\xe3\x81\x82\xff\"]") << -1;
    QTest::newRow("zero byte in a string") << QByteArray("[\"a\0b\"]", 7) << -1;
    QTest::newRow("cut off: a prefix is no junk") << QByteArray(R"({"a": [1, 2)") << -1;
    QTest::newRow("zeros after the header") << QByteArray(64, '\0') << 0;
    QTest::newRow("zero after an opening bracket") << QByteArray("{\0", 2) << 1;
    QTest::newRow("control byte where space may stand") << QByteArray("[1,\x01 2]") << 3;
    QTest::newRow("scalar at the top") << QByteArray("12") << 0;
    QTest::newRow("closed by the wrong bracket") << QByteArray(R"({"a": 1])") << 7;
    QTest::newRow("member without a name") << QByteArray(R"({1: 2})") << 1;
    QTest::newRow("member without a colon") << QByteArray(R"({"a" 2})") << 5;
    QTest::newRow("value missing") << QByteArray(R"({"a": })") << 6;
    QTest::newRow("two values without a comma") << QByteArray(R"([1 "2"])") << 3;
    QTest::newRow("trailing comma") << QByteArray("[1,]") << 3;
    QTest::newRow("garbage after the document") << QByteArray(R"({} x)") << 3;
    QTest::newRow("two documents") << QByteArray(R"({}{})") << 2;
    QTest::newRow("byte that is no UTF-8 outside a string") << QByteArray("[\xff]") << 1;
}

// Fed in pieces of any size, the check refuses at the first byte that cannot begin or continue
// JSON, never earlier, and never refuses what Qt's parser takes.
void TestFileLimits::prefixCheckStopsAtTheFirstJunkByte() {
    QFETCH(QByteArray, text);
    QFETCH(int, refusedAt);
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::NoError)
        QCOMPARE(refusedAt, -1);
    for (int piece : {1, 2, 3, 7, 1 << 20}) {
        vask::JsonPrefixCheck check;
        int refused = -1;
        for (int from = 0; from < text.size() && refused < 0; from += piece) {
            const int size = std::min(piece, int(text.size()) - from);
            if (!check.Feed(text.constData() + from, size))
                refused = from;
        }
        // The piece that holds the refused byte is the one refused.
        if (refusedAt < 0)
            QCOMPARE(refused, -1);
        else
            QCOMPARE(refused, refusedAt / piece * piece);
        if (refused >= 0)
            QVERIFY(!check.Feed("{", 1));
    }
    // One byte at a time finds the byte itself: nothing before it is refused.
    vask::JsonPrefixCheck check;
    for (int i = 0; i < text.size(); ++i)
        QCOMPARE(check.Feed(text.constData() + i, 1), refusedAt < 0 || i < refusedAt);
}

void TestFileLimits::junkAfterTheHeaderIsRefusedWithTheMessage_data() {
    refusedBodyIsNotCopied_data();
}

// A large file of zeros after a valid first line ends in the message of a body that is no JSON
// (after an open, a new document), and leaves the document of an import as it was.
void TestFileLimits::junkAfterTheHeaderIsRefusedWithTheMessage() {
    QFETCH(Kind, kind);
    const QString path =
        dir->filePath(kind == Kind::Project ? QStringLiteral("zeros.lumo") : QStringLiteral("zeros.xdts"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(HeaderLine(kind)), qint64(HeaderLine(kind).size()));
        QVERIFY(file.resize(64 * MiB));
    }
    const QString before = DocumentJson();
    MessageBoxRecorder boxes;
    RunCommand(kind, path);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), TitleOf(kind));
    QCOMPARE(boxes.LastText(),
             Tr(kind == Kind::Project ? QStringLiteral("MsgLoadErr") : QStringLiteral("MsgImportErr")) +
                 QStringLiteral("\n\n") + path);
    if (kind != Kind::Project)
        QCOMPARE(DocumentJson(), before);
}

void TestFileLimits::stringWatchSeesKeysHoweverSpelled_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("seen");
    QTest::newRow("key") << QByteArray(R"({"memo": {"imageData": "iVBO"}})") << true;
    QTest::newRow("key spelled with escapes") << QByteArray(R"({"image\u0044ata": ""})") << true;
    QTest::newRow("key spelled with a lower-case escape") << QByteArray(R"({"\u0069mageData": 1})") << true;
    QTest::newRow("as a value") << QByteArray(R"(["whiteBoardData"])") << true;
    QTest::newRow("longer string") << QByteArray(R"({"imageDatas": ""})") << false;
    QTest::newRow("shorter string") << QByteArray(R"({"imageDat": ""})") << false;
    QTest::newRow("text with line ends") << QByteArray(R"({"direction": "a\nb\nimageData"})") << false;
    QTest::newRow("no strings") << QByteArray("[1, 2, [3]]") << false;
}

// The open walks a project's entries for pictures only when a picture key stands in its body.
void TestFileLimits::stringWatchSeesKeysHoweverSpelled() {
    QFETCH(QByteArray, text);
    QFETCH(bool, seen);
    vask::JsonStringWatch watch{{"imageData", "whiteBoardData"}, false};
    QVERIFY(vask::MayBeJsonDocument(text.constData(), text.size(), &watch));
    QCOMPARE(watch.seen, seen);
}

void TestFileLimits::parsedBodySeesKeysAsTheScanDoes_data() {
    stringWatchSeesKeysHoweverSpelled_data();
    QTest::newRow("key after a number Qt's parser reads") << QByteArray(R"({"a": 1.5, "imageData": ""})") << true;
    QTest::newRow("key in a body with bad UTF-8") << QByteArray("{\"x\": \"\xff\", \"imageData\": 1}") << true;
}

// A body small enough to go to simdjson unscanned learns from the parsed tree what the scan would
// have told: the open walks a project's entries for pictures only when told a picture key is there.
void TestFileLimits::parsedBodySeesKeysAsTheScanDoes() {
    QFETCH(QByteArray, text);
    QFETCH(bool, seen);
    vask::JsonStringWatch watch{{"imageData", "whiteBoardData"}, false};
    vask::JsonDom dom;
    QCOMPARE(dom.Parse(text, &watch), vask::JsonBodyResult::Parsed);
    QCOMPARE(watch.seen, seen);
}

// Each parsed body reads its own tree, while a later one is parsed, beside a body large enough to be
// scanned first and one refused, and when parsed again.
void TestFileLimits::parsedBodiesKeepTheirOwnTrees() {
    const auto text = [](const vask::JsonDom& dom) { return dom.Root().value(QLatin1String("a")).toString(); };
    const auto body = [](const char* a) { return QByteArray("{\"b\": [1, 2], \"a\": \"") + a + "\"}"; };
    vask::JsonDom first;
    QCOMPARE(first.Parse(body("first")), vask::JsonBodyResult::Parsed);
    {
        vask::JsonDom second;
        QCOMPARE(second.Parse(body("second")), vask::JsonBodyResult::Parsed);
        QCOMPARE(text(second), QStringLiteral("second"));
        QCOMPARE(text(first), QStringLiteral("first"));
    }
    const QByteArray largeBody = body(QByteArray(9 << 20, 'x').constData());
    vask::JsonDom large;
    QCOMPARE(large.Parse(largeBody), vask::JsonBodyResult::Parsed);
    vask::JsonDom refused;
    QCOMPARE(refused.Parse(body("cut off").left(12)), vask::JsonBodyResult::NotJson);
    vask::JsonDom third;
    QCOMPARE(third.Parse(body("third")), vask::JsonBodyResult::Parsed);
    QCOMPARE(text(large).size(), 9 << 20);
    QCOMPARE(text(first), QStringLiteral("first"));
    QCOMPARE(text(third), QStringLiteral("third"));
    QCOMPARE(first.Parse(body("again")), vask::JsonBodyResult::Parsed);
    QCOMPARE(text(first), QStringLiteral("again"));
    QCOMPARE(text(third), QStringLiteral("third"));
}

void TestFileLimits::sheetsParsedApartReadAsWhole_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    const QByteArray a = SheetText(R"("a")", "1");
    const QByteArray b = SheetText(R"("b")", "2");
    const QByteArray c = SheetText(R"("c")", "3");
    const auto read = int(Result::Read);
    const auto notJson = int(Result::NotJson);
    QTest::newRow("three sheets") << SheetsBody({a, b, c}) << read;
    QTest::newRow("byte order mark, keys after the sheets")
        << "\xEF\xBB\xBF" + SheetsBody({a, b}, R"("x": [1, {"y": 2}], )", R"(, "version": 11, "z": "}")") << read;
    QTest::newRow("bytes that are no UTF-8 in a sheet") << SheetsBody({a, SheetText("\"\xFF\xC3(\"", "2"), c}) << read;
    QTest::newRow("bytes that are no UTF-8 beside the sheets")
        << SheetsBody({a, b}, "\"\xFE\": 1, \"version\": 11, ") << read;
    QTest::newRow("raw control byte in a sheet") << SheetsBody({a, SheetText("\"x\x01y\"", "2")}) << read;
    QTest::newRow("unknown escape in a sheet") << SheetsBody({a, SheetText(R"("x\qy")", "2")}) << read;
    QTest::newRow("lone surrogate in a sheet") << SheetsBody({SheetText(R"("x\ud800y")", "2"), a}) << read;
    QTest::newRow("number past 64 bits in a sheet")
        << SheetsBody({a, SheetText("\"x\x01\", \"n\": -30333333333333333333", "2")}) << read;
    QTest::newRow("sheet that is a number") << SheetsBody({a, "5", b}) << read;
    QTest::newRow("sheet that is a string") << SheetsBody({a, "\"s\"", b}) << read;
    QTest::newRow("no element between separators") << SheetsBody({a, " ", b}) << notJson;
    QTest::newRow("separator after the last sheet") << SheetsBody({a, b, "\n"}) << notJson;
    QTest::newRow("literal the parsers refuse in the last sheet")
        << SheetsBody({a, b, SheetText("tru", "3")}) << notJson;
    QTest::newRow("control byte beside a sheet") << SheetsBody({a, "\x01" + b}) << notJson;
    QTest::newRow("two sheet arrays: the last is read")
        << SheetsBody({a, b}, R"("version": 11, )", ", \"timeSheets\": [" + c + "," + a + "]") << read;
    QTest::newRow("sheet key spelled with an escape")
        << SheetsBody({a, b}, R"("version": 11, )", ", \"time\\u0053heets\": [" + c + "," + a + "]") << read;
    QTest::newRow("version before combined cuts")
        << SheetsBody({a, b}, R"("version": 5, "header": {"cut": "r"}, )") << read;
    QByteArray deep = "{\"d\": " + QByteArray(1021, '[') + QByteArray(1021, ']') + "}";
    QTest::newRow("sheet nested as deep as the parsers go") << SheetsBody({a, deep}) << read;
    deep = "{\"d\": " + QByteArray(1023, '[') + QByteArray(1023, ']') + "}";
    QTest::newRow("sheet nested deeper than the parsers go") << SheetsBody({a, deep}) << notJson;

    QList<QByteArray> many;
    for (int i = 0; i <= vask::MaxTimeSheets; ++i)
        many << SheetText(R"("m")", QByteArray::number(i + 1));
    QTest::newRow("a sheet more than a project holds") << SheetsBody(many) << read;
    many.last() = SheetText("tru", "1");
    QTest::newRow("refused text in a sheet past those read") << SheetsBody(many) << notJson;

    // Pictures: each sheet's are checked before it is read, against one budget for the file.
    const QByteArray pictures = SheetText(R"("p")", "4", 3);
    QTest::newRow("pictures in two sheets") << SheetsBody({pictures, a, pictures}) << read;
    const QByteArray overdrawn = SheetText(R"("o")", "5", 170, QSize(512, 3240));
    QTest::newRow("pictures past the budget in the last sheet")
        << SheetsBody({pictures, a, overdrawn}) << int(Result::PicturesTooLarge);
    QTest::newRow("pictures past the budget, then refused text")
        << SheetsBody({overdrawn, b, SheetText("tru", "3")}) << notJson;
    QTest::newRow("pictures past the budget across sheets")
        << SheetsBody({SheetText(R"("o")", "5", 90, QSize(512, 3240)), SheetText(R"("o")", "5", 90, QSize(512, 3240))})
        << int(Result::PicturesTooLarge);
}

// A body whose sheets are parsed one by one, as a large file's are, reads into the document its
// whole parse gives, or is refused alike.
void TestFileLimits::sheetsParsedApartReadAsWhole() {
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    const auto readAs = [&body](qsizetype largeBody, QString* json) {
        vask::JsonDom::SetLargeBodyBytesForTesting(largeBody);
        vask::LumoDocument document(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
        PLumoJsonConverter converter(FieldOrder, document.FieldIdMap());
        QList<QColor> colors;
        const Result read = converter.ReadNativeJsonUtf8(QByteArray(body.constData(), body.size()), 24, 24, false,
                                                         false, colors, document);
        if (read == Result::Read)
            document.SaveJson(*json, colors, false, false);
        return int(read);
    };
    QString whole;
    QString apart;
    QCOMPARE(readAs(0, &whole), result);
    QCOMPARE(readAs(1, &apart), result);
    QCOMPARE(apart, whole);
}

// The pages of a body are given back as its sheets are read only when nobody else holds the body.
void TestFileLimits::sheetsParsedApartLeaveBytesTheCallerHolds() {
    vask::JsonDom::SetLargeBodyBytesForTesting(1);
    QList<QByteArray> sheets;
    for (int i = 0; i < 4; ++i)
        sheets << SheetText('"' + QByteArray(3 * 4096, char('a' + i)) + '"', QByteArray::number(i + 1));
    const QByteArray body = SheetsBody(sheets);
    const QByteArray kept(body.constData(), body.size());
    vask::JsonDom dom;
    QCOMPARE(dom.Parse(body), vask::JsonBodyResult::Parsed);
    QCOMPARE(dom.SheetCount(), 0);
    QCOMPARE(dom.Parse(body, nullptr, vask::JsonDom::Sheets::Apart), vask::JsonBodyResult::Parsed);
    QCOMPARE(dom.SheetCount(), 4);
    for (int i = 0; i < 4; ++i) {
        vask::JsonValueView sheet;
        QCOMPARE(dom.ParseSheet(i, sheet), vask::JsonBodyResult::Parsed);
        const QString cut =
            sheet.toObject().value(QLatin1String("header")).toObject().value(QLatin1String("cut")).toString();
        QCOMPARE(cut, QString(3 * 4096, QLatin1Char(char('a' + i))));
    }
    QCOMPARE(body, kept);
    // A body handed over whole: its pages go as its sheets are read, and every sheet reads right.
    QByteArray owned(body.constData(), body.size());
    QCOMPARE(dom.Parse(std::move(owned), nullptr, vask::JsonDom::Sheets::Apart), vask::JsonBodyResult::Parsed);
    for (int i = 0; i < 4; ++i) {
        vask::JsonValueView sheet;
        QCOMPARE(dom.ParseSheet(i, sheet), vask::JsonBodyResult::Parsed);
        QCOMPARE(sheet.toObject().value(QLatin1String("header")).toObject().value(QLatin1String("cut")).Utf8().size(),
                 size_t(3 * 4096));
    }
    QCOMPARE(dom.ParseRemainingSheets(), vask::JsonBodyResult::Parsed);
}

// Sheets of several megabytes are parsed into a tape in pages of its own, one after another: the
// second is one simdjson refuses (a lone surrogate), parsed again into the same tape from Qt's text.
void TestFileLimits::largeSheetsReadFromTapesOfTheirOwn() {
    vask::JsonDom::SetLargeBodyBytesForTesting(1);
    const int length = 5 << 20;
    const QByteArray body = SheetsBody({SheetText('"' + QByteArray(length, 'a') + '"', "1"),
                                        SheetText("\"\\ud800" + QByteArray(length, 'b') + '"', "2"),
                                        SheetText('"' + QByteArray(length / 2, 'c') + '"', "3")});
    vask::JsonDom dom;
    QCOMPARE(dom.Parse(QByteArray(body.constData(), body.size()), nullptr, vask::JsonDom::Sheets::Apart),
             vask::JsonBodyResult::Parsed);
    QCOMPARE(dom.SheetCount(), 3);
    const QList<QPair<char, int>> cuts{{'a', length}, {'b', length + 1}, {'c', length / 2}};
    for (int i = 0; i < cuts.size(); ++i) {
        vask::JsonValueView sheet;
        QCOMPARE(dom.ParseSheet(i, sheet), vask::JsonBodyResult::Parsed);
        const QString cut =
            sheet.toObject().value(QLatin1String("header")).toObject().value(QLatin1String("cut")).toString();
        QCOMPARE(cut.size(), cuts.at(i).second);
        QCOMPARE(cut.back(), QLatin1Char(cuts.at(i).first));
    }
}

void TestFileLimits::repairedBytesReadAsTheDecodedText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain") << QByteArray("abc, def");
    QTest::newRow("Japanese") << QByteArray("\xe3\x82\xab\xe3\x83\x83\xe3\x83\x88 x");
    QTest::newRow("bytes that are no UTF-8") << QByteArray("a\xff\xfe b\x80");
    QTest::newRow("sequence cut by ASCII") << QByteArray("a\xe3\x82"
                                                         "b\xe3"
                                                         "c");
    QTest::newRow("surrogate and overlong") << QByteArray("\xed\xa0\x80 \xc0\xaf \xf8\x88\x80\x80\x80");
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80 z");
    QTest::newRow("cut at the end") << QByteArray("ab\xf0\x9f\x98");
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbfx\xff");
    QTest::newRow("two byte order marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbf{}\xff");
    QTest::newRow("byte order mark after ASCII") << QByteArray("a\xef\xbb\xbf\xef\xbb\xbf\xff");
    QTest::newRow("only bytes that are no ASCII") << QByteArray("\xe3\x81\x82\xff\xe3\x81\x84\x80\x80");
}

// Piece by piece, with pieces as small as one byte, exactly as the whole text decodes, a byte order
// mark kept: a repaired body with two of them must stay one the parser refuses.
void TestFileLimits::repairedBytesReadAsTheDecodedText() {
    QFETCH(QByteArray, bytes);
    // The letter in front keeps fromUtf8 from dropping a byte order mark that opens the text.
    const QByteArray whole = QString::fromUtf8(QByteArray('a' + bytes)).mid(1).toUtf8();
    for (qsizetype piece : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(1) << 20})
        QCOMPARE(vask::RepairedUtf8(bytes, piece), whole);
    QCOMPARE(vask::IsWellFormedUtf8(bytes.constData(), bytes.size()), whole == bytes);
}

void TestFileLimits::refusedBodyIsNotCopied_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("project") << Kind::Project;
    QTest::newRow("XDTS into ACTION") << Kind::XdtsIntoAction;
    QTest::newRow("XDTS into CELL") << Kind::XdtsIntoCell;
}

// The readers, handed the bytes of a large body cut off before its end, refuse it with nothing
// allocated beside it.
void TestFileLimits::refusedBodyIsNotCopied() {
    QFETCH(Kind, kind);
    if (!lumotest::CanMeasureAllocations())
        QSKIP("allocations are counted through the address sanitizer");
    constexpr qsizetype Size = 16 * MiB;
    QByteArray body = Body(kind, Size, true);
    vask::LumoDocument& document = *CurrentDocument();
    const QString before = DocumentJson();
    PLumoJsonConverter converter(FieldOrder, document.FieldIdMap());
    Result result = Result::Read;
    const long long peak = lumotest::PeakAllocatedDuring([&] {
        if (kind == Kind::Project) {
            QList<QColor> colors;
            result = converter.ReadNativeJsonUtf8(std::move(body), 24, 24, false, false, colors, *CurrentDocument());
        } else {
            PLumoJsonConverter::XdtsBody root;
            result = converter.ParseXdtsUtf8(std::move(body), root);
        }
    });
    QCOMPARE(result, Result::NotJson);
    QCOMPARE(DocumentJson(), before);
    QVERIFY2(peak < MiB, qPrintable(QStringLiteral("%1 bytes allocated beside a body of %2").arg(peak).arg(Size)));
}

void TestFileLimits::refusedFileIsHeldOnce_data() {
    refusedBodyIsNotCopied_data();
}

// The open and import commands hold a large file that is no JSON once, as its bytes, and refuse
// it with their message.
void TestFileLimits::refusedFileIsHeldOnce() {
    QFETCH(Kind, kind);
    if (!lumotest::CanMeasureAllocations())
        QSKIP("allocations are counted through the address sanitizer");
    constexpr qsizetype Size = 16 * MiB;
    const QString path = dir->filePath(kind == Kind::Project ? QStringLiteral("cut.lumo") : QStringLiteral("cut.xdts"));
    WriteFile(path, HeaderLine(kind), Body(kind, Size, true));
    const QString before = DocumentJson();
    MessageBoxRecorder boxes;
    const long long peak = lumotest::PeakAllocatedDuring([&] { RunCommand(kind, path); });
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), TitleOf(kind));
    QCOMPARE(boxes.LastText(),
             Tr(kind == Kind::Project ? QStringLiteral("MsgLoadErr") : QStringLiteral("MsgImportErr")) +
                 QStringLiteral("\n\n") + path);
    // A body that is no JSON leaves a new document after a failed open, as it always did.
    if (kind != Kind::Project)
        QCOMPARE(DocumentJson(), before);
    QVERIFY2(peak < Size + Size / 4,
             qPrintable(QStringLiteral("%1 bytes allocated for a file of %2").arg(peak).arg(Size)));
}

// Runs the rows below in a child process in which no single allocation above 4 MiB succeeds.
void TestFileLimits::failedAllocationEndsInTheMessage() {
    if (!lumotest::CanMeasureAllocations())
        QSKIP("the allocation limit is set through the address sanitizer");
    if (lumotest::IsAllocationLimitedChild())
        QSKIP("runs in the parent only");
    QString output;
    const int exitCode = lumotest::RunUnderAllocationLimit(QStringLiteral("failedAllocationInChild"), 4, output);
    QVERIFY2(exitCode == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestFileLimits::failedAllocationInChild(")), qPrintable(output));
}

void TestFileLimits::failedAllocationInChild_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<QString>("messageKey");
    // The file reads, Qt's parser runs out.
    QTest::newRow("project, parse") << Kind::Project << 3 << "MsgLoadErr";
    QTest::newRow("XDTS into ACTION, parse") << Kind::XdtsIntoAction << 3 << "MsgImportErr";
    QTest::newRow("XDTS into CELL, parse") << Kind::XdtsIntoCell << 3 << "MsgImportErr";
    // The file itself does not fit.
    QTest::newRow("project, read") << Kind::Project << 6 << "MsgFileOpenErr";
    QTest::newRow("XDTS, read") << Kind::XdtsIntoAction << 6 << "MsgFileOpenErr";
}

void TestFileLimits::failedAllocationInChild() {
    QFETCH(Kind, kind);
    QFETCH(int, megabytes);
    QFETCH(QString, messageKey);
    if (!lumotest::IsAllocationLimitedChild())
        QSKIP("runs in a child process under an allocation limit");
    const QString path = dir->filePath(kind == Kind::Project ? QStringLiteral("big.lumo") : QStringLiteral("big.xdts"));
    WriteDenseFile(path, kind, megabytes * MiB);
    const QString before = DocumentJson();
    MessageBoxRecorder boxes;
    RunCommand(kind, path);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), TitleOf(kind));
    QCOMPARE(boxes.LastText(), Tr(messageKey) + QStringLiteral("\n\n") + path);
    QCOMPARE(DocumentJson(), before);
}

// Runs the rows below in a child process in which no single allocation above 4 MiB succeeds.
void TestFileLimits::failedEncodingEndsInTheMessage() {
    if (!lumotest::CanMeasureAllocations())
        QSKIP("the allocation limit is set through the address sanitizer");
    if (lumotest::IsAllocationLimitedChild())
        QSKIP("runs in the parent only");
    QString output;
    const int exitCode = lumotest::RunUnderAllocationLimit(QStringLiteral("failedEncodingInChild"), 4, output);
    QVERIFY2(exitCode == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestFileLimits::failedEncodingInChild(")), qPrintable(output));
}

void TestFileLimits::failedEncodingInChild_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("autosave");
    // Opaque noise: drawn at 2048 x 2048 its PNG takes 16 MiB, at 256 x 256 a quarter of one.
    QTest::newRow("save, memo past the limit") << 2048 << false;
    QTest::newRow("save, memo within it") << 256 << false;
    QTest::newRow("autosave, memo past the limit") << 2048 << true;
    QTest::newRow("autosave, memo within it") << 256 << true;
}

// A drawn memo whose picture cannot be encoded fails the save: the old file stays, the user is told
// (the autosave writes no file), and the document is still unsaved.
void TestFileLimits::failedEncodingInChild() {
    QFETCH(int, side);
    QFETCH(bool, autosave);
    if (!lumotest::IsAllocationLimitedChild())
        QSKIP("runs in a child process under an allocation limit");
    // The drawing's pixels lie outside the heap, so that only what the save allocates meets the limit.
    static quint32 pixels[2048 * 2048];
    QRandomGenerator(11).fillRange(pixels, side * side);
    for (int i = 0; i < side * side; ++i)
        pixels[i] |= 0xff000000u;
    const QImage drawing(reinterpret_cast<const uchar*>(pixels), side, side, side * 4,
                         vask::PLumoMemoInfo::Layer::Format);
    const bool fits = side < 2048;
    vask::LumoDocument& document = *CurrentDocument();
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    const QString path = dir->filePath(autosave ? QStringLiteral("autosave.lumo") : QStringLiteral("memo.lumo"));
    if (!autosave)
        QVERIFY(LumoSave().Save(path, nullptr));
    const QByteArray before = bytesOf(path);
    document.MutableCellMemo(vask::CellFieldId, 0, 0, 25, 0)->layers.append({drawing, true, 100});
    document.SetModified(true);
    MessageBoxRecorder boxes;
    if (autosave) {
        application::AutosaveTask task;
        task.path = path;
        task.sheets = document.CopyTimeSheets();
        task.settings = application::ProjectWriteSettings::FromPreferences(vask::PPrefInfo::Instance());
        task.fieldIdMap = document.FieldIdMap();
        QCOMPARE(application::AutosaveThread::WriteTask(task), fits);
        QCOMPARE(QFile::exists(path), fits);
        QCOMPARE(boxes.Count(), 0);
        return;
    }
    QCOMPARE(LumoSave().Save(path, nullptr), fits);
    QCOMPARE(document.IsModified(), !fits);
    if (fits) {
        QCOMPARE(boxes.Count(), 0);
        QVERIFY(bytesOf(path).size() > before.size() + side * side * 4);
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), Tr(QStringLiteral("Save")));
    QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgFileSaveErr")) + QStringLiteral("\n\n") + path);
    QCOMPARE(bytesOf(path), before);
}

void TestFileLimits::memoPictureLimits_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Memo>("memo");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("taken");
    // The largest picture this program makes for each kind of memo, and one pixel more.
    QTest::newRow("white board 1280 x 800") << Kind::Project << Memo::WhiteBoard << QSize(1280, 800) << 1 << true;
    QTest::newRow("white board 1281 wide") << Kind::Project << Memo::WhiteBoard << QSize(1281, 800) << 1 << false;
    QTest::newRow("white board 801 high") << Kind::Project << Memo::WhiteBoard << QSize(1280, 801) << 1 << false;
    QTest::newRow("header memo 768 x 390") << Kind::Project << Memo::HeaderMemo << QSize(768, 390) << 1 << true;
    QTest::newRow("header memo 391 high") << Kind::Project << Memo::HeaderMemo << QSize(768, 391) << 1 << false;
    QTest::newRow("slip memo 590 x 834") << Kind::Project << Memo::CompositeSlip << QSize(590, 834) << 1 << true;
    QTest::newRow("slip memo 591 wide") << Kind::Project << Memo::CompositeSlip << QSize(591, 834) << 1 << false;
    QTest::newRow("time-table memo 512 x 3240")
        << Kind::Project << Memo::TimeTableMemo << QSize(512, 3240) << 2 << true;
    QTest::newRow("time-table memo 513 wide") << Kind::Project << Memo::TimeTableMemo << QSize(513, 20) << 1 << false;
    QTest::newRow("exchange file, memo 512 x 3240")
        << Kind::XdtsIntoAction << Memo::TimeTableMemo << QSize(512, 3240) << 1 << true;
    QTest::newRow("exchange file into ACTION, memo 3241 high")
        << Kind::XdtsIntoAction << Memo::TimeTableMemo << QSize(512, 3241) << 1 << false;
    QTest::newRow("exchange file into CELL, memo 3241 high")
        << Kind::XdtsIntoCell << Memo::TimeTableMemo << QSize(512, 3241) << 1 << false;
    // Each within its kind, together past 1 GiB decoded; refused before any is decoded.
    QTest::newRow("170 time-table memos of the largest size")
        << Kind::Project << Memo::TimeTableMemo << QSize(512, 3240) << 170 << false;
    QTest::newRow("exchange file, 170 memos of the largest size")
        << Kind::XdtsIntoAction << Memo::TimeTableMemo << QSize(512, 3240) << 170 << false;
    QTest::newRow("20 tables with the largest white board")
        << Kind::Project << Memo::WhiteBoard << QSize(1280, 800) << 20 << true;
}

// Through the reader, then through the open or import command: a file is taken with its pictures,
// or refused with the document as it was.
void TestFileLimits::memoPictureLimits() {
    QFETCH(Kind, kind);
    QFETCH(Memo, memo);
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(bool, taken);
    const QByteArray body = FileWithPictures(kind, memo, size, count);
    const QString before = DocumentJson();

    vask::LumoDocument& document = *CurrentDocument();
    PLumoJsonConverter converter(FieldOrder, document.FieldIdMap());
    if (kind == Kind::Project) {
        vask::LumoDocument copy(document.UndoMemoryMB(), document.UndoMaxEntries(), document.FieldOrder(),
                                document.FieldIdMap());
        QList<QColor> colors;
        QCOMPARE(converter.ReadNativeJsonUtf8(body, 24, 24, false, false, colors, copy),
                 taken ? Result::Read : Result::PicturesTooLarge);
    } else {
        PLumoJsonConverter::XdtsBody root;
        QCOMPARE(converter.ParseXdtsUtf8(body, root), taken ? Result::Read : Result::PicturesTooLarge);
    }

    const QString path = dir->filePath(kind == Kind::Project ? QStringLiteral("memos.lumo") : QStringLiteral("m.xdts"));
    WriteFile(path, HeaderLine(kind), body);
    MessageBoxRecorder boxes;
    if (kind == Kind::Project)
        LumoLoad().Load(path, true, nullptr);
    else
        QCOMPARE(Import().ImportXdtsFile(path, false, kind == Kind::XdtsIntoAction, true, nullptr), taken);
    if (taken) {
        QCOMPARE(boxes.Count(), 0);
        QCOMPARE(PictureInDocument(memo, kind == Kind::Project ? vask::CellFieldId : vask::ActionFieldId), size);
        return;
    }
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), TitleOf(kind));
    QCOMPARE(boxes.LastText(),
             Tr(kind == Kind::Project ? QStringLiteral("MsgLoadErr") : QStringLiteral("MsgImportErr")) +
                 QStringLiteral("\n\n") + path);
    QCOMPARE(DocumentJson(), before);
}

void TestFileLimits::memoOffsetsBoundedToTheGrid_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<QPoint>("offset");
    constexpr int Far = vask::MaxMemoOffset;
    const QString pastAnyInt = QStringLiteral(R"("offsetX": 1e300, "offsetY": -1e300)");
    const QString pastTheGrid = QStringLiteral(R"("offsetX": %1, "offsetY": -2147483648)").arg(-Far - 1);
    const QString atTheBound = QStringLiteral(R"("offsetX": %1, "offsetY": 12)").arg(-Far);
    QTest::newRow("project, past any int") << Kind::Project << pastAnyInt << QPoint(-Far, Far);
    QTest::newRow("project, past the grid") << Kind::Project << pastTheGrid << QPoint(Far, Far);
    QTest::newRow("project, at the bound") << Kind::Project << atTheBound << QPoint(Far, -12);
    QTest::newRow("exchange file, past any int") << Kind::XdtsIntoAction << pastAnyInt << QPoint(-Far, Far);
}

// A memo lies no further from its cell than a grid reaches, however far the file puts it.
void TestFileLimits::memoOffsetsBoundedToTheGrid() {
    QFETCH(Kind, kind);
    QFETCH(QString, offsets);
    QFETCH(QPoint, offset);
    const QString path = dir->filePath(kind == Kind::Project ? QStringLiteral("far.lumo") : QStringLiteral("far.xdts"));
    WriteFile(path, HeaderLine(kind), FileWithPictures(kind, Memo::TimeTableMemo, QSize(20, 10), 1, offsets));
    MessageBoxRecorder boxes;
    if (kind == Kind::Project)
        LumoLoad().Load(path, true, nullptr);
    else
        QVERIFY(Import().ImportXdtsFile(path, false, true, true, nullptr));
    QCOMPARE(boxes.Count(), 0);
    const int fieldId = kind == Kind::Project ? vask::CellFieldId : vask::ActionFieldId;
    const vask::PLumoMemoInfo* memo = CurrentDocument()->CellMemo(fieldId, 0, 0, 24, 0);
    QVERIFY(memo != nullptr);
    QCOMPARE(memo->layers.size(), 1);
    QCOMPARE(QPoint(memo->offsetX, memo->offsetY), offset);
}

LUMO_TEST_MAIN(TestFileLimits)
#include "tst_file_limits.moc"
