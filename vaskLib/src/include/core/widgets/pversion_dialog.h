#pragma once

#include "core/dialogs/pdialog_base.h"

#include <functional>

class QLabel;
class QPixmap;

namespace vask {

// The about box: logo, product name with version and legal notice, a second image, the web
// address, and the licence texts of the libraries the program ships with. Run modally.
class PVersionDialog : public PDialogBase {
public:
    // The version and notice come from the executable's version texts; the fallbacks stand in
    // when it carries none. extraLicenseText is appended after the libraries' licences.
    PVersionDialog(const QString& productName, const QString& fallbackVersion, const QString& fallbackNotice,
                   const QString& linkUrl, const QString& extraLicenseText, const QPixmap& logo,
                   const QPixmap& secondImage, QWidget* parent = nullptr);

    // A click on the web address calls open with it instead of handing it to the desktop, so the
    // caller can tell the user where the page is when no browser takes it.
    void SetLinkOpener(std::function<void(const QString& link)> open);

protected:
    void Initialize() override {}

private:
    QLabel* linkLabel;
    std::function<void(const QString&)> linkOpener;
};

// The rich text of the about box's information label.
QString VersionInformationText(const QString& productName, const QString& version, const QString& notice);

// The rich text of the about box's link label. A bare web address is shown with the "/" of its
// root; an address that names a page or a file is shown as it is.
QString VersionLinkText(const QString& linkUrl);

// Every licence text the about box lists: Qt (LGPL-3), OpenCV (Apache-2.0), then the extra text.
QString ShippedLicenseText(const QString& extraLicenseText);

} // namespace vask
