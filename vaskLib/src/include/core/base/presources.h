#pragma once

namespace vask {

// Registers the framework's compiled-in images (":/vask/icon/logo_gavou.png",
// ":/vask/icon/repeat.png"). May run before the application object exists; a second call has no
// effect.
void RegisterFrameworkResources();

} // namespace vask
