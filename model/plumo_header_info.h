#pragma once

#include "plumo_memo_info.h"
#include "plumo_work_slip_info.h"

#include <QRect>
#include <QString>

namespace vask {

// The header of one time sheet: the cut's production identifiers, its background image, the
// head-dummy display flag, the work slip and the combined-cut slip memo. A plain value whose members
// are implicitly shared, so the live header, its undo baseline and every snapshot copy cheaply.
class PLumoHeaderInfo {
public:
    PLumoHeaderInfo();

    QString episode;
    QString scene;
    QString cut;
    // Empty = none. Saving replaces it by the bare name of the copy beside the project file.
    QString backgroundImageFileName;
    QRect backgroundImageRect;
    bool showHeadDummy = false;
    PLumoWorkSlipInfo workSlip;
    PLumoMemoInfo compositeSlipMemo;
};

} // namespace vask
