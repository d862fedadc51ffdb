/*
 * Turns a header memo into marked clipboard text and back. The writer puts the marker line before
 * the JSON, and the reader turns down text without it before any parsing, so unmarked text leaves
 * the memo as it was.
 */
#include "header_memo_text.h"

#include "formats/plumo_json_converter.h"
#include "model/lumo_constants.h"
#include "model/plumo_memo_info.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace application {

namespace {

// The newline belongs to the marker, so a longer first line that merely begins with the marker
// does not match.
QString Marker() {
    return vask::HeaderMemoCopyMarker + QLatin1Char('\n');
}

} // namespace

QString HeaderMemoClipboardText(const vask::PLumoMemoInfo& memo) {
    QJsonObject root;
    vask::PLumoJsonConverter::WriteMemo(root, memo);
    return Marker() + QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

bool IsHeaderMemoClipboardText(const QString& text) {
    return text.startsWith(Marker());
}

TimeTablePasteData::MemoResult HeaderMemoFromClipboardText(const QString& text, vask::PLumoMemoInfo& memo) {
    if (!IsHeaderMemoClipboardText(text))
        return TimeTablePasteData::MemoResult::NoMemo;
    QString json = text;
    json.remove(Marker());
    return TimeTablePasteData::MemoFromJsonText(json, memo, vask::PLumoJsonConverter::MemoKind::HeaderMemo);
}

} // namespace application
