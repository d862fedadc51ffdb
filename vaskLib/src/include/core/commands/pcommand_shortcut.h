#pragma once

#include <QShortcut>

namespace vask {

// A keyboard shortcut bound to a command of the registry, for commands whose action is not on
// screen. Carries "commandLevelId" and "shortcutId"; it has no key until the manager sets one.
class PCommandShortcut : public QShortcut {
    Q_OBJECT

public:
    PCommandShortcut(const QString& levelId, const QString& commandId, QWidget* parent);

    // True when a key press triggers the command's registered action (looked up at that moment).
    bool TriggersAction() const { return triggersAction; }
    void SetTriggersAction(bool on) { triggersAction = on; }

private:
    bool triggersAction = false;
};

} // namespace vask
