#pragma once

#include "cut_cell_names.h"
#include "model/lumo_constants.h"

#include <QByteArray>
#include <QImage>
#include <QJsonValue>
#include <QSize>
#include <QString>

#include <cmath>
#include <limits>

namespace vask {
class JsonValueView;
}

// Shared by the converter's source files and the clipboard copy data, which reads the same entries.
namespace vask::json_detail {

// Limits of what a project may hold; a file beyond them is read with its values cut to them.
constexpr int MaxFontColors = 6;
constexpr int WorkCount = 2;
constexpr int WorkRowCount = 7;
constexpr int SignOffCount = 3;
constexpr int MaxEntryValues = 10;
// A drawing number read into ACTION or CELL keeps at most this many characters, as typed ones do.
constexpr int MaxCellNumberLength = ReadCellNameLength;
// The CELL export writes a drawing number in a full cell name with at least this many digits.
constexpr int CellNameDigits = 4;
// The shortest table the duration editor makes; a file's shorter or negative length reads as it.
constexpr int MinDurationFrames = 1;
constexpr int MaxDurationFrames = MaxTimeTableFrames;
// Dummy frames never outnumber the frames of the longest cut.
constexpr int MaxDummyKomas = MaxTimeTableSeconds * FramesPerSecond;
// The largest picture this program makes for each kind of memo, in layer pixels: the white
// board's size spin boxes, the time-table memo canvas, the header memo's area and the combined-cut
// slip's form. A file holding a larger one was not written by it.
constexpr QSize MaxWhiteBoardPicture(1280, 800);
constexpr QSize MaxCellMemoPicture(512, 3240);
constexpr QSize MaxHeaderMemoPicture(768, 390);
constexpr QSize MaxCompositeSlipPicture(590, 834);
// What the pictures of one file may take decoded: 1 GiB at four bytes a pixel, room for a white
// board and a header memo of the largest size in every one of 200 time tables.
constexpr qint64 MaxDecodedPicturePixels = qint64(1) << 28;

bool IsDigitsOnly(const QStringRef& text);
QString WithoutLeadingZeros(const QStringRef& digits);

// The drawing number of a full cell name as the CELL export writes it: `prefix` (track name and
// cut-name format), then the number padded with zeros to at least CellNameDigits digits. Empty for
// any other value: a peer's plain number that merely begins with the track's name is no cell name.
QString DrawingNumberOfCellName(const QString& value, const QString& prefix);

// What QByteArray::fromBase64 makes of the text, quicker for the well-formed text a file's pictures
// are: a project holds tens of megabytes of it.
QByteArray DecodedBase64(const QByteArray& text);

// Where a picture's text lies in a parsed body, which tells one picture from another while the
// body is held; null for a value that has no place of its own there.
const char* PictureSource(const QJsonValue& value);
const char* PictureSource(const JsonValueView& value);

// The integer a JSON number stands for, saturated to the int range; `fallback` for anything that
// is no integral number (as QJsonValue::toInt reads it, without its overflow). For Qt's values and
// for the views of a parsed body alike.
template <typename Value>
int JsonInt(const Value& value, int fallback = 0) {
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (std::isnan(number) || number != std::trunc(number))
        return fallback;
    if (number >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

inline int Bounded(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

// A memo offset as the file states it (negated), bounded to where a grid can show the memo.
template <typename Value>
int MemoOffset(const Value& value) {
    return -Bounded(JsonInt(value), -MaxMemoOffset, MaxMemoOffset);
}

// An id into a table of `count` entries; anything outside reads as the first entry.
inline int IdWithin(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

} // namespace vask::json_detail
