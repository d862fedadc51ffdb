/*
 * Fetches a news feed and passes its fields on as a signal. Start() reads the address from the
 * preferences, and Request() gets a transport from a separately loaded library the first time it
 * is needed. The finished reply comes back to OnReplyFinished(), which checks the status, parses
 * the body and emits Retrieved, ReplyErrorSignal or XmlErrorSignal. The transport is kept between
 * requests, so a new request ends an unfinished one, which then emits nothing.
 */
#include "rss.h"

#include "core/prefs/pprefinfo.h"
#include "news_transport.h"
#include "settings/pref_keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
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
    // The element opened last; text is credited to it. Whitespace between elements is skipped, so
    // the feed's indentation does not get into a field.
    QString element;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = reader.name().toString();
            if (element == ItemElement)
                item.link = reader.attributes().value(AboutAttribute).toString();
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            const QString characters = reader.text().toString();
            // Appended and not assigned, because the reader can deliver one text in several
            // pieces, for instance around a CDATA section.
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
    // StrictMode makes a badly written address invalid instead of repairing it, and it is then
    // treated like a missing one.
    const QUrl url(vask::PPrefInfo::Instance().StringValue(AppNewsFeedUrl), QUrl::StrictMode);
    if (!IsWebUrl(url)) {
        qDebug() << "no news feed address";
        return;
    }
    Request(url);
}

void Rss::Request(const QUrl& url) {
    if (!transport)
        transport.reset(NewsTransport::Make());
    if (!transport) {
        qWarning() << "error retrieving RSS feed";
        emit ReplyErrorSignal();
        return;
    }
    // The callback may hold this, because the transport is a member: it is destroyed along with
    // this object, and done does not run after that.
    transport->Get(url, MaxRedirects, TransferTimeoutMs, [this](const NewsReply& reply) { OnReplyFinished(reply); });
}

void Rss::OnReplyFinished(const NewsReply& finished) {
    qDebug() << "NetworkReplyFinished:" << finished.url << "error:" << finished.errorCode;
    // The transport has already followed the redirects it allows, so a 3xx status left over counts
    // as an error, as does the 0 of a reply without a status.
    if (finished.failed || finished.status < 200 || finished.status >= 300) {
        qDebug() << finished.errorText;
        qWarning() << "error retrieving RSS feed";
        emit ReplyErrorSignal();
        return;
    }
    // The whole body at once: a feed that arrives in pieces is still one document.
    NewsItem item;
    if (!ParseNewsFeed(finished.body, item)) {
        emit XmlErrorSignal();
        return;
    }
    emit Retrieved(item.text, item.link, item.linkText, item.publicationDate);
}

namespace {

const QString TransportModuleName = QStringLiteral("lumo_news_transport");

LumoNewsTransportEntry LoadTransport() {
    // Beside the program first; then where the build put it, for the tests.
    QLibrary beside(QDir(QCoreApplication::applicationDirPath()).filePath(TransportModuleName));
    QLibrary built(QDir(QStringLiteral(LUMO_NEWS_TRANSPORT_DIR)).filePath(TransportModuleName));
    QStringList errors;
    for (QLibrary* library : {&beside, &built}) {
        const auto entry = reinterpret_cast<LumoNewsTransportEntry>(library->resolve(LUMO_NEWS_TRANSPORT_ENTRY));
        // Destroying a QLibrary does not unload its library, so the address stays valid after both
        // objects are gone.
        if (entry != nullptr)
            return entry;
        errors << library->errorString();
    }
    qWarning() << "news transport:" << errors;
    return nullptr;
}

} // namespace

NewsTransport* NewsTransport::Make() {
    // The module stays loaded to the end: a transport may outlive any one fetcher.
    static const LumoNewsTransportEntry entry = LoadTransport();
    // Loading is tried once per run: a failure is kept as null, and later calls return null
    // without another attempt.
    return entry != nullptr ? entry() : nullptr;
}

} // namespace application
