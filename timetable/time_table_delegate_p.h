#pragma once

#include "column_run_index.h"
#include "model/lumo_column.h"
#include "model/plumo_time_table_info.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QPointer>
#include <QSharedPointer>
#include <QStaticText>
#include <QVector>

class QPainter;
class QTableView;

namespace vask {
class LumoDocument;
}

namespace application {

class TimeTableModel;

// The settings the painter reads, once a paint.
struct PaintSettings {
    QColor background;
    bool onionSkin = false;
    QPen frame1;
    QPen frame2;
    QPen pale1;
    QPen paleDash1;
    QPen secondText;
    QPen text;
    bool upperCaseTrackNames = false;
    int pageCountType = 0;
    QVector<QColor> fontColors;

    static PaintSettings Read();
};

// What the painter needs of one display column during one paint, found on its first cell.
struct ColumnPaint {
    bool ready = false;
    vask::LumoColumn at;
    int trackCount = 0;
    bool lastColumn = false;
    // CELL main column: its track's sub-column is shown.
    bool subColumnShown = false;
    // The track's last column that can be seen: the last inline, or the main column while the
    // last inline is hidden.
    bool lastVisibleInline = false;
    int cellReplaceFrame = -1;
    int coordKind = 0;
    // CELL main column: the ACTION track of the same name, -1 when none.
    int matchingActionTrack = -1;
    int previousTrackCount = 0;
    // Null without a current time table, when every value is empty.
    const vask::PLumoKomaRows* rows = nullptr;

    // Per row of the paint's range, made on the first cell that asks.
    bool heldReady = false;
    QVector<int> heldStart;
    bool hyphenReady = false;
    QVector<int> hyphenStart;
    QVector<int> hyphenEnd;
};

// The text styles of the painter.
enum class TextStyle { Normal, Bold, White, Onion, Bar, Rep };

class TimeTableDelegatePrivate {
public:
    explicit TimeTableDelegatePrivate(QTableView* view);

    // A bracket around one paint of the view (or one cell painted outside such a bracket).
    void Begin(int firstRow, int lastRow, int topRow);
    void End();
    ColumnPaint& Column(int column);

    // The frame whose value is held at frame: the reference search FindRunStart with an empty
    // text, answered for the shown rows from one search a column.
    int HeldStart(ColumnPaint& column, int frame);
    // FindCellRun with "SYMBOL_HYPHEN": false (both -1) when there is no run.
    bool HyphenRun(ColumnPaint& column, int frame, int* start, int* end);

    // --- Painting steps (time_table_delegate_fields.cpp) -------------------------------------------
    void PaintCell(QPainter* painter, const QRect& rect, int column, int frame, bool selected);
    void PaintBackground(QPainter* painter, const QRect& r, int frame);
    void PaintFrameLines(QPainter* painter, const QRect& r, const ColumnPaint& c, int column, int frame);
    void PaintContent(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame);
    void PaintCutNumber(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame, const QString& text);
    void PaintMovePoint(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame, const QString& text);
    void PaintSound(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame, const QString& text);
    void PaintCamera(QPainter* painter, const QRect& r, ColumnPaint& c, int column, int frame);
    void PaintCameraWork(QPainter* painter, const QRect& r, int code, int n, int i, int frame, int column);
    void PaintCounter(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame, const QString& text);
    void PaintOnionSkin(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame, const QString& text);
    void PaintCellReplace(QPainter* painter, const QRect& r, const ColumnPaint& c, int frame);
    void DrawText(QPainter* painter, TextStyle style, const QRect& rect, const QString& text, int alignment,
                  const QFont& font, const QPen& pen);
    // One line in the painter's font and pen, laid out once and kept: the grid repeats few texts.
    void DrawLine(QPainter* painter, const QRect& rect, int alignment, const QString& text);

    // The model's font role of a cell (a default font where the model answers none).
    QFont FontOf(const ColumnPaint& c, int column, int frame) const;
    QPen ForegroundOf(const ColumnPaint& c, int frame) const;
    QString DisplayTextOf(const ColumnPaint& c, int column, int frame) const;

    QPointer<QTableView> view;
    const TimeTableModel* model = nullptr;
    ColumnRunIndex runIndex;
    static constexpr int MaxPreparedTexts = 4096;
    QHash<QString, QStaticText> texts;

    bool active = false;
    PaintSettings settings;
    const vask::LumoDocument* document = nullptr;
    QSharedPointer<vask::PLumoTimeTableInfo> table;
    int head = 0;
    int duration = 0;
    int rowCount = 0;
    int columnCount = 0;
    QColor sheetColor;
    int currentTable = -1;
    int previousRows = 0;
    int firstRow = 0;
    int lastRow = -1;
    int topRow = -1;
    QVector<ColumnPaint> columns;

private:
    void BuildHeld(ColumnPaint& column);
    void BuildHyphenRuns(ColumnPaint& column);
    int SingleHeldStart(const ColumnPaint& column, int frame);
    int SingleHyphenStart(const ColumnPaint& column, int frame);
    int SingleHyphenEnd(const ColumnPaint& column, int frame);
    bool IsKind(const ColumnPaint& column, int frame, ColumnRunIndex::Kind kind) const;
};

} // namespace application
