#include "core/gui/pflash_label.h"

#include "core/base/pcolor_utils.h"

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QTimer>

namespace vask {

void ShowFlashLabel(const QString& text, const QColor& background, const QColor& foreground, QWidget* parent) {
    auto* label = new QLabel(text, parent, Qt::Popup);
    label->setStyleSheet(QStringLiteral("QLabel { /*font-weight: bold;*/ font-size: 16px; background-color : ") +
                         ColorToRgbaString(background) + QStringLiteral("; color : ") + ColorToRgbaString(foreground) +
                         QStringLiteral("; }"));
    label->setMargin(5);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->adjustSize();
    label->move(FlashLabelPos(QCursor::pos()));
    label->show();
    // A timer rather than a nested event loop: the caller's objects must not be deleted under it.
    QTimer::singleShot(FlashLabelMilliseconds, label, &QObject::deleteLater);
}

QPoint FlashLabelPos(const QPoint& pointer) {
    return pointer + QPoint(20, 0);
}

} // namespace vask
