#pragma once

#include "paint_normal.h"

#include <QSize>

namespace application {

// The hand-drawn memo of one cell, floating over the grid: a paint canvas bound to the memo in
// entry 0 of its cell, so strokes go straight into the document.
class TimeTableMemo : public PaintNormal {
    Q_OBJECT
public:
    // Every area handle of the area-size tool: the memo may be moved and resized freely.
    static constexpr int AllAreaHandles = 511;

    // frame -1 binds no cell: the canvas keeps the engine's own memo and writes nothing to the
    // document. Otherwise the cell's memo must hold a layer.
    TimeTableMemo(int fieldId, int track, int inlineIndex, int frame, const QSize& minimumArea,
                  const QSize& maximumArea, QWidget* parent);
    ~TimeTableMemo() override;

    vask::PLumoMemoInfo* GetMemo(int memoIndex) override;
    const vask::PLumoMemoInfo* ReadMemo(int memoIndex) const override;
    void SetMemo(int memoIndex, const vask::PLumoMemoInfo& memo) override;

    int FieldId() const { return fieldId; }
    int Track() const { return track; }
    int InlineIndex() const { return inlineIndex; }
    int Frame() const { return frame; }

    // Percent; the memo is shown dimmed while another one is highlighted or edited. Kept on the
    // canvas, so showing memos never writes to the document.
    void SetShownOpacity(int percent);
    int ShownOpacity() const { return shownOpacity; }
    // The memo background colour of the index (clamped to the known colours).
    void ShowBackgroundColor(int colorIndex);

protected:
    int DisplayOpacity(const vask::PLumoMemoInfo& memo) const override;

private:
    bool IsBound() const { return frame >= 0; }

    const int fieldId;
    const int track;
    const int inlineIndex;
    const int frame;
    int shownOpacity = 100;
};

} // namespace application
