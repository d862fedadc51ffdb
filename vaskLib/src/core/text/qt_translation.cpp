/*
 * Keeps at most one translator for Qt's own texts installed, matching the chosen language. A new
 * one is loaded before the old one is deleted.
 */
#include "core/text/qt_translation.h"

#include "core/text/initial_language.h"
#include "core/text/text_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace vask {

namespace {

QString& FolderOverride() {
    static QString folder;
    return folder;
}

// Owned by the application object, so it goes with it and no static outlives Qt.
QPointer<QTranslator>& InstalledTranslator() {
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslationsFolder() {
    const QString& folder = FolderOverride();
    return folder.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath) : folder;
}

// Returns the previous override, not the folder in effect, so passing the result back restores the
// earlier state, even an empty one.
QString SetQtTranslationsFolder(const QString& folder) {
    const QString replaced = FolderOverride();
    FolderOverride() = folder;
    return replaced;
}

// True only when a translator ends up installed: English returns false, just like a failed load.
bool InstallQtTranslation(int language) {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) {
        return false;
    }
    QTranslator* translator = nullptr;
    if (ClampLanguage(language) != TextCatalogue::English) {
        translator = new QTranslator(app);
        if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QtTranslationsFolder())) {
            delete translator;
            translator = nullptr;
        }
    }
    // Deleting a translator also removes it from the application.
    delete InstalledTranslator().data();
    // The old translator is already gone here, so a failure leaves none installed.
    if (translator && !QCoreApplication::installTranslator(translator)) {
        delete translator;
        translator = nullptr;
    }
    // The QPointer turns null when the application deletes the translator, so a later call cannot
    // delete it twice.
    InstalledTranslator() = translator;
    return translator != nullptr;
}

} // namespace vask
