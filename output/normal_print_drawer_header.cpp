// The header block at the top of every printed page: the boxes of episode, scene, cut, length,
// assigned staff and sheet count, the logo, and the direction area with its text, the header memo
// and the legend of the font colours.

#include "core/text/text_catalogue.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "normal_print_drawer.h"
#include "normal_print_drawer_p.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace application {

using print::DefaultFont;
using print::DrawFittedText;
using print::Scaled;
using print::ScaledPen;

namespace {

// Widths of the header boxes between x0 and x11, in page units.
constexpr std::array<int, 11> HeaderBoxWidths = {{278, 78, 20, 78, 54, 20, 54, 186, 70, 20, 70}};
constexpr int TitleRowHeight = 16;
constexpr int ValueRowHeight = 57;
constexpr int DirectionCaptionRowHeight = 16;
constexpr int TitleTextSize = 10;
constexpr int SheetCaptionTextSize = 8;
constexpr int ValueTextSize = 22;
constexpr int LegendTextSize = 16;
constexpr int HeaderFontSize = 15;
constexpr int MinDirectionHeight = 100;
constexpr int Inset = 5;
constexpr int LegendRowHeight = 42;
constexpr int LegendColumns = 3;
constexpr int FontColorCount = 6;
// Pixel offsets around the sheet captions and the episode: not scaled.
constexpr int SheetTitleIndent = 5;
constexpr int MaiCaptionShift = 10;
constexpr int EpisodeIndent = 5;

// A direction line as a text box draws it: tabs and carriage returns as spaces.
QString DirectionLineAsDrawn(QString line) {
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

} // namespace

void NormalPrintDrawer::SetupHeaderMetrics(float scale) {
    headerScale = scale;
    headerX[0] = Scaled(vask::PageMargin.width(), scale);
    for (int i = 0; i < static_cast<int>(HeaderBoxWidths.size()); ++i)
        headerX[i + 1] =
            static_cast<int>(static_cast<float>(headerX[i]) + static_cast<float>(HeaderBoxWidths[i]) * scale);
    headerRight = contentRight;
    headerY[0] = Scaled(vask::PageMargin.height(), scale);
    headerY[1] = static_cast<int>(static_cast<float>(headerY[0]) + TitleRowHeight * scale);
    headerY[2] = static_cast<int>(ValueRowHeight * scale + static_cast<float>(headerY[1]));
    headerY[3] = static_cast<int>(static_cast<float>(headerY[2]) + DirectionCaptionRowHeight * scale);

    headerTitleTextSize = Scaled(TitleTextSize, scale);
    headerSheetCaptionTextSize = Scaled(SheetCaptionTextSize, scale);
    headerValueTextSize = Scaled(ValueTextSize, scale);
    headerLegendTextSize = Scaled(LegendTextSize, scale);
    directionCaptionTextSize = Scaled(TitleTextSize, scale);

    // The direction text is laid out at the sheet's own size and drawn scaled up, so a picture holds
    // the same lines in the same block as the printed page: a font's metrics do not grow exactly
    // with its size, and the Auto layouts' row height turns on the block's height.
    headerFont = QFont(vask::HeaderFontFamily);
    headerFont.setStyleHint(QFont::TypeWriter, QFont::PreferDevice);
    headerFont.setPixelSize(HeaderFontSize);
    headerFont.setWeight(QFont::Bold);

    minDirectionHeight = Scaled(MinDirectionHeight, scale);
    headerInset = Scaled(Inset, scale);
    headerUnit = Scaled(1, scale);
    legendRowHeight = Scaled(LegendRowHeight, scale);

    headerFramePen = ScaledPen(vask::PrintFrameThickPen, scale);
    headerThinPen = ScaledPen(vask::PrintFramePen, scale);
    headerTextPen = ScaledPen(vask::PrintLinePen, scale);
    headerCaptionPen = ScaledPen(vask::PrintThickPen, scale);
}

QString NormalPrintDrawer::DirectionText() const {
    return Document().Direction();
}

void NormalPrintDrawer::MeasureHeaderFont(const QPaintDevice* device) {
    // Without a painter the run makes pictures, laid out before their picture exists.
    const QImage picture(1, 1, QImage::Format_ARGB32);
    const QFontMetricsF metrics(headerFont, device != nullptr ? device : &picture);
    headerLineSpacing = metrics.lineSpacing();
    headerAscent = metrics.ascent();
}

int NormalPrintDrawer::DirectionTextHeight() const {
    const int lines = 1 + static_cast<int>(DirectionText().count(QLatin1Char('\n')));
    // The lines as the device draws them, one line spacing apart.
    return static_cast<int>(std::ceil(lines * headerLineSpacing * static_cast<double>(scale)));
}

void NormalPrintDrawer::HeaderBlockHeight() {
    // The block holds the lines and no more.
    int height = std::max(DirectionTextHeight() + headerInset, minDirectionHeight);
    const vask::PLumoMemoInfo* memo = Document().HeaderMemo();
    if (memo != nullptr && !memo->layers.isEmpty()) {
        // The memo at the scale it is drawn, and the inset once.
        const int drawn = vask::PixmapContentHeight(memo->layers.at(0).Pixmap());
        height = std::max(height, Scaled(drawn, scale) + headerInset);
    }
    headerBlockBottom = headerY[3] + height;
    // The sheet is for its frames: a header that would crowd them off the page gives way.
    headerCut = fixedPage && headerBlockBottom > HeaderBlockLimit();
    if (headerCut)
        headerBlockBottom = HeaderBlockLimit();
    directionRoom = headerBlockBottom - headerInset - headerY[3];
}

int NormalPrintDrawer::HeaderBlockLimit() const {
    const int limit = contentBottom - textGap - headingBlockHeight - rowsBelowHeader * rowHeight;
    return std::max(limit, headerY[3] + minDirectionHeight);
}

QString NormalPrintDrawer::DirectionLinesShown(const QString& text, double height, double lineSpacing) const {
    const int fitting = lineSpacing > 0 ? std::max(0, static_cast<int>(height / lineSpacing)) : 0;
    const int lines = 1 + static_cast<int>(text.count(QLatin1Char('\n')));
    if (lines <= fitting)
        return text;
    if (fitting == 0)
        return QString();
    // A reader of the sheet must see that the direction goes on: the last line that fits says so.
    const int shown = fitting - 1;
    const QString mark = texts.Text(QStringLiteral("PrintDirectionLinesLeftOut")).arg(lines - shown);
    return shown > 0 ? text.section(QLatin1Char('\n'), 0, shown - 1) + QLatin1Char('\n') + mark : mark;
}

void NormalPrintDrawer::FillHeaderBackground(QPainter* painter, bool skip) {
    if (skip)
        return;
    painter->save();
    painter->fillRect(QRect(QPoint(headerX[0], headerY[0]), QPoint(headerRight, headerBlockBottom)), backgroundColor);
    painter->restore();
}

void NormalPrintDrawer::DrawHeaderFrame(QPainter* painter) {
    painter->save();
    painter->setPen(blockFramePen);
    painter->drawLine(headerX[0], headerY[0], headerRight, headerY[0]);
    for (int x : {headerX[0], headerX[1], headerX[4], headerX[7], headerX[8], headerX[11], headerRight})
        painter->drawLine(x, headerY[0], x, headerY[2]);
    painter->setPen(headerThinPen);
    painter->drawLine(headerX[0], headerY[1], headerX[8], headerY[1]);
    painter->restore();
}

void NormalPrintDrawer::DrawHeaderTitles(QPainter* painter) {
    const int y0 = headerY[0];
    const int y1 = headerY[1];
    const int y2 = headerY[2];
    const std::array<int, 12>& x = headerX;
    const int titleTop = static_cast<int>(static_cast<float>(y0) + scale);
    const int titleHeight = y1 - y0;
    painter->save();
    painter->setPen(headerCaptionPen);

    painter->setFont(DefaultFont(headerTitleTextSize));
    const auto title = [&](int from, int to, const char* key) {
        DrawFittedText(painter, QRect(x[from], titleTop, x[to] - x[from], titleHeight), Qt::AlignCenter,
                       texts.Text(QLatin1String(key)));
    };
    title(0, 1, "HeaderTitleSubtitle");
    title(1, 2, "HeaderTitleScene");
    title(3, 4, "HeaderTitleCut");
    title(4, 7, "HeaderTitleSeconds");
    title(7, 8, "HeaderTitleOperator");
    DrawFittedText(painter, QRect(x[8] + SheetTitleIndent, titleTop, x[9] - x[8], titleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, texts.Text(QStringLiteral("HeaderTitleSheet")));

    painter->setFont(DefaultFont(headerSheetCaptionTextSize));
    DrawFittedText(painter,
                   QRect(x[9] - MaiCaptionShift, static_cast<int>(TitleTextSize * scale + static_cast<float>(y1)),
                         x[10] - x[9], y2 - y1),
                   Qt::AlignRight | Qt::AlignTop, texts.Text(QStringLiteral("HeaderTitleMai")));
    DrawFittedText(painter,
                   QRect(x[10], y1, static_cast<int>(static_cast<float>(x[11] - x[10]) - Inset * scale),
                         static_cast<int>(static_cast<float>(y2 - y1) - Inset * scale)),
                   Qt::AlignRight | Qt::AlignBottom, texts.Text(QStringLiteral("HeaderTitleMaiME")));

    painter->setFont(DefaultFont(headerValueTextSize));
    const auto mark = [&](int from, const char* key) {
        DrawFittedText(painter, QRect(x[from], y1, x[from + 1] - x[from], y2 - y1), Qt::AlignCenter,
                       texts.Text(QLatin1String(key)));
    };
    mark(2, "HeaderTitleHyphen");
    mark(5, "HeaderTitlePlus");
    mark(9, "HeaderTitleSlash");

    // The logo: centred between x11 and the right edge; nothing when it cannot be read. One larger
    // than its box is scaled down to fit, keeping its proportions, so it never runs past the header
    // or over the sheet number.
    const QFileInfo logoFile(logoPath);
    if (logoFile.isFile()) {
        const QImage logo(logoPath, logoFile.suffix().toLatin1().constData());
        const int top = static_cast<int>(static_cast<float>(y0) - scale);
        const QSize box(headerRight - x[11] - 2 * headerInset, y2 - top - headerInset);
        QSize size(static_cast<int>(static_cast<float>(logo.width()) * scale),
                   static_cast<int>(static_cast<float>(logo.height()) * scale));
        if (size.width() > box.width() || size.height() > box.height())
            size.scale(box, Qt::KeepAspectRatio);
        if (!logo.isNull() && !size.isEmpty()) {
            const QImage scaled = logo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const int left = (headerRight - x[11] - scaled.width()) / 2 + x[11];
            painter->drawImage(left, top, scaled);
        }
    }
    painter->restore();
}

void NormalPrintDrawer::DrawHeaderValues(QPainter* painter, const QString& totalText, const QString& pageText) {
    const vask::LumoDocument& document = Document();
    const int y1 = headerY[1];
    const int height = headerY[2] - y1;
    const std::array<int, 12>& x = headerX;
    painter->save();
    painter->setPen(headerTextPen);
    painter->setFont(DefaultFont(headerValueTextSize));
    painter->drawText(QRect(x[0] + EpisodeIndent, y1, x[1] - x[0] - 2 * EpisodeIndent, height),
                      Qt::AlignLeft | Qt::AlignVCenter, document.Episode());
    const auto value = [&](int from, const QString& text) {
        painter->drawText(QRect(x[from], y1, x[from + 1] - x[from], height), Qt::AlignCenter, text);
    };
    value(1, document.Scene());
    value(3, document.Cut());
    value(4, QString::number(document.Seconds()));
    value(6, QString::number(document.ExtraFrames()));
    value(7, document.OperatorName());
    value(8, totalText);
    value(10, pageText);
    painter->restore();
}

void NormalPrintDrawer::DrawDirectionFrame(QPainter* painter) {
    painter->save();
    painter->setPen(blockFramePen);
    painter->drawLine(headerX[0], headerY[2], headerRight, headerY[2]);
    painter->drawLine(headerX[0], headerBlockBottom, headerRight, headerBlockBottom);
    for (int x : {headerX[0], headerX[11], headerRight})
        painter->drawLine(x, headerY[2], x, headerBlockBottom);
    painter->restore();
}

void NormalPrintDrawer::DrawDirectionCaption(QPainter* painter) {
    painter->save();
    painter->setPen(QPen(Qt::black));
    painter->setFont(DefaultFont(directionCaptionTextSize));
    // A fixed English word on every sheet, whatever the language.
    DrawFittedText(
        painter,
        QRect(headerX[0] + headerInset, headerY[2] + headerUnit, headerX[11] - headerX[0], headerY[3] - headerY[2]),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Direction"));
    painter->restore();
}

void NormalPrintDrawer::DrawFontColorLegend(QPainter* painter) {
    const float w = static_cast<float>((headerRight - headerInset - headerX[11]) / LegendColumns);
    painter->save();
    painter->setPen(headerTextPen);
    painter->setFont(DefaultFont(headerLegendTextSize));
    for (int i = 0; i < FontColorCount; ++i) {
        const QRect box(static_cast<int>(static_cast<float>(i % LegendColumns) * w + static_cast<float>(headerX[11])) +
                            headerInset,
                        (i / LegendColumns) * legendRowHeight + headerY[2] + headerInset,
                        static_cast<int>(w - static_cast<float>(headerInset)), legendRowHeight - 2 * headerInset);
        painter->fillRect(box, FontColor(i));
        painter->drawRect(box);
        painter->drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
    painter->restore();
}

void NormalPrintDrawer::DrawDirectionText(QPainter* painter) {
    const int y3 = headerY[3];
    painter->save();
    painter->save(); // the text's own transform and clip, not the memo's
    QString text = DirectionText();
    if (headerCut) {
        // Whole lines only, and nothing below the block, where the grid begins.
        text = DirectionLinesShown(text, directionRoom / static_cast<double>(scale), headerLineSpacing);
        painter->setClipRect(QRect(headerX[0], y3, headerRight - headerX[0], directionRoom), Qt::IntersectClip);
    }
    // At the sheet's size, scaled to the page (see SetupHeaderMetrics). Each line goes at the pitch
    // the block was measured with: laid out as one text, a line whose Japanese comes from a taller
    // fallback font than the header font would take more height than its share of the block, and
    // the last lines and the cut mark would run below it.
    painter->translate(headerX[0] + headerInset, y3);
    painter->scale(scale, scale);
    painter->setPen(headerTextPen);
    painter->setFont(headerFont);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(QPointF(0, headerAscent + i * headerLineSpacing), DirectionLineAsDrawn(lines.at(i)));
    painter->restore();
    const vask::PLumoMemoInfo* memo = Document().HeaderMemo();
    if (memo != nullptr && !memo->layers.isEmpty()) {
        const QImage& layer = memo->layers.at(0).Pixmap();
        const int width = static_cast<int>(static_cast<float>(layer.width()) * scale);
        const int height = headerBlockBottom - headerInset - y3;
        if (!layer.isNull() && width > 0 && height > 0) {
            const QImage scaled = layer.scaledToWidth(width, Qt::SmoothTransformation);
            painter->drawImage(QPoint(headerX[0], y3), scaled, QRect(0, 0, scaled.width(), height));
        }
    }
    painter->restore();
}

void NormalPrintDrawer::DrawSheetHeader(QPainter* painter, const QString& totalText, const QString& pageText,
                                        bool noFill, int drawType) {
    if (drawType == FullPage || drawType == BackgroundLayer)
        FillHeaderBackground(painter, noFill);
    if (drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer) {
        DrawHeaderFrame(painter);
        DrawHeaderTitles(painter);
    }
    if (drawType == FullPage || drawType == TransparentPage || drawType == InputLayer)
        DrawHeaderValues(painter, totalText, pageText);
}

void NormalPrintDrawer::DrawDirectionBlock(QPainter* painter, int drawType) {
    if (drawType == FullPage || drawType == TransparentPage || drawType == BackgroundLayer) {
        DrawDirectionFrame(painter);
        DrawDirectionCaption(painter);
        DrawFontColorLegend(painter);
    }
    if (drawType == FullPage || drawType == TransparentPage || drawType == InputLayer)
        DrawDirectionText(painter);
}

} // namespace application
