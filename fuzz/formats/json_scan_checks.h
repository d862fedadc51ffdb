#pragma once

#include "formats/json_body.h"
#include "fuzz_support.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace vaskfuzz {

inline bool QtTakes(const QByteArray& bytes) {
    QJsonParseError error;
    QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError;
}

// The scans the project open and the XDTS import run before the parser: the syntax scan takes what
// Qt takes, and the check run while reading refuses only what the parser refuses and sees the same
// in two pieces (cut at `split`) as in one. Says whether Qt takes the body once its UTF-8 is repaired.
inline bool CheckJsonScans(const QByteArray& body, int split) {
    if (QtTakes(body))
        Expect(vask::MayBeJsonDocument(body.constData(), body.size()), "the scan takes what Qt takes");
    const bool json = QtTakes(vask::RepairedUtf8(body));
    vask::JsonPrefixCheck whole;
    const bool prefixTaken = whole.Feed(body.constData(), body.size());
    if (!prefixTaken)
        Expect(!json, "the check while reading refuses only text that is no JSON");
    vask::JsonPrefixCheck pieces;
    Expect((pieces.Feed(body.constData(), split) && pieces.Feed(body.constData() + split, body.size() - split)) ==
               prefixTaken,
           "the check refuses alike in pieces");
    return json;
}

} // namespace vaskfuzz
