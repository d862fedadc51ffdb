#include "common/test_main.h"
#include "x11_input.h"
#include "x11_windows.h"
#include <X11/keysym.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// The programs the real program starts for its user, on a real X server (xvfb-run): the painting
// program (Ctrl+E) and the desktop's opener for the manual (Ctrl+F1), each replaced by a stand-in
// that writes down the environment and the arguments it was started with. Whatever the program
// sets for itself at start-up, they get the user's environment.
namespace {

const QString EnglishTitle = QStringLiteral("Gavo Animation Digital Exposure Sheet v");
// Start-up under the sanitizers on a loaded machine may take long.
constexpr int StartTimeoutMs = 90000;
constexpr int ChildTimeoutMs = 30000;
// The variables the program changes for itself at start-up.
const char* const OwnVariables[] = {"QT_XCB_GL_INTEGRATION", "DBUS_SESSION_BUS_ADDRESS"};
// In the rows: the variable is not in the user's environment.
const QString NotSet = QStringLiteral("-");

quint64 MainWindow() {
    for (const xwindows::Window& window : xwindows::MappedTopLevelWindows()) {
        if (window.title.startsWith(EnglishTitle))
            return window.id;
    }
    return 0;
}

bool HasContent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// Whether the window has painted and stays so: two pictures in a row alike, of more than one colour.
bool Settled(quint64 window) {
    const auto take = [window] { return QGuiApplication::primaryScreen()->grabWindow(WId(window)).toImage(); };
    QImage picture = take();
    return QTest::qWaitFor(
        [&] {
            const QImage next = take();
            const bool settled = !next.isNull() && next == picture && HasContent(next);
            picture = next;
            return settled;
        },
        StartTimeoutMs);
}

// A shell script at path that records what it was started with beside itself: path.args (one
// argument a line) and path.env (its environment as the system handed it over, NUL-separated),
// the latter last and whole, so that its presence means the record is complete.
bool WriteStandIn(const QString& path) {
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    const QByteArray log = QFile::encodeName(path);
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" > '" +
                 log +
                 ".args'\n"
                 "cat /proc/$$/environ > '" +
                 log +
                 ".env.part'\n"
                 "mv '" +
                 log + ".env.part' '" + log + ".env'\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QMap<QString, QString> RecordedEnvironment(const QString& standIn) {
    QFile file(standIn + QStringLiteral(".env"));
    QMap<QString, QString> environment;
    if (!file.open(QIODevice::ReadOnly))
        return environment;
    for (const QByteArray& entry : file.readAll().split('\0')) {
        const int equals = entry.indexOf('=');
        if (equals > 0)
            environment.insert(QString::fromLocal8Bit(entry.left(equals)),
                               QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return environment;
}

QStringList RecordedArguments(const QString& standIn) {
    QFile file(standIn + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no record")};
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a user would see instead of a started program: the titles of the windows shown.
QByteArray ShownWindows(const char* waitedFor) {
    QStringList titles;
    for (const xwindows::Window& window : xwindows::MappedTopLevelWindows())
        titles << window.title;
    return QByteArray(waitedFor) + "; windows shown: " + titles.join(QStringLiteral(" | ")).toUtf8();
}

} // namespace

class TestStartedProgramsOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startedProgramsGetTheUsersEnvironment_data();
    void startedProgramsGetTheUsersEnvironment();

private:
    std::unique_ptr<QProcess> program;
};

void TestStartedProgramsOnX::initTestCase() {
    QVERIFY2(QFileInfo::exists(APP_EXECUTABLE), APP_EXECUTABLE);
    QVERIFY(QFileInfo::exists(QFileInfo(APP_EXECUTABLE).path() + "/resources/manual/index.html"));
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
}

void TestStartedProgramsOnX::cleanup() {
    // The window is left open: what is under test has happened, and a user's GL driver loaded in the
    // row that names one may leave memory behind at a regular exit.
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(10000);
    }
    program.reset();
}

void TestStartedProgramsOnX::startedProgramsGetTheUsersEnvironment_data() {
    QTest::addColumn<QString>("glIntegration");
    QTest::addColumn<QString>("busAddress");
    QTest::newRow("the user set neither") << NotSet << NotSet;
    QTest::newRow("the user's own values") << "xcb_egl"
                                           << "unix:path=/nonexistent/bus";
    QTest::newRow("the user's own values, empty") << ""
                                                  << "";
}

void TestStartedProgramsOnX::startedProgramsGetTheUsersEnvironment() {
    QFETCH(QString, glIntegration);
    QFETCH(QString, busAddress);
    const QString userValues[] = {glIntegration, busAddress};

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir root(folder.path());
    QVERIFY(root.mkpath("home/runtime") && root.mkpath("bin") && root.mkpath("programs"));
    const QString home = root.filePath("home");
    QVERIFY(QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The painting program as the user chose it in the settings, the opener as the desktop has it on the PATH.
    const QString painter = root.filePath("programs/painter");
    const QString opener = root.filePath("bin/xdg-open");
    QVERIFY(WriteStandIn(painter) && WriteStandIn(opener));
    {
        const QString dataDir = home + "/.local/share/gavoAnim/GavoAnimationDigitalTimeSheet";
        QVERIFY(QDir().mkpath(dataDir));
        QSettings appIni(dataDir + "/app.ini", QSettings::IniFormat);
        appIni.setValue("language", 1); // English
        appIni.setValue("latestPath/LatestPathClipStudio", painter);
    }

    // The user's environment: this test's own, which CTest gave QT_XCB_GL_INTEGRATION, with the two
    // variables as the row has them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("LANG", "C.UTF-8");
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("PATH", root.filePath("bin") + ":" + environment.value("PATH"));
    for (int i = 0; i < 2; ++i) {
        if (userValues[i] == NotSet)
            environment.remove(OwnVariables[i]);
        else
            environment.insert(OwnVariables[i], userValues[i]);
    }

    program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(APP_EXECUTABLE, QStringList());
    QVERIFY(program->waitForStarted());
    QTRY_VERIFY2_WITH_TIMEOUT(MainWindow() != 0, "the main window to show", StartTimeoutMs);
    QVERIFY2(Settled(MainWindow()), "the main window to paint");
    // A click into the grid, as a user's, and the window has the keys. On a loaded machine the click
    // can come before the window's deferred start-up, which gives the header the focus; a user who
    // sees nothing happen clicks and presses the key again.
    const QRect window = xinput::RootGeometry(MainWindow());
    const auto pressUntilStarted = [&](unsigned long key, const QString& standIn) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            xinput::Click(window.topLeft() + QPoint(window.width() / 3, window.height() * 4 / 5));
            xinput::TapKey(key, XK_Control_L);
            if (QTest::qWaitFor([&] { return QFile::exists(standIn + ".env"); }, ChildTimeoutMs / 3))
                return;
        }
    };
    pressUntilStarted(XK_e, painter);
    QVERIFY2(QFile::exists(painter + ".env"), ShownWindows("the painting program to start (Ctrl+E)").constData());
    const QStringList painterArguments = RecordedArguments(painter);
    QCOMPARE(painterArguments.size(), 1);
    QVERIFY2(painterArguments.first().endsWith("/Temp/ExchangeDigitalTimeSheet/animation.xdts"),
             qPrintable(painterArguments.first()));

    pressUntilStarted(XK_F1, opener);
    QVERIFY2(QFile::exists(opener + ".env"), ShownWindows("the manual's opener to start (Ctrl+F1)").constData());
    // The program knows its folder from the system, with every link on the way resolved.
    QCOMPARE(RecordedArguments(opener),
             QStringList{QUrl::fromLocalFile(QFileInfo(APP_EXECUTABLE).canonicalPath() + "/resources/manual/index.html")
                             .toString(QUrl::FullyEncoded)});

    QStringList wrong;
    for (const QString& standIn : {painter, opener}) {
        const QMap<QString, QString> started = RecordedEnvironment(standIn);
        const QString who = QFileInfo(standIn).fileName();
        if (started.value("PATH") != environment.value("PATH"))
            wrong << who + " gets another PATH";
        for (int i = 0; i < 2; ++i) {
            const QString name = QString::fromLatin1(OwnVariables[i]);
            const QString seen = started.contains(name) ? started.value(name) : NotSet;
            if (seen != userValues[i])
                wrong << QStringLiteral("%1 gets %2=%3, the user had %4").arg(who, name, seen, userValues[i]);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
}

LUMO_TEST_MAIN(TestStartedProgramsOnX)
#include "tst_started_programs_on_x.moc"
