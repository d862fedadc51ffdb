#include "json_body.h"

#include <QJsonParseError>
#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace vask {

namespace {

// Qt's parser refuses anything nested deeper than 1024 levels; the scan allows far more, so it
// never refuses what the parser takes.
constexpr int MaxScanDepth = 1 << 16;
// The longest a watched string may take spelled with escapes (six bytes a character).
constexpr qsizetype MaxWatchedEscapedBytes = 6 * 32;

// What the scan makes of a byte outside strings. Space is what the parser skips, and every other
// control byte; a scalar byte may stand in a number or a literal (true, false, null). Both take
// more than the parser does, never less.
enum ByteClass : unsigned char { OtherByte, SpaceByte, ScalarByte };

struct ByteClasses {
    ByteClass of[256];
    constexpr ByteClasses()
        : of() {
        for (int c = 0; c <= ' '; ++c)
            of[c] = SpaceByte;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = ScalarByte;
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = ScalarByte;
        for (int c = 'A'; c <= 'Z'; ++c)
            of[c] = ScalarByte;
        of[int('+')] = ScalarByte;
        of[int('-')] = ScalarByte;
        of[int('.')] = ScalarByte;
    }
};

constexpr ByteClasses Classes;

class SyntaxScan {
public:
    SyntaxScan(const char* data, qsizetype size, JsonStringWatch* watch, bool* uncommonNumber = nullptr,
               JsonBodyParts* parts = nullptr)
        : begin(reinterpret_cast<const unsigned char*>(data))
        , p(reinterpret_cast<const unsigned char*>(data))
        , end(reinterpret_cast<const unsigned char*>(data) + size)
        , watch(watch != nullptr && !watch->seen ? watch : nullptr)
        , uncommonNumber(uncommonNumber)
        , parts(parts) {
        if (parts != nullptr)
            *parts = JsonBodyParts();
    }

    bool Run() {
        if (end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
            p += 3;
        SkipSpace();
        if (p == end || (*p != '[' && *p != '{'))
            return false;
        if (!Open())
            return false;
        while (depth > 0) {
            if (!AfterOpenOrValue())
                return false;
        }
        SkipSpace();
        if (p != end)
            return false;
        if (parts != nullptr && !PartsUsable())
            *parts = JsonBodyParts();
        return true;
    }

private:
    // Space as the parser reads it, and every other control byte: more than it takes.
    void SkipSpace() {
        // Indentation comes in long runs of spaces after each line end: many at a time.
        while (true) {
#if defined(__SSE2__)
            while (end - p >= 16) {
                const unsigned mask =
                    ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p), _mm_set1_epi8(' ')))) & 0xFFFF;
                if (mask != 0) {
                    p += __builtin_ctz(mask);
                    break;
                }
                p += 16;
            }
#endif
            while (end - p >= 8 && Word(p) == Repeated(' '))
                p += 8;
            if (p == end || Classes.of[*p] != SpaceByte)
                return;
            ++p;
        }
    }

    // At '[' or '{'.
    bool Open() {
        if (depth == MaxScanDepth)
            return false;
        inObject[depth] = *p == '{';
        ++depth;
        deepest = std::max(deepest, depth);
        const bool sheets = depth == 2 && sheetsKeyDue && *p == '[';
        if (depth == 2)
            sheetsKeyDue = false;
        if (sheets) {
            parts->open = p - begin;
            inSheets = true;
        }
        ++p;
        SkipSpace();
        if (p < end && *p == (inObject[depth - 1] ? '}' : ']')) {
            if (sheets) {
                parts->close = p - begin;
                inSheets = false;
            }
            ++p;
            --depth;
            return true;
        }
        pendingValue = true;
        return true;
    }

    // Whether the sheets can be parsed apart and read as the whole body reads them: one plain key
    // names them, nothing is nested deeper than the parsers take, and only JSON's own space stands
    // beside their separators, which no part holds.
    bool PartsUsable() const {
        constexpr int DeepestApart = 1000;
        return sheetsKeys == 1 && !escapedRootKey && !tooManyParts && deepest <= DeepestApart && parts->open >= 0 &&
               parts->close >= 0 && !parts->separators.empty();
    }

    // One step: the next member or element after an opening bracket or a separator, or the
    // separator or closing bracket after a value.
    bool AfterOpenOrValue() {
        SkipSpace();
        if (p == end)
            return false;
        const bool object = inObject[depth - 1];
        if (pendingValue) {
            pendingValue = false;
            if (object) {
                const unsigned char* const key = p;
                if (*p != '"' || !String())
                    return false;
                if (parts != nullptr && depth == 1)
                    RootKey(key + 1, p - 1);
                SkipSpace();
                if (p == end || *p != ':')
                    return false;
                ++p;
                SkipSpace();
                if (p == end)
                    return false;
            }
            return Value();
        }
        const bool sheetsArray = inSheets && depth == 2;
        if (*p == ',') {
            if (sheetsArray)
                Separator();
            ++p;
            pendingValue = true;
            return true;
        }
        if (*p == (object ? '}' : ']')) {
            if (sheetsArray) {
                parts->close = p - begin;
                inSheets = false;
            }
            ++p;
            --depth;
            return true;
        }
        return false;
    }

    void RootKey(const unsigned char* key, const unsigned char* keyEnd) {
        sheetsKeyDue = false;
        if (std::memchr(key, '\\', size_t(keyEnd - key)) != nullptr) {
            escapedRootKey = true;
            return;
        }
        static constexpr char SheetsKey[] = "timeSheets";
        if (keyEnd - key == qsizetype(sizeof SheetsKey - 1) && std::memcmp(key, SheetsKey, sizeof SheetsKey - 1) == 0) {
            ++sheetsKeys;
            sheetsKeyDue = true;
        }
    }

    // At a ',' between two sheets. An array of countless tiny elements is read whole.
    void Separator() {
        constexpr size_t MostParts = 1 << 12;
        if (parts->separators.size() == MostParts)
            tooManyParts = true;
        else
            parts->separators.push_back(p - begin);
    }

    bool Value() {
        if (*p == '"')
            return String();
        if (*p == '[' || *p == '{')
            return Open();
        const unsigned char* const start = p;
        while (p < end && Classes.of[*p] == ScalarByte)
            ++p;
        if (uncommonNumber != nullptr && !*uncommonNumber && (*start == '-' || (*start >= '0' && *start <= '9')))
            *uncommonNumber = IsUncommonNumber(start, p);
        return true;
    }

    // A number that is not a short integer: parsers may read its digits or its form differently.
    static bool IsUncommonNumber(const unsigned char* from, const unsigned char* to) {
        constexpr qsizetype LongestCommon = 15;
        if (to - from > LongestCommon)
            return true;
        for (const unsigned char* at = from; at < to; ++at) {
            if (*at == '.' || *at == 'e' || *at == 'E')
                return true;
        }
        return false;
    }

    // At the opening quote; ends after the closing one. An escape hides the byte after it.
    bool String() {
        ++p;
        const unsigned char* const start = p;
        bool escaped = false;
        while (true) {
#if defined(__SSE2__)
            while (end - p >= 16) {
                const __m128i bytes = Load16(p);
                const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(
                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))));
                if (mask != 0) {
                    p += __builtin_ctz(mask);
                    break;
                }
                p += 16;
            }
#endif
            while (end - p >= 8 && !HasByte(Word(p), '"') && !HasByte(Word(p), '\\'))
                p += 8;
            if (p == end)
                return false;
            const unsigned char c = *p++;
            if (c == '"') {
                if (watch != nullptr)
                    Watch(start, p - 1 - start, escaped);
                return true;
            }
            if (c == '\\') {
                if (p == end)
                    return false;
                ++p;
                escaped = true;
            }
        }
    }

    void Watch(const unsigned char* text, qsizetype size, bool escaped) {
        char unescaped[MaxWatchedEscapedBytes];
        if (escaped) {
            // A watched string spelled with escapes; a line end in a long text is none.
            if (size > MaxWatchedEscapedBytes)
                return;
            size = Unescaped(text, size, unescaped);
            text = reinterpret_cast<const unsigned char*>(unescaped);
        }
        for (const QByteArray& string : std::as_const(watch->strings)) {
            if (string.size() == size && std::memcmp(string.constData(), text, size_t(size)) == 0) {
                watch->seen = true;
                // Nothing more to learn.
                watch = nullptr;
                return;
            }
        }
    }

    // The ASCII a string's escapes spell, as far as the parser would read them; anything else
    // stands as a byte no watched string holds.
    static qsizetype Unescaped(const unsigned char* text, qsizetype size, char* out) {
        qsizetype length = 0;
        for (qsizetype i = 0; i < size; ++i) {
            unsigned char c = text[i];
            if (c == '\\' && i + 1 < size) {
                const unsigned char next = text[++i];
                // A letter escape stands for a control byte, which no watched string holds.
                c = next == '"' || next == '\\' || next == '/' ? next : 0;
                if (next == 'u' && i + 4 < size) {
                    const QByteArray hex(reinterpret_cast<const char*>(text + i + 1), 4);
                    bool ok = false;
                    const uint code = hex.toUInt(&ok, 16);
                    c = ok && code < 0x80 ? static_cast<unsigned char>(code) : 0;
                    i += 4;
                }
            }
            out[length++] = static_cast<char>(c);
        }
        return length;
    }

#if defined(__SSE2__)
    static __m128i Load16(const unsigned char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
#endif

    static std::uint64_t Word(const unsigned char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    static constexpr std::uint64_t Repeated(unsigned char c) {
        return 0x0101010101010101ULL * c;
    }

    // Whether any of the word's eight bytes is c.
    static bool HasByte(std::uint64_t word, unsigned char c) {
        const std::uint64_t x = word ^ Repeated(c);
        return ((x - Repeated(1)) & ~x & Repeated(0x80)) != 0;
    }

    const unsigned char* begin;
    const unsigned char* p;
    const unsigned char* end;
    JsonStringWatch* watch;
    bool* uncommonNumber;
    JsonBodyParts* parts;
    std::bitset<MaxScanDepth> inObject;
    int depth = 0;
    int deepest = 0;
    // The root's "timeSheets" keys; whether the value of one is due, and whether its array is being
    // read.
    int sheetsKeys = 0;
    bool sheetsKeyDue = false;
    bool inSheets = false;
    bool escapedRootKey = false;
    bool tooManyParts = false;
    // An opening bracket or a separator was read and its member or element is due.
    bool pendingValue = false;
};

// The first '"' or '\\' at or after p, or end.
const unsigned char* QuoteOrBackslash(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))));
        if (mask != 0)
            return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p != '"' && *p != '\\')
        ++p;
    return p;
}

// The end of the run of ' ' at p: indentation comes in long runs after each line end.
const unsigned char* SpaceRunEnd(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned mask = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))) & 0xFFFF;
        if (mask != 0)
            return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (p < end && *p == ' ')
        ++p;
    return p;
}

// Space as the parser reads it: nothing else, not even the other control bytes.
bool IsJsonSpace(unsigned char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

bool MayBeJsonDocument(const char* data, qsizetype size, JsonStringWatch* watch, bool* uncommonNumber,
                       JsonBodyParts* parts) {
    return SyntaxScan(data, size, watch, uncommonNumber, parts).Run();
}

bool JsonPrefixCheck::Open(bool object) {
    if (depth == int(inObject.size()))
        return false;
    inObject[size_t(depth)] = object;
    ++depth;
    state = object ? State::KeyOrClose : State::ValueOrClose;
    return true;
}

void JsonPrefixCheck::Close() {
    --depth;
    state = depth == 0 ? State::AfterRoot : State::AfterValue;
}

bool JsonPrefixCheck::Feed(const char* data, qsizetype size) {
    static constexpr unsigned char ByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = begin + size;
    const unsigned char* p = begin;
    while (p < end) {
        switch (state) {
        case State::InString:
        case State::InKey:
            p = QuoteOrBackslash(p, end);
            if (p == end)
                continue;
            if (*p == '\\')
                state = state == State::InKey ? State::InKeyEscape : State::InEscape;
            else
                state = state == State::InKey ? State::Colon : State::AfterValue;
            ++p;
            continue;
        case State::InEscape:
        case State::InKeyEscape:
            state = state == State::InKeyEscape ? State::InKey : State::InString;
            ++p;
            continue;
        case State::InScalar:
            while (p < end && Classes.of[*p] == ScalarByte)
                ++p;
            if (p < end)
                state = State::AfterValue;
            continue;
        case State::Refused:
            return false;
        default:
            break;
        }
        const unsigned char c = *p;
        if (IsJsonSpace(c)) {
            p = SpaceRunEnd(p + 1, end);
            continue;
        }
        bool ok = true;
        switch (state) {
        case State::BeforeRoot: {
            const qint64 at = fed + (p - begin);
            if (at < 3 && c == ByteOrderMark[at])
                break;
            ok = (c == '{' || c == '[') && Open(c == '{');
            break;
        }
        case State::ValueOrClose:
            if (c == ']') {
                Close();
                break;
            }
            [[fallthrough]];
        case State::Value:
            if (c == '"')
                state = State::InString;
            else if (c == '{' || c == '[')
                ok = Open(c == '{');
            else if (Classes.of[c] == ScalarByte)
                state = State::InScalar;
            else
                ok = false;
            break;
        case State::KeyOrClose:
            if (c == '}') {
                Close();
                break;
            }
            [[fallthrough]];
        case State::Key:
            ok = c == '"';
            state = State::InKey;
            break;
        case State::Colon:
            ok = c == ':';
            state = State::Value;
            break;
        case State::AfterValue: {
            const bool object = inObject[size_t(depth - 1)];
            if (c == ',')
                state = object ? State::Key : State::Value;
            else if (c == (object ? '}' : ']'))
                Close();
            else
                ok = false;
            break;
        }
        default:
            ok = false;
            break;
        }
        if (!ok) {
            state = State::Refused;
            return false;
        }
        ++p;
    }
    fed += size;
    return true;
}

BodyPieceCheck JsonBodyPieceCheck() {
    auto check = std::make_shared<JsonPrefixCheck>();
    return [check](const char* data, qsizetype size) { return check->Feed(data, size); };
}

bool IsWellFormedUtf8(const char* data, qsizetype size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    while (p < end) {
        // Eight ASCII bytes at a time: a file this program writes is nearly all ASCII.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ULL) != 0)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
}

QByteArray RepairedUtf8(const QByteArray& bytes, qsizetype pieceBytes) {
    QByteArray repaired;
    const qsizetype size = bytes.size();
    qsizetype from = 0;
    while (from < size) {
        qsizetype to = std::min(size, from + std::max<qsizetype>(pieceBytes, 1));
        // After an ASCII byte the decoder is between characters, whatever came before it.
        while (to < size && static_cast<unsigned char>(bytes.at(to - 1)) >= 0x80)
            ++to;
        // fromUtf8 drops a byte order mark that opens its text; one that opens a piece is a character
        // of the text, and the parser that reads the result skips one at the start only.
        while (to - from >= 3 && bytes.at(from) == '\xEF' && bytes.at(from + 1) == '\xBB' &&
               bytes.at(from + 2) == '\xBF') {
            repaired += bytes.mid(from, 3);
            from += 3;
        }
        repaired += QString::fromUtf8(bytes.constData() + from, int(to - from)).toUtf8();
        from = to;
    }
    return repaired;
}

JsonBodyResult ParseJsonBody(QByteArray utf8, QJsonDocument& json, JsonStringWatch* watch) {
    json = QJsonDocument();
    try {
        if (!MayBeJsonDocument(utf8.constData(), utf8.size(), watch))
            return JsonBodyResult::NotJson;
        bool repaired = false;
        if (!IsWellFormedUtf8(utf8.constData(), utf8.size())) {
            // Only a damaged file pays for the second copy.
            utf8 = RepairedUtf8(utf8);
            repaired = true;
        }
        QJsonParseError error;
        json = QJsonDocument::fromJson(utf8, &error);
        if (error.error == QJsonParseError::IllegalUTF8String && !repaired) {
            // Qt's idea of UTF-8 is stricter than the check above after all.
            utf8 = RepairedUtf8(utf8);
            json = QJsonDocument::fromJson(utf8, &error);
        }
        if (error.error != QJsonParseError::NoError) {
            json = QJsonDocument();
            return JsonBodyResult::NotJson;
        }
        return JsonBodyResult::Parsed;
    } catch (const std::bad_alloc&) {
        json = QJsonDocument();
        return JsonBodyResult::OutOfMemory;
    }
}

} // namespace vask
