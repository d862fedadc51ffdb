/*
 * Converts time-table entries, memos and pictures between the program's own structures and JSON.
 * Reading goes through templates, so the same steps serve Qt's JSON objects and the lighter views
 * over a parsed body, while the plain QJsonObject methods only forward to them. A picture's text
 * or number array becomes bytes, the PNG header gives its size, and a budget that one load can
 * share must admit that size before a layer is made from the still encoded bytes. Writing reuses a
 * layer's current encoding where there is one, and otherwise encodes its pixels or hands them to a
 * queue.
 */
#include "json_dom.h"
#include "layer_picture_png.h"
#include "model/camera_work_table.h"
#include "model/lumo_constants.h"
#include "model/plumo_memo_info.h"
#include "model/symbol_tokens.h"
#include "picture_encoding_queue.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"

#include <QImage>
#include <QtEndian>

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vask {

using namespace json_detail;

namespace {

// A position past the end reads as empty, so callers can ask for up to MaxEntryValues values of a
// shorter list.
QString ValueAt(const QStringList& values, int index) {
    return index < values.size() ? values.at(index) : QString();
}

bool IsXdtsMode(int mode) {
    return mode == PLumoJsonConverter::XdtsFromActionMode || mode == PLumoJsonConverter::XdtsForCellMode;
}

// Cell values repeat all over a sheet ("1", "2", "SYMBOL_HYPHEN"): a short one is decoded once per
// thread and shared by every cell holding it, instead of a string of its own per cell.
constexpr size_t MaxSharedTextBytes = 15;
constexpr size_t MaxSharedTexts = 4096;

QString EntryText(const QJsonValue& value) {
    return value.toString();
}

QString EntryText(const JsonValueView& value) {
    const std::string_view utf8 = value.Utf8();
    // Empty or long texts bypass the cache: an empty view leaves the answer to toString, and long
    // texts seldom repeat enough to earn a place.
    if (utf8.empty() || utf8.size() > MaxSharedTextBytes)
        return value.toString();
    // One map per thread, so lookups need no lock.
    thread_local std::unordered_map<std::string, QString> shared;
    std::string key(utf8);
    const auto found = shared.find(key);
    if (found != shared.end())
        return found->second;
    QString text = value.toString();
    // A full map stops growing but keeps serving what it holds; further texts are simply decoded
    // each time. This bounds the memory however many different values a sheet has.
    if (shared.size() < MaxSharedTexts)
        shared.emplace(std::move(key), text);
    return text;
}

// The UTF-8 of a string value; a parsed body's is read where it lies, without a copy, which is
// why the result must not outlive the body.
QByteArray Utf8Text(const QJsonValue& value) {
    return value.toString().toUtf8();
}

QByteArray Utf8Text(const JsonValueView& value) {
    const std::string_view utf8 = value.Utf8();
    // fromRawData does not copy: the array points into the parsed body.
    return QByteArray::fromRawData(utf8.data(), int(utf8.size()));
}

} // namespace

namespace {

// The value of each base64 digit; -1 for anything else.
struct Base64Digits {
    signed char of[256];
    // Being constexpr, the constructor lets the table be built at compile time. It first marks all
    // 256 byte values invalid, then fills in the 64 digits, so any input byte can index it without
    // a range check.
    constexpr Base64Digits()
        : of() {
        for (int c = 0; c < 256; ++c)
            of[c] = -1;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = static_cast<signed char>(c - 'A');
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = static_cast<signed char>(c - 'a' + 26);
        for (int c = '0'; c <= '9'; ++c)
            of[c] = static_cast<signed char>(c - '0' + 52);
        of[int('+')] = 62;
        of[int('/')] = 63;
    }
};

constexpr Base64Digits Base64;

} // namespace

// Decodes well-formed text in one pass and checks it only at the end. If the length is no multiple
// of four or a foreign character turned up, Qt decodes the whole text again, so the outcome is
// Qt's for odd input. Empty text gives an empty array.
QByteArray json_detail::DecodedBase64(const QByteArray& text) {
    const auto* const in = reinterpret_cast<const unsigned char*>(text.constData());
    qsizetype size = text.size();
    // Only digits in groups of four, the last one padded: anything else is Qt's to read.
    if (size % 4 != 0)
        return QByteArray::fromBase64(text);
    int padding = 0;
    // At most two padding signs are taken off; a further one stays in the text, where the table
    // marks it invalid.
    while (padding < 2 && size > 0 && in[size - 1] == '=') {
        --size;
        ++padding;
    }
    // Here size no longer counts the padding. Four digits give three bytes, and a padded last
    // group gives two or one: eight characters with one padding sign leave size 7, so 7 / 4 * 3 +
    // (3 - 1) = 5 bytes.
    QByteArray bytes(int(size / 4 * 3 + (padding == 0 ? 0 : 3 - padding)), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    int invalid = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        const int a = Base64.of[in[i]];
        const int b = Base64.of[in[i + 1]];
        const int c = Base64.of[in[i + 2]];
        const int d = Base64.of[in[i + 3]];
        // Digits are 0 to 63 and an invalid character is -1, whose sign bit survives every OR. One
        // test after the loop therefore replaces a branch per group.
        invalid |= a | b | c | d;
        // Four 6-bit digits make 24 bits. "TWFu" has the digits 19, 22, 5 and 46, which join to
        // 0x4D616E, the bytes of "Man".
        const unsigned int group = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
        out[0] = static_cast<unsigned char>(group >> 16);
        out[1] = static_cast<unsigned char>(group >> 8);
        out[2] = static_cast<unsigned char>(group);
        out += 3;
    }
    // The loop stopped before the incomplete group, so i stands at its first digit. Two digits are
    // left with two padding signs and three with one; the third slot is read only in the latter
    // case.
    if (padding > 0) {
        const int a = Base64.of[in[i]];
        const int b = Base64.of[in[i + 1]];
        const int c = padding == 1 ? Base64.of[in[i + 2]] : 0;
        invalid |= a | b | c;
        const unsigned int group = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6);
        *out++ = static_cast<unsigned char>(group >> 16);
        if (padding == 1)
            *out = static_cast<unsigned char>(group >> 8);
    }
    return invalid < 0 ? QByteArray::fromBase64(text) : bytes;
}

// Null makes ReadPictureOf skip the lookup among pictures already tallied.
const char* json_detail::PictureSource(const QJsonValue&) {
    return nullptr;
}

const char* json_detail::PictureSource(const JsonValueView& value) {
    return value.isString() ? value.Utf8().data() : nullptr;
}

namespace {

// A drawing number read into ACTION or CELL keeps what typing could give it, in either form of
// the entry object.
QString CutCellNumber(QString text, int fieldId, int valueIndex, QVector<QPair<int, QString>>* cutFrom) {
    // Only plain values are shortened; any other text in these two fields stays whole, however
    // long.
    if (text.size() > MaxCellNumberLength && (fieldId == ActionFieldId || fieldId == CellFieldId) &&
        IsPlainCellValue(text)) {
        // The full text is noted before the cut, with its position in the entry, for a caller that
        // wants to know what was lost.
        if (cutFrom != nullptr)
            cutFrom->append(qMakePair(valueIndex, text));
        text.truncate(MaxCellNumberLength);
    }
    return text;
}

} // namespace

bool PLumoJsonConverter::IsRepeatEditMark(int fieldId, int id, const QString& first) {
    return fieldId == ActionFieldId && id == 1 && first == RepeatEditingToken;
}

// Leaves one of three results: a repeat-edit mark leaves the entry untouched, an empty first value
// stores only the id, and anything else stores id, values and font color id. The entry may already
// hold other keys, which are kept.
void PLumoJsonConverter::WriteEntryValues(QJsonObject& entry, int fieldId, int id, const QStringList& values,
                                          int fontColorId, int mode, bool notSaveCameraCoord) {
    const QString first = ValueAt(values, 0);
    if (IsRepeatEditMark(fieldId, id, first))
        return;
    if (first.isEmpty()) {
        entry.insert(QStringLiteral("id"), id);
        return;
    }

    QJsonArray array;
    // The first gap ends the list: "3", "", "5" is written as "3" alone. Positions from
    // MaxEntryValues on are dropped.
    auto appendUpToFirstEmpty = [&](int from) {
        for (int i = from; i < MaxEntryValues; ++i) {
            const QString value = ValueAt(values, i);
            if (value.isEmpty())
                break;
            array.append(value);
        }
    };
    // Only a camera work (id 0) has a code to turn into a label; a free-text instruction stays text.
    if (IsXdtsMode(mode) && fieldId == CameraFieldId && id == 0) {
        // The hyphen token is passed on as it is, since toInt would turn text that is no number
        // into 0 and so into the label of code 0.
        array.append(first == HyphenToken ? first : CameraWorkLabel(first.toInt(), false));
        appendUpToFirstEmpty(1);
    } else if (!IsXdtsMode(mode) && fieldId == CameraFieldId && notSaveCameraCoord) {
        // Without camera coordinates only the first value is kept, whatever the id.
        array.append(first);
    } else {
        appendUpToFirstEmpty(0);
    }
    if (entry.isEmpty()) {
        // A copy of a finished entry whose values are replaced: cheaper than inserting its keys
        // anew for each of a sheet's many entries.
        static const QJsonObject shape{
            {QLatin1String("fontColorId"), 0}, {QLatin1String("id"), 0}, {QLatin1String("values"), QJsonArray()}};
        entry = shape;
        // The copy shares its data with the static shape until this first write detaches it, so
        // the shape itself stays unchanged.
        entry[QLatin1String("id")] = id;
        entry[QLatin1String("values")] = array;
        entry[QLatin1String("fontColorId")] = fontColorId;
        return;
    }
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("values"), array);
    entry.insert(QStringLiteral("fontColorId"), fontColorId);
}

QStringList PLumoJsonConverter::ReadEntryValues(const QJsonObject& entry, int fieldId, int id, int mode) {
    return ReadEntryValuesOf(entry, fieldId, id, mode);
}

template <typename Object>
QStringList PLumoJsonConverter::ReadEntryValuesOf(const Object& entry, int fieldId, int id, int mode) {
    // A caller that already holds the "values" element can use the overload below and save this
    // lookup.
    return ReadEntryValuesOf(entry, entry.value(QLatin1String("values")), fieldId, id, mode);
}

// Accepts two forms of an entry: a "values" array, which wins if present, or a "value" object
// whose fields depend on the field id. With neither, the list is empty. In the XDTS modes a camera
// work's label is turned back into its code, the reverse of WriteEntryValues.
template <typename Object, typename Value>
QStringList PLumoJsonConverter::ReadEntryValuesOf(const Object& entry, const Value& valuesValue, int fieldId, int id,
                                                  int mode, CutTexts* cutFrom) {
    QStringList result;
    if (valuesValue.isArray()) {
        const auto array = valuesValue.toArray();
        if (IsXdtsMode(mode) && fieldId == CameraFieldId && id == 0) {
            if (array.isEmpty())
                return result;
            bool first = true;
            for (const auto& element : array) {
                if (!first) {
                    result << element.toString();
                    continue;
                }
                // Only the first element is a label; the later ones are copied unchanged.
                first = false;
                const QString label = element.toString();
                if (label == HyphenToken) {
                    result << label;
                } else {
                    // An unknown label keeps its place as an empty value, so the coordinates after it
                    // stay coordinates.
                    const int code = CameraWorkCodeOfLabel(label);
                    result << (code >= 0 ? QString::number(code) : QString(""));
                }
            }
            return result;
        }
        for (const auto& element : array)
            result << CutCellNumber(EntryText(element), fieldId, result.size(), cutFrom);
        return result;
    }

    const auto valueValue = entry.value(QStringLiteral("value"));
    if (valueValue.isObject()) {
        const auto value = valueValue.toObject();
        const auto text = value.value(QStringLiteral("text"));
        // A sound entry yields the name, if it is a string, and then the text, which is added even
        // when missing. The text is therefore the second value when there is a name and the first
        // when there is none.
        if (fieldId == SoundFieldId) {
            const auto name = value.value(QStringLiteral("name"));
            if (name.isString())
                result << name.toString();
            result << text.toString();
        } else if (fieldId == CameraFieldId) {
            const auto type = value.value(QStringLiteral("type"));
            // For id 0 the type takes precedence and the text is the substitute; id 1 has only the
            // text. Other ids yield nothing here.
            if (id == 0 && type.isString())
                result << type.toString();
            else if ((id == 0 || id == 1) && text.isString())
                result << text.toString();
        } else {
            result << CutCellNumber(text.toString(), fieldId, 0, cutFrom);
        }
        return result;
    }

    // The writer's form of a memo or a mark on an empty cell: no value, not one empty value (which
    // a SOUND cell would read as the start of a line).
    return result;
}

// A memo without layers leaves no "memo" key, which ReadMemoOf takes as no memo.
void PLumoJsonConverter::WriteMemo(QJsonObject& target, const PLumoMemoInfo& memo, PictureEncodingQueue* encodings) {
    if (memo.layers.isEmpty())
        return;
    QJsonObject object;
    WriteMemoPicture(object, QStringLiteral("imageData"), memo, encodings);
    // Offsets change sign in the file and MemoOffset changes it back: 12 is written as -12 and
    // read as 12 again.
    object.insert(QStringLiteral("offsetX"), -static_cast<double>(memo.offsetX));
    object.insert(QStringLiteral("offsetY"), -static_cast<double>(memo.offsetY));
    object.insert(QStringLiteral("color"), memo.color);
    target.insert(QStringLiteral("memo"), object);
}

// Cell memos leave the switch and share the final return, which also covers a value outside the
// enum.
QSize PLumoJsonConverter::LargestPicture(MemoKind kind) {
    switch (kind) {
    case MemoKind::WhiteBoard:
        return MaxWhiteBoardPicture;
    case MemoKind::HeaderMemo:
        return MaxHeaderMemoPicture;
    case MemoKind::CompositeSlip:
        return MaxCompositeSlipPicture;
    case MemoKind::CellMemo:
        break;
    }
    return MaxCellMemoPicture;
}

void PLumoJsonConverter::ReadMemo(const QJsonObject& source, PLumoMemoInfo& memo, int version, PictureBudget* budget,
                                  MemoKind kind) {
    ReadMemoOf(source, memo, version, budget, kind);
}

// The picture decides: if it is missing or refused, the memo keeps its old offsets and color too.
// Otherwise the layer is appended to those already there.
template <typename Object>
void PLumoJsonConverter::ReadMemoOf(const Object& source, PLumoMemoInfo& memo, int version, PictureBudget* budget,
                                    MemoKind kind) {
    const auto memoValue = source.value(QStringLiteral("memo"));
    if (!memoValue.isObject())
        return;
    const auto object = memoValue.toObject();
    PLumoMemoInfo::Layer layer =
        ReadPictureOf(object, QStringLiteral("imageData"), version, budget, LargestPicture(kind));
    if (layer.IsNull())
        return;
    memo.layers.append(std::move(layer));
    memo.offsetX = MemoOffset(object.value(QStringLiteral("offsetX")));
    memo.offsetY = MemoOffset(object.value(QStringLiteral("offsetY")));
    memo.color =
        IdWithin(JsonInt(object.value(QStringLiteral("color"))), static_cast<int>(MemoBackgroundColors.size()));
}

void PLumoJsonConverter::WriteImage(QJsonObject& target, const QString& key, const QImage& image) {
    if (image.isNull())
        return;
    target.insert(key, QString::fromLatin1(LayerPicturePng(image).toBase64()));
}

// Writes only the first layer. With a queue the key receives a number from it instead of base64
// text; without one the picture is encoded here, unless its present encoding can be reused.
void PLumoJsonConverter::WriteMemoPicture(QJsonObject& target, const QString& key, const PLumoMemoInfo& memo,
                                          PictureEncodingQueue* encodings) {
    if (memo.layers.isEmpty())
        return;
    if (encodings != nullptr) {
        const int standIn = PictureStandIn(memo, *encodings);
        if (standIn >= 0)
            target.insert(key, standIn);
        return;
    }
    const PLumoMemoInfo::Layer& layer = memo.layers.first();
    if (layer.EncodedIsCurrent())
        target.insert(key, QString::fromLatin1(layer.Encoded().toBase64()));
    else
        WriteImage(target, key, layer.Pixmap());
}

// The memo must have a layer, which WriteMemoPicture checks beforehand. A result of -1 means there
// are no pixels, and the key is then left out.
int PLumoJsonConverter::PictureStandIn(const PLumoMemoInfo& memo, PictureEncodingQueue& encodings) {
    const PLumoMemoInfo::Layer& layer = memo.layers.first();
    if (layer.EncodedIsCurrent())
        return encodings.StandIn(layer.Encoded());
    // Without a current encoding the layer has pixels of its own: Pixmap() does not decode.
    const QImage& pixels = layer.Pixmap();
    return pixels.isNull() ? -1 : encodings.StandIn(pixels);
}

// Takes an array of byte numbers, hexadecimal text (version 1) or base64 text (other versions).
// Any other kind of value gives no bytes, which ReadPictureOf treats as no picture.
template <typename Value>
QByteArray PLumoJsonConverter::ImageBytes(const Value& value, int version) {
    QByteArray bytes;
    if (value.isArray()) {
        const auto array = value.toArray();
        bytes.reserve(array.size());
        // The mask keeps the low eight bits, so -1 and 255 give the same byte; an element that is
        // no integral number becomes 0.
        for (const auto& element : array)
            bytes.append(static_cast<char>(JsonInt(element) & 0xff));
    } else if (value.isString()) {
        if (version == 1) {
            // The first format wrote each byte as two hexadecimal digits.
            const QString text = value.toString();
            bytes.reserve(text.size() / 2 + 1);
            // "89504E" gives the bytes 0x89, 0x50 and 0x4E. A pair that is no hexadecimal number
            // becomes 0, and an odd last digit is read by itself.
            for (int i = 0; i < text.size(); i += 2)
                bytes.append(static_cast<char>(text.mid(i, 2).toInt(nullptr, 16)));
        } else {
            bytes = DecodedBase64(Utf8Text(value));
        }
    }
    return bytes;
}

QSize PLumoJsonConverter::DeclaredImageSize(const QByteArray& bytes) {
    // Read by hand: a project holds tens of thousands of pictures, and an image reader per header
    // cost more than the rest of their load. What the header does not vouch for, the decode finds.
    constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
    constexpr int SignatureSize = 8;
    constexpr int HeaderEnd = SignatureSize + 8 + 13; // length, type, then the header's data
    if (bytes.size() < HeaderEnd || !bytes.startsWith(QByteArray::fromRawData(Signature, SignatureSize)))
        return QSize();
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    // After the 8 signature bytes come the chunk length at 8, its type at 12, the width at 16 and
    // the height at 20, all numbers big-endian. The length check above guarantees these reads stay
    // inside the array.
    if (qFromBigEndian<quint32>(data + SignatureSize) != 13 || std::memcmp(data + SignatureSize + 4, "IHDR", 4) != 0)
        return QSize();
    const quint32 width = qFromBigEndian<quint32>(data + SignatureSize + 8);
    const quint32 height = qFromBigEndian<quint32>(data + SignatureSize + 12);
    // The format allows 1 .. 2^31 - 1 each way.
    constexpr quint32 MaxSide = 0x7fffffffu;
    // The upper bound also keeps the casts to int below from overflowing.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide)
        return QSize();
    return QSize(int(width), int(height));
}

// Once a picture has been refused, the budget refuses all later ones, however small. An invalid
// maxSize sets no limit on the sides, only on the total.
bool PLumoJsonConverter::PictureBudget::Admit(const QSize& size, const QSize& maxSize) {
    if (exceeded)
        return false;
    // Multiplied in 64 bits, because 50000 x 50000 already exceeds an int.
    const qint64 area = qint64(size.width()) * size.height();
    // The area is compared with what is left of the total. Starting from zero, 262 pictures of
    // 1280 x 800 use 268288000 of the 268435456 pixels; the next needs 1024000 and is refused.
    if ((maxSize.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height())) ||
        area > MaxDecodedPicturePixels - pixels) {
        exceeded = true;
        return false;
    }
    pixels += area;
    return true;
}

PLumoMemoInfo::Layer PLumoJsonConverter::ReadPicture(const QJsonObject& source, const QString& key, int version,
                                                     PictureBudget* budget, const QSize& maxSize) {
    return ReadPictureOf(source, key, version, budget, maxSize);
}

template <typename Object>
PLumoMemoInfo::Layer PLumoJsonConverter::ReadPictureOf(const Object& source, const QString& key, int version,
                                                       PictureBudget* budget, const QSize& maxSize) {
    // A picture read by itself is a budget of its own.
    PictureBudget alone;
    // The local budget must live as long as this call, since the pointer may now refer to it.
    if (budget == nullptr)
        budget = &alone;
    const auto value = source.value(key);
    QByteArray bytes;
    QSize size;
    const char* const pictureSource = PictureSource(value);
    if (budget->admitted != nullptr && pictureSource != nullptr) {
        // The lookup goes by the text's address, not its content, so it holds only while the
        // parsed body stays in memory.
        const auto tallied = budget->admitted->bySource.constFind(pictureSource);
        if (tallied != budget->admitted->bySource.constEnd()) {
            bytes = tallied->bytes;
            size = tallied->size;
        }
    }
    // Without a usable tallied size the bytes are decoded here. Tallied pictures skip only this
    // step: they still pass through Admit and count towards the total.
    if (!size.isValid()) {
        bytes = ImageBytes(value, version);
        size = DeclaredImageSize(bytes);
    }
    if (bytes.isEmpty())
        return PLumoMemoInfo::Layer();
    // A few bytes of PNG can declare a picture of gigabytes: the size is admitted before anything
    // may decode it.
    if (!size.isValid() || size.isEmpty())
        return PLumoMemoInfo::Layer();
    if (!budget->Admit(size, maxSize))
        return PLumoMemoInfo::Layer();
    return PLumoMemoInfo::Layer::FromEncoded(std::move(bytes), size);
}

// The entry steps the project and exchange readers take, for both kinds of tree.
template QStringList PLumoJsonConverter::ReadEntryValuesOf(const QJsonObject&, const QJsonValue&, int, int, int,
                                                           CutTexts*);
template QStringList PLumoJsonConverter::ReadEntryValuesOf(const JsonObjectView&, const JsonValueView&, int, int, int,
                                                           CutTexts*);
// These templates are defined in this source file, so other source files can rely only on the
// combinations listed here. Using one with another tree type needs a line of its own.
template void PLumoJsonConverter::ReadMemoOf(const JsonObjectView&, PLumoMemoInfo&, int, PictureBudget*, MemoKind);
template PLumoMemoInfo::Layer PLumoJsonConverter::ReadPictureOf(const JsonObjectView&, const QString&, int,
                                                                PictureBudget*, const QSize&);
template QByteArray PLumoJsonConverter::ImageBytes(const QJsonValue&, int);
template QByteArray PLumoJsonConverter::ImageBytes(const JsonValueView&, int);

} // namespace vask
