#include "json_body.h"

#include <QJsonParseError>
#include <QString>

#include <bitset>
#include <cstring>
#include <new>

namespace vask {

namespace {

// Qt's parser refuses anything nested deeper than 1024 levels; the scan allows far more, so it
// never refuses what the parser takes.
constexpr int MaxScanDepth = 1 << 16;

// Bytes the scan lets stand for a number or a literal (true, false, null): more than the parser
// takes, never less.
bool IsScalarByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
           c == '.';
}

class SyntaxScan {
public:
    SyntaxScan(const char* data, qsizetype size)
        : p(reinterpret_cast<const unsigned char*>(data))
        , end(reinterpret_cast<const unsigned char*>(data) + size) {}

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
        return p == end;
    }

private:
    // Space as the parser reads it, and every other control byte: more than it takes.
    void SkipSpace() {
        while (p < end && *p <= ' ')
            ++p;
    }

    // At '[' or '{'.
    bool Open() {
        if (depth == MaxScanDepth)
            return false;
        inObject[depth] = *p == '{';
        ++depth;
        ++p;
        SkipSpace();
        if (p < end && *p == (inObject[depth - 1] ? '}' : ']')) {
            ++p;
            --depth;
            return true;
        }
        pendingValue = true;
        return true;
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
                if (*p != '"' || !String())
                    return false;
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
        if (*p == ',') {
            ++p;
            pendingValue = true;
            return true;
        }
        if (*p == (object ? '}' : ']')) {
            ++p;
            --depth;
            return true;
        }
        return false;
    }

    bool Value() {
        if (*p == '"')
            return String();
        if (*p == '[' || *p == '{')
            return Open();
        while (p < end && IsScalarByte(*p))
            ++p;
        return true;
    }

    // At the opening quote; ends after the closing one. An escape hides the byte after it. Each
    // byte is looked at about once, however many escapes the string holds.
    bool String() {
        ++p;
        const unsigned char* quote = nullptr;
        while (true) {
            if (quote == nullptr || quote < p) {
                quote = static_cast<const unsigned char*>(std::memchr(p, '"', size_t(end - p)));
                if (quote == nullptr)
                    return false;
            }
            const auto* escape = static_cast<const unsigned char*>(std::memchr(p, '\\', size_t(quote - p)));
            if (escape == nullptr) {
                p = quote + 1;
                return true;
            }
            if (end - escape < 2)
                return false;
            p = escape + 2;
        }
    }

    const unsigned char* p;
    const unsigned char* end;
    std::bitset<MaxScanDepth> inObject;
    int depth = 0;
    // An opening bracket or a separator was read and its member or element is due.
    bool pendingValue = false;
};

} // namespace

bool MayBeJsonDocument(const char* data, qsizetype size) {
    return SyntaxScan(data, size).Run();
}

bool IsWellFormedUtf8(const char* data, qsizetype size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    while (p < end) {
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
        repaired += QString::fromUtf8(bytes.constData() + from, int(to - from)).toUtf8();
        from = to;
    }
    return repaired;
}

JsonBodyResult ParseJsonBody(QByteArray utf8, QJsonDocument& json) {
    json = QJsonDocument();
    try {
        if (!MayBeJsonDocument(utf8.constData(), utf8.size()))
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
