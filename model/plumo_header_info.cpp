/*
 * Constructs a sheet header, running the work slip's Reset once the members are initialised.
 */
#include "plumo_header_info.h"

namespace vask {

PLumoHeaderInfo::PLumoHeaderInfo()
    : episode(QStringLiteral(""))
    , scene(QStringLiteral(""))
    , cut(QStringLiteral(""))
    , backgroundImageFileName(QStringLiteral("")) {
    workSlip.Reset();
}

} // namespace vask
