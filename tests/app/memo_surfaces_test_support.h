#pragma once

// The four memo surfaces that have the text tool, the layer each writes into, and a context menu's
// entry chosen as a user chooses it.

#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "timetable/dialog_answer.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <functional>

namespace memotest {

enum Surface { TimeTableMemoSurface, HeaderMemoSurface, WhiteBoardSurface, CompositeSlipSurface };

// The memo cell the grid's memo command anchors on.
constexpr int MemoTrack = 0;
constexpr int MemoFrame = 40;

// The layer the text tool writes into, as the document holds it now; null when there is none.
inline const vask::PLumoMemoInfo::Layer* DrawnLayer(Surface surface) {
    vask::LumoDocument* document = application::CurrentDocument();
    const vask::PLumoMemoInfo* memo = nullptr;
    switch (surface) {
    case TimeTableMemoSurface:
        memo = document->CellMemo(vask::CellFieldId, MemoTrack, 0, MemoFrame, 0);
        break;
    case HeaderMemoSurface:
        memo = document->HeaderMemo();
        break;
    case WhiteBoardSurface:
        memo = document->WhiteBoardMemo();
        break;
    case CompositeSlipSurface:
        memo = document->CompositeSlipMemo();
        break;
    }
    // The slip's handwriting is its last layer, the form lying under it while the dialog is open.
    return memo != nullptr && !memo->layers.isEmpty() ? &memo->layers.last() : nullptr;
}

// The entry of the menu the work opens, chosen as a user chooses it.
inline void ChooseMenuEntry(const QString& entry, const std::function<void()>& openMenu) {
    gridtest::DialogAnswer<QMenu> answer([entry](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                action->activate(QAction::Trigger);
                break;
            }
        }
        menu->close();
    });
    openMenu();
    QCOMPARE(answer.Seen(), 1);
}

} // namespace memotest
