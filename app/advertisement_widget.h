#pragma once

#include <QWidget>

namespace application {

// The one-line news item over the menu-bar row. The feed reader arrives later; until then no
// request is made, so nothing is ever retrieved or shown.
class AdvertisementWidget : public QWidget {
    Q_OBJECT
public:
    explicit AdvertisementWidget(QWidget* parent = nullptr);

    // Starts fetching the news; Retrieved follows when an item has come.
    void Retrieve();
    // Shows the item Retrieve brought.
    void ShowNews();

signals:
    void Retrieved();
    // The user opened the news item; its date is stored.
    void WhatsNewBrowsed();
};

} // namespace application
