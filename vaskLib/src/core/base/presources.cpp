#include "core/base/presources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitVaskImages() {
    Q_INIT_RESOURCE(vask_images);
}

namespace vask {

void RegisterFrameworkResources() {
    InitVaskImages();
}

} // namespace vask
