// Any bytes as what a later start sends the running instance over its hand-over socket, arriving in
// pieces: the server never faults, hands over exactly the bytes before the first NUL and
// acknowledges them, and hands over nothing from a stream without one. The same bytes without NUL
// sent by a later start's own sender arrive unchanged and are acknowledged.
#include "core/platform/pinstance_channel.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

const QString ChannelName = QStringLiteral("FuzzInstanceChannel");
constexpr int WaitMs = 10000;

vask::PInstanceServer* server = nullptr;
QVector<QByteArray> received;

void ProcessEventsUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(WaitMs);
    while (!done()) {
        vaskfuzz::Expect(!deadline.hasExpired(), "the hand-over answers in time");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

QString SocketPath() {
    return vask::InstanceSocketPath(ChannelName);
}

// Writes the stream in pieces of pieceSize bytes and closes the sending side; returns what came back.
QByteArray SendRaw(const QByteArray& stream, int pieceSize) {
    QLocalSocket socket;
    QByteArray answer;
    // Read as it comes: the server closes right after its answer, and a closed socket drops what it
    // had not handed out.
    QObject::connect(&socket, &QLocalSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.connectToServer(SocketPath());
    vaskfuzz::Expect(socket.waitForConnected(WaitMs), "the hand-over socket connects");
    // A later start stops at its NUL: what follows it in the same piece goes along, the rest not.
    for (int at = 0; at < stream.size() && socket.state() == QLocalSocket::ConnectedState; at += pieceSize) {
        const QByteArray piece = stream.mid(at, pieceSize);
        socket.write(piece);
        if (piece.contains('\0')) {
            socket.flush();
            break;
        }
        socket.flush();
        QCoreApplication::processEvents();
    }
    // The answer comes once the server has seen a NUL; without one the server waits for more, so
    // the sender gives up as a later start would, by closing.
    const bool expectAnswer = stream.contains('\0');
    ProcessEventsUntil(
        [&] { return !expectAnswer || !answer.isEmpty() || socket.state() != QLocalSocket::ConnectedState; });
    socket.abort();
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    // Qt takes a runtime folder only when it is the user's alone.
    const QString runtime = vaskfuzz::ScratchPath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    server = new vask::PInstanceServer();
    vaskfuzz::Expect(server->Listen(ChannelName), "the hand-over server listens");
    QObject::connect(server, &vask::PInstanceServer::MessageReceived,
                     [](const QByteArray& message) { received.append(message); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is the size of the pieces (1 to 256 bytes, more for a long stream); the rest is the
    // stream.
    if (size < 1) {
        return 0;
    }
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const int end = stream.indexOf('\0');

    received.clear();
    // At most 32 pieces: every piece costs a turn of the event loop.
    const QByteArray answer = SendRaw(stream, std::max(data[0] + 1, stream.size() / 32 + 1));
    if (end >= 0) {
        vaskfuzz::Expect(answer == QByteArray(1, '\x06'), "a whole message is acknowledged");
        ProcessEventsUntil([] { return !received.isEmpty(); });
        vaskfuzz::Expect(received.size() == 1 && received.first() == stream.left(end),
                         "the bytes before the first NUL are handed over");
    } else {
        vaskfuzz::Expect(answer.isEmpty(), "an unfinished message gets no answer");
        QCoreApplication::processEvents();
        vaskfuzz::Expect(received.isEmpty(), "an unfinished message is not handed over");
    }

    if (end < 0 && stream.size() <= vask::PInstanceServer::MaxMessageBytes) {
        // The sender blocks until the answer, so it runs beside the event loop that answers it.
        received.clear();
        std::atomic<bool> finished{false};
        bool acknowledged = false;
        std::thread sender([&] {
            acknowledged = vask::ForwardToRunningInstance(ChannelName, stream, WaitMs);
            finished = true;
        });
        ProcessEventsUntil([&] { return finished.load(); });
        sender.join();
        vaskfuzz::Expect(acknowledged, "a later start's message is acknowledged");
        ProcessEventsUntil([] { return !received.isEmpty(); });
        vaskfuzz::Expect(received.size() == 1 && received.first() == stream, "a later start's message arrives whole");
    }
    return 0;
}
