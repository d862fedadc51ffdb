#pragma once

#include "core/files/ptext_file.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QVector>

#include <bitset>
#include <vector>

namespace vask {

// How the parse of a file's JSON body ended.
enum class JsonBodyResult {
    Parsed,
    NotJson,
    // The body, or the tree Qt's parser builds of it, does not fit in memory.
    OutOfMemory,
};

// Strings a caller wants to know about before it walks the parsed tree: `seen` is set when one of
// them, or any string with an escape (which may spell one of them), stands in the body.
struct JsonStringWatch {
    QVector<QByteArray> strings;
    bool seen = false;
};

// Parses the UTF-8 body of a project or exchange file into `json`. A body that is no JSON is
// refused by a scan that allocates nothing, before Qt's parser builds a tree of it (several times
// the body's size). Bytes that are no UTF-8 read as U+FFFD, as they did when the body was decoded
// as text first. Taken by value and dropped once parsed, so a large file is not held twice; a
// failed allocation ends in OutOfMemory, never in an exception.
JsonBodyResult ParseJsonBody(QByteArray utf8, QJsonDocument& json, JsonStringWatch* watch = nullptr);

// Where the elements of a project body's "timeSheets" array lie, so that each can be parsed by
// itself: element i runs from the byte after the array's '[' (i = 0) or after separators[i - 1]
// up to separators[i], or up to the array's ']' for the last one, space included.
struct JsonBodyParts {
    qsizetype open = -1;
    qsizetype close = -1;
    std::vector<qsizetype> separators;

    bool IsEmpty() const { return separators.empty(); }
    size_t Count() const { return separators.empty() ? 0 : separators.size() + 1; }
    qsizetype PartBegin(size_t i) const { return (i == 0 ? open : separators[i - 1]) + 1; }
    qsizetype PartEnd(size_t i) const { return i + 1 == Count() ? close : separators[i]; }
};

// A syntax scan that allocates nothing: false only for text QJsonDocument::fromJson refuses as
// well. It may say true for text the parser then refuses. `uncommonNumber`, when given, is set when
// a number other than an integer of at most 15 characters stands outside the strings. `parts`, when
// given, receives the elements of the root's "timeSheets" array when there are several and they
// read alike apart and in the whole body; it stays empty otherwise.
bool MayBeJsonDocument(const char* data, qsizetype size, JsonStringWatch* watch = nullptr,
                       bool* uncommonNumber = nullptr, JsonBodyParts* parts = nullptr);

// Follows a body fed in pieces and says, as soon as a byte arrives that cannot begin or continue
// JSON, that QJsonDocument::fromJson refuses every text beginning with the bytes fed so far. It
// never refuses a prefix of text the parser takes; what it lets through is parsed as before.
class JsonPrefixCheck {
public:
    // False from the first refused byte on.
    bool Feed(const char* data, qsizetype size);

private:
    enum class State : unsigned char {
        BeforeRoot,
        ValueOrClose,
        Value,
        KeyOrClose,
        Key,
        Colon,
        AfterValue,
        InString,
        InKey,
        InEscape,
        InKeyEscape,
        InScalar,
        AfterRoot,
        Refused,
    };
    bool Open(bool object);
    void Close();

    State state = State::BeforeRoot;
    qint64 fed = 0;
    int depth = 0;
    std::bitset<1 << 16> inObject;
};

// A JsonPrefixCheck of its own for a project or exchange file read in pieces.
BodyPieceCheck JsonBodyPieceCheck();

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsWellFormedUtf8(const char* data, qsizetype size);

// The bytes decoded as QString::fromUtf8 decodes them and encoded again, a byte order mark kept as
// the character it is wherever it stands, without the whole text ever being held as UTF-16: done in pieces of about
// `pieceBytes` that end after an ASCII byte, where the decoder is always between characters.
QByteArray RepairedUtf8(const QByteArray& bytes, qsizetype pieceBytes = 1 << 20);

} // namespace vask
