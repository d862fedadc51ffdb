#pragma once

#include "paint/paint_normal.h"

namespace application {

// The canvas of the combined-cut slip: a paint canvas bound to the current sheet header's
// combined-cut slip memo, sized to the memo's first layer.
class CompositeSlipMemo : public PaintNormal {
    Q_OBJECT
public:
    explicit CompositeSlipMemo(QWidget* parent);
    ~CompositeSlipMemo() override;

    vask::PLumoMemoInfo* GetMemo(int memoIndex) override;
    const vask::PLumoMemoInfo* ReadMemo(int memoIndex) const override;
    void SetMemo(int memoIndex, const vask::PLumoMemoInfo& memo) override;
};

} // namespace application
