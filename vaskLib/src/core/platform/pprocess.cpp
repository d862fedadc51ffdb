#include "core/platform/pprocess.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace vask {

namespace {

const char* const RoutedSchemes[] = {"http", "https", "file"};

// The receiver QDesktopServices calls; it cannot hand a result back, so the router keeps the last.
class DesktopUrlRouter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool lastOpenFailed = false;

public slots:
    void Open(const QUrl& url) { lastOpenFailed = !OpenWithDesktop(url); }
};

DesktopUrlRouter* router = nullptr;

} // namespace

void RouteDesktopUrls() {
    if (router != nullptr)
        return;
    // Goes with the application object, and the toolkit forgets the handlers with it.
    router = new DesktopUrlRouter(QCoreApplication::instance());
    QObject::connect(router, &QObject::destroyed, [] { router = nullptr; });
    for (const char* scheme : RoutedSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), router, "Open");
}

bool OpenUrl(const QUrl& url) {
    if (router != nullptr)
        router->lastOpenFailed = false;
    const bool handled = QDesktopServices::openUrl(url);
    return handled && (router == nullptr || !router->lastOpenFailed);
}

} // namespace vask

#include "pprocess.moc"
