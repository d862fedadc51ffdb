/*
 * Picks the manual page for the current language and opens it through the desktop, reporting a
 * failure in a message box.
 */
#include "user_manual.h"

#include "core/base/pmessage_box.h"
#include "core/files/pfolders.h"
#include "core/platform/pprocess.h"
#include "core/text/text_catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace application {

namespace {

const QString EnglishPage = QStringLiteral("/manual/index.html");
const QString JapanesePage = QStringLiteral("/manual/ja/index.html");

} // namespace

QString UserManualPath(const QString& resourcesDir, int language) {
    const QString japanese = resourcesDir + JapanesePage;
    if (language == vask::TextCatalogue::Japanese && QFileInfo::exists(japanese))
        return japanese;
    // Returned without checking that it exists; OpenUserManual does that for either page.
    return resourcesDir + EnglishPage;
}

bool OpenUserManual(QWidget* parent) {
    const QString path = UserManualPath(vask::ResourcesDir(), vask::TextCatalogue::Instance().Language());
    // Stays empty on success. The file is checked before the browser is tried, so a missing page
    // and a failed start get different messages.
    QString problem;
    if (!QFileInfo::exists(path))
        problem = vask::Tr(QStringLiteral("MsgNotFoundFile"));
    else if (!vask::OpenUrl(QUrl::fromLocalFile(path)))
        problem = vask::Tr(QStringLiteral("MsgOpenManualErr"));
    if (problem.isEmpty())
        return true;
    vask::ShowMessage(vask::MessageIcon::Warning, vask::Tr(QStringLiteral("MenuUserManual")),
                      problem + QStringLiteral("\n\n") + QDir::toNativeSeparators(path), parent);
    return false;
}

} // namespace application
