// Any bytes as a text file with and without a header line: loading never fails on content alone
// without a header, returns exactly the bytes after the header line, warns exactly when it fails,
// and what it returns saves and loads back unchanged.
#include "core/base/pmessage_box.h"
#include "core/files/ptext_file.h"
#include "fuzz_support.h"

namespace {

// The header of project files; any fixed line reaches the same paths.
const QString HeaderLine = QStringLiteral("gavoDigitalTimeSheet Save Data");
int boxesShown = 0;

// The bytes after the first line when it is the header line (ended by "\n", "\r\n" or the end of
// the file, after a byte-order mark that an editor may have put in); false when the first line is
// something else.
bool BodyAfterHeader(const QByteArray& bytes, QByteArray& body) {
    const QByteArray header = HeaderLine.toUtf8();
    const int lineEnd = bytes.indexOf('\n');
    QByteArray firstLine = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    if (lineEnd >= 0 && firstLine.endsWith('\r')) {
        firstLine.chop(1);
    }
    if (firstLine.startsWith("\xef\xbb\xbf")) {
        firstLine.remove(0, 3);
    }
    if (firstLine != header) {
        return false;
    }
    body = lineEnd < 0 ? QByteArray() : bytes.mid(lineEnd + 1);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    vask::SetMessageBoxHandler([](const vask::MessageBoxRequest&) {
        ++boxesShown;
        return int(vask::OkButton);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = vaskfuzz::ScratchPath(QStringLiteral("input.txt"));
    static const QString copyPath = vaskfuzz::ScratchPath(QStringLiteral("copy.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    vaskfuzz::WriteFile(path, data, size);

    for (const QString& header : {QString(), HeaderLine}) {
        boxesShown = 0;
        QString text = QStringLiteral("stale");
        const bool loaded = vask::LoadTextFile(path, header, QStringLiteral("TitleLoad"), text, nullptr);
        vaskfuzz::Expect(boxesShown == (loaded ? 0 : 1), "one warning exactly when loading fails");
        if (!loaded) {
            vaskfuzz::Expect(text.isEmpty(), "no text after a failed load");
            vaskfuzz::Expect(!header.isEmpty(), "a file without a header line always loads");
            QByteArray ignored;
            vaskfuzz::Expect(!BodyAfterHeader(bytes, ignored), "a file with the header line loads");
            continue;
        }
        QByteArray body = bytes;
        if (!header.isEmpty()) {
            vaskfuzz::Expect(BodyAfterHeader(bytes, body), "only a file with the header line loads");
        }
        vaskfuzz::Expect(text == QString::fromUtf8(body.constData(), body.size()),
                         "the text is the body after the header line");

        vaskfuzz::Expect(vask::SaveTextFile(copyPath, header, QString(), text, nullptr), "the text saves");
        QString again;
        vaskfuzz::Expect(vask::LoadTextFile(copyPath, header, QString(), again, nullptr), "the saved file loads");
        // The decoder drops a byte-order mark at the start, so a text beginning with U+FEFF loses it.
        const bool leadingMark = text.startsWith(QChar(0xFEFF));
        vaskfuzz::Expect(again == (leadingMark ? text.mid(1) : text), "the saved text loads back unchanged");
    }
    return 0;
}
