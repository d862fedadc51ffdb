#pragma once

#include "json_body.h"
#include "json_structure_scan.h"
#include <simdjson.h>

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// A project or exchange body parsed straight from its bytes into simdjson's flat tape, and views
// of its values that answer as Qt's JSON classes do, so the reader needs no tree of its own.
namespace vask {

class JsonArrayView;
class JsonObjectView;

class JsonValueView {
public:
    // An undefined value: a key that is not there, an index past the end.
    JsonValueView() = default;
    explicit JsonValueView(simdjson::dom::element element)
        : element(element)
        , defined(true) {}

    bool isUndefined() const { return !defined; }
    bool isDouble() const {
        if (!defined)
            return false;
        const simdjson::dom::element_type type = element.type();
        return type == simdjson::dom::element_type::INT64 || type == simdjson::dom::element_type::UINT64 ||
               type == simdjson::dom::element_type::DOUBLE;
    }
    bool isString() const { return Is(simdjson::dom::element_type::STRING); }
    bool isBool() const { return Is(simdjson::dom::element_type::BOOL); }
    bool isArray() const { return Is(simdjson::dom::element_type::ARRAY); }
    bool isObject() const { return Is(simdjson::dom::element_type::OBJECT); }

    // Numbers read as the doubles Qt's parser makes of them.
    double toDouble(double fallback = 0) const {
        if (!isDouble())
            return fallback;
        switch (element.type()) {
        case simdjson::dom::element_type::INT64:
            return static_cast<double>(element.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return static_cast<double>(element.get_uint64().value_unsafe());
        default:
            return element.get_double().value_unsafe();
        }
    }
    bool toBool(bool fallback = false) const { return isBool() ? element.get_bool().value_unsafe() : fallback; }
    QString toString() const {
        if (!isString())
            return QString();
        const std::string_view text = element.get_string().value_unsafe();
        return QString::fromUtf8(text.data(), int(text.size()));
    }
    // The raw UTF-8 of a string; empty for anything else.
    std::string_view Utf8() const { return isString() ? element.get_string().value_unsafe() : std::string_view(); }
    inline JsonArrayView toArray() const;
    inline JsonObjectView toObject() const;

private:
    bool Is(simdjson::dom::element_type type) const { return defined && element.type() == type; }

    simdjson::dom::element element;
    bool defined = false;
};

class JsonArrayView {
public:
    // An empty array, which is what anything but an array reads as.
    JsonArrayView() = default;
    explicit JsonArrayView(simdjson::dom::array array)
        : array(array)
        , valid(true) {}

    class const_iterator {
    public:
        explicit const_iterator(simdjson::dom::array::iterator at)
            : at(at) {}
        JsonValueView operator*() const { return JsonValueView(*at); }
        const_iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return at != other.at; }

    private:
        simdjson::dom::array::iterator at;
    };

    const_iterator begin() const {
        return valid ? const_iterator(array.begin()) : const_iterator(simdjson::dom::array::iterator());
    }
    const_iterator end() const {
        return valid ? const_iterator(array.end()) : const_iterator(simdjson::dom::array::iterator());
    }
    int size() const {
        if (!valid)
            return 0;
        const size_t count = array.size();
        // The tape keeps counts up to 0xFFFFFF; a longer array is counted.
        if (count < 0xFFFFFF)
            return int(count);
        int counted = 0;
        for (auto it = array.begin(); it != array.end(); ++it)
            ++counted;
        return counted;
    }
    bool isEmpty() const { return size() == 0; }
    // Walks from the front: for the few short arrays read by index.
    JsonValueView at(int index) const {
        if (!valid || index < 0)
            return JsonValueView();
        for (const JsonValueView& value : *this) {
            if (index-- == 0)
                return value;
        }
        return JsonValueView();
    }

private:
    simdjson::dom::array array;
    bool valid = false;
};

class JsonObjectView {
public:
    // An empty object, which is what anything but an object reads as.
    JsonObjectView() = default;
    explicit JsonObjectView(simdjson::dom::object object)
        : object(object)
        , valid(true) {}

    // Qt's parser keeps the last of equal keys; so does the lookup.
    JsonValueView value(std::string_view key) const {
        JsonValueView found;
        if (!valid)
            return found;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key_equals(key))
                found = JsonValueView(it.value());
        }
        return found;
    }
    JsonValueView value(QLatin1String key) const { return value(std::string_view(key.data(), size_t(key.size()))); }
    // The keys looked up are ASCII.
    JsonValueView value(const QString& key) const {
        // Keys are short and ASCII: spelled out here, not in a fresh byte array.
        char spelled[32];
        const qsizetype length = key.size();
        if (length > qsizetype(sizeof(spelled)))
            return value(QLatin1String(key.toLatin1()));
        for (qsizetype i = 0; i < length; ++i) {
            const ushort unit = key.at(i).unicode();
            if (unit >= 0x80)
                return value(QLatin1String(key.toLatin1()));
            spelled[i] = char(unit);
        }
        return value(std::string_view(spelled, size_t(length)));
    }
    bool contains(QLatin1String key) const { return !value(key).isUndefined(); }
    bool contains(const QString& key) const { return !value(key).isUndefined(); }

    // Members as written, equal keys counted each: never fewer than Qt's object holds.
    int size() const { return valid ? int(object.size()) : 0; }
    bool isEmpty() const { return !valid || object.begin() == object.end(); }

    // The members as Qt's object holds them: equal keys kept once, with the last value, in the
    // order of their UTF-8 bytes.
    std::vector<std::pair<std::string_view, JsonValueView>> Members() const;

private:
    simdjson::dom::object object;
    bool valid = false;
};

JsonArrayView JsonValueView::toArray() const {
    return isArray() ? JsonArrayView(element.get_array().value_unsafe()) : JsonArrayView();
}

JsonObjectView JsonValueView::toObject() const {
    return isObject() ? JsonObjectView(element.get_object().value_unsafe()) : JsonObjectView();
}

// Lets go of a simdjson tape whose large buffers may lie in pages mapped for them, which go back
// as they came.
struct JsonTapeDeleter {
    size_t mappedTapeBytes = 0;
    size_t mappedStringBytes = 0;
    void operator()(simdjson::dom::document* tape) const;
};
using JsonTapePointer = std::unique_ptr<simdjson::dom::document, JsonTapeDeleter>;

// Lets go of a simdjson parser whose index of a body's structure may lie in pages mapped for it.
struct JsonParserDeleter {
    size_t mappedIndexBytes = 0;
    void operator()(simdjson::dom::parser* parser) const;
};
using JsonParserPointer = std::unique_ptr<simdjson::dom::parser, JsonParserDeleter>;

// A parsed body. Its root reads as an object; an array at the root reads as an empty object, as
// QJsonDocument::object gives it.
class JsonDom {
public:
    JsonDom();
    ~JsonDom();
    JsonDom(const JsonDom&) = delete;
    JsonDom& operator=(const JsonDom&) = delete;

    // How a project body's sheets are parsed.
    enum class Sheets {
        Whole,
        // A large body's "timeSheets" elements each by itself, when the reader asks for them: the
        // body is never held beside the tape of all of it.
        Apart,
    };

    // Takes what QJsonDocument::fromJson takes, and refuses what it refuses; bytes that are no
    // UTF-8 read as U+FFFD. Taken by value and dropped once parsed (with the sheets apart, once the
    // last sheet is parsed). `watch` as for ParseJsonBody.
    JsonBodyResult Parse(QByteArray utf8, JsonStringWatch* watch = nullptr, Sheets sheets = Sheets::Whole);
    // With the sheets apart, the root holds an empty "timeSheets" array in their place.
    JsonObjectView Root() const;

    // How many sheets were parsed apart; 0 when the body was parsed whole.
    int SheetCount() const { return int(parts.Count()); }
    // Parses sheet `index`, in order from the first; the views of the sheet before it are gone
    // then. A sheet refused here leaves the whole body refused, as a parse of it whole would.
    JsonBodyResult ParseSheet(int index, JsonValueView& sheet);
    // Parses the sheets not read yet, only to know whether the whole body parses.
    JsonBodyResult ParseRemainingSheets();
    // Parses the body whole after all, before any sheet was parsed: for a file from before combined
    // cuts, whose time tables stand under the same key.
    JsonBodyResult ParseWhole();

    // Bodies larger than this are scanned before simdjson sees them and may be parsed in parts.
    static qsizetype LargeBodyBytes();
    // For tests and fuzzing: makes smaller bodies take the path of large ones. 0 restores it.
    static void SetLargeBodyBytesForTesting(qsizetype bytes);

private:
    // `counted`: into buffers sized from a count of the body, else simdjson's for its worst case.
    bool ParseTape(const char* data, size_t size, bool counted, simdjson::error_code& error);
    bool ParseSkeleton(const QByteArray& utf8, qsizetype from);
    // `part` is the index of the sheet whose bytes these are, or -1 for a text made of them.
    bool ParsePartTape(const char* data, size_t size, int part, simdjson::error_code& error);
    // Whether a body of `size` bytes is parsed into buffers sized from a count of it.
    static bool CountsTape(size_t size);

    // A tape and parser kept on each thread for the next small body: a fresh tape's pages are
    // faulted in one by one, which took a small file at every limit several times its parse.
    struct SpareTape {
        JsonTapePointer document;
        JsonParserPointer parser;
        size_t capacity = 0;
        // A small body with simdjson's padding after it.
        std::vector<char> bytes;
    };
    static constexpr size_t MostSpareCapacity = size_t(4) << 20;
    static SpareTape& Spare();
    static void Keep(JsonTapePointer tape, JsonParserPointer parser, size_t capacity);
    // The body with room to read past its end: its own bytes, or a copy in the spare.
    static const char* Padded(QByteArray& utf8);
    // Lets go of the parsed tape, to the spare when it is small.
    void Drop();

    // The tape and its strings alone: the parser's index of the body's structure, four bytes for
    // each of its tokens, is dropped once the tape is built, unless the body is small.
    JsonTapePointer document;
    JsonParserPointer documentParser;
    size_t documentCapacity = 0;
    simdjson::dom::element root;
    bool parsed = false;

    // With the sheets apart: the body, whose pages are given back as its sheets are parsed when no
    // one else holds it, and one tape that each sheet is parsed into in turn.
    QByteArray body;
    JsonBodyParts parts;
    int nextSheet = 0;
    bool releaseParsed = false;
    JsonTapePointer sheetDocument;
    JsonParserPointer sheetParser;
    size_t sheetCapacity = 0;
    // With sheets large enough to be counted: the room each sheet needs, counted before the first
    // is parsed, and the room of the tape they share.
    bool sheetsCounted = false;
    std::vector<JsonTapeSize> sheetRooms;
    JsonTapeSize sheetRoom;
};

} // namespace vask
