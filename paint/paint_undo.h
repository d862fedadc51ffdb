#pragma once

#include "model/plumo_memo_info.h"
#include "model/pundo_memento.h"

#include <QSharedPointer>

namespace application {

class PaintCore;
class PaintToolBase;

// The undo entry of one finished memo edit: the whole memo before and after it. The memo's layer
// images are shared between consecutive entries, and the size the history counts is what the
// before state holds that the after state no longer shares (the redrawn layers), so the memory
// limit bounds the history.
class PaintUndo : public vask::PUndoMemento<vask::PLumoMemoInfo> {
public:
    // The tool is kept alive by the entry; the engine is not owned.
    PaintUndo(PaintCore* core, int memoIndex, int layerIndex, QSharedPointer<PaintToolBase> tool,
              QSharedPointer<vask::PLumoMemoInfo> before, QSharedPointer<vask::PLumoMemoInfo> after);

    void Undo() override;
    void Redo() override;

    int LayerIndex() const { return layerIndex; }
    PaintToolBase* Tool() const { return tool.data(); }

private:
    PaintCore* core;
    int memoIndex;
    int layerIndex;
    QSharedPointer<PaintToolBase> tool;
};

} // namespace application
