#include "header_memo_text.h"

#include "formats/plumo_json_converter.h"
#include "model/lumo_constants.h"
#include "model/plumo_memo_info.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace application {

namespace {

// Clipboard memo JSON is read as the newest format.
constexpr int ClipboardFormatVersion = 99;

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

bool HeaderMemoFromClipboardText(const QString& text, vask::PLumoMemoInfo& memo) {
    if (!IsHeaderMemoClipboardText(text))
        return false;
    QString json = text;
    json.remove(Marker());
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return false;
    vask::PLumoMemoInfo read;
    vask::PLumoJsonConverter::ReadMemo(document.object(), read, ClipboardFormatVersion);
    if (read.layers.isEmpty())
        return false;
    memo.layers = read.layers;
    memo.offsetX = read.offsetX;
    memo.offsetY = read.offsetY;
    memo.color = read.color;
    return true;
}

} // namespace application
