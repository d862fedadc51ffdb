/*
 * Ties a paint canvas to entry 0 of one cell, so that the engine's reads and writes of its memo go
 * to the current document. With a negative frame, reads fall back on the base class and SetMemo
 * does nothing. The shown opacity lives on the canvas and is mixed in when the memo is displayed.
 */
#include "time_table_memo.h"

#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <algorithm>

namespace application {

TimeTableMemo::TimeTableMemo(int fieldId, int track, int inlineIndex, int frame, const QSize& minimumArea,
                             const QSize& maximumArea, QWidget* parent)
    : PaintNormal(minimumArea, maximumArea, AllAreaHandles, parent)
    , fieldId(fieldId)
    , track(track)
    , inlineIndex(inlineIndex)
    , frame(frame) {
    // The memo's colour fills the Window role when the background is shown.
    setBackgroundRole(QPalette::Window);
    // A cell without a memo or a layer leaves the size and colour as the base class set them.
    const vask::PLumoMemoInfo* memo = ReadMemo(0);
    if (memo == nullptr || memo->layers.isEmpty())
        return;
    const QSize size = memo->layers.first().Size();
    Resize(size.width(), size.height());
    ResizeLayers();
    ShowBackgroundColor(memo->color);
}

TimeTableMemo::~TimeTableMemo() = default;

vask::PLumoMemoInfo* TimeTableMemo::GetMemo(int memoIndex) {
    if (!IsBound())
        return PaintNormal::GetMemo(memoIndex);
    // The index asked for is ignored: a bound canvas has one memo.
    return CurrentDocument()->MutableCellMemo(fieldId, track, inlineIndex, frame, 0);
}

const vask::PLumoMemoInfo* TimeTableMemo::ReadMemo(int memoIndex) const {
    if (!IsBound())
        return PaintNormal::ReadMemo(memoIndex);
    return CurrentDocument()->CellMemo(fieldId, track, inlineIndex, frame, 0);
}

void TimeTableMemo::SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) {
    if (IsBound())
        CurrentDocument()->SetCellMemo(fieldId, track, inlineIndex, frame, 0, memo);
}

void TimeTableMemo::SetShownOpacity(int percent) {
    shownOpacity = percent;
}

void TimeTableMemo::ShowBackgroundColor(int colorIndex) {
    const int last = int(vask::MemoBackgroundColors.size()) - 1;
    // Index -1 gives the first colour, an index past the end the last.
    SetBackgroundColor(vask::MemoBackgroundColors.at(std::size_t(std::clamp(colorIndex, 0, last))));
}

int TimeTableMemo::DisplayOpacity(const vask::PLumoMemoInfo& memo) const {
    // A memo at 80 percent shown at 30 gives 24; the integer division drops any fraction.
    return memo.opacity * shownOpacity / 100;
}

} // namespace application
