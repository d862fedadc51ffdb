/*
 * Builds a compiled translation catalogue in memory and can save it to disk. The messages are
 * written one after another into a body while the hash of each source text and its start in the
 * body are noted. Those pairs are then sorted into a table that goes ahead of the body in the
 * finished file.
 */
#include "qm_file.h"

#include <QDataStream>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <utility>
#include <vector>

namespace lumotest {

namespace {

// The catalogue's layout: a magic number, then sections of a tag byte and a big-endian length.
const unsigned char QmMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                   0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
enum Section : quint8 { HashesSection = 0x42, MessagesSection = 0x69 };
enum MessageTag : quint8 { EndTag = 1, TranslationTag = 3, SourceTextTag = 6, ContextTag = 7 };

// The toolkit looks a message up by this hash of its source text (and comment; ours have none).
quint32 ElfHash(const QByteArray& text) {
    quint32 h = 0;
    for (const char c : text) {
        // "ab" gives 0x61, then 0x610 + 0x62 = 0x672.
        h = (h << 4) + quint8(c);
        const quint32 g = h & 0xf0000000u;
        if (g != 0) {
            h ^= g >> 24;
        }
        h &= ~g;
    }
    // Zero is replaced by 1, so an empty text hashes to 1.
    return h == 0 ? 1 : h;
}

void AppendBlock(QDataStream& out, quint8 tag, const QByteArray& bytes) {
    out << tag << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

QByteArray QmFileBytes(const QList<QmMessage>& messages) {
    QByteArray body;
    // Pairs of hash and body offset; sorting puts equal hashes side by side, ordered by offset.
    std::vector<std::pair<quint32, quint32>> hashes;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        for (const QmMessage& message : messages) {
            // The size is read before this message's blocks are appended, so it is the message's
            // own start: 0 for the first one.
            hashes.emplace_back(ElfHash(message.source), quint32(body.size()));
            // Two bytes for each UTF-16 unit, so a character outside the basic plane takes four.
            QByteArray translation(message.translation.size() * 2, Qt::Uninitialized);
            qToBigEndian<quint16>(message.translation.utf16(), message.translation.size(), translation.data());
            AppendBlock(out, TranslationTag, translation);
            AppendBlock(out, SourceTextTag, QByteArray(message.source));
            AppendBlock(out, ContextTag, QByteArray(message.context));
            out << quint8(EndTag);
        }
    }
    // The hash table is searched by halving: sorted by hash.
    std::sort(hashes.begin(), hashes.end());
    QByteArray table;
    {
        QDataStream out(&table, QIODevice::WriteOnly);
        for (const auto& entry : hashes) {
            out << entry.first << entry.second;
        }
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.writeRawData(reinterpret_cast<const char*>(QmMagic), sizeof QmMagic);
    AppendBlock(out, HashesSection, table);
    AppendBlock(out, MessagesSection, body);
    return file;
}

bool WriteQmFile(const QString& path, const QList<QmMessage>& messages) {
    QFile file(path);
    const QByteArray bytes = QmFileBytes(messages);
    // Opening truncates an existing file, and a short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace lumotest
