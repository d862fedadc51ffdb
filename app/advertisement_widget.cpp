/*
 * Shows a single fetched news item in the room a menu bar leaves beside its titles. Retrieve
 * starts the fetcher, whose outcome lands in one of two slots that fill or clear the item's fields
 * and emit Retrieved; ShowNews, called by the owner afterwards, judges those fields and fills the
 * label and button. Placement has its own path: an event filter on the menu bar queues
 * PlaceInMenuBar, which takes the strip's visibility from the button's state.
 */
#include "advertisement_widget.h"

#include "core/prefs/pprefinfo.h"
#include "core/widgets/ppush_button.h"
#include "rss.h"
#include "settings/pref_keys.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QUrl>

namespace application {

namespace {

const QString PublicationDateFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");
// Room kept free between the last menu title and the news.
constexpr int MenuTitleGap = 16;

} // namespace

AdvertisementWidget::AdvertisementWidget(QWidget* parent)
    : QWidget(parent)
    , linkButton(new vask::PPushButton(0, 0, 0, 0, false, this))
    , label(new QLabel(this))
    , fetcher(new Rss(this)) {
    connect(fetcher, &Rss::Retrieved, this, &AdvertisementWidget::OnGavoAnimInfoRetrieved);
    // The three failures share one slot, so Retrieved is emitted for them too and the owner still
    // learns that the fetch has ended.
    connect(fetcher, &Rss::ReplyErrorSignal, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);
    connect(fetcher, &Rss::AccessPointNotFound, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);
    connect(fetcher, &Rss::XmlErrorSignal, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);

    QPalette palette = linkButton->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    linkButton->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    // The strip is as tall as the menu bar's row.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(linkButton);
    layout->addSpacing(0);
    layout->addWidget(label);
    layout->addStretch();
    connect(linkButton, &QPushButton::clicked, this, &AdvertisementWidget::OnWhatsNewButtonClicked);
    HideNews();
    setMinimumHeight(0);
}

// bar must not be null. It becomes the strip's parent and deletes the strip with itself; setParent
// also hides a widget, so the placement at the end has to set the visibility again.
void AdvertisementWidget::FollowMenuBar(QMenuBar* bar) {
    if (menuBar)
        menuBar->removeEventFilter(this);
    menuBar = bar;
    setParent(bar);
    bar->installEventFilter(this);
    PlaceInMenuBar();
}

bool AdvertisementWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::LayoutDirectionChange:
            // The bar lays its titles out when it handles the event, so the strip follows after.
            PostPlacement();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AdvertisementWidget::PostPlacement() {
    if (placementPosted)
        return;
    placementPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before placing, so a bar event raised by the placement can queue another
            // round. Until then a burst, say three added actions, costs one placement.
            placementPosted = false;
            PlaceInMenuBar();
        },
        Qt::QueuedConnection);
}

void AdvertisementWidget::PlaceInMenuBar() {
    if (!menuBar)
        return;
    // Titles whose last pixel is 199 give 200 here, so the strip starts at 216 and gets 584 pixels
    // of an 800-pixel bar; a 210-pixel bar leaves -6, and the strip is hidden with its geometry
    // unchanged.
    int titlesRight = 0;
    for (QAction* action : menuBar->actions()) {
        const QRect title = action->isVisible() ? menuBar->actionGeometry(action) : QRect();
        if (!title.isEmpty())
            titlesRight = qMax(titlesRight, title.right() + 1);
    }
    const int left = titlesRight + MenuTitleGap;
    const int width = menuBar->width() - left;
    if (width > 0)
        setGeometry(left, 0, width, menuBar->height());
    // Titles that do not fit go behind the bar's extension button, which the strip must not cover.
    setVisible(IsNewsShown() && width > 0);
}

void AdvertisementWidget::Retrieve() {
    if (fetcher)
        fetcher->Start();
}

void AdvertisementWidget::ShowNews() {
    // Retrieved is emitted while the fetcher's signal is being handled, so ShowNews must run
    // later, from the event loop, or it would delete the sender in mid-signal. The QPointer turns
    // null, and later calls of Retrieve do nothing.
    delete fetcher.data();
    if (publicationDate.isEmpty()) {
        HideNews();
        return;
    }
    const QDateTime date = QDateTime::fromString(publicationDate, PublicationDateFormat);
    // A date that does not parse becomes 0 and is refused below, as is one equal to the stored
    // date: with 5000 stored, 5000 is hidden and 5001 may be shown.
    const qint64 time = date.isValid() ? date.toMSecsSinceEpoch() : 0;
    // An undated item, or one whose link the program would not open, is not offered.
    if (time <= 0 || time <= vask::PPrefInfo::Instance().DoubleValue(AppAdvertisementDateTime) ||
        !IsOpenableNewsLink(link)) {
        HideNews();
        return;
    }
    shownDate = time;
    label->setText(text);
    linkButton->setText(linkText);
    linkButton->setEnabled(true);
    linkButton->show();
    label->show();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    PlaceInMenuBar();
}

bool AdvertisementWidget::IsNewsShown() const {
    // isVisibleTo leaves the strip's own hidden state out; isVisible would be false while the
    // strip is hidden, and PlaceInMenuBar could not show it again.
    return linkButton->isVisibleTo(this) && linkButton->isEnabled();
}

void AdvertisementWidget::OnWhatsNewButtonClicked() {
    if (IsOpenableNewsLink(link))
        QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
    HideNews();
    vask::PPrefInfo::Instance().SetValue(AppAdvertisementDateTime, shownDate);
    emit WhatsNewBrowsed();
}

void AdvertisementWidget::OnGavoAnimInfoRetrieved(const QString& newsText, const QString& newsLink,
                                                  const QString& newsLinkText, const QString& date) {
    text = newsText;
    link = newsLink;
    linkText = newsLinkText;
    publicationDate = date;
    emit Retrieved();
}

void AdvertisementWidget::OnGavoAnimInfoNotRetrieved() {
    text.clear();
    link.clear();
    linkText.clear();
    // ShowNews takes an empty date for no item.
    publicationDate.clear();
    emit Retrieved();
}

void AdvertisementWidget::HideNews() {
    linkButton->setEnabled(false);
    linkButton->hide();
    label->hide();
    // An empty strip takes no clicks, whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (menuBar)
        hide();
}

} // namespace application
