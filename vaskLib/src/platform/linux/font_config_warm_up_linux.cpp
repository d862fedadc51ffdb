#include "core/platform/pfont_config_warm_up.h"
#include <fontconfig/fontconfig.h>

namespace vask {

PFontConfigWarmUp::PFontConfigWarmUp()
    // The configuration fontconfig keeps is its process-wide one, the same the toolkit uses.
    : thread([] { FcInit(); }) {}

PFontConfigWarmUp::~PFontConfigWarmUp() {
    Wait();
}

void PFontConfigWarmUp::Wait() {
    if (thread.joinable())
        thread.join();
}

} // namespace vask
