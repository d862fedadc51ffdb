#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

// The handle of the memo tool palette, which is open while a memo is drawn on: its closing ends
// the drawing. It carries the command that starts and ends drawing on a time-table memo. The
// palette itself arrives with the memos over the grid; until then no memo can be drawn on, so it
// never opens.
class MemoToolSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    // Which memo the open palette draws on.
    enum MemoKind { HeaderMemoKind = 0, TimeTableMemoKind = 1 };

    explicit MemoToolSubWindowHandle(QObject* parent);

    int MemoKindOfPalette() const { return memoKind; }
    // "ShortcutActivateTimetableMemo": ends the drawing while a memo is drawn on (the palette
    // closes); otherwise, with a time table, starts drawing on the memo of the current cell.
    void ToggleTimeTableMemo();

public slots:
    void OnHeaderMemoEditingStarted();
    void OnTimeTableMemoEditingStarted();

protected:
    void DialogFinished() override;

private:
    int memoKind = TimeTableMemoKind;
};

} // namespace application
