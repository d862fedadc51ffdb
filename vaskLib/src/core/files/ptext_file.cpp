#include "core/files/ptext_file.h"

#include "core/base/pmessage_box.h"
#include "core/text/text_catalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vask {

namespace {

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

bool LoadTextFile(const QString& path, const QString& headerLine, const QString& titleKey, QString& text,
                  QWidget* parent) {
    text.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
        return false;
    }
    if (!headerLine.isEmpty()) {
        // Decoded with its size: a byte 0 must not end the line early.
        const QByteArray lineBytes = WithoutLineEnd(file.readLine());
        const QString firstLine = QString::fromUtf8(lineBytes.constData(), lineBytes.size());
        if (firstLine != headerLine) {
            file.close();
            WarnAboutFile(titleKey, QStringLiteral("MsgFormatErr"), path, parent);
            return false;
        }
    }
    // Decoded with its size, so that a byte 0 reaches the caller's parser instead of silently
    // ending the text.
    const QByteArray body = file.readAll();
    text = QString::fromUtf8(body.constData(), body.size());
    file.close();
    return true;
}

bool SaveTextFile(const QString& path, const QString& headerLine, const QString& titleKey, const QString& text,
                  QWidget* parent) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileOpenErr"), path, parent);
        return false;
    }
    QByteArray bytes;
    if (!headerLine.isEmpty()) {
        bytes = headerLine.toUtf8() + '\n';
    }
    bytes += text.toUtf8();
    // QSaveFile writes beside the target and renames only on commit; without a commit the
    // temporary file is dropped, so a failed write leaves the old file whole.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        WarnAboutFile(titleKey, QStringLiteral("MsgFileSaveErr"), path, parent);
        return false;
    }
    return true;
}

} // namespace vask
