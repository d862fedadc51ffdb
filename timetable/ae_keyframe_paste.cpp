/*
 * Turns pasted keyframe text into cell values, one per frame. A single pass over the lines
 * collects two maps, from frame to drawing and from frame to opacity. As the maps are sorted, they
 * give the first and last keyed frame whatever the order of the lines, and a repeated frame keeps
 * its later line. The list is sized from these ends, filled with space tokens and overlaid with
 * the drawings; the opacity keys come last because they overwrite drawings.
 */
#include "ae_keyframe_paste.h"

#include "model/lumo_constants.h"

#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <optional>

namespace application {

namespace {

const QString TimeRemapTitle = QStringLiteral("Time Remap");
const QString OpacityTitle = QStringLiteral("Transform\tOpacity");
constexpr int OpaquePercent = 100;
constexpr int TransparentPercent = 0;

enum class Section { None, Remap, Opacity };

// A field as an int: text that is no whole number reads as 0, a whole number past the int range
// gives nothing (the line is left out).
std::optional<int> IntField(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    // toInt fails both for words and for a number that is too large, and the pattern tells them
    // apart: "abc" becomes 0, while "99999999999" drops the line.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (wholeNumber.match(text).hasMatch())
        return std::nullopt;
    return 0;
}

// The drawing of a Time Remap key: the frame the source time shows, counted from 1, cut after one
// decimal was rounded; nothing when it lies past the int range.
std::optional<QString> DrawingOfSeconds(double seconds) {
    // Rounding to a tenth absorbs the loss from the six digits AeRemapKeyframeText writes: drawing
    // 3 is stored as 0.0833333 seconds, which gives 2.9999992 at 24 frames per second. A plain cut
    // would make that 2; here it becomes 30 tenths and then 3.
    const double tenths = std::floor((seconds * vask::FramesPerSecond + 1) * 10 + 0.5);
    // This has to come before the cast, as converting a non-finite or far too large double to an
    // integer is undefined.
    if (!std::isfinite(tenths) || std::fabs(tenths) >= 10.0 * std::numeric_limits<int>::max())
        return std::nullopt;
    return QString::number(static_cast<qint64>(tenths) / 10);
}

} // namespace

QStringList AeKeyframeValues(const QString& text, int maxCount) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = plain.split(QLatin1Char('\n'));

    QMap<int, QString> remap;
    QMap<int, int> opacity;
    Section section = Section::None;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line == TimeRemapTitle || line == OpacityTitle) {
            section = line == TimeRemapTitle ? Section::Remap : Section::Opacity;
            ++i; // the column titles
            continue;
        }
        if (section == Section::None)
            continue;
        if (line.isEmpty()) {
            section = Section::None;
            continue;
        }
        // Trimming drops the leading tab of a keyframe line, so the frame number is field 0 and
        // the value field 1.
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        const std::optional<int> frame = IntField(fields.at(0));
        if (!frame)
            continue;
        if (section == Section::Remap) {
            const std::optional<QString> drawing = DrawingOfSeconds(fields.at(1).toDouble());
            if (drawing)
                remap.insert(*frame, *drawing);
            continue;
        }
        const std::optional<int> percent = IntField(fields.at(1));
        if (percent && (*percent == TransparentPercent || *percent == OpaquePercent))
            opacity.insert(*frame, *percent);
    }
    if (remap.isEmpty() && opacity.isEmpty())
        return {};

    // Held in 64 bits so that the span between two keys near the int limits does not overflow.
    std::optional<qint64> remapFirst;
    std::optional<qint64> remapLast;
    if (!remap.isEmpty()) {
        remapFirst = remap.firstKey();
        remapLast = remap.lastKey();
    }
    std::optional<qint64> hiddenFirst;
    std::optional<qint64> hiddenLast;
    // Only a hiding key widens the span; an opening key of 100 adds no frame in front of the first
    // drawing.
    if (!opacity.isEmpty() && opacity.first() == TransparentPercent)
        hiddenFirst = opacity.firstKey();
    for (auto it = opacity.cbegin(); it != opacity.cend(); ++it) {
        if (it.value() == TransparentPercent)
            hiddenLast = it.key();
    }
    const auto lower = [](std::optional<qint64> a, std::optional<qint64> b) -> qint64 {
        if (a && b)
            return std::min(*a, *b);
        return a ? *a : (b ? *b : -1);
    };
    const auto upper = [](std::optional<qint64> a, std::optional<qint64> b) -> qint64 {
        if (a && b)
            return std::max(*a, *b);
        return a ? *a : (b ? *b : -1);
    };
    const qint64 start = lower(remapFirst, hiddenFirst);
    const qint64 end = upper(remapLast, hiddenLast);
    // With drawings keyed at 0 and 6 and a hiding key at 10, the span runs from 0 to 10 and gives
    // 11 values, or maxCount if that is smaller.
    const qint64 count = std::min<qint64>(end - start + 1, maxCount);
    if (count <= 0)
        return {};

    QStringList values;
    values.reserve(int(count));
    for (qint64 i = 0; i < count; ++i)
        values.append(vask::SpaceToken);
    for (auto it = remap.cbegin(); it != remap.cend(); ++it) {
        const qint64 index = it.key() - start;
        if (index >= 0 && index < count)
            values[int(index)] = it.value();
    }
    // An invisible stretch shows the null cell on its first frame and nothing after it.
    bool visible = true;
    qint64 next = 0;
    for (auto it = opacity.cbegin(); it != opacity.cend(); ++it) {
        const qint64 index = it.key() - start;
        if (index < 0)
            continue;
        if (index >= count)
            break;
        // Reaching the next opacity key clears the drawings placed since the hiding key; next is
        // the first frame after that key.
        if (!visible) {
            for (qint64 i = next; i < index; ++i)
                values[int(i)] = vask::SpaceToken;
        }
        if (it.value() == TransparentPercent) {
            values[int(index)] = vask::NullCellToken;
            visible = false;
            next = index + 1;
        } else {
            visible = true;
        }
    }
    return values;
}

} // namespace application
