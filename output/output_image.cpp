/*
 * Turns a time table into image files by pointing the print drawers at a QImage instead of a
 * printer. The continuous way measures the whole layout first, then paints it into one tall
 * picture or into several when it is too high, moving the rows up between them. The paged way lets
 * the compact drawers run their own page loop and hooks in where a page begins and where it is
 * finished, reusing one image throughout. Both select the wanted time table for the run and put
 * the former one back. A failed save does not stop a run: the first failing path is kept and makes
 * Output return false.
 */
#include "output_image.h"

#include "core/base/ptext_utils.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "normal_print_drawer_p.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace application {

namespace {

constexpr int HeaderRightUnits = 143;
constexpr int LogicalPageWidth = 1091;
constexpr int LogicalPageHeight = 1556;

// Chooses the ground NewPage paints: white for these two kinds, transparent for the others.
bool IsOpaqueKind(int kind) {
    return kind == NormalPrintDrawer::FullPage || kind == NormalPrintDrawer::BackgroundLayer;
}

} // namespace

QString PageImageFileName(const QString& basePath, const QString& label, int outputKind) {
    QString suffix;
    if (outputKind == NormalPrintDrawer::InputLayer)
        suffix = QStringLiteral("_input");
    else if (outputKind == NormalPrintDrawer::BackgroundLayer)
        suffix = QStringLiteral("_bg");
    // JPEG has no alpha channel, so only the full page uses it. Base "a/b" with label "0001" gives
    // "a/b_0001.jpg" as a full page and "a/b_input_0001.png" as the input layer.
    const QString extension =
        outputKind == NormalPrintDrawer::FullPage ? QStringLiteral(".jpg") : QStringLiteral(".png");
    return basePath + suffix + QLatin1Char('_') + label + extension;
}

QString SplitImagePartPath(const QString& path, int part) {
    // QFileInfo reports "." as the path of a bare name. The folder then stays empty unless the
    // caller wrote "./", so "x.png" does not turn into "./x_0001.png".
    const QFileInfo info(path);
    // The whole name without its suffix: names with dots of their own stay apart.
    const QString folder = info.path() == QStringLiteral(".") && !path.startsWith(QStringLiteral("./"))
                               ? QString()
                               : info.path() + QLatin1Char('/');
    // For "out/cut.a.png" and part 2 this gives "out/cut.a_0002.png": completeBaseName drops just
    // the last suffix.
    return folder + info.completeBaseName() + QLatin1Char('_') + vask::ZeroPaddedNumber(part, 4) + QLatin1Char('.') +
           info.suffix();
}

// --- Continuous pictures ---------------------------------------------------------------------------

OutputImage::OutputImage(float scale, QWidget* parent)
    : NormalPrintDrawer(-1, -1, scale, parent) {
    // The base received -1 for both page sizes because the size is known only after layout;
    // Measure fills in pageWidth and pageHeight.
    cellOpacityFactor = 0.3f;
    secondsShading = 0;
    printFlag = false;
}

// Nothing runs over to another page here, so the three lower limits all sit on the picture's
// bottom edge. imageHeight has to be set before this is called, and callers use it for the limits,
// not for the result.
bool OutputImage::FitsOnPage(int) {
    clipBottom = imageHeight;
    rowBreak = imageHeight;
    bookBreak = imageHeight;
    return true;
}

// Besides its return value this leaves the complete layout in the members, which the drawing
// methods then read, so drawing has to follow it without another Measure for a different time
// table in between.
QSize OutputImage::Measure(int timeTableIndex, int* whiteBoardY) {
    // There is no painter yet: the image can be created only once the size worked out here is
    // known.
    NormalPrintDrawer::SetupMetrics(nullptr);
    // Rows as tall as on screen, not the pages' 0.8.
    SetupGridMetrics(1.0f, scale);
    Document().SetCurrentTimeTableIndex(timeTableIndex);
    LayoutColumns();
    SetupPageRange();
    gridWidth = ClosingX(0) - gridLeft + 1;

    headerRight = headerX[11] + static_cast<int>(static_cast<float>(HeaderRightUnits) * headerScale);
    HeaderBlockHeight();
    gridTop = headerBlockBottom + textGap;
    LayoutBookTexts(MainPart, gridTop);
    PrintPart& headPart = parts[HeadDummyPart];
    PrintPart& mainPart = parts[MainPart];
    headPart.headingTop = mainPart.headingTop;
    headPart.partTop = mainPart.partTop;
    LayoutRows(secondsPerPage);
    // Surplus tops are dropped because the height below is computed from rowTops.size() and
    // DrawWhole takes the last entry as the bottom row.
    mainPart.rowTops.resize(std::min(mainPart.rowTops.size(), PartRowCount(MainPart)));
    // One continuous grid: the main part takes the head-dummy rows over.
    const int headRows = mainPart.firstOwnRowIndex;
    // With firstOwnRowIndex 24 and a row height of 10, each top moves down by 240, firstRow drops
    // by 24 and rowCount grows by 24. Index 0 then counts as the part's own first row.
    if (headRows > 0) {
        for (int& top : mainPart.rowTops)
            top += headRows * rowHeight;
        mainPart.firstRow -= headRows;
        mainPart.rowCount += headRows;
        mainPart.firstOwnRowIndex = 0;
    }
    rowAreaTop = headingRowTops[2];
    headingRowList = {{headingRowTops[0], headingRowTops[1]}};

    const QSize whiteBoard = WhiteBoardImageSize();
    const QPoint memo = MemoExtent(MainPart);
    // The picture is as wide as its widest element, since memos, book texts or the white board can
    // reach further right than the grid.
    const int width = std::max(
        {ClosingX(0) + gridLeft + 1, gridLeft + headerRight, memo.x(), mainPart.bookRightEdge, whiteBoard.width()});
    const int contentHeight = std::max(headingRowTops[2] + textGap + mainPart.rowTops.size() * rowHeight, memo.y());
    *whiteBoardY = contentHeight + 2 * textGap;
    // The white board starts two gaps below the content and the third gap stays free under it.
    // With content 1000, gap 5 and a board 200 high, the board runs from 1010 to 1210 and the
    // picture is 1215 high.
    const int height = contentHeight + (whiteBoard.height() > 0 ? whiteBoard.height() + 3 * textGap : 0);

    // No fixed page: the page and content edges come from the picture, so no column is clipped.
    pageWidth = width;
    pageHeight = height;
    contentRight = width - marginWidth;
    contentBottom = height;
    return QSize(width, height);
}

// Runs the full layout to learn the height and restores only the current index; the layout members
// stay changed, which is harmless to Output because it measures again. A height of exactly
// MaxImageHeight still makes one picture.
bool OutputImage::NeedsSplit(int timeTableIndex) {
    vask::LumoDocument& document = Document();
    const int remembered = document.CurrentTimeTableIndex();
    int whiteBoardY = 0;
    const QSize size = Measure(timeTableIndex, &whiteBoardY);
    document.SetCurrentTimeTableIndex(remembered);
    return size.height() > MaxImageHeight;
}

bool OutputImage::Output(const QString& path, int timeTableIndex, double sizeFactor, int outputKind) {
    failedPath.clear();
    vask::LumoDocument& document = Document();
    const int remembered = document.CurrentTimeTableIndex();
    int whiteBoardY = 0;
    const QSize size = Measure(timeTableIndex, &whiteBoardY);
    if (size.height() > MaxImageHeight)
        WriteSplit(path, size, whiteBoardY, sizeFactor, outputKind);
    else
        WriteSingle(path, size, whiteBoardY, sizeFactor, outputKind);
    document.SetCurrentTimeTableIndex(remembered);
    return failedPath.isEmpty();
}

// Scaling comes after drawing, so the height limit applies to the unscaled picture. The new height
// is cut to an integer, 1001 at 0.5 becoming 500, and the width follows in proportion. Later
// failures do not replace the first path.
bool OutputImage::SaveScaled(const QImage& image, const QString& path, double sizeFactor) {
    const QImage scaled = sizeFactor == 1.0 ? image
                                            : image.scaledToHeight(static_cast<int>(image.height() * sizeFactor),
                                                                   Qt::SmoothTransformation);
    if (!scaled.save(path)) {
        if (failedPath.isEmpty())
            failedPath = path;
        return false;
    }
    return true;
}

// Paints from back to front. clipTop is 0 for whatever may use the full sheet and rowAreaTop for
// rows and memos, so that these cannot paint over the headings.
void OutputImage::DrawWhole(QPainter* painter, int kind) {
    const PrintPart& p = parts[MainPart];
    gridWidth = ClosingX(0) - gridLeft + 1;
    clipLeft = 0;
    clipRight = contentRight;
    gridOriginX = gridLeft;
    // Without rows the grid ends directly under the headings, and last() is not called on an empty
    // list.
    gridBottom = p.rowTops.isEmpty() ? headingRowTops[2] : p.rowTops.last() + rowHeight;
    FindPageBreak();
    // Lifts clipRight again if FindPageBreak left it short of the content edge, which would cut
    // columns off at the right.
    clipRight = std::max(clipRight, contentRight);
    FitsOnPage(MainPart);
    clipTop = 0;
    FillPageBackground(painter, true, kind);
    DrawBookTexts(painter, MainPart, ClosingX(0), kind);
    DrawHeadings(painter, 0, true, kind);
    clipTop = rowAreaTop;
    DrawPageBody(painter, MainPart, 0, true, kind);
    DrawMemosOnPage(painter, MainPart, 0, kind);
    clipTop = 0;
    DrawSheetHeader(painter, QStringLiteral("1"), QStringLiteral("1"), true, kind);
    DrawDirectionBlock(painter, kind);
}

void OutputImage::WriteSingle(const QString& path, const QSize& size, int whiteBoardY, double sizeFactor, int kind) {
    progress->SetRangeAndProcess(0, 1);
    progress->setWindowTitle(texts.Text(QStringLiteral("OutputtingImage")));
    progress->show();
    // DrawWhole reaches FitsOnPage, which takes its clip limits from this, so it is set before any
    // drawing.
    imageHeight = size.height();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawWhole(&painter, kind);
    if (WhiteBoardImageSize().height() > 0)
        DrawWhiteBoardPage(&painter, whiteBoardY, kind);
    // The painter is ended before the image it draws on is saved.
    painter.end();
    SaveScaled(image, path, sizeFactor);
    progress->OnAddValue(1);
    progress->close();
}

// Each turn picks the rows that fit, paints them, then shifts the whole layout up so that the next
// row lands under freshly placed headings. The positions in parts, totalHeight and whiteBoardY
// therefore always refer to the current picture, not to the full layout.
void OutputImage::WriteSplit(const QString& path, const QSize& size, int whiteBoardY, double sizeFactor, int kind) {
    // The range is an estimate from the uncut height: 70000 / 32768 + 1 gives 3.
    progress->SetRangeAndProcess(0, size.height() / MaxImageHeight + 1);
    progress->setWindowTitle(texts.Text(QStringLiteral("OutputtingImage")));
    progress->show();
    PrintPart& p = parts[MainPart];
    const int rows = p.rowTops.size();
    const int second = vask::FramesPerSecond;
    int totalHeight = size.height();
    int first = 0;
    // Used as a divisor in the loop guard below, so it must not be zero.
    const int textGapOrOne = std::max(1, textGap);
    for (int part = 1;; ++part) {
        // Whole seconds while the next second still starts inside the picture.
        int end = first;
        bool last = false;
        for (;;) {
            // No row starting a further second is left, so the remainder is taken whole or not at
            // all. Testing rows for 0 first keeps at(rows - 1) off an empty list.
            if (rows - end < second + 1) {
                if (rows == 0 || p.rowTops.at(rows - 1) + rowHeight + textGap < MaxImageHeight)
                    end = rows;
                // All rows may fit while a memo or the white board below them does not. The loop
                // then goes on with another picture that has no new rows but carries what remains.
                last = end == rows && totalHeight <= MaxImageHeight;
                break;
            }
            if (p.rowTops.at(end + second) + textGap >= MaxImageHeight)
                break;
            end += second;
        }
        // A picture holds at least one row, however tall the rows are.
        if (end == first && end < rows)
            end = first + 1;
        // The last picture takes all the remaining height. Any other ends one text gap below the
        // top of the next picture's first row, so a next row at 32000 with a gap of 10 gives
        // 32010.
        const int partHeight =
            last ? totalHeight : std::min(MaxImageHeight, (end < rows ? p.rowTops.at(end) : totalHeight) + textGap);
        imageHeight = partHeight;
        // A QImage of height 0 would be null and could not be painted on.
        QImage image(size.width(), std::max(1, partHeight), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        if (part == 1) {
            DrawWhole(&painter, kind);
        } else {
            // Later pictures repeat the column headings but not the header block, the book texts
            // or the direction block, which DrawWhole puts on the first one.
            FindPageBreak();
            clipRight = std::max(clipRight, contentRight);
            FitsOnPage(MainPart);
            clipTop = 0;
            FillPageBackground(&painter, true, kind);
            DrawHeadings(&painter, 0, true, kind);
            clipTop = rowAreaTop;
            DrawPageBody(&painter, MainPart, 0, true, kind);
            DrawMemosOnPage(&painter, MainPart, 0, kind);
        }
        // Rows past the picture's end belong to the next one.
        const bool whiteBoardHere = last && WhiteBoardImageSize().height() > 0;
        if (whiteBoardHere)
            DrawWhiteBoardPage(&painter, whiteBoardY, kind);
        painter.end();
        SaveScaled(image, SplitImagePartPath(path, part), sizeFactor);
        progress->OnAddValue(1);
        if (last)
            break;
        // The next picture starts with the headings at the text gap, without the header block.
        const int nextTop = end < rows ? p.rowTops.at(end) : partHeight;
        // With gap 10, heading block 60 and the next row at 32000, dy is -31930 and that row lands
        // at 70, just where headingRowTops[2] is placed below. A total height of 60000 shrinks to
        // 28070 by the same shift.
        const int dy = textGap + headingBlockHeight - nextTop;
        ShiftRows(MainPart, dy);
        totalHeight += dy;
        whiteBoardY += dy;
        headerBlockBottom = 0;
        headingRowTops = {{textGap, textGap + headingRowHeights[0], textGap + headingBlockHeight}};
        headingRowList = {{headingRowTops[0], headingRowTops[1]}};
        rowAreaTop = headingRowTops[2];
        gridTop = textGap;
        first = end;
        if (part > rows + size.height() / textGapOrOne + 1)
            break; // never loops forever on a layout that cannot move on
    }
    progress->close();
}

// --- Page pictures -----------------------------------------------------------------------------------

template <class Drawer>
PageImageOutput<Drawer>::PageImageOutput(float scale, QWidget* parent)
    : Drawer(LogicalPageWidth, LogicalPageHeight, scale, parent) {
    this->cellOpacityFactor = 0.3f;
    this->secondsShading = 0;
    // DrawAllPages reads this flag to title the progress dialog as image output rather than
    // printing.
    this->printFlag = false;
}

template <class Drawer>
bool PageImageOutput<Drawer>::Output(const QString& folder, const QString& baseName, int timeTableIndex, float factor,
                                     int outputKind) {
    failedPath.clear();
    sizeFactor = factor;
    basePath = folder + QLatin1Char('/') + baseName;
    this->SetupMetrics(nullptr);
    vask::LumoDocument& document = this->Document();
    const int remembered = document.CurrentTimeTableIndex();
    document.SetCurrentTimeTableIndex(timeTableIndex);
    this->LayoutPage();
    // A picture is one slice wide: one group, or two blocks a margin apart.
    this->contentRight = this->ClosingX(0) * this->blocksPerPage;
    // For two blocks, gridLeft 20 and a group width of 500, ClosingX(0) is 520 and contentRight
    // 1040. The second block runs from 540 to 1040, and one more margin makes the page 1060 wide.
    this->pageWidth = this->gridLeft + this->contentRight;
    // Created only after LayoutPage, because the width comes from the columns; the height is the
    // fixed logical height times the scale.
    pageImage = QImage(this->pageWidth, static_cast<int>(static_cast<float>(LogicalPageHeight) * this->scale),
                       QImage::Format_ARGB32);
    pageImage.fill(Qt::white);
    QPainter painter(&pageImage);
    // Passing gridLeft as the gap overrides the drawer's own spacing, which would spread the
    // blocks over a printed sheet.
    this->DrawAllPages(&painter, this->gridLeft, true, outputKind);
    painter.end();
    document.SetCurrentTimeTableIndex(remembered);
    return failedPath.isEmpty();
}

template <class Drawer>
void PageImageOutput<Drawer>::NewPage(QPainter& painter, bool, int drawType) {
    painter.save();
    // The image still holds the previous page. Source mode replaces its pixels, whereas the
    // default mode would leave them untouched under a transparent fill; save and restore confine
    // the mode to this fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), pageImage.size()), IsOpaqueKind(drawType) ? Qt::white : Qt::transparent);
    painter.restore();
}

// Nothing to advance: the next NewPage clears the same image.
template <class Drawer>
void PageImageOutput<Drawer>::NextPage(QPainter&, int) {}

template <class Drawer>
void PageImageOutput<Drawer>::SavePage(QPainter& painter, const QString& label, int drawType) {
    // The pixels come from the device being painted on, so a painter on anything but a QImage
    // writes no file.
    const QImage* image = dynamic_cast<QImage*>(painter.device());
    if (image == nullptr)
        return;
    const QImage scaled =
        sizeFactor == 1.0f ? *image
                           : image->scaledToHeight(static_cast<int>(static_cast<float>(image->height()) * sizeFactor),
                                                   Qt::SmoothTransformation);
    const QString path = PageImageFileName(basePath, label, drawType);
    if (!scaled.save(path) && failedPath.isEmpty())
        failedPath = path;
}

// The template bodies live in this source file, so another drawer type needs its own line here and
// a matching extern declaration in the header.
template class PageImageOutput<Sec3LPrintDrawer>;
template class PageImageOutput<Sec6LPrintDrawer>;

Sec3SOutputImage::Sec3SOutputImage(float scale, QWidget* parent)
    : Sec3LOutputImage(scale, parent) {
    // The image classes derive from the large layout, not from the small print drawer, so its row
    // height and header size are repeated here and have to be changed in both places. The base
    // constructor sets 15 first.
    baseRowHeight = 20;
}

void Sec3SOutputImage::HeaderBlockHeight() {
    FixedHeaderBlockHeight(SmallHeaderUnits);
}

// Skips the fixed height of the large layout and uses the base drawer's own calculation.
void Sec3AutoOutputImage::HeaderBlockHeight() {
    NormalPrintDrawer::HeaderBlockHeight();
}

void Sec3AutoOutputImage::PlaceGrid() {
    FitRowHeight();
}

Sec6SOutputImage::Sec6SOutputImage(float scale, QWidget* parent)
    : Sec6LOutputImage(scale, parent) {
    baseRowHeight = 20;
}

void Sec6SOutputImage::HeaderBlockHeight() {
    FixedHeaderBlockHeight(SmallHeaderUnits);
}

void Sec6AutoOutputImage::HeaderBlockHeight() {
    NormalPrintDrawer::HeaderBlockHeight();
}

// Replaces the fixed row height by one fitted to the room left on the page.
void Sec6AutoOutputImage::PlaceGrid() {
    FitRowHeight();
}

} // namespace application
