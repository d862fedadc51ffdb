// Built as release builds are (QT_NO_DEBUG): there Qt leaves the source position out of a log
// message unless the build asks for it, and the log pattern printed "unknown" for it.
#ifndef QT_NO_DEBUG
#error "this test checks the log lines of a release build"
#endif

#include "app/start_up.h"
#include "common/test_main.h"

namespace {

QStringList lines;

void KeepLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    lines.append(qFormatLogMessage(type, context, message));
}

} // namespace

class TestLogLines : public QObject {
    Q_OBJECT

private slots:
    void lineNamesItsSource();
};

void TestLogLines::lineNamesItsSource() {
    qSetMessagePattern(QString::fromLatin1(application::LogMessagePattern));
    const QtMessageHandler previous = qInstallMessageHandler(&KeepLine);
    const int line = __LINE__ + 1;
    qWarning("a line to find");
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

LUMO_TEST_MAIN(TestLogLines)
#include "tst_log_lines.moc"
