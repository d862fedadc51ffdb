#pragma once

#include <cstddef>
#include <string>

// What simdjson's stage 1 finds in a body, found before simdjson sees it: the room a parse of the
// body writes in each buffer, and the body without the space that stage 1 skips. Both read the
// bytes as the SIMD kernels of stage 1 do, whatever they are.
namespace vask {

// The room simdjson's parse of one body may write in each of its buffers: entries of the index of
// the body's structure, words of the tape and bytes of strings, each with what simdjson writes past
// the last item it keeps. simdjson itself reserves 4 + 8 + 5/3 bytes for every byte of a body, what
// the worst body could need; a project's body needs a small part of that.
struct JsonTapeSize {
    size_t indexEntries = 0;
    size_t tapeWords = 0;
    size_t stringBytes = 0;

    bool Holds(const JsonTapeSize& other) const {
        return indexEntries >= other.indexEntries && tapeWords >= other.tapeWords && stringBytes >= other.stringBytes;
    }
    // Grows to hold `other` as well.
    void Take(const JsonTapeSize& other);
};

// Counted from the structural characters and value starts outside strings, and from every string
// with its bytes: never less than a parse of the bytes writes, JSON or not, with a kernel
// JsonTapeCountFitsParser takes.
JsonTapeSize CountedJsonTapeSize(const char* data, size_t size);

// Moves the bytes together over the JSON space outside strings, keeping one space wherever two
// values met across it, and returns how many bytes are left. Any parser reads the bytes left as it
// read the whole ones, and refuses them alike; their count is the same.
size_t SqueezeJsonSpace(char* data, size_t size);

// Whether the scan follows the stage 1 of simdjson's kernel of that name, in this simdjson.
bool JsonTapeCountFollowsKernel(const std::string& kernelName);

// Whether the parser simdjson chose for this processor is one whose stage 1 the scan follows.
bool JsonTapeCountFitsParser();

// For tests: the scan with the instructions every processor runs, as one without AVX2 runs it.
void UseBaselineJsonScanForTesting(bool baseline);

} // namespace vask
