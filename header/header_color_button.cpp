#include "header_color_button.h"

#include "core/base/pcolor_utils.h"
#include "core/gui/pstyle_sheet.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/contrast_colors.h"
#include "core/widgets/common_button.h"

#include <QColorDialog>
#include <QGestureEvent>
#include <QMouseEvent>

namespace application {

namespace {

const QString ButtonBlock = QStringLiteral("QPushButton");

} // namespace

HeaderColorButton::HeaderColorButton(int row, int column, int rowCount, int columnCount, const QColor& color,
                                     bool checked, QWidget* parent)
    : vask::PPushButton(0, 0, 0, 0, true, parent)
    , row(row)
    , column(column)
    , rowCount(rowCount)
    , columnCount(columnCount)
    , color(color)
    , checked(checked)
    , index(row * columnCount + column) {
    setText(QString::number(index + 1));
    vask::CommonButton::SetMargins(this, row <= 0 ? 6 : 3, row >= rowCount - 1 ? 6 : 3, column <= 0 ? 6 : 3,
                                   column >= columnCount - 1 ? 7 : 2);
    SetColor(color, checked);
    vask::SetStyleSheetProperties(this, QStringLiteral("border-radius:6px"), ButtonBlock);
    connect(this, &QPushButton::clicked, this, &HeaderColorButton::OnButtonClicked);
    vask::GrabTapAndHold(this);
}

void HeaderColorButton::SetColor(const QColor& newColor, bool newChecked) {
    color = newColor;
    checked = newChecked;
    if (checked) {
        vask::SetStyleSheetProperties(this,
                                      QStringLiteral("border-color:qlineargradient(x1:0, y1:0, x2:1.0, y2:1.0, "
                                                     "stop:0 white, stop:1 gray);border-width:3px;border-style:solid"),
                                      ButtonBlock);
    } else {
        vask::SetStyleSheetProperties(this, QStringLiteral("border-style:none"), ButtonBlock);
    }
    ApplyColors();
}

void HeaderColorButton::ApplyColors() {
    vask::SetStyleSheetProperties(this, QStringLiteral("background-color:") + vask::ColorToRgbaString(color),
                                  ButtonBlock);
    vask::SetStyleSheetProperties(
        this, QStringLiteral("border-color:") + vask::ColorToRgbaString(vask::ContrastAlertColor(color)),
        QStringLiteral("QPushButton:checked"));
    SetTextColor();
}

void HeaderColorButton::SetTextColor() {
    vask::SetStyleSheetProperties(
        this, QStringLiteral("color:") + vask::ColorToRgbaString(vask::ContrastTextColor(color)), ButtonBlock);
}

void HeaderColorButton::OnButtonClicked() {
    SetColor(color, true);
    emit ButtonClicked(index);
}

void HeaderColorButton::OpenColorDialog() {
    QColorDialog dialog(color, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    SetColor(chosen, checked);
    emit ButtonColorChanged(index, chosen);
}

bool HeaderColorButton::event(QEvent* event) {
    if (event->type() == QEvent::Gesture && isEnabled()) {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        if (QGesture* gesture = vask::StartedTapAndHold(this, gestureEvent)) {
            gestureEvent->accept(gesture);
            OpenColorDialog();
            return true;
        }
    }
    return vask::PPushButton::event(event);
}

void HeaderColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        OpenColorDialog();
        return;
    }
    vask::PPushButton::mouseDoubleClickEvent(event);
}

} // namespace application
