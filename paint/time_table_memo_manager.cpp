#include "time_table_memo_manager.h"

#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "time_table_memo.h"

#include <QSize>
#include <QTableView>

namespace application {

namespace {

constexpr int MaxMemos = 30;
// The smallest and the largest canvas of a memo, in layer pixels.
constexpr QSize MinimumMemoArea(80, 15);
constexpr QSize MaximumMemoArea(512, 3240);

bool IsOfCell(const TimeTableMemo* memo, int fieldId, int track, int inlineIndex, int frame) {
    return memo->FieldId() == fieldId && memo->Track() == track && memo->InlineIndex() == inlineIndex &&
           memo->Frame() == frame;
}

} // namespace

TimeTableMemoManager::TimeTableMemoManager(int headerOffsetX, int headerOffsetY, QTableView* view)
    : view(view)
    , headerOffsetX(headerOffsetX)
    , headerOffsetY(headerOffsetY) {}

TimeTableMemoManager::~TimeTableMemoManager() {
    ClearMemos();
}

bool TimeTableMemoManager::CanAddMemo() const {
    return memos.size() < MaxMemos;
}

void TimeTableMemoManager::AddMemo(int fieldId, int track, int inlineIndex, int frame) {
    memos.append(new TimeTableMemo(fieldId, track, inlineIndex, frame, MinimumMemoArea, MaximumMemoArea, view));
}

void TimeTableMemoManager::RemoveMemo(int fieldId, int track, int inlineIndex, int frame) {
    vask::LumoDocument* document = CurrentDocument();
    // A memo that is empty already stays shared with the undo snapshots.
    const vask::PLumoMemoInfo* present = document->CellMemo(fieldId, track, inlineIndex, frame, 0);
    if (document->CurrentTimeTableIndex() >= 0 && present != nullptr && !present->layers.isEmpty())
        document->MutableCellMemo(fieldId, track, inlineIndex, frame, 0)->layers.clear();
    for (int i = 0; i < memos.size(); ++i) {
        TimeTableMemo* memo = memos.at(i);
        if (!IsOfCell(memo, fieldId, track, inlineIndex, frame))
            continue;
        if (memo == activeMemo)
            activeMemo = nullptr;
        memos.removeAt(i);
        delete memo;
        return;
    }
}

bool TimeTableMemoManager::HasMemo(int fieldId, int track, int inlineIndex, int frame) const {
    for (const TimeTableMemo* memo : memos) {
        if (IsOfCell(memo, fieldId, track, inlineIndex, frame))
            return true;
    }
    return false;
}

void TimeTableMemoManager::ClearMemos() {
    activeMemo = nullptr;
    qDeleteAll(memos);
    memos.clear();
}

void TimeTableMemoManager::KeyPressActiveMemo(QKeyEvent*) {}

void TimeTableMemoManager::FinishEditing() {
    activeMemo = nullptr;
}

void TimeTableMemoManager::HighlightMemoAt(int, int, int, int) {}

void TimeTableMemoManager::UpdateMemoPositions() {}

} // namespace application
