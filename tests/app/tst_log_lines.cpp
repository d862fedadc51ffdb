// Built as release builds are (QT_NO_DEBUG): there Qt leaves the source position out of a log
// message unless the build asks for it, and the log pattern printed "unknown" for it.
#ifndef QT_NO_DEBUG
#error "this test checks the log lines of a release build"
#endif

#include "app/start_up.h"
#include "common/test_main.h"
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Kept outside the test class because a message handler is a plain function pointer and can carry
// no state of its own.
QStringList lines;

// Formats with the pattern in force when the message arrives, so the pattern has to be set before
// the message is logged.
void KeepLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    lines.append(qFormatLogMessage(type, context, message));
}

// Sends what the process writes to the standard error into a file until it is read.
class StandardErrorCapture {
public:
    // The file is opened first, since it has no descriptor before that. The flush sends text
    // already buffered to the old target, and dup() keeps that target so that Restore() can put it
    // back.
    StandardErrorCapture() {
        file.open();
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
    }
    // Covers a capture that goes out of scope without being read.
    ~StandardErrorCapture() { Restore(); }
    // A copy would hold the same saved descriptor and close it a second time.
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Restores first, which flushes the last text into the file. A second QFile opened by name
    // reads from the start, wherever the writing stopped.
    QString Read() {
        Restore();
        QFile written(file.fileName());
        written.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(written.readAll());
    }

private:
    // Read() and the destructor both come here; the -1 left by the first call makes the second one
    // do nothing.
    void Restore() {
        if (saved < 0)
            return;
        // Flushed while descriptor 2 still points at the file, or buffered text would come out on
        // the restored target.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }

    QTemporaryFile file;
    int saved = -1;
};

} // namespace

class TestLogLines : public QObject {
    Q_OBJECT

private slots:
    void lineNamesItsSource();
    void placeIsWrittenOnlyWhenKnown_data();
    void placeIsWrittenOnlyWhenKnown();
};

void TestLogLines::lineNamesItsSource() {
    qSetMessagePattern(QString::fromLatin1(application::LogMessagePattern));
    const QtMessageHandler previous = qInstallMessageHandler(&KeepLine);
    // Has to stay directly above the qWarning(), as the expected line number is this line plus
    // one.
    const int line = __LINE__ + 1;
    qWarning("a line to find");
    // The handler goes back before the first check, because a failing check returns from the test
    // at once.
    qInstallMessageHandler(previous);
    qSetMessagePattern(QString());
    QCOMPARE(lines.size(), 1);
    const QString text = lines.first();
    QVERIFY2(!text.contains(QStringLiteral("unknown")), qPrintable(text));
    QVERIFY2(text.startsWith(QStringLiteral("*** [")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("] [warning] [")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("tst_log_lines.cpp: ")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("lineNamesItsSource(): %1] a line to find").arg(line)), qPrintable(text));
}

void TestLogLines::placeIsWrittenOnlyWhenKnown_data() {
    // A null file or function is what Qt's own messages carry in a release build of Qt.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<bool>("info");
    QTest::addColumn<QString>("message");
    // What follows the thread id.
    QTest::addColumn<QString>("written");
    // Default-constructed, so isNull() holds and the logger gets a null pointer; QByteArray("") is
    // empty but not null.
    const QByteArray none;
    // clang-format off
    QTest::newRow("Qt's own warning, no place")
        << none << 0 << none << false
        << "QStandardPaths: XDG_RUNTIME_DIR not set" << "QStandardPaths: XDG_RUNTIME_DIR not set";
    QTest::newRow("no place, info")
        << none << 0 << none << true << "started" << "started";
    QTest::newRow("empty file and function")
        << QByteArray("") << 0 << QByteArray("") << false << "a line" << "a line";
    // The message itself looks like a missing place, so removing that text wherever it occurs
    // would damage it.
    QTest::newRow("no place, the message quotes the missing place")
        << none << 0 << none << false << "[unknown: unknown(): 0] said" << "[unknown: unknown(): 0] said";
    QTest::newRow("no place, empty message")
        << none << 0 << none << false << "" << "";
    // The function goes in with its return type, "void application::InstallLogLines()", and is
    // expected in the line without it.
    QTest::newRow("a place of our code")
        << QByteArray("app/start_up.cpp") << 12 << QByteArray("void application::InstallLogLines()") << false
        << "a line" << "[app/start_up.cpp: application::InstallLogLines(): 12] a line";
    QTest::newRow("a line alone is a place")
        << none << 7 << none << false << "a line" << "[unknown: unknown(): 7] a line";
    // clang-format on
}

// Through the handler the program installs, as its messages and Qt's reach the log.
void TestLogLines::placeIsWrittenOnlyWhenKnown() {
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QByteArray, function);
    QFETCH(bool, info);
    QFETCH(QString, message);
    QFETCH(QString, written);
    // A null array becomes a null pointer and an empty one a pointer to "", which keeps those two
    // rows of the table apart.
    const char* const fileName = file.isNull() ? nullptr : file.constData();
    const char* const functionName = function.isNull() ? nullptr : function.constData();
    // Puts Qt's default handler in place before InstallLogLines() runs and keeps the test
    // library's handler for later.
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    QString text;
    {
        StandardErrorCapture capture;
        application::InstallLogLines();
        const QMessageLogger logger(fileName, line, functionName);
        if (info)
            logger.info("%s", qPrintable(message));
        else
            logger.warning("%s", qPrintable(message));
        qInstallMessageHandler(previous);
        qSetMessagePattern(QString());
        text = capture.Read();
    }
    // For "*** [12:34:56.789] [warning] [4242] a line" and its newline, the group captures "a
    // line". The dot matches no newline, so exactly one line must have been written.
    const QRegularExpression layout(
        QStringLiteral("^\\*\\*\\* \\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d\\] \\[%1\\] \\[\\d+\\] (.*)\\n$")
            .arg(info ? QStringLiteral("info") : QStringLiteral("warning")));
    const QRegularExpressionMatch match = layout.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(1), written);
}

LUMO_TEST_MAIN(TestLogLines)
#include "tst_log_lines.moc"
