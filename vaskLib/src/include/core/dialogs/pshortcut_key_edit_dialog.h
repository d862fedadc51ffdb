#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QSharedPointer>

class QKeyEvent;

namespace vask {

class PShortcutKeyEditDialogPrivate;

// Lets the user rebind the key of every listed command. Edits stay in a working copy until OK,
// which writes them to the preferences store and re-keys actions, shortcut objects, command
// buttons and windows at once. Run modally with exec().
class PShortcutKeyEditDialog : public PDialogBase {
    Q_OBJECT

public:
    // enterKeyPasses true lets Return and Enter reach the default button.
    PShortcutKeyEditDialog(bool enterKeyPasses, QWidget* parent);
    ~PShortcutKeyEditDialog() override;

public slots:
    void OnOkButtonClicked();

protected:
    // Captures the typed key for the current row (see the private object for the rules).
    void keyPressEvent(QKeyEvent* event) override;
    void Initialize() override;
    // Escape with a captured key not yet bound drops that key only; with none it cancels.
    bool CancelOpenEdit() override;

private:
    friend class PShortcutKeyEditDialogPrivate;
    QSharedPointer<PShortcutKeyEditDialogPrivate> d;
};

} // namespace vask
