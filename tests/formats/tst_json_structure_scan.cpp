// The scan that sizes simdjson's buffers for a body and squeezes its space out, held against what
// simdjson's own kernels write and what the parsers read, with the instructions of this processor
// and with those of any; and the reader's tapes sized by it.
#include "common/test_main.h"
#include "formats/json_dom.h"
#include "formats/json_structure_scan.h"
#include "json_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "simdjson_kernel_writes.h"
#include <simdjson.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QtTest>

#include <string>
#include <utility>

namespace {

using jsonkernels::CountedKernels;
using jsonkernels::Written;

QString Describe(const Written& written, const vask::JsonTapeSize& room, const std::string& kernel) {
    return QStringLiteral("%1: index %2 of %3, tape %4 of %5, strings %6 of %7")
        .arg(QString::fromStdString(kernel))
        .arg(written.indexEntries)
        .arg(room.indexEntries)
        .arg(written.tapeWords)
        .arg(room.tapeWords)
        .arg(written.stringBytes)
        .arg(room.stringBytes);
}

QByteArray Repeated(const QByteArray& open, const QByteArray& item, const QByteArray& separator, int count,
                    const QByteArray& close) {
    QByteArray body = open;
    for (int i = 0; i < count; ++i)
        body += (i > 0 ? separator : QByteArray()) + item;
    return body + close;
}

// A project as the program saves it, indented, with values, names and texts.
QByteArray SavedProject() {
    auto document = jsontest::NewDocument();
    for (int frame = 0; frame < 200; ++frame)
        document->SetCellValue(vask::ActionFieldId, 0, 0, 24 + frame, 0, 0, QString::number(frame % 7 + 1), 0, 0);
    document->SetCellValue(vask::CellFieldId, 0, 0, 30, 0, 0, QStringLiteral("A"), 0, 0);
    document->SetFreeKeyTexts({{QStringLiteral("key \"quoted\""), QStringLiteral("line\nend \u3042")}});
    QByteArray bytes;
    document->SaveJsonUtf8(bytes, {Qt::black}, false, false);
    return bytes;
}

// Qt's reading of the bytes: the document, or the error alone.
QString QtReading(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError ? QString::fromUtf8(json.toJson(QJsonDocument::Compact))
                                                   : QStringLiteral("refused");
}

// simdjson's reading of the bytes with the processor's own kernel.
QString SimdjsonReading(const QByteArray& bytes) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    auto element = parser.parse(padded);
    return element.error() == simdjson::SUCCESS ? QString::fromStdString(simdjson::to_string(element.value_unsafe()))
                                                : QStringLiteral("refused");
}

// A parsed tree as Qt's classes hold it, to compare two parses.
QJsonValue AsQt(const vask::JsonValueView& value) {
    if (value.isObject()) {
        QJsonObject object;
        for (const auto& member : value.toObject().Members())
            object.insert(QString::fromUtf8(member.first.data(), int(member.first.size())), AsQt(member.second));
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const vask::JsonValueView& element : value.toArray())
            array.append(AsQt(element));
        return array;
    }
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool();
    return value.isUndefined() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(QJsonValue::Null);
}

// What the reader's parse of a body of its own, as the open command hands it over, reads.
QString DomReading(const QByteArray& body, vask::JsonBodyResult& result) {
    vask::JsonDom dom;
    result = dom.Parse(QByteArray(body.constData(), body.size()));
    if (result != vask::JsonBodyResult::Parsed)
        return QString();
    QJsonObject root;
    for (const auto& member : dom.Root().Members())
        root.insert(QString::fromUtf8(member.first.data(), int(member.first.size())), AsQt(member.second));
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

// Bodies each the worst case for some part of the count.
void AddWorstBodies() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("small scalars") << Repeated("[", "0", ",", 5000, "]");
    QTest::newRow("literals") << Repeated("[", "true,false,null", ",", 1000, "]");
    QTest::newRow("numbers of every form")
        << QByteArray("[-0, 1e308, 1.5e-3, -2.5E+3, 123456789012345678901234567890, -9223372036854775808, "
                      "18446744073709551615, 0.1]");
    QTest::newRow("deep nesting") << QByteArray(1000, '[') + QByteArray(1000, ']');
    QTest::newRow("nesting past the parser's depth") << QByteArray(3000, '[') + QByteArray(3000, ']');
    QTest::newRow("empty containers") << Repeated("[", "[],{}", ",", 2000, "]");
    QTest::newRow("many empty strings") << Repeated("[", "\"\"", ",", 5000, "]");
    QTest::newRow("empty keys and strings") << Repeated("{", "\"\":\"\"", ",", 3000, "}");
    QTest::newRow("long strings with escapes")
        << Repeated("[", "\"" + Repeated("", "a\\n\\t\\\\\\\"b \\/", "", 2000, "") + "\"", ",", 3, "]");
    QTest::newRow("unicode escapes that expand")
        << Repeated("[\"", "\\u00e9\\u3042\\ud834\\udd1e\\u0000", "", 2000, "\"]");
    QTest::newRow("lone surrogate") << Repeated("[", "\"x\\ud800y\"", ",", 500, "]");
    QTest::newRow("bytes past ASCII in strings") << Repeated("[", "\"\xe3\x81\x82\xc3\xa9\"", ",", 1000, "]");
    // What no file holds, and what stage 1 still indexes.
    QTest::newRow("every byte a separator") << QByteArray(6000, ',');
    QTest::newRow("every byte a bracket") << Repeated("", "{}][", "", 1500, "");
    QTest::newRow("control bytes taken for separators") << Repeated("[", "\x0c\x1a", " ", 1000, "]");
    QTest::newRow("bytes past ASCII outside strings") << Repeated("[", "\xc3\xa9 \xff", ",", 1000, "]");
    QTest::newRow("values run together") << Repeated("", "1\"a\"t", " ", 1000, "");
    QTest::newRow("quote escaped outside a string") << Repeated("[", "\\\"a b\" 1", " ", 500, "]");
    QTest::newRow("unclosed string") << QByteArray("[\"abc") + QByteArray(300, ' ');
    QTest::newRow("raw line ends in a string") << Repeated("[\"", "a\nb\r\t", "", 500, "\"]");
    for (int run = 61; run <= 67; ++run) {
        // Backslash runs across the edge of a 64-byte block, even and odd, before a quote.
        const QByteArray row = QByteArray::number(run) + " backslashes across a block edge";
        QTest::newRow(row.constData()) << QByteArray("[\"") + QByteArray(run, '\\') + "\", \"a\", " +
                                              QByteArray(run, '\\') + "\"]";
    }
    QTest::newRow("a saved project") << SavedProject();
}

} // namespace

class TestJsonStructureScan : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void countHoldsWhatEachKernelWrites_data();
    void countHoldsWhatEachKernelWrites();
    void countHoldsWhatRandomBytesMake();
    void squeezedBodyReadsAsTheWhole_data();
    void squeezedBodyReadsAsTheWhole();
    void countedTapesReadAsWorstCaseTapes_data();
    void countedTapesReadAsWorstCaseTapes();
    void largeBodyReservesLittleBesideIt_data();
    void largeBodyReservesLittleBesideIt();

private:
    void CheckCount(const QByteArray& body);
};

// The count as this processor makes it and as one without AVX2 does, which must agree.
vask::JsonTapeSize CountBothWays(const QByteArray& body) {
    const vask::JsonTapeSize room = vask::CountedJsonTapeSize(body.constData(), size_t(body.size()));
    vask::UseBaselineJsonScanForTesting(true);
    const vask::JsonTapeSize baseline = vask::CountedJsonTapeSize(body.constData(), size_t(body.size()));
    vask::UseBaselineJsonScanForTesting(false);
    if (baseline.indexEntries != room.indexEntries || baseline.tapeWords != room.tapeWords ||
        baseline.stringBytes != room.stringBytes)
        return vask::JsonTapeSize();
    return room;
}

// The body squeezed as this processor does it, or empty where one without AVX2 squeezes it otherwise.
QByteArray SqueezedBothWays(const QByteArray& body) {
    QByteArray bytes = body;
    bytes.resize(int(vask::SqueezeJsonSpace(bytes.data(), size_t(bytes.size()))));
    vask::UseBaselineJsonScanForTesting(true);
    QByteArray baseline = body;
    baseline.resize(int(vask::SqueezeJsonSpace(baseline.data(), size_t(baseline.size()))));
    vask::UseBaselineJsonScanForTesting(false);
    return baseline == bytes ? bytes : QByteArray("the scans differ");
}

void TestJsonStructureScan::cleanup() {
    vask::UseBaselineJsonScanForTesting(false);
    vask::JsonDom::SetLargeBodyBytesForTesting(0);
}

void TestJsonStructureScan::CheckCount(const QByteArray& body) {
    const vask::JsonTapeSize room = CountBothWays(body);
    QVERIFY2(room.indexEntries > 0, "the scans count differently");
    for (const simdjson::implementation* kernel : CountedKernels()) {
        const Written written = jsonkernels::WrittenBy(*kernel, body.constData(), size_t(body.size()));
        QVERIFY2(written.parserMade, "no parser");
        QVERIFY2(written.indexEntries <= room.indexEntries && written.tapeWords <= room.tapeWords &&
                     written.stringBytes <= room.stringBytes,
                 qPrintable(Describe(written, room, kernel->name()) + QStringLiteral(" for ") +
                            QString::fromLatin1(body.left(80).toPercentEncoding(" {}[],:\""))));
    }
}

void TestJsonStructureScan::countHoldsWhatEachKernelWrites_data() {
    AddWorstBodies();
}

// Every buffer of each kernel's parse stays inside the room counted for it.
void TestJsonStructureScan::countHoldsWhatEachKernelWrites() {
    QFETCH(QByteArray, body);
    if (CountedKernels().empty())
        QSKIP("this processor runs none of the kernels the count follows");
    CheckCount(body);
    // The same body padded to each offset within a block.
    for (int shift = 1; shift < 64; shift += 21)
        CheckCount(QByteArray(shift, ' ') + body);
}

// Bytes made of the characters that decide the structure, and any bytes at all.
void TestJsonStructureScan::countHoldsWhatRandomBytesMake() {
    if (CountedKernels().empty())
        QSKIP("this processor runs none of the kernels the count follows");
    static const char Alphabet[] = "{}[],:\"\\ \t\n\r0-9.etrufalsn\x0c\x1a\x80\xc3\xa9";
    QRandomGenerator random(20240601);
    for (int i = 0; i < 1500; ++i) {
        // Now and then one long enough that a shortfall would pass the slack.
        const int size = random.bounded(i % 50 == 0 ? 20000 : 400);
        QByteArray body(size, ' ');
        const bool anyByte = i % 3 == 0;
        for (char& c : body)
            c = anyByte ? char(random.bounded(256)) : Alphabet[random.bounded(int(sizeof Alphabet) - 1)];
        CheckCount(body);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestJsonStructureScan::squeezedBodyReadsAsTheWhole_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("squeezed");
    QTest::newRow("indentation") << QByteArray("{\n    \"a\": [\n        1,\n        \"x\"\n    ]\n}\n")
                                 << QByteArray("{\"a\":[1,\"x\"\n]}");
    QTest::newRow("space inside strings")
        << QByteArray("[ \"a  b\" , \" \\\" c \" ]") << QByteArray("[\"a  b\" ,\" \\\" c \" ]");
    QTest::newRow("numbers parted by space") << QByteArray("[1   2]") << QByteArray("[1 2]");
    QTest::newRow("literal parted by space") << QByteArray("[tr \n ue]") << QByteArray("[tr ue]");
    QTest::newRow("strings parted by space") << QByteArray("[\"a\"\n\n\"b\"]") << QByteArray("[\"a\"\n\"b\"]");
    QTest::newRow("raw line end in a string") << QByteArray("[\"a\n b\"]") << QByteArray("[\"a\n b\"]");
    QTest::newRow("escaped backslash before the closing quote")
        << QByteArray("[\"\\\\\" ,  1 ]") << QByteArray("[\"\\\\\" ,1 ]");
    QTest::newRow("quote escaped outside a string") << QByteArray("[\\\"a  b\"  ]") << QByteArray("[\\\"a b\"  ]");
    QTest::newRow("unclosed string") << QByteArray("{\"a\": \"b  ") << QByteArray("{\"a\":\"b  ");
    QTest::newRow("control byte beside space") << QByteArray("[1, \x0c 2]")
                                               << QByteArray("[1,\x0c"
                                                             "2]");
    QTest::newRow("nothing but space") << QByteArray(" \n\t\r ") << QByteArray("");
    QByteArray long_(200, ' ');
    long_ = "{" + long_ + "\"k\"" + long_ + ":" + long_ + "\"" + long_ + "\"" + long_ + "}";
    QTest::newRow("space across blocks") << long_ << "{\"k\" :\"" + QByteArray(200, ' ') + "\" }";
    const QByteArray project = SavedProject();
    QTest::newRow("a saved project") << project << QByteArray();
}

// Parsers read the squeezed bytes as the whole ones, and refuse them alike; the count is the same.
void TestJsonStructureScan::squeezedBodyReadsAsTheWhole() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, squeezed);
    const QByteArray bytes = SqueezedBothWays(body);
    if (!squeezed.isNull())
        QCOMPARE(bytes, squeezed);
    else
        QVERIFY2(bytes.size() < body.size() / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(bytes.size()).arg(body.size())));
    QCOMPARE(QtReading(bytes), QtReading(body));
    QCOMPARE(SimdjsonReading(bytes), SimdjsonReading(body));
    const vask::JsonTapeSize whole = CountBothWays(body);
    const vask::JsonTapeSize left = CountBothWays(bytes);
    QVERIFY2(whole.indexEntries > 0 && left.indexEntries > 0, "the scans count differently");
    QCOMPARE(left.indexEntries, whole.indexEntries);
    QCOMPARE(left.tapeWords, whole.tapeWords);
    QCOMPARE(left.stringBytes, whole.stringBytes);
}

void TestJsonStructureScan::countedTapesReadAsWorstCaseTapes_data() {
    QTest::addColumn<QByteArray>("body");
    const auto wrapped = [](const QByteArray& value) { return "{\"v\": " + value + "}"; };
    QTest::newRow("small scalars") << wrapped(Repeated("[", "0", ",", 5000, "]"));
    QTest::newRow("deep nesting") << wrapped(QByteArray(1000, '[') + QByteArray(1000, ']'));
    QTest::newRow("many empty strings") << wrapped(Repeated("[", "\"\"", ", ", 5000, "]"));
    QTest::newRow("long strings with escapes")
        << wrapped(Repeated("[", "\"" + Repeated("", "a\\n\\t\\\\\\\"b  \\/", "", 2000, "") + "\"", ",\n ", 3, "]"));
    QTest::newRow("unicode escapes that expand")
        << wrapped(Repeated("[\"", "\\u00e9\\u3042\\ud834\\udd1e", "", 2000, "\"]"));
    // Refused by simdjson, read through Qt's parser and parsed again from its text.
    QTest::newRow("lone surrogate") << wrapped(Repeated("[", "\"x\\ud800y\"", ", ", 500, "]"));
    QTest::newRow("bytes that are no UTF-8") << wrapped(Repeated("[", "\"\xff\xc3(\"", ", ", 500, "]"));
    QTest::newRow("number past 64 bits") << wrapped("[1, 30333333333333333333, 2.5]");
    QTest::newRow("a saved project") << SavedProject();
    QTest::newRow("values parted by space") << wrapped("[1 2]");
    QTest::newRow("literal parted by space") << wrapped("[tr ue]");
    QTest::newRow("nesting past the parsers' depth") << wrapped(QByteArray(3000, '[') + QByteArray(3000, ']'));
}

// A body parsed into buffers of its counted size, its space squeezed out, reads as the same tree as
// in simdjson's buffers for the worst body of its size, or is refused alike.
void TestJsonStructureScan::countedTapesReadAsWorstCaseTapes() {
    QFETCH(QByteArray, body);
    vask::JsonBodyResult whole = vask::JsonBodyResult::NotJson;
    const QString wholeTree = DomReading(body, whole);
    vask::JsonDom::SetLargeBodyBytesForTesting(1);
    vask::JsonBodyResult counted = vask::JsonBodyResult::NotJson;
    const QString countedTree = DomReading(body, counted);
    vask::JsonDom::SetLargeBodyBytesForTesting(0);
    QCOMPARE(counted, whole);
    QCOMPARE(countedTree, wholeTree);
}

void TestJsonStructureScan::largeBodyReservesLittleBesideIt_data() {
    QTest::addColumn<bool>("handedOver");
    // Of the body's size, the most address space the parse may add.
    QTest::addColumn<double>("most");
    QTest::newRow("body handed over, its space squeezed out and its room gone") << true << 0.0;
    QTest::newRow("body the caller holds too") << false << 0.5;
}

// A large project's body parses into buffers of a fraction of its size, where simdjson's own take
// thirteen times it: the address space is what a tape takes first.
void TestJsonStructureScan::largeBodyReservesLittleBesideIt() {
    QFETCH(bool, handedOver);
    QFETCH(double, most);
    if (!vask::JsonTapeCountFitsParser())
        QSKIP("the parser simdjson runs here is not one the count follows");
    QByteArray body = SavedProject();
    body.truncate(body.lastIndexOf('}'));
    body += ",\n    \"frames\": [";
    // Frames as the program saves a long track's.
    const QByteArray indent(40, ' ');
    constexpr qsizetype Size = qsizetype(24) << 20;
    for (int frame = 0; body.size() < Size; ++frame) {
        body += "\n" + indent + "{\n" + indent + "    \"data\": [\n" + indent + "        {\n" + indent +
                "            \"fontColorId\": 0,\n" + indent + "            \"id\": 0,\n" + indent +
                "            \"values\": [\n" + indent + "                \"" + QByteArray::number(frame % 300 + 1) +
                "\"\n" + indent + "            ]\n" + indent + "        }\n" + indent + "    ],\n" + indent +
                "    \"frame\": " + QByteArray::number(frame) + "\n" + indent + "},";
    }
    body.chop(1);
    body += "\n    ]\n}\n";
    const QByteArray held = handedOver ? QByteArray() : body;
    const auto addressSpace = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return qint64(-1);
    };
    const qint64 before = addressSpace();
    if (before < 0)
        QSKIP("the system does not tell the address space");
    vask::JsonDom dom;
    QCOMPARE(dom.Parse(std::move(body)), vask::JsonBodyResult::Parsed);
    const qint64 added = addressSpace() - before;
    const vask::JsonObjectView third = dom.Root().value(QLatin1String("frames")).toArray().at(3).toObject();
    QCOMPARE(third.value(QLatin1String("frame")).toDouble(), 3.0);
    QCOMPARE(held.isEmpty(), handedOver);
    QVERIFY2(added <= most * Size,
             qPrintable(QStringLiteral("%1 bytes of address space added by a body of %2").arg(added).arg(Size)));
}

LUMO_TEST_MAIN(TestJsonStructureScan)
#include "tst_json_structure_scan.moc"
