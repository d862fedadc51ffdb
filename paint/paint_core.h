#pragma once

#include "model/plumo_memo_info.h"
#include "model/pundo_manager.h"

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QSharedPointer>
#include <QSize>
#include <QVector>

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTabletEvent;
class QWidget;

namespace application {

class PaintToolBase;

// The raster drawing engine behind every hand-drawn memo. It owns the twelve tools, the pen
// settings, the zoom and the canvas's own undo history, and routes input to the current tool. It
// reaches its widget, its memo and its listeners only through its virtual operations: the canvas
// widget implements them, and each memo surface binds GetMemo, ReadMemo and SetMemo to its memo.
class PaintCore {
public:
    // The tool numbers: the index of the tool list, the palette's button id and the position in
    // the palette's shortcut list. Signals and slots spell the type in full,
    // `application::PaintCore::PaintPenType`, so text-signature connections from any namespace
    // match and the meta-type system knows it.
    enum PaintPenType {
        PenTypePen = 0,
        PenTypeEraserS = 1,
        PenTypeEraserM = 2,
        PenTypeEraserL = 3,
        PenTypeLine = 4,
        PenTypeBucket = 5,
        PenTypeSelectionRect = 6,
        PenTypeRotation = 7,
        PenTypeText = 8,
        PenTypeStampCircle = 9,
        PenTypeStampTriangle = 10,
        PenTypeAreaSize = 11,
    };
    static constexpr int PenTypeCount = 12;

    static constexpr int UndoMemoryLimitMB = 100;
    static constexpr int UndoEntryLimit = 300;

    // The areas are in layer pixels and go to the area-size tool with the mask of the area handles
    // the user may drag (bit k enables handle k).
    PaintCore(const QSize& minimumArea, const QSize& maximumArea, int areaHandleMask, bool handScrollingAllowed);
    virtual ~PaintCore();
    PaintCore(const PaintCore&) = delete;
    PaintCore& operator=(const PaintCore&) = delete;

    // The memo being edited; tools change its layers in place. Surfaces bound to the document hand
    // out the document's own object (detached from shared storage).
    virtual vask::PLumoMemoInfo* GetMemo(int memoIndex);
    // The memo for reading. Painting reads through this so it never detaches storage that undo
    // snapshots and the autosave copy share; the default asks GetMemo.
    virtual const vask::PLumoMemoInfo* ReadMemo(int memoIndex) const;
    // Replaces the edited memo by a copy of the argument (undo and redo).
    virtual void SetMemo(int memoIndex, const vask::PLumoMemoInfo& memo);
    // Schedules a repaint of the whole canvas.
    virtual void Update() = 0;
    virtual QWidget* Widget() = 0;
    // Widget pixels.
    virtual void Resize(int width, int height) = 0;
    // Rebuilds every layer at the canvas size after the area changed.
    virtual void ResizeLayers() = 0;
    virtual void SetScale(double zoom);
    virtual void PushToolCursor();
    virtual void ChangeToolCursor();
    virtual void KeyPress(QKeyEvent* event);
    virtual void KeyRelease(QKeyEvent* event);
    virtual QPoint MapToLayer(const QPoint& widgetPosition) const = 0;
    // A tool's report of the layer points it changed and the radius around each; no points means
    // the whole layer. The canvas repaints only that area.
    virtual void ReportChangedArea(const QImage& layer, const QVector<QPoint>& points, int radius) = 0;
    virtual void DrawPixmap(QPainter& painter, const QPoint& position, const QImage& pixmap) = 0;
    // The memo has no layer and the user pressed on it; the owner is to add one.
    virtual void SetFirstLayerSignal() = 0;
    // A stroke was committed to the layer.
    virtual void DrawnSignal(int papreLayerIdx) = 0;
    // The memo area or its offsets changed.
    virtual void AreaSizeChangedSignal() = 0;
    // Hand scrolling by this many widget pixels.
    virtual void ScrollSignal(const QPoint& scroll) = 0;

    // Makes tool `type` current and hands it the pen settings; unless temporary, the user chose it.
    void SetPenType(int type, bool temporary);
    void SetPenSize(int size);
    void SetPenColor(const QColor& color);
    void SetFontSize(int pixels);
    void ClearCurrentLayer();
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Records one undo entry for the memo as it stands.
    void PushUndo(vask::PLumoMemoInfo* memo);
    // Closes a stroke a tool drew into the current layer: one undo entry and DrawnSignal.
    void FinishStroke();
    void ReplaceCurrentLayer(const QImage& image);
    void ResetTool();
    // Keeps what the current tool shows unfinished, as its commit key would, then resets the tool:
    // the user moves on (another tool, the end of the edit) without losing it.
    void FinishTool();

    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    // The eraser end of a stylus borrows the medium eraser while it is down.
    void TabletInput(QTabletEvent* event);
    void Enter();
    void Leave();
    void PaintCurrentLayer(const vask::PLumoMemoInfo* memo, QPainter& painter, int layerIndex);

    // True from a press that reached a tool of any canvas of the process to its release, while a
    // pointer button is still down (a release that never reached the canvas ends it too): the stroke
    // is in the tool, not yet in the memo. Whatever would commit, reset or replace the open work (a
    // command, a step of a history, another tool or table) waits for the release.
    static bool AnyStrokeHeld();

    double Zoom() const { return zoom; }
    int CurrentLayer() const { return currentLayer; }
    void SetCurrentLayer(int index) { currentLayer = index; }
    int MemoIndex() const { return memoIndex; }
    // The memo at the start of editing; the before state of the first entry.
    void SetEditStartMemo(const vask::PLumoMemoInfo& memo) { editStartMemo = memo; }
    const QSharedPointer<vask::PUndoManager>& History() const { return history; }
    bool IsHandActive() const { return handState != 0; }

    PaintToolBase* CurrentTool() const { return currentTool.data(); }
    PaintToolBase* Tool(int type) const;
    int ChosenPenType() const { return chosenPenType; }
    int PenSize() const { return penSize; }
    const QColor& PenColor() const { return penColor; }
    int FontSize() const { return fontSize; }

private:
    // True when tools may act on the current layer.
    bool IsLayerEditable() const;
    // Hand state off, mouse tracking off, the current tool reset and a repaint.
    void QuietTool();
    void ReleaseToTool(QMouseEvent* event);
    // Counts this canvas among those whose stroke is held.
    void SetStrokeHeld(bool held);

    friend class PaintUndo;
    // Restores one state of an entry; redo selects the tool's OnRedo.
    void RestoreEntry(const vask::PLumoMemoInfo& state, int entryMemoIndex, int layerIndex, PaintToolBase* tool,
                      bool redo);

    double zoom = 1.0;
    bool handScrollingAllowed = false;
    int currentLayer = 0;
    int memoIndex = 0;
    QSharedPointer<vask::PUndoManager> history;
    vask::PLumoMemoInfo editStartMemo;
    vask::PLumoMemoInfo ownMemo;
    int handState = 0;
    QSharedPointer<PaintToolBase> currentTool;
    QVector<QSharedPointer<PaintToolBase>> tools;
    QPoint lastHandPosition;
    int chosenPenType = PenTypePen;
    int penSize = 1;
    QColor penColor;
    int fontSize = 8;
    bool strokeHeld = false;
    // The button whose press began the tool's present drag; no button between drags.
    Qt::MouseButton strokeButton = Qt::NoButton;
};

} // namespace application

Q_DECLARE_METATYPE(application::PaintCore::PaintPenType)
