#pragma once

#include "formats/time_table_copy_data.h"

#include <QString>

namespace vask {
class PLumoMemoInfo;
}

namespace application {

// The header memo on the clipboard: the marker line, "\n", then the memo JSON of the file format.
QString HeaderMemoClipboardText(const vask::PLumoMemoInfo& memo);
// Whether the text is a header memo put on the clipboard (marker and "\n" at its start).
bool IsHeaderMemoClipboardText(const QString& text);
// Reads the memo of clipboard text into memo, its picture bounded as a project file bounds a
// header memo's; anything but Read leaves memo unchanged (NoMemo also for text that is no header
// memo).
TimeTablePasteData::MemoResult HeaderMemoFromClipboardText(const QString& text, vask::PLumoMemoInfo& memo);

} // namespace application
