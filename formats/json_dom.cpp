#include "json_dom.h"

#include "core/platform/pmemory.h"

#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace vask {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the "\uXXXX" escape at `at`, or -1.
int EscapedUnit(const char* at, const char* end) {
    if (end - at < 6 || at[0] != '\\' || at[1] != 'u')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = HexDigit(at[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Qt's writer spells a surrogate without its partner as an escape that a strict parser refuses;
// such a character stands for U+FFFD, as a byte that is no UTF-8 does.
QByteArray WithoutLoneSurrogates(const QByteArray& json) {
    if (!json.contains("\\u"))
        return json;
    QByteArray out;
    out.reserve(json.size());
    const char* at = json.constData();
    const char* const end = at + json.size();
    while (at < end) {
        if (*at != '\\' || end - at < 2) {
            out.append(*at++);
            continue;
        }
        const int unit = EscapedUnit(at, end);
        if (unit < 0xD800 || unit > 0xDFFF) {
            out.append(at, 2);
            at += 2;
            continue;
        }
        const int next = unit <= 0xDBFF ? EscapedUnit(at + 6, end) : -1;
        if (next >= 0xDC00 && next <= 0xDFFF) {
            out.append(at, 12);
            at += 12;
            continue;
        }
        out.append("\\ufffd");
        at += 6;
    }
    return out;
}

bool IsMemoryError(simdjson::error_code error) {
    return error == simdjson::MEMALLOC || error == simdjson::CAPACITY;
}

// Up to this size a body goes to simdjson at once: what it refuses, the syntax scan and Qt's parser
// look at after it. A larger one is scanned first, so that a body that is no JSON is refused before
// simdjson reserves its buffers, several times the body's size.
constexpr qsizetype ScanFirstAbove = qsizetype(8) << 20;
std::atomic<qsizetype> scanFirstAboveForTesting{0};

// Only the space JSON allows, or nothing: no value at all.
bool IsBlank(const char* data, size_t size) {
    return std::all_of(data, data + size, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

// What the syntax scan tells of a body, read from simdjson's tree of it: whether a watched string
// stands in it (escapes already undone), and whether a number other than an integer of at most 15
// characters does.
class TreeFindings {
public:
    explicit TreeFindings(JsonStringWatch* watch)
        : watch(watch != nullptr && !watch->seen ? watch : nullptr) {
        if (this->watch != nullptr) {
            for (const QByteArray& string : std::as_const(this->watch->strings))
                longest = std::max(longest, size_t(string.size()));
        }
    }

    // False as soon as a number the parsers may read differently is met. The tape holds every key,
    // string and number in the order of the text, so one pass over its words sees them all.
    bool Walk(const simdjson::dom::document& document) {
        const uint64_t* const tape = document.tape.get();
        const uint8_t* const strings = document.string_buf.get();
        const size_t end = size_t(tape[0] & PayloadMask);
        for (size_t i = 1; i < end; ++i) {
            switch (char(tape[i] >> 56)) {
            case '"': {
                if (watch == nullptr)
                    break;
                const uint8_t* const text = strings + (tape[i] & PayloadMask);
                uint32_t length = 0;
                std::memcpy(&length, text, sizeof(length));
                Watch(std::string_view(reinterpret_cast<const char*>(text + sizeof(length)), length));
                break;
            }
            case 'l': {
                // "-" and 14 digits, or 15 digits; the number is the word after.
                int64_t number = 0;
                std::memcpy(&number, &tape[++i], sizeof(number));
                if (number <= -100000000000000LL || number >= 1000000000000000LL)
                    return false;
                break;
            }
            case 'u':
            case 'd':
                return false;
            default:
                break;
            }
        }
        return true;
    }

private:
    void Watch(std::string_view text) {
        if (watch == nullptr || text.size() > longest)
            return;
        for (const QByteArray& string : std::as_const(watch->strings)) {
            if (size_t(string.size()) == text.size() &&
                std::memcmp(string.constData(), text.data(), text.size()) == 0) {
                watch->seen = true;
                watch = nullptr;
                return;
            }
        }
    }

    static constexpr uint64_t PayloadMask = (uint64_t(1) << 56) - 1;

    JsonStringWatch* watch;
    size_t longest = 0;
};

// Qt's writer spells a whole double past 18 digits as an integer ("-30333333333333330000"), which
// simdjson refuses beyond 64 bits; with ".0" it reads as the double Qt read.
QByteArray WithLongIntegersAsDoubles(const QByteArray& json) {
    QByteArray out;
    const char* const begin = json.constData();
    const char* const end = begin + json.size();
    const char* copied = begin;
    bool inString = false;
    for (const char* at = begin; at < end; ++at) {
        if (inString) {
            if (*at == '\\')
                ++at;
            else if (*at == '"')
                inString = false;
            continue;
        }
        if (*at == '"') {
            inString = true;
            continue;
        }
        if (*at != '-' && (*at < '0' || *at > '9'))
            continue;
        int digits = 0;
        bool whole = true;
        while (at < end &&
               (*at == '-' || *at == '+' || *at == '.' || *at == 'e' || *at == 'E' || (*at >= '0' && *at <= '9'))) {
            digits += *at >= '0' && *at <= '9' ? 1 : 0;
            whole = whole && (*at == '-' || (*at >= '0' && *at <= '9'));
            ++at;
        }
        if (whole && digits > 18) {
            out.append(copied, int(at - copied));
            out.append(".0");
            copied = at;
        }
        --at;
    }
    if (copied == begin)
        return json;
    out.append(copied, int(end - copied));
    return out;
}

// simdjson reads a little past the end of the text.
void Pad(QByteArray& bytes) {
    if (bytes.capacity() - bytes.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        bytes.reserve(bytes.size() + int(simdjson::SIMDJSON_PADDING));
}

// What Qt's parser read, in the form its writer gives it, for simdjson to parse: the tree is let go
// of first.
QByteArray ReparsableText(QJsonDocument json) {
    QByteArray compact = json.toJson(QJsonDocument::Compact);
    json = QJsonDocument();
    compact = WithLongIntegersAsDoubles(WithoutLoneSurrogates(compact));
    Pad(compact);
    return compact;
}

// simdjson sizes a tape for the worst body of its capacity, eight bytes to each byte and the strings
// beside, and a body fills a small part of it. Taken from the heap, a large tape took the room a
// parse before it had left free, and the document read from it then grew the heap into fresh pages:
// the buffers move to pages of their own, of the sizes document::allocate gives them.
void MoveToOwnPages(simdjson::dom::document& tape, JsonTapeDeleter& deleter, size_t capacity) {
    const size_t tapeBytes = SIMDJSON_ROUNDUP_N(capacity + 3, 64) * sizeof(uint64_t);
    const size_t stringBytes = SIMDJSON_ROUNDUP_N(5 * capacity / 3 + simdjson::SIMDJSON_PADDING, 64);
    if (void* const pages = MapPages(tapeBytes)) {
        tape.tape.reset(static_cast<uint64_t*>(pages));
        deleter.mappedTapeBytes = tapeBytes;
    }
    if (void* const pages = MapPages(stringBytes)) {
        tape.string_buf.reset(static_cast<uint8_t*>(pages));
        deleter.mappedStringBytes = stringBytes;
    }
}

// Fresh buffers for bodies of up to `capacity` bytes; null ones when they do not fit in memory. The
// tape is never parsed into past its capacity, so simdjson never reallocates buffers it did not
// allocate.
bool AllocateTape(size_t capacity, bool ownPages, JsonTapePointer& tape, JsonParserPointer& parser,
                  simdjson::error_code& error) {
    tape = JsonTapePointer(new simdjson::dom::document());
    parser = JsonParserPointer(new simdjson::dom::parser());
    error = tape->allocate(capacity);
    if (error == simdjson::SUCCESS)
        error = parser->allocate(capacity);
    if (error != simdjson::SUCCESS) {
        tape.reset();
        parser.reset();
        return false;
    }
    if (ownPages)
        MoveToOwnPages(*tape, tape.get_deleter(), capacity);
    return true;
}

// A saved project is nine tenths indentation: without it, the body the parse holds beside its tape
// takes a tenth of the room, and the pages it leaves go back.
void SqueezeSpace(QByteArray& utf8, qsizetype from) {
    const size_t size = size_t(utf8.size() - from);
    const size_t kept = SqueezeJsonSpace(utf8.data() + from, size);
    // simdjson reads a little past the end of the text.
    const size_t padded = std::min(size, kept + simdjson::SIMDJSON_PADDING);
    ReleasePages(utf8.data() + from + padded, size - padded);
    // Cut in place: Qt moves the bytes of an array cut below half its room, unless the room was
    // asked for.
    utf8.reserve(utf8.capacity());
    utf8.resize(int(from + qsizetype(kept)));
}

// The parser simdjson makes for the smallest body: its index is replaced by one of the counted size.
constexpr size_t SmallestCapacity = 64;

// Buffers of the sizes `room` counts, each in pages of its own; null ones when they do not fit in
// memory. A largest time table needs about a twentieth of what simdjson reserves for its size.
bool AllocateCountedTape(const JsonTapeSize& room, JsonTapePointer& tape, JsonParserPointer& parser,
                         simdjson::error_code& error) {
    tape.reset();
    parser.reset();
    JsonTapePointer fresh(new simdjson::dom::document());
    JsonParserPointer index(new simdjson::dom::parser());
    error = index->allocate(SmallestCapacity);
    if (error != simdjson::SUCCESS)
        return false;
    const size_t tapeBytes = room.tapeWords * sizeof(uint64_t);
    const size_t indexBytes = room.indexEntries * sizeof(uint32_t);
    if (void* const pages = MapPages(tapeBytes)) {
        fresh->tape.reset(static_cast<uint64_t*>(pages));
        fresh.get_deleter().mappedTapeBytes = tapeBytes;
    }
    if (void* const pages = MapPages(room.stringBytes)) {
        fresh->string_buf.reset(static_cast<uint8_t*>(pages));
        fresh.get_deleter().mappedStringBytes = room.stringBytes;
    }
    if (void* const pages = MapPages(indexBytes)) {
        index->implementation->structural_indexes.reset(static_cast<uint32_t*>(pages));
        index.get_deleter().mappedIndexBytes = indexBytes;
    }
    if (fresh->tape == nullptr || fresh->string_buf == nullptr || index.get_deleter().mappedIndexBytes == 0) {
        error = simdjson::MEMALLOC;
        return false;
    }
    // Each buffer is filled front to back, nearly to its end.
    AdviseLargePages(fresh->tape.get(), tapeBytes);
    AdviseLargePages(fresh->string_buf.get(), room.stringBytes);
    AdviseLargePages(index->implementation->structural_indexes.get(), indexBytes);
    tape = std::move(fresh);
    parser = std::move(index);
    return true;
}

// simdjson checks a body's length against the capacity its index was made for; an index sized from
// the body's count is given the body's length.
struct IndexCapacity : simdjson::internal::dom_parser_implementation {
    static void Set(simdjson::internal::dom_parser_implementation& index, size_t capacity) {
        index.*(&IndexCapacity::_capacity) = capacity;
    }
};

// Parses into buffers from AllocateCountedTape whose room holds the body's count. The tape's own
// capacity stays unset, so simdjson's ensure_capacity, which would reserve the worst case, is
// never run.
simdjson::error_code ParseIntoCountedTape(simdjson::dom::parser& parser, simdjson::dom::document& tape,
                                          const char* data, size_t size) {
    if (size > parser.max_capacity())
        return simdjson::CAPACITY;
    IndexCapacity::Set(*parser.implementation, size);
    return parser.implementation->parse(reinterpret_cast<const uint8_t*>(data), size, tape);
}

} // namespace

std::vector<std::pair<std::string_view, JsonValueView>> JsonObjectView::Members() const {
    std::vector<std::pair<std::string_view, JsonValueView>> members;
    if (!valid)
        return members;
    for (auto it = object.begin(); it != object.end(); ++it)
        members.emplace_back(it.key(), JsonValueView(it.value()));
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Of equal keys the last one written stays.
    std::vector<std::pair<std::string_view, JsonValueView>> kept;
    kept.reserve(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members[i + 1].first == members[i].first)
            continue;
        kept.push_back(members[i]);
    }
    return kept;
}

void JsonTapeDeleter::operator()(simdjson::dom::document* tape) const {
    if (tape == nullptr)
        return;
    if (mappedTapeBytes > 0)
        UnmapPages(tape->tape.release(), mappedTapeBytes);
    if (mappedStringBytes > 0)
        UnmapPages(tape->string_buf.release(), mappedStringBytes);
    delete tape;
}

void JsonParserDeleter::operator()(simdjson::dom::parser* parser) const {
    if (parser == nullptr)
        return;
    if (mappedIndexBytes > 0 && parser->implementation != nullptr)
        UnmapPages(parser->implementation->structural_indexes.release(), mappedIndexBytes);
    delete parser;
}

JsonDom::JsonDom() = default;

JsonDom::~JsonDom() {
    Drop();
}

bool JsonDom::ParseTape(const char* data, size_t size, bool counted, simdjson::error_code& error) {
    Drop();
    JsonTapePointer fresh;
    JsonParserPointer parser;
    if (counted) {
        // The index goes with the parser, before the reader builds anything from the tape.
        if (!AllocateCountedTape(CountedJsonTapeSize(data, size), fresh, parser, error))
            return false;
        error = ParseIntoCountedTape(*parser, *fresh, data, size);
        if (error != simdjson::SUCCESS)
            return false;
        root = fresh->root();
        document = std::move(fresh);
        parsed = true;
        return true;
    }
    size_t capacity = size;
    SpareTape& spare = Spare();
    if (size <= MostSpareCapacity && spare.document != nullptr && spare.capacity >= size) {
        fresh = std::move(spare.document);
        parser = std::move(spare.parser);
        capacity = spare.capacity;
    } else {
        // Sized for the worst body, the tape, its strings and the index of the body's structure
        // are touched only as far as this body fills them, each front to back: in large pages the
        // faults of a large project's parse took most of its time.
        if (!AllocateTape(size, size > MostSpareCapacity, fresh, parser, error))
            return false;
        AdviseLargePages(fresh->tape.get(), (size + 3) * sizeof(uint64_t));
        AdviseLargePages(fresh->string_buf.get(), 5 * size / 3);
        AdviseLargePages(parser->implementation->structural_indexes.get(), size * sizeof(uint32_t));
    }
    simdjson::simdjson_result<simdjson::dom::element> result = parser->parse_into_document(*fresh, data, size, false);
    error = result.error();
    if (error != simdjson::SUCCESS) {
        Keep(std::move(fresh), std::move(parser), capacity);
        return false;
    }
    root = result.value_unsafe();
    document = std::move(fresh);
    documentCapacity = capacity;
    // A small body's parser goes back to the spare with its tape; a large one's index is dropped.
    if (capacity <= MostSpareCapacity)
        documentParser = std::move(parser);
    parsed = true;
    return true;
}

const char* JsonDom::Padded(QByteArray& utf8) {
    if (utf8.capacity() - utf8.size() >= qsizetype(simdjson::SIMDJSON_PADDING))
        return utf8.constData();
    // A small body is copied into a buffer kept for it, rather than grown into fresh pages.
    if (size_t(utf8.size()) <= MostSpareCapacity) {
        std::vector<char>& bytes = Spare().bytes;
        bytes.resize(size_t(utf8.size()) + simdjson::SIMDJSON_PADDING);
        std::memcpy(bytes.data(), utf8.constData(), size_t(utf8.size()));
        return bytes.data();
    }
    Pad(utf8);
    return utf8.constData();
}

JsonDom::SpareTape& JsonDom::Spare() {
    thread_local SpareTape spare;
    return spare;
}

void JsonDom::Keep(JsonTapePointer tape, JsonParserPointer parser, size_t capacity) {
    if (tape == nullptr || parser == nullptr || capacity > MostSpareCapacity)
        return;
    SpareTape& spare = Spare();
    if (spare.document != nullptr && spare.capacity >= capacity)
        return;
    spare.document = std::move(tape);
    spare.parser = std::move(parser);
    spare.capacity = capacity;
}

void JsonDom::Drop() {
    Keep(std::move(document), std::move(documentParser), documentCapacity);
    document.reset();
    documentParser.reset();
    documentCapacity = 0;
    parsed = false;
}

qsizetype JsonDom::LargeBodyBytes() {
    const qsizetype forTesting = scanFirstAboveForTesting.load();
    return forTesting > 0 ? forTesting : ScanFirstAbove;
}

void JsonDom::SetLargeBodyBytesForTesting(qsizetype bytes) {
    scanFirstAboveForTesting.store(bytes);
}

bool JsonDom::CountsTape(size_t size) {
    return size > std::min(MostSpareCapacity, size_t(LargeBodyBytes())) && JsonTapeCountFitsParser();
}

bool JsonDom::ParseSkeleton(const QByteArray& utf8, qsizetype from) {
    // The root with its sheets array left empty.
    QByteArray skeleton;
    skeleton.reserve(int(parts.open + 1 - from + utf8.size() - parts.close) + int(simdjson::SIMDJSON_PADDING));
    skeleton.append(utf8.constData() + from, int(parts.open + 1 - from));
    skeleton.append(utf8.constData() + parts.close, int(utf8.size() - parts.close));
    simdjson::error_code error = simdjson::SUCCESS;
    if (ParseTape(skeleton.constData(), size_t(skeleton.size()), CountsTape(size_t(skeleton.size())), error))
        return true;
    if (error != simdjson::UTF8_ERROR)
        return false;
    skeleton = RepairedUtf8(skeleton);
    Pad(skeleton);
    return ParseTape(skeleton.constData(), size_t(skeleton.size()), CountsTape(size_t(skeleton.size())), error);
}

bool JsonDom::ParsePartTape(const char* data, size_t size, int part, simdjson::error_code& error) {
    if (sheetsCounted) {
        if (sheetRooms.empty()) {
            for (size_t i = 0; i < parts.Count(); ++i) {
                const qsizetype begin = parts.PartBegin(i);
                sheetRooms.push_back(CountedJsonTapeSize(body.constData() + begin, size_t(parts.PartEnd(i) - begin)));
            }
        }
        const JsonTapeSize needed = part >= 0 ? sheetRooms.at(size_t(part)) : CountedJsonTapeSize(data, size);
        if (sheetDocument == nullptr || !sheetRoom.Holds(needed)) {
            // One tape for the largest sheet, reused by each: its pages are faulted in once.
            JsonTapeSize room = needed;
            for (const JsonTapeSize& other : sheetRooms)
                room.Take(other);
            sheetRoom = JsonTapeSize();
            if (!AllocateCountedTape(room, sheetDocument, sheetParser, error))
                return false;
            sheetRoom = room;
        }
        error = ParseIntoCountedTape(*sheetParser, *sheetDocument, data, size);
        return error == simdjson::SUCCESS;
    }
    if (sheetDocument == nullptr || size > sheetCapacity) {
        // One tape for the largest sheet, reused by each: its pages are faulted in once.
        size_t capacity = size;
        for (size_t i = 0; i < parts.Count(); ++i)
            capacity = std::max(capacity, size_t(parts.PartEnd(i) - parts.PartBegin(i)));
        sheetCapacity = 0;
        if (!AllocateTape(capacity, capacity > MostSpareCapacity, sheetDocument, sheetParser, error))
            return false;
        sheetCapacity = capacity;
    }
    error = sheetParser->parse_into_document(*sheetDocument, data, size, false).error();
    return error == simdjson::SUCCESS;
}

JsonBodyResult JsonDom::ParseSheet(int index, JsonValueView& sheet) {
    sheet = JsonValueView();
    if (index != nextSheet || index >= SheetCount())
        return JsonBodyResult::NotJson;
    ++nextSheet;
    try {
        const qsizetype begin = parts.PartBegin(size_t(index));
        const char* const data = body.constData() + begin;
        const size_t size = size_t(parts.PartEnd(size_t(index)) - begin);
        // A separator with no element beside it, which the scan lets through.
        if (IsBlank(data, size))
            return JsonBodyResult::NotJson;
        simdjson::error_code error = simdjson::SUCCESS;
        bool wrapped = false;
        // The body goes on past the sheet, so simdjson's padding is there to read.
        bool tapeRead = ParsePartTape(data, size, index, error);
        if (!tapeRead && error == simdjson::UTF8_ERROR) {
            QByteArray repaired = RepairedUtf8(QByteArray::fromRawData(data, int(size)));
            Pad(repaired);
            tapeRead = ParsePartTape(repaired.constData(), size_t(repaired.size()), -1, error);
        }
        if (!tapeRead && IsMemoryError(error))
            return JsonBodyResult::OutOfMemory;
        if (!tapeRead) {
            // Qt's parser decides, as it does for a whole body, with the sheet nested as deep as it
            // stands in the body.
            QByteArray nested;
            nested.reserve(int(size) + 4);
            nested.append("[[").append(data, int(size)).append("]]");
            QJsonDocument json;
            const JsonBodyResult result = ParseJsonBody(std::move(nested), json);
            if (result != JsonBodyResult::Parsed)
                return result;
            QByteArray compact = ReparsableText(std::move(json));
            if (!ParsePartTape(compact.constData(), size_t(compact.size()), -1, error))
                return IsMemoryError(error) ? JsonBodyResult::OutOfMemory : JsonBodyResult::NotJson;
            wrapped = true;
        }
        simdjson::dom::element element = sheetDocument->root();
        if (wrapped)
            element = element.at(0).at(0).value_unsafe();
        sheet = JsonValueView(element);
        if (releaseParsed)
            ReleasePages(const_cast<char*>(data), size);
        if (nextSheet == SheetCount())
            body = QByteArray();
        return JsonBodyResult::Parsed;
    } catch (const std::bad_alloc&) {
        return JsonBodyResult::OutOfMemory;
    }
}

JsonBodyResult JsonDom::ParseRemainingSheets() {
    JsonValueView sheet;
    while (nextSheet < SheetCount()) {
        const JsonBodyResult result = ParseSheet(nextSheet, sheet);
        if (result != JsonBodyResult::Parsed)
            return result;
    }
    return JsonBodyResult::Parsed;
}

JsonBodyResult JsonDom::ParseWhole() {
    if (SheetCount() == 0)
        return parsed ? JsonBodyResult::Parsed : JsonBodyResult::NotJson;
    if (nextSheet > 0)
        return JsonBodyResult::NotJson;
    QByteArray whole = std::move(body);
    return Parse(std::move(whole));
}

JsonBodyResult JsonDom::Parse(QByteArray utf8, JsonStringWatch* watch, Sheets sheets) {
    Drop();
    body = QByteArray();
    parts = JsonBodyParts();
    nextSheet = 0;
    releaseParsed = false;
    sheetDocument.reset();
    sheetParser.reset();
    sheetCapacity = 0;
    sheetsCounted = false;
    sheetRooms.clear();
    sheetRoom = JsonTapeSize();
    try {
        bool uncommonNumber = false;
        const bool scanFirst = utf8.size() > LargeBodyBytes();
        JsonBodyParts found;
        if (scanFirst && !MayBeJsonDocument(utf8.constData(), utf8.size(), watch, &uncommonNumber,
                                            sheets == Sheets::Apart ? &found : nullptr))
            return JsonBodyResult::NotJson;
        simdjson::error_code error = simdjson::SUCCESS;
        bool tapeRead = false;
        if (!uncommonNumber) {
            const qsizetype from = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
            if (!found.IsEmpty()) {
                // The last sheet is read in place, with the body's padding after it.
                Pad(utf8);
                parts = std::move(found);
                size_t largest = 0;
                for (size_t i = 0; i < parts.Count(); ++i)
                    largest = std::max(largest, size_t(parts.PartEnd(i) - parts.PartBegin(i)));
                sheetsCounted = CountsTape(largest);
                if (ParseSkeleton(utf8, from)) {
                    // Pages of a body someone else holds too stay as they are.
                    releaseParsed = utf8.isDetached();
                    body = std::move(utf8);
                    return JsonBodyResult::Parsed;
                }
                // Parsed whole, where anything it holds is decided as before.
                parts = JsonBodyParts();
                Drop();
            }
            // Decided on the body as it came: squeezed, it would take the worst case of its new size.
            const bool counted = CountsTape(size_t(utf8.size() - from));
            if (counted && utf8.isDetached())
                SqueezeSpace(utf8, from);
            tapeRead = ParseTape(Padded(utf8) + from, size_t(utf8.size() - from), counted, error);
            if (!tapeRead && error == simdjson::UTF8_ERROR) {
                // simdjson checks the UTF-8 as strictly as IsWellFormedUtf8: only a damaged file
                // pays for the repair and a second parse.
                utf8 = RepairedUtf8(utf8);
                tapeRead = ParseTape(Padded(utf8) + from, size_t(utf8.size() - from), counted, error);
            }
            if (tapeRead && scanFirst)
                return JsonBodyResult::Parsed;
            if (!tapeRead && IsMemoryError(error))
                return JsonBodyResult::OutOfMemory;
        }
        if (tapeRead) {
            // Qt's parser takes only an object or an array at the top.
            if (!root.is_object() && !root.is_array()) {
                Drop();
                return JsonBodyResult::NotJson;
            }
            if (TreeFindings(watch).Walk(*document))
                return JsonBodyResult::Parsed;
            Drop();
        }
        // Text no file this program writes holds: escapes and control bytes simdjson refuses, or
        // numbers it may read otherwise. Qt's parser decides, and what it reads is parsed again in
        // the form its writer gives it.
        QJsonDocument json;
        const JsonBodyResult result = ParseJsonBody(std::move(utf8), json, scanFirst ? nullptr : watch);
        if (result != JsonBodyResult::Parsed)
            return result;
        QByteArray compact = ReparsableText(std::move(json));
        if (ParseTape(compact.constData(), size_t(compact.size()), CountsTape(size_t(compact.size())), error))
            return JsonBodyResult::Parsed;
        return IsMemoryError(error) ? JsonBodyResult::OutOfMemory : JsonBodyResult::NotJson;
    } catch (const std::bad_alloc&) {
        Drop();
        parts = JsonBodyParts();
        body = QByteArray();
        return JsonBodyResult::OutOfMemory;
    }
}

JsonObjectView JsonDom::Root() const {
    if (!parsed)
        return JsonObjectView();
    return JsonValueView(root).toObject();
}

} // namespace vask
