#include "core/files/ptext_file.h"

#include "core/base/pmessage_box.h"
#include "core/text/text_catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <new>

namespace vask {

namespace {

// About the most a QByteArray holds: its size is an int, and its header shares the allocation.
constexpr qint64 MaxBodyBytes = std::numeric_limits<int>::max() - 64;
// What a body is read in: large enough that the reads cost nothing beside the parse.
constexpr qint64 PieceBytes = qint64(4) << 20;

void WarnAboutFile(const QString& titleKey, const QString& messageKey, const QString& path, QWidget* parent) {
    if (titleKey.isEmpty()) {
        return;
    }
    const TextCatalogue& catalogue = TextCatalogue::Instance();
    const QString text = catalogue.Text(messageKey) + QStringLiteral("\n\n") + QFileInfo(path).absoluteFilePath();
    ShowMessage(MessageIcon::Warning, catalogue.Text(titleKey), text, parent);
}

QByteArray WithoutLineEnd(QByteArray line) {
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    return line;
}

} // namespace

TextFileBytes LoadTextFileBytesChecked(const QString& path, const QString& headerLine, const QString& titleKey,
                                       QByteArray& body, const BodyPieceCheck& check, QWidget* parent) {
    body.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
        return TextFileBytes::Failed;
    }
    if (!headerLine.isEmpty()) {
        // Decoded with its size: a byte 0 must not end the line early.
        const QByteArray lineBytes = WithoutLineEnd(file.readLine());
        const QString firstLine = QString::fromUtf8(lineBytes.constData(), lineBytes.size());
        if (firstLine != headerLine) {
            file.close();
            WarnAboutFile(titleKey, QStringLiteral("MsgFormatErr"), path, parent);
            return TextFileBytes::Failed;
        }
    }
    // A file larger than a byte array can hold reads as nothing at all, and memory may run out
    // before: both are a file that cannot be opened, never an empty one or an abort.
    const qint64 expected = file.isSequential() ? -1 : file.size() - file.pos();
    TextFileBytes result = expected <= MaxBodyBytes ? TextFileBytes::Loaded : TextFileBytes::Failed;
    if (result == TextFileBytes::Loaded) {
        try {
            if (expected >= 0) {
                // Allocated once at full size; the pages of a body refused early are never touched.
                body.resize(int(expected));
                qint64 done = 0;
                while (done < expected) {
                    const qint64 got = file.read(body.data() + done, std::min(PieceBytes, expected - done));
                    if (got <= 0)
                        break;
                    if (check && !check(body.constData() + done, got)) {
                        result = TextFileBytes::Refused;
                        break;
                    }
                    done += got;
                }
                // A file that shrank or grew while it was read is no body to trust.
                char more;
                if (result == TextFileBytes::Loaded && (done != expected || file.read(&more, 1) > 0))
                    result = TextFileBytes::Failed;
            } else {
                QByteArray piece;
                while (!(piece = file.read(PieceBytes)).isEmpty()) {
                    if (check && !check(piece.constData(), piece.size())) {
                        result = TextFileBytes::Refused;
                        break;
                    }
                    if (body.size() > MaxBodyBytes - piece.size()) {
                        result = TextFileBytes::Failed;
                        break;
                    }
                    body += piece;
                }
            }
        } catch (const std::bad_alloc&) {
            result = TextFileBytes::Failed;
        }
    }
    file.close();
    if (result != TextFileBytes::Loaded)
        body = QByteArray();
    if (result == TextFileBytes::Failed)
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
    return result;
}

bool LoadTextFileBytes(const QString& path, const QString& headerLine, const QString& titleKey, QByteArray& body,
                       QWidget* parent) {
    return LoadTextFileBytesChecked(path, headerLine, titleKey, body, BodyPieceCheck(), parent) ==
           TextFileBytes::Loaded;
}

bool LoadTextFile(const QString& path, const QString& headerLine, const QString& titleKey, QString& text,
                  QWidget* parent) {
    text.clear();
    QByteArray body;
    if (!LoadTextFileBytes(path, headerLine, titleKey, body, parent))
        return false;
    // Decoded with its size, so that a byte 0 reaches the caller's parser instead of silently
    // ending the text. A body of more than about a thousand million characters has no QString.
    try {
        text = QString::fromUtf8(body.constData(), body.size());
    } catch (const std::bad_alloc&) {
        text = QString();
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
        return false;
    }
    return true;
}

bool SaveTextFileBytes(const QString& path, const QString& headerLine, const QString& titleKey, const QByteArray& body,
                       QWidget* parent) {
    return SaveTextFileStreamed(
        path, headerLine, titleKey, [&body](QIODevice& file) { return file.write(body) == body.size(); }, parent);
}

bool SaveTextFileStreamed(const QString& path, const QString& headerLine, const QString& titleKey,
                          const std::function<bool(QIODevice&)>& writeBody, QWidget* parent) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
        return false;
    }
    const QByteArray header = headerLine.isEmpty() ? QByteArray() : headerLine.toUtf8() + '\n';
    // QSaveFile writes beside the target and renames only on commit; without a commit the
    // temporary file is dropped, so a failed write leaves the old file whole.
    if (file.write(header) != header.size() || !writeBody(file) || !file.commit()) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileSaveErr"), path, parent);
        return false;
    }
    return true;
}

bool SaveTextFile(const QString& path, const QString& headerLine, const QString& titleKey, const QString& text,
                  QWidget* parent) {
    return SaveTextFileBytes(path, headerLine, titleKey, text.toUtf8(), parent);
}

} // namespace vask
