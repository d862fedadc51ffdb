/*
 * Draws a numbered colour button through style sheets and reports clicks and colour changes by its
 * index. The look is made in two ways: the constructor and Restyle build a whole sheet from the
 * saved base and set it once, while SetColor changes the properties of the live widget step by
 * step. Both use the same property helpers, so a change of look belongs in those. Clicking sets
 * the current mark; clearing it takes a call of SetColor or Restyle with false.
 */
#include "header_color_button.h"

#include "core/base/pcolor_utils.h"
#include "core/base/pstyle_sheet_text.h"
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
const QString CheckedBlock = QStringLiteral("QPushButton:checked");

QString BorderProperties(bool checked) {
    return checked ? QStringLiteral("border-color:qlineargradient(x1:0, y1:0, x2:1.0, y2:1.0, "
                                    "stop:0 white, stop:1 gray);border-width:3px;border-style:solid")
                   : QStringLiteral("border-style:none");
}

QString BackgroundProperties(const QColor& color) {
    return QStringLiteral("background-color:") + vask::ColorToRgbaString(color);
}

// This goes into the block for Qt's own checked state, which is separate from the checked member:
// the member shows through BorderProperties in the plain button block.
QString CheckedBorderProperties(const QColor& color) {
    return QStringLiteral("border-color:") + vask::ColorToRgbaString(vask::ContrastAlertColor(color));
}

QString TextColorProperties(const QColor& color) {
    return QStringLiteral("color:") + vask::ColorToRgbaString(vask::ContrastTextColor(color));
}

const QString RoundCorners = QStringLiteral("border-radius:6px");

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
    // The index runs row by row from 0 and the label from 1: with three columns, row 1 and column
    // 2 give index 5 and the text 6.
    setText(QString::number(index + 1));
    // Edges on the outside of the block get 6 or 7, edges between buttons 3 or 2. In a block of 2
    // x 3 the button at row 0, column 0 passes 6, 3, 6, 2.
    vask::CommonButton::SetMargins(this, row <= 0 ? 6 : 3, row >= rowCount - 1 ? 6 : 3, column <= 0 ? 6 : 3,
                                   column >= columnCount - 1 ? 7 : 2);
    // Read after SetMargins, so whatever the base class and that call put into the sheet survives
    // each rebuild.
    baseStyleSheet = styleSheet();
    madeStyleSheet = NewStyleSheet(baseStyleSheet, color, checked);
    setStyleSheet(madeStyleSheet);
    connect(this, &QPushButton::clicked, this, &HeaderColorButton::OnButtonClicked);
    vask::GrabTapAndHold(this);
}

QString HeaderColorButton::NewStyleSheet(const QString& base, const QColor& color, bool checked) {
    // The steps of SetColor, then the round corners.
    QString sheet = vask::MergeStyleSheetProperties(base, BorderProperties(checked), ButtonBlock);
    sheet = vask::MergeStyleSheetProperties(sheet, BackgroundProperties(color), ButtonBlock);
    sheet = vask::MergeStyleSheetProperties(sheet, CheckedBorderProperties(color), CheckedBlock);
    sheet = vask::MergeStyleSheetProperties(sheet, TextColorProperties(color), ButtonBlock);
    return vask::MergeStyleSheetProperties(sheet, RoundCorners, ButtonBlock);
}

void HeaderColorButton::SetColor(const QColor& newColor, bool newChecked) {
    color = newColor;
    checked = newChecked;
    vask::SetStyleSheetProperties(this, BorderProperties(checked), ButtonBlock);
    ApplyColors();
}

void HeaderColorButton::Restyle(const QColor& newColor, bool newChecked) {
    // Nothing changed since the sheet was made: a start restyles every button five times.
    if (newColor == color && newChecked == checked && styleSheet() == madeStyleSheet)
        return;
    color = newColor;
    checked = newChecked;
    // Starting from the base and not from the present sheet keeps properties of an earlier colour
    // or mark from piling up.
    madeStyleSheet = NewStyleSheet(baseStyleSheet, color, checked);
    if (madeStyleSheet != styleSheet())
        setStyleSheet(madeStyleSheet);
}

void HeaderColorButton::ApplyColors() {
    vask::SetStyleSheetProperties(this, BackgroundProperties(color), ButtonBlock);
    vask::SetStyleSheetProperties(this, CheckedBorderProperties(color), CheckedBlock);
    // The text colour is derived from the background, so it has to follow each change of colour to
    // stay readable.
    SetTextColor();
}

void HeaderColorButton::SetTextColor() {
    vask::SetStyleSheetProperties(this, TextColorProperties(color), ButtonBlock);
}

void HeaderColorButton::OnButtonClicked() {
    // The mark is set before the signal, so a receiver that asks IsCurrent already gets true.
    SetColor(color, true);
    emit ButtonClicked(index);
}

void HeaderColorButton::OpenColorDialog() {
    QColorDialog dialog(color, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    // The new colour keeps the present mark, and it is in place before the signal goes out. A
    // cancelled dialog reaches neither step.
    SetColor(chosen, checked);
    emit ButtonColorChanged(index, chosen);
}

bool HeaderColorButton::event(QEvent* event) {
    if (event->type() == QEvent::Gesture && isEnabled()) {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        // Other gestures, and gestures on a disabled button, fall through to the base class.
        if (QGesture* gesture = vask::StartedTapAndHold(this, gestureEvent)) {
            gestureEvent->accept(gesture);
            OpenColorDialog();
            return true;
        }
    }
    return vask::PPushButton::event(event);
}

void HeaderColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the first click of a double click as an ordinary press and release, so
    // ButtonClicked has normally gone out before the dialog opens.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        OpenColorDialog();
        return;
    }
    vask::PPushButton::mouseDoubleClickEvent(event);
}

} // namespace application
