#include "core/platform/pinstance_channel.h"
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <memory>

// The instance lock is a lock file in the user's runtime folder (only the user may enter it);
// the hand-over goes through a Unix socket beside it, driven by hand so that the start loads no
// network library (with its Kerberos libraries, a millisecond and more of every start). A message is its bytes and one
// NUL byte; the answer is one acknowledgement byte.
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

// The channel's socket address; false without a runtime folder or for a path too long for one.
bool SocketAddress(const QString& name, sockaddr_un& address) {
    if (RuntimeFolder().isEmpty()) {
        return false;
    }
    const QByteArray path = QFile::encodeName(ChannelPath(name, QStringLiteral(".socket")));
    if (path.size() >= int(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()) + 1);
    return true;
}

struct Descriptor {
    explicit Descriptor(int fd)
        : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// Waits until the socket is ready for the events or the deadline has passed.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
    while (true) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

int SocketError(int fd) {
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 ? error : errno;
}

} // namespace

int CreateInstanceMutex(const QString& name) {
    if (RuntimeFolder().isEmpty()) {
        return InstanceCheckFailed;
    }
    const QByteArray path = QFile::encodeName(ChannelPath(name, QStringLiteral(".lock")));
    // The descriptor stays open, and the lock held, until the process ends, which is what tells
    // later starts that this one runs; the system lets go of a dead process's lock itself, so what
    // it leaves is taken over. The file is not synced: it only marks the lock, and a sync of it
    // cost every start a millisecond where the runtime folder lies on a disk.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return InstanceCheckFailed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? InstanceAlreadyRunning : InstanceCheckFailed;
    }
    // The holder as QLockFile writes it, which an older version of the program started meanwhile
    // reads to see that the holder lives.
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' +
                              QCoreApplication::applicationName().toUtf8() + '\n' +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 || ::write(fd, holder.constData(), size_t(holder.size())) != holder.size()) {
        qWarning() << "instance lock: cannot write its holder";
    }
    return InstanceLockCreated;
}

bool ForwardToRunningInstance(const QString& name, const QByteArray& message, int timeoutMs) {
    if (message.size() > PInstanceServer::MaxMessageBytes || message.contains(Terminator)) {
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address{};
    if (!SocketAddress(name, address)) {
        return false;
    }
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0) {
        return false;
    }
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) {
            return false;
        }
        if (!WaitFor(socket.fd, POLLOUT, deadline) || SocketError(socket.fd) != 0) {
            return false;
        }
    }
    const QByteArray bytes = message + Terminator;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t sent =
            ::send(socket.fd, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN && WaitFor(socket.fd, POLLOUT, deadline)) {
            continue;
        } else {
            return false;
        }
    }
    char answer = 0;
    while (true) {
        const ssize_t got = ::recv(socket.fd, &answer, 1, 0);
        if (got == 1) {
            return answer == Acknowledgement;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno == EAGAIN && WaitFor(socket.fd, POLLIN, deadline)) {
            continue;
        }
        return false;
    }
}

class PInstanceServerPrivate : public QObject {
public:
    explicit PInstanceServerPrivate(PInstanceServer* owner)
        : owner(owner) {}
    ~PInstanceServerPrivate() override { Close(); }

    struct Connection {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        QByteArray buffer;
    };

    void Close() {
        for (Connection& connection : connections) {
            delete connection.notifier;
            ::close(connection.fd);
        }
        connections.clear();
        if (listener >= 0) {
            delete listenerNotifier;
            listenerNotifier = nullptr;
            ::close(listener);
            listener = -1;
            ::unlink(path.constData());
        }
    }

    void OnNewConnection() {
        while (true) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connections.insert(fd, Connection{fd, notifier, QByteArray()});
            connect(notifier, &QSocketNotifier::activated, this, [this, fd] { OnReadyRead(fd); });
        }
    }

    void Drop(int fd) {
        const auto found = connections.find(fd);
        if (found == connections.end())
            return;
        // Deleted later: the notifier may be the one whose signal runs this.
        found->notifier->setEnabled(false);
        found->notifier->deleteLater();
        ::close(fd);
        connections.erase(found);
    }

    void OnReadyRead(int fd) {
        const auto found = connections.find(fd);
        if (found == connections.end())
            return;
        QByteArray& buffer = found->buffer;
        char chunk[4096];
        bool ended = false;
        while (true) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got > 0) {
                buffer.append(chunk, int(got));
                // A peer that never stops is read no further than a message can be long.
                if (buffer.size() > PInstanceServer::MaxMessageBytes)
                    break;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            // The peer has gone (0) or failed; what it sent whole is still answered below.
            ended = got == 0 || errno != EAGAIN;
            break;
        }
        const int end = buffer.indexOf(Terminator);
        if (end < 0) {
            if (ended || buffer.size() > PInstanceServer::MaxMessageBytes)
                Drop(fd);
            return;
        }
        const QByteArray message = buffer.left(end);
        ::send(fd, &Acknowledgement, 1, MSG_NOSIGNAL);
        Drop(fd);
        // Whatever the message starts (a dialog, a message box) must not hold the sender up.
        PInstanceServer* receiver = owner;
        QMetaObject::invokeMethod(
            receiver, [receiver, message] { emit receiver->MessageReceived(message); }, Qt::QueuedConnection);
    }

    PInstanceServer* owner;
    int listener = -1;
    QByteArray path;
    QSocketNotifier* listenerNotifier = nullptr;
    QHash<int, Connection> connections;
};

PInstanceServer::PInstanceServer(QObject* parent)
    : QObject(parent)
    , d(new PInstanceServerPrivate(this)) {}

PInstanceServer::~PInstanceServer() = default;

bool PInstanceServer::Listen(const QString& name) {
    sockaddr_un address{};
    if (!SocketAddress(name, address)) {
        return false;
    }
    d->Close();
    // What a dead instance left: its socket, or anything else under the name.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Only the user may connect: the runtime folder is the user's alone, and the socket is too.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        qWarning() << "cannot receive files from later starts:" << std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(address.sun_path);
        }
        return false;
    }
    d->listener = fd;
    d->path = QByteArray(address.sun_path);
    d->listenerNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, d.data());
    QObject::connect(d->listenerNotifier, &QSocketNotifier::activated, d.data(), [this] { d->OnNewConnection(); });
    return true;
}

} // namespace vask
