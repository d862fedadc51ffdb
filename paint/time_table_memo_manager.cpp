#include "time_table_memo_manager.h"

#include "time_table_memo.h"

namespace application {

namespace {

constexpr int MaxMemos = 30;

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

void TimeTableMemoManager::AddMemo(int, int, int, int) {}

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
