#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class QWidget;

namespace vask {

// Reads a whole UTF-8 text file. With a header line, the first line (ended by "\n" or "\r\n") must
// equal it exactly, and only what follows it is returned. On failure a warning box titled with the
// catalogue text of titleKey names the file (none when titleKey is empty), text stays empty and the
// result is false.
bool LoadTextFile(const QString& path, const QString& headerLine, const QString& titleKey, QString& text,
                  QWidget* parent);
// LoadTextFile with the same checks and warnings, handing over the body undecoded, exactly as
// stored, for a parser that reads UTF-8 itself; body stays empty on failure.
bool LoadTextFileBytes(const QString& path, const QString& headerLine, const QString& titleKey, QByteArray& body,
                       QWidget* parent);

// Told each piece of a body as soon as it is read, in order; false once the bytes read so far can
// no longer begin a body the caller takes.
using BodyPieceCheck = std::function<bool(const char* data, qsizetype size)>;

enum class TextFileBytes {
    Loaded,
    // The file could not be read, or its header line is another; the warning was shown.
    Failed,
    // The check refused a piece: nothing more was read and no warning was shown.
    Refused,
};

// LoadTextFileBytes reading the body in pieces of a few megabytes, each handed to `check` as it
// arrives, so that a large file of junk is refused after its first bytes instead of after all of
// them. The body is held once, in one allocation; it stays empty unless Loaded.
TextFileBytes LoadTextFileBytesChecked(const QString& path, const QString& headerLine, const QString& titleKey,
                                       QByteArray& body, const BodyPieceCheck& check, QWidget* parent);

// Writes the header line and "\n" (unless the header line is empty), then the text, as UTF-8 with no
// translation of line ends. The file is replaced only once everything is on disk: on any failure
// the old file stays as it was, a warning box is shown (unless titleKey is empty) and the result is
// false. Safe on a worker thread when titleKey is empty.
bool SaveTextFile(const QString& path, const QString& headerLine, const QString& titleKey, const QString& text,
                  QWidget* parent);
// SaveTextFile for a body that is UTF-8 already, written as it is.
bool SaveTextFileBytes(const QString& path, const QString& headerLine, const QString& titleKey, const QByteArray& body,
                       QWidget* parent);
// SaveTextFileBytes for a body that `writeBody` writes into the file piece by piece, so that a large
// one is never held whole; it returns false when a write failed, which fails the save.
bool SaveTextFileStreamed(const QString& path, const QString& headerLine, const QString& titleKey,
                          const std::function<bool(QIODevice&)>& writeBody, QWidget* parent);

} // namespace vask
