/*
 * Passes row and cell edits on to one inline, with the entry capacity given by the caller, and
 * keeps the track's single cell-replace mark on its row as rows come and go. Row edits change the
 * inline first and settle the mark afterwards, against the new length where the end matters.
 */
#include "plumo_track_info.h"

#include <utility>

namespace vask {

PLumoTrackInfo::PLumoTrackInfo(int inlineCount, const QList<int>& capacities, int rows) {
    inlines.reserve(inlineCount);
    for (int i = 0; i < inlineCount; ++i) {
        PLumoInlineInfo inlineInfo(capacities.value(i), rows);
        inlineInfo.hidden = i > 0;
        inlines.append(inlineInfo);
    }
}

PLumoTrackInfo::~PLumoTrackInfo() = default;

bool PLumoTrackInfo::operator==(const PLumoTrackInfo& other) const {
    return inlines == other.inlines && bookTexts == other.bookTexts && cellReplaceFrame == other.cellReplaceFrame &&
           name == other.name && cameraCoordKind == other.cameraCoordKind;
}

void PLumoTrackInfo::InsertKomas(int inlineIndex, int at, int count, int capacity) {
    PLumoInlineInfo& target = inlines[inlineIndex];
    target.InsertKomasKeepLength(at, count, capacity);
    // A mark on 5 with 3 rows inserted at 2 moves to 8, and is lost if the inline has 8 rows. No
    // mark (-1) fails this test as long as at is not negative.
    if (count > 0 && cellReplaceFrame >= at) {
        cellReplaceFrame += count;
        // The marked row was pushed off the end, so the mark goes with it.
        if (cellReplaceFrame >= target.RowCount()) {
            cellReplaceFrame = -1;
        }
    }
}

void PLumoTrackInfo::RemoveKomas(int inlineIndex, int at, int count, int capacity) {
    inlines[inlineIndex].RemoveKomasKeepLength(at, count, capacity);
    if (count <= 0 || cellReplaceFrame < at) {
        return;
    }
    // With 3 rows removed at 4, a mark on 7 moves up to 4 and a mark on 4 to 6 is cleared; one on
    // 3 has already returned above.
    if (cellReplaceFrame >= at + count) {
        cellReplaceFrame -= count;
    } else {
        cellReplaceFrame = -1;
    }
}

void PLumoTrackInfo::SetRowCount(int inlineCount, const QList<int>& capacities, int rows) {
    for (int i = 0; i < inlineCount && i < inlines.size(); ++i) {
        inlines[i].SetRowCount(capacities.value(i), rows);
    }
    if (cellReplaceFrame >= rows) {
        cellReplaceFrame = -1;
    }
}

void PLumoTrackInfo::ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot, int inlineIndex,
                                      int capacity) {
    PLumoInlineInfo& target = inlines[inlineIndex];
    // The head changes before the foot, so RowCount() below already includes it: 150 rows with the
    // head going from 2 to 4 and the foot from 3 to 1 grow to 152, then shrink to 150.
    const int headDifference = newHead - oldHead;
    if (headDifference > 0) {
        target.InsertKomas(0, headDifference, capacity);
    } else if (headDifference < 0) {
        target.RemoveFirstKomas(-headDifference);
    }
    // The mark belongs to the track, not to one inline: move it once, with inline 0.
    if (inlineIndex == 0 && cellReplaceFrame != -1) {
        cellReplaceFrame += headDifference;
        // Its row was among the head rows cut away.
        if (cellReplaceFrame < 0) {
            cellReplaceFrame = -1;
        }
    }

    const int footDifference = newFoot - oldFoot;
    if (footDifference > 0) {
        target.InsertKomas(target.RowCount(), footDifference, capacity);
    } else if (footDifference < 0) {
        target.SetRowCount(capacity, target.RowCount() + footDifference);
        // Inline 0 has to be resized before the others, because this test needs the shifted mark.
        // With 6 head rows and 1 foot row cut from 20, a mark on 15 belongs on 9, but unshifted it
        // would be cleared against the new length of 13.
        if (cellReplaceFrame >= target.RowCount()) {
            cellReplaceFrame = -1;
        }
    }
}

void PLumoTrackInfo::SetInlineHidden(int inlineIndex, bool hidden) {
    inlines[inlineIndex].hidden = hidden;
}

void PLumoTrackInfo::SetCellValue(int inlineIndex, int frame, int entry, int valueIndex, const QString& text, int id,
                                  int fontColorId) {
    inlines[inlineIndex].SetCellValue(frame, entry, valueIndex, text, id, fontColorId);
}

void PLumoTrackInfo::SetCellFontColorId(int inlineIndex, int frame, int entry, int fontColorId) {
    inlines[inlineIndex].SetCellFontColorId(frame, entry, fontColorId);
}

void PLumoTrackInfo::SetAttention(int inlineIndex, int frame, int entry, bool on) {
    inlines[inlineIndex].SetAttention(frame, entry, on);
}

PLumoMemoInfo* PLumoTrackInfo::MutableMemo(int inlineIndex, int frame, int entry) {
    return inlines[inlineIndex].MutableMemo(frame, entry);
}

void PLumoTrackInfo::Swap(PLumoTrackInfo& other) {
    // Swapping exchanges storage without copying rows. A new member has to be added here and in
    // operator==.
    inlines.swap(other.inlines);
    bookTexts.swap(other.bookTexts);
    std::swap(cellReplaceFrame, other.cellReplaceFrame);
    name.swap(other.name);
    std::swap(cameraCoordKind, other.cameraCoordKind);
}

} // namespace vask
