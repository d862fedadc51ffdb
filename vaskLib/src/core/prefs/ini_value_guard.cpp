#include "ini_value_guard.h"

#include <QDebug>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>

namespace vask {

namespace {

const QByteArray VariantOpen = QByteArrayLiteral("@Variant(");
const QByteArray EscapedVariantOpen = QByteArrayLiteral("@@Variant(");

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

bool IsSafeElement(QString element) {
    // Undoes the doubling of openings inside a payload (see DamagedIniKeys).
    element.replace(QString::fromLatin1(EscapedVariantOpen), QString::fromLatin1(VariantOpen));
    if (!element.startsWith(QLatin1String(VariantOpen)) || !element.endsWith(QLatin1Char(')'))) {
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
    if (!bytes.contains(VariantOpen)) {
        return path;
    }
    // Logical lines as QSettings sees them: "\n", "\r" and "\r\n" end a line, and a line ending
    // in a backslash goes on in the next one.
    QList<QByteArray> lines;
    bool continues = false;
    for (int start = 0; start <= bytes.size();) {
        int end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r') {
            ++end;
        }
        const QByteArray line = bytes.mid(start, end - start);
        if (continues) {
            lines.last() += '\n' + line;
        } else {
            lines.append(line);
        }
        continues = line.endsWith('\\');
        start = end + (end + 1 < bytes.size() && bytes.at(end) == '\r' && bytes.at(end + 1) == '\n' ? 2 : 1);
    }
    // Every value that holds an opening goes to one probe file under a key of its own, with the
    // openings doubled: QSettings then reads each "@Variant(...)" as the plain text it is,
    // unescaped and split into list elements exactly as for the real read.
    QByteArray probe = "[probe]\n";
    QList<int> probed;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const int separator = line.indexOf('=');
        if (line.trimmed().startsWith('[') || separator < 0 || !line.contains(VariantOpen)) {
            continue;
        }
        QByteArray value = line.mid(separator + 1);
        value.replace(VariantOpen, EscapedVariantOpen);
        probe += 'k' + QByteArray::number(probed.size()) + '=' + value + '\n';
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
                    safe = safe && (element.type() != QVariant::String || IsSafeElement(element.toString()));
                }
            }
            if (!safe) {
                damaged.insert(probed.at(k));
            }
        }
    }
    if (damaged.isEmpty()) {
        return path;
    }
    QByteArray kept;
    for (int i = 0; i < lines.size(); ++i) {
        if (!damaged.contains(i)) {
            kept += lines.at(i) + '\n';
        } else {
            qWarning() << "ignoring a damaged value of" << path << ":" << lines.at(i).left(40);
        }
    }
    if (!holder.open() || holder.write(kept) != kept.size() || !holder.flush()) {
        qWarning() << "cannot check the values of" << path;
        return path;
    }
    holder.close();
    return holder.fileName();
}

} // namespace vask
