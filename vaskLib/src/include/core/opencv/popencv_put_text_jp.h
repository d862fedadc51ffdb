#pragma once

// Header-only on purpose: the framework's own targets do not link OpenCV, only the targets that
// include this header do.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <memory>

namespace vask {

// Draws one line of text with a system font into an OpenCV image: OpenCV's own text drawing has no
// Japanese glyphs, so the toolkit renders the text box and its pixels are copied in.
class PCvPutTextJp {
public:
    enum Alignment { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

    // weight on the toolkit's 0 to 99 scale; a missing family falls back to the toolkit's substitute.
    PCvPutTextJp(const QString& family, int pixelSize, int weight)
        : font(family) {
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        metrics = std::make_unique<QFontMetrics>(font);
    }

    // Draws text into image (8-bit, three channels, blue-green-red; any other type raises OpenCV's
    // assertion error). The box is the text with margin pixels on every side; point.y is its top
    // and point.x its left edge, centre (AlignCenter, an odd extra pixel to the right) or right
    // edge (AlignRight). Only the part of the box inside the image is drawn. Without
    // fillBackground the box keeps the image's own pixels under the text.
    void PutText(cv::Mat& mat, const QString& text, const cv::Point& point, const QColor& textColor, int alignment,
                 bool fillBackground, int margin, const QColor& backgroundColor) const {
        if (mat.type() != CV_8UC3)
            cv::error(cv::Error::StsAssert, "mat.type() == CV_8UC3", "vask::PCvPutTextJp::PutText", __FILE__, __LINE__);
        const int textWidth = metrics->horizontalAdvance(text);
        const int textHeight = metrics->height();
        const int boxWidth = textWidth + 2 * margin;
        const int boxHeight = textHeight + 2 * margin;
        int left = point.x;
        if (alignment == AlignCenter)
            left = point.x - boxWidth / 2;
        else if (alignment == AlignRight)
            left = point.x - boxWidth;
        const cv::Rect box(left, point.y, boxWidth, boxHeight);
        const cv::Rect visible = box & cv::Rect(0, 0, mat.cols, mat.rows);
        if (visible.width <= 0 || visible.height <= 0)
            return;

        // Only the visible part is rendered, shifted so the text stands where the whole box puts it.
        QImage picture(visible.width, visible.height, format);
        cv::Mat pixels(visible.height, visible.width, CV_8UC3, picture.bits(),
                       static_cast<size_t>(picture.bytesPerLine()));
        if (fillBackground)
            picture.fill(backgroundColor);
        else
            cv::cvtColor(mat(visible), pixels, cv::COLOR_BGR2RGB);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(box.x - visible.x, box.y - visible.y);
            painter.setFont(font);
            painter.setPen(QPen(textColor, 1, Qt::SolidLine));
            painter.drawText(QRect(margin, margin, textWidth, textHeight), Qt::AlignCenter, text);
        }
        cv::cvtColor(pixels, pixels, cv::COLOR_RGB2BGR);
        pixels.copyTo(mat(visible));
    }

private:
    QFont font;
    std::unique_ptr<QFontMetrics> metrics;
    QImage::Format format = QImage::Format_RGB888;
};

} // namespace vask
