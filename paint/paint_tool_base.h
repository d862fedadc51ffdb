#pragma once

#include "model/plumo_memo_info.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QVector>

#include <functional>

class QColor;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace application {

class PaintCore;

// A paint tool: the engine hands it the input of the edited layer in layer coordinates. A tool
// keeps the stroke in progress apart from the layer and shows it in Paint; the stroke reaches the
// layer at its end, followed by PaintCore::FinishStroke. While the stroke changes, the tool reports
// the layer area it changed (PaintCore::ReportChangedArea) so only that area is repainted.
class PaintToolBase {
public:
    PaintToolBase();
    virtual ~PaintToolBase();
    PaintToolBase(const PaintToolBase&) = delete;
    PaintToolBase& operator=(const PaintToolBase&) = delete;

    // Drops any unfinished work.
    virtual void Reset(PaintCore* core);
    // Commits the unfinished work the tool shows (a typed text, a moved or turned piece) as its own
    // commit does, when that changes the layer; the engine resets the tool after it.
    virtual void Finish(PaintCore* core);
    virtual void SetScale(double zoom);
    virtual void PushCursor();
    virtual void ChangeCursor();
    virtual void OnUndo(PaintCore* core);
    virtual void OnRedo(PaintCore* core);
    virtual void SetPenColor(const QColor& color);
    virtual void SetFontSize(int pixels);
    virtual void MousePress(QMouseEvent* event, const QPoint& position, PaintCore* core);
    virtual void MouseMove(QMouseEvent* event, const QPoint& position, PaintCore* core);
    virtual void MouseRelease(QMouseEvent* event, const QPoint& position, PaintCore* core);
    virtual void MouseDoubleClick(QMouseEvent* event, const QPoint& position, PaintCore* core);
    virtual void KeyPress(QKeyEvent* event, PaintCore* core);
    virtual void KeyRelease(QKeyEvent* event, PaintCore* core);
    // Draws the layer, with the tool's preview, through PaintCore::DrawPixmap at the memo's
    // pending shift. Reads only: the memo may share its storage with undo and autosave.
    virtual void Paint(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core);

    void SetPenSize(int width);
    void SetPressed(QMouseEvent* event);
    void ClearPressed();
    bool IsPressed() const { return pressed; }
    bool IsLeftButton() const { return leftButton; }
    const QPen& Pen() const { return pen; }
    const QFont& Font() const { return font; }
    int HitRadius() const { return hitRadius; }

    // The current layer of the engine's memo for writing (the memo and the layer detached from
    // shared storage); null when the memo has no such layer.
    static QImage* MutableLayer(PaintCore* core);
    // The current layer for reading; null when missing.
    static const QImage* ReadLayer(const PaintCore* core);
    static QPoint PendingShift(const vask::PLumoMemoInfo* memo);
    // The part of the layer the painter's clip exposes, in layer coordinates.
    static QRect ExposedArea(const QPainter& painter, const QImage& layer, const QPoint& shift);

protected:
    // Draws the exposed part of the layer with a preview: `draw` paints in layer coordinates on a
    // copy of that part only (the area argument, in layer coordinates), so a preview costs the area
    // repainted, not the whole layer.
    void PaintWithPreview(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core,
                          const std::function<void(QPainter&, const QRect&)>& draw);
    // Draws the layer as it is.
    void PaintPlain(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex, PaintCore* core);
    // Reports the points with the current layer as the changed image.
    void Report(PaintCore* core, const QVector<QPoint>& points, int radius);

    QPen pen;
    QFont font;

private:
    bool leftButton = false;
    bool pressed = false;
    int hitRadius = 0;
};

} // namespace application
