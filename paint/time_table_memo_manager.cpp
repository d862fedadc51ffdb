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
    auto* memo = new TimeTableMemo(fieldId, track, inlineIndex, frame, MinimumMemoArea, MaximumMemoArea, view);
    // The grid decides which of the memo's mouse and wheel events it takes.
    memo->installEventFilter(view);
    memos.append(memo);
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

bool TimeTableMemoManager::StartEditing(int fieldId, int track, int inlineIndex, int frame) {
    for (TimeTableMemo* memo : memos) {
        if (IsOfCell(memo, fieldId, track, inlineIndex, frame)) {
            activeMemo = memo;
            return true;
        }
    }
    if (!CanAddMemo())
        return false;
    AddMemo(fieldId, track, inlineIndex, frame);
    activeMemo = memos.last();
    return true;
}

int TimeTableMemoManager::ActiveMemoColorType() const {
    if (activeMemo == nullptr)
        return -1;
    const vask::PLumoMemoInfo* memo = CurrentDocument()->CellMemo(activeMemo->FieldId(), activeMemo->Track(),
                                                                  activeMemo->InlineIndex(), activeMemo->Frame(), 0);
    return memo ? memo->color : 0;
}

void TimeTableMemoManager::SetActiveMemoColorType(int index) {
    if (activeMemo == nullptr || CurrentDocument()->CurrentTimeTableIndex() < 0)
        return;
    CurrentDocument()
        ->MutableCellMemo(activeMemo->FieldId(), activeMemo->Track(), activeMemo->InlineIndex(), activeMemo->Frame(), 0)
        ->color = index;
}

void TimeTableMemoManager::ResizeActiveMemo(int width, int height) {
    if (activeMemo)
        activeMemo->resize(width, height);
}

void TimeTableMemoManager::FinishEditing() {
    activeMemo = nullptr;
}

// The canvas keeps no strokes until the memo tools arrive, so there is no step to take.
bool TimeTableMemoManager::CanUndoActive() const {
    return false;
}

bool TimeTableMemoManager::CanRedoActive() const {
    return false;
}

bool TimeTableMemoManager::UndoActive() {
    return false;
}

bool TimeTableMemoManager::RedoActive() {
    return false;
}

void TimeTableMemoManager::HighlightMemoAt(int, int, int, int) {}

void TimeTableMemoManager::UpdateMemoPositions() {}

} // namespace application
