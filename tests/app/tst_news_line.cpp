/*
 * Runs the news line widget against a small HTTP server inside the test process and checks what it
 * offers, stores and opens. A test puts canned responses into the server, writes the feed address
 * and the last stored date to the preferences, then lets the widget retrieve and show the item.
 * Server, widget and test share one event loop, so a fetch only advances while the test waits on a
 * signal spy. Preferences and the catcher for opened links outlive a single test and are reset
 * before each one. Feed parsing and the link check are also tested directly, without a server.
 */
#include "app/advertisement_widget.h"
#include "app/rss.h"
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "settings/application_preferences.h"
#include "settings/pref_keys.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

using application::AdvertisementWidget;
using vask::PPrefInfo;

namespace {

// Shared by the feed builder and ItemTime, so the date in the XML and the expected milliseconds
// cannot drift apart.
const QString ItemDate = QStringLiteral("2024/05/01 10:00:00");

// The text carries no zone and is read as local time, so the number depends on the machine's time
// zone and is computed, not written as a literal.
qint64 ItemTime() {
    return QDateTime::fromString(ItemDate, QStringLiteral("yyyy/MM/dd hh:mm:ss")).toMSecsSinceEpoch();
}

QByteArray Feed(const QString& items) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rdf>%1</rdf>\n").arg(items).toUtf8();
}

QString Item(const QString& about, const QString& text, const QString& link, const QString& date = ItemDate) {
    return QStringLiteral("<item rss:about=\"%1\"><text>%2</text><link>%3</link><linkText>Read</linkText>"
                          "<pubDate>%4</pubDate></item>")
        .arg(about, text, link, date);
}

// A web server on the loopback interface that answers each path with a canned response. A body can
// be sent in pieces, some time apart, as a slow network delivers it.
class LocalHttpServer : public QObject {
public:
    // An empty location sends no Location header, and an empty list of pieces gives an empty body,
    // as the redirect hops use it.
    struct Response {
        int status = 200;
        QByteArray location;
        QList<QByteArray> pieces;
    };

    // No port is given, so the system picks a free one and parallel runs do not collide. One
    // newConnection signal may stand for several waiting sockets, hence the loop.
    LocalHttpServer() {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        });
    }

    // Reads the port from the listening socket, so it is only meaningful after the constructor has
    // started listening.
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }

    QMap<QByteArray, Response> responses;
    QList<QByteArray> requestedPaths;

private:
    // Runs on each readyRead, and a request may arrive in fragments. Bytes are gathered per socket
    // until the blank line that ends the headers; until then nothing is answered.
    void Serve(QTcpSocket* socket) {
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /feed.xml HTTP/1.1" gives "/feed.xml".
        const QByteArray path = buffer.split(' ').value(1);
        // Emptied so that a further request on the same socket is not read with the old one in
        // front.
        buffer.clear();
        requestedPaths.append(path);
        const Response response = responses.value(path, Response{404, {}, {"not here"}});
        QByteArray body;
        for (const QByteArray& piece : response.pieces)
            body += piece;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
        if (!response.location.isEmpty())
            head += "Location: " + response.location + "\r\n";
        // The length covers all pieces, not just the first, so the client knows that more is to
        // come after the first write.
        head += "Content-Type: text/xml\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\n\r\n";
        socket->write(head + response.pieces.value(0));
        // The timers below may fire after the client has gone and the socket is deleted; the
        // guarded pointer is null by then and the write is skipped.
        QPointer<QTcpSocket> guarded(socket);
        for (int i = 1; i < response.pieces.size(); ++i) {
            const QByteArray piece = response.pieces.at(i);
            QTimer::singleShot(60 * i, this, [guarded, piece] {
                if (guarded)
                    guarded->write(piece);
            });
        }
        // Closes after the last piece: with three pieces the writes come at 0, 60 and 120 ms and
        // the close at 200 ms.
        QTimer::singleShot(60 * response.pieces.size() + 20, this, [guarded] {
            if (guarded)
                guarded->disconnectFromHost();
        });
    }

    QTcpServer server;
    // Request bytes received so far, per connection, so that simultaneous connections do not mix.
    QMap<QTcpSocket*, QByteArray> buffers;
};

// Opened links land here instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Has to be a slot, because QDesktopServices calls the handler by its name, "Open".
    void Open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

class TestNewsLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void fetchedItems_data();
    void fetchedItems();
    void noAddressMakesNoRequest();
    void openingTheItemStoresItsDate();
    void feedParsing_data();
    void feedParsing();
    void openableLinks_data();
    void openableLinks();

private:
    // Fetches through the widget and shows the outcome; false when no outcome came.
    bool FetchAndShow(AdvertisementWidget& widget);

    UrlCatcher catcher;
};

// The file scheme is caught too, so a file link that was opened by mistake would be recorded here
// and not reach the desktop.
void TestNewsLine::initTestCase() {
    application::InitApplicationPreferences(QColor(Qt::gray));
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
}

// The handlers point at a member of this object, so they are removed before it is destroyed.
void TestNewsLine::cleanupTestCase() {
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Qt Test calls this before each data row as well. A stored date of 0 makes the test item count as
// new.
void TestNewsLine::init() {
    catcher.opened.clear();
    PPrefInfo::Instance().SetValue(application::AppAdvertisementDateTime, 0.0);
}

// Failed fetches are expected to signal Retrieved too: the 404 row relies on it. Waiting runs the
// event loop that the local server needs to answer.
bool TestNewsLine::FetchAndShow(AdvertisementWidget& widget) {
    QSignalSpy retrieved(&widget, &AdvertisementWidget::Retrieved);
    widget.Retrieve();
    if (!retrieved.wait(10000))
        return false;
    widget.ShowNews();
    return true;
}

void TestNewsLine::fetchedItems_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("redirects");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("link");
    const QByteArray one = Feed(Item("http://example.test/", "New version", "news/1"));
    QTest::newRow("newer than the stored date")
        << QList<QByteArray>{one} << 200 << 0 << ItemTime() - 1 << true << "New version"
        << "http://example.test/news/1";
    // The item is read but not offered.
    QTest::newRow("the stored date itself")
        << QList<QByteArray>{one} << 200 << 0 << ItemTime() << false << "New version"
        << "http://example.test/news/1";
    // Dates are joined like the texts, so only the first item carries one.
    QTest::newRow("two items: texts joined, the second link")
        << QList<QByteArray>{Feed(Item("http://a.test/", "First. ", "1") +
                                  Item("http://b.test/", "Second.", "2", QString()))}
        << 200 << 0 << qint64(0) << true << "First. Second."
        << "http://b.test/2";
    QTest::newRow("404") << QList<QByteArray>{one} << 404 << 0 << qint64(0) << false << ""
                         << "";
    QTest::newRow("five redirects are followed")
        << QList<QByteArray>{one} << 200 << 5 << qint64(0) << true << "New version"
        << "http://example.test/news/1";
    QTest::newRow("a chain of six redirects is refused")
        << QList<QByteArray>{one} << 200 << 6 << qint64(0) << false << ""
        << "";
    // Parsed piece by piece, the first piece alone would make a half item.
    QTest::newRow("a body in three pieces is one document")
        << QList<QByteArray>{one.left(70), one.mid(70, 60), one.mid(130)} << 200 << 0 << qint64(0) << true
        << "New version"
        << "http://example.test/news/1";
    QTest::newRow("malformed XML") << QList<QByteArray>{Feed("<item><text>a</link></item>")} << 200 << 0 << qint64(0)
                                   << false << ""
                                   << "";
    QTest::newRow("a file: link is not offered")
        << QList<QByteArray>{Feed(Item("file:///etc/", "Look", "passwd"))} << 200 << 0 << qint64(0) << false << "Look"
        << "file:///etc/passwd";
}

void TestNewsLine::fetchedItems() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, status);
    QFETCH(int, redirects);
    QFETCH(qint64, stored);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, link);
    LocalHttpServer server;
    server.responses["/feed.xml"] = {status, {}, pieces};
    // Builds the chain backwards: for 2 redirects, /hop2 leads to /hop1 and /hop1 to /feed.xml, so
    // the fetch starts at the highest number.
    for (int hop = 1; hop <= redirects; ++hop) {
        const QByteArray next = hop == 1 ? QByteArray("/feed.xml") : "/hop" + QByteArray::number(hop - 1);
        server.responses["/hop" + QByteArray::number(hop)] = {302, next, {}};
    }
    const QString start = redirects > 0 ? QStringLiteral("/hop%1").arg(redirects) : QStringLiteral("/feed.xml");
    PPrefInfo::Instance().SetValue(application::AppNewsFeedUrl, server.Url(start));
    // Milliseconds since 1970 are about 1.7e12 for this date, far below 2^53, so the double holds
    // them exactly.
    PPrefInfo::Instance().SetValue(application::AppAdvertisementDateTime, double(stored));

    AdvertisementWidget widget;
    QVERIFY(FetchAndShow(widget));
    QCOMPARE(widget.IsNewsShown(), shown);
    QCOMPARE(widget.Text(), text);
    QCOMPARE(widget.Link(), link);
    // Past the limit the chain is dropped before its end. (A request may be sent twice when the
    // toolkit retries on a closed connection, so the requests are not counted.)
    if (redirects > application::Rss::MaxRedirects)
        QVERIFY(!server.requestedPaths.contains("/feed.xml"));
}

void TestNewsLine::noAddressMakesNoRequest() {
    LocalHttpServer server;
    server.responses["/feed.xml"] = {200, {}, {Feed(Item("http://example.test/", "x", "y"))}};
    PPrefInfo::Instance().SetValue(application::AppNewsFeedUrl, QString());
    AdvertisementWidget widget;
    QSignalSpy retrieved(&widget, &AdvertisementWidget::Retrieved);
    widget.Retrieve();
    // That no signal comes can only be shown by waiting for one; this adds 300 ms to a passing
    // run.
    QVERIFY(!retrieved.wait(300));
    QVERIFY(server.requestedPaths.isEmpty());
    widget.ShowNews();
    QVERIFY(!widget.IsNewsShown());
}

void TestNewsLine::openingTheItemStoresItsDate() {
    LocalHttpServer server;
    server.responses["/feed.xml"] = {200, {}, {Feed(Item("https://example.test/", "Out now", "v4"))}};
    PPrefInfo::Instance().SetValue(application::AppNewsFeedUrl, server.Url("/feed.xml"));
    {
        // The scope destroys the first widget, so the second one below can know of the opened item
        // only through the stored preference.
        AdvertisementWidget widget;
        QSignalSpy browsed(&widget, &AdvertisementWidget::WhatsNewBrowsed);
        QVERIFY(FetchAndShow(widget));
        QVERIFY(widget.IsNewsShown());
        // One click has four effects, checked in turn: the link is opened, the item is hidden,
        // WhatsNewBrowsed is emitted once and the item's date is stored.
        QTest::mouseClick(widget.findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://example.test/v4")});
        QVERIFY(!widget.IsNewsShown());
        QCOMPARE(browsed.count(), 1);
        QCOMPARE(qint64(PPrefInfo::Instance().DoubleValue(application::AppAdvertisementDateTime)), ItemTime());
    }
    // The next start does not offer the same item again.
    AdvertisementWidget again;
    QVERIFY(FetchAndShow(again));
    QVERIFY(!again.IsNewsShown());
}

// Separates input that merely ends early, which still yields what was read, from tags that
// contradict each other, which refuse the whole feed. The prefix row matters because the feeds
// built by Item use rss: without declaring it.
void TestNewsLine::feedParsing_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::newRow("cut off after the first item's elements")
        << ("<rdf><item rss:about=\"http://a.test/\"><text>Cut</text><link>1</link><pubDate>" + ItemDate.toUtf8() +
            "</pubDate>")
        << true << "Cut" << ItemDate;
    QTest::newRow("undeclared prefix") << QByteArray("<item rss:about=\"x\"><text>t</text></item>") << true << "t"
                                       << "";
    QTest::newRow("mismatched tags") << QByteArray("<item><text>t</link></item>") << false << "t"
                                     << "";
    QTest::newRow("whitespace is no text") << QByteArray("<item><text>  \n </text></item>") << true << ""
                                           << "";
}

void TestNewsLine::feedParsing() {
    QFETCH(QByteArray, body);
    QFETCH(bool, read);
    QFETCH(QString, text);
    QFETCH(QString, date);
    application::NewsItem item;
    QCOMPARE(application::ParseNewsFeed(body, item), read);
    // After a refusal the contents of the item are left unchecked, so callers should not count on
    // them.
    if (read) {
        QCOMPARE(item.text, text);
        QCOMPARE(item.publicationDate, date);
    }
}

// Only http and https pass; a link without a scheme is refused, not completed to http.
void TestNewsLine::openableLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("openable");
    QTest::newRow("http") << "http://example.test/a" << true;
    QTest::newRow("https") << "https://example.test/a?b=c" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "example.test/a" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("other program") << "mailto:a@example.test" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNewsLine::openableLinks() {
    QFETCH(QString, link);
    QFETCH(bool, openable);
    QCOMPARE(application::IsOpenableNewsLink(link), openable);
}

LUMO_TEST_MAIN(TestNewsLine)
#include "tst_news_line.moc"
