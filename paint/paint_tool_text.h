#pragma once

#include "paint_tool_rect_base.h"
#include "paint_tool_text_edit.h"

#include <QPointer>

namespace application {

// Text (tool 8): drag out a box, or click, and type into the editor that appears over it; Return,
// Enter, a double click, a click outside the box, another tool or the end of the edit commit it,
// Escape abandons. The box always holds the whole text; the text lands in the layer at layer scale.
class PaintToolText : public PaintToolRectBase {
public:
    enum State { Idle = 0, Dragging = 1, Typing = 2, Committing = 3, Cancelling = 4 };

    PaintToolText();
    ~PaintToolText() override;

    void Reset(PaintCore* core) override;
    void Finish(PaintCore* core) override;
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
    // usable size: one line of several characters, kept on the canvas. Says whether the width was
    // clicked.
    bool SizeClickedSides(PaintCore* core);
    // The box as the user made it becomes the least box the text is fitted in.
    void KeepBoxAsMade(bool widthFollowsText);
    // The box grows with the text, so that the whole text shows and is kept: a clicked width up to
    // the canvas's right edge, past which the lines break; the height down by as many lines as
    // the text takes, pulled up where the canvas ends.
    void FitBox();
    void Commit(PaintCore* core);
    QRect Shown() const;

    int state = Idle;
    QPointer<PaintToolTextEdit> editor;
    double scale = 1.0;
    // The engine of the open editor; the box is fitted on the canvas it draws.
    PaintCore* owner = nullptr;
    // The box as the user made it: its top-left and least size, in layer pixels, and whether its
    // width follows the text.
    QRect madeBox;
    bool widthFollowsText = false;
    // The box when the left button went down on its handles.
    QRect boxAtPress;
};

} // namespace application
