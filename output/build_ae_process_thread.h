#pragma once

#include <QString>
#include <QThread>

namespace application {

// Runs After Effects on the build's script and waits for it to end, off the GUI thread, so the
// window keeps painting its busy dialog meanwhile. Touches neither the document nor any widget.
class BuildAeProcessThread : public QThread {
    Q_OBJECT

public:
    explicit BuildAeProcessThread(QObject* parent = nullptr);

    void SetExecutablePath(const QString& path) { executablePath = path; }
    void SetScriptPath(const QString& path) { scriptPath = path; }
    // Whether After Effects could be started; read once the thread has finished.
    bool Started() const { return started; }

protected:
    void run() override;

private:
    QString executablePath;
    QString scriptPath;
    bool started = false;
};

} // namespace application
