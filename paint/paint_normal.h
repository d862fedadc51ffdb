#pragma once

#include "paint_core.h"

#include <QWidget>

namespace application {

// The widget that shows a memo and lets the user draw on it: it paints the memo's layers with the
// memo's opacity at the engine's zoom and turns widget events into the engine's input. A canvas is
// either shown only (mouse events pass through it) or in edit mode. Memo surfaces derive from it
// and bind GetMemo, ReadMemo and SetMemo to their memo.
class PaintNormal : public QWidget, public PaintCore {
    Q_OBJECT

public:
    // Areas in layer pixels; areaHandleMask: bit k enables area handle k of the area-size tool.
    PaintNormal(const QSize& minimumArea, const QSize& maximumArea, int areaHandleMask, QWidget* parent = nullptr,
                Qt::WindowFlags flags = Qt::WindowFlags());
    ~PaintNormal() override;

    // Entering resets the tool, takes the edit-start copy of the memo and empties the history.
    void SetEditMode(bool on);
    // Takes the edit-start copy again and empties the history, leaving what the tool shows
    // unfinished as it is: for a memo reloaded while it is edited.
    void RestartEdit();
    bool IsEditMode() const;
    void SetBackgroundColor(const QColor& color);
    void SetPenType(int type);

    void Update() override;
    QWidget* Widget() override;
    void Resize(int width, int height) override;
    void ResizeLayers() override;
    void SetScale(double zoom) override;
    void PushToolCursor() override;
    void ChangeToolCursor() override;
    void KeyPress(QKeyEvent* event) override;
    void KeyRelease(QKeyEvent* event) override;
    QPoint MapToLayer(const QPoint& widgetPosition) const override;
    void ReportChangedArea(const QImage& layer, const QVector<QPoint>& points, int radius) override;
    void DrawPixmap(QPainter& painter, const QPoint& position, const QImage& pixmap) override;

    double LayerScale() const { return layerScale; }

signals:
    void SetFirstLayerSignal() override;
    void DrawnSignal(int papreLayerIdx) override;
    void AreaSizeChangedSignal() override;
    void ScrollSignal(const QPoint& scroll) override;

protected:
    // The opacity in percent the memo is drawn with; a surface may show its memo dimmed without
    // writing to it.
    virtual int DisplayOpacity(const vask::PLumoMemoInfo& memo) const { return memo.opacity; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    bool editMode = false;
    double layerScale = 1.0;
};

} // namespace application
