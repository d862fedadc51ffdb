#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QUrl;
class QXmlStreamReader;

namespace application {

class NewsTransport;
struct NewsReply;

// One news item as the feed gives it. Several items in one feed are joined: their texts are
// appended to each other, and the link starts again at each item.
struct NewsItem {
    QString text;
    QString link;
    QString linkText;
    // "yyyy/MM/dd hh:mm:ss", local time.
    QString publicationDate;
};

// Reads the feed's items ("item" with its attribute "rss:about", "text", "link", "linkText",
// "pubDate"). False on malformed XML; a feed that simply ends early counts as read so far.
bool ParseNewsFeed(QXmlStreamReader& reader, NewsItem& item);
bool ParseNewsFeed(const QByteArray& body, NewsItem& item);

// Whether the program opens a news link in the browser: http and https only, so a feed can never
// make it open a local file or start another program.
bool IsOpenableNewsLink(const QString& link);

// Fetches the news feed from the address in "AppNewsFeedUrl" (none: no request), asynchronously on
// the GUI thread. At most MaxRedirects redirects are followed, never from https to http; the body
// is read once the reply has finished.
class Rss : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxRedirects = 5;
    // A transfer that stalls this long (milliseconds) ends with an error.
    static constexpr int TransferTimeoutMs = 30000;

    explicit Rss(QObject* parent);
    ~Rss() override;

    // Requests the configured feed; nothing when no http or https address is set.
    void Start();
    void Request(const QUrl& url);

signals:
    void Retrieved(const QString& text, const QString& link, const QString& linkText, const QString& publicationDate);
    void ReplyErrorSignal();
    void AccessPointNotFound();
    void XmlErrorSignal();

private:
    void OnReplyFinished(const NewsReply& reply);

    // Made for the first request (news_transport.h).
    std::unique_ptr<NewsTransport> transport;
};

} // namespace application
