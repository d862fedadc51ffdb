#include "core/dialogs/pdialog_base.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPointer>

namespace vask {

namespace {

constexpr Qt::WindowFlags DialogFlags =
    Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// A widget a view shows in one of its cells (setIndexWidget, setCellWidget), and the cell.
struct CellWidget {
    QWidget* widget = nullptr;
    QAbstractItemView* view = nullptr;
    QModelIndex index;
};

// The cell widget of a view inside the dialog that holds the widget (or is it); none when the
// widget lies in no view's cell.
CellWidget CellWidgetHolding(QWidget* widget, const QWidget* dialog) {
    for (QWidget* w = widget; w != nullptr && w != dialog; w = w->parentWidget()) {
        QWidget* viewport = w->parentWidget();
        auto* view = viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (view == nullptr || view->viewport() != viewport)
            continue;
        const QModelIndex index = view->indexAt(w->geometry().center());
        if (index.isValid() && view->indexWidget(index) == w)
            return {w, view, index};
        return {};
    }
    return {};
}

// Whether the user can type into the cell: captions are read-only, a greyed table takes nothing.
bool TakesInput(const QWidget* widget) {
    if (!widget->isEnabled())
        return false;
    const QVariant readOnly = widget->property("readOnly");
    return !(readOnly.isValid() && readOnly.toBool());
}

} // namespace

class PDialogBasePrivate {
public:
    PDialogBasePrivate(PDialogBase* owner, bool enterKeyPasses)
        : owner(owner)
        , enterKeyPasses(enterKeyPasses) {}

    // A cell widget that takes the focus begins an edit; the value it had then is what Escape puts
    // back. Focus that leaves the dialog (another window, a pop-up) and comes back continues it.
    void FocusMoved(QWidget* now) {
        if (now == nullptr || !owner->isAncestorOf(now))
            return;
        const CellWidget cell = CellWidgetHolding(now, owner);
        if (cell.widget == editedCell)
            return;
        editedCell = cell.widget;
        startValue = QVariant();
        if (cell.widget != nullptr) {
            const QMetaProperty property = cell.widget->metaObject()->userProperty();
            if (property.isValid())
                startValue = property.read(cell.widget);
        }
    }

    bool CancelCellEdit() {
        QWidget* focus = QApplication::focusWidget();
        const CellWidget cell = focus != nullptr ? CellWidgetHolding(focus, owner) : CellWidget();
        if (cell.widget == nullptr || !TakesInput(cell.widget))
            return false;
        if (cell.widget == editedCell && startValue.isValid())
            cell.widget->metaObject()->userProperty().write(cell.widget, startValue);
        cell.view->setCurrentIndex(cell.index);
        cell.view->setFocus(Qt::OtherFocusReason);
        return true;
    }

    PDialogBase* owner;
    bool enterKeyPasses;
    QPointer<QWidget> editedCell;
    QVariant startValue;
    QMetaObject::Connection focusWatch;
};

PDialogBase::PDialogBase(const QString& title, bool enterKeyPasses, bool keepFixedSizeHint, QWidget* parent)
    : QDialog(parent, DialogFlags)
    , d(new PDialogBasePrivate(this, enterKeyPasses)) {
    if (!keepFixedSizeHint) {
        setWindowFlags(windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint);
    }
    setWindowTitle(title);
    d->focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { d->FocusMoved(now); });
    QCoreApplication::postEvent(this, new QEvent(DeferredInitEvent));
}

// The children's focus goes as they are destroyed, after the private object.
PDialogBase::~PDialogBase() {
    disconnect(d->focusWatch);
}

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
    if (event->matches(QKeySequence::Cancel) && CancelOpenEdit()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PDialogBase::CancelOpenEdit() {
    return d->CancelCellEdit();
}

bool PDialogBase::EnterKeyPasses() const {
    return d->enterKeyPasses;
}

} // namespace vask
