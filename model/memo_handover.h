#pragma once

namespace vask {

class PLumoMemoInfo;
class PLumoTimeTableInfo;

// Gives every memo layer of a copy its own pixmap, so the copy shares no pixmap with the live
// document and another thread may read it while the GUI thread draws on. Run on the GUI thread,
// on the copy; storage without memo layers stays shared.
void DetachMemoPixmaps(PLumoMemoInfo& memo);
void DetachMemoPixmaps(PLumoTimeTableInfo& table);

} // namespace vask
