/*
 * Shows a file name in a label of fixed size; the constructor and Clear share one placeholder, so
 * a new label looks like a cleared one.
 */
#include "working_lumo_filename_disp_widget.h"

namespace application {

namespace {

const QString NoFileText = QStringLiteral("*");

} // namespace

WorkingLumoFilenameDispWidget::WorkingLumoFilenameDispWidget(QWidget* parent)
    : QLabel(NoFileText, parent) {
    setFixedSize(LabelWidth, LabelHeight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void WorkingLumoFilenameDispWidget::SetText(const QString& text) {
    setText(text);
}

void WorkingLumoFilenameDispWidget::Clear() {
    setText(NoFileText);
}

} // namespace application
