#pragma once

#include "normal_print_drawer.h"

#include <QFont>
#include <QPen>
#include <QStringList>
#include <QVector>

class QPainter;
class QWidget;

namespace application {

// The three-second page layout with the large header block: one block of 72 frame rows per page,
// a fixed number of track columns per field (tracks beyond them go to further column groups,
// printed as slices), the grid bottom-aligned on the page and a summary page added to the run.
// The other compact layouts derive from it and change the header block, the row height or the
// number of blocks side by side.
class Sec3LPrintDrawer : public NormalPrintDrawer {
    Q_OBJECT

public:
    Sec3LPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);

    // pageImages: 0 prints (the summary page goes on the back of sheet 1), 1 writes page images.
    void Print(QPainter* painter, int timeTableIndex, int pageImages, int drawType) override;
    void SetupMetrics(QPainter* painter) override;
    void CountPages(int part, int* pages, int* slices) override;
    void PreparePart(int part, QPoint* memoExtent) override;
    void LayoutColumns() override;
    void ShiftColumns(int part, int dx) override;
    bool FitsOnPage(int part) override;
    void HeaderBlockHeight() override;
    // Called after each finished page; the page-image classes write the page there.
    virtual void SavePage(QPainter& painter, const QString& label, int drawType);
    virtual void PlaceGrid();

    // The summary page of the cut (scene and cut, drawing counts by layer, sign-offs, the work-slip
    // memo and the combined-cut slip); upside down unless upright, for the back of a sheet.
    void DrawSummaryPage(QPainter& painter, bool upright);
    // The distinct names of the field's first tracks, as many as the field has by default.
    QStringList TrackNamesForSummary(int fieldId) const;

protected:
    // Column layout, page range and vertical placement of the current time table.
    void LayoutPage();
    void DrawAllPages(QPainter* painter, int gap, bool pageImages, int drawType);
    void DrawPartPages(QPainter* painter, int part, int totalPages, int whiteBoard, int pagesBefore, int slices,
                       int gap, bool pageImages, int drawType);
    // The Auto layouts' PlaceGrid: the row height that fills the page below the header block.
    void FitRowHeight();
    // The six-second metrics (the base metrics with narrower columns and smaller long values).
    void SetupSec6Metrics(QPainter* painter);
    // The header block bottom of the large (390) or small (130) header.
    void FixedHeaderBlockHeight(int units);

    // The summary page's parts; each returns the y below what it drew.
    int DrawSceneCutBox(QPainter& painter, int top);
    void DrawTimeTableTitle(QPainter& painter, int top);
    int DrawCountTables(QPainter& painter, int top, int side);
    int DrawCountTotals(QPainter& painter, int top, int side);
    int DrawBracketRow(QPainter& painter, int top);
    int DrawSignOffTable(QPainter& painter, int top);
    int DrawSummaryMemo(QPainter& painter, int top, int bottom);
    int DrawSummarySlip(QPainter& painter, int top);
    int SummaryBlockLeft(int side) const;
    int S(float units) const;

    static constexpr int LargeHeaderUnits = 390;
    static constexpr int SmallHeaderUnits = 130;

    int blocksPerPage = 1;
    int actionCellSlots = 12;
    int soundSlots = 2;
    int cameraSlots = 3;
    int gridTopCandidate = 0;
    int leftover = 0;

    // Summary page drawing state.
    QPen summaryThinPen;
    QPen summaryThickPen;
    QFont summaryFont;
    QVector<int> summaryColumnWidths;
    int summaryWidthSum = 0;
    int summaryLeft = 0;
    int summaryRowHeight = 0;
};

// The three-second layout with the small header block and taller rows.
class Sec3SPrintDrawer : public Sec3LPrintDrawer {
    Q_OBJECT

public:
    Sec3SPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    void HeaderBlockHeight() override;
};

// The three-second layout with the normal header block and rows fitted to the free height.
class Sec3AutoPrintDrawer : public Sec3LPrintDrawer {
    Q_OBJECT

public:
    Sec3AutoPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    void HeaderBlockHeight() override;
    void PlaceGrid() override;
};

// Six seconds a page: two blocks of 72 rows side by side, fewer track columns per block.
class Sec6LPrintDrawer : public Sec3LPrintDrawer {
    Q_OBJECT

public:
    Sec6LPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    void SetupMetrics(QPainter* painter) override;
};

class Sec6SPrintDrawer : public Sec6LPrintDrawer {
    Q_OBJECT

public:
    Sec6SPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    void HeaderBlockHeight() override;
};

class Sec6AutoPrintDrawer : public Sec6LPrintDrawer {
    Q_OBJECT

public:
    Sec6AutoPrintDrawer(int pageWidth, int pageHeight, float scale, QWidget* parent);
    void HeaderBlockHeight() override;
    void PlaceGrid() override;
};

} // namespace application
