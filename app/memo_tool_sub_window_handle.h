#pragma once

#include "core/windows/pmodeless_sub_window_handle_base.h"

namespace application {

class MemoToolDialog;

// The handle of the memo tool palette, which is open while a memo is drawn on: opening it starts
// the drawing in the grid or the header, with the parts around them disabled, and its closing,
// however it closes, ends the drawing once. It carries the command that starts and ends drawing on
// a time-table memo.
class MemoToolSubWindowHandle : public vask::PModelessSubWindowHandleBase {
    Q_OBJECT
public:
    // Which memo the open palette draws on.
    enum MemoKind { HeaderMemoKind = 0, TimeTableMemoKind = 1 };

    explicit MemoToolSubWindowHandle(QObject* parent);

    int MemoKindOfPalette() const { return memoKind; }
    // ShortcutActivateTimetableMemo: ends the drawing while a memo is drawn on (the palette
    // closes); otherwise, with a time table, starts drawing on the memo of the current cell.
    void ToggleTimeTableMemo();
    // The open palette, null while none is open.
    MemoToolDialog* Palette() const;
    // Ends the drawing now, as the palette's Finish button ends it (what the tool shows unfinished
    // is kept, the edit is committed once), and closes the palette; nothing while none is open.
    void FinishDrawing();

public slots:
    void OnHeaderMemoEditingStarted();
    void OnTimeTableMemoEditingStarted();

protected:
    void DialogFinished() override;

private:
    // Opens the palette as a floating tool window at the main window's top right.
    void OpenPalette(QWidget* palette);

    int memoKind = TimeTableMemoKind;
    // From the palette's opening to the end of its drawing, which comes once however it closes.
    bool drawing = false;
};

} // namespace application
