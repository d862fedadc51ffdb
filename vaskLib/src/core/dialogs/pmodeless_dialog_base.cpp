#include "core/dialogs/pmodeless_dialog_base.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vask {

PModelessDialogBase::PModelessDialogBase(const QString& title, bool enterKeyPasses, QWidget* parent)
    : PDialogBase(title, enterKeyPasses, true, parent) {}

PModelessDialogBase::PModelessDialogBase(QWidget* parent)
    : PDialogBase(QString(), false, true, parent) {}

void PModelessDialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    PDialogBase::keyPressEvent(event);
}

void PModelessDialogBase::closeEvent(QCloseEvent* event) {
    emit ClosedSignal();
    deleteLater();
    event->accept();
}

} // namespace vask
