#pragma once

// How far simdjson's own kernels write into their buffers for a body, for the scan's test and its
// fuzz target: simdjson's code is not instrumented, so a write past a buffer would go unseen.
#include "formats/json_structure_scan.h"
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace jsonkernels {

struct Written {
    size_t indexEntries = 0;
    size_t tapeWords = 0;
    size_t stringBytes = 0;
    bool parserMade = false;
    bool stage1Ok = false;
};

template <typename T>
size_t WrittenExtent(const T* buffer, size_t size, T sentinel) {
    for (size_t i = size; i-- > 0;) {
        if (buffer[i] != sentinel)
            return i + 1;
    }
    return 0;
}

// The most one kernel's parse of the body wrote into each buffer, each buffer far larger than any
// body of its size could need. The buffers are filled with a sentinel and the last changed item is
// found; two sentinels, so that an item written with the sentinel's value is found by the other run.
inline Written WrittenBy(const simdjson::implementation& kernel, const char* data, size_t size) {
    Written most;
    const size_t items = 2 * size + 256;
    std::vector<uint8_t> padded(size + simdjson::SIMDJSON_PADDING, 0);
    std::memcpy(padded.data(), data, size);
    for (const uint8_t sentinel : {uint8_t(0xA5), uint8_t(0x5A)}) {
        std::unique_ptr<simdjson::internal::dom_parser_implementation> parser;
        if (kernel.create_dom_parser_implementation(std::max<size_t>(size, 64), 1024, parser) != simdjson::SUCCESS)
            return most;
        most.parserMade = true;
        parser->structural_indexes.reset(new uint32_t[items]);
        std::fill_n(parser->structural_indexes.get(), items, 0xFFFFFFFFu);
        most.stage1Ok = parser->stage1(padded.data(), size, simdjson::stage1_mode::regular) == simdjson::SUCCESS;
        most.indexEntries =
            std::max(most.indexEntries, WrittenExtent(parser->structural_indexes.get(), items, uint32_t(0xFFFFFFFFu)));
        if (!most.stage1Ok)
            continue;
        simdjson::dom::document document;
        document.tape.reset(new uint64_t[items]);
        document.string_buf.reset(new uint8_t[items]);
        const uint64_t word = 0x0101010101010101ULL * sentinel;
        std::fill_n(document.tape.get(), items, word);
        std::fill_n(document.string_buf.get(), items, sentinel);
        (void)parser->stage2(document);
        most.tapeWords = std::max(most.tapeWords, WrittenExtent(document.tape.get(), items, word));
        most.stringBytes = std::max(most.stringBytes, WrittenExtent(document.string_buf.get(), items, sentinel));
    }
    return most;
}

// The kernels of this processor that the count follows.
inline std::vector<const simdjson::implementation*> CountedKernels() {
    std::vector<const simdjson::implementation*> kernels;
    for (const simdjson::implementation* kernel : simdjson::get_available_implementations()) {
        if (kernel->supported_by_runtime_system() && vask::JsonTapeCountFollowsKernel(kernel->name()))
            kernels.push_back(kernel);
    }
    return kernels;
}

} // namespace jsonkernels
