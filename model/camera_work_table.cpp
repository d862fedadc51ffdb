/*
 * Turns camera work codes into rows and labels and finds the code of a label, with row and label
 * reads going through the range check in CameraWorkRowAt.
 */
#include "camera_work_table.h"

namespace vask {

namespace {

constexpr int FirstStroboVariant = 70;
constexpr int SecondStroboVariant = 71;

} // namespace

const CameraWorkRow& CameraWorkRowAt(int code) {
    // Static, so the reference returned for a bad code stays valid after the return.
    static const CameraWorkRow none;
    if (code < 0 || code >= CameraWorkCount) {
        return none;
    }
    return CameraWorkTable[size_t(code)];
}

QString CameraWorkLabel(int code, bool withDescription) {
    const CameraWorkRow& row = CameraWorkRowAt(code);
    QString label = row.line1;
    if (code == FirstStroboVariant) {
        label += QLatin1Char('1');
    } else if (code == SecondStroboVariant) {
        label += QLatin1Char('2');
    } else {
        label += row.line2;
    }
    if (withDescription) {
        // An out-of-range code still gets brackets: -1 gives " ()".
        label += QStringLiteral(" (") + row.description + QLatin1Char(')');
    }
    return label;
}

int CameraWorkCodeOfLabel(const QString& label) {
    for (int code = 0; code < CameraWorkCount; ++code) {
        if (CameraWorkLabel(code, false) == label) {
            return code;
        }
    }
    return -1;
}

} // namespace vask
