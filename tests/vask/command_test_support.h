#pragma once

#include "core/commands/pcommand_handler.h"
#include "core/prefs/pprefinfo.h"
#include "core/prefs/shortcut_key_entry.h"
#include "core/text/text_catalogue.h"

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace commandtest {

// A small shortcut table for the command tests: every command's text and status tip exist in
// both languages ("<id> ja" / "<id> en", "<id> tip ja" / "<id> tip en").
struct Command {
    QString id;
    int modifiers;
    int key;
};

inline QString TextKey(const QString& id) {
    return id + QStringLiteral("Text");
}

inline QString TipKey(const QString& id) {
    return id + QStringLiteral("Tip");
}

inline QString TextJa(const QString& id) {
    return id + QStringLiteral(" ja");
}

inline QString TextEn(const QString& id) {
    return id + QStringLiteral(" en");
}

// Registers the commands in the process-wide store (replacing any earlier table) and their texts
// in the catalogue, and sets the language to Japanese.
inline void InstallCommands(const QVector<Command>& commands) {
    QVector<vask::ShortcutKeyEntry> table;
    auto& catalogue = vask::TextCatalogue::Instance();
    for (const auto& command : commands) {
        table.append(vask::ShortcutKeyEntry(quint8(command.modifiers), command.key, command.id,
                                            vask::ShortcutKeyEntry::ModifiedKey, TextKey(command.id),
                                            TipKey(command.id)));
        catalogue.Add(TextKey(command.id), TextJa(command.id), TextEn(command.id));
        catalogue.Add(TipKey(command.id), TextJa(command.id) + QStringLiteral(" tip"),
                      TextEn(command.id) + QStringLiteral(" tip"));
    }
    auto& prefs = vask::PPrefInfo::Instance();
    // Keys and settings that an earlier test's main window saved must not leak into this one.
    prefs.Init(QStringLiteral("CommandTests"), {}, {}, QString(), {}, {}, {});
    QFile::remove(prefs.DataDir() + QStringLiteral("/shortcut_key.ini"));
    QFile::remove(prefs.DataDir() + QStringLiteral("/app.ini"));
    prefs.Init(QStringLiteral("CommandTests"), {}, {}, QString(), table, {}, {});
    catalogue.SetLanguage(vask::TextCatalogue::Japanese);
}

// Something that runs commands and writes what ran into a shared log.
class Recorder : public QObject {
    Q_OBJECT

public:
    Recorder(QStringList* log, const QString& name, QObject* parent = nullptr)
        : QObject(parent)
        , log(log)
        , name(name) {}

    void Run() { log->append(name); }
    void RunChecked(bool checked) { log->append(name + (checked ? QStringLiteral(":on") : QStringLiteral(":off"))); }

    // A handler over this recorder that writes its name (plain) or name:on/off (checked).
    vask::PCommandHandler<Recorder>* Handler(QObject* parent) {
        return new vask::PCommandHandler<Recorder>(parent, this, &Recorder::Run, &Recorder::RunChecked);
    }

public slots:
    void Execute() { Run(); }

private:
    QStringList* log;
    QString name;
};

} // namespace commandtest
