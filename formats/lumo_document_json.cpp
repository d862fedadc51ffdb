// The document's JSON entry points live with the converter, so the model never depends on it.
#include "model/lumo_document.h"
#include "plumo_json_converter.h"

#include <utility>

namespace vask {

// Turns the document into JSON and back by building a PLumoJsonConverter for each call from the
// document's own fieldOrder and fieldIdMap, so no converter state outlives a call. Native saves
// hand over all of `sheets`; XDTS exports hand over the one table that Table() returns, with the
// free key texts of Sheet(), and stop early when there is no table. Loads and imports pass `*this`
// to the converter as the document to read into. Writers into a string or byte array return that
// same buffer, while device writers and readers return a bool.
QString& LumoDocument::SaveJson(QString& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                bool notApplyNullCellToClip) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // Const access only: a detaching read would copy every table away from its undo snapshots.
    converter.WriteNativeJson(out, fontColors, notSaveCameraCoord, notApplyNullCellToClip, std::as_const(sheets));
    return out;
}

// Returns `out` itself, so a call can be chained or used as an expression; no success flag comes
// back, unlike SaveJsonTo.
QByteArray& LumoDocument::SaveJsonUtf8(QByteArray& out, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                                       bool notApplyNullCellToClip) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    converter.WriteNativeJsonUtf8(out, fontColors, notSaveCameraCoord, notApplyNullCellToClip, std::as_const(sheets));
    return out;
}

bool LumoDocument::SaveJsonTo(QIODevice& device, const QList<QColor>& fontColors, bool notSaveCameraCoord,
                              bool notApplyNullCellToClip) const {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // The method is const, so `sheets` is const already and needs no std::as_const to avoid the
    // detach described in SaveJson.
    return converter.WriteNativeJsonTo(device, fontColors, notSaveCameraCoord, notApplyNullCellToClip, sheets);
}

bool LumoDocument::LoadJsonUtf8(QByteArray utf8, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                                bool upperCaseTrackNames, QList<QColor>& fontColors) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // The by-value bytes are moved on, so a caller that moves its array in leaves no extra
    // reference to the buffer here. Of the converter's results only Read counts as success; every
    // other one becomes false, and a caller can't tell them apart.
    return converter.ReadNativeJsonUtf8(std::move(utf8), headDummyDefault, footDummyDefault, importXasNullCell,
                                        upperCaseTrackNames, fontColors, *this) == PLumoJsonConverter::ReadResult::Read;
}

bool LumoDocument::LoadJson(const QString& text, int headDummyDefault, int footDummyDefault, bool importXasNullCell,
                            bool upperCaseTrackNames, QList<QColor>& fontColors) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // The converter's answer is passed on as it is, with no ReadResult to compare as in
    // LoadJsonUtf8.
    return converter.ReadNativeJson(text, headDummyDefault, footDummyDefault, importXasNullCell, upperCaseTrackNames,
                                    fontColors, *this);
}

QString& LumoDocument::ExportXdts(QString& out, bool notSaveCameraCoord, bool notApplyNullCellToClip) {
    // Cleared before the table check, so a string reused from an earlier export comes back empty
    // when this document has no table, not with the earlier text.
    out.clear();
    const PLumoTimeTableInfo* table = Table();
    if (table == nullptr)
        return out;
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    converter.WriteXdtsJson(out, notSaveCameraCoord, notApplyNullCellToClip, *table, Sheet().FreeKeyTexts());
    return out;
}

QString& LumoDocument::ExportXdtsForCell(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                         const QString& cutNameFormat, bool notApplyNullCellToClip,
                                         bool writeCellAsField0) {
    out.clear();
    const PLumoTimeTableInfo* table = Table();
    // An empty string is the only sign of a missing table here; ExportXdtsForCellTo returns false
    // for it.
    if (table == nullptr)
        return out;
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // The converter takes `writeCellAsField0` after the table, not next to the other flags;
    // swapped bools would still compile.
    converter.WriteXdtsJsonForCell(out, notSaveCameraCoord, convertForCell, cutNameFormat, notApplyNullCellToClip,
                                   *table, writeCellAsField0, Sheet().FreeKeyTexts());
    return out;
}

bool LumoDocument::ExportXdtsTo(QIODevice& device, bool notSaveCameraCoord, bool notApplyNullCellToClip) const {
    const PLumoTimeTableInfo* table = Table();
    // Returns before the device is touched, so without a table nothing is written to it.
    if (table == nullptr)
        return false;
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    return converter.WriteXdtsJsonTo(device, notSaveCameraCoord, notApplyNullCellToClip, *table,
                                     Sheet().FreeKeyTexts());
}

bool LumoDocument::ExportXdtsForCellTo(QIODevice& device, bool notSaveCameraCoord, bool convertForCell,
                                       const QString& cutNameFormat, bool notApplyNullCellToClip,
                                       bool writeCellAsField0) const {
    const PLumoTimeTableInfo* table = Table();
    // The check must stay ahead of the call below, which dereferences `table`.
    if (table == nullptr)
        return false;
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    return converter.WriteXdtsJsonForCellTo(device, notSaveCameraCoord, convertForCell, cutNameFormat,
                                            notApplyNullCellToClip, *table, writeCellAsField0, Sheet().FreeKeyTexts());
}

bool LumoDocument::LoadTimeTableJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                     bool importXasNullCell, bool upperCaseTrackNames) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // No font colours are passed, so unlike LoadJson this gives the caller none back.
    return converter.ReadTimeTableJson(text, headDummyDefault, footDummyDefault, importXasNullCell, upperCaseTrackNames,
                                       *this);
}

bool LumoDocument::ImportXdts(const QString& text, int headDummyDefault, int footDummyDefault, bool convertForCell,
                              const QString& cutNameFormat, bool importXasNullCell, bool upperCaseTrackNames) {
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    // `convertForCell` and `cutNameFormat` travel together as in ExportXdtsForCell, but one method
    // serves both cases: the flag is passed on, not branched on here.
    return converter.ReadXdtsJson(text, headDummyDefault, footDummyDefault, convertForCell, cutNameFormat,
                                  importXasNullCell, upperCaseTrackNames, *this);
}

} // namespace vask
