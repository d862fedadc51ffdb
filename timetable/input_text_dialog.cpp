/*
 * Asks for one line of text between an optional label and a pair of OK and Cancel buttons. The
 * constructor builds the line and stores it in the private object, through which Text and
 * Initialize reach it. Text returns what the line holds at the time of the call, whichever button
 * was pressed.
 */
#include "input_text_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/gui/pwidget_utils.h"
#include "core/widgets/pgrid_layout_label.h"
#include "input_text_dialog_p.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace application {

InputTextDialog::InputTextDialog(const QString& title, const QString& label, const QString& text, int editWidth,
                                 int maxLength, bool inputMethodEnabled, QWidget* parent)
    : vask::PDialogBase(title, false, true, parent)
    , d(QSharedPointer<InputTextDialogPrivate>::create(this)) {
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout();
    outer->addStretch();
    outer->addLayout(column);
    outer->addStretch();
    auto* grid = new QGridLayout();
    column->addStretch();
    column->addLayout(grid);
    vask::AddOkCancelButtons(this, column, this, SLOT(accept()), SLOT(reject()));
    column->addStretch();

    // The dialog is the parent and deletes the line; the private object only points to it.
    d->edit = new QLineEdit(this);
    d->edit->setFixedWidth(editWidth);
    // Without a limit the line keeps Qt's own.
    if (maxLength >= 0)
        d->edit->setMaxLength(maxLength);
    // A starting text longer than the limit is cut: with maxLength 3, "abcd" shows as "abc".
    d->edit->setText(text);
    if (label.isEmpty()) {
        grid->addWidget(d->edit, 0, 0, Qt::AlignRight);
    } else {
        grid->addWidget(new vask::PGridLayoutLabel(label + QStringLiteral(" : "), this), 0, 0, Qt::AlignRight);
        grid->addWidget(d->edit, 0, 1, Qt::AlignRight);
    }
    if (!inputMethodEnabled)
        vask::DisableInputMethod(d->edit);
}

InputTextDialog::~InputTextDialog() = default;

QString InputTextDialog::Text() const {
    return d->edit->text();
}

void InputTextDialog::Initialize() {
    // The buttons come first in the focus chain; typing belongs in the line.
    d->edit->setFocus(Qt::OtherFocusReason);
}

} // namespace application
