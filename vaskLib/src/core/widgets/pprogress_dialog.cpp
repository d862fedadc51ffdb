#include "core/widgets/pprogress_dialog.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace vask {

namespace {

void ProcessNonUserEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PProgressDialog::PProgressDialog(bool noCancelButton, QWidget* parent)
    : QProgressDialog(parent, Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                                  Qt::MSWindowsFixedSizeDialogHint) {
    auto* progressBar = new QProgressBar(this);
    setBar(progressBar);
    setMinimum(0);
    setMaximum(100);
    setValue(0);
    if (noCancelButton) {
        setCancelButton(nullptr);
    }
    // Closing stops QProgressDialog's timer that would show the dialog unasked, but counts as a
    // cancel and resets the bar; a job that checks wasCanceled() would stop before it started.
    close();
    reset();
    progressBar->setValue(0);
}

void PProgressDialog::SetRangeAndProcess(int minimum, int maximum) {
    setRange(minimum, maximum);
    setValue(minimum);
    ProcessNonUserEvents();
}

void PProgressDialog::OnSetValue(int value) {
    setValue(value);
    ProcessNonUserEvents();
}

void PProgressDialog::OnAddValue(int amount) {
    setValue(value() + amount);
    ProcessNonUserEvents();
}

void PProgressDialog::OnProgress() {
    setValue(value() + 1);
    ProcessNonUserEvents();
}

void PProgressDialog::OnTextChange(const QString& text) {
    setLabelText(text);
}

} // namespace vask
