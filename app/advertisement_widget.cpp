#include "advertisement_widget.h"

#include "app/defaults/pref_keys.h"
#include "core/prefs/pprefinfo.h"
#include "core/widgets/ppush_button.h"
#include "rss.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>

namespace application {

namespace {

const QString PublicationDateFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

} // namespace

AdvertisementWidget::AdvertisementWidget(QWidget* parent)
    : QWidget(parent)
    , linkButton(new vask::PPushButton(0, 0, 0, 0, false, this))
    , label(new QLabel(this))
    , fetcher(new Rss(this)) {
    connect(fetcher, &Rss::Retrieved, this, &AdvertisementWidget::OnGavoAnimInfoRetrieved);
    connect(fetcher, &Rss::ReplyErrorSignal, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);
    connect(fetcher, &Rss::AccessPointNotFound, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);
    connect(fetcher, &Rss::XmlErrorSignal, this, &AdvertisementWidget::OnGavoAnimInfoNotRetrieved);

    QPalette palette = linkButton->palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    linkButton->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(linkButton);
    layout->addSpacing(0);
    layout->addWidget(label);
    layout->addStretch();
    connect(linkButton, &QPushButton::clicked, this, &AdvertisementWidget::OnWhatsNewButtonClicked);
    HideNews();
    setMinimumHeight(0);
}

void AdvertisementWidget::Retrieve() {
    if (fetcher)
        fetcher->Start();
}

void AdvertisementWidget::ShowNews() {
    delete fetcher.data();
    if (publicationDate.isEmpty()) {
        HideNews();
        return;
    }
    const QDateTime date = QDateTime::fromString(publicationDate, PublicationDateFormat);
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
}

bool AdvertisementWidget::IsNewsShown() const {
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
    publicationDate.clear();
    emit Retrieved();
}

void AdvertisementWidget::HideNews() {
    linkButton->setEnabled(false);
    linkButton->hide();
    label->hide();
}

} // namespace application
