#include "core/gui/pflash_label.h"

#include "core/base/pcolor_utils.h"

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QTimer>

namespace vask {

void ShowFlashLabel(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent) {
    // A window that takes neither input nor focus: a pop-up grabs the keyboard and the mouse, so
    // the keys and the first click meant for the window under it, or for a dialog opening
    // meanwhile, went to the flash.
    auto* label = new QLabel(text, parent,
                             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                 Qt::WindowTransparentForInput);
    label->setStyleSheet(QStringLiteral("QLabel { /*font-weight: bold;*/ font-size: 16px; background-color : ") +
                         ColorToRgbaString(background) + QStringLiteral("; color : ") + ColorToRgbaString(foreground) +
                         QStringLiteral("; }"));
    label->setMargin(5);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    label->adjustSize();
    label->move(FlashLabelPos(QCursor::pos()));
    label->show();
    // A timer rather than a nested event loop: the caller's objects must not be deleted under it.
    // Hidden at once when it fires, whatever loop runs then; deleted when an event loop next may.
    QTimer::singleShot(FlashLabelMilliseconds, label, [label] {
        label->hide();
        label->deleteLater();
    });
}

QPoint FlashLabelPos(const QPoint& pointer) {
    return pointer + QPoint(20, 0);
}

} // namespace vask
