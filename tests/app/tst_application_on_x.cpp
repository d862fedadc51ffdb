#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/platform/pinstance_channel.h"
#include "x11_windows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Starts the real program on a real X server (xvfb-run) with an empty home folder, as a user's
// first start, and watches it from outside.
namespace {

const QString EnglishTitle = QStringLiteral("Gavo Animation Digital Exposure Sheet v");
// Start-up under the sanitizers on a loaded machine may take long.
constexpr int StartTimeoutMs = 90000;

QVector<xwindows::Window> MainWindows() {
    QVector<xwindows::Window> found;
    for (const xwindows::Window& window : xwindows::MappedTopLevelWindows()) {
        if (window.title.startsWith(EnglishTitle)) {
            found.append(window);
        }
    }
    return found;
}

// True when the picture holds more than one colour: the window has painted.
bool HasContent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// The libraries of an OpenGL stack mapped into a process: Qt's GL integrations, the vendor
// libraries the dispatch loads (libGLX_mesa, libEGL_mesa, libGLX_nvidia) and Mesa's drivers. The
// dispatch libraries themselves (libGL, libGLX, libGLdispatch) are load-time dependencies of Qt's
// GUI library and of OpenCV on Debian; they load nothing until a context is made.
QStringList GlMappings(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("cannot read ") + maps.fileName()};
    }
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int start = line.indexOf('/');
        if (start < 0) {
            continue;
        }
        const QString path = QString::fromLocal8Bit(line.mid(start));
        const QString name = path.section('/', -1);
        const bool gl = path.contains("glintegrations/") || name.startsWith("libGLX_") || name.startsWith("libEGL_") ||
                        path.contains("/dri/") || name.contains("_dri.so") || name.contains("gallium");
        if (gl && !found.contains(path)) {
            found.append(path);
        }
    }
    return found;
}

// Waits until the window has painted (more than one colour, and two pictures in a row alike) and
// returns its picture; a null picture when it does not in time.
QImage SettledPicture(const xwindows::Window& window) {
    const auto take = [&window] { return QGuiApplication::primaryScreen()->grabWindow(WId(window.id)).toImage(); };
    QImage picture = take();
    const auto painted = [&picture, &take] {
        const QImage next = take();
        const bool settled = !next.isNull() && next == picture && HasContent(next);
        picture = next;
        return settled;
    };
    return QTest::qWaitFor(painted, StartTimeoutMs) ? picture : QImage();
}

} // namespace

class TestApplicationOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstStartShowsTheWindowAndWritesTheSettings();
    void laterStartHandsItsFileOver_data();
    void laterStartHandsItsFileOver();
    void firstWindowLoadsNoGlStack();
    void damagedSettingsFileStopsNoStart_data();
    void damagedSettingsFileStopsNoStart();

private:
    std::unique_ptr<QProcess> Start(const QStringList& arguments, const QString& workingDirectory = QString(),
                                    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);
    // Starts the program without arguments, closes its window once it is shown and returns what it
    // wrote to its error channel; fails the test unless it ends with 0.
    QByteArray StartAndClose();
    // The settings folder of the empty home, as the program names it.
    QString DataDir() const;

    QTemporaryDir home;
    // The programs' runtime folder: the home's own, unless a test gives another.
    QString runtime;
    std::vector<std::unique_ptr<QProcess>> started;
};

void TestApplicationOnX::initTestCase() {
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath("runtime"));
    QVERIFY(QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    runtime = home.filePath("runtime");
    QVERIFY2(QFileInfo::exists(APP_EXECUTABLE), APP_EXECUTABLE);
    // What the program reads from its resources folder lies beside it.
    QVERIFY(QFileInfo::exists(QFileInfo(APP_EXECUTABLE).path() + "/resources/logo.png"));
    QVERIFY(QFileInfo::exists(QFileInfo(APP_EXECUTABLE).path() + "/resources/manual/index.html"));
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
}

void TestApplicationOnX::cleanup() {
    for (const auto& process : started) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    started.clear();
    // A killed instance leaves its socket; one in a short folder of its own under /tmp goes too.
    const QByteArray folder = QFile::encodeName(runtime);
    const lumotest::ScopedEnvironment environment("XDG_RUNTIME_DIR", &folder);
    const QString socket = vask::InstanceSocketPath(QStringLiteral("GavoAnimationDigitalTimeSheet"));
    if (!socket.startsWith(runtime + QLatin1Char('/')))
        QDir(QFileInfo(socket).path()).removeRecursively();
    runtime = home.filePath("runtime");
}

std::unique_ptr<QProcess> TestApplicationOnX::Start(const QStringList& arguments, const QString& workingDirectory,
                                                    QProcess::ProcessChannelMode channels) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // A user's desktop sets none of these; the program's own choice of GL integration is under test.
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM", "QT_XCB_GL_INTEGRATION"}) {
        environment.remove(name);
    }
    environment.insert("LANG", "C.UTF-8");
    environment.insert("LC_ALL", "C.UTF-8");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(channels);
    if (!workingDirectory.isEmpty()) {
        process->setWorkingDirectory(workingDirectory);
    }
    process->start(APP_EXECUTABLE, arguments);
    return process;
}

QByteArray TestApplicationOnX::StartAndClose() {
    started.push_back(Start({}, QString(), QProcess::ForwardedOutputChannel));
    QProcess& program = *started.back();
    if (!program.waitForStarted()) {
        QTest::qFail("the program does not start", __FILE__, __LINE__);
        return QByteArray();
    }
    QByteArray errors;
    const auto shown = [&] {
        errors += program.readAllStandardError();
        return MainWindows().size() == 1 || program.state() == QProcess::NotRunning;
    };
    if (!QTest::qWaitFor(shown, StartTimeoutMs) || MainWindows().size() != 1) {
        program.waitForFinished(10000);
        errors += program.readAllStandardError();
        QTest::qFail(errors.right(4000).constData(), __FILE__, __LINE__);
        return errors;
    }
    // A close asked for before the window has painted may come before it listens for one.
    const xwindows::Window window = MainWindows().first();
    if (SettledPicture(window).isNull()) {
        QTest::qFail("the window does not paint", __FILE__, __LINE__);
        return errors;
    }
    xwindows::RequestClose(window.id);
    const bool finished = QTest::qWaitFor(
        [&] {
            errors += program.readAllStandardError();
            return program.state() == QProcess::NotRunning;
        },
        StartTimeoutMs);
    errors += program.readAllStandardError();
    if (!finished || program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        QTest::qFail(errors.right(4000).constData(), __FILE__, __LINE__);
    }
    return errors;
}

QString TestApplicationOnX::DataDir() const {
    return home.filePath(".local/share/gavoAnim/GavoAnimationDigitalTimeSheet");
}

void TestApplicationOnX::firstStartShowsTheWindowAndWritesTheSettings() {
    // The desktop names the user's documents folder, as a localised one does.
    QVERIFY(QDir(home.path()).mkpath(".config"));
    QVERIFY(QDir(home.path()).mkpath("Papers"));
    QFile userDirs(home.filePath(".config/user-dirs.dirs"));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    userDirs.close();
    started.push_back(Start({}));
    QProcess& program = *started.back();
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(MainWindows().size(), 1, StartTimeoutMs);
    const xwindows::Window window = MainWindows().first();
    QVERIFY2(window.title.startsWith(EnglishTitle + "3."), qPrintable(window.title));

    // Once it has painted, keep a picture of it for a person to look at.
    const QImage picture = SettledPicture(window);
    QVERIFY(!picture.isNull());
    QVERIFY(QDir().mkpath(ARTIFACT_DIR));
    QVERIFY(picture.save(ARTIFACT_DIR "/main_window.png"));

    xwindows::RequestClose(window.id);
    QVERIFY(program.waitForFinished(StartTimeoutMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    QVERIFY(QFileInfo::exists(DataDir() + "/shortcut_key.ini"));
    QVERIFY(QFileInfo::exists(DataDir() + "/app.ini"));
    QSettings appIni(DataDir() + "/app.ini", QSettings::IniFormat);
    QVERIFY(!appIni.value("windowState/mainWindow.geometry").toString().isEmpty());
    QCOMPARE(appIni.value("AppTimeTablePerScale").toInt(), 100);
    // The program knows its folder from the system, with every link on the way resolved.
    QCOMPARE(appIni.value("latestPath/LatestPathLogo").toString(),
             QFileInfo(APP_EXECUTABLE).canonicalPath() + "/resources/logo.png");
    // The dialogs for the user's own files start in the documents folder, not beside the program.
    for (const char* key :
         {"latestPath/LatestPathLumo", "latestPath/LatestPathImport", "latestPath/LatestPathOutputImage"})
        QCOMPARE(appIni.value(key).toString(), home.filePath("Papers") + "/");
    QSettings keys(DataDir() + "/shortcut_key.ini", QSettings::IniFormat);
    QCOMPARE(keys.value("shortcutKey/ShortcutMenuNewProject").toInt(), 67108942);
}

void TestApplicationOnX::laterStartHandsItsFileOver_data() {
    QTest::addColumn<int>("runtimeLength");
    QTest::newRow("the home's runtime folder") << 0;
    // Deeper than a socket's address can name.
    QTest::newRow("a runtime folder of 200 characters") << 200;
}

void TestApplicationOnX::laterStartHandsItsFileOver() {
    QFETCH(int, runtimeLength);
    if (runtimeLength > 0) {
        runtime = home.filePath("deep/");
        runtime += QString(qMax(1, runtimeLength - int(runtime.size())), QLatin1Char('r'));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    started.push_back(Start({}));
    QProcess& first = *started.back();
    QVERIFY(first.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(MainWindows().size(), 1, StartTimeoutMs);
    const xwindows::Window window = MainWindows().first();

    // A relative path: it must reach the running instance as an absolute one.
    const QFileInfo xdts(QFINDTESTDATA("data/handed_over.xdts"));
    started.push_back(Start({xdts.fileName()}, xdts.absolutePath()));
    QProcess& later = *started.back();
    QVERIFY(later.waitForFinished(StartTimeoutMs));
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(MainWindows().size(), 1);

    // The import changed the document, so closing asks about the changes.
    xwindows::RequestClose(window.id);
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            for (const xwindows::Window& shown : xwindows::MappedTopLevelWindows()) {
                if (shown.title == QLatin1String("Save changes")) {
                    return true;
                }
            }
            return false;
        }(),
        StartTimeoutMs);
    QCOMPARE(first.state(), QProcess::Running);
}

void TestApplicationOnX::firstWindowLoadsNoGlStack() {
    started.push_back(Start({}));
    QProcess& program = *started.back();
    QVERIFY(program.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(MainWindows().size(), 1, StartTimeoutMs);
    const xwindows::Window window = MainWindows().first();
    QVERIFY(!SettledPicture(window).isNull());

    // Everything is drawn by the raster engine: a GL driver here would only cost the start, and
    // some leave memory behind at exit.
    const QStringList gl = GlMappings(program.processId());
    QVERIFY2(gl.isEmpty(), qPrintable(gl.join('\n')));

    xwindows::RequestClose(window.id);
    QVERIFY(program.waitForFinished(StartTimeoutMs));
    QCOMPARE(program.exitCode(), 0);
}

void TestApplicationOnX::damagedSettingsFileStopsNoStart_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    // A line the check drops, then a value ending in backslash CR CR, then a line without "=" that
    // is a string list claiming 2^31 entries: the start used to end in std::bad_alloc, every time.
    const QByteArray tail = "Anything=@DateTime()\nAppName=\\\r\r@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n";
    QTest::newRow("app.ini") << "app.ini"
                             << "[General]\n" + tail + "language=1\n";
    QTest::newRow("shortcut_key.ini") << "shortcut_key.ini"
                                      << "[shortcutKey]\n" + tail;
}

// The damaged value is dropped and said once in the log; the settings written at the close no
// longer hold it, so the next start says nothing.
void TestApplicationOnX::damagedSettingsFileStopsNoStart() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir().mkpath(DataDir()));
    for (const QString& name : {QStringLiteral("app.ini"), QStringLiteral("shortcut_key.ini")}) {
        QFile::remove(DataDir() + "/" + name);
    }
    QFile file(DataDir() + "/" + fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    const QByteArray first = StartAndClose();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(first.count("ignoring a damaged value") == 1, first.right(4000).constData());
    const QByteArray second = StartAndClose();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY2(!second.contains("ignoring a damaged value"), second.right(4000).constData());
}

LUMO_TEST_MAIN(TestApplicationOnX)
#include "tst_application_on_x.moc"
