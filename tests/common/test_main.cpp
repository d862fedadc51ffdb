#include "common/test_main.h"

#include "common/message_box_recorder.h"
#include "core/base/pfont_substitutes.h"

#include <QStandardPaths>

#include <atomic>

namespace lumotest {

namespace {

std::atomic<int> failedConnects{0};
QtMessageHandler previousHandler = nullptr;

void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QObject::connect"))) {
        ++failedConnects;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

} // namespace

void PrepareTestProcess() {
    QStandardPaths::setTestModeEnabled(true);
    // The families the program names draw as they do in the program, whatever fonts the machine has.
    vask::InsertFontSubstitutes();
    previousHandler = qInstallMessageHandler(&MessageHandler);
    InstallUnexpectedMessageBoxGuard();
}

int FailedConnectCount() {
    return failedConnects.load();
}

} // namespace lumotest
