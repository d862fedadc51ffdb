// Any bytes as a body for simdjson: each SIMD kernel of this processor that the count follows writes
// no more into its buffers than the count gives room for, and the body with its space squeezed out
// reads as the whole one in simdjson and in Qt's parser, or is refused alike, with the same count;
// the scan with the instructions of any processor makes the same as with this one's.
#include "formats/json_structure_scan.h"
#include "fuzz_support.h"
#include <simdjson.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

template <typename T>
size_t WrittenExtent(const T* buffer, size_t size, T sentinel) {
    for (size_t i = size; i-- > 0;) {
        if (buffer[i] != sentinel)
            return i + 1;
    }
    return 0;
}

// simdjson's own code is not instrumented: its buffers are filled with a sentinel and the last item
// it changed is found, once with each of two sentinels.
void CheckKernel(const simdjson::implementation& kernel, const uint8_t* data, size_t size,
                 const vask::JsonTapeSize& room) {
    const size_t entries = 2 * size + 256;
    const size_t items = 2 * size + 256;
    std::vector<uint8_t> padded(size + simdjson::SIMDJSON_PADDING, 0);
    std::memcpy(padded.data(), data, size);
    for (const uint8_t sentinel : {uint8_t(0xA5), uint8_t(0x5A)}) {
        std::unique_ptr<simdjson::internal::dom_parser_implementation> parser;
        if (kernel.create_dom_parser_implementation(std::max<size_t>(size, 64), 1024, parser) != simdjson::SUCCESS)
            return;
        parser->structural_indexes.reset(new uint32_t[entries]);
        std::fill_n(parser->structural_indexes.get(), entries, 0xFFFFFFFFu);
        const bool indexed = parser->stage1(padded.data(), size, simdjson::stage1_mode::regular) == simdjson::SUCCESS;
        vaskfuzz::Expect(WrittenExtent(parser->structural_indexes.get(), entries, 0xFFFFFFFFu) <= room.indexEntries,
                         "stage 1 writes inside the counted index");
        if (!indexed)
            continue;
        simdjson::dom::document document;
        document.tape.reset(new uint64_t[items]);
        document.string_buf.reset(new uint8_t[items]);
        const uint64_t word = 0x0101010101010101ULL * sentinel;
        std::fill_n(document.tape.get(), items, word);
        std::fill_n(document.string_buf.get(), items, sentinel);
        (void)parser->stage2(document);
        vaskfuzz::Expect(WrittenExtent(document.tape.get(), items, word) <= room.tapeWords,
                         "stage 2 writes inside the counted tape");
        vaskfuzz::Expect(WrittenExtent(document.string_buf.get(), items, sentinel) <= room.stringBytes,
                         "stage 2 writes inside the counted strings");
    }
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
    for (const simdjson::implementation* kernel : simdjson::get_available_implementations()) {
        const std::string name = kernel->name();
        if (kernel->supported_by_runtime_system() && (name == "icelake" || name == "haswell" || name == "westmere"))
            CheckKernel(*kernel, data, size, room);
    }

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
