#include "framework_texts.h"

#include "core/text/text_catalogue.h"

namespace vask {

namespace {

struct TextRow {
    const char* key;
    const char* japanese;
    const char* english;
};

// clang-format off
const TextRow FrameworkTexts[] = {
    {"Space",         "",                        ""},
    {"MsgFileOpenErr", "ファイルが開けませんでした。", "Unable to open file."},
    {"MsgFormatErr",  "データ形式が違います。",     "Wrong data format."},
};
// clang-format on

} // namespace

void AddFrameworkTexts(TextCatalogue& catalogue)
{
    for (const TextRow& row : FrameworkTexts) {
        catalogue.Add(QString::fromUtf8(row.key), QString::fromUtf8(row.japanese), QString::fromUtf8(row.english));
    }
}

} // namespace vask
