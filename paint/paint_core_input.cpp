// Input routing of the paint engine: mouse, tablet and keys to the current tool, the Space hand.
#include "paint_core.h"
#include "paint_tool_base.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWidget>

namespace application {

namespace {

// Canvases of the process whose stroke is held.
int& HeldStrokes() {
    static int count = 0;
    return count;
}

} // namespace

bool PaintCore::AnyStrokeHeld() {
    return HeldStrokes() > 0 && QGuiApplication::mouseButtons() != Qt::NoButton;
}

void PaintCore::SetStrokeHeld(bool held) {
    if (held == strokeHeld)
        return;
    strokeHeld = held;
    HeldStrokes() += held ? 1 : -1;
}

bool PaintCore::IsLayerEditable() const {
    const vask::PLumoMemoInfo* memo = ReadMemo(memoIndex);
    return memo != nullptr && !memo->layers.isEmpty() && memo->enabled && currentLayer >= 0 &&
           currentLayer < memo->layers.size() && memo->layers.at(currentLayer).visible;
}

void PaintCore::MousePress(QMouseEvent* event) {
    if (handState != 0) {
        lastHandPosition = event->pos();
        return;
    }
    const vask::PLumoMemoInfo* memo = ReadMemo(memoIndex);
    if (memo == nullptr || memo->layers.isEmpty())
        SetFirstLayerSignal();
    if (!IsLayerEditable())
        return;
    // Another button pressed during a drag belongs to that drag: taken as a press of its own, it
    // would end the stroke and its release would throw the stroke away. A drag whose release never
    // came (its button pressed anew, or up again) gives way.
    if (strokeButton != Qt::NoButton && event->button() != strokeButton && event->buttons().testFlag(strokeButton))
        return;
    const QSharedPointer<PaintToolBase> tool = currentTool;
    SetStrokeHeld(true);
    strokeButton = event->button();
    tool->SetPressed(event);
    tool->MousePress(event, MapToLayer(event->pos()), this);
}

void PaintCore::MouseMove(QMouseEvent* event) {
    if (handState != 0) {
        ScrollSignal(lastHandPosition - event->pos());
        lastHandPosition = event->pos();
        return;
    }
    if (IsLayerEditable()) {
        const QSharedPointer<PaintToolBase> tool = currentTool;
        tool->MouseMove(event, MapToLayer(event->pos()), this);
    }
}

void PaintCore::ReleaseToTool(QMouseEvent* event) {
    const QSharedPointer<PaintToolBase> tool = currentTool;
    if (tool->IsPressed())
        tool->MouseRelease(event, MapToLayer(event->pos()), this);
    tool->ClearPressed();
}

void PaintCore::MouseRelease(QMouseEvent* event) {
    if (strokeButton != Qt::NoButton && event->button() != strokeButton)
        return;
    strokeButton = Qt::NoButton;
    SetStrokeHeld(false);
    if (handState == 0 && IsLayerEditable())
        ReleaseToTool(event);
}

void PaintCore::MouseDoubleClick(QMouseEvent* event) {
    if (handState == 0 && IsLayerEditable()) {
        const QSharedPointer<PaintToolBase> tool = currentTool;
        tool->MouseDoubleClick(event, MapToLayer(event->pos()), this);
    }
}

void PaintCore::KeyPress(QKeyEvent* event) {
    const vask::PLumoMemoInfo* memo = ReadMemo(memoIndex);
    if (memo == nullptr || memo->layers.isEmpty())
        return;
    if (handScrollingAllowed && event->key() == Qt::Key_Space && handState == 0) {
        handState = 1;
        QGuiApplication::setOverrideCursor(QCursor(Qt::OpenHandCursor));
        return;
    }
    if (handState != 0 || !IsLayerEditable())
        return;
    const QSharedPointer<PaintToolBase> tool = currentTool;
    tool->KeyPress(event, this);
}

void PaintCore::KeyRelease(QKeyEvent* event) {
    const vask::PLumoMemoInfo* memo = ReadMemo(memoIndex);
    if (memo == nullptr || memo->layers.isEmpty())
        return;
    if (handScrollingAllowed && event->key() == Qt::Key_Space && handState != 0) {
        handState = 0;
        QGuiApplication::restoreOverrideCursor();
    }
    if (handState != 0 || !IsLayerEditable())
        return;
    const QSharedPointer<PaintToolBase> tool = currentTool;
    tool->KeyRelease(event, this);
}

void PaintCore::TabletInput(QTabletEvent* event) {
    if (event->pointerType() == QTabletEvent::Eraser) {
        if (event->type() == QEvent::TabletPress) {
            SetPenType(PenTypeEraserM, true);
            PushToolCursor();
            ChangeToolCursor();
        } else if (event->type() == QEvent::TabletRelease) {
            QGuiApplication::restoreOverrideCursor();
            // The borrowed eraser ends its stroke here: the mouse release synthesized from this
            // event reaches the chosen tool, and the erased pixels would get no undo entry.
            if (currentTool->IsPressed() && handState == 0 && IsLayerEditable()) {
                QMouseEvent release(QEvent::MouseButtonRelease, event->posF(), event->globalPosF(), Qt::LeftButton,
                                    Qt::NoButton, event->modifiers());
                ReleaseToTool(&release);
            }
            SetPenType(chosenPenType, false);
        }
    }
    // Left unaccepted: an accepted tablet event stops the mouse events the toolkit synthesizes from
    // it, and the tools draw from those.
    event->ignore();
}

void PaintCore::Enter() {
    Widget()->setFocus(Qt::OtherFocusReason);
    PushToolCursor();
    ChangeToolCursor();
    if (handState != 0)
        QGuiApplication::changeOverrideCursor(QCursor(Qt::OpenHandCursor));
}

void PaintCore::Leave() {
    QGuiApplication::restoreOverrideCursor();
    if (handState != 0) {
        QGuiApplication::restoreOverrideCursor();
        handState = 0;
    }
}

} // namespace application
