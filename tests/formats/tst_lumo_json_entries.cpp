/*
 * Calls the static readers and writers of PLumoJsonConverter on small JSON objects, without
 * loading a whole document. Entry values are checked by tables in each direction, writing and
 * reading, with the field, the entry id and the mode deciding how a value is treated. Memos are
 * written and read back, then read with unusable pictures, extreme offsets and sizes around the
 * limit of each memo kind. The picture tests cover the text and array forms, the older hexadecimal
 * form, the pixel format after decoding and the base64 decoder. Small helpers build the JSON, a
 * drawn image and PNG bytes from Qt's own writer.
 */
#include "common/png_test_support.h"
#include "common/test_main.h"
#include "formats/plumo_json_converter.h"
#include "formats/plumo_json_converter_p.h"
#include "model/lumo_constants.h"
#include "model/plumo_memo_info.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QPainter>

#include <limits>

using vask::PLumoJsonConverter;
using vask::PLumoMemoInfo;

// Lets the enum be a column type for QFETCH. The macro has to stand outside any namespace, before
// the first use of the type in a test table.
Q_DECLARE_METATYPE(PLumoJsonConverter::MemoKind)

namespace {

// Text that is no JSON, or whose root is no object, gives an empty object. A typing error in a
// row's JSON therefore reads as {} and not as an error.
QJsonObject Object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A layer as the paint tools leave it: opaque and half-transparent strokes on a clear ground.
QImage DrawnImage() {
    QImage image(16, 12, PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Covers columns 2 to 6 and rows 3 to 6; the second rectangle starts at column 9, so the two
    // never blend and each keeps its exact colour.
    painter.fillRect(2, 3, 5, 4, QColor(200, 10, 30));
    painter.fillRect(9, 1, 4, 9, QColor(10, 120, 240, 128));
    painter.end();
    return image;
}

// Uses Qt's PNG writer and not the project's, so the reader is also tested on files it did not
// produce itself.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Brings images to one format, since QImage treats equal colours in different formats as unequal.
QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLumoJsonEntries : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first, then the plain slot once for each row.
    // The two names must agree apart from the suffix.
    void writeEntryValues_data();
    void writeEntryValues();
    void readEntryValues_data();
    void readEntryValues();
    void memoRoundTripNegatesOffsets();
    void memoWithoutLayersWritesNothing();
    void memoWithoutReadableImageChangesNothing_data();
    void memoWithoutReadableImageChangesNothing();
    void memoNumbersOutsideTheirRangeAreBounded_data();
    void memoNumbersOutsideTheirRangeAreBounded();
    void memoPicturesBoundedByKind_data();
    void memoPicturesBoundedByKind();
    void imageFormsDecodeToTheSamePixels();
    void hexImagesOnlyInVersionOne();
    void base64ReadsAsQtReadsIt_data();
    void base64ReadsAsQtReadsIt();
    void decodedImagesTakeTheLayerFormat_data();
    void decodedImagesTakeTheLayerFormat();
};

void TestLumoJsonEntries::writeEntryValues_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("notSaveCameraCoord");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty first value writes only the id") << 4 << 0 << QStringList{""} << 0 << false << R"({"id":0})";
    // Not even the id is written here. The id decides it: the same token with id 0 is written in
    // full in the next row.
    QTest::newRow("second ACTION entry of a repeat edit writes nothing")
        << 0 << 1 << QStringList{"SYMBOL_REPEAT_EDITING"} << 0 << false << "{}";
    QTest::newRow("repeat token in the first ACTION entry is written")
        << 0 << 0 << QStringList{"SYMBOL_REPEAT_EDITING"} << 0 << false
        << R"({"id":0,"values":["SYMBOL_REPEAT_EDITING"],"fontColorId":2})";
    // The "3" after the gap is lost, because writing ends at the gap and does not skip it.
    QTest::newRow("values stop before the first empty value")
        << 4 << 0 << QStringList{"1", "", "3"} << 0 << false << R"({"id":0,"values":["1"],"fontColorId":2})";
    // A single blank is not an empty value, so it does not end the list and the line after it is
    // kept.
    QTest::newRow("short list reads as padded")
        << 3 << 0 << QStringList{" ", "line"} << 0 << false << R"({"id":0,"values":[" ","line"],"fontColorId":2})";
    QTest::newRow("camera mode 0 keeps the code and coordinates")
        << 5 << 0 << QStringList{"5", "120"} << 0 << false << R"({"id":0,"values":["5","120"],"fontColorId":2})";
    // The switch drops the "120" and keeps only the code; the row above has the same input with
    // the switch off.
    QTest::newRow("camera mode 0 without coordinates")
        << 5 << 0 << QStringList{"5", "120"} << 0 << true << R"({"id":0,"values":["5"],"fontColorId":2})";
    // Code 5 becomes its label, and the empty third value ends the list, so two values are
    // written.
    QTest::newRow("camera mode 1 writes the label") << 5 << 0 << QStringList{"5", "120", ""} << 1 << false
                                                    << R"({"id":0,"values":["CAM SHAKE S","120"],"fontColorId":2})";
    // The switch is on, yet both coordinates stay; only mode 0 drops them in these rows.
    QTest::newRow("camera mode 2 keeps coordinates whatever the switch")
        << 5 << 0 << QStringList{"71", "10", "20"} << 2 << true
        << R"({"id":0,"values":["Strobo2","10","20"],"fontColorId":2})";
    QTest::newRow("camera hyphen stays a hyphen in XDTS") << 5 << 0 << QStringList{"SYMBOL_HYPHEN"} << 1 << false
                                                          << R"({"id":0,"values":["SYMBOL_HYPHEN"],"fontColorId":2})";
    // Id 1 marks free text, so its value is not looked up as a camera code.
    QTest::newRow("camera free text stays text in XDTS")
        << 5 << 1 << QStringList{"slow PAN"} << 1 << false << R"({"id":1,"values":["slow PAN"],"fontColorId":2})";
}

void TestLumoJsonEntries::writeEntryValues() {
    QFETCH(int, fieldId);
    QFETCH(int, id);
    QFETCH(QStringList, values);
    QFETCH(int, mode);
    QFETCH(bool, notSaveCameraCoord);
    QFETCH(QString, expected);

    QJsonObject entry;
    // The literal 2 is the font colour, which is why each expected object with values holds
    // "fontColorId":2.
    PLumoJsonConverter::WriteEntryValues(entry, fieldId, id, values, 2, mode, notSaveCameraCoord);
    // QJsonObject compares by members, so key order and spacing in the expected text do not
    // matter.
    QCOMPARE(entry, Object(expected.toUtf8().constData()));
}

void TestLumoJsonEntries::readEntryValues_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    // The reverse of the writer's row that turns code 5 into this label.
    QTest::newRow("camera label back to its code")
        << R"({"values":["CAM SHAKE S","120"]})" << 5 << 0 << 1 << QStringList{"5", "120"};
    QTest::newRow("camera label of code 71") << R"({"values":["Strobo2"]})" << 5 << 0 << 1 << QStringList{"71"};
    QTest::newRow("camera hyphen") << R"({"values":["SYMBOL_HYPHEN"]})" << 5 << 0 << 1 << QStringList{"SYMBOL_HYPHEN"};
    // The label's place is filled with an empty string. Dropping it would move "120" and "30" one
    // place forward, to where the code belongs.
    QTest::newRow("unknown camera label keeps the coordinates in place")
        << R"({"values":["Dolly Zoom","120","30"]})" << 5 << 0 << 1 << QStringList{"", "120", "30"};
    // The same label that reads as 5 with id 0 stays as it is with id 1.
    QTest::newRow("camera free text is not read as a label")
        << R"({"values":["CAM SHAKE S"]})" << 5 << 1 << 1 << QStringList{"CAM SHAKE S"};
    QTest::newRow("camera in a project keeps the code text")
        << R"({"values":["5","120"]})" << 5 << 0 << 0 << QStringList{"5", "120"};
    QTest::newRow("CELL number cut to five characters")
        << R"({"values":["123456"]})" << 4 << 0 << 0 << QStringList{"12345"};
    QTest::newRow("ACTION number cut to five characters")
        << R"({"values":["abcdefg","x"]})" << 0 << 0 << 0 << QStringList{"abcde", "x"};
    // The token has 16 characters; cut to five it would become "SYMBO" and lose its meaning.
    QTest::newRow("null cell token is never cut")
        << R"({"values":["SYMBOL_NULL_CELL"]})" << 4 << 0 << 0 << QStringList{"SYMBOL_NULL_CELL"};
    QTest::newRow("SOUND text stays whole") << R"({"values":["123456"]})" << 3 << 0 << 0 << QStringList{"123456"};
    // The number 2 becomes an empty string in its own place, so "3" stays the third value.
    QTest::newRow("element that is no string reads empty")
        << R"({"values":["1",2,"3"]})" << 3 << 0 << 0 << QStringList{"1", "", "3"};
    QTest::newRow("all twelve values are handed on")
        << R"({"values":["1","2","3","4","5","6","7","8","9","10","11","12"]})" << 3 << 0 << 0
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    QTest::newRow("old SOUND value with name and text")
        << R"({"value":{"name":"TARO","text":"hello"}})" << 3 << 0 << 0 << QStringList{"TARO", "hello"};
    QTest::newRow("old SOUND value with text only")
        << R"({"value":{"text":"hello"}})" << 3 << 0 << 0 << QStringList{"hello"};
    // With the same object, id 0 takes "type", id 1 takes "text", and an id of 2 yields no value,
    // as this row and the next two show.
    QTest::newRow("old CAMERA type preferred to text")
        << R"({"value":{"type":"5","text":"x"}})" << 5 << 0 << 0 << QStringList{"5"};
    QTest::newRow("old CAMERA free text") << R"({"value":{"type":"5","text":"x"}})" << 5 << 1 << 0 << QStringList{"x"};
    QTest::newRow("old CAMERA other id has no value") << R"({"value":{"text":"x"}})" << 5 << 2 << 0 << QStringList{};
    // The expected text is five characters but 13 bytes in UTF-8, so the cut counts characters and
    // not bytes.
    QTest::newRow("old ACTION number cut to five characters")
        << R"({"value":{"text":"x������"}})" << 0 << 0 << 1 << QStringList{QStringLiteral("x\uFFFD\uFFFD\uFFFD\uFFFD")};
    QTest::newRow("old CELL null cell token is never cut")
        << R"({"value":{"text":"SYMBOL_NULL_CELL"}})" << 4 << 0 << 0 << QStringList{"SYMBOL_NULL_CELL"};
    QTest::newRow("old SOUND text stays whole")
        << R"({"value":{"text":"123456"}})" << 3 << 0 << 0 << QStringList{"123456"};
    // One empty value and not an empty list: the "text" key is there, only its type is wrong.
    QTest::newRow("old CELL text that is no string reads empty")
        << R"({"value":{"text":7}})" << 4 << 0 << 0 << QStringList{""};
    // The writer's form of a mark or a memo on an empty cell.
    QTest::newRow("no values at all is no value") << R"({"id":0,"attention":true})" << 3 << 0 << 0 << QStringList{};
}

void TestLumoJsonEntries::readEntryValues() {
    QFETCH(QString, json);
    QFETCH(int, fieldId);
    QFETCH(int, id);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    QCOMPARE(PLumoJsonConverter::ReadEntryValues(Object(json.toUtf8().constData()), fieldId, id, mode), expected);
}

void TestLumoJsonEntries::memoRoundTripNegatesOffsets() {
    PLumoMemoInfo memo;
    // This layer is hidden at opacity 40 and the next visible at 100. The memo reads back as one
    // visible layer at full opacity, so the two layers and their settings are not kept apart in
    // the JSON.
    memo.layers.append(PLumoMemoInfo::Layer{DrawnImage(), false, 40});
    memo.layers.append(PLumoMemoInfo::Layer{DrawnImage(), true, 100});
    memo.offsetX = 3;
    memo.offsetY = -4;
    memo.color = 2;

    QJsonObject target;
    PLumoJsonConverter::WriteMemo(target, memo);
    const QJsonObject written = target.value("memo").toObject();
    // The offsets are not zero, because a missing key would read as 0 and pass unnoticed.
    QCOMPARE(written.value("offsetX").toDouble(), -3.0);
    QCOMPARE(written.value("offsetY").toDouble(), 4.0);
    QCOMPARE(written.value("color").toInt(), 2);
    QVERIFY(written.value("imageData").isString());

    PLumoMemoInfo read;
    PLumoJsonConverter::ReadMemo(target, read, PLumoJsonConverter::NativeVersion);
    QCOMPARE(read.layers.size(), 1);
    QCOMPARE(read.layers.first().visible, true);
    QCOMPARE(read.layers.first().opacity, 100);
    // Both layers hold the same drawing, so comparing with the first is enough for the single
    // picture that was written.
    QCOMPARE(Pixels(read.layers.first().Pixmap()), Pixels(memo.layers.first().Pixmap()));
    QCOMPARE(read.offsetX, 3);
    QCOMPARE(read.offsetY, -4);
    QCOMPARE(read.color, 2);
}

void TestLumoJsonEntries::memoWithoutLayersWritesNothing() {
    // Starts with a member already present, so the test also sees whether the call disturbs what
    // the entry holds.
    QJsonObject target{{"id", 0}};
    PLumoJsonConverter::WriteMemo(target, PLumoMemoInfo());
    QCOMPARE(target, (QJsonObject{{"id", 0}}));
}

void TestLumoJsonEntries::memoWithoutReadableImageChangesNothing_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("no memo object") << R"({"memo":"abc"})";
    QTest::newRow("memo without image") << R"({"memo":{"offsetX":5,"color":1}})";
    QTest::newRow("image that is no PNG") << R"({"memo":{"imageData":"aGVsbG8=","offsetX":5,"color":1}})";
    // 64 bytes of PNG declaring 20000 x 20000 pixels (1.6 GB to decode)
    QTest::newRow("PNG declaring a huge picture")
        << R"({"memo":{"imageData":"iVBORw0KGgoAAAANSUhEUgAATiAAAE4gCAYAAADjcEY5AAAADElEQVR4nGNgoAwAAABAAAG3NHzvAAAAAElFTkSuQmCC","offsetX":5,"color":1}})";
    // Headers the reader measures itself.
    auto memoOf = [](const QByteArray& png) {
        // Each memo also carries a valid offset and colour, so that only the picture can be the
        // reason for ignoring it.
        return QStringLiteral(R"({"memo":{"imageData":"%1","offsetX":5,"color":1}})")
            .arg(QString::fromLatin1(png.toBase64()));
    };
    const QByteArray sound = pngtest::PngWithBrokenBody(QSize(30, 20));
    // In a PNG the signature and the whole IHDR chunk take 33 bytes. Cut at 28, the last of the 13
    // data bytes and the checksum are gone.
    QTest::newRow("PNG cut inside its header") << memoOf(sound.left(28));
    QTest::newRow("PNG declaring no width") << memoOf(pngtest::PngWithBrokenBody(QSize(0, 20)));
    // The height stands at byte 20, after the 8-byte signature, the chunk's length and type, and
    // the width. The four bytes spell 0x80000000, one more than a signed 32-bit int holds. The
    // explicit length keeps the zero bytes, at which a plain literal would end.
    QTest::newRow("PNG declaring 2^31 rows")
        << memoOf(pngtest::PngWithBrokenBody(QSize(30, 0)).replace(20, 4, QByteArray("\x80\0\0\0", 4)));
    // The first 8 bytes are the signature, so the extra chunk lands directly before IHDR, which
    // PNG requires to come first.
    QTest::newRow("PNG whose first chunk is no header")
        << memoOf(sound.left(8) + pngtest::Chunk("tEXt", "a") + sound.mid(8));
}

void TestLumoJsonEntries::memoWithoutReadableImageChangesNothing() {
    QFETCH(QString, json);
    PLumoMemoInfo memo;
    // Differs from the 5 and 1 in the rows, so a reader that applied the numbers before finding
    // the picture unusable would be seen.
    memo.offsetX = 7;
    memo.color = 3;
    PLumoJsonConverter::ReadMemo(Object(json.toUtf8().constData()), memo, PLumoJsonConverter::NativeVersion);
    QVERIFY(memo.layers.isEmpty());
    QCOMPARE(memo.offsetX, 7);
    QCOMPARE(memo.color, 3);
}

void TestLumoJsonEntries::memoNumbersOutsideTheirRangeAreBounded_data() {
    QTest::addColumn<double>("written");
    QTest::addColumn<int>("offset");
    constexpr int Far = vask::MaxMemoOffset;
    // The file stores offsets negated.
    QTest::newRow("within the bound") << -12.0 << 12;
    QTest::newRow("at the bound") << double(-Far) << Far;
    QTest::newRow("one past the bound") << double(-Far - 1) << Far;
    QTest::newRow("one past the bound, other way") << double(Far + 1) << -Far;
    // The opposite of this number does not fit in an int, so the value must be bounded before it
    // is negated.
    QTest::newRow("the int range's low end") << -2147483648.0 << Far;
    QTest::newRow("the int range's high end") << 2147483647.0 << -Far;
    // No int can hold this, so the bound has to be applied to the double, before any conversion.
    QTest::newRow("past any int") << -1e300 << Far;
    QTest::newRow("past any int, other way") << 1e30 << -Far;
}

// An offset is read no further than any grid reaches, so that no placement can overflow.
void TestLumoJsonEntries::memoNumbersOutsideTheirRangeAreBounded() {
    QFETCH(double, written);
    QFETCH(int, offset);
    QJsonObject memoObject;
    // A readable picture is needed here: without one the reader leaves the offsets alone, and
    // nothing would be tested.
    PLumoJsonConverter::WriteImage(memoObject, "imageData", DrawnImage());
    memoObject.insert("offsetX", written);
    memoObject.insert("offsetY", written);
    memoObject.insert("color", 9);
    PLumoMemoInfo memo;
    PLumoJsonConverter::ReadMemo(QJsonObject{{"memo", memoObject}}, memo, PLumoJsonConverter::NativeVersion);
    QCOMPARE(memo.layers.size(), 1);
    QCOMPARE(memo.offsetX, offset);
    QCOMPARE(memo.offsetY, offset);
    // A colour index beyond the memo colours reads as the first colour.
    QCOMPARE(memo.color, 0);
}

void TestLumoJsonEntries::memoPicturesBoundedByKind_data() {
    using Kind = PLumoJsonConverter::MemoKind;
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("read");
    // A few bytes of PNG that declare 400 MB of pixels, under the area a file's pictures may take.
    QTest::newRow("6 x 16515072 as a header memo") << Kind::HeaderMemo << QSize(6, 16515072) << false;
    QTest::newRow("6 x 16515072 as a cell memo") << Kind::CellMemo << QSize(6, 16515072) << false;
    // The largest header memo is followed by one a pixel wider and one a pixel higher, so width
    // and height are each shown to be checked.
    QTest::newRow("header memo 768 x 390") << Kind::HeaderMemo << QSize(768, 390) << true;
    QTest::newRow("header memo 769 wide") << Kind::HeaderMemo << QSize(769, 390) << false;
    QTest::newRow("header memo 391 high") << Kind::HeaderMemo << QSize(768, 391) << false;
    QTest::newRow("cell memo 512 x 3240") << Kind::CellMemo << QSize(512, 3240) << true;
    QTest::newRow("cell memo 513 wide") << Kind::CellMemo << QSize(513, 20) << false;
    // At 299520 pixels this is far smaller than the accepted 512 x 3240 with 1658880, so the width
    // decides and not the area.
    QTest::newRow("header-memo width as a cell memo") << Kind::CellMemo << QSize(768, 390) << false;
    QTest::newRow("white board 1280 x 800") << Kind::WhiteBoard << QSize(1280, 800) << true;
    QTest::newRow("slip memo 591 wide") << Kind::CompositeSlip << QSize(591, 834) << false;
}

// Without a budget of the caller's, a memo's picture is still bounded by the largest of its kind.
void TestLumoJsonEntries::memoPicturesBoundedByKind() {
    QFETCH(PLumoJsonConverter::MemoKind, kind);
    QFETCH(QSize, size);
    QFETCH(bool, read);
    const QJsonObject memoObject{{"imageData", QString::fromLatin1(pngtest::PngWithBrokenBody(size).toBase64())},
                                 {"offsetX", 1}};
    PLumoMemoInfo memo;
    PLumoJsonConverter::ReadMemo(QJsonObject{{"memo", memoObject}}, memo, PLumoJsonConverter::ClipboardVersion, nullptr,
                                 kind);
    // The picture data is broken on purpose, so an accepted memo shows that the size in the header
    // alone decides. The layer must then report that size, and the offset 1 reads as -1.
    QCOMPARE(memo.layers.size(), read ? 1 : 0);
    QCOMPARE(memo.offsetX, read ? -1 : 0);
    if (read)
        QCOMPARE(memo.layers.first().Size(), size);
}

void TestLumoJsonEntries::imageFormsDecodeToTheSamePixels() {
    const QImage original = DrawnImage();
    QJsonObject written;
    PLumoJsonConverter::WriteImage(written, "image", original);
    QVERIFY(written.value("image").isString());
    QJsonObject nothing;
    // A null image adds no key at all, not even an empty text.
    PLumoJsonConverter::WriteImage(nothing, "image", QImage());
    QVERIFY(nothing.isEmpty());

    QJsonArray numbers;
    // A char may be signed: the first PNG byte, 0x89, would then be stored as -119 and not as 137.
    for (char byte : PngBytes(original))
        numbers.append(static_cast<unsigned char>(byte));
    const QJsonObject asArray{{"image", numbers}};

    const QImage fromText =
        PLumoJsonConverter::ReadPicture(written, "image", PLumoJsonConverter::NativeVersion).Pixmap();
    const QImage fromArray =
        PLumoJsonConverter::ReadPicture(asArray, "image", PLumoJsonConverter::NativeVersion).Pixmap();
    QCOMPARE(Pixels(fromText), Pixels(original));
    QCOMPARE(Pixels(fromArray), Pixels(original));

    // A number is neither of the accepted forms and gives a null picture.
    QVERIFY(PLumoJsonConverter::ReadPicture(QJsonObject{{"image", 12}}, "image", PLumoJsonConverter::NativeVersion)
                .IsNull());
}

void TestLumoJsonEntries::hexImagesOnlyInVersionOne() {
    const QImage original = DrawnImage();
    // Hexadecimal digits are base64 digits too, so the text cannot tell which form it is; the file
    // version has to.
    const QJsonObject hex{{"image", QString::fromLatin1(PngBytes(original).toHex())}};

    QCOMPARE(Pixels(PLumoJsonConverter::ReadPicture(hex, "image", 1).Pixmap()), Pixels(original));
    QVERIFY(PLumoJsonConverter::ReadPicture(hex, "image", 2).IsNull());
}

void TestLumoJsonEntries::decodedImagesTakeTheLayerFormat_data() {
    QTest::addColumn<QImage>("source");
    const QImage drawn = DrawnImage();
    QTest::newRow("PNG with alpha") << drawn.convertToFormat(QImage::Format_ARGB32);
    // The conversion drops the alpha. The result is compared with this converted source and not
    // with the drawing.
    QTest::newRow("opaque PNG") << drawn.convertToFormat(QImage::Format_RGB32);
    QTest::newRow("palette PNG") << drawn.convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("grey PNG") << drawn.convertToFormat(QImage::Format_Grayscale8);
}

// Files from other writers hold any PNG colour type; every layer still gets the one format the
// paint tools draw on (QPainter refuses a palette image) and keeps its pixels.
void TestLumoJsonEntries::decodedImagesTakeTheLayerFormat() {
    QFETCH(QImage, source);
    const QJsonObject json{{"image", QString::fromLatin1(PngBytes(source).toBase64())}};
    // Not const, because the painter below has to open it for drawing.
    QImage read = PLumoJsonConverter::ReadPicture(json, "image", PLumoJsonConverter::NativeVersion).Pixmap();
    QCOMPARE(read.format(), PLumoMemoInfo::Layer::Format);
    QCOMPARE(Pixels(read), Pixels(source));
    QPainter painter(&read);
    QVERIFY(painter.isActive());
}

void TestLumoJsonEntries::base64ReadsAsQtReadsIt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QByteArray every;
    for (int c = 0; c < 256; ++c)
        every.append(char(c));
    // Lengths 1, 2 and 3 end in two, one and no padding signs; 255 divides by three and 256 leaves
    // one byte over. Together the bytes run through all values from 0 to 255.
    for (int length : {1, 2, 3, 4, 5, 6, 255, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(length))) << every.left(length).toBase64();
    // Six digits with no padding: a full group of four and two more, which still hold one byte.
    QTest::newRow("unpadded") << QByteArray("QUJD"
                                            "RA");
    QTest::newRow("one padding too many") << QByteArray("QUI===");
    QTest::newRow("three paddings in a group") << QByteArray("QUJDR===");
    QTest::newRow("padding in the middle") << QByteArray("QQ==QUJD");
    QTest::newRow("line breaks") << QByteArray("QUJD\nREVG");
    QTest::newRow("URL-safe digits") << QByteArray("-_-_");
    QTest::newRow("byte past ASCII") << QByteArray("QUJ\xC4");
    QTest::newRow("only padding") << QByteArray("====");
    QTest::newRow("digit after the padding") << QByteArray("QQ=A");
}

// The quick decode of the pictures' text gives what Qt's does, for well-formed text and for any
// other that a file may hold.
void TestLumoJsonEntries::base64ReadsAsQtReadsIt() {
    QFETCH(QByteArray, text);
    // The expected bytes come from Qt while the test runs, so a malformed row needs no result
    // worked out by hand.
    QCOMPARE(vask::json_detail::DecodedBase64(text), QByteArray::fromBase64(text));
}

LUMO_TEST_MAIN(TestLumoJsonEntries)
#include "tst_lumo_json_entries.moc"
