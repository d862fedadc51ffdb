#include "core/dialogs/pdialog_base.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vask {

class PDialogBasePrivate {
public:
    PDialogBasePrivate(PDialogBase* owner, bool enterKeyPasses)
        : owner(owner)
        , enterKeyPasses(enterKeyPasses) {}

    PDialogBase* owner;
    bool enterKeyPasses;
};

namespace {

constexpr Qt::WindowFlags DialogFlags =
    Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

PDialogBase::PDialogBase(const QString& title, bool enterKeyPasses, bool keepFixedSizeHint, QWidget* parent)
    : QDialog(parent, DialogFlags)
    , d(new PDialogBasePrivate(this, enterKeyPasses)) {
    if (!keepFixedSizeHint) {
        setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    }
    setWindowTitle(title);
    QCoreApplication::postEvent(this, new QEvent(DeferredInitEvent));
}

PDialogBase::~PDialogBase() = default;

bool PDialogBase::event(QEvent* event) {
    if (event->type() == DeferredInitEvent) {
        Initialize();
        return true;
    }
    return QDialog::event(event);
}

void PDialogBase::keyPressEvent(QKeyEvent* event) {
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && !d->enterKeyPasses) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PDialogBase::EnterKeyPasses() const {
    return d->enterKeyPasses;
}

} // namespace vask
