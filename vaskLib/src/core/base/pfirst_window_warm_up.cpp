#include "core/base/pfirst_window_warm_up.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>

#include <utility>

namespace vask {

PFirstWindowWarmUp::PFirstWindowWarmUp(QVector<QFont> fonts)
    : thread([fonts = std::move(fonts)] {
        // The plug-ins first: the menu bar's first icon comes before the first text is measured.
        // Qt guards both with locks of its own, so the window waits at most for what is left.
        QImageReader::supportedImageFormats();
        const QFontDatabase database;
        for (const QFont& font : fonts) {
            QFontMetricsF(font).height();
        }
    }) {}

PFirstWindowWarmUp::~PFirstWindowWarmUp() {
    thread.join();
}

} // namespace vask
