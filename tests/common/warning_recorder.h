#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lumotest {

// Records the log messages that begin with a prefix while it lives (for warnings Qt prints but
// does not fail on); every message still goes on to the handler that was installed before.
class WarningRecorder {
public:
    explicit WarningRecorder(const QString& prefix)
        : prefix(prefix)
        , previousRecorder(current) {
        current = this;
        previous = qInstallMessageHandler(&Record);
    }
    ~WarningRecorder() {
        qInstallMessageHandler(previous);
        current = previousRecorder;
    }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    const QStringList& Messages() const { return messages; }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (current != nullptr && message.startsWith(current->prefix))
            current->messages.append(message);
        if (current != nullptr && current->previous != nullptr)
            current->previous(type, context, message);
    }

    inline static WarningRecorder* current = nullptr;
    QString prefix;
    QStringList messages;
    WarningRecorder* previousRecorder = nullptr;
    QtMessageHandler previous = nullptr;
};

} // namespace lumotest
