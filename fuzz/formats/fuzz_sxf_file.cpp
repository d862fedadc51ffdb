// Any bytes as an SXF file read for ACTION and for CELL: the reader never faults or returns more
// than the limits allow, and what it accepts goes into a time table that writes a file it reads.
#include "formats/sxf_file.h"
#include "fuzz_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (const int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        vask::SxfField field;
        if (!vask::ReadSxfFile(bytes, fieldId, field)) {
            continue;
        }
        vaskfuzz::Expect(field.frameCount >= 0 && field.frameCount <= vask::MaxTimeTableFrames, "frames in bounds");
        vaskfuzz::Expect(field.tracks.size() <= vask::MaxTrackCounts[fieldId], "tracks in bounds");
        for (const vask::SxfTrack& track : field.tracks) {
            vaskfuzz::Expect(track.values.size() == field.frameCount, "one value per frame");
        }

        vask::LumoDocument document(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
        document.AddTimeTable(QStringLiteral("t"), 0, -1, 24, 24, true);
        document.SetCurrentTimeTableIndex(0);
        vask::ApplySxfField(field, fieldId, false, document);
        vaskfuzz::Expect(document.TrackCount(fieldId) == field.tracks.size(), "the field gets the file's tracks");

        vask::SxfField again;
        vaskfuzz::Expect(vask::ReadSxfFile(vask::WriteSxfFile(document, fieldId), fieldId, again),
                         "the written file reads");
        vaskfuzz::Expect(again.tracks.size() == field.tracks.size(), "the written file has the tracks");
    }
    return 0;
}
