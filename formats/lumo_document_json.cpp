// The document's JSON entry points live with the converter, so the model never depends on it.
#include "lumo_document.h"
#include "plumo_json_converter.h"

#include <utility>

namespace vask {

QString& LumoDocument::SaveJson(QString& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                bool notApplyNullCellToClip) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // Const access only: a detaching read would copy every table away from its undo snapshots.
    converter.WriteNativeJson(out, fontColors, notSaveCameraCoord, notApplyNullCellToClip, std::as_const(sheets));
    return out;
}

bool LumoDocument::LoadJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                            bool upperCaseTrackNames, QList<QColor>& fontColors) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    return converter.ReadNativeJson(text, headDummyDefault, footDummyDefault, importXasNullCell, upperCaseTrackNames,
                                    fontColors, *this);
}

} // namespace vask
