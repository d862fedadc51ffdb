#pragma once

#include "paint/paint_normal.h"

namespace application {

// The canvas of the header memo: a paint canvas bound to the current time table's header memo in
// the document, lying over the direction area.
class HeaderMemo : public PaintNormal {
    Q_OBJECT
public:
    // The height the header memo is drawn in, layer pixels.
    static constexpr int AreaHeight = 390;

    explicit HeaderMemo(QWidget* parent);
    ~HeaderMemo() override;

    vask::PLumoMemoInfo* GetMemo(int memoIndex) override;
    const vask::PLumoMemoInfo* ReadMemo(int memoIndex) const override;
    void SetMemo(int memoIndex, const vask::PLumoMemoInfo& memo) override;
};

} // namespace application
