#pragma once

#include "formats/document_holder.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "paint/paint_normal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QVector>

#include <memory>

namespace painttest {

// A small memo surface: a canvas bound to the current time table's white board in the process's
// document, as the real surfaces bind theirs. It records the rectangles it repaints.
class MemoSurface : public application::PaintNormal {
public:
    MemoSurface(const QSize& minimumArea, const QSize& maximumArea, int areaHandleMask)
        : PaintNormal(minimumArea, maximumArea, areaHandleMask) {}

    vask::PLumoMemoInfo* GetMemo(int /*memoIndex*/) override {
        return application::CurrentDocument()->MutableWhiteBoardMemo();
    }
    const vask::PLumoMemoInfo* ReadMemo(int /*memoIndex*/) const override {
        return application::CurrentDocument()->WhiteBoardMemo();
    }
    void SetMemo(int /*memoIndex*/, const vask::PLumoMemoInfo& memo) override {
        application::CurrentDocument()->SetWhiteBoardMemo(memo);
    }

    QVector<QRect> paintedRects;

protected:
    void paintEvent(QPaintEvent* event) override {
        paintedRects.append(event->rect());
        PaintNormal::paintEvent(event);
    }
};

// The document back to one empty sheet with one time table, before and after a test.
class FreshTable {
public:
    FreshTable() { Reset(); }
    ~FreshTable() { application::DocumentHolder::ResetDocument(); }
    FreshTable(const FreshTable&) = delete;
    FreshTable& operator=(const FreshTable&) = delete;

private:
    static void Reset() {
        application::DocumentHolder::ResetDocument();
        vask::LumoDocument* document = application::CurrentDocument();
        document->AddTimeTable(QStringLiteral("paint"), 0, -1, 24, 24, false);
        document->SetCurrentTimeTableIndex(0);
    }
};

inline QImage BlankLayer(const QSize& size) {
    QImage image(size, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    return image;
}

// Puts a white board of the given layers (each of the size, transparent) into the document.
inline void SetBoard(const QSize& size, int layerCount = 1, int opacity = 100) {
    vask::PLumoMemoInfo memo;
    for (int i = 0; i < layerCount; ++i) {
        memo.layers.append(vask::PLumoMemoInfo::Layer(BlankLayer(size)));
    }
    memo.opacity = opacity;
    application::CurrentDocument()->SetWhiteBoardMemo(memo);
}

inline const vask::PLumoMemoInfo& Board() {
    return *application::CurrentDocument()->WhiteBoardMemo();
}

inline const QImage& BoardLayer(int index = 0) {
    return Board().layers.at(index).Pixmap();
}

// Draws into the document's board layer as if outside the canvas.
inline QPainter* LayerPainter(int index = 0) {
    return new QPainter(&application::CurrentDocument()->MutableWhiteBoardMemo()->layers[index].EditablePixmap());
}

struct CanvasOptions {
    QSize layerSize = QSize(100, 80);
    double zoom = 1.0;
    int layerCount = 1;
    QSize minimumArea = QSize(10, 10);
    QSize maximumArea = QSize(2000, 2000);
    int handleMask = 511;
    bool editMode = true;
};

// A shown canvas over a fresh board, in edit mode, with a black pen of width 1.
inline std::unique_ptr<MemoSurface> ShownCanvas(const CanvasOptions& options = CanvasOptions()) {
    SetBoard(options.layerSize, options.layerCount);
    auto canvas = std::make_unique<MemoSurface>(options.minimumArea, options.maximumArea, options.handleMask);
    canvas->SetScale(options.zoom);
    canvas->show();
    if (!QTest::qWaitForWindowExposed(canvas.get()))
        return nullptr;
    canvas->SetEditMode(options.editMode);
    canvas->SetPenColor(QColor(0, 0, 0, 255));
    canvas->SetPenSize(1);
    return canvas;
}

// Real input on the widget. Qt 5's QTest::mouseMove on a widget only moves the cursor, so moves
// are sent as events, with the buttons held.
inline void Press(QWidget* widget, const QPoint& position, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(widget, button, modifiers, position);
}

inline void Release(QWidget* widget, const QPoint& position, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseRelease(widget, button, modifiers, position);
}

inline void Move(QWidget* widget, const QPoint& position, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent event(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void DoubleClick(QWidget* widget, const QPoint& position) {
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, position);
}

// Press, the moves with the left button held, release at the last point.
inline void Drag(QWidget* widget, const QVector<QPoint>& points) {
    Press(widget, points.first());
    for (int i = 1; i < points.size(); ++i)
        Move(widget, points.at(i));
    Release(widget, points.last());
}

inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
}

// Pixels of the image that are not fully transparent.
inline int InkCount(const QImage& image, const QRect& area = QRect()) {
    const QRect rect = area.isNull() ? image.rect() : (area & image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ++count;
        }
    }
    return count;
}

// The bounding rectangle of the pixels that are not fully transparent; null when there are none.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The sum of the alpha of every pixel: how much ink there is, whatever the lines a text broke into
// and wherever they lie.
inline qint64 InkMass(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 mass = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x)
            mass += qAlpha(argb.pixel(x, y));
    }
    return mass;
}

// The ink of the whole text set on one line in the font and colour.
inline qint64 WholeTextMass(const QString& text, const QFont& font, const QColor& color) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPoint(10, 10 + metrics.ascent()), text);
    painter.end();
    return InkMass(image);
}

// The image in one format, for pixel comparisons.
inline QImage Normalised(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An opaque black square on the document's board layer.
inline void FillBoard(const QRect& rect, const QColor& color = Qt::black, int index = 0) {
    std::unique_ptr<QPainter> painter(LayerPainter(index));
    painter->fillRect(rect, color);
}

} // namespace painttest
