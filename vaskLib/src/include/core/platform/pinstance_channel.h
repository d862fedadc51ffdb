#pragma once

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>

namespace vask {

// What CreateInstanceMutex found.
enum InstanceCheck {
    InstanceCheckFailed = 0,    // the instance lock could not be made
    InstanceAlreadyRunning = 1, // another process of this user holds it
    InstanceLockCreated = 2,    // this process holds it until it ends
};

// Takes the per-user instance lock of the name for the rest of the process. The lock of a
// process that has died is taken over.
int CreateInstanceMutex(const QString& name);

// Gives the message to the running instance that listens under the name (PInstanceServer).
// True only when that instance acknowledged it within timeoutMs; the call blocks meanwhile.
bool ForwardToRunningInstance(const QString& name, const QByteArray& message, int timeoutMs);

// The path of the socket the channel of the name listens on: in the user's runtime folder, or, where
// that path would not fit a socket's address, in a short folder of the user's own under /tmp that
// every start with the same runtime folder finds. Empty without a runtime folder.
QString InstanceSocketPath(const QString& name);

class PInstanceServerPrivate;

// The receiving end of ForwardToRunningInstance: reachable only by the same user. Each message is
// acknowledged as soon as it has arrived whole, so the sender can end; MessageReceived follows
// on a later turn of the event loop.
class PInstanceServer : public QObject {
    Q_OBJECT
public:
    // Longest message accepted; a longer one is dropped unacknowledged.
    static constexpr int MaxMessageBytes = 64 * 1024;

    explicit PInstanceServer(QObject* parent = nullptr);
    ~PInstanceServer() override;

    // Starts listening under the name, replacing what a dead instance left. Call only while
    // holding the instance lock of the name.
    bool Listen(const QString& name);

signals:
    void MessageReceived(const QByteArray& message);

private:
    QSharedPointer<PInstanceServerPrivate> d;
};

} // namespace vask
