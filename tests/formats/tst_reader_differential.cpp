/*
 * Runs bodies of project files and of XDTS files through the comparisons in readerdiff and fails
 * with the text of the differences they return. The _data slots build the rows from the fuzz
 * corpora, from the fixtures in the data folder and, for projects, from a few bodies written out
 * below. Empty seeds, and files whose first line is not the wanted header where one is wanted,
 * give no row. The test slots only hand a row's body and switches on, so coverage grows with the
 * files in those folders.
 */
#include "common/test_main.h"
#include "fuzz/formats/reader_differential.h"
#include "model/lumo_constants.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Test columns keep their values in a QVariant, which needs a metatype for the settings before
// addColumn and QFETCH can name them.
Q_DECLARE_METATYPE(vask::PLumoJsonConverter::XdtsReadSettings)

namespace {

// A file that does not open reads as empty: the seed loops skip it as such, and BodyBehind finds
// no line end in it and returns null.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body behind the first line, when that line is `header`; null otherwise.
QByteArray BodyBehind(const QByteArray& file, const QString& header) {
    const int end = file.indexOf('\n');
    // The whole line is compared, so a carriage return before the line feed counts as part of it.
    if (end < 0 || QString::fromUtf8(file.left(end)) != header)
        return QByteArray();
    return file.mid(end + 1);
}

// Sorted by name, which keeps the rows in the same order from run to run. entryList returns bare
// names, so the folder is put back in front.
QStringList FilesIn(const QString& relativeFolder) {
    const QString folder = QFINDTESTDATA(relativeFolder);
    QStringList paths;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

vask::PLumoJsonConverter::XdtsReadSettings Settings(bool importXasNullCell, bool convertForCell, bool upperCase,
                                                    const QString& cutNameFormat) {
    vask::PLumoJsonConverter::XdtsReadSettings settings;
    settings.importXasNullCell = importXasNullCell;
    settings.convertForCell = convertForCell;
    settings.upperCaseTrackNames = upperCase;
    settings.cutNameFormat = cutNameFormat;
    return settings;
}

} // namespace

// The reader of Qt's tree and the reader of simdjson's tape build the same document from every
// seed of the readers' fuzz corpora and from every hand-made fixture, or refuse alike.
class TestReaderDifferential : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a test's rows by the name of the slot plus _data, so the two must be renamed
    // together.
    void projectSeeds_data();
    void projectSeeds();
    void xdtsSeeds_data();
    void xdtsSeeds();
};

void TestReaderDifferential::projectSeeds_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("importXasNullCell");
    QTest::addColumn<bool>("upperCase");
    const QStringList seeds = FilesIn(QStringLiteral("../../fuzz/formats/fuzz_load_json_corpus"));
    // The fixtures and forms below would still give rows without any seed, so a missing corpus has
    // to fail here to be noticed.
    QVERIFY(!seeds.isEmpty());
    // As the project fuzz target reads its input: the first byte picks the switches.
    for (const QString& path : seeds) {
        const QByteArray input = ReadAll(path);
        if (input.isEmpty())
            continue;
        // A seed beginning with '1' (49, low bits 01) sets importXasNullCell alone, one beginning
        // with '2' (50, low bits 10) sets upperCase alone. A seed of one byte still makes a row,
        // with an empty body.
        QTest::newRow(qPrintable(QFileInfo(path).fileName()))
            << input.mid(1) << ((input.at(0) & 1) != 0) << ((input.at(0) & 2) != 0);
    }
    const QStringList fixtures = FilesIn(QStringLiteral("data"));
    QVERIFY(!fixtures.isEmpty());
    for (const QString& path : fixtures) {
        if (!path.endsWith(QLatin1String(".lumo")))
            continue;
        const QByteArray body = BodyBehind(ReadAll(path), vask::NativeHeaderLine);
        if (body.isNull())
            continue;
        // The second switch is the opposite of the first: two rows per fixture run each switch
        // both on and off, but not every combination.
        for (const bool importXasNullCell : {false, true}) {
            QTest::addRow("%s %d", qPrintable(QFileInfo(path).fileName()), int(importXasNullCell))
                << body << importXasNullCell << !importXasNullCell;
        }
    }
    // Forms of the body that parsers are apt to read differently.
    const QByteArray table = R"({"name": "A", "duration": 30, "timeTableHeaders": [{"fieldId": 4, "names": ["A"]},)"
                             R"( {"fieldId": 4, "names": ["B", "C"]}], "fields": [{"fieldId": 4, "tracks": [)"
                             R"({"trackNo": 1, "frames": [{"frame": 0, "data": [{"id": 0, "values": ["7"]}]}]}]}]})";
    // In order: one field with two name lists; a repeated version key; repeated free keys, an
    // escaped NUL, an unknown escape and a lone surrogate; a byte order mark, a raw control byte
    // and invalid UTF-8; numbers with a fraction, an exponent and a bare point; an integer past 64
    // bits; a number too small for a double; an array as the root; text after the root.
    const QList<QByteArray> forms{
        R"({"version": 11, "timeSheets": [{"timeTables": [)" + table + "]}]}",
        R"({"timeSheets": [{"timeTables": [)" + table + R"(]}], "version": 11, "version": 10})",
        R"({"version": 11, "timeSheets": [{"free": {"b": "1", "a": "2", "b": "3"}, "header": {"cut": "\u00e9\n",)"
        R"( "scene": "a\u0000b\q", "episode": "\ud83d\ude00\ud800"}}]})",
        "\xef\xbb\xbf{\"version\": 11, \"timeSheets\": [{\"header\": {\"cut\": \"\x01\xff\"}}]}",
        R"({"version": 11.0, "timeSheets": [{"timeTables": [{"duration": 3e1, "headDummykomas": 12.}]}]})",
        R"({"version": 11, "timeSheets": [{"timeTables": [{"duration": 123456789012345678901234567890}]}]})",
        R"({"version": 11, "timeSheets": [{"timeTables": [{"duration": 1e-400}]}]})",
        R"([{"version": 11}])",
        R"({"version": 11} x)",
    };
    // Rows are named by position, so a form added anywhere but at the end renames those after it.
    for (int i = 0; i < forms.size(); ++i)
        QTest::addRow("form %d", i) << forms.at(i) << false << false;
}

void TestReaderDifferential::projectSeeds() {
    QFETCH(QByteArray, body);
    QFETCH(bool, importXasNullCell);
    QFETCH(bool, upperCase);
    // The test asks for agreement, not for a particular document: no expected result is stated,
    // and an empty text passes.
    const QString differences = readerdiff::CompareProject(body, importXasNullCell, upperCase);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void TestReaderDifferential::xdtsSeeds_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("intoCell");
    QTest::addColumn<vask::PLumoJsonConverter::XdtsReadSettings>("settings");
    const QStringList seeds = FilesIn(QStringLiteral("../../fuzz/formats/fuzz_xdts_file_corpus"));
    QVERIFY(!seeds.isEmpty());
    // As the XDTS fuzz target reads its input: the first byte picks the switches, the rest is a file.
    for (const QString& path : seeds) {
        const QByteArray input = ReadAll(path);
        if (input.isEmpty())
            continue;
        const QByteArray body = BodyBehind(input.mid(1), vask::XdtsHeaderLine);
        if (body.isNull())
            continue;
        // A byte above 127 may turn negative here where char is signed, but the low bits tested
        // below stay the same.
        const int switches = input.at(0);
        QTest::newRow(qPrintable(QFileInfo(path).fileName()))
            << body << ((switches & 1) != 0)
            << Settings((switches & 2) != 0, (switches & 4) != 0, (switches & 8) != 0,
                        (switches & 32) != 0 ? QString() : QStringLiteral("_"));
    }
    const QStringList fixtures = FilesIn(QStringLiteral("data"));
    for (const QString& path : fixtures) {
        if (!path.endsWith(QLatin1String(".xdts")))
            continue;
        const QByteArray body = BodyBehind(ReadAll(path), vask::XdtsHeaderLine);
        if (body.isNull())
            continue;
        // Bit 2 drives two settings in opposite ways, so three bits cover four switches. For 5 the
        // body goes into a cell, convertForCell and upper case are on and importXasNullCell is
        // off.
        for (int switches = 0; switches < 8; ++switches) {
            QTest::addRow("%s %d", qPrintable(QFileInfo(path).fileName()), switches)
                << body << ((switches & 1) != 0)
                << Settings((switches & 2) != 0, (switches & 4) != 0, (switches & 2) == 0, QStringLiteral("_"));
        }
    }
}

void TestReaderDifferential::xdtsSeeds() {
    QFETCH(QByteArray, body);
    QFETCH(bool, intoCell);
    QFETCH(vask::PLumoJsonConverter::XdtsReadSettings, settings);
    const QString differences = readerdiff::CompareXdts(body, intoCell, settings);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// The Q_OBJECT class is defined in this source, so its moc output is included after the
// definition.
LUMO_TEST_MAIN(TestReaderDifferential)
#include "tst_reader_differential.moc"
