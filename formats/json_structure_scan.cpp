#include "json_structure_scan.h"

#include <simdjson.h>

#if defined(__x86_64__)
#include <immintrin.h>
#define VASK_SCAN_X86 1
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

namespace vask {

namespace {

constexpr size_t BlockBytes = 64;

// One block's bytes by the classes stage 1 sorts them into, a bit for each byte.
struct BlockBits {
    uint64_t quote = 0;
    uint64_t backslash = 0;
    uint64_t space = 0;
    // {}[],: and what the SIMD kernels also take for them: their lookup folds 0x20 in, so the control
    // bytes 0x0C and 0x1A pass for ',' and ':'. Bytes past ASCII count here too: a byte taken for an
    // operator that the parser takes for a value only adds to the count.
    uint64_t op = 0;
    uint64_t bracket = 0;
};

int Count(uint64_t bits) {
    return __builtin_popcountll(bits);
}

// Each bit the xor of it and every bit below it: set from an opening quote up to its closing one.
uint64_t PrefixXorByShifts(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

#if defined(VASK_SCAN_X86)

// What every x86-64 processor runs.
struct BaselineKernel {
    static uint64_t Bits16(__m128i mask, int at) { return uint64_t(unsigned(_mm_movemask_epi8(mask))) << at; }
    static __m128i Is(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }

    static BlockBits Classify(const unsigned char* block) {
        BlockBits bits;
        for (int at = 0; at < int(BlockBytes); at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
            const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
            const __m128i bracket = _mm_or_si128(Is(folded, '{'), Is(folded, '}'));
            bits.quote |= Bits16(Is(bytes, '"'), at);
            bits.backslash |= Bits16(Is(bytes, '\\'), at);
            bits.space |= Bits16(_mm_or_si128(_mm_or_si128(Is(bytes, ' '), Is(bytes, '\t')),
                                              _mm_or_si128(Is(bytes, '\n'), Is(bytes, '\r'))),
                                 at);
            bits.bracket |= Bits16(bracket, at);
            // The sign bit of a byte past ASCII is its own mark.
            bits.op |=
                Bits16(_mm_or_si128(_mm_or_si128(bracket, bytes), _mm_or_si128(Is(folded, ','), Is(folded, ':'))), at);
        }
        return bits;
    }
    static uint64_t PrefixXor(uint64_t bits) { return PrefixXorByShifts(bits); }
};

// What the processors of simdjson's haswell and icelake kernels run: its lookup of bytes by their
// low half, half the work of the baseline's comparisons.
struct Avx2Kernel {
    __attribute__((target("avx2"))) static uint64_t Bits32(__m256i mask, int at) {
        return uint64_t(uint32_t(_mm256_movemask_epi8(mask))) << at;
    }

    __attribute__((target("avx2"))) static BlockBits Classify(const unsigned char* block) {
        // A byte below 0x80 whose low half points at itself in the table is one of its class.
        const __m256i spaces =
            _mm256_setr_epi8(' ', 100, 100, 100, 17, 100, 113, 2, 100, '\t', '\n', 112, 100, '\r', 100, 100, ' ', 100,
                             100, 100, 17, 100, 113, 2, 100, '\t', '\n', 112, 100, '\r', 100, 100);
        const __m256i ops = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ':', '{', ',', '}', 0, 0, 0, 0, 0, 0, 0, 0,
                                             0, 0, 0, 0, ':', '{', ',', '}', 0, 0);
        BlockBits bits;
        for (int at = 0; at < int(BlockBytes); at += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + at));
            const __m256i folded = _mm256_or_si256(bytes, _mm256_set1_epi8(0x20));
            const __m256i op = _mm256_cmpeq_epi8(folded, _mm256_shuffle_epi8(ops, bytes));
            // Of the operators, only { and } (and so [ and ]) fold to 0x79 without bits 1 and 2.
            const __m256i bracket = _mm256_and_si256(
                op, _mm256_cmpeq_epi8(_mm256_and_si256(folded, _mm256_set1_epi8(~0x06)), _mm256_set1_epi8(0x79)));
            bits.quote |= Bits32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('"')), at);
            bits.backslash |= Bits32(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\')), at);
            bits.space |= Bits32(_mm256_cmpeq_epi8(bytes, _mm256_shuffle_epi8(spaces, bytes)), at);
            bits.bracket |= Bits32(bracket, at);
            bits.op |= Bits32(_mm256_or_si256(op, bytes), at);
        }
        return bits;
    }
    __attribute__((target("pclmul,sse2"))) static uint64_t PrefixXor(uint64_t bits) {
        return uint64_t(
            _mm_cvtsi128_si64(_mm_clmulepi64_si128(_mm_set_epi64x(0, int64_t(bits)), _mm_set1_epi8(char(0xFF)), 0)));
    }
};

#else

struct BaselineKernel {
    static BlockBits Classify(const unsigned char* block) {
        BlockBits bits;
        for (size_t i = 0; i < BlockBytes; ++i) {
            const unsigned char c = block[i];
            const unsigned char folded = c | 0x20;
            const uint64_t bit = uint64_t(1) << i;
            const bool bracket = folded == '{' || folded == '}';
            bits.quote |= c == '"' ? bit : 0;
            bits.backslash |= c == '\\' ? bit : 0;
            bits.space |= c == ' ' || c == '\t' || c == '\n' || c == '\r' ? bit : 0;
            bits.bracket |= bracket ? bit : 0;
            bits.op |= bracket || c >= 0x80 || folded == ',' || folded == ':' ? bit : 0;
        }
        return bits;
    }
    static uint64_t PrefixXor(uint64_t bits) { return PrefixXorByShifts(bits); }
};

#endif

// One block as stage 1 reads it.
struct BlockStructure {
    BlockBits bits;
    // The quotes that open or close a string.
    uint64_t quote = 0;
    // From an opening quote up to the byte before its closing one.
    uint64_t inString = 0;
    // What stage 1 reads: everything but a string's bytes after its opening quote.
    uint64_t outside = 0;
    // Bytes of values: neither space nor operator.
    uint64_t scalar = 0;
    // After a byte of a value other than a quote, where stage 1 sees no value start.
    uint64_t followsPlainScalar = 0;
    // After any byte of a value.
    uint64_t followsScalar = 0;
};

// Follows the blocks of a body as stage 1 does: which bytes are escaped, which lie in strings, and
// what the block before ended with.
template <typename Kernel>
class StructureScan {
public:
    BlockStructure Next(const unsigned char* block) {
        BlockStructure at;
        at.bits = Kernel::Classify(block);
        at.quote = at.bits.quote & ~Escaped(at.bits.backslash);
        at.inString = Kernel::PrefixXor(at.quote) ^ stringBefore;
        stringBefore = 0 - (at.inString >> 63);
        at.outside = ~(at.inString ^ at.quote);
        at.scalar = ~(at.bits.op | at.bits.space);
        const uint64_t plainScalar = at.scalar & ~at.quote;
        at.followsPlainScalar = (plainScalar << 1) | plainScalarBefore;
        at.followsScalar = (at.scalar << 1) | scalarBefore;
        plainScalarBefore = plainScalar >> 63;
        scalarBefore = at.scalar >> 63;
        return at;
    }

private:
    // The bytes escaped: each one after a backslash that is not escaped itself.
    uint64_t Escaped(uint64_t backslash) {
        uint64_t escaped = escapeBefore;
        uint64_t escaping = backslash & ~escapeBefore;
        escapeBefore = 0;
        while (escaping != 0) {
            const int at = __builtin_ctzll(escaping);
            if (at == int(BlockBytes) - 1) {
                escapeBefore = 1;
                break;
            }
            escaped |= uint64_t(1) << (at + 1);
            escaping &= ~((uint64_t(2) << (at + 1)) - 1);
        }
        return escaped;
    }

    uint64_t escapeBefore = 0;
    uint64_t stringBefore = 0;
    uint64_t plainScalarBefore = 0;
    uint64_t scalarBefore = 0;
};

// The bits of a block's first `bytes` bytes.
uint64_t BodyBits(size_t bytes) {
    return bytes == BlockBytes ? ~uint64_t(0) : (uint64_t(1) << bytes) - 1;
}

// Calls `take(block, bytes)` for each block of the body, the last one padded with spaces as stage 1
// pads it; `bytes` is how many of the block's bytes are the body's.
template <typename Take>
void ForEachBlock(const unsigned char* data, size_t size, Take take) {
    const size_t whole = size - size % BlockBytes;
    for (size_t at = 0; at < whole; at += BlockBytes)
        take(data + at, BlockBytes);
    if (whole < size) {
        unsigned char last[BlockBytes];
        std::memset(last, ' ', sizeof last);
        std::memcpy(last, data + whole, size - whole);
        take(last, size - whole);
    }
}

template <typename Kernel>
JsonTapeSize CountBlocks(const unsigned char* data, size_t size) {
    StructureScan<Kernel> scan;
    size_t entries = 0;
    size_t words = 0;
    size_t stringBytes = 0;
    ForEachBlock(data, size, [&](const unsigned char* block, size_t blockBytes) {
        const BlockStructure at = scan.Next(block);
        // The padding of a string left open counts for nothing: stage 1 refuses the body.
        const uint64_t inString = at.inString & BodyBits(blockBytes);
        const uint64_t valueStarts = at.scalar & ~at.followsPlainScalar & at.outside;
        entries += size_t(Count((at.bits.op & at.outside) | valueStarts));
        // A bracket takes a word, a string one, any other value at most two (a number); a separator
        // or a byte that starts no value takes none.
        words += size_t(Count(at.bits.bracket & at.outside) + Count(valueStarts & at.quote) +
                        2 * Count(valueStarts & ~at.quote));
        // A string takes its length, its bytes (an escape never spells more than it takes) and a zero.
        stringBytes += size_t(Count(inString) + 4 * Count(at.quote & inString));
    });
    JsonTapeSize room;
    // Stage 1 writes up to 16 entries past the last it keeps, then three of its own after them.
    room.indexEntries = entries + 3 + BlockBytes;
    // The root's word at each end; the rest is slack.
    room.tapeWords = words + 2 + BlockBytes;
    // Strings are copied a block of up to 64 bytes at a time, past the end of the last one.
    room.stringBytes = stringBytes + 2 * simdjson::SIMDJSON_PADDING;
    return room;
}

template <typename Kernel>
size_t SqueezeBlocks(unsigned char* bytes, size_t size) {
    StructureScan<Kernel> scan;
    size_t kept = 0;
    ForEachBlock(bytes, size, [&](const unsigned char* block, size_t blockBytes) {
        const BlockStructure at = scan.Next(block);
        // A space after a value's last byte may part it from the next value; any other goes.
        const uint64_t dropped = at.bits.space & at.outside & ~at.followsScalar;
        uint64_t keep = ~dropped & BodyBits(blockBytes);
        if (keep == ~uint64_t(0)) {
            std::memmove(bytes + kept, block, BlockBytes);
            kept += BlockBytes;
            return;
        }
        // Written only where bytes were read already.
        while (keep != 0) {
            bytes[kept++] = block[__builtin_ctzll(keep)];
            keep &= keep - 1;
        }
    });
    return kept;
}

// Each kernel's loops compile for its processor when everything they call is inlined into them.
#if defined(VASK_SCAN_X86)
__attribute__((target("popcnt"), flatten)) JsonTapeSize CountWithPopcnt(const unsigned char* data, size_t size) {
    return CountBlocks<BaselineKernel>(data, size);
}

__attribute__((target("avx2,pclmul,popcnt"), flatten)) JsonTapeSize CountWithAvx2(const unsigned char* data,
                                                                                  size_t size) {
    return CountBlocks<Avx2Kernel>(data, size);
}

__attribute__((target("avx2,pclmul"), flatten)) size_t SqueezeWithAvx2(unsigned char* bytes, size_t size) {
    return SqueezeBlocks<Avx2Kernel>(bytes, size);
}
#endif

std::atomic<bool> baselineForTesting{false};

enum class Processor { Baseline, Popcnt, Avx2 };

Processor ThisProcessor() {
#if defined(VASK_SCAN_X86)
    static const Processor processor =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("popcnt")
            ? Processor::Avx2
        : __builtin_cpu_supports("popcnt") ? Processor::Popcnt
                                           : Processor::Baseline;
    return baselineForTesting.load() ? Processor::Baseline : processor;
#else
    return Processor::Baseline;
#endif
}

} // namespace

void JsonTapeSize::Take(const JsonTapeSize& other) {
    indexEntries = std::max(indexEntries, other.indexEntries);
    tapeWords = std::max(tapeWords, other.tapeWords);
    stringBytes = std::max(stringBytes, other.stringBytes);
}

JsonTapeSize CountedJsonTapeSize(const char* data, size_t size) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(data);
    switch (ThisProcessor()) {
#if defined(VASK_SCAN_X86)
    case Processor::Avx2:
        return CountWithAvx2(bytes, size);
    case Processor::Popcnt:
        return CountWithPopcnt(bytes, size);
#endif
    default:
        return CountBlocks<BaselineKernel>(bytes, size);
    }
}

size_t SqueezeJsonSpace(char* data, size_t size) {
    auto* const bytes = reinterpret_cast<unsigned char*>(data);
#if defined(VASK_SCAN_X86)
    if (ThisProcessor() == Processor::Avx2)
        return SqueezeWithAvx2(bytes, size);
#endif
    return SqueezeBlocks<BaselineKernel>(bytes, size);
}

void UseBaselineJsonScanForTesting(bool baseline) {
    baselineForTesting.store(baseline);
}

bool JsonTapeCountFollowsKernel(const std::string& kernelName) {
    // The x86 kernels share one stage 1 and one lookup of bytes; the fallback's byte loop reads a
    // value on through a quote, and the other kernels' lookups are not the scan's.
    // Held against simdjson 3's kernels; another version keeps simdjson's own sizes until it is held
    // against them too.
    return simdjson::SIMDJSON_VERSION_MAJOR == 3 &&
           (kernelName == "icelake" || kernelName == "haswell" || kernelName == "westmere");
}

bool JsonTapeCountFitsParser() {
    static const bool fits = JsonTapeCountFollowsKernel(simdjson::get_active_implementation()->name());
    return fits;
}

} // namespace vask
