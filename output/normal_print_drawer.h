#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <array>

class QPaintDevice;
class QPainter;
class QWidget;

namespace vask {
class LumoDocument;
class PLumoMemoInfo;
class PProgressDialog;
class TextCatalogue;
} // namespace vask

namespace application {

// One label of a track's book texts, placed above the headings of a printed page.
struct BookTextItem {
    QString text;
    int x = 0; // top-left of the label's line
    int y = 0;
    int width = 0; // text width plus the box widening
    QBrush brush;
};

// The rows one part of a printed time table draws: the head-dummy part or the main part. Row tops
// are page coordinates; they and the book texts are moved by whole offsets from page to page.
struct PrintPart {
    QVector<int> rowTops;
    int firstRow = 0;         // time-table row of the first own row
    int rowCount = 0;         // own rows
    int firstOwnRowIndex = 0; // rows before it in rowTops belong to the other part
    // Rows of rowTops below the first or at or above the second limit are printed grey.
    std::array<int, 2> dummyRowLimits{{0, 0}};
    int frameNumberOffset = 0;
    QVector<QVector<BookTextItem>> bookTexts; // one list per track, in layout order
    int bookRightEdge = 0;
    int headingTop = 0;
    int partTop = 0; // moved with headingTop; the page breaking reads this one
};

// Six lists of column x (one per field id) and a seventh holding the closing x.
using ColumnGroup = QVector<QVector<int>>;

// Draws one time table of the current sheet page by page in the normal layout: the header block,
// the book texts, the headings, the grid with its numbers, the cell contents and the memos, cut into
// pages and slices under a clip window. It is the base of the other page layouts and the image
// outputs, which override the virtual operations below (keep their order) and read and change the
// metrics, so they are protected. One drawer serves one run; the document's current time table is
// switched for the run and restored at its end.
//
// Every position is an int truncated right after its own multiplication by the scale: the
// truncation decides where lines fall on the sheet.
class NormalPrintDrawer : public QObject {
    Q_OBJECT

public:
    // What a run draws (also the kinds of the image outputs).
    enum DrawType {
        FullPage = 0,        // printing and JPEG pages
        TransparentPage = 1, // the full page without its ground (PNG pages)
        InputLayer = 2,      // cell contents, texts and memos only
        BackgroundLayer = 3, // ground, frames, headers, headings, grid lines and numbers only
    };
    enum PartIndex { HeadDummyPart = 0, MainPart = 1 };

    // Page size in logical units (-1 x -1 for an image without a fixed page).
    NormalPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    ~NormalPrintDrawer() override;

    // Draws every page of that time table of the current sheet. The third argument is not used by
    // this layout.
    virtual void Print(QPainter* painter, int timeTableIndex, int pageImages, int drawType);
    // Announces a page; the printer starts a new sheet unless firstPage is set.
    virtual void NewPage(QPainter& painter, bool firstPage, int drawType);
    virtual void NextPage(QPainter& painter, int drawType);
    virtual void SetupMetrics(QPainter* painter);
    virtual void CountPages(int part, int* pages, int* slices);
    virtual void PreparePart(int part, QPoint* memoExtent);
    virtual void DrawMemosOnPage(QPainter* painter, int part, int group, int drawType);
    virtual void LayoutColumns();
    virtual void ShiftColumns(int part, int dx);
    virtual void ShiftRows(int part, int dy);
    virtual bool FitsOnPage(int part);
    virtual void HeaderBlockHeight();

signals:
    void NextPageSignal(QPainter& painter, bool firstPage);

protected:
    // --- Metrics and layout (normal_print_drawer.cpp) -------------------------------------------
    void SetupHeaderMetrics(float scale);
    // The direction text's line spacing and ascent on the device the run draws on (a picture when
    // null).
    void MeasureHeaderFont(const QPaintDevice* device);
    void SetupBookMetrics(float scale);
    void SetupGridMetrics(float rowFactor, float scale);
    void SetupPageRange();
    // Whether rows firstRow .. firstRow + count - 1 hold anything printed.
    bool PartHasContent(int firstRow, int count) const;
    void LayoutRows(int secondsPerPageOfLayout);
    // A memo layer at the size it is printed in a cell of the field.
    QImage ScaleMemoPixmap(const QImage& pixmap, int fieldIndex) const;
    int PartRowCount(int part) const;

    // The visible test of every grid painter, on inclusive edges.
    bool IsVisible(int left, int top, int right, int bottom) const;
    bool IsVisible(const QRect& box) const;
    // The half-visible rule: a text box cut by the clip's left or right edge (top or bottom edge
    // for the V form) is drawn centred in its visible part when that part is at least as wide as
    // the hidden one, and not at all otherwise.
    void DrawClippedText(QPainter* painter, const QRect& box, int flags, const QString& text) const;
    void DrawClippedTextV(QPainter* painter, const QRect& box, int flags, const QString& text) const;
    void DrawVisibleLine(QPainter* painter, const QPen& pen, int x1, int y1, int x2, int y2) const;

    // --- Header block (normal_print_drawer_header.cpp) --------------------------------------------
    void DrawSheetHeader(QPainter* painter, const QString& totalText, const QString& pageText, bool noFill,
                         int drawType);
    void DrawDirectionBlock(QPainter* painter, int drawType);
    void FillHeaderBackground(QPainter* painter, bool skip);
    void DrawHeaderFrame(QPainter* painter);
    void DrawHeaderTitles(QPainter* painter);
    void DrawHeaderValues(QPainter* painter, const QString& totalText, const QString& pageText);
    void DrawDirectionFrame(QPainter* painter);
    void DrawDirectionCaption(QPainter* painter);
    void DrawFontColorLegend(QPainter* painter);
    void DrawDirectionText(QPainter* painter);
    // The direction text exactly as the document keeps it.
    QString DirectionText() const;
    // The height its lines take on the page.
    int DirectionTextHeight() const;
    // How far down the header block of a fixed page may reach: the headings and rowsBelowHeader rows
    // still fit below it.
    int HeaderBlockLimit() const;
    // The lines of the direction text that a block of that height shows; when some are left out, the
    // last line shown says how many.
    QString DirectionLinesShown(const QString& text, double height, double lineSpacing) const;

    // --- Book texts, headings, grid, numbers, marks, memos (normal_print_drawer_grid.cpp) ----------
    void LayoutBookTexts(int part, int top);
    bool LayoutTrackBookTexts(int part, int field, int track, QVector<int>& rightEdges, int x, int& y, int& maxRight,
                              int& maxBottom);
    void DrawBookTexts(QPainter* painter, int part, int closingX, int drawType);
    void DrawHeadings(QPainter* painter, int group, bool noFill, int drawType);
    void FillHeadingBackground(QPainter* painter, int group, bool noFill);
    void DrawHeadingTexts(QPainter* painter, int group, bool noSoundTitle);
    void DrawRowBackgrounds(QPainter* painter, int part, int group, bool noShading, int drawType);
    void DrawGridLines(QPainter* painter, int part, int group, bool noCellTitleLine);
    void DrawRowLineBrokenInSound(QPainter* painter, int part, int group, int row);
    void DrawRowLine(QPainter* painter, int group, int dx, int y);
    bool SoundRowSeparatorVisible(int part, int field, int track, int row) const;
    void DrawFrameNumbers(QPainter* painter, int part, int group);
    void DrawCellReplaceMarks(QPainter* painter, int part, int group);
    void DrawPageBody(QPainter* painter, int part, int group, bool flag, int drawType);
    void FillPageBackground(QPainter* painter, bool fill, int drawType);
    void DrawWhiteBoardPageHeader(QPainter* painter, int pagesBefore, int drawType);
    void DrawWhiteBoardPage(QPainter* painter, int top, int drawType);
    QSize WhiteBoardImageSize() const;

    // --- Page breaking and the page loop (normal_print_drawer_pages.cpp) ---------------------------
    QPoint MemoExtent(int part) const;
    void ShiftBookTextsX(int part, int dx);
    void ShiftBookTextsY(int part, int dy);
    bool StepPage(int part, int dyBooks, QPoint* memoExtent, int dyRows);
    bool FindPageBreak();
    void DrawPages(QPainter* painter, int part, int totalPages, int pagesBefore, int slices, int drawType);

    // --- Cell contents (normal_print_drawer_cells.cpp) ---------------------------------------------
    void DrawCellContents(QPainter* painter, int part, int group, bool plainSoundStart);
    void DrawAttentionMarks(QPainter* painter, int part, int group);
    void DrawActionField(QPainter* painter, int part, int group);
    void DrawCellField(QPainter* painter, int part, int group);
    void DrawSoundField(QPainter* painter, int part, int group, bool plainStart);
    void DrawCameraField(QPainter* painter, int part, int group);
    void DrawCellText(QPainter* painter, int part, int group, int field, int columnIndex, int rowIndex,
                      const QString& text);
    void DrawContinuationLine(QPainter* painter, int part, int group, int field, int columnIndex, int rowIndex);
    void FillCellRect(QPainter* painter, int group, int field, int columnIndex, int rowTop, const QColor& colour);
    void DrawVerticalText(QPainter* painter, const QRect& rect, int rows, int top, const QString& text);
    void DrawSoundRunLine(QPainter* painter, int group, int field, int columnIndex, int rowTop, bool atStart,
                          bool thick, const QColor& colour);
    void DrawCameraMark(QPainter* painter, const QRect& box, int code, int runLength, int index);
    void DrawCameraWorkLabel(QPainter* painter, const QRect& rect, int frame, int runStart, int runEnd, bool show,
                             int code);

    // --- Shared small helpers ----------------------------------------------------------------------
    vask::LumoDocument& Document() const;
    // The cell box of a track column in a row of the part.
    QRect CellBox(int group, int field, int columnIndex, int rowTop) const;
    // Tracks of the field printed in the group's columns.
    int PrintedColumnCount(int group, int field) const;
    // The track a column of the group shows.
    int TrackOfColumn(int group, int field, int columnIndex) const;
    // The indexes [first, last) of the part's rows that may touch the clip window.
    void RowsNearClip(int part, int* first, int* last) const;
    int FrameOfRow(int part, int rowIndex) const;
    int ClosingX(int group) const;
    QColor FontColor(int fontColorId) const;
    // Where the first layer of a cell memo (it has one) is printed, at the size ScaleMemoPixmap gives.
    QRect MemoPlacement(const vask::PLumoMemoInfo& memo, int field, int columnX, int rowTop) const;

    // --- Page ---------------------------------------------------------------------------------------
    vask::PProgressDialog* progress = nullptr;
    const vask::TextCatalogue& texts;
    float scale = 1.0f;
    int pageWidth = 0; // pixels
    int pageHeight = 0;
    // Printed pages and page pictures; a continuous picture grows with what it holds instead.
    bool fixedPage = true;
    // The fewest frame rows a fixed page keeps below the header block; a direction text or header
    // memo that would leave fewer is cut to the block that leaves them.
    int rowsBelowHeader = 0;
    int marginWidth = 0;
    int marginHeight = 0;
    int gridLeft = 0;
    int contentRight = 0;
    int contentBottom = 0;
    int secondsPerPage = 3;
    bool printFlag = true;
    int baseRowHeight = 15;
    int textGap = 0;
    float cellOpacityFactor = 1.0f;
    int secondsShading = 1;
    QColor backgroundColor;
    int whiteBoardGap = 0;

    // --- Settings of the run (read by SetupMetrics) ---------------------------------------------------
    QVector<QColor> fontColors;
    int pageCountType = 2;
    bool upperCaseTrackNames = false;
    int defaultHeadDummyKomas = 24;
    QString logoPath;

    // --- Grid metrics -----------------------------------------------------------------------------
    float gridScale = 0.8f;
    int rowHeight = 0;
    std::array<int, 6> columnWidths{};
    std::array<float, 6> widthRatios{{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}};
    std::array<int, 2> headingRowHeights{};
    int headingBlockHeight = 0;
    int headingTextSize = 0;
    int otherValueTextSize = 0;
    int actionTextSize = 0;
    int cellTextSize = 0;
    int longActionTextSize = 0;
    int longCellTextSize = 0;
    int frameNumberTextSize = 0;
    int secondNumberTextSize = 0;
    int cameraLabelTextSize = 0;
    // First heading row, second heading row, first frame row.
    std::array<int, 3> headingRowTops{};

    // --- Header metrics ---------------------------------------------------------------------------
    float headerScale = 1.0f;
    std::array<int, 12> headerX{};
    int headerRight = 0;
    std::array<int, 4> headerY{};
    int headerTitleTextSize = 0;
    int headerSheetCaptionTextSize = 0;
    int headerValueTextSize = 0;
    int headerLegendTextSize = 0;
    int directionCaptionTextSize = 0;
    // Drawn at its own size times the scale; headerLineSpacing is its line spacing at its own size,
    // the pitch of the direction lines, and headerAscent the first baseline's depth.
    QFont headerFont;
    double headerLineSpacing = 0;
    double headerAscent = 0;
    int minDirectionHeight = 0;
    int headerInset = 0;
    int headerUnit = 0;
    int legendRowHeight = 0;
    int headerBlockBottom = 0;
    // The direction text or header memo was taller than the block the page leaves them; what does not
    // fit is cut off, and a cut text ends in a line that says so.
    bool headerCut = false;
    // The height below the direction caption that the lines of a cut text fill.
    int directionRoom = 0;

    // --- Book metrics -----------------------------------------------------------------------------
    QFont bookFont;
    int bookInset = 0;
    int bookBoxHeight = 0;
    int bookWidening = 0;
    int bookRightGap = 0;
    int bookLinePitch = 0;
    float bookTickHeight = 0.0f;

    // --- Pens -----------------------------------------------------------------------------------
    QPen blockFramePen;
    QPen whiteBoardFramePen;
    QPen headerFramePen;
    QPen headerThinPen;
    QPen headerTextPen;
    QPen headerCaptionPen;
    QPen runPen;
    QPen cellLinePen;
    QPen soundLinePen;
    QPen sixFramePen;
    QPen replacePen;
    QPen labelPen;
    QPen gridTextPen;
    QPen holdPen;
    float holdHalfWidth = 0.0f;

    // --- Clip window and page state ---------------------------------------------------------------
    int gridOriginX = 0;
    int gridWidth = 0;
    int gridBottom = 0;
    int clipLeft = 0;
    int clipRight = 0;
    int nextSliceX = 0;
    int clipTop = 0;
    int clipBottom = 0;
    int rowBreak = 0;
    int bookBreak = 0;
    int rowAreaTop = 0;
    int gridTop = 0;
    std::array<int, 2> headingRowList{};

    // --- Layout -----------------------------------------------------------------------------------
    QVector<ColumnGroup> columnGroups;
    std::array<PrintPart, 2> parts;

private:
    // The page loop of one part. With a painter it draws the pages; without one it only counts them
    // into *pageCount (pages of the last slice) and *sliceCount, and undoes its row and book moves.
    void RunPageLoop(QPainter* painter, int part, int totalPages, int pagesBefore, int slices, int drawType,
                     int* pageCount, int* sliceCount);
    void DrawOnePage(QPainter* painter, int part, int totalPages, const QString& label, int drawType);
};

} // namespace application
