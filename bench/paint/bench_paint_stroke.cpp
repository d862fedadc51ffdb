// One long pen stroke on a full-HD canvas: per segment, the move handling plus the synchronous
// repaint of the area the move changed. A segment must cost the same at the end of the stroke as
// at its start, and far less than copying the layer once.

#include "bench_summary.h"
#include "paint/paint_normal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Points = 5000;
constexpr int Window = 100;
constexpr double Pi = 3.14159265358979323846;

// The canvas counting what it repaints.
class CountingCanvas : public application::PaintNormal {
public:
    CountingCanvas()
        : PaintNormal(QSize(10, 10), QSize(Width, Height), 0) {}

    int paints = 0;
    qint64 paintedPixels = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        paintedPixels += qint64(event->rect().width()) * event->rect().height();
        PaintNormal::paintEvent(event);
    }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(double(values.size()) * fraction)));
}

// A stroke that wanders over the whole canvas, a few pixels per segment, as a hand does. It ends
// where it began, over its own first segments, where the preview has more ink to blend.
QPoint StrokePoint(int i) {
    const double t = double(i) / Points;
    const double x = Width * (0.5 + 0.45 * std::sin(2.0 * Pi * 3.0 * t) * std::cos(2.0 * Pi * 0.5 * t));
    const double y = Height * (0.5 + 0.45 * std::sin(2.0 * Pi * 2.0 * t + 0.3));
    return QPoint(int(x), int(y));
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

double Milliseconds(qint64 nanoseconds) {
    return double(nanoseconds) / 1e6;
}

// Presses at the first point and feeds the other points as moves, each followed by the repaint it
// asks for; the stroke stays open. The time of every segment, in milliseconds.
std::vector<double> Stroke(CountingCanvas& canvas) {
    SendMouse(&canvas, QEvent::MouseButtonPress, StrokePoint(0), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    canvas.paints = 0;
    canvas.paintedPixels = 0;
    std::vector<double> segments;
    segments.reserve(Points);
    for (int i = 1; i < Points; ++i) {
        QElapsedTimer timer;
        timer.start();
        SendMouse(&canvas, QEvent::MouseMove, StrokePoint(i), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        segments.push_back(Milliseconds(timer.nsecsElapsed()));
    }
    return segments;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CountingCanvas canvas;
    QImage blank(Width, Height, vask::PLumoMemoInfo::Layer::Format);
    blank.fill(Qt::transparent);
    canvas.GetMemo(0)->layers.append(vask::PLumoMemoInfo::Layer(blank));
    canvas.SetScale(1.0);
    canvas.show();
    if (!QTest::qWaitForWindowExposed(&canvas)) {
        std::printf("the canvas was not shown\n");
        return 1;
    }
    canvas.SetEditMode(true);
    canvas.SetPenColor(QColor(20, 20, 160, 200));
    canvas.SetPenSize(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);

    // The bound: one full copy of the layer, as a repaint that copies the whole layer would make.
    std::vector<double> copies;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage copy = canvas.GetMemo(0)->layers.at(0).Pixmap().copy();
        copies.push_back(Milliseconds(timer.nsecsElapsed()));
        if (copy.isNull())
            return 1;
    }

    // A first stroke warms the caches and the allocator; its figures are dropped.
    std::vector<double> segments = Stroke(canvas);
    SendMouse(&canvas, QEvent::MouseButtonRelease, StrokePoint(Points - 1), Qt::LeftButton, Qt::NoButton);
    canvas.Undo();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    segments = Stroke(canvas);
    const int strokePaints = canvas.paints;
    const qint64 strokePixels = canvas.paintedPixels;
    QElapsedTimer commitTimer;
    commitTimer.start();
    SendMouse(&canvas, QEvent::MouseButtonRelease, StrokePoint(Points - 1), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const double commit = Milliseconds(commitTimer.nsecsElapsed());

    const std::vector<double> first(segments.begin(), segments.begin() + Window);
    const std::vector<double> last(segments.end() - Window, segments.end());
    const double growth = Median(last) / Median(first);
    std::printf("canvas %d x %d, stroke of %d points fed as mouse moves\n", Width, Height, Points);
    std::printf("segment (move + repaint of the changed area): median %.3f ms, 99th percentile %.3f ms "
                "(target < 4 ms)\n",
                Median(segments), Percentile(segments, 0.99));
    std::printf("repaints during the stroke: %d, %.0f pixels each on average (the canvas has %d)\n", strokePaints,
                strokePaints > 0 ? double(strokePixels) / strokePaints : 0.0, Width * Height);
    std::printf("growth: median of the last %d over the first %d segments %.2f (target <= 1.5)\n", Window, Window,
                growth);
    std::printf("bound: one full copy of the layer %.3f ms (median of %zu); segment median / copy %.3f\n",
                Median(copies), copies.size(), Median(segments) / Median(copies));
    benchsummary::Below("one pen segment, 1920x1080 canvas", Median(segments), "ms", "one full copy of the layer",
                        Median(copies), 4.0);
    benchsummary::Ratio("pen segment at the end of the stroke", Median(last), "ms", "segment at its start",
                        Median(first), 1.5);
    std::printf("release (the stroke drawn into the layer, one undo entry, full repaint): %.3f ms\n", commit);
    return 0;
}
