/*
 * Lays out one time table as columns and rows in page coordinates, counts the pages and slices
 * this takes, then draws them with a progress dialog showing. Print drives the run: metrics come
 * first, then columns, row ranges, book texts and row tops, each step reading what the earlier
 * ones stored in the members. The rows form two parts, an optional head-dummy part and the main
 * part, which use the same columns but keep their own row tops. The remaining methods answer
 * questions for the painting code: whether a box lies in the clip window, which track a column
 * shows and which frame a row stands for.
 */
#include "normal_print_drawer.h"

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pprogress_dialog.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "normal_print_drawer_p.h"

#include <QPainter>

#include <algorithm>

namespace application {

using print::Scaled;
using print::ScaledPen;

using vask::FieldCount;
using vask::LumoDocument;

namespace {

// spelling is stored in app.ini
const QString BackgroundColorKey = QStringLiteral("AppBackgoundColor");
const QString FontColorsKey = QStringLiteral("AppTimeTableFontColors");
const QString PageCountTypeKey = QStringLiteral("AppPageCntType");
const QString UpperCaseTrackNamesKey = QStringLiteral("AppIsUppercaseTrackNamesInCell");
const QString DefaultHeadDummyKey = QStringLiteral("AppDefaultHeadDummyKomasNum");
const QString LogoPathKey = QStringLiteral("LatestPathLogo");

// The grid is drawn smaller than the page scale: at scale 1 a 15-unit row becomes 12 pixels and
// the text size 10 becomes 8.
constexpr float GridRowFactor = 0.8f;
constexpr int BaseTextSize = 10;
constexpr int BaseCameraLabelSize = 12;
constexpr int BaseHeadingRowHeight = 15;
constexpr int BaseWhiteBoardGap = 30;
// The rows of a memo layer are drawn at the grid's 15-unit rows.
constexpr float MemoRowUnits = 15.0f;

} // namespace

// The widget parent goes to the progress dialog alone; the drawer has no QObject parent, so
// whoever creates it must delete it. A page height of zero or less selects the continuous picture
// without a fixed page.
NormalPrintDrawer::NormalPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent)
    : QObject(nullptr)
    , texts(vask::TextCatalogue::Instance())
    , scale(scale)
    , pageWidth(Scaled(pageWidth, scale))
    , pageHeight(Scaled(pageHeight, scale))
    , fixedPage(pageHeight > 0)
    , textGap(Scaled(BaseTextSize, scale)) {
    marginWidth = Scaled(vask::PageMargin.width(), scale);
    marginHeight = Scaled(vask::PageMargin.height(), scale);
    gridLeft = marginWidth;
    clipLeft = marginWidth;
    // A second of rows: the header may take the rest of the page before it gives way.
    rowsBelowHeader = vask::FramesPerSecond;
    backgroundColor = vask::PPrefInfo::Instance().ColorValue(BackgroundColorKey);
    backgroundColor.setAlpha(255);
    // The parameters hide the members of the same name, so this-> is needed to reach the scaled
    // sizes; the bare names would give logical units.
    contentRight = this->pageWidth - marginWidth;
    contentBottom = this->pageHeight - marginHeight;
    progress = new vask::PProgressDialog(true, parent);
    // A provisional range; Print sets the real one once the pages are counted.
    progress->SetRangeAndProcess(0, 1);
    blockFramePen = ScaledPen(vask::PrintFrameThickPen, scale);
    whiteBoardFramePen = ScaledPen(vask::PrintLinePen, scale);
}

NormalPrintDrawer::~NormalPrintDrawer() {
    // Deleted here because the parent widget may outlive the drawer and would otherwise keep the
    // dialog until its own end.
    delete progress;
}

LumoDocument& NormalPrintDrawer::Document() const {
    return *CurrentDocument();
}

// --- Metrics ---------------------------------------------------------------------------------------

void NormalPrintDrawer::SetupMetrics(QPainter* painter) {
    // The settings are read anew on each call, and the colour list is cleared first so that a
    // second call does not append to the old one.
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    fontColors.clear();
    for (const QVariant& colour : prefs.ListValue(FontColorsKey))
        fontColors.append(colour.value<QColor>());
    pageCountType = prefs.IntValue(PageCountTypeKey);
    upperCaseTrackNames = prefs.BoolValue(UpperCaseTrackNamesKey);
    defaultHeadDummyKomas = prefs.IntValue(DefaultHeadDummyKey);
    logoPath = prefs.LatestFilePath(LogoPathKey);

    widthRatios.fill(1.0f);
    SetupHeaderMetrics(scale);
    MeasureHeaderFont(painter != nullptr ? painter->device() : nullptr);
    SetupBookMetrics(scale);
    whiteBoardGap = Scaled(BaseWhiteBoardGap, scale);
    SetupGridMetrics(GridRowFactor, scale);
}

void NormalPrintDrawer::SetupGridMetrics(float rowFactor, float scale) {
    // Kept in a member because the memo size and placement must later use the same scale as the
    // cells.
    gridScale = rowFactor * scale;
    const float g = gridScale;
    // A row of at least one pixel, so the page breaking always moves on.
    rowHeight = std::max(1, Scaled(baseRowHeight, g));
    const int textSize = Scaled(BaseTextSize, g);
    headingTextSize = textSize;
    otherValueTextSize = textSize;
    actionTextSize = textSize;
    cellTextSize = textSize;
    longActionTextSize = textSize;
    longCellTextSize = textSize;
    frameNumberTextSize = textSize;
    secondNumberTextSize = textSize;
    cameraLabelTextSize = Scaled(BaseCameraLabelSize, g);
    for (int field = 0; field < FieldCount; ++field)
        columnWidths[field] = Scaled(vask::FieldColumnWidths.value(field, 0), g);
    headingRowHeights.fill(Scaled(BaseHeadingRowHeight, g));
    headingBlockHeight = 2 * headingRowHeights[0];

    replacePen = ScaledPen(vask::CellReplacePen, g);
    labelPen = ScaledPen(vask::CameraLabelPen, g);
    gridTextPen = ScaledPen(vask::CellTextPen, g);
    holdPen = ScaledPen(vask::PrintThickPen, g);
    holdHalfWidth = static_cast<float>(holdPen.width()) * 0.5f;
    // Grid lines do not thin out with a reduced grid, but they thicken with an enlarged one. At
    // page scale 2, a row factor of 0.8 gives line factor 2, and a row factor of 1.5 gives 3.
    const float lineFactor = std::max(1.0f, rowFactor) * scale;
    runPen = ScaledPen(vask::PrintFrameThickPen, lineFactor);
    cellLinePen = ScaledPen(vask::PrintGridPen, lineFactor);
    soundLinePen = ScaledPen(vask::PrintGridDashPen, lineFactor);
    sixFramePen = ScaledPen(vask::PrintFramePen, lineFactor);
}

// --- Columns, parts and rows -------------------------------------------------------------------------

void NormalPrintDrawer::LayoutColumns() {
    const LumoDocument& document = Document();
    columnGroups.clear();
    ColumnGroup group;
    // The x runs on across all fields. From a left edge of 20, two tracks 30 wide get 20 and 50,
    // and the next field begins at 80. A field without tracks still adds an empty list, so that a
    // field id stays a valid index into the group.
    int x = gridLeft;
    for (int field = 0; field < FieldCount; ++field) {
        QVector<int> xs;
        const int tracks = document.TrackCount(field);
        for (int track = 0; track < tracks; ++track) {
            xs.append(x);
            x += columnWidths[field];
        }
        group.append(xs);
    }
    // The closing x goes in as an extra list after the fields, which is where ClosingX looks for
    // it.
    group.append(QVector<int>{x});
    columnGroups.append(group);
}

bool NormalPrintDrawer::PartHasContent(int firstRow, int count) const {
    const LumoDocument& document = Document();
    const int endRow = firstRow + count;
    for (int field = 0; field < FieldCount; ++field) {
        const int tracks = document.TrackCount(field);
        for (int track = 0; track < tracks; ++track) {
            // A replace mark counts as content even when the cells around it are empty. With a
            // count of zero neither this test nor the row loop can succeed, so an empty range has
            // no content.
            const int replaceFrame = document.CellReplaceFrame(field, track);
            if (replaceFrame >= firstRow && replaceFrame < endRow)
                return true;
            for (int row = firstRow; row < endRow; ++row) {
                if (!document.CellValue(field, track, 0, row, 0, 0).isEmpty())
                    return true;
                const vask::PLumoMemoInfo* memo = document.CellMemo(field, track, 0, row, 0);
                if (memo != nullptr && !memo->layers.isEmpty())
                    return true;
                if (document.IsAttention(field, track, 0, row, 0))
                    return true;
            }
        }
    }
    return false;
}

// Decides which rows each part owns. With 24 head rows, 24 foot rows and a duration of 72, the
// main part starts at time-table row 24 and owns 72 rows, or 96 when the foot holds something. The
// head part owns its 24 rows only when they hold something, and otherwise none.
void NormalPrintDrawer::SetupPageRange() {
    const LumoDocument& document = Document();
    const int head = DocumentHolder::HeadDummyKomas();
    const int foot = DocumentHolder::FootDummyKomas();
    const int duration = document.DurationFrames();
    const int rows = document.RowCount();

    PrintPart& headPart = parts[HeadDummyPart];
    headPart = PrintPart();
    headPart.firstRow = 0;
    headPart.rowCount = PartHasContent(0, head) ? head : 0;
    headPart.firstOwnRowIndex = 0;
    const bool headHasRows = headPart.rowCount > 0;
    // Both limits equal the head count, so each index of this part lies below the first limit and
    // the whole part prints grey.
    headPart.dummyRowLimits = headHasRows ? std::array<int, 2>{{head, head}} : std::array<int, 2>{{0, 0}};
    headPart.frameNumberOffset = -head;

    PrintPart& mainPart = parts[MainPart];
    mainPart = PrintPart();
    mainPart.firstRow = head;
    mainPart.rowCount = duration + (PartHasContent(rows - foot, foot) ? foot : 0);
    mainPart.firstOwnRowIndex = headHasRows ? head : 0;
    // The limits are indexes into rowTops, which begins with the head rows if there are any. With
    // 24 of those and a duration of 72 the second limit is 96, the index of the first foot row.
    mainPart.dummyRowLimits = {{0, duration + headPart.rowCount}};
    mainPart.frameNumberOffset = 0;
}

void NormalPrintDrawer::LayoutRows(int secondsPerPageOfLayout) {
    const int headingHeight = headingRowHeights[0];
    PrintPart& headPart = parts[HeadDummyPart];
    // Needed here for the head part's rows; the main part then overwrites it, so its heading tops
    // are the ones that remain after the call.
    headingRowTops = {{headPart.partTop, headPart.partTop + headingHeight, headPart.partTop + 2 * headingHeight}};
    headPart.rowTops.clear();
    for (int i = 0; i < headPart.rowCount; ++i)
        headPart.rowTops.append(i * rowHeight + headingRowTops[2]);

    PrintPart& mainPart = parts[MainPart];
    headingRowTops = {{mainPart.partTop, mainPart.partTop + headingHeight, mainPart.partTop + 2 * headingHeight}};
    const int firstFrameTop = headingRowTops[2];
    mainPart.rowTops.clear();
    const int headRows = headPart.rowTops.size();
    // The head rows are placed above the first main frame, so that index firstOwnRowIndex falls on
    // the first own row. With 24 head rows, a row height of 12 and a first frame at 200, they run
    // from -88 to 188.
    for (int i = 0; i < headRows; ++i)
        mainPart.rowTops.append(firstFrameTop + (i - headRows) * rowHeight);
    // At least one row, since the next line divides by it.
    const int pageRows = std::max(1, secondsPerPageOfLayout * vask::FramesPerSecond);
    // Rounds up to whole pages: 100 rows at 72 a page become 144.
    const int padded = (mainPart.rowCount + pageRows - 1) / pageRows * pageRows;
    for (int i = 0; i < padded; ++i)
        mainPart.rowTops.append(i * rowHeight + firstFrameTop);
}

int NormalPrintDrawer::PartRowCount(int part) const {
    // Counts entries of rowTops, including the leading rows that belong to the other part.
    return parts[part].firstOwnRowIndex + parts[part].rowCount;
}

QImage NormalPrintDrawer::ScaleMemoPixmap(const QImage& pixmap, int fieldIndex) const {
    // At grid scale 0.8 and the base row height of 15, a picture of 100 by 30 becomes 80 by 24. A
    // larger base row height stretches only the height, in step with the rows. MemoPlacement
    // computes the same size, so a change here must be made there too.
    const int width = static_cast<int>(static_cast<float>(pixmap.width()) * gridScale * widthRatios[fieldIndex]);
    const int height = static_cast<int>(static_cast<float>(pixmap.height()) * gridScale *
                                        static_cast<float>(baseRowHeight) / MemoRowUnits);
    // A picture that shrinks to less than one pixel gives a null image.
    if (width <= 0 || height <= 0)
        return QImage();
    return pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// --- The run -------------------------------------------------------------------------------------------

void NormalPrintDrawer::Print(QPainter* painter, int timeTableIndex, int, int drawType) {
    SetupMetrics(painter);
    LumoDocument& document = Document();
    // Cell and track queries depend on the document's current time table, so it is switched before
    // any layout and put back after the last page. A return added in between would leave the
    // document on the wrong table.
    const int remembered = document.CurrentTimeTableIndex();
    document.SetCurrentTimeTableIndex(timeTableIndex);

    LayoutColumns();
    SetupPageRange();
    // The closing line's own pixel is included: from 20 to a closing x of 80 the grid is 61 pixels
    // wide.
    gridWidth = ClosingX(0) - gridLeft + 1;
    HeaderBlockHeight();
    gridTop = textGap + headerBlockBottom;
    rowAreaTop = gridTop;
    LayoutBookTexts(MainPart, gridTop);
    PrintPart& headPart = parts[HeadDummyPart];
    const PrintPart& mainPart = parts[MainPart];
    // The book texts are laid out once and copied, so both parts start with the same block above
    // their headings. The part top has to be copied before LayoutRows, which hangs the rows from
    // it.
    headPart.bookTexts = mainPart.bookTexts;
    headPart.bookRightEdge = mainPart.bookRightEdge;
    headPart.headingTop = mainPart.headingTop;
    headPart.partTop = mainPart.partTop;
    LayoutRows(secondsPerPage);
    PrintPart& main = parts[MainPart];
    // Cuts off the rows that LayoutRows added to fill the last page; the minimum keeps this from
    // ever lengthening the list.
    main.rowTops.resize(std::min(main.rowTops.size(), PartRowCount(MainPart)));

    int mainPages = 0;
    int mainSlices = 0;
    // Counting comes before drawing because the page total is handed to each drawing call and also
    // sizes the progress range.
    CountPages(MainPart, &mainPages, &mainSlices);
    int headPages = 0;
    int headSlices = 0;
    const bool headHasRows = headPart.rowCount > 0;
    if (headHasRows)
        CountPages(HeadDummyPart, &headPages, &headSlices);
    const int totalPages = mainPages + headPages;
    const int slices = std::max(mainSlices, headSlices);
    const vask::PLumoMemoInfo* whiteBoard = document.WhiteBoardMemo();
    const int whiteBoardPage = whiteBoard != nullptr && !whiteBoard->layers.isEmpty() ? 1 : 0;

    // One step for each page of each slice, plus one for the white board: 2 slices of 3 pages and
    // a white board make 7.
    progress->SetRangeAndProcess(0, slices * totalPages + whiteBoardPage);
    progress->setWindowTitle(texts.Text(QStringLiteral("CreatingPrintData")));
    progress->show();

    if (headHasRows)
        DrawPages(painter, HeadDummyPart, totalPages + whiteBoardPage, 0, slices, drawType);
    // The head pages are passed as pages already printed, so the main part counts on from them.
    DrawPages(painter, MainPart, totalPages + whiteBoardPage, headPages, slices, drawType);
    if (whiteBoardPage != 0) {
        NewPage(*painter, false, drawType);
        DrawWhiteBoardPageHeader(painter, totalPages, drawType);
        DrawWhiteBoardPage(
            painter,
            static_cast<int>(static_cast<float>(BaseWhiteBoardGap) * scale + static_cast<float>(headerBlockBottom)),
            drawType);
    }
    document.SetCurrentTimeTableIndex(remembered);
}

void NormalPrintDrawer::NewPage(QPainter& painter, bool firstPage, int) {
    // The receiver has to act during the emit, as the painter goes by reference and drawing
    // continues on it straight afterwards; the connection must therefore be direct.
    emit NextPageSignal(painter, firstPage);
}

void NormalPrintDrawer::NextPage(QPainter& painter, int drawType) {
    // Goes through the virtual NewPage, so an override of that also changes what happens here.
    NewPage(painter, false, drawType);
}

// --- Clip window ---------------------------------------------------------------------------------------

bool NormalPrintDrawer::IsVisible(int left, int top, int right, int bottom) const {
    // A box has to lie wholly inside the window; one that sticks out by a pixel is rejected, not
    // trimmed.
    if (left < clipLeft || right > clipRight || top < clipTop || bottom > clipBottom)
        return false;
    const int gridEnd = gridOriginX + gridWidth;
    if (left >= gridEnd)
        return false;
    // The bottom limit applies only from the grid's left edge on, and only to the top of the box.
    // A box that starts at gridBottom and reaches lower still passes.
    if (left >= gridOriginX && top > gridBottom)
        return false;
    return true;
}

bool NormalPrintDrawer::IsVisible(const QRect& box) const {
    return IsVisible(box.left(), box.top(), box.right(), box.bottom());
}

void NormalPrintDrawer::DrawVisibleLine(QPainter* painter, const QPen& pen, int x1, int y1, int x2, int y2) const {
    // The ends may come in either order, so they are sorted for the test. A line that is partly
    // outside is dropped whole.
    if (!IsVisible(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
        return;
    painter->setPen(pen);
    painter->drawLine(x1, y1, x2, y2);
}

namespace {

// The part of [from, to) inside [clipFrom, clipTo), or an empty range when the hidden part is the
// larger one.
bool HalfVisibleSpan(int from, int to, int clipFrom, int clipTo, int* visibleFrom, int* visibleTo) {
    *visibleFrom = std::max(from, clipFrom);
    *visibleTo = std::min(to, clipTo);
    const int visible = *visibleTo - *visibleFrom;
    if (visible <= 0)
        return false;
    // Compares the visible part with the hidden one. For 100 to 200, a clip ending at 150 leaves
    // 50 against 50 and passes, while one ending at 149 leaves 49 against 51 and fails.
    return visible >= (to - from) - visible;
}

} // namespace

void NormalPrintDrawer::DrawClippedText(QPainter* painter, const QRect& box, int flags, const QString& text) const {
    if (text.isEmpty() || box.top() < clipTop || box.bottom() > clipBottom)
        return;
    const int gridEnd = gridOriginX + gridWidth;
    if (box.left() >= gridEnd || (box.left() >= gridOriginX && box.top() > gridBottom))
        return;
    int from = 0;
    int to = 0;
    // The far edge is left plus width because QRect::right() is one pixel less, and the span is
    // half-open.
    if (!HalfVisibleSpan(box.left(), box.left() + box.width(), clipLeft, clipRight, &from, &to))
        return;
    QRect drawn = box;
    if (from != box.left() || to != box.left() + box.width()) {
        // setLeft keeps the right edge and so changes the width; the width must be set after it.
        drawn.setLeft(from);
        drawn.setWidth(to - from);
        flags = (flags & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    }
    painter->drawText(drawn, flags, text);
}

void NormalPrintDrawer::DrawClippedTextV(QPainter* painter, const QRect& box, int flags, const QString& text) const {
    if (text.isEmpty() || box.left() < clipLeft || box.right() > clipRight)
        return;
    const int gridEnd = gridOriginX + gridWidth;
    if (box.left() >= gridEnd)
        return;
    int from = 0;
    int to = 0;
    if (!HalfVisibleSpan(box.top(), box.top() + box.height(), clipTop, clipBottom, &from, &to))
        return;
    // Tests the visible start, not the box top, because a box cut at the top begins above the
    // window.
    if (box.left() >= gridOriginX && from > gridBottom)
        return;
    QRect drawn = box;
    if (from != box.top() || to != box.top() + box.height()) {
        drawn.setTop(from);
        drawn.setHeight(to - from);
        flags = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
    }
    painter->drawText(drawn, flags, text);
}

// --- Small helpers -------------------------------------------------------------------------------------

int NormalPrintDrawer::ClosingX(int group) const {
    return columnGroups.at(group).at(FieldCount).at(0);
}

int NormalPrintDrawer::PrintedColumnCount(int group, int field) const {
    const int firstTrack = TrackOfColumn(group, field, 0);
    // The last group may be only partly filled: with 4 columns a group and 10 tracks, group 2
    // starts at track 8 and prints 2. A group past the end would give a negative number, which
    // becomes 0.
    return std::max(0, std::min(columnGroups.at(group).at(field).size(), Document().TrackCount(field) - firstTrack));
}

int NormalPrintDrawer::TrackOfColumn(int group, int field, int columnIndex) const {
    // Takes the column count of group 0 for the groups before this one, so a layout with several
    // groups must give them equal counts. With 4 columns, column 1 of group 2 is track 9.
    return group * columnGroups.at(0).at(field).size() + columnIndex;
}

QRect NormalPrintDrawer::CellBox(int group, int field, int columnIndex, int rowTop) const {
    return QRect(columnGroups.at(group).at(field).at(columnIndex), rowTop, columnWidths[field], rowHeight);
}

int NormalPrintDrawer::FrameOfRow(int part, int rowIndex) const {
    // With 24 head rows in front, index 30 of the main part is time-table row 30; without them the
    // same row has index 6.
    return parts[part].firstRow + rowIndex - parts[part].firstOwnRowIndex;
}

void NormalPrintDrawer::RowsNearClip(int part, int* first, int* last) const {
    const QVector<int>& tops = parts[part].rowTops;
    // Row tops ascend; a row can touch the window only when its top lies within a row of it.
    const auto begin = std::lower_bound(tops.begin(), tops.end(), clipTop - rowHeight);
    // Tops equal to clipBottom are kept. With rows of 12 from 100 on and a window from 124 to 136,
    // the result is [1, 4), the rows at 112, 124 and 136. The range may hold rows that do not
    // show, so the visibility tests are still needed.
    const auto end = std::upper_bound(begin, tops.end(), clipBottom);
    *first = static_cast<int>(begin - tops.begin());
    *last = static_cast<int>(end - tops.begin());
}

QColor NormalPrintDrawer::FontColor(int fontColorId) const {
    // An id outside the configured list, for instance after the list has become shorter, prints
    // black.
    if (fontColorId < 0 || fontColorId >= fontColors.size())
        return Qt::black;
    return fontColors.at(fontColorId);
}

QRect NormalPrintDrawer::MemoPlacement(const vask::PLumoMemoInfo& memo, int field, int columnX, int rowTop) const {
    // From the declared size, so that memos off the page are never decoded.
    const QSize layer = memo.layers.at(0).Size();
    // Offsets are kept in unscaled units and grow with the grid scale, but not with the field's
    // width ratio. The sum is truncated once, after the column position is added.
    const int x = static_cast<int>(static_cast<float>(memo.offsetX) * gridScale + static_cast<float>(columnX));
    const int y = static_cast<int>(static_cast<float>(memo.offsetY) * gridScale + static_cast<float>(rowTop));
    const int width = static_cast<int>(static_cast<float>(layer.width()) * gridScale * widthRatios[field]);
    const int height = static_cast<int>(static_cast<float>(layer.height()) * gridScale *
                                        static_cast<float>(baseRowHeight) / MemoRowUnits);
    return QRect(x, y, width, height);
}

} // namespace application
