/*
 * Starts real child processes through /bin/sh and checks what they receive, then checks how
 * desktop URLs reach an opener and how version texts are cut. A child reports by writing into a
 * file in a temporary folder, and the test reads that file back. After a waiting call the file is
 * read at once; after a call that does not wait it is polled, with a missing file reading as empty
 * text. Environment changes belong to the whole process, so the tests use variable names of their
 * own and remove old output before each further run.
 */
#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/platform/penvironment.h"
#include "core/platform/pprocess.h"
#include "core/platform/pversion.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <memory>

namespace {

// A stand-in for an outside program: writes each argument it receives on its own line, in
// brackets, into the file named by its first argument.
const QString Shell = QStringLiteral("/bin/sh");
// The output name is shifted away before the loop, so only the arguments under test are printed.
// The quotes around $@ keep an argument with spaces in one piece, and with no arguments at all the
// file is created empty.
const QString WriteArgs = QStringLiteral("out=$1; shift; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"");

QStringList StandInArguments(const QString& outFile, const QStringList& arguments) {
    return QStringList{QStringLiteral("-c"), WriteArgs, QStringLiteral("stand-in"), outFile} + arguments;
}

// A file that cannot be opened gives a null string, which compares equal to an empty one. Polling
// can therefore start before the child has created its file.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Shell lines that write the variable's value in brackets, or "unset".
QString PrintVariable(const QByteArray& name) {
    // ${NAME+x} expands to x whenever the variable is set, even to nothing, so an empty value
    // prints "[]" and stays distinct from "unset". Both %1 marks take the name; arg() leaves %s
    // alone because only a percent sign with a digit is a place marker. No newline follows the
    // value.
    return QStringLiteral("if [ -n \"${%1+x}\" ]; then printf '[%s]' \"$%1\"; else printf unset; fi")
        .arg(QString::fromLatin1(name));
}

// A shell command that writes what PrintVariable prints into the file $0.
QString WriteVariable(const QByteArray& name) {
    // The braces make the redirection cover the whole if statement. The file is $0 here, so
    // callers pass it directly after the script, without the filler word StandInArguments needs.
    return QStringLiteral("{ %1; } > \"$0\"").arg(PrintVariable(name));
}

// A stand-in for the desktop's opener in folder: writes its arguments as the stand-in above does,
// then the variable as PrintVariable does, into folder/opened.txt, which appears whole.
bool PlaceOpener(const QString& folder, const QByteArray& variable) {
    // The file name has to be exactly the command that is looked up on the PATH.
    QFile script(QDir(folder).filePath(QStringLiteral("xdg-open")));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // The path is pasted between single quotes in the script, so it must not contain a single
    // quote itself.
    const QByteArray out = QFile::encodeName(QDir(folder).filePath(QStringLiteral("opened.txt")));
    // All output goes to opened.txt.part first and is then renamed within the same folder, so a
    // polling reader sees either no file or the finished one, never the arguments without the
    // variable.
    script.write("#!/bin/sh\n{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; " + PrintVariable(variable).toUtf8() +
                 "; } > '" + out + ".part'\nmv '" + out + ".part' '" + out + "'\n");
    // Closing flushes the text and ends the write access; Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    // Without the execute permission the PATH lookup would pass this file over.
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestProcessAndVersion : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first and then calls its partner once for each row, so
    // the two names must stay in step.
    void argumentsArriveWhole_data();
    void argumentsArriveWhole();
    void startWithoutWaiting();
    void waitBlocksUntilTheEnd();
    void waitFromWorkerThread();
    void missingProgram_data();
    void missingProgram();
    void startedProgramsGetTheUsersVariables_data();
    void startedProgramsGetTheUsersVariables();
    void desktopUrlsOpenWithTheUsersVariables();
    void versionFromTheBuild();
    void shortenedVersion_data();
    void shortenedVersion();
};

void TestProcessAndVersion::argumentsArriveWhole_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("received");
    QTest::newRow("script path with a space") << QStringList{"-m", "-r", "/tmp/After Effects/build script.jsx"}
                                              << "[-m]\n[-r]\n[/tmp/After Effects/build script.jsx]\n";
    // No shell may interpret the arguments on the way: $HOME and the backticks have to arrive as
    // typed, not as a folder name and a command's output.
    QTest::newRow("quotes and shell characters")
        << QStringList{"a\"b", "'c'", "$HOME;`x`"} << "[a\"b]\n['c']\n[$HOME;`x`]\n";
    // An empty argument must still count as one: it prints "[]" and a newline, whereas a dropped
    // argument would leave the file empty.
    QTest::newRow("empty argument") << QStringList{""} << "[]\n";
    // ReadText decodes UTF-8, so this row passes only if the child got the name as UTF-8 bytes.
    QTest::newRow("Japanese") << QStringList{QStringLiteral("シーン 1.xdts")} << QStringLiteral("[シーン 1.xdts]\n");
}

void TestProcessAndVersion::argumentsArriveWhole() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, received);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // The last parameter asks for waiting, which is why the file can be read on the next line
    // without polling.
    QVERIFY(vask::RunProcess(Shell, StandInArguments(out, arguments), true));
    QCOMPARE(ReadText(out), received);
}

void TestProcessAndVersion::startWithoutWaiting() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    QVERIFY(vask::RunProcess(Shell, StandInArguments(out, {QStringLiteral("exchange file.xdts")}), false));
    // The call may return before the shell has written anything, so the comparison is retried for
    // up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(out), QStringLiteral("[exchange file.xdts]\n"), 10000);
}

void TestProcessAndVersion::waitBlocksUntilTheEnd() {
    // The file appears only after a pause; with wait, it is there as soon as RunProcess returns.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("done.txt"));
    // Without a real wait, the read below would come during the 0.3 second pause, find no file and
    // compare "" with "done".
    QVERIFY(
        vask::RunProcess(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo done > \"$0\""), out}, true));
    QCOMPARE(ReadText(out), QStringLiteral("done\n"));
}

void TestProcessAndVersion::waitFromWorkerThread() {
    // The After Effects build waits for its program from a worker thread.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    bool started = false;
    // The lambda uses started and out by reference, so both must outlive the thread. The worker's
    // write to started is read only after wait() has returned true, which orders the two accesses.
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { started = vask::RunProcess(Shell, StandInArguments(out, {QStringLiteral("a b")}), true); }));
    worker->start();
    QVERIFY(worker->wait(20000));
    QVERIFY(started);
    QCOMPARE(ReadText(out), QStringLiteral("[a b]\n"));
}

void TestProcessAndVersion::missingProgram_data() {
    QTest::addColumn<bool>("wait");
    QTest::newRow("without waiting") << false;
    QTest::newRow("waiting") << true;
}

void TestProcessAndVersion::missingProgram() {
    QFETCH(bool, wait);
    QTemporaryDir dir;
    // The path lies in a new, empty folder, so it cannot exist. The failure has to show in the
    // return value even when the call does not wait for the program's end.
    QVERIFY(!vask::RunProcess(dir.filePath(QStringLiteral("no such program")), {QStringLiteral("x")}, wait));
}

void TestProcessAndVersion::startedProgramsGetTheUsersVariables_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("userValue"); // "-": not set
    QTest::addColumn<QStringList>("ownValues");
    QTest::addColumn<QString>("laterValue"); // set afterwards by someone else; "-": nobody
    QTest::addColumn<QString>("started");
    // Each row has a variable of its own: the program keeps its changes for the whole process.
    // clang-format off
    QTest::newRow("the user had none")        << QByteArray("LUMO_OWN_NONE")    << "-"    << QStringList{"none"}     << "-"     << "unset";
    // The test process itself holds "none" at this point, but the child must see "user".
    QTest::newRow("the user's value")         << QByteArray("LUMO_OWN_VALUE")   << "user" << QStringList{"none"}     << "-"     << "[user]";
    // Being set to nothing differs from not being set: the child must print "[]", not "unset".
    QTest::newRow("the user's empty value")   << QByteArray("LUMO_OWN_EMPTY")   << ""     << QStringList{"none"}     << "-"     << "[]";
    // The value to give back is the one from before the first change. Remembering the state again
    // at the second call would hand "a" to the child.
    QTest::newRow("set twice by the program") << QByteArray("LUMO_OWN_TWICE")   << "-"    << QStringList{"a", "b"}   << "-"     << "unset";
    // Once the variable no longer holds the program's own value, the newer one wins: the child
    // gets "later", neither "none" nor the earlier "user".
    QTest::newRow("set since by someone else") << QByteArray("LUMO_OWN_LATER")  << "user" << QStringList{"none"}     << "later" << "[later]";
    // clang-format on
}

void TestProcessAndVersion::startedProgramsGetTheUsersVariables() {
    QFETCH(QByteArray, variable);
    QFETCH(QString, userValue);
    QFETCH(QStringList, ownValues);
    QFETCH(QString, laterValue);
    QFETCH(QString, started);
    const QByteArray user = userValue.toUtf8();
    // This puts the variable into the user's state, with a null pointer for "not set". It has to
    // come before SetOwnEnvironmentVariable, since that state is what the children are expected to
    // get back.
    const lumotest::ScopedEnvironment environment(variable.constData(), userValue == "-" ? nullptr : &user);
    for (const QString& value : ownValues)
        vask::SetOwnEnvironmentVariable(variable.constData(), value.toUtf8());
    // Inside this process the program's last value must be in force; only started programs see the
    // user's.
    QCOMPARE(qgetenv(variable.constData()), ownValues.last().toUtf8());
    if (laterValue != "-")
        qputenv(variable.constData(), laterValue.toUtf8());

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("variable.txt"));
    // Waiting, from the worker thread the After Effects build uses, and without waiting.
    QVERIFY(vask::RunProcess(Shell, {QStringLiteral("-c"), WriteVariable(variable), out}, true));
    QCOMPARE(ReadText(out), started);
    // The old output has to go, or the next run could pass on the text of this one.
    QFile::remove(out);
    bool startedFromWorker = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        startedFromWorker = vask::RunProcess(Shell, {QStringLiteral("-c"), WriteVariable(variable), out}, true);
    }));
    worker->start();
    QVERIFY(worker->wait(20000));
    QVERIFY(startedFromWorker);
    QCOMPARE(ReadText(out), started);
    // This matters most before the polling below, which would accept a leftover file at once.
    QFile::remove(out);
    QVERIFY(vask::RunProcess(Shell, {QStringLiteral("-c"), WriteVariable(variable), out}, false));
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(out), started, 10000);
}

void TestProcessAndVersion::desktopUrlsOpenWithTheUsersVariables() {
    const QByteArray variable("LUMO_OWN_OPENER");
    const lumotest::ScopedEnvironment unset(variable.constData(), nullptr);
    vask::SetOwnEnvironmentVariable(variable.constData(), "none");
    QTemporaryDir withOpener;
    QTemporaryDir withoutOpener;
    QVERIFY(PlaceOpener(withOpener.path(), variable));
    const QString opened = withOpener.filePath(QStringLiteral("opened.txt"));

    // From here on QDesktopServices::openUrl and vask::OpenUrl are both expected to run the opener
    // found on the PATH.
    vask::RouteDesktopUrls();
    struct Case {
        QUrl url;
        QString argument;
    };
    // The opener must get the encoded form: the space in "b=a b" arrives as %20, while ? and &
    // stay as they are and do not split the argument.
    const Case cases[] = {
        {QUrl(QStringLiteral("https://example.org/news?id=1&b=a b")),
         QStringLiteral("https://example.org/news?id=1&b=a%20b")},
        {QUrl::fromLocalFile(QStringLiteral("/opt/the program/manual/index.html")),
         QStringLiteral("file:///opt/the%20program/manual/index.html")},
    };
    {
        const QByteArray path = QFile::encodeName(withOpener.path()) + ':' + qgetenv("PATH");
        const lumotest::ScopedEnvironment onPath("PATH", &path);
        for (const Case& row : cases) {
            // Each call must create the file anew, otherwise the second way of opening could pass
            // on the output of the first.
            QFile::remove(opened);
            // As the toolkit's own link labels call it, and as the program's commands do.
            QVERIFY(QDesktopServices::openUrl(row.url));
            // The program set the variable to "none" above, but the user had none, so the opener
            // must report "unset" after its argument line.
            QTRY_COMPARE_WITH_TIMEOUT(ReadText(opened), QLatin1Char('[') + row.argument + QStringLiteral("]\nunset"),
                                      10000);
            QFile::remove(opened);
            QVERIFY(vask::OpenUrl(row.url));
            QTRY_COMPARE_WITH_TIMEOUT(ReadText(opened), QLatin1Char('[') + row.argument + QStringLiteral("]\nunset"),
                                      10000);
        }
    }
    // No opener on the PATH: the caller learns that nothing opened.
    const QByteArray bare = QFile::encodeName(withoutOpener.path());
    const lumotest::ScopedEnvironment noOpener("PATH", &bare);
    QVERIFY(!vask::OpenUrl(cases[0].url));
    // URL handlers are registered for the whole process, so they are taken off again before other
    // tests run.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestProcessAndVersion::versionFromTheBuild() {
    // The build's project version has four parts; the product version shows three.
    const QString version = vask::ProductVersion(QStringLiteral("fallback"));
    // The fallback text has no dot and would split into one part, so this also fails when the
    // build's version was not found.
    QCOMPARE(version.split(QLatin1Char('.')).size(), 3);
    QVERIFY(QStringLiteral(VASK_TEST_PROJECT_VERSION).startsWith(version + QLatin1Char('.')));
    QCOMPARE(vask::LegalCopyright(QStringLiteral("fallback")), QStringLiteral(VASK_TEST_LEGAL_NOTICE));
}

void TestProcessAndVersion::shortenedVersion_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four parts give three") << true << "1.2.3.4"
                                           << "1.2.3";
    QTest::newRow("3.8.0.0") << true << "3.8.0.0"
                             << "3.8.0";
    // The rows agree on dropping the last part with its dot. "5" has only that part, so nothing
    // remains, and the fallback does not step in because a value was present.
    QTest::newRow("no dot gives empty") << true << "5"
                                        << "";
    // "1..2" has the parts "1", "" and "2"; without the last, "1" and "" join to "1.".
    QTest::newRow("empty parts are kept") << true << "1..2"
                                          << "1.";
    QTest::newRow("absent gives the fallback unchanged") << false << ""
                                                         << "v?.?";
}

void TestProcessAndVersion::shortenedVersion() {
    QFETCH(bool, present);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The optional keeps "no version stored" apart from "stored but empty"; only the first may
    // give the fallback.
    const std::optional<QString> value = present ? std::optional<QString>(stored) : std::nullopt;
    QCOMPARE(vask::ShortenedProductVersion(value, QStringLiteral("v?.?")), shown);
}

LUMO_TEST_MAIN(TestProcessAndVersion)
#include "tst_process_and_version.moc"
