/*
 * Helpers for widgets: switching the input method off, replacing shortcuts, sizing widgets to
 * their text and converting points between screens of different pixel ratios. SetFixedWidthForText
 * picks the measuring method by the widget's type and treats the design width as a minimum.
 * MapPointToPrimaryScreen gathers the screens' values and leaves the arithmetic to
 * MapPointBetweenRatios, which needs no screen.
 */
#include "core/gui/pwidget_utils.h"

#include "core/base/ptext_utils.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace vask {

void DisableInputMethod(QWidget* widget) {
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void DisableInputMethod(QObject*, QWidget* widget) {
    DisableInputMethod(widget);
}

// The caller's pointer must be null or point to a live shortcut, because it is deleted first; this
// way the old and the new one never compete for the same key. member is a string made by SIGNAL()
// or SLOT(), and false means that the connection failed.
bool ReplaceShortcut(QShortcut*& shortcut, int keyCode, QObject* receiver, const char* member, QWidget* parent) {
    delete shortcut;
    shortcut = new QShortcut(QKeySequence(keyCode), parent, nullptr, nullptr, Qt::WindowShortcut);
    return bool(QObject::connect(shortcut, SIGNAL(activated()), receiver, member));
}

int WidthForText(const QAbstractButton* button) {
    // A style sheet's font and margins count only once the button is polished.
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    // What the style keeps around the contents, measured on a wide button.
    constexpr int Probe = 1000;
    // Only the horizontal surplus matters, so any width that is larger than the surroundings would
    // do.
    option.rect = QRect(0, 0, Probe, qMax(button->height(), button->sizeHint().height()));
    // If the style leaves 976 of the 1000 pixels to the contents, around is 24, and a text of 80
    // pixels needs 104.
    const int around = Probe - button->style()->subElementRect(contents, &option, button).width();
    int width = button->fontMetrics().horizontalAdvance(TextWithoutMnemonic(button->text()));
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return width + around;
}

int WidthForValues(const QAbstractSpinBox* box) {
    // The hint measures the widest end of the range but leaves out the two pixels the field keeps
    // on either side of its text.
    constexpr int FieldTextMargins = 4;
    return box->sizeHint().width() + FieldTextMargins;
}

// A widget that is no button, label or spin box keeps needed at 0 and gets designWidth.
void SetFixedWidthForText(QWidget* widget, int designWidth) {
    int needed = 0;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        needed = WidthForText(button);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        needed = label->minimumSizeHint().width();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        needed = WidthForValues(spin);
    widget->setFixedWidth(qMax(designWidth, needed));
}

// Without a widget the point counts as lying on the primary screen. It comes back unchanged when a
// screen is unknown.
QPoint MapPointToPrimaryScreen(QWidget* widget, const QPoint& globalPos) {
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* screen = widget ? widget->window()->screen() : primary;
    if (!primary || !screen) {
        return globalPos;
    }
    return MapPointBetweenRatios(globalPos, screen->geometry().topLeft(), screen->devicePixelRatio(),
                                 primary->devicePixelRatio());
}

QPoint MapPointBetweenRatios(const QPoint& globalPos, const QPoint& origin, double screenRatio, double primaryRatio) {
    const auto map = [screenRatio, primaryRatio](int value, int start) {
        // The screen's origin and the offset within it scale differently. With start 1920, value
        // 2020, screenRatio 1 and primaryRatio 2, the origin gives 960 and the offset 50, so the
        // result is 1010.
        return int(start / primaryRatio + int((value - start) * screenRatio / primaryRatio));
    };
    return QPoint(map(globalPos.x(), origin.x()), map(globalPos.y(), origin.y()));
}

} // namespace vask
