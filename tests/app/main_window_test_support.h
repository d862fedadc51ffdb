#pragma once

#include "app/gavo_digital_time_sheet.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "settings/application_preferences.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include <memory>

// Each test starts from the default settings with no data folder left by the test before, in
// English.
inline void ResetApplicationPreferencesForTest() {
    application::InitApplicationPreferences(QColor(Qt::gray));
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
    application::InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

// A main window opened as a start opens it, shown and active, with its first time table current;
// false when it did not come up so.
inline bool ShowMainWindowForTest(std::unique_ptr<application::GavoDigitalTimeSheet>& window) {
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return false;
    QApplication::setActiveWindow(window.get());
    return application::CurrentDocument()->CurrentTimeTableIndex() >= 0;
}

// Drops the files on the window as a file manager would.
inline void DropFiles(QWidget* window, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint where(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}
