#include "core/platform/pinstance_channel.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

// The instance lock is a lock file in the user's runtime folder (only the user may enter it);
// the hand-over goes through a local socket beside it. A message is its bytes and one NUL byte;
// the answer is one acknowledgement byte.
namespace vask {

namespace {

constexpr char Terminator = '\0';
constexpr char Acknowledgement = '\x06';

QString RuntimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString ChannelPath(const QString& name, const QString& suffix) {
    return RuntimeFolder() + QLatin1Char('/') + name + suffix;
}

} // namespace

int CreateInstanceMutex(const QString& name) {
    // Held until the process ends, which is what tells later starts that this one runs.
    static std::unique_ptr<QLockFile> held;
    if (RuntimeFolder().isEmpty()) {
        return InstanceCheckFailed;
    }
    auto lock = std::make_unique<QLockFile>(ChannelPath(name, QStringLiteral(".lock")));
    // A running instance keeps its lock however old it is; only a dead holder's lock is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return InstanceLockCreated;
    }
    return lock->error() == QLockFile::LockFailedError ? InstanceAlreadyRunning : InstanceCheckFailed;
}

bool ForwardToRunningInstance(const QString& name, const QByteArray& message, int timeoutMs) {
    if (message.size() > PInstanceServer::MaxMessageBytes || message.contains(Terminator)) {
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(ChannelPath(name, QStringLiteral(".socket")));
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        return false;
    }
    socket.write(message + Terminator);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) {
            return false;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return false;
        }
    }
    return socket.read(1) == QByteArray(1, Acknowledgement);
}

class PInstanceServerPrivate : public QObject {
public:
    explicit PInstanceServerPrivate(PInstanceServer* owner)
        : owner(owner) {}

    void OnNewConnection() {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                buffers.remove(socket);
                socket->deleteLater();
            });
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        }
    }

    void OnReadyRead(QLocalSocket* socket) {
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf(Terminator);
        if (end < 0) {
            if (buffer.size() > PInstanceServer::MaxMessageBytes) {
                buffers.remove(socket);
                socket->abort();
            }
            return;
        }
        const QByteArray message = buffer.left(end);
        buffers.remove(socket);
        socket->write(QByteArray(1, Acknowledgement));
        socket->flush();
        socket->disconnectFromServer();
        // Whatever the message starts (a dialog, a message box) must not hold the sender up.
        PInstanceServer* receiver = owner;
        QMetaObject::invokeMethod(
            receiver, [receiver, message] { emit receiver->MessageReceived(message); }, Qt::QueuedConnection);
    }

    PInstanceServer* owner;
    QLocalServer* server = nullptr;
    QHash<QLocalSocket*, QByteArray> buffers;
};

PInstanceServer::PInstanceServer(QObject* parent)
    : QObject(parent)
    , d(new PInstanceServerPrivate(this)) {}

PInstanceServer::~PInstanceServer() = default;

bool PInstanceServer::Listen(const QString& name) {
    if (RuntimeFolder().isEmpty()) {
        return false;
    }
    const QString path = ChannelPath(name, QStringLiteral(".socket"));
    delete d->server;
    d->server = new QLocalServer(d.data());
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(d->server, &QLocalServer::newConnection, d.data(), [this] { d->OnNewConnection(); });
    QLocalServer::removeServer(path);
    if (!d->server->listen(path)) {
        qWarning() << "cannot receive files from later starts:" << d->server->errorString();
        return false;
    }
    return true;
}

} // namespace vask
