/*
 * Takes a memo edit back or forward by handing the engine the whole memo from before or after it,
 * with the tool and indexes of the edit. The last argument tells redo from undo.
 */
#include "paint_undo.h"

#include "paint_core.h"

namespace application {

PaintUndo::PaintUndo(PaintCore* core, int memoIndex, int layerIndex, QSharedPointer<PaintToolBase> tool,
                     QSharedPointer<vask::PLumoMemoInfo> before, QSharedPointer<vask::PLumoMemoInfo> after)
    : PUndoMemento(QSharedPointer<vask::PLumoMemoInfo>(), std::move(before), std::move(after))
    , core(core)
    , memoIndex(memoIndex)
    , layerIndex(layerIndex)
    , tool(std::move(tool)) {}

void PaintUndo::Undo() {
    if (core && before)
        core->RestoreEntry(*before, memoIndex, layerIndex, tool.data(), false);
}

void PaintUndo::Redo() {
    if (core && after)
        core->RestoreEntry(*after, memoIndex, layerIndex, tool.data(), true);
}

} // namespace application
