#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMenuBar;

namespace vask {
class PPushButton;
}

namespace application {

class Rss;

// The one-line news strip in the menu-bar row: an item newer than the last one the user opened
// shows its text and a red link button; a click opens the link in the browser, remembers the
// item's date and hides the strip. One fetch per run; its outcome comes back through the main
// window's posted event, after which the fetcher goes. With nothing to show the strip is hidden, so
// it takes no clicks.
class AdvertisementWidget : public QWidget {
    Q_OBJECT
public:
    explicit AdvertisementWidget(QWidget* parent = nullptr);

    // Puts the strip into the menu bar's row, in the room its titles leave on their right, and keeps
    // it there when the bar is resized or its titles change; it never covers a title.
    void FollowMenuBar(QMenuBar* menuBar);

    // Starts the fetch; Retrieved follows when it has ended, with or without an item.
    void Retrieve();
    // Shows the fetched item when it is newer than "AppAdvertisementDateTime"; the fetcher goes.
    void ShowNews();

    QString Text() const { return text; }
    QString Link() const { return link; }
    bool IsNewsShown() const;

signals:
    void Retrieved();
    // The user opened the news item; its date is stored.
    void WhatsNewBrowsed();

public slots:
    void OnWhatsNewButtonClicked();
    void OnGavoAnimInfoRetrieved(const QString& text, const QString& link, const QString& linkText,
                                 const QString& publicationDate);
    void OnGavoAnimInfoNotRetrieved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideNews();
    void PlaceInMenuBar();
    void PostPlacement();

    QString text;
    QString link;
    QString linkText;
    QString publicationDate;
    // Milliseconds since 1970 of the item on show, 0 until one is shown.
    qint64 shownDate = 0;
    vask::PPushButton* linkButton;
    QLabel* label;
    QPointer<Rss> fetcher;
    QPointer<QMenuBar> menuBar;
    bool placementPosted = false;
};

} // namespace application
