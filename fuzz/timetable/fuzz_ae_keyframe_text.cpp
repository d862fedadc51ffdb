// Any text as After Effects keyframe text pasted into the grid: the reader never faults, answers
// no more values than the rows below the paste, and every value is a drawing number, the null
// cell or empty.
#include "fuzz_support.h"
#include "model/lumo_constants.h"
#include "timetable/ae_keyframe_paste.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first two bytes are the rows below the paste position, up to the longest table.
    if (size < 2) {
        return 0;
    }
    const int maxCount = (data[0] << 8 | data[1]) % (vask::MaxTimeTableFrames + 1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));
    const QStringList values = application::AeKeyframeValues(text, maxCount);
    vaskfuzz::Expect(values.size() <= maxCount, "no more values than rows below the paste");
    for (const QString& value : values) {
        if (value == vask::SpaceToken || value == vask::NullCellToken) {
            continue;
        }
        bool number = false;
        value.toLongLong(&number);
        vaskfuzz::Expect(number, "a value is a drawing number, the null cell or empty");
    }
    return 0;
}
