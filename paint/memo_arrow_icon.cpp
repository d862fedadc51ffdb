#include "memo_arrow_icon.h"

#include <QImage>
#include <QStyle>
#include <QWidget>

namespace application {

QPixmap MemoArrowPixmap(const QWidget* widget, bool mirrored) {
    const QImage reload = widget->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(20, 20).toImage();
    QImage upper = reload.copy(0, 0, reload.width(), int(reload.height() * 0.5));
    if (mirrored)
        upper = upper.mirrored(true, false);
    return QPixmap::fromImage(upper);
}

} // namespace application
