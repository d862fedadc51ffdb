/*
 * Builds a version dialog from top to bottom: logo, product text, second picture, link, licence
 * texts and an OK button. Free functions put the texts together, and local helpers make the
 * picture views and the rich text labels. Links open in the system's handler until SetLinkOpener
 * routes the link label's clicks to a callback.
 */
#include "core/widgets/pversion_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/platform/pversion.h"
#include "core/text/text_catalogue.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Q_INIT_RESOURCE must be used outside any namespace; the texts live in a static library.
static void InitVaskLicenses() {
    Q_INIT_RESOURCE(vask_licenses);
}

namespace vask {

namespace {

QString ResourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A text that cannot be opened becomes an empty string, so the rest of the licence text is
        // still shown.
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// A borderless view on a transparent background showing the picture, as tall as the picture.
QGraphicsView* PictureView(const QPixmap& picture, QWidget* parent) {
    // A QGraphicsView does not own its scene, so the scene is given the parent as owner and lives
    // as long as the dialog.
    auto* scene = new QGraphicsScene(parent);
    scene->addPixmap(picture);
    auto* view = new QGraphicsView(scene, parent);
    view->setStyleSheet(QStringLiteral("QGraphicsView { border-style: none; }"));
    QPalette palette = view->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(0, 0, 0, 0)));
    view->setPalette(palette);
    // Leaves 4 pixels beyond the scene: a picture 100 pixels high gets a view of 104. A null
    // picture leaves a strip of 4.
    view->setFixedHeight(int(scene->height()) + 4);
    return view;
}

QLabel* RichLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    // Makes links in the text clickable and lets the user select the text with the mouse.
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The parts go in unescaped, so markup in the product name or the notice is rendered by the rich
// text label.
QString VersionInformationText(const QString& productName, const QString& version, const QString& notice) {
    return QStringLiteral("<BR>") + productName + QStringLiteral("<BR>") + QStringLiteral("Version ") + version +
           QStringLiteral("<br>") + QStringLiteral("<br>") + notice;
}

QString VersionLinkText(const QString& linkUrl) {
    // An address of only scheme and host has an empty path and is displayed with a closing slash.
    // The href keeps the address as given.
    const QString rootSlash = QUrl(linkUrl).path().isEmpty() ? QStringLiteral("/") : QString();
    return QStringLiteral("<a href=\"") + linkUrl + QStringLiteral("\" target=\"_blank\">") + linkUrl + rootSlash +
           QStringLiteral("\n</a><br>");
}

QString ShippedLicenseText(const QString& extraLicenseText) {
    // Has to come before the reads below: the resources sit in a static library and may otherwise
    // not be registered, which would leave the texts empty.
    InitVaskLicenses();
    const QString prefix = QStringLiteral(":/vask/licenses/");
    return QStringLiteral("[Qt]\n") + ResourceText(prefix + QStringLiteral("qt_notice.txt")) +
           ResourceText(prefix + QStringLiteral("LGPL-3.txt")) + QStringLiteral("\n[OpenCV]\n") +
           ResourceText(prefix + QStringLiteral("opencv_notice.txt")) +
           ResourceText(prefix + QStringLiteral("Apache-2.0.txt")) + QStringLiteral("\n") + extraLicenseText;
}

PVersionDialog::PVersionDialog(const QString& productName, const QString& fallbackVersion,
                               const QString& fallbackNotice, const QString& linkUrl, const QString& extraLicenseText,
                               const QPixmap& logo, const QPixmap& secondImage, QWidget* parent)
    : PDialogBase(Tr(QStringLiteral("VersionInfo")), true, true, parent) {
    QFont font;
    font.setPixelSize(14);
    font.setFamily(QStringLiteral("Arial"));

    auto* layout = new QVBoxLayout(this);

    auto* logoRow = new QHBoxLayout;
    logoRow->setContentsMargins(0, 20, 0, 10);
    // A null logo is passed on as it is, since scaling a null pixmap only gives a warning.
    // Otherwise the height follows the width: 256 by 128 becomes 128 by 64, and its view is 68
    // high.
    const QPixmap scaledLogo = logo.isNull() ? logo : logo.scaledToWidth(128, Qt::SmoothTransformation);
    logoRow->addWidget(PictureView(scaledLogo, this));
    layout->addLayout(logoRow);

    const QString version = ProductVersion(fallbackVersion);
    const QString notice = LegalCopyright(fallbackNotice);
    layout->addWidget(RichLabel(VersionInformationText(productName, version, notice), font, this));

    auto* imageRow = new QHBoxLayout;
    imageRow->setContentsMargins(0, 20, 0, 0);
    imageRow->addWidget(PictureView(secondImage, this));
    layout->addLayout(imageRow);

    // Kept in a member because SetLinkOpener switches its link handling later.
    linkLabel = RichLabel(VersionLinkText(linkUrl), font, this);
    // The label emits this only while it does not open links itself.
    connect(linkLabel, &QLabel::linkActivated, this, [this](const QString& link) {
        if (linkOpener)
            linkOpener(link);
    });
    layout->addWidget(linkLabel);

    layout->addWidget(new QLabel(Tr(QStringLiteral("License")), this));

    auto* licenses = new QTextBrowser(this);
    licenses->setFixedSize(540, 300);
    // Set as plain text, so angle brackets in the licences are shown and not read as tags.
    licenses->setPlainText(ShippedLicenseText(extraLicenseText));
    layout->addWidget(licenses);

    AddOkButton(this, layout, this, SLOT(accept()));
}

void PVersionDialog::SetLinkOpener(std::function<void(const QString& link)> open) {
    linkOpener = std::move(open);
    // With a callback the label stops opening links and emits linkActivated instead. An empty
    // function gives the opening back to the label.
    linkLabel->setOpenExternalLinks(!linkOpener);
}

} // namespace vask
