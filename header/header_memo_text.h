#pragma once

#include <QString>

namespace vask {
class PLumoMemoInfo;
}

namespace application {

// The header memo on the clipboard: the marker line, "\n", then the memo JSON of the file format.
QString HeaderMemoClipboardText(const vask::PLumoMemoInfo& memo);
// Whether the text is a header memo put on the clipboard (marker and "\n" at its start).
bool IsHeaderMemoClipboardText(const QString& text);
// Reads the memo of clipboard text into memo; false, and memo unchanged, when the text is not
// a header memo or holds no readable picture.
bool HeaderMemoFromClipboardText(const QString& text, vask::PLumoMemoInfo& memo);

} // namespace application
