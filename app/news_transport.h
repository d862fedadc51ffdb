#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace application {

// What a finished request gave back.
struct NewsReply {
    QUrl url;
    QByteArray body;
    // The HTTP status; 0 when there was none.
    int status = 0;
    bool failed = false;
    // The network error, as the toolkit names it; empty when there was none.
    QString errorCode;
    QString errorText;
};

// The news fetch's requests over HTTP, in a module of its own (news/) that the fetcher loads for its
// first request: the toolkit's network library, with the Kerberos libraries it brings, took a
// millisecond and more of every start, and without a feed address no request is ever made. Every
// virtual is pure and inline, so this header means the same to the program and to the module.
class NewsTransport {
public:
    virtual ~NewsTransport() = default;
    // One request at a time: a new one ends the one under way, whose done is never called. done runs
    // on the GUI thread once the reply has finished; never after the transport has been destroyed.
    // Redirects are followed up to maxRedirects, never to a less safe scheme; a transfer that stalls
    // for transferTimeoutMs fails.
    virtual void Get(const QUrl& url, int maxRedirects, int transferTimeoutMs,
                     std::function<void(const NewsReply&)> done) = 0;

    // A new transport from the loaded module, loading it on the first call; null when it cannot be
    // loaded (the reason is logged). GUI thread only.
    static NewsTransport* Make();
};

} // namespace application

// The one symbol the module exports.
#define LUMO_NEWS_TRANSPORT_ENTRY "LumoNewsTransport"
extern "C" {
using LumoNewsTransportEntry = application::NewsTransport* (*)();
}
