// Any bytes as a body for simdjson: each SIMD kernel of this processor that the count follows writes
// no more into its buffers than the count gives room for, and the body with its space squeezed out
// reads as the whole one in simdjson and in Qt's parser, or is refused alike, with the same count;
// the scan with the instructions of any processor makes the same as with this one's.
#include "formats/json_structure_scan.h"
#include "fuzz_support.h"
#include "simdjson_kernel_writes.h"
#include <simdjson.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <string>

namespace {

// Each buffer of the kernel's parse stays inside the room counted for it.
void CheckKernel(const simdjson::implementation& kernel, const uint8_t* data, size_t size,
                 const vask::JsonTapeSize& room) {
    const jsonkernels::Written written = jsonkernels::WrittenBy(kernel, reinterpret_cast<const char*>(data), size);
    vaskfuzz::Expect(written.indexEntries <= room.indexEntries, "stage 1 writes inside the counted index");
    vaskfuzz::Expect(written.tapeWords <= room.tapeWords, "stage 2 writes inside the counted tape");
    vaskfuzz::Expect(written.stringBytes <= room.stringBytes, "stage 2 writes inside the counted strings");
}

QByteArray QtReading(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError ? json.toJson(QJsonDocument::Compact) : QByteArray("refused");
}

std::string SimdjsonReading(const QByteArray& bytes) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    auto element = parser.parse(padded);
    return element.error() == simdjson::SUCCESS ? simdjson::to_string(element.value_unsafe()) : "refused";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vask::JsonTapeSize room = vask::CountedJsonTapeSize(reinterpret_cast<const char*>(data), size);
    for (const simdjson::implementation* kernel : jsonkernels::CountedKernels())
        CheckKernel(*kernel, data, size, room);

    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    QByteArray squeezed = body;
    squeezed.resize(int(vask::SqueezeJsonSpace(squeezed.data(), size_t(squeezed.size()))));
    // With the instructions of any processor, the scan makes the same.
    vask::UseBaselineJsonScanForTesting(true);
    const vask::JsonTapeSize baseline = vask::CountedJsonTapeSize(reinterpret_cast<const char*>(data), size);
    QByteArray baselineSqueezed = body;
    baselineSqueezed.resize(int(vask::SqueezeJsonSpace(baselineSqueezed.data(), size_t(baselineSqueezed.size()))));
    vask::UseBaselineJsonScanForTesting(false);
    vaskfuzz::Expect(baseline.indexEntries == room.indexEntries && baseline.tapeWords == room.tapeWords &&
                         baseline.stringBytes == room.stringBytes && baselineSqueezed == squeezed,
                     "the baseline scan makes what this processor's makes");
    vaskfuzz::Expect(QtReading(squeezed) == QtReading(body), "Qt reads the squeezed body as the whole one");
    vaskfuzz::Expect(SimdjsonReading(squeezed) == SimdjsonReading(body),
                     "simdjson reads the squeezed body as the whole one");
    const vask::JsonTapeSize left = vask::CountedJsonTapeSize(squeezed.constData(), size_t(squeezed.size()));
    vaskfuzz::Expect(left.indexEntries == room.indexEntries && left.tapeWords == room.tapeWords &&
                         left.stringBytes == room.stringBytes,
                     "the squeezed body counts as the whole one");
    return 0;
}
