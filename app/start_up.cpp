#include "start_up.h"

#include "application_style.h"
#include "core/base/pfirst_window_warm_up.h"
#include "core/base/pfont_substitutes.h"
#include "core/base/presources.h"
#include "core/gui/pmodal_seams.h"
#include "core/platform/penvironment.h"
#include "core/platform/pfont_config_warm_up.h"
#include "core/platform/pinstance_channel.h"
#include "core/platform/pprocess.h"
#include "core/platform/psession_bus.h"
#include "core/text/qt_translation.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "gavo_digital_time_sheet.h"
#include "header/header_view.h"
#include "model/lumo_constants.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QtGlobal>

#include <cstdio>

// Outside any namespace: resource initialisers must be called from the global one.
static void RegisterApplicationResources() {
    Q_INIT_RESOURCE(application_icons);
}

namespace application {

void InitApplicationResources() {
    static const bool registered = (RegisterApplicationResources(), true);
    Q_UNUSED(registered)
}

const char LogMessagePattern[] =
    "*** [%{time hh:mm:ss.zzz}] [%{type}] [%{threadid}] [%{file}: %{function}(): %{line}] %{message}";

namespace {

void WriteLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString line = FormatLogLine(type, context, message);
    // As Qt's own handler: a pattern that gave nothing prints nothing.
    if (line.isNull())
        return;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Separate top-level windows for the tool windows.
constexpr int SeparateWindowsArea = 1;
const QString MainWindowIcon = QStringLiteral(":/gavoDigitalTimeSheet/icon/icon_full.png");

} // namespace

QString FormatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    QString line = qFormatLogMessage(type, context, message);
    const bool placeKnown = (context.file != nullptr && *context.file != '\0') ||
                            (context.function != nullptr && *context.function != '\0') || context.line != 0;
    if (placeKnown)
        return line;
    // What the pattern writes for the place it was not given, right before the message. Another
    // pattern (QT_MESSAGE_PATTERN wins over ours) is left as it is.
    const QString missingPlace =
        QStringLiteral("[%1: %2(): 0] ")
            .arg(QLatin1String(context.file ? "" : "unknown"), QLatin1String(context.function ? "" : "unknown"));
    if (line.endsWith(missingPlace + message))
        line.remove(line.size() - message.size() - missingPlace.size(), missingPlace.size());
    return line;
}

void InstallLogLines() {
    qSetMessagePattern(QString::fromLatin1(LogMessagePattern));
    qInstallMessageHandler(&WriteLogLine);
}

void ConfigureHighDpi() {
    const char* const scaleVariables[] = {"QT_DEVICE_PIXEL_RATIO", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR",
                                          "QT_SCREEN_SCALE_FACTORS"};
    bool scaleSet = false;
    for (const char* name : scaleVariables) {
        scaleSet = scaleSet || qEnvironmentVariableIsSet(name);
    }
    if (!scaleSet) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    }
}

void DisableUnusedGlIntegration() {
    // The driver costs the first window tens of milliseconds, and some Mesa drivers leave memory
    // behind when they are unloaded at exit. The programs it starts get the user's environment.
    const char variable[] = "QT_XCB_GL_INTEGRATION";
    if (!qEnvironmentVariableIsSet(variable)) {
        vask::SetOwnEnvironmentVariable(variable, QByteArrayLiteral("none"));
    }
}

void InitTextsAndSettings(const QColor& buttonShadow) {
    RegisterApplicationTexts();
    InitApplicationPreferences(buttonShadow);
    // Only now is the stored language known.
    vask::InstallQtTranslation(vask::TextCatalogue::Instance().Language());
}

int CreateInstanceMutex() {
    return vask::CreateInstanceMutex(ApplicationName);
}

bool ForwardToRunningInstance(int instanceCheck, const QString& path) {
    const QFileInfo file(path);
    if (file.suffix() != vask::XdtsSuffix || instanceCheck != vask::InstanceAlreadyRunning) {
        return false;
    }
    return vask::ForwardToRunningInstance(ApplicationName, file.absoluteFilePath().toUtf8(), HandOverTimeoutMs);
}

int RunApplication(int argc, char** argv) {
    InstallLogLines();
    const int instanceCheck = CreateInstanceMutex();
    if (instanceCheck == vask::InstanceCheckFailed) {
        // No window can say it, so the terminal does: without the lock two instances would share
        // one settings folder unseen.
        std::fprintf(stderr, "GavoDigitalTimeSheet: cannot create the instance lock in the runtime folder\n");
        return 1;
    }
    // The environment is changed before any thread exists: another thread reading it meanwhile
    // could meet the list as it is rewritten.
    DisableUnusedGlIntegration();
    vask::SkipUnreachableSessionBus();
    vask::PFontConfigWarmUp fontWarmUp;
    ConfigureHighDpi();
    vask::RegisterSymbolTexts();
    vask::RegisterFrameworkResources();
    InitApplicationResources();

    QApplication app(argc, argv);
    // The browser and the file manager get the user's environment too.
    vask::RouteDesktopUrls();
    fontWarmUp.Wait();
    vask::InsertFontSubstitutes();
    const vask::PFirstWindowWarmUp warmUp(QVector<QFont>{QApplication::font()} + HeaderView::TextFonts());
    vask::InstallWidgetMessageBoxes();
    const PlatformStyleColors platformColors = ReadPlatformStyleColors();
    InitTextsAndSettings(platformColors.buttonShadow);

    const QStringList arguments = QCoreApplication::arguments();
    const QString path = arguments.size() > 1 ? arguments.at(1) : QString();
    if (arguments.size() > 1 && ForwardToRunningInstance(instanceCheck, path)) {
        return 0;
    }

    ApplyApplicationStyleSheet(&app, platformColors);
    ApplyApplicationStyle(&app);
    vask::PWindowManager::Instance().SetAreaType(SeparateWindowsArea);

    GavoDigitalTimeSheet mainWindow(path, nullptr, Qt::WindowFlags());
    if (instanceCheck == vask::InstanceLockCreated) {
        mainWindow.ListenForHandOvers(ApplicationName);
    }
    vask::PWindowManager::Instance().OpenMainWindow(&mainWindow, QIcon(MainWindowIcon));
    vask::PWindowManager::Instance().ShowMainWindow();
    return QApplication::exec();
}

} // namespace application
