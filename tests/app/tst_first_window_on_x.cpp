#include "app/application_style.h"
#include "app/main_window_geometry.h"
#include "common/test_main.h"
#include "settings/application_preferences.h"
#include "x11_input.h"
#include "x11_windows.h"
#include <X11/keysym.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

// The first window of the real program on a 1920x1080 X server (xvfb-run), from an empty home in
// English and in Japanese, looked at and clicked from outside as a new user would.
namespace {

// Start-up under the sanitizers on a loaded machine may take long.
constexpr int StartTimeoutMs = 90000;
constexpr int MenuTimeoutMs = 20000;
// File, Print, Edit, Clip Studio, Display, Time sheet, Memo, Tools, Language and Help.
constexpr int MenuCount = 10;
// Where the menu titles' letters lie in the window, and the gap that separates two titles (wider
// than a space inside one).
constexpr int MenuInkTop = 4;
constexpr int MenuInkBottom = 20;
constexpr int MenuRowMiddle = 12;
constexpr int TitleGap = 10;
// The red of the default logo, and how far down the header it may be found.
const QColor LogoRed(214, 72, 54);
constexpr int HeaderSearchHeight = 160;

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 110;
}

// The horizontal extents of the menu titles in a picture of the window.
QVector<QPair<int, int>> MenuTitles(const QImage& picture) {
    QVector<QPair<int, int>> titles;
    int start = -1;
    int lastInk = -TitleGap - 1;
    for (int x = 0; x < picture.width(); ++x) {
        bool ink = false;
        for (int y = MenuInkTop; y <= MenuInkBottom && !ink; ++y) {
            ink = IsInk(picture.pixel(x, y));
        }
        if (!ink) {
            continue;
        }
        if (x - lastInk > TitleGap) {
            if (start >= 0) {
                titles.append({start, lastInk});
            }
            start = x;
        }
        lastInk = x;
    }
    if (start >= 0) {
        titles.append({start, lastInk});
    }
    return titles;
}

// The pixels of the default logo's red in the header.
QRect LogoRedArea(const QImage& picture) {
    QRect area;
    for (int y = 0; y < qMin(HeaderSearchHeight, picture.height()); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.red() - LogoRed.red()) < 12 && qAbs(pixel.green() - LogoRed.green()) < 12 &&
                qAbs(pixel.blue() - LogoRed.blue()) < 12) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

} // namespace

class TestFirstWindowOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void firstWindow_data();
    void firstWindow();

private:
    std::unique_ptr<QProcess> Start(const QString& home, const QString& locale);
    // The program's main window once it shows, 0 when it does not.
    quint64 WaitForMainWindow(const QString& titleStart);
    QImage Picture(quint64 window);

    int standardWidth = 0;
    std::vector<std::unique_ptr<QProcess>> started;
};

void TestFirstWindowOnX::initTestCase() {
    QVERIFY2(QFileInfo::exists(APP_EXECUTABLE), APP_EXECUTABLE);
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1920, 1080));
    // The program's style, for the width its first window takes.
    application::InitApplicationPreferences(QColor(Qt::gray));
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    application::ApplyApplicationStyleSheet(app, application::ReadPlatformStyleColors());
    application::ApplyApplicationStyle(app);
    standardWidth = application::StandardWindowWidth(app->style());
}

void TestFirstWindowOnX::cleanup() {
    for (const auto& process : started) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    started.clear();
}

std::unique_ptr<QProcess> TestFirstWindowOnX::Start(const QString& home, const QString& locale) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM", "LANGUAGE"}) {
        environment.remove(name);
    }
    environment.insert("LANG", locale);
    environment.insert("LC_ALL", locale);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(APP_EXECUTABLE, QStringList());
    return process;
}

quint64 TestFirstWindowOnX::WaitForMainWindow(const QString& titleStart) {
    quint64 found = 0;
    const auto look = [&] {
        for (const xwindows::Window& window : xwindows::MappedTopLevelWindows()) {
            if (window.title.startsWith(titleStart)) {
                found = window.id;
            }
        }
        return found != 0;
    };
    return QTest::qWaitFor(look, StartTimeoutMs) ? found : 0;
}

QImage TestFirstWindowOnX::Picture(quint64 window) {
    return QGuiApplication::primaryScreen()->grabWindow(WId(window)).toImage().convertToFormat(QImage::Format_RGB32);
}

void TestFirstWindowOnX::firstWindow_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "C.UTF-8"
                             << "Gavo Animation Digital Exposure Sheet v";
    QTest::newRow("Japanese") << "ja_JP.UTF-8" << QStringLiteral("ガボアニメーション デジタルタイムシート v");
}

void TestFirstWindowOnX::firstWindow() {
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath("runtime"));
    QVERIFY(QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    started.push_back(Start(home.path(), locale));
    QProcess& program = *started.back();
    QVERIFY(program.waitForStarted());
    const quint64 window = WaitForMainWindow(title);
    QVERIFY(window != 0);
    const QRect geometry = xinput::RootGeometry(window);
    // No saved geometry: the standard width, the grid's columns edge to edge.
    QCOMPARE(geometry.width(), standardWidth);

    // Every menu title shows in the menu row once the window has painted.
    QImage picture;
    QTRY_VERIFY_WITH_TIMEOUT((picture = Picture(window), MenuTitles(picture).size() == MenuCount), StartTimeoutMs);
    QVERIFY(QDir().mkpath(ARTIFACT_DIR));
    picture.save(QStringLiteral(ARTIFACT_DIR "/first_window_%1.png").arg(QTest::currentDataTag()));

    // The whole header is in its pane: the logo at its right end shows whole, not behind a scroll bar.
    QTRY_VERIFY_WITH_TIMEOUT(LogoRedArea(Picture(window)).width() > 90, MenuTimeoutMs);
    const QRect logo = LogoRedArea(Picture(window));
    QVERIFY2(logo.right() < geometry.width() - 8, qPrintable(QString::number(logo.right())));

    // A click on the centre of each title opens its menu; a second click closes it.
    for (const auto& menuTitle : MenuTitles(picture)) {
        const QPoint centre = geometry.topLeft() + QPoint((menuTitle.first + menuTitle.second) / 2, MenuRowMiddle);
        const int shown = xwindows::MappedTopLevelWindows().size();
        xinput::Click(centre);
        QTRY_VERIFY2_WITH_TIMEOUT(xwindows::MappedTopLevelWindows().size() > shown,
                                  qPrintable(QStringLiteral("no menu at x %1").arg(centre.x())), MenuTimeoutMs);
        xinput::Click(centre);
        QTRY_COMPARE_WITH_TIMEOUT(xwindows::MappedTopLevelWindows().size(), shown, MenuTimeoutMs);
    }

    // The next start restores the same width.
    xwindows::RequestClose(window);
    QVERIFY(program.waitForFinished(StartTimeoutMs));
    QCOMPARE(program.exitCode(), 0);
    started.push_back(Start(home.path(), locale));
    QVERIFY(started.back()->waitForStarted());
    const quint64 again = WaitForMainWindow(title);
    QVERIFY(again != 0);
    QTRY_COMPARE_WITH_TIMEOUT(xinput::RootGeometry(again).width(), geometry.width(), MenuTimeoutMs);
}

LUMO_TEST_MAIN(TestFirstWindowOnX)
#include "tst_first_window_on_x.moc"
