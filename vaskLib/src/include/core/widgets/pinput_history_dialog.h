#pragma once

#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QSharedPointer>
#include <QStringList>

namespace vask {

class PInputHistoryDialogPrivate;

// Asks for one text in a combo box that offers earlier entries (an input history of the
// preferences) and filters them while the user types. Created on the heap and run with
// PWindowManager::ExecModeless; the caller reads Text() at once and adds it to the history.
class PInputHistoryDialog : public PTempModelessDialogBase {
    Q_OBJECT

public:
    // An empty label shows no caption; maxLength limits the text, inputMethodAllowed lets the
    // user type wide (Japanese) text.
    PInputHistoryDialog(const QString& title, const QString& label, const QStringList& items, const QString& text,
                        int maxLength, bool inputMethodAllowed, QWidget* parent = nullptr);

    QString Text() const;
    QString CurrentText() const;
    // Shows the text in the combo box, which filters its completion list by it.
    void SetCurrentText(const QString& text);

protected:
    // Puts the keyboard focus into the combo box.
    void Initialize() override;

private:
    QSharedPointer<PInputHistoryDialogPrivate> d;
};

} // namespace vask
