#include "core/dialogs/pmodeless_dialog_base.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace vask {

namespace {

int CurrentLoopLevel() {
    return QThread::currentThread()->loopLevel();
}

} // namespace

// Notes the outermost event loop that has delivered an event to the dialog or to its window: the
// dialog's own code runs in that loop or in loops opened on top of it, never below it.
class PModelessDialogBase::OuterLoopWatch : public QObject {
public:
    explicit OuterLoopWatch(QWidget* dialog)
        : QObject(dialog)
        , dialog(dialog) {
        dialog->installEventFilter(this);
    }

    int Level() const { return level; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        level = std::min(level, CurrentLoopLevel());
        // Input reaches the dialog's widgets through its window, made (or made anew) as it shows.
        const bool windowMade = event->type() == QEvent::Show || event->type() == QEvent::WinIdChange;
        if (watched == dialog && windowMade && dialog->windowHandle())
            dialog->windowHandle()->installEventFilter(this);
        return false;
    }

private:
    QWidget* dialog;
    int level = std::numeric_limits<int>::max();
};

PModelessDialogBase::PModelessDialogBase(const QString& title, bool enterKeyPasses, QWidget* parent)
    : PDialogBase(title, enterKeyPasses, true, parent)
    , loopWatch(new OuterLoopWatch(this)) {}

PModelessDialogBase::PModelessDialogBase(QWidget* parent)
    : PModelessDialogBase(QString(), false, parent) {}

void PModelessDialogBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    PDialogBase::keyPressEvent(event);
}

void PModelessDialogBase::closeEvent(QCloseEvent* event) {
    emit ClosedSignal();
    DeleteInOuterLoop();
    event->accept();
}

// A deletion processed inside a deeper loop (the grid's menu the ten-key pad opened from its button)
// would return the code under that loop into freed widgets; the dispatcher's signals come on every
// turn of whichever loop runs, so the deletion waits for a turn of the outer one.
void PModelessDialogBase::DeleteInOuterLoop() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher && CurrentLoopLevel() > loopWatch->Level()) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &PModelessDialogBase::DeleteInOuterLoop,
                Qt::UniqueConnection);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &PModelessDialogBase::DeleteInOuterLoop,
                Qt::UniqueConnection);
        return;
    }
    if (dispatcher)
        disconnect(dispatcher, nullptr, this, nullptr);
    deleteLater();
}

} // namespace vask
