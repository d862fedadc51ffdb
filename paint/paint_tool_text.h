#pragma once

#include "paint_tool_rect_base.h"
#include "paint_tool_text_edit.h"

#include <QPointer>

namespace application {

// Text (tool 8): drag out a box, type into the editor that appears over it, and commit with
// Return, Enter or a double click; Escape abandons. The text lands in the layer at layer scale.
class PaintToolText : public PaintToolRectBase {
public:
    enum State { Idle = 0, Dragging = 1, Typing = 2, Committing = 3, Cancelling = 4 };

    PaintToolText();
    ~PaintToolText() override;

    void Reset(PaintCore* core) override;
    void SetScale(double zoom) override;
    void SetPenColor(const QColor& color) override;
    void SetFontSize(int pixels) override;
    void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void MouseDoubleClick(QMouseEvent* event, const QPoint& position, PaintCore* core) override;
    void KeyPress(QKeyEvent* event, PaintCore* core) override;
    void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core) override;

    int CurrentState() const { return state; }
    PaintToolTextEdit* Editor() const { return editor.data(); }

private:
    // A layer rectangle in widget pixels at the tool's scale.
    QRect Scaled(const QRect& rect) const;
    // With the canvas: the focus the editor held goes to it.
    void DeleteEditor(QWidget* canvas);
    // The sides of the box the pointer did not drag out (a click, or a slip of a few pixels) get a
    // usable size: one line of several characters, kept on the canvas.
    void SizeClickedSides(PaintCore* core);
    void Commit(PaintCore* core);
    QRect Shown() const;

    int state = Idle;
    QPointer<PaintToolTextEdit> editor;
    double scale = 1.0;
};

} // namespace application
