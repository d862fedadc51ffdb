// The reader of the grid's copy data against a target cell, fed with small texts written by hand,
// the writer of plain value lists and the memo text: what lands where, and what clipboard text
// from outside cannot do.

#include "common/png_test_support.h"
#include "common/test_main.h"
#include "formats/time_table_copy_data.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

using namespace application;
using Result = TimeTablePasteData::Result;
using MemoResult = TimeTablePasteData::MemoResult;
using MemoKind = vask::PLumoJsonConverter::MemoKind;

// addColumn and QFETCH pass values through Qt's meta type system, which has to know these enums.
// The macro must stand outside any namespace, so it comes before the unnamed one.
Q_DECLARE_METATYPE(TimeTablePasteData::Result)
Q_DECLARE_METATYPE(TimeTablePasteData::MemoResult)
Q_DECLARE_METATYPE(vask::PLumoJsonConverter::MemoKind)

namespace {

// One time table of 6 seconds with 24 head and foot frames: 192 rows.
struct Table {
    // The member document is already built when this body runs. The new table is made current
    // because ColumnOf names no table.
    Table() {
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, false);
        document.SetCurrentTimeTableIndex(0);
    }
    // Turns field, track and inline into the flat column number that Read takes as its target.
    // Inline 0 is the main column of a track.
    int Column(int fieldId, int track, int inlineIndex = 0) const {
        return document.ColumnOf(fieldId, track, inlineIndex);
    }
    vask::LumoDocument document{100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap};
};

// A layer of copy data: "track/inline@frame: value value …", a value "v|id|colour" or just "v";
// "-" is the hyphen, "_" empty.
QJsonObject Layer(const QString& spec) {
    // In "0/1@40: A|1 -|1" the part before the first colon gives track 0, inline 1 and frame 40;
    // the rest splits at spaces into "A|1" and "-|1". A value therefore cannot contain a space or
    // a bar, and since empty parts are skipped, an empty cell needs its own sign.
    const QString head = spec.section(':', 0, 0);
    const QStringList items = spec.section(':', 1).split(' ', Qt::SkipEmptyParts);
    const int track = head.section('/', 0, 0).toInt();
    const int inlineIndex = head.section('/', 1).section('@', 0, 0).toInt();
    const qint64 frame = head.section('@', 1).toLongLong();
    QJsonArray frames;
    for (int i = 0; i < items.size(); ++i) {
        const QStringList parts = items.at(i).split('|');
        QString value = parts.at(0);
        if (value == QLatin1String("-"))
            value = vask::HyphenToken;
        if (value == QLatin1String("_"))
            value = QString();
        // An item without a bar has id 0: value() gives an empty string past the end of the list,
        // and toInt makes 0 of it. The colour works the same way.
        QJsonObject entry{{"id", parts.value(1).toInt()}};
        // An empty cell gets an entry with nothing but its id, so Read also meets entries that
        // have no "values" key.
        if (!value.isEmpty()) {
            entry.insert("values", QJsonArray{value});
            entry.insert("fontColorId", parts.value(2).toInt());
        }
        // Frames count up from the one in the head: "0/0@40: 1 _ 2" gives 40, 41 and 42.
        frames.append(QJsonObject{{"data", QJsonArray{entry}}, {"frame", double(frame + i)}});
    }
    return QJsonObject{{"frames", frames}, {"trackNo", track}, {"inlineNo", inlineIndex}};
}

// The field id stands once at the root, so all layers of one text belong to the same field.
QString CopyData(int fieldId, const QStringList& layers) {
    QJsonArray array;
    for (const QString& layer : layers)
        array.append(Layer(layer));
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"fieldId", fieldId}, {"layers", array}}).toJson());
}

// The read layers as "columnOffset@frameOffset: v v …" ("-" hyphen, "_" empty).
QStringList Landed(const TimeTablePasteData& data) {
    // Shows the first value of the first entry of each koma, nothing of ids, colours or memos;
    // tests that need those look at the komas directly. If nothing was read the list is empty.
    QStringList landed;
    for (const PastedLayer& layer : data.layers) {
        QStringList values;
        for (const vask::PLumoKomaInfo& koma : layer.komas) {
            const QString& value = koma.Entry(0).values.at(0);
            values.append(value == vask::HyphenToken ? QStringLiteral("-")
                          : value.isEmpty()          ? QStringLiteral("_")
                                                     : value);
        }
        landed.append(QStringLiteral("%1@%2: ").arg(layer.columnOffset).arg(layer.frameOffset) + values.join(' '));
    }
    return landed;
}

vask::PLumoMemoInfo Memo(const QColor& colour) {
    vask::PLumoMemoInfo memo;
    QImage image(30, 12, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(1, 1, 20, 6, colour);
    painter.end();
    memo.layers.append({image, true, 100});
    // Colour and offsets are three different numbers, so fields that were exchanged on the way
    // would show in a comparison.
    memo.color = 3;
    memo.offsetX = 4;
    memo.offsetY = -6;
    return memo;
}

// A memo object whose picture declares `size` (its pixels do not decode; only the size is read).
QJsonObject MemoDeclaring(const QSize& size) {
    // The offsets have the opposite sign in the text: -1 and 2 here become 1 and -2 in the memo,
    // as memoTextPictures checks.
    return QJsonObject{{"imageData", QString::fromLatin1(pngtest::PngWithBrokenBody(size).toBase64())},
                       {"offsetX", -1},
                       {"offsetY", 2},
                       {"color", 1}};
}

} // namespace

// The paste tests give Read a text, a target column and a target row, then compare its Result and
// where the values landed. The Table they pass is const, so the outcome is found in
// TimeTablePasteData alone. Memos copied by themselves take the other way, through
// MemoFromJsonText.
class TestTimeTableCopyData : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readEntry();
    void numbersFromOutside_data();
    void numbersFromOutside();
    void plainValueLists();
    void memoText();
    void memoPicturesOfCells_data();
    void memoPicturesOfCells();
    void memoTextPictures_data();
    void memoTextPictures();
};

// The target frame is a row number that includes the head rows, so 60 is frame 36 of the scene.
// The landed offsets count from the target cell. Skipped columns and frames are taken off the
// start of the copied block before the offsets are worked out.
void TestTimeTableCopyData::read_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<int>("targetField");
    QTest::addColumn<int>("targetTrack");
    QTest::addColumn<int>("targetInline");
    QTest::addColumn<int>("targetFrame");
    QTest::addColumn<int>("skipColumns");
    QTest::addColumn<int>("skipFrames");
    QTest::addColumn<Result>("result");
    QTest::addColumn<QStringList>("landed");

    const int A = vask::ActionFieldId;
    const int C = vask::CellFieldId;
    const int S = vask::SoundFieldId;
    const int K = vask::CameraFieldId;
    const Result ok = Result::Layers;
    const Result none = Result::Nothing;
    const Result failed = Result::NotCellNumbers;
    // clang-format off
    QTest::newRow("one layer")                       << A << QStringList{"0/0@40: 1 _ 2"}         << A << 3 << 0 << 60  << 0 << 0 << ok << QStringList{"0@0: 1 _ 2"};
    // The smallest track and the smallest frame form the origin: 4 - 2 and 42 - 40 put the 5 at
    // 2@2.
    QTest::newRow("layers keep their distances")     << A << QStringList{"2/0@40: 1", "4/0@42: 5"} << A << 1 << 0 << 60 << 0 << 0 << ok << QStringList{"0@0: 1", "2@2: 5"};
    // A CELL track is two columns wide, the main one and the one for move points, so neighbouring
    // tracks land 2 columns apart. The numbers 60 and 61 matter only through their distance.
    QTest::newRow("CELL tracks 60 and 61")           << C << QStringList{"60/0@40: 1", "61/0@40: 2"} << C << 0 << 0 << 60 << 0 << 0 << ok << QStringList{"0@0: 1", "2@0: 2"};
    QTest::newRow("move points on a main column")    << C << QStringList{"0/1@40: 1 -"}          << C << 0 << 0 << 60  << 0 << 0 << none << QStringList{};
    // ACTION has no column for move points, so that layer is dropped. An ACTION track is one
    // column wide, so tracks 2 apart stay 2 columns apart; in the row below, 1 track of ACTION
    // becomes 2 columns of CELL.
    QTest::newRow("CELL on ACTION drops move points") << C << QStringList{"0/0@40: 1", "0/1@40: 4 -", "2/0@40: 3"} << A << 1 << 0 << 60 << 0 << 0 << ok << QStringList{"0@0: 1", "2@0: 3"};
    QTest::newRow("ACTION on CELL: main columns")    << A << QStringList{"0/0@40: 1", "1/0@40: 2"} << C << 1 << 0 << 60 << 0 << 0 << ok << QStringList{"0@0: 1", "2@0: 2"};
    // One unsuitable value refuses the whole paste: "1" would do by itself, but because of "012"
    // no layer is kept.
    QTest::newRow("ACTION on CELL: leading zero")    << A << QStringList{"0/0@40: 1 012"}        << C << 1 << 0 << 60  << 0 << 0 << failed << QStringList{};
    QTest::newRow("ACTION on CELL: letters")         << A << QStringList{"0/0@40: A"}            << C << 1 << 0 << 60  << 0 << 0 << failed << QStringList{};
    QTest::newRow("SOUND on CAMERA")                 << S << QStringList{"0/0@40: a -"}          << K << 0 << 0 << 60  << 0 << 0 << none << QStringList{};
    // The first layer takes SOUND track 1. The second would need the track after it, which the
    // field does not have, so it is left out and the result is still Layers.
    QTest::newRow("layers past the field dropped")   << S << QStringList{"0/0@40: a -", "1/0@40: b -"} << S << 1 << 0 << 60 << 0 << 0 << ok << QStringList{"0@0: a -"};
    // The first column that is left becomes column 0 of the paste, so track 1 lands on the target
    // itself.
    QTest::newRow("skipColumns 1")                   << A << QStringList{"0/0@40: 1", "1/0@40: 2", "2/0@40: 3"} << A << 0 << 0 << 60 << 1 << 0 << ok << QStringList{"0@0: 2", "1@0: 3"};
    QTest::newRow("skipFrames 2")                    << A << QStringList{"0/0@40: 1 2 3 4"}      << A << 0 << 0 << 60  << 0 << 2 << ok << QStringList{"0@0: 3 4"};
    // In SOUND a value with hyphens below it is one range. When its start is skipped, the value
    // moves to the first frame left and replaces the hyphen there: the last three frames of "a - -
    // -" become "a - -".
    QTest::newRow("skipped start cell moves down")   << S << QStringList{"0/0@40: a - - -"}      << S << 0 << 0 << 60  << 0 << 1 << ok << QStringList{"0@0: a - -"};
    QTest::newRow("skipped move start moves down")   << C << QStringList{"0/1@40: A|1 -|1 -|1 -|1"} << C << 0 << 1 << 60 << 0 << 1 << ok << QStringList{"0@0: A - -"};
    // Only the last frame is left. A move needs a line below its start, so the value is not moved
    // here and the cell becomes empty.
    QTest::newRow("move skipped to its last frame")  << C << QStringList{"0/1@40: A|1 -|1 -|1"}  << C << 0 << 1 << 60  << 0 << 2 << ok << QStringList{"0@0: _"};
    // Id 1 marks move points. A keeps its line, but B has no hyphen below it and is emptied.
    QTest::newRow("move start cell without its line") << C << QStringList{"0/1@40: A|1 -|1 B|1"} << C << 0 << 1 << 60  << 0 << 0 << ok << QStringList{"0@0: A - _"};
    // 7 has no line either, but its id is 2, that of a typed number, so it stays. The skipped
    // frame holds the 5, which starts no range, so nothing moves down.
    QTest::newRow("typed numbers among move points") << C << QStringList{"0/1@40: 5|2 A|1 -|1 7|2"} << C << 0 << 1 << 60 << 0 << 1 << ok << QStringList{"0@0: A - 7"};
    // Drawings are no ranges, even beside hyphen cells: only the move points' start moves down.
    QTest::newRow("skipped frames of drawings and moves") << C << QStringList{"0/0@40: 5 - 7", "0/1@40: A|1 -|1 -|1"} << C << 0 << 0 << 60 << 0 << 1 << ok << QStringList{"0@0: - 7", "1@0: A -"};
    // The last of the 192 rows is 191. Rows 189, 190 and 191 take three values and the fourth is
    // dropped.
    QTest::newRow("frames past the last row")        << A << QStringList{"0/0@40: 1 2 3 4"}      << A << 0 << 0 << 189 << 0 << 0 << ok << QStringList{"0@0: 1 2 3"};
    // CAMERA follows the same rule without a special id: 6 has no hyphen below it and is emptied.
    QTest::newRow("start cell without its line")     << K << QStringList{"0/0@40: 5 - - 6"}      << K << 0 << 0 << 60  << 0 << 0 << ok << QStringList{"0@0: 5 - - _"};
    // Frames copied far below the table's length still land on the target.
    QTest::newRow("copied below the row count")      << A << QStringList{"0/0@500: 1 2"}         << A << 0 << 0 << 60  << 0 << 0 << ok << QStringList{"0@0: 1 2"};
    // The later layer starts below the skipped frames: none of its frames is skipped.
    QTest::newRow("skipped frames above a layer")    << S << QStringList{"0/0@40: a - - -", "1/0@42: b -"} << S << 0 << 0 << 60 << 0 << 1 << ok << QStringList{"0@0: a - -", "1@1: b -"};
    // clang-format on
}

void TestTimeTableCopyData::read() {
    QFETCH(int, fieldId);
    QFETCH(QStringList, layers);
    QFETCH(int, targetField);
    QFETCH(int, targetTrack);
    QFETCH(int, targetInline);
    QFETCH(int, targetFrame);
    QFETCH(int, skipColumns);
    QFETCH(int, skipFrames);
    QFETCH(Result, result);
    QFETCH(QStringList, landed);
    const Table table;
    TimeTablePasteData data;
    const int column = table.Column(targetField, targetTrack, targetInline);
    QCOMPARE(data.Read(table.document, CopyData(fieldId, layers), column, targetFrame, skipColumns, skipFrames),
             result);
    // Compared for failed reads too: Nothing and NotCellNumbers must not leave layers behind.
    QCOMPARE(Landed(data), landed);
}

// An entry brings its ten values, id, colour, attention and memo; an ACTION value is cut to five
// characters and values past the tenth are not ours.
void TestTimeTableCopyData::readEntry() {
    const Table table;
    QJsonArray values;
    // Twelve values are two more than an entry holds, so v9 is the last one kept. The first is two
    // characters too long for ACTION.
    for (int i = 0; i < 12; ++i)
        values.append(i == 0 ? QStringLiteral("abcdefg") : QStringLiteral("v%1").arg(i));
    // WriteMemo stores the memo under the key "memo" of the object it is given; the inner object
    // is what a cell entry carries.
    QJsonObject memoRoot;
    vask::PLumoJsonConverter::WriteMemo(memoRoot, Memo(Qt::red));
    QJsonObject entry{
        {"id", 0}, {"values", values}, {"fontColorId", 2}, {"attention", true}, {"memo", memoRoot["memo"]}};
    const QJsonObject root{
        {"fieldId", vask::ActionFieldId},
        {"layers",
         QJsonArray{QJsonObject{{"trackNo", 0},
                                {"inlineNo", 0},
                                {"frames", QJsonArray{QJsonObject{{"frame", 30}, {"data", QJsonArray{entry}}}}}}}}};
    TimeTablePasteData data;
    QCOMPARE(data.Read(table.document, QJsonDocument(root).toJson(), table.Column(vask::ActionFieldId, 0), 40, 0, 0),
             Result::Layers);
    QCOMPARE(data.layers.size(), 1);
    // A reference into data, valid only as long as data is not read again.
    const vask::LumoCellEntry& cell = data.layers.first().komas.first().Entry(0);
    QCOMPARE(cell.values.size(), vask::LumoCellEntry::ValueCount);
    QCOMPARE(cell.values.at(0), QStringLiteral("abcde"));
    QCOMPARE(cell.values.at(9), QStringLiteral("v9"));
    QCOMPARE(cell.fontColorId, 2);
    QVERIFY(cell.attention);
    QCOMPARE(cell.memo.layers.size(), 1);
    // Memo paints the same picture on each call, so a second one serves as the expected value.
    QCOMPARE(cell.memo.layers.first().Pixmap(), Memo(Qt::red).layers.first().Pixmap());
    QCOMPARE(cell.memo.offsetX, 4);
    QCOMPARE(cell.memo.color, 3);
    QCOMPARE(data.layers.first().komas.first().EntryCount(), 2); // ACTION rows have two entries
}

void TestTimeTableCopyData::numbersFromOutside_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("landed");
    QTest::addColumn<int>("fontColorId");

    // The numbers are inserted as text, so a row can use one that no int holds, such as 1e300. The
    // innermost template is filled first; arg with several strings replaces its places in one pass
    // and leaves the inserted text alone.
    const QString entry = QStringLiteral(R"({"id": 0, "values": ["7"], "fontColorId": %1})");
    const QString frame = QStringLiteral(R"({"frame": %1, "data": [%2]})");
    const auto text = [&](const QString& track, const QString& inlineNo, const QString& frameNo,
                          const QString& colour) {
        return QStringLiteral(R"({"fieldId": 0, "layers": [{"trackNo": %1, "inlineNo": %2, "frames": [%3]}]})")
            .arg(track, inlineNo, frame.arg(frameNo, entry.arg(colour)));
    };
    // clang-format off
    QTest::newRow("font colour past the table")  << text("0", "0", "30", "9999")        << QStringList{"0@0: 7"} << 0;
    QTest::newRow("negative font colour")        << text("0", "0", "30", "-4")          << QStringList{"0@0: 7"} << 0;
    // A single layer is its own origin. However large its track or frame is, the distance to
    // itself is 0, so the value lands on the target. The rows with extreme frames rest on the same
    // rule.
    QTest::newRow("largest track")               << text("2147483647", "0", "30", "1")  << QStringList{"0@0: 7"} << 1;
    QTest::newRow("track past int")              << text("1e300", "0", "30", "1")       << QStringList{"0@0: 7"} << 1;
    // An inline is not shifted to the target as a track is. This one matches no column, so nothing
    // lands and the expected colour is not looked at.
    QTest::newRow("largest inline")              << text("0", "2147483647", "30", "1")  << QStringList{} << 0;
    QTest::newRow("smallest frame")              << text("0", "0", "-2147483648", "1")  << QStringList{"0@0: 7"} << 1;
    QTest::newRow("largest frame")               << text("0", "0", "2147483647", "1")   << QStringList{"0@0: 7"} << 1;
    // clang-format on
}

// Numbers of the clipboard text are outside input: none of them overflows, and a colour that is
// not in the table reads as the first one, as in a project file.
void TestTimeTableCopyData::numbersFromOutside() {
    QFETCH(QString, json);
    QFETCH(QStringList, landed);
    QFETCH(int, fontColorId);
    const Table table;
    TimeTablePasteData data;
    data.Read(table.document, json, table.Column(vask::ActionFieldId, 0), 40, 0, 0);
    QCOMPARE(Landed(data), landed);
    // first() needs a list that is not empty, and "largest inline" leaves no layer.
    if (!data.layers.isEmpty())
        QCOMPARE(data.layers.first().komas.first().Entry(0).fontColorId, fontColorId);
}

// A value list becomes one layer, one frame per value with its colour, read back unchanged.
void TestTimeTableCopyData::plainValueLists() {
    // Values and colours belong together by position: "2" is the third value and gets colour 2.
    const QString text = CutNoJsonCreator::Create({"1", "", "2", vask::NullCellToken}, {1, 0, 2, 3}, vask::CellFieldId);
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(root.value("fieldId").toInt(), vask::CellFieldId);
    const QJsonObject layer = root.value("layers").toArray().at(0).toObject();
    QCOMPARE(layer.value("trackNo").toInt(), 0);
    QCOMPARE(layer.value("inlineNo").toInt(), 0);
    QCOMPARE(layer.value("frames").toArray().size(), 4);
    // The fourth frame gives 0 here, not 3, and yet the four values land on successive rows below.
    // Read has to place them by their order in the array, not by each frame's own number.
    QCOMPARE(layer.value("frames").toArray().at(3).toObject().value("frame").toInt(), 0);

    const Table table;
    TimeTablePasteData data;
    QCOMPARE(data.Read(table.document, text, table.Column(vask::CellFieldId, 2), 50, 0, 0), Result::Layers);
    QCOMPARE(Landed(data), QStringList{"0@0: 1 _ 2 " + vask::NullCellToken});
    QCOMPARE(data.layers.first().komas.at(2).Entry(0).fontColorId, 2);

    // Empty lists give a text without any object content: neither a field id nor layers.
    QCOMPARE(QJsonDocument::fromJson(CutNoJsonCreator::Create({}, {}, 0).toUtf8()).object(), QJsonObject());
}

// A memo travels as its first layer's picture, offset and colour; a text that is no JSON leaves
// the memo as it was.
void TestTimeTableCopyData::memoText() {
    vask::PLumoMemoInfo memo = Memo(Qt::blue);
    // A second layer that must not travel: the memo read back has to have one layer. The pixels of
    // this picture are not set, and no check looks at them.
    memo.layers.append({QImage(10, 10, vask::PLumoMemoInfo::Layer::Format), false, 100});
    const QString text = TimeTableCopyData::MemoToJsonText(memo);
    // The memo sits under the same key as in a cell entry, so the same object works in both
    // places.
    QCOMPARE(QJsonDocument::fromJson(text.toUtf8()).object().keys(), QStringList{"memo"});
    vask::PLumoMemoInfo read;
    TimeTablePasteData::MemoFromJsonText(text, read);
    QCOMPARE(read.layers.size(), 1);
    QCOMPARE(read.layers.first().Pixmap(), memo.layers.first().Pixmap());
    QCOMPARE(read.offsetX, 4);
    QCOMPARE(read.offsetY, -6);
    QCOMPARE(read.color, 3);

    vask::PLumoMemoInfo untouched = Memo(Qt::green);
    TimeTablePasteData::MemoFromJsonText(QStringLiteral("{\"memo\": "), untouched);
    QCOMPARE(untouched, Memo(Qt::green));
}

void TestTimeTableCopyData::memoPicturesOfCells_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<Result>("result");
    QTest::newRow("the largest cell memo") << QSize(512, 3240) << 1 << Result::Layers;
    QTest::newRow("one pixel wider") << QSize(513, 3240) << 1 << Result::PicturesTooLarge;
    // Narrow enough but far too high. Its 99090432 pixels are fewer than 161 of the largest memos
    // have together, so it is the bound on the single picture that refuses it.
    QTest::newRow("6 x 16515072") << QSize(6, 16515072) << 1 << Result::PicturesTooLarge;
    // 161 of the largest fit in the pixels a project's pictures may take together; 162 do not.
    QTest::newRow("161 of the largest") << QSize(512, 3240) << 161 << Result::Layers;
    // One picture has 512 x 3240 = 1658880 pixels. 161 of them make 267079680 and 162 make
    // 268738560, so the bound on the sum lies between these two.
    QTest::newRow("162 of the largest") << QSize(512, 3240) << 162 << Result::PicturesTooLarge;
}

// The memos of pasted cells are bounded as a project file's are; past the bounds nothing is pasted.
void TestTimeTableCopyData::memoPicturesOfCells() {
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(Result, result);
    QJsonArray frames;
    for (int i = 0; i < count; ++i) {
        // The PNG text is short and only declares a large size, so the bounds have to be checked
        // on declared sizes and not on decoded pixels.
        const QJsonObject entry{{"id", 0}, {"values", QJsonArray{"1"}}, {"memo", MemoDeclaring(size)}};
        // The frames and the target both start at row 24. Even 162 of them end at row 185 of 192,
        // so no frame is cut off and the count below holds.
        frames.append(QJsonObject{{"frame", 24 + i}, {"data", QJsonArray{entry}}});
    }
    const QJsonObject root{{"fieldId", vask::ActionFieldId},
                           {"layers", QJsonArray{QJsonObject{{"trackNo", 0}, {"inlineNo", 0}, {"frames", frames}}}}};
    const Table table;
    TimeTablePasteData data;
    QCOMPARE(data.Read(table.document, QJsonDocument(root).toJson(), table.Column(vask::ActionFieldId, 0), 24, 0, 0),
             result);
    if (result != Result::Layers) {
        // This also holds for 162 pictures that would each be accepted alone: the first 161 are
        // not kept either.
        QVERIFY(data.layers.isEmpty());
        return;
    }
    QCOMPARE(data.layers.size(), 1);
    QCOMPARE(data.layers.first().komas.size(), count);
    // The size is known although the pixels of this PNG cannot be decoded.
    QCOMPARE(data.layers.first().komas.last().Entry(0).memo.layers.first().Size(), size);
}

void TestTimeTableCopyData::memoTextPictures_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<MemoKind>("kind");
    QTest::addColumn<MemoResult>("result");
    const auto memoText = [](const QSize& size) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"memo", MemoDeclaring(size)}}).toJson());
    };
    // clang-format off
    QTest::newRow("cell memo 512 x 3240")      << memoText(QSize(512, 3240))   << MemoKind::CellMemo   << MemoResult::Read;
    QTest::newRow("cell memo 3241 high")       << memoText(QSize(512, 3241))   << MemoKind::CellMemo   << MemoResult::PictureTooLarge;
    // 768 is wider than a cell memo may be, so the bound depends on the kind that is passed and
    // not on one common limit.
    QTest::newRow("header memo 768 x 390")     << memoText(QSize(768, 390))    << MemoKind::HeaderMemo << MemoResult::Read;
    QTest::newRow("header memo 769 wide")      << memoText(QSize(769, 390))    << MemoKind::HeaderMemo << MemoResult::PictureTooLarge;
    // Within the width of a header memo, so the height has to be checked by itself.
    QTest::newRow("header memo 6 x 16515072")  << memoText(QSize(6, 16515072)) << MemoKind::HeaderMemo << MemoResult::PictureTooLarge;
    QTest::newRow("no JSON")                   << QStringLiteral("{\"memo\": ")  << MemoKind::HeaderMemo << MemoResult::NoMemo;
    // The JSON is well formed here and only the picture is unusable; the result is the same as for
    // broken JSON.
    QTest::newRow("a picture that is no PNG")  << QStringLiteral(R"({"memo": {"imageData": "aGVsbG8="}})") << MemoKind::CellMemo << MemoResult::NoMemo;
    // clang-format on
}

// A memo pasted by itself is bounded by the largest of its kind; only a memo read changes the memo.
void TestTimeTableCopyData::memoTextPictures() {
    QFETCH(QString, text);
    QFETCH(MemoKind, kind);
    QFETCH(MemoResult, result);
    // Filled beforehand, so both outcomes can be told apart: a refused text must leave this memo
    // equal to a fresh green one, and a text that is read must replace it.
    vask::PLumoMemoInfo memo = Memo(Qt::green);
    QCOMPARE(TimeTablePasteData::MemoFromJsonText(text, memo, kind), result);
    if (result != MemoResult::Read) {
        QCOMPARE(memo, Memo(Qt::green));
        return;
    }
    // Still one layer: the layer read takes the place of the green one and is not added to it.
    QCOMPARE(memo.layers.size(), 1);
    QCOMPARE(memo.offsetX, 1);
    QCOMPARE(memo.offsetY, -2);
    QCOMPARE(memo.color, 1);
}

LUMO_TEST_MAIN(TestTimeTableCopyData)
#include "tst_time_table_copy_data.moc"
