#pragma once

#include "ae_script.h"

#include <QObject>
#include <QString>

class QWidget;

namespace application {

// Builds the current time table into an After Effects project: a build folder holding the time
// table as XDTS, the assembly script and numbered dummy drawings, then After Effects run on the
// script behind a busy dialog. Keeps nothing between calls: made on the stack by the command,
// Build run once.
//
// The menu's two commands ask "MsgBuildAfterExecute" first and on Yes call Build(false, main
// window) for a new project or Build(true, main window) to start from the base project.
class AeCompBuilder : public QObject {
    Q_OBJECT

public:
    AeCompBuilder();
    ~AeCompBuilder() override;

    // The whole build; true when After Effects was started and has ended. Every failure has been
    // shown in a box; a cancelled dialog or a No ends with false and no box.
    bool Build(bool useBaseAep, QWidget* parent);

    // Writes the assembly script (UTF-8, no first line) for the interface language. On failure a
    // box titled "MsgBuildAfterEffectsErr" names the file and the result is false.
    static bool WriteScript(const QString& scriptPath, const AeScriptParameters& parameters, QWidget* parent);

private:
    // The executable stored under "LatestPathAfterEffects", asked for when it is no file; "" when
    // the user cancelled.
    static QString AfterEffectsPath(QWidget* parent);
    // The base project stored under "LatestPathBaseAfterEffectsAep", asked for when it is no file.
    static QString BaseAepPath(QWidget* parent);
    // Writes the dummy drawings, then runs After Effects and waits behind the busy dialog.
    static bool RunAfterEffects(const QString& executable, const QString& scriptPath, const QString& footageFolder,
                                int dummyCount, const QString& title, QWidget* parent);
};

} // namespace application
