#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QSharedPointer>
#include <QString>

namespace application {

class InputTextDialogPrivate;

// A small modal dialog asking for one line of text: a camera instruction, a URL for the direction
// notes. Return does not close it; OK does. The caller reads Text() after an accepted exec().
class InputTextDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    // An empty label shows the line alone; maxLength -1 sets no limit; inputMethodEnabled false
    // keeps input conversion from starting in the line.
    InputTextDialog(const QString& title, const QString& label, const QString& text, int editWidth, int maxLength,
                    bool inputMethodEnabled, QWidget* parent);
    ~InputTextDialog() override;

    QString Text() const;

protected:
    void Initialize() override;

private:
    QSharedPointer<InputTextDialogPrivate> d;
};

} // namespace application
