/*
 * Carries HTTP GET requests through one QNetworkAccessManager and hands back plain NewsReply
 * values, so callers need no network classes. A new request displaces the one before it, and only
 * the reply still held as current reaches its callback. The exported C function at the end is
 * where the loading program gets its transport.
 */
#include "app/news_transport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

class NetworkNewsTransport : public application::NewsTransport {
public:
    void Get(const QUrl& url, int maxRedirects, int transferTimeoutMs,
             std::function<void(const application::NewsReply&)> done) override {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(maxRedirects);
        request.setTransferTimeout(transferTimeoutMs);
        // A reply replaced here ends as cancelled; its finish is no longer the current one.
        if (QNetworkReply* old = current.data()) {
            // Cleared before the abort, because abort() emits finished at once: the old reply's
            // handler then sees that it is not current and returns without calling done.
            current = nullptr;
            old->abort();
        }
        QNetworkReply* reply = manager.get(request);
        current = reply;
        // The replies are the manager's children, so none outlives the transport.
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, done] {
            reply->deleteLater();
            if (reply != current)
                return;
            // Cleared before done, which may itself call Get(): clearing afterwards would drop the
            // new request.
            current = nullptr;
            application::NewsReply answer;
            answer.url = reply->url();
            // Without an HTTP status the attribute is an invalid QVariant, and toInt() gives 0.
            answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.failed = reply->error() != QNetworkReply::NoError;
            answer.errorCode = QString::number(int(reply->error()));
            answer.errorText = answer.failed ? reply->errorString() : QString();
            answer.body = reply->readAll();
            done(answer);
        });
    }

private:
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> current;
};

} // namespace

extern "C" Q_DECL_EXPORT application::NewsTransport* LumoNewsTransport() {
    return new NetworkNewsTransport;
}
