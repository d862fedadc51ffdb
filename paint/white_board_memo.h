#pragma once

#include "paint_normal.h"

namespace application {

// The canvas of the white board: bound to the board of whichever time table is current (the
// sheet's default board while there is none), with no size limits and no area handles, on opaque
// white.
class WhiteBoardMemo : public PaintNormal {
    Q_OBJECT
public:
    explicit WhiteBoardMemo(QWidget* parent);
    ~WhiteBoardMemo() override;

    vask::PLumoMemoInfo* GetMemo(int memoIndex) override;
    const vask::PLumoMemoInfo* ReadMemo(int memoIndex) const override;
    void SetMemo(int memoIndex, const vask::PLumoMemoInfo& memo) override;
};

} // namespace application
