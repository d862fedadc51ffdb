// The real program, built with the address and undefined-behaviour sanitizers, through a user's
// session on a real X server: it opens a large project, takes typed digits in the grid and a pen
// stroke on the header memo, keys typed at speed into its history boxes, right presses on its
// widgets and memo text ended with Return, prints to a PDF file, saves and quits, and no sanitizer
// reports anything on the way. The session's input comes from the driver compiled into this build of the
// program (tests/app/drive/), which the test turns on with LUMO_APP_DRIVE; the quit comes from
// outside, as a click on the window's close button would.

#include "common/leak_check_failure.h"
#include "common/test_main.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "x11_windows.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString EnglishTitle = QStringLiteral("Gavo Animation Digital Exposure Sheet v");
// Everything under the sanitizers on a loaded machine: start, load, print and save.
constexpr int RunTimeoutMs = 600000;

// Sheets of time tables like a real cut's: the first table is two minutes long and filled in every
// field the grid prints, the others are short; memos on cells and white boards.
constexpr int Sheets = 5;
constexpr int TablesPerSheet = 12;

QImage Drawing(int width, int height, int seed) {
    QImage image(width, height, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor::fromHsv(seed * 37 % 360, 200, 200), 3));
    for (int i = 0; i < 10; ++i)
        painter.drawLine(i * 7 % width, (i * 13 + seed) % height, (i * 29 + seed) % width, i * 5 % height);
    return image;
}

void BuildLargeProject(vask::LumoDocument& document) {
    document.Reset();
    for (int sheet = 0; sheet < Sheets; ++sheet) {
        if (sheet > 0)
            document.AppendTimeSheet();
        document.SetCurrentTimeSheetIndex(sheet);
        document.SetScene(QStringLiteral("12"));
        document.SetCut(QString::number(sheet + 1));
        for (int table = 0; table < TablesPerSheet; ++table) {
            document.AddTimeTable(QStringLiteral("T%1").arg(table + 1), table % 4, -1, 24, 24, false);
            document.SetCurrentTimeTableIndex(table);
            const bool long_ = sheet == 0 && table == 0;
            document.SetDuration(long_ ? 120 : 6, 0);
            const int frames = document.DurationFrames();
            for (const int field : {vask::ActionFieldId, vask::CellFieldId}) {
                for (int track = 0; track < document.TrackCount(field); ++track) {
                    for (int frame = 24; frame < 24 + frames; frame += 3)
                        document.SetCellValue(field, track, 0, frame, 0, 0, QString::number(frame % 9 + 1), 0, 0);
                }
            }
            document.MutableWhiteBoardMemo()->layers.append({Drawing(200, 120, sheet * 8 + table), true, 100});
            for (int memo = 0; memo < 4; ++memo)
                document.MutableCellMemo(vask::CellFieldId, memo, 0, 30 + memo * 10, 0)
                    ->layers.append({Drawing(48, 48, sheet + table + memo), true, 100});
        }
        document.SetCurrentTimeTableIndex(0);
    }
    document.SetCurrentTimeSheetIndex(0);
}

// Red pixels a pen stroke of the driver's colour left in the image.
int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            count += color.alpha() > 0 && color.red() > 150 && color.green() < 60 && color.blue() < 60;
        }
    return count;
}

} // namespace

class TestApplicationSanitizedRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sessionEndsWithoutSanitizerReport();

private:
    struct SessionEnd {
        QByteArray errors;
        QProcess::ExitStatus status = QProcess::CrashExit;
        int code = -1;
    };
    // Starts the program on the project with the driver, closes it once the driver is done and
    // gives what it wrote to its error channel and how it ended.
    void RunSession(const QString& project, SessionEnd& end);

    QTemporaryDir work;
};

void TestApplicationSanitizedRun::initTestCase() {
    QVERIFY(work.isValid());
    QVERIFY2(QFileInfo::exists(APP_EXECUTABLE), APP_EXECUTABLE);
    QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    application::RegisterApplicationTexts();
    application::InitApplicationPreferences(QColor(Qt::gray));
}

void TestApplicationSanitizedRun::RunSession(const QString& project, SessionEnd& end) {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath("runtime"));
    QVERIFY(QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("LANG", "C.UTF-8");
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("LUMO_APP_DRIVE", work.path());
    // Any report ends the program at once with a failing status, and goes where the test reads it.
    environment.insert("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1");
    environment.insert("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
    program.setProcessEnvironment(environment);
    const auto stop = qScopeGuard([&program] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    });
    program.start(APP_EXECUTABLE, {project});
    QVERIFY(program.waitForStarted());

    QByteArray output;
    QByteArray& errors = end.errors;
    const auto read = [&] {
        const QByteArray said = program.readAllStandardOutput();
        output += said;
        const QByteArray more = program.readAllStandardError();
        errors += more;
        // Shown as it comes, so a slow or stuck step can be seen in the CTest log.
        for (const QByteArray& text : {said, more}) {
            if (!text.isEmpty())
                std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT((read(), output.contains("app-drive: done") || output.contains("FAILED") ||
                                          program.state() == QProcess::NotRunning),
                             RunTimeoutMs);
    if (program.state() == QProcess::NotRunning || !output.contains("app-drive: done")) {
        // Whatever the program said last (a sanitizer report) goes into the failure.
        program.waitForFinished(10000);
        read();
        QVERIFY2(output.contains("app-drive: done"), (output + errors.right(6000)).constData());
    }

    QVector<xwindows::Window> windows;
    for (const xwindows::Window& window : xwindows::MappedTopLevelWindows()) {
        if (window.title.startsWith(EnglishTitle))
            windows.append(window);
    }
    QCOMPARE(windows.size(), 1);
    xwindows::RequestClose(windows.first().id);
    QVERIFY(program.waitForFinished(RunTimeoutMs));
    read();
    end.status = program.exitStatus();
    end.code = program.exitCode();
}

void TestApplicationSanitizedRun::sessionEndsWithoutSanitizerReport() {
    const QString project = work.filePath("large.lumo");
    SessionEnd end;
    for (int run = 1; run <= 2; ++run) {
        BuildLargeProject(*application::CurrentDocument());
        QVERIFY(application::LumoSave().Save(project, nullptr));
        QVERIFY(QFileInfo(project).size() > 0);
        end = SessionEnd();
        RunSession(project, end);
        if (QTest::currentTestFailed())
            return;
        if (run == 1 && lumotest::OnlyTheLeakCheckFailed(end.errors))
            qWarning("the leak check's own thread failed at exit; the session is run once more");
        else
            break;
    }
    QVERIFY2(!end.errors.contains("Sanitizer") && !end.errors.contains("runtime error"),
             end.errors.right(4000).constData());
    QCOMPARE(end.status, QProcess::NormalExit);
    QCOMPARE(end.code, 0);

    QFile pdf(work.filePath("print.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");

    // The save holds what was typed and drawn.
    QVERIFY(application::LumoLoad().Load(project, false, nullptr));
    const vask::LumoDocument& saved = *application::CurrentDocument();
    QCOMPARE(saved.CellValueAtColumn(saved.ColumnOf(vask::ActionFieldId, 0, 0), 40, 0, 0), QStringLiteral("37"));
    // The history fields end with the value typed at speed.
    for (const QString& value : {saved.Episode(), saved.Scene(), saved.Cut(), saved.OperatorName()})
        QCOMPARE(value, QStringLiteral("12"));
    QVERIFY(saved.HeaderMemo() != nullptr && !saved.HeaderMemo()->layers.isEmpty());
    QVERIFY(RedPixels(saved.HeaderMemo()->layers.first().Pixmap()) > 20);
}

LUMO_TEST_MAIN(TestApplicationSanitizedRun)
#include "tst_application_sanitized_run.moc"
