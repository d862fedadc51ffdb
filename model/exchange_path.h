#pragma once

#include <QString>

namespace vask {

// The one XDTS file exchanged with the painting program: "animation.xdts" in the folder
// Temp/ExchangeDigitalTimeSheet of the user's writable generic data location. Creates the folder
// when it is missing; the path is returned either way, and opening the file reports a failure.
QString ExchangeXdtsPath();

} // namespace vask
