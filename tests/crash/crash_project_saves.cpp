#include "crash_project_saves.h"

#include "app/lumo_app.h"
#include "core/files/ptext_file.h"
#include "core/prefs/pprefinfo.h"
#include "formats/autosave_thread.h"
#include "formats/commands/lumo_load.h"
#include "formats/commands/lumo_save.h"
#include "formats/document_holder.h"
#include "formats/project_write_settings.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMainWindow>
#include <QWidget>

#include <memory>

using application::CurrentDocument;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace lumotest {

namespace {

// Not the name of the settings kinds: this store is the process's own and is never written.
const QString AppName = QStringLiteral("CrashSafeProjects");
const QString AutosavePrefix = QStringLiteral("crash");
constexpr int CellField = 4;
constexpr int Sheets = 2;
constexpr int TablesPerSheet = 1;

void InitPreferences() {
    static const bool done = [] {
        QMap<QString, vask::PrefEntry> settings;
        vask::RegisterTimeSheetSettings(settings);
        PPrefInfo::Instance().Init(AppName, {{QStringLiteral("LatestPathLumo"), QString()}}, {},
                                   QStringLiteral("LatestPathLumo"), {}, {}, settings);
        return true;
    }();
    Q_UNUSED(done)
}

// Some hundred kilobytes of JSON whose every table carries the generation, so that a file mixing
// two saves shows; the first sheet's scene names it. The sheets and tables are made once per
// document; a later generation rewrites only the texts and cells, as edits between two saves do.
void BuildGeneration(LumoDocument& document, int generation) {
    if (document.TimeSheetCount() != Sheets || document.TimeTableCount() != TablesPerSheet) {
        document.Reset();
        for (int s = 0; s < Sheets; ++s) {
            if (s > 0)
                document.AppendTimeSheet();
            document.SetCurrentTimeSheetIndex(s);
            for (int t = 0; t < TablesPerSheet; ++t) {
                document.AddTimeTable(QStringLiteral("T%1").arg(t), t % 4, -1, 24, 24, false);
                document.SetCurrentTimeTableIndex(t);
                document.SetDuration(1, 0);
            }
        }
    }
    for (int s = 0; s < Sheets; ++s) {
        document.SetCurrentTimeSheetIndex(s);
        document.SetScene(QString::number(generation));
        document.SetCut(QString::number(s + 1));
        document.SetFreeKeyTexts({{QStringLiteral("generation"), QString::number(generation)}});
        for (int t = 0; t < TablesPerSheet; ++t) {
            document.SetCurrentTimeTableIndex(t);
            document.SetTimeTableName(QStringLiteral("T%1 of %2").arg(t).arg(generation));
            document.SetOperatorName(QStringLiteral("operator %1").arg(generation));
            for (int track = 0; track < document.TrackCount(CellField); ++track) {
                for (int frame = 24; frame < 24 + document.DurationFrames(); frame += 2)
                    document.SetCellValue(CellField, track, 0, frame, 0, 0,
                                          QString::number((generation + frame + track) % 997 + 1), 0, 0);
            }
        }
    }
}

QString ProjectJson(LumoDocument& document) {
    const auto settings = application::ProjectWriteSettings::FromPreferences(PPrefInfo::Instance());
    QString text;
    return document.SaveJson(text, settings.fontColors, settings.notSaveCameraCoord, settings.notApplyNullCellToClip);
}

QString ProjectPath() {
    return PPrefInfo::Instance().DataDir() + QStringLiteral("/project/crash.lumo");
}

// Loads the file with the application's own loader into the process's document, after checking
// by hand what the loader would refuse with a box; the generation it holds when it is whole.
int LoadedGenerationOf(const QString& path, QString& why) {
    static QMainWindow* host = [] {
        auto* created = new QMainWindow;
        application::LumoApp::Instance().SetUp(created);
        return created;
    }();
    Q_UNUSED(host)
    QString text;
    if (!vask::LoadTextFile(path, vask::NativeHeaderLine, QString(), text, nullptr)) {
        why = QStringLiteral("%1 is missing or has no header line").arg(path);
        return -1;
    }
    QJsonParseError error;
    QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        why = QStringLiteral("%1 is torn: %2 at %3").arg(path, error.errorString()).arg(error.offset);
        return -1;
    }
    application::LumoLoad().Load(path, false, nullptr);
    LumoDocument& loaded = *CurrentDocument();
    bool ok = false;
    const int generation = loaded.SceneOfTimeSheet(0).toInt(&ok);
    if (!ok) {
        why = QStringLiteral("%1 holds no generation").arg(path);
        return -1;
    }
    LumoDocument expected(100, 300, loaded.FieldOrder(), loaded.FieldIdMap());
    BuildGeneration(expected, generation);
    if (ProjectJson(loaded) != ProjectJson(expected)) {
        why = QStringLiteral("%1 mixes generation %2 with another content").arg(path).arg(generation);
        return -1;
    }
    return generation;
}

} // namespace

bool SaveProjectGeneration(int generation) {
    InitPreferences();
    BuildGeneration(*CurrentDocument(), generation);
    // The save command writes into a folder the user chose, so one that exists.
    QDir().mkpath(QFileInfo(ProjectPath()).path());
    return application::LumoSave().Save(ProjectPath(), nullptr);
}

int LoadedProjectGeneration(QString& why) {
    InitPreferences();
    return LoadedGenerationOf(ProjectPath(), why);
}

bool WriteAutosaveGeneration(int generation) {
    InitPreferences();
    static LumoDocument* document = new LumoDocument(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    BuildGeneration(*document, generation);
    const PPrefInfo& prefs = PPrefInfo::Instance();
    // What the document holder queues, written the way the worker writes it.
    application::AutosaveTask task;
    task.sheets = document->CopyTimeSheets();
    task.path = prefs.AutosaveFilePath(AutosavePrefix, vask::NativeSuffix);
    task.settings = application::ProjectWriteSettings::FromPreferences(prefs);
    task.fieldOrder = document->FieldOrder();
    task.fieldIdMap = document->FieldIdMap();
    return application::AutosaveThread::WriteTask(task);
}

int LoadedAutosaveGeneration(QString& why) {
    InitPreferences();
    const QString folder = QFileInfo(PPrefInfo::Instance().AutosaveFilePath(AutosavePrefix, vask::NativeSuffix)).path();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // A file is written once under its time-stamped name and never changed, so one that loaded
    // whole before is not loaded again.
    static QHash<QString, int> wholeFiles;
    int newest = -1;
    int count = 0;
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != vask::NativeSuffix) {
            why = QStringLiteral("the autosave folder holds %1, no autosave file").arg(entry.fileName());
            return -1;
        }
        ++count;
        const QString key = QStringLiteral("%1 %2 %3")
                                .arg(entry.fileName())
                                .arg(entry.size())
                                .arg(entry.lastModified().toMSecsSinceEpoch());
        int generation = wholeFiles.value(key, -1);
        if (generation < 0) {
            generation = LoadedGenerationOf(entry.filePath(), why);
            if (generation < 0)
                return -1;
            wholeFiles.insert(key, generation);
        }
        // Names sort by time: the last file is the newest.
        newest = generation;
    }
    // A kill between the write and the pruning leaves one file more; the next write prunes it.
    if (count > application::AutosaveThread::KeepCount + 1) {
        why = QStringLiteral("the autosave folder keeps %1 files").arg(count);
        return -1;
    }
    if (newest < 0)
        why = QStringLiteral("the autosave folder is empty");
    return newest;
}

} // namespace lumotest
