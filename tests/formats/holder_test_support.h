#pragma once

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace holdertest {

// Fresh preferences for one test: a new application name gives a new, empty data and autosave
// folder. The settings the holder and the file commands read are registered with their defaults.
inline void InitPreferences(const QString& appName, bool autoSave = true, int interval = 5) {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    settings.insert(QStringLiteral("AppAutosaveInterval"), {interval, QMetaType::Int, true});
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.Init(appName, {{QStringLiteral("LatestPathLumo"), QString()}}, {}, QStringLiteral("LatestPathLumo"), {}, {},
               settings);
    QDir(prefs.DataDir() + QStringLiteral("/autosave")).removeRecursively();
    QDir().mkpath(prefs.DataDir() + QStringLiteral("/autosave"));
    prefs.SetAutoSave(autoSave);
}

inline QString AutosaveDir() {
    return vask::PPrefInfo::Instance().DataDir() + QStringLiteral("/autosave");
}

// File names in the folder with the suffix, sorted.
inline QStringList FilesIn(const QString& folder, const QString& suffix = vask::NativeSuffix) {
    return QDir(folder).entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
}

// The texts of the file commands and the new-document command, as the application registers them.
inline void AddFileCommandTexts() {
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    catalogue.Add(QStringLiteral("CopyBackgroundImage"), QStringLiteral("背景画像コピー"),
                  QStringLiteral("Copy background image"));
    catalogue.Add(QStringLiteral("CopyDirectionImage"), QStringLiteral("Directionリンク画像コピー"),
                  QStringLiteral("Copy image of link direction"));
    catalogue.Add(QStringLiteral("MenuSaveAsProject"), QStringLiteral("名前を付けてLumoファイルを保存"),
                  QStringLiteral("Save lumo file as"));
    catalogue.Add(QStringLiteral("MenuLoadProject"), QStringLiteral("Lumoファイルを開く"),
                  QStringLiteral("Open lumo file"));
    catalogue.Add(QStringLiteral("Sheet"), QStringLiteral("シート"), QStringLiteral("Sheet"));
    catalogue.Add(QStringLiteral("AddSheetTab"), QStringLiteral("+"), QStringLiteral("+"));
    catalogue.SetLanguage(vask::TextCatalogue::English);
}

// Puts the process's document back to one empty sheet when the test ends.
class FreshDocument {
public:
    FreshDocument() { application::DocumentHolder::ResetDocument(); }
    ~FreshDocument() { application::DocumentHolder::ResetDocument(); }
    FreshDocument(const FreshDocument&) = delete;
    FreshDocument& operator=(const FreshDocument&) = delete;
};

// Adds a time table of one second with the default dummy frames and makes it current.
inline void AddTable(const QString& name) {
    vask::LumoDocument* document = application::CurrentDocument();
    document->AddTimeTable(name, 0, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(document->TimeTableCount() - 1);
}

} // namespace holdertest
