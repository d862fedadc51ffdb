#include "rss.h"

#include "core/prefs/pprefinfo.h"
#include "settings/pref_keys.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtDebug>

namespace application {

namespace {

const QString ItemElement = QStringLiteral("item");
const QString AboutAttribute = QStringLiteral("rss:about");
const QString TextElement = QStringLiteral("text");
const QString LinkElement = QStringLiteral("link");
const QString LinkTextElement = QStringLiteral("linkText");
const QString PubDateElement = QStringLiteral("pubDate");

bool IsWebUrl(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

bool ParseNewsFeed(QXmlStreamReader& reader, NewsItem& item) {
    item = NewsItem();
    QString element;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = reader.name().toString();
            if (element == ItemElement)
                item.link = reader.attributes().value(AboutAttribute).toString();
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            const QString characters = reader.text().toString();
            if (element == TextElement)
                item.text += characters;
            else if (element == LinkElement)
                item.link += characters;
            else if (element == LinkTextElement)
                item.linkText += characters;
            else if (element == PubDateElement)
                item.publicationDate += characters;
        }
    }
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        qWarning() << "XML ERROR:" << reader.lineNumber() << ": " << reader.errorString();
        return false;
    }
    return true;
}

bool ParseNewsFeed(const QByteArray& body, NewsItem& item) {
    QXmlStreamReader reader(body);
    // The feed's prefixes need no declaration: "rss:about" is read by its written name.
    reader.setNamespaceProcessing(false);
    return ParseNewsFeed(reader, item);
}

bool IsOpenableNewsLink(const QString& link) {
    return IsWebUrl(QUrl(link, QUrl::StrictMode));
}

Rss::Rss(QObject* parent)
    : QObject(parent) {}

Rss::~Rss() = default;

void Rss::Start() {
    const QUrl url(vask::PPrefInfo::Instance().StringValue(AppNewsFeedUrl), QUrl::StrictMode);
    if (!IsWebUrl(url)) {
        qDebug() << "no news feed address";
        return;
    }
    Request(url);
}

void Rss::Request(const QUrl& url) {
    QNetworkRequest request(url);
    // Redirects are followed by the toolkit, within the limit and never to a less safe scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(TransferTimeoutMs);
    // A reply replaced here ends as cancelled; its finish is no longer the current one.
    if (QNetworkReply* old = reply.data()) {
        reply = nullptr;
        old->abort();
    }
    if (!manager) {
        // Made for the first request: the manager loads the toolkit's network plugins and starts a
        // thread, which cost the first window milliseconds, and without a feed address no request
        // is ever made.
        manager = new QNetworkAccessManager(this);
        connect(manager, &QNetworkAccessManager::finished, this, &Rss::OnNetworkReplyFinished);
    }
    reply = manager->get(request);
}

void Rss::OnNetworkReplyFinished(QNetworkReply* finished) {
    finished->deleteLater();
    if (finished != reply)
        return;
    reply = nullptr;
    qDebug() << "NetworkReplyFinished:" << finished->url() << "error:" << finished->error();
    const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (finished->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        qDebug() << finished->errorString();
        qWarning() << "error retrieving RSS feed";
        emit ReplyErrorSignal();
        return;
    }
    // The whole body at once: a feed that arrives in pieces is still one document.
    NewsItem item;
    if (!ParseNewsFeed(finished->readAll(), item)) {
        emit XmlErrorSignal();
        return;
    }
    emit Retrieved(item.text, item.link, item.linkText, item.publicationDate);
}

} // namespace application
