// Any text as a remap file for an ACTION and a CELL track: the parser never faults, answers within
// the longest time table, and its values make grid copy data.
#include "formats/remap_file.h"
#include "fuzz_support.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        vask::RemapParseResult result = vask::ParseRemapText(text, fieldId);
        if (result.status == vask::RemapParseResult::BadLine) {
            vaskfuzz::Expect(result.lineNumber >= 1, "a bad line has its number");
            continue;
        }
        if (result.status != vask::RemapParseResult::Values) {
            continue;
        }
        vaskfuzz::Expect(!result.frameValues.isEmpty(), "values are not empty");
        vaskfuzz::Expect(result.frameValues.size() <= vask::MaxTimeTableFrames, "values within the longest table");
        vask::ApplyRemapBlankRule(result.frameValues);
        // Linear in the values: even the longest table's copy data takes about a second here.
        vask::LumoColumn column;
        column.fieldId = fieldId;
        vaskfuzz::Expect(!vask::ValuesCopyDataText(result.frameValues, column, 0, false).isEmpty(), "copy data made");
    }
    return 0;
}
