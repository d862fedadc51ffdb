#include "ini_value_guard.h"

#include <QDebug>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>
#include <QVector>

namespace vask {

namespace {

const QByteArray VariantOpen = QByteArrayLiteral("@Variant(");
// QSettings decodes only an element that starts with '@' and ends with ')'; the probe ends every
// element with this, so nothing is decoded while the elements are read for the check.
constexpr char ElementEnd = '~';

// Walks the stream form QSettings writes for a variant (QDataStream version Qt_4_0, which carries
// no null flag and the Qt 4 type numbers) without building anything.
class VariantBytes {
public:
    explicit VariantBytes(const QByteArray& bytes)
        : bytes(bytes) {}

    bool IsWholeKnownVariant() { return Variant(0) && pos == bytes.size(); }

private:
    bool Skip(qint64 count) {
        if (count < 0 || count > bytes.size() - pos) {
            return false;
        }
        pos += int(count);
        return true;
    }

    bool Read32(quint32& value) {
        if (bytes.size() - pos < 4) {
            return false;
        }
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + pos);
        value = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
        pos += 4;
        return true;
    }

    bool Read8(quint8& value) {
        if (pos >= bytes.size()) {
            return false;
        }
        value = quint8(bytes.at(pos++));
        return true;
    }

    // A length-prefixed QString or QByteArray; 0xffffffff is the null one.
    bool Sized(quint32 unit) {
        quint32 length = 0;
        if (!Read32(length)) {
            return false;
        }
        return length == 0xffffffffu || (length % unit == 0 && Skip(length));
    }

    // Every element takes at least minSize bytes, so a count larger than the rest is a lie.
    bool Count(quint32& count, int minSize) {
        return Read32(count) && count <= quint32((bytes.size() - pos) / minSize);
    }

    // A colour starts with its spec; Qt casts any byte to the enum, which is undefined beyond it.
    bool ColorBytes(int size) {
        constexpr quint8 LastColorSpec = 5; // QColor::ExtendedRgb
        quint8 spec = 0;
        return Read8(spec) && spec <= LastColorSpec && Skip(size - 1);
    }

    bool Variant(int depth) {
        enum : quint32 {
            Bool = 1,
            Int = 2,
            UInt = 3,
            LongLong = 4,
            ULongLong = 5,
            Double = 6,
            Char = 7,
            List = 9,
            String = 10,
            StringList = 11,
            ByteArray = 12,
            Point = 25,
            PointF = 26,
            Color = 67,
            Pen = 77,
        };
        constexpr int ColorSize = 11;
        constexpr quint8 LastPlainBrushStyle = 14; // gradients and textures carry more data
        quint32 type = 0;
        if (depth > 8 || !Read32(type)) {
            return false;
        }
        quint32 count = 0;
        switch (type) {
        case Bool:
            return Skip(1);
        case Char:
            return Skip(2);
        case Int:
        case UInt:
            return Skip(4);
        case LongLong:
        case ULongLong:
        case Double:
            return Skip(8);
        case Point:
            return Skip(8);
        case PointF:
            return Skip(16);
        case Color:
            return ColorBytes(ColorSize);
        case String:
            return Sized(2);
        case ByteArray:
            return Sized(1);
        case StringList:
            if (!Count(count, 4)) {
                return false;
            }
            for (quint32 i = 0; i < count; ++i) {
                if (!Sized(2)) {
                    return false;
                }
            }
            return true;
        case List:
            if (!Count(count, 4)) {
                return false;
            }
            for (quint32 i = 0; i < count; ++i) {
                if (!Variant(depth + 1)) {
                    return false;
                }
            }
            return true;
        case Pen: {
            // style, width, brush (style and colour), miter limit, dash pattern
            quint8 brushStyle = 0;
            if (!Skip(1 + 8) || !Read8(brushStyle) || brushStyle > LastPlainBrushStyle || !ColorBytes(ColorSize) ||
                !Skip(8)) {
                return false;
            }
            return Count(count, 8) && Skip(qint64(count) * 8);
        }
        default:
            return false;
        }
    }

    const QByteArray& bytes;
    int pos = 0;
};

// One logical line of an INI file: where it starts in the file and the place of its "=" (-1 when
// it has none).
struct IniLine {
    QByteArray text;
    int start = 0;
    int equals = -1;
};

bool IsIniSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// Logical lines cut exactly as QSettings' INI reader cuts them, or a value it decodes could hide
// from the check: leading blanks are skipped, a quote runs across line ends, a backslash takes
// the next byte (a line end included) with it, and ';' outside quotes ends the line; a ';'
// opening a line makes the whole line a comment. Groups are found after a UTF-8 byte order mark,
// as QSettings finds them; the values' lines split alike with or without it.
QVector<IniLine> IniLines(const QByteArray& data) {
    QVector<IniLine> lines;
    const int size = data.size();
    int pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    for (;;) {
        int lineStart = pos;
        while (lineStart < size && IsIniSpace(data.at(lineStart))) {
            ++lineStart;
        }
        int equals = -1;
        bool inQuotes = false;
        int i = lineStart;
        while (i < size) {
            const char ch = data.at(i++);
            if (ch == '=') {
                if (!inQuotes && equals == -1) {
                    equals = i - 1;
                }
            } else if (ch == '\n' || ch == '\r') {
                if (i == lineStart + 1) {
                    ++lineStart;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            } else if (ch == '\\') {
                if (i < size) {
                    const char escaped = data.at(i++);
                    if (i < size) {
                        const char next = data.at(i);
                        if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) {
                            ++i;
                        }
                    }
                }
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (ch == ';') {
                if (i == lineStart + 1) {
                    while (i < size && data.at(i) != '\n' && data.at(i) != '\r') {
                        ++i;
                    }
                    while (i < size && IsIniSpace(data.at(i))) {
                        ++i;
                    }
                    lineStart = i;
                } else if (!inQuotes) {
                    --i;
                    break;
                }
            }
        }
        pos = i;
        if (i <= lineStart) {
            return lines;
        }
        lines.append({data.mid(lineStart, i - lineStart), lineStart, equals < 0 ? -1 : equals - lineStart});
    }
}

// The value with ElementEnd before every comma that ends a list element and at its end, read by
// the same rules as QSettings: a backslash takes the next byte with it, quotes hide commas.
QByteArray WithElementEnds(const QByteArray& value) {
    QByteArray marked;
    marked.reserve(value.size() + 8);
    bool inQuotes = false;
    for (int i = 0; i < value.size(); ++i) {
        const char ch = value.at(i);
        if (ch == '\\') {
            // A last lone backslash is dropped by QSettings; kept, it would swallow the end mark.
            if (i + 1 < value.size()) {
                marked += ch;
                marked += value.at(++i);
            }
            continue;
        }
        if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ',' && !inQuotes) {
            marked += ElementEnd;
        }
        marked += ch;
    }
    marked += ElementEnd;
    return marked;
}

bool IsSafeElement(QString element) {
    if (element.endsWith(QLatin1Char(ElementEnd))) {
        element.chop(1);
    }
    // Blanks an unquoted element loses; dropping them also from a quoted one only errs on the safe side.
    while (element.endsWith(QLatin1Char(' ')) || element.endsWith(QLatin1Char('\t'))) {
        element.chop(1);
    }
    if (!element.startsWith(QLatin1Char('@')) || !element.endsWith(QLatin1Char(')'))) {
        return true;
    }
    // The store never writes date-times; their stream form goes to the same readers.
    if (element.startsWith(QLatin1String("@DateTime("))) {
        return false;
    }
    if (!element.startsWith(QLatin1String(VariantOpen))) {
        return true;
    }
    const QByteArray payload = element.mid(VariantOpen.size(), element.size() - VariantOpen.size() - 1).toLatin1();
    return VariantBytes(payload).IsWholeKnownVariant();
}

} // namespace

QString GuardedIniPath(const QString& path, QTemporaryFile& holder) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return path;
    }
    const QByteArray bytes = file.readAll();
    // An opening can also be spelt with escapes ("\x40Variant("); without '@' or '\' there is none.
    if (!bytes.contains('@') && !bytes.contains('\\')) {
        return path;
    }
    const QVector<IniLine> lines = IniLines(bytes);
    // Every value goes to one probe file under a key of its own, each element ended by
    // ElementEnd: QSettings then reads each "@Variant(...)" as the plain text it is, unescaped and
    // split into list elements exactly as for the real read.
    QByteArray probe = "[probe]\n";
    QList<int> probed;
    for (int i = 0; i < lines.size(); ++i) {
        const IniLine& line = lines.at(i);
        if (line.text.startsWith('[') || line.equals < 0) {
            continue;
        }
        probe += 'k' + QByteArray::number(probed.size()) + '=' + WithElementEnds(line.text.mid(line.equals + 1)) + '\n';
        probed.append(i);
    }
    QTemporaryFile probeFile;
    if (!probeFile.open() || probeFile.write(probe) != probe.size() || !probeFile.flush()) {
        // Dropping every setting for want of a temporary file would cost the user more.
        qWarning() << "cannot check the values of" << path;
        return path;
    }
    QSet<int> damaged;
    {
        QSettings ini(probeFile.fileName(), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        for (int k = 0; k < probed.size(); ++k) {
            const QVariant value = ini.value(QStringLiteral("probe/k%1").arg(k));
            bool safe = true;
            if (value.type() == QVariant::String) {
                safe = IsSafeElement(value.toString());
            } else if (value.type() == QVariant::StringList || value.type() == QVariant::List) {
                for (const QVariant& element : value.toList()) {
                    safe = safe && element.type() == QVariant::String && IsSafeElement(element.toString());
                }
            } else {
                safe = false;
            }
            if (!safe) {
                damaged.insert(probed.at(k));
            }
        }
    }
    if (damaged.isEmpty()) {
        return path;
    }
    // Only the damaged lines' own bytes go; the blanks and line ends around them stay, so each kept
    // line ends as it did: a backslash before its line end still takes what it took.
    QByteArray kept;
    kept.reserve(bytes.size());
    int from = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (damaged.contains(i)) {
            const IniLine& line = lines.at(i);
            qWarning() << "ignoring a damaged value of" << path << ":" << line.text.left(40);
            kept += bytes.mid(from, line.start - from);
            from = line.start + line.text.size();
        }
    }
    kept += bytes.mid(from);
    if (!holder.open() || holder.write(kept) != kept.size() || !holder.flush()) {
        qWarning() << "cannot check the values of" << path;
        return path;
    }
    holder.close();
    return holder.fileName();
}

} // namespace vask
