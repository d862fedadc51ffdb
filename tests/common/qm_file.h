#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lumotest {

// One message of a Qt translation catalogue.
struct QmMessage {
    const char* context;
    const char* source;
    QString translation;
};

// The bytes of a compiled Qt catalogue (.qm) holding the messages, as the toolkit's lrelease would
// write them, so a test carries its own translation without the tools or the system's files.
QByteArray QmFileBytes(const QList<QmMessage>& messages);

// Writes QmFileBytes to path; false when the file cannot be written.
bool WriteQmFile(const QString& path, const QList<QmMessage>& messages);

} // namespace lumotest
