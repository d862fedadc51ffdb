#include "core/platform/pinstance_channel.h"
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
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
// NUL byte; the answer is one acknowledgement byte. A socket's address holds a path of 107 bytes
// at most: where the runtime folder lies too deep for that, the socket goes to a short folder of
// the user's own under /tmp named after the runtime folder, so every start that shares the lock
// finds it.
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

// The longest path a socket's address holds, its NUL left out.
constexpr int MaxSocketPathBytes = int(sizeof(sockaddr_un::sun_path)) - 1;

// Where the channel's socket lies; no path without a runtime folder.
struct SocketPlace {
    QByteArray path;
    // Set when the socket lies in the short folder, not in the runtime folder.
    QByteArray shortFolder;
};

// The short folder is named after the runtime folder's real path, so two spellings of one folder
// give one name, and two runtime folders two.
QByteArray ShortFolderOf(const QString& runtime) {
    const QString real = QFileInfo(runtime).canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(real.isEmpty() ? runtime : real), QCryptographicHash::Sha256);
    return QByteArrayLiteral("/tmp/vask-") + digest.toHex().left(16);
}

SocketPlace PlaceOfSocket(const QString& name) {
    const QString runtime = RuntimeFolder();
    if (runtime.isEmpty()) {
        return {};
    }
    const QByteArray beside = QFile::encodeName(ChannelPath(name, QStringLiteral(".socket")));
    if (beside.size() <= MaxSocketPathBytes) {
        return {beside, QByteArray()};
    }
    const QByteArray folder = ShortFolderOf(runtime);
    return {folder + '/' + QFile::encodeName(name + QStringLiteral(".socket")), folder};
}

// Whether the folder is one that only this user may enter: a folder, not a link, owned by the
// user, open to nobody else. Anything else there may be someone else's, who could listen in its
// place.
bool IsPrivateFolder(const QByteArray& folder) {
    struct stat info {};
    return ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The socket address of the place; false for a path too long even in the short folder.
bool SocketAddress(const SocketPlace& place, sockaddr_un& address) {
    if (place.path.isEmpty() || place.path.size() > MaxSocketPathBytes) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, place.path.constData(), size_t(place.path.size()) + 1);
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

QString InstanceSocketPath(const QString& name) {
    return QFile::decodeName(PlaceOfSocket(name).path);
}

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
    const SocketPlace place = PlaceOfSocket(name);
    sockaddr_un address{};
    if (!SocketAddress(place, address) || (!place.shortFolder.isEmpty() && !IsPrivateFolder(place.shortFolder))) {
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
            // Only an empty folder goes: another program of the user may listen there too.
            if (!shortFolder.isEmpty()) {
                ::rmdir(shortFolder.constData());
            }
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
    QByteArray shortFolder;
    QSocketNotifier* listenerNotifier = nullptr;
    QHash<int, Connection> connections;
};

PInstanceServer::PInstanceServer(QObject* parent)
    : QObject(parent)
    , d(new PInstanceServerPrivate(this)) {}

PInstanceServer::~PInstanceServer() = default;

bool PInstanceServer::Listen(const QString& name) {
    const SocketPlace place = PlaceOfSocket(name);
    sockaddr_un address{};
    if (!SocketAddress(place, address)) {
        return false;
    }
    d->Close();
    if (!place.shortFolder.isEmpty()) {
        if (::mkdir(place.shortFolder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            qWarning() << "cannot receive files from later starts:" << place.shortFolder.constData()
                       << std::strerror(errno);
            return false;
        }
        if (!IsPrivateFolder(place.shortFolder)) {
            qWarning() << "cannot receive files from later starts:" << place.shortFolder.constData()
                       << "is not a folder of this user's alone";
            return false;
        }
    }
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
        if (!place.shortFolder.isEmpty()) {
            ::rmdir(place.shortFolder.constData());
        }
        return false;
    }
    d->listener = fd;
    d->path = QByteArray(address.sun_path);
    d->shortFolder = place.shortFolder;
    d->listenerNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, d.data());
    QObject::connect(d->listenerNotifier, &QSocketNotifier::activated, d.data(), [this] { d->OnNewConnection(); });
    return true;
}

} // namespace vask
