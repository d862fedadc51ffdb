/*
 * Writes files into a temporary folder, passes them through the text and byte forms of the load
 * and save functions, and compares the bytes, the output variable and the message boxes that
 * result. A file is an optional header line followed by a body, and a load succeeds only if that
 * line matches. Failures are provoked with real conditions: missing paths, folders in place of
 * files, a 3 GiB file, an allocation limit in a child process and a lowered file size limit. A
 * recorder object catches the boxes while it is in scope, so it is created before the call under
 * test.
 */
#include "common/allocation_test_support.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/files/ptext_file.h"
#include "core/text/text_catalogue.h"
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {

const QString Header = QStringLiteral("gavoDigitalTimeSheet Save Data");
// Passed as the title for loads as well as saves, so a failed load is also titled "Failed to
// save." Tests that pass an empty QString instead expect no box at all.
const QString TitleKey = QStringLiteral("MsgFileSaveErr");

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // The marker keeps an unreadable file from comparing equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed check returns from this helper only; the test is marked as failed and the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QString Message(const char* key, const QString& path) {
    // Looks the text up in the current language, so it agrees with the English strings written out
    // in the tests only because init selects English.
    return vask::Tr(QString::fromLatin1(key)) + QStringLiteral("\n\n") + path;
}

// Lowers the largest file size this process may write, so a write fails after the file was
// opened, the way a full disk makes it fail.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. It has to
        // be ignored before the limit drops, so that the write returns an error instead.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        // Only the soft limit changes. The hard limit keeps its value, which lets the destructor
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // The limit goes back up before the old signal handler returns, so no write can meet the
        // low limit while the default action is in force.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void loadHeaderLine_data();
    void loadHeaderLine();
    void loadBytesKeepsTheBody_data();
    void loadBytesKeepsTheBody();
    void checkedLoadStopsAtTheRefusedPiece_data();
    void checkedLoadStopsAtTheRefusedPiece();
    void saveBytesWritesThemAsTheyAre_data();
    void saveBytesWritesThemAsTheyAre();
    void loadMissingFile();
    void loadMissingFileSilently();
    void loadFolderFails();
    void fileLargerThanAByteArrayIsRefused();
    void failedAllocationEndsInTheMessage();
    void failedAllocationInChild_data();
    void failedAllocationInChild();
    void saveWritesExactBytes_data();
    void saveWritesExactBytes();
    void saveReplacesLongerFile();
    void roundTripKeepsText();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void failedWriteKeepsOldFile();

private:
    // A fresh folder per test function, so each can check that nothing is left behind.
    std::unique_ptr<QTemporaryDir> tempDir;
    // Both path helpers need init to have run, since tempDir is null until then.
    QString FolderPath() const { return tempDir->path(); }
    QString PathOf(const QString& name) const { return tempDir->filePath(name); }
};

void TestTextFile::init() {
    // Qt Test calls init before each test function and each data row. Replacing the pointer
    // destroys the previous folder object, which deletes that folder with its files.
    tempDir = std::make_unique<QTemporaryDir>();
    QVERIFY(tempDir->isValid());
    // The catalogue is shared by the whole process, so the language is set anew each time instead
    // of relying on what ran before.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

void TestTextFile::loadHeaderLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    const QString h = QStringLiteral("H");
    QTest::newRow("header then LF") << QByteArray("H\nbody\nend") << h << true << "body\nend";
    // The CR before the first LF belongs to the line end and is dropped with it, while the CRLF in
    // the body stays.
    QTest::newRow("header then CRLF") << QByteArray("H\r\nline2\r\n") << h << true << "line2\r\n";
    // A matching header that ends the file without a line end still counts, and the text is empty.
    QTest::newRow("header only, no line end") << QByteArray("H") << h << true << "";
    // A null header turns the check off, so the first line is returned as part of the text.
    QTest::newRow("no header line wanted returns everything")
        << QByteArray("H\nbody") << QString() << true << "H\nbody";
    QTest::newRow("trailing space in first line") << QByteArray("H \nbody") << h << false << "";
    QTest::newRow("header differs in case") << QByteArray("h\nbody") << h << false << "";
    QTest::newRow("empty file") << QByteArray() << h << false << "";
    QTest::newRow("header is only a prefix of the line") << QByteArray("HH\nbody") << h << false << "";
    QTest::newRow("Japanese body") << QByteArray("H\n\xe3\x82\xb7\xe3\x83\xbc\xe3\x83\xb3") << h << true
                                   << QStringLiteral("シーン");
}

void TestTextFile::loadHeaderLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, header);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const QString path = PathOf(QStringLiteral("in.txt"));
    WriteBytes(path, bytes);

    lumotest::MessageBoxRecorder boxes;
    // Starts with old content, so the comparison below also shows that a failed load empties the
    // variable.
    QString out = QStringLiteral("stale");
    QCOMPARE(vask::LoadTextFile(path, header, TitleKey, out, nullptr), ok);
    QCOMPARE(out, text);
    if (ok) {
        QCOMPARE(boxes.Count(), 0);
    } else {
        QCOMPARE(boxes.Count(), 1);
        QCOMPARE(boxes.LastTitle(), QStringLiteral("Failed to save."));
        QCOMPARE(boxes.LastText(), Message("MsgFormatErr", path));
        QCOMPARE(int(boxes.Requests().last().icon), int(vask::MessageIcon::Warning));
    }
}

void TestTextFile::loadBytesKeepsTheBody_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("header then LF") << QByteArray("H\nbody\nend") << true << QByteArray("body\nend");
    QTest::newRow("header then CRLF keeps the body's CRLF")
        << QByteArray("H\r\nl2\r\n") << true << QByteArray("l2\r\n");
    // The header line is decoded, and decoding drops a leading byte-order mark.
    QTest::newRow("byte-order mark before the header")
        << QByteArray("\xef\xbb\xbfH\nbody") << true << QByteArray("body");
    QTest::newRow("byte-order mark opening the body")
        << QByteArray("H\n\xef\xbb\xbf{}") << true << QByteArray("\xef\xbb\xbf{}");
    // The length is given because the literal holds a zero byte; without it the array would stop
    // after "a". The file is 5 bytes, and 3 remain once "H" and LF are gone.
    QTest::newRow("zero byte in the body") << QByteArray("H\na\0b", 5) << true << QByteArray("a\0b", 3);
    // Only the header line is decoded in this form, so bytes that are invalid as UTF-8 do no harm
    // in the body, though they make the load fail in the header.
    QTest::newRow("body that is no UTF-8 stays undecoded")
        << QByteArray("H\n\xff\xfe") << true << QByteArray("\xff\xfe");
    QTest::newRow("header followed by a zero byte") << QByteArray("H\0\nbody", 7) << false << QByteArray();
    QTest::newRow("header that is no UTF-8") << QByteArray("H\xff\nbody") << false << QByteArray();
    QTest::newRow("other header") << QByteArray("X\nbody") << false << QByteArray();
}

void TestTextFile::loadBytesKeepsTheBody() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QByteArray, body);
    const QString path = PathOf(QStringLiteral("in.txt"));
    WriteBytes(path, bytes);

    lumotest::MessageBoxRecorder boxes;
    QByteArray out("stale");
    QCOMPARE(vask::LoadTextFileBytes(path, QStringLiteral("H"), TitleKey, out, nullptr), ok);
    QCOMPARE(out, body);
    QCOMPARE(boxes.Count(), ok ? 0 : 1);
    if (!ok)
        QCOMPARE(boxes.LastText(), Message("MsgFormatErr", path));
    // The text form is the same body, decoded.
    QString text = QStringLiteral("stale");
    QCOMPARE(vask::LoadTextFile(path, QStringLiteral("H"), TitleKey, text, nullptr), ok);
    // The expected text is decoded with an explicit size, so a zero byte in the body does not cut
    // it short.
    QCOMPARE(text, QString::fromUtf8(body.constData(), body.size()));
}

void TestTextFile::checkedLoadStopsAtTheRefusedPiece_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusedPiece");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pieces");
    // The piece counts in the cases below rest on this size, 4194304 bytes.
    constexpr int Piece = 4 << 20;
    // Five bytes short of three pieces, 12582907 in all, so the last piece is a partial one and
    // the check still runs three times.
    const QByteArray three = QByteArray(3 * Piece - 5, 'a');
    QByteArray junkInSecond = three;
    // Index 4194311 lies just inside the second piece, so the first must be accepted before the
    // second is refused.
    junkInSecond[Piece + 7] = 'x';
    const int loaded = int(vask::TextFileBytes::Loaded);
    const int refused = int(vask::TextFileBytes::Refused);
    const int failed = int(vask::TextFileBytes::Failed);
    QTest::newRow("every piece taken") << "H\n" + three << -1 << loaded << 3;
    QTest::newRow("junk at the first byte") << "H\nx" + three << 0 << refused << 1;
    QTest::newRow("junk in the second piece") << "H\n" + junkInSecond << 1 << refused << 2;
    // An empty body counts as loaded without a single call of the check.
    QTest::newRow("empty body") << QByteArray("H\n") << -1 << loaded << 0;
    // A wrong header is a failed read and not a refusal, and it is found before any piece reaches
    // the check.
    QTest::newRow("other header, nothing checked") << "X\n" + three << -1 << failed << 0;
}

// A body is handed to the check piece by piece, in order, and nothing is read past a refused piece.
void TestTextFile::checkedLoadStopsAtTheRefusedPiece() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusedPiece);
    QFETCH(int, result);
    QFETCH(int, pieces);
    const QString path = PathOf(QStringLiteral("in.txt"));
    WriteBytes(path, bytes);

    lumotest::MessageBoxRecorder boxes;
    QByteArray seen;
    int calls = 0;
    // Returning false refuses the piece. The bytes are copied during the call, so the test does
    // not depend on how long the pointer stays valid.
    const vask::BodyPieceCheck check = [&](const char* data, qsizetype size) {
        ++calls;
        const QByteArray piece(data, int(size));
        seen += piece;
        return !piece.contains('x');
    };
    QByteArray body("stale");
    QCOMPARE(int(vask::LoadTextFileBytesChecked(path, QStringLiteral("H"), TitleKey, body, check, nullptr)), result);
    // The count shows where reading stopped: junk in the second of three pieces must end after 2
    // calls.
    QCOMPARE(calls, pieces);
    if (result == int(vask::TextFileBytes::Loaded)) {
        // Skips the two bytes of "H" and LF. The joined pieces must equal the body too, so none is
        // missing, repeated or out of order.
        QCOMPARE(body, bytes.mid(2));
        QCOMPARE(seen, body);
    } else {
        // After a refusal the pieces already accepted are not handed over, and the old content is
        // gone as well.
        QVERIFY(body.isEmpty());
    }
    if (refusedPiece >= 0)
        QVERIFY(seen.contains('x'));
    // A refusal is the caller's to report; a failed read warns as it always did.
    QCOMPARE(boxes.Count(), result == int(vask::TextFileBytes::Failed) ? 1 : 0);
}

void TestTextFile::saveBytesWritesThemAsTheyAre_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("header and body") << "H" << QByteArray("a\r\nb") << QByteArray("H\na\r\nb");
    // A null header writes no line at all, whereas "H" with an empty body still writes its LF.
    QTest::newRow("no header line") << QString() << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("empty body") << "H" << QByteArray() << QByteArray("H\n");
    QTest::newRow("zero byte") << "H" << QByteArray("a\0b", 3) << QByteArray("H\na\0b", 5);
    QTest::newRow("Japanese header") << QStringLiteral("ヘ") << QByteArray("x") << QByteArray("\xe3\x83\x98\nx");
}

void TestTextFile::saveBytesWritesThemAsTheyAre() {
    QFETCH(QString, header);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, bytes);
    const QString path = PathOf(QStringLiteral("out.txt"));
    QVERIFY(vask::SaveTextFileBytes(path, header, TitleKey, body, nullptr));
    QCOMPARE(ReadBytes(path), bytes);
    // The folder must hold the target alone, so a temporary file left over from saving would show
    // up here.
    QCOMPARE(QDir(FolderPath()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

void TestTextFile::loadMissingFile() {
    // A relative path is reported made absolute against the current folder.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(FolderPath()));
    lumotest::MessageBoxRecorder boxes;
    QString out = QStringLiteral("stale");
    const bool ok = vask::LoadTextFile(QStringLiteral("missing.lumo"), Header, TitleKey, out, nullptr);
    // Put back before the checks, because a failing QVERIFY returns at once and would leave later
    // tests running in a folder that is about to be deleted.
    QDir::setCurrent(previous);
    QVERIFY(!ok);
    QVERIFY(out.isEmpty());
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), QStringLiteral("Unable to open file.\n\n") + PathOf(QStringLiteral("missing.lumo")));
}

// A sparse file of 3 GiB takes no disk and no memory; it once read as an empty body.
void TestTextFile::fileLargerThanAByteArrayIsRefused() {
    const QString path = PathOf(QStringLiteral("huge.lumo"));
    {
        // The inner block closes the file, which writes out the buffered header before the loads
        // below read it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(Header.toUtf8() + '\n') > 0);
        // That is 3221225472 bytes, more than the 2147483647 a signed 32-bit size can hold. The
        // cast comes before the shift because the result would overflow an int.
        if (!file.resize(qint64(3) << 30))
            QSKIP("no sparse file of 3 GiB here");
    }
    lumotest::MessageBoxRecorder boxes;
    QByteArray body("stale");
    QVERIFY(!vask::LoadTextFileBytes(path, Header, TitleKey, body, nullptr));
    QVERIFY(body.isEmpty());
    QString text = QStringLiteral("stale");
    QVERIFY(!vask::LoadTextFile(path, Header, TitleKey, text, nullptr));
    QVERIFY(text.isEmpty());
    // One box for each of the two loads, both of them reporting a file that could not be opened.
    QCOMPARE(boxes.Count(), 2);
    QCOMPARE(boxes.LastText(), Message("MsgFileOpenErr", path));
}

// Runs the rows below in a child process in which no single allocation above 4 MiB succeeds.
void TestTextFile::failedAllocationEndsInTheMessage() {
    if (!lumotest::CanMeasureAllocations())
        QSKIP("the allocation limit is set through the address sanitizer");
    // Keeps a child that reaches this function from starting a child of its own.
    if (lumotest::IsAllocationLimitedChild())
        QSKIP("runs in the parent only");
    QString output;
    const int exitCode = lumotest::RunUnderAllocationLimit(QStringLiteral("failedAllocationInChild"), 4, output);
    QVERIFY2(exitCode == 0, qPrintable(output));
    // Skipped rows would also end with exit code 0, so a PASS line is required to show that a row
    // really ran in the child.
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestTextFile::failedAllocationInChild(")), qPrintable(output));
}

void TestTextFile::failedAllocationInChild_data() {
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<bool>("bytesRead");
    // The bytes fit, their text (two bytes a character) does not.
    QTest::newRow("3 MiB") << 3 << true;
    // Too large even as bytes, so both forms of the load fail.
    QTest::newRow("6 MiB") << 6 << false;
}

void TestTextFile::failedAllocationInChild() {
    QFETCH(int, megabytes);
    QFETCH(bool, bytesRead);
    if (!lumotest::IsAllocationLimitedChild())
        QSKIP("runs in a child process under an allocation limit");
    const QString path = PathOf(QStringLiteral("big.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(Header.toUtf8() + '\n') > 0);
        // Written in steps of 1 MiB, so that the test's own buffers stay below the allocation
        // limit.
        const QByteArray piece(1 << 20, 'x');
        for (int i = 0; i < megabytes; ++i)
            QVERIFY(file.write(piece) == piece.size());
    }
    lumotest::MessageBoxRecorder boxes;
    QByteArray body;
    QCOMPARE(vask::LoadTextFileBytes(path, Header, TitleKey, body, nullptr), bytesRead);
    // For the 3 MiB row this is 3 << 20, or 3145728 bytes; decoded at two bytes a character it
    // would need 6291456, above the limit of 4194304.
    QCOMPARE(body.size(), bytesRead ? megabytes << 20 : 0);
    body = QByteArray();
    QString text = QStringLiteral("stale");
    QVERIFY(!vask::LoadTextFile(path, Header, TitleKey, text, nullptr));
    QVERIFY(text.isEmpty());
    // At 3 MiB only the text load warns, which makes 1 box; at 6 MiB both loads warn, which makes
    // 2.
    QCOMPARE(boxes.Count(), bytesRead ? 1 : 2);
    QCOMPARE(boxes.LastText(), Message("MsgFileOpenErr", path));
}

void TestTextFile::loadMissingFileSilently() {
    QString out;
    // The guard of the test harness fails the test if any box appears.
    QVERIFY(!vask::LoadTextFile(PathOf(QStringLiteral("missing.lumo")), Header, QString(), out, nullptr));
    // The second silent case fails on the header and not on opening, so both kinds of load failure
    // are covered.
    WriteBytes(PathOf(QStringLiteral("bad.lumo")), "other\n");
    QVERIFY(!vask::LoadTextFile(PathOf(QStringLiteral("bad.lumo")), Header, QString(), out, nullptr));
}

void TestTextFile::loadFolderFails() {
    QVERIFY(QDir(FolderPath()).mkpath(QStringLiteral("project.lumo")));
    lumotest::MessageBoxRecorder boxes;
    QString out;
    QVERIFY(!vask::LoadTextFile(PathOf(QStringLiteral("project.lumo")), Header, TitleKey, out, nullptr));
    QVERIFY(out.isEmpty());
    // A folder is reported as a file that cannot be opened, not as a wrong format.
    QCOMPARE(boxes.LastText(), Message("MsgFileOpenErr", PathOf(QStringLiteral("project.lumo"))));
}

void TestTextFile::saveWritesExactBytes_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("header and text, nothing added after") << "H"
                                                          << "abc" << QByteArray("H\nabc");
    QTest::newRow("no header line") << QString() << "abc" << QByteArray("abc");
    QTest::newRow("line ends are not translated") << "H"
                                                  << "a\r\nb\n"
                                                  << QByteArray("H\na\r\nb\n");
    QTest::newRow("UTF-8 without byte-order mark")
        << "H" << QStringLiteral("カット") << QByteArray("H\n\xe3\x82\xab\xe3\x83\x83\xe3\x83\x88");
    QTest::newRow("empty text") << "H" << QString() << QByteArray("H\n");
}

void TestTextFile::saveWritesExactBytes() {
    QFETCH(QString, header);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QString path = PathOf(QStringLiteral("out.txt"));
    QVERIFY(vask::SaveTextFile(path, header, TitleKey, text, nullptr));
    QCOMPARE(ReadBytes(path), bytes);
}

void TestTextFile::saveReplacesLongerFile() {
    const QString path = PathOf(QStringLiteral("long.txt"));
    // The new content is only 5 bytes, so any of the 4096 old ones left behind would show in the
    // comparison.
    WriteBytes(path, QByteArray(4096, 'x'));
    QVERIFY(vask::SaveTextFile(path, QStringLiteral("H"), TitleKey, QStringLiteral("abc"), nullptr));
    QCOMPARE(ReadBytes(path), QByteArray("H\nabc"));
}

void TestTextFile::roundTripKeepsText() {
    const QString path = PathOf(QStringLiteral("round.lumo"));
    // Mixes LF with CRLF and holds a full-width digit and backslash escapes. The escapes are plain
    // characters to these functions and must come back undecoded.
    const QString text = QStringLiteral("{\n  \"scene\": \"シーン１\",\r\n  \"memo\": \"\\u3000\\t\"\n}");
    QVERIFY(vask::SaveTextFile(path, Header, TitleKey, text, nullptr));
    QString out;
    QVERIFY(vask::LoadTextFile(path, Header, TitleKey, out, nullptr));
    QCOMPARE(out, text);
}

void TestTextFile::failedSaveKeepsOldFile_data() {
    QTest::addColumn<QString>("target");
    // Tests run as root, so a read-only folder would not stop the write; these paths fail for
    // everyone.
    QTest::newRow("parent is a regular file") << QStringLiteral("plain/project.lumo");
    QTest::newRow("a folder stands where the file goes") << QStringLiteral("folder");
}

void TestTextFile::failedSaveKeepsOldFile() {
    QFETCH(QString, target);
    WriteBytes(PathOf(QStringLiteral("plain")), "old content");
    QVERIFY(QDir(FolderPath()).mkpath(QStringLiteral("folder")));
    const QString path = PathOf(target);

    lumotest::MessageBoxRecorder boxes;
    QVERIFY(!vask::SaveTextFile(path, Header, TitleKey, QStringLiteral("new"), nullptr));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("Failed to save."));
    // Both targets fail before any content is written, which gives the open message;
    // failedWriteKeepsOldFile gets the save message instead.
    QCOMPARE(boxes.LastText(), Message("MsgFileOpenErr", path));
    QCOMPARE(ReadBytes(PathOf(QStringLiteral("plain"))), QByteArray("old content"));
    QVERIFY(QFileInfo(PathOf(QStringLiteral("folder"))).isDir());
    // No temporary file is left beside the target.
    QCOMPARE(QDir(FolderPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
}

void TestTextFile::failedWriteKeepsOldFile() {
    const QString path = PathOf(QStringLiteral("project.lumo"));
    const QByteArray old = "gavoDigitalTimeSheet Save Data\n{\"old\": true}";
    WriteBytes(path, old);

    lumotest::MessageBoxRecorder boxes;
    bool saved = true;
    {
        // The 100000 characters far exceed 1024 bytes, so the write fails partway. The limit
        // covers the whole process, so the block ends right after the save, before the checks run.
        const ScopedFileSizeLimit limit(1024);
        saved = vask::SaveTextFile(path, Header, TitleKey, QString(100000, QLatin1Char('x')), nullptr);
    }
    QVERIFY(!saved);
    // The old bytes must be intact, although the failure came after writing had begun.
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), Message("MsgFileSaveErr", path));
    QCOMPARE(QDir(FolderPath()).entryList(QDir::Files), QStringList{QStringLiteral("project.lumo")});

    // Silently on the worker thread's terms.
    {
        const ScopedFileSizeLimit limit(1024);
        // The same failure with an empty title key, so the box count below must still be the 1
        // from the first save.
        saved = vask::SaveTextFile(path, Header, QString(), QString(100000, QLatin1Char('x')), nullptr);
    }
    QVERIFY(!saved);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(ReadBytes(path), old);
}

LUMO_TEST_MAIN(TestTextFile)
#include "tst_text_file.moc"
