/*
 * Puts a slip into its blank state and compares two slips; the constructor goes through Reset, so
 * a new slip and a cleared one are equal.
 */
#include "plumo_work_slip_info.h"

namespace vask {

PLumoWorkSlipInfo::PLumoWorkSlipInfo() {
    Reset();
}

PLumoWorkSlipInfo::~PLumoWorkSlipInfo() = default;

void PLumoWorkSlipInfo::Reset() {
    const QString empty = QStringLiteral("");
    for (WorkSlipProcessTable& work : works) {
        work.enable = false;
        for (WorkSlipRow& row : work.tracks) {
            row.numberOfSheets = 0;
            row.artist = empty;
        }
    }
    for (WorkSlipSignOff& process : processes) {
        process.director = empty;
        process.chief = empty;
        process.assistant = empty;
        process.free = empty;
        process.freeRole = empty;
    }
    memo = empty;
}

bool PLumoWorkSlipInfo::operator==(const PLumoWorkSlipInfo& other) const {
    // The memo goes first, so one differing text settles the result before the nested arrays are
    // compared.
    return memo == other.memo && works == other.works && processes == other.processes;
}

} // namespace vask
