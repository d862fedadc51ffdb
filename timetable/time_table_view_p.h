#pragma once

#include <QEvent>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <QWeakPointer>

class QKeyEvent;

namespace vask {
class PLumoTimeTableInfo;
struct SheetViewPosition;
} // namespace vask

namespace application {

class BookInfoWidget;
class CurValueDispWidget;
class CurrentFrameDispWidget;
class EditTimeTable;
class ImagesNumDispWidget;
class RepeatMode;
class SelectedFramesDispWidget;
class TimeTableContextMenu;
class TimeTableDelegate;
class TimeTableHeader;
class TimeTableMemoManager;
class TimeTableMimeData;
class TimeTableModel;
class TimeTableView;

// The grid's state and the work shared by its operations.
class TimeTableViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit TimeTableViewPrivate(TimeTableView* view);
    ~TimeTableViewPrivate() override;

    // The nearest column at or beside column (leftward: to the left) that is shown and selectable,
    // at frame clamped to the rows a cursor may reach; invalid when no column qualifies.
    QModelIndex NearestEditableIndex(int column, int frame, bool leftward) const;
    // Row heights and column widths from the model's size hints.
    void UpdateSectionSizes();
    // Shows and hides columns as the document marks them (every CELL column hidden while
    // "AppIsHideCellField" is on).
    void ApplyHiddenColumns();
    // Every sub-column hidden, every main column shown.
    void ShowMainColumnsOnly();
    void HideColumn(int fieldId, int track, int inlineIndex);
    void ShowColumn(int fieldId, int track, int inlineIndex);
    // Hides or shows the rows above row count, showing every other row.
    void SetHeadRowsHidden(int count);
    // Cleans the first and last rows of run marks that would start above the table or end below it.
    void CleanTableEnds();
    // Rebuilds the memo canvases from the cells that hold a memo.
    void RebuildMemos();
    // The displays of the value held at the current cell ("-" for none), of the current frame and
    // of the selection. While a memo is drawn they keep showing the cell it lies on and the
    // selection drawing began with: the frozen grid has no current cell then.
    void UpdateCurrentValue();
    void UpdateCurrentFrame();
    void UpdateSelectedFrames();
    // Repaints what a change of the cells from topLeft to bottomRight can change: a single cell as
    // it is; for a range of drawings the run it begins, down to the next drawing; for a range of a
    // block field the column's shown rows; and the cells of the same rows that show the changed
    // ones (the CELL layer named as an ACTION layer bolds its drawings, CELL's main column is
    // tinted where its sub-column holds a value).
    void UpdateChangedCells(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // A cell written at or above the current one may change the value held there. Shown on the
    // next turn of the event loop, once however many cells an edit writes.
    void OweCurrentValue();
    static constexpr QEvent::Type CurrentValueEvent = QEvent::Type(QEvent::User + 1001);
    // The posted events of the drags and of the current value.
    bool event(QEvent* event) override;
    // The horizontal scroll bar value that puts column at the left edge.
    int HorizontalValueOfColumn(int column) const;

    // --- The cursor each time table keeps -----------------------------------------------------------
    // The current cell and the selection in the time table on show, moved down by rowShift rows,
    // kept for it; an invalid current cell keeps nothing.
    void KeepCursor(int rowShift);
    // The current time table's kept cursor made current and selected again, when its cell is still
    // one the grid shows; false when there is none.
    bool RestoreCursor();
    // A table the grid has not shown yet starts at the place it keeps (taken over from the table
    // left), its top-left cell current, unless that cell lies in its dummy frames or past its end,
    // where a key would write outside the sheet: then at its first sheet frame in that column,
    // scrolled from that place only as far as it takes to show it.
    void StartAtTakenOverCell(const vask::SheetViewPosition& position);

    // --- Layers (time_table_view_layers.cpp) -------------------------------------------------------
    // A sub-column, or the main column of a track that is neither the first nor the last of its field.
    bool IsHideableColumn(int column) const;
    // The book strip and the memos follow the shown columns.
    void AfterVisibilityChange();

    // --- Pointer (time_table_view_mouse.cpp) -----------------------------------------------------
    // Zoom follows the pinch; while it runs the grid takes no cell interaction.
    void OnPinch(Qt::GestureState state, double totalScaleFactor);
    // Scrolls the grid while a drag point (viewport coordinates) lies at or past the viewport's
    // edge by margin; with extendSelection the selected block grows the same way, else the
    // selection that was there is selected again.
    void AutoScrollAtEdge(int margin, const QPoint& point, bool extendSelection);

    // --- Cell drags (time_table_view_drag.cpp) ----------------------------------------------------
    // Posted to itself when a SOUND or CAMERA block is dropped onto its own pressed cell: the
    // field's editor opens once the drag is over.
    static constexpr QEvent::Type SelfDropEvent = QEvent::Type(QEvent::User + 1000);
    // A held press at pos (view coordinates) on the current cell starts a cell drag.
    void OnTapAndHold(const QPoint& pos);
    // Runs the drag of the pressed cell and the selected indexes until it ends.
    void StartCellDrag(const QModelIndex& current, const QList<QModelIndex>& indexes);
    // The SOUND or CAMERA run (a head with id 0 and its hyphen frames) at index, selected.
    bool SelectRunAt(const QModelIndex& index);
    // What a drop at index does with the payload; false when it is refused and nothing changed.
    bool DropBlock(const TimeTableMimeData& data, const QModelIndex& index);
    bool DropEdge(const TimeTableMimeData& data, const QModelIndex& index);
    // The field's editor on the dropped block, as Return would open it.
    void OnSelfDrop();

    // --- Keys and pending input (time_table_view_keys.cpp) -------------------------------------
    // The configurable command keys, with their function-key fallbacks, then the navigation keys,
    // then the editor.
    void HandleKey(QKeyEvent* event, const QModelIndex& current, const QList<QModelIndex>& selection);
    // Tab, Return, the arrows and the selection-extension commands; false for any other key.
    bool HandleNavigationKey(QKeyEvent* event, const QModelIndex& current, const QList<QModelIndex>& selection);
    // A value typed and not yet committed is finished with Down for index (which does not move
    // the cursor) and committed once; the flags are left as they are.
    void ConfirmPendingInput(const QModelIndex& index);
    // Forgets the input: both editor flags cleared.
    void ForgetInput();
    // Types the next (up) or previous drawing number after the nearest drawn frame above into
    // every selected run of ACTION or CELL, and confirms it.
    void InputNextNumber(bool up);

    // --- Cursor moves (time_table_view_moves.cpp) ------------------------------------------------
    void MoveByArrowKey(int key, bool shift);
    void MoveSelectionBlock(bool up);
    void MoveShiftUp();
    void MoveShiftDown();
    void MoveShiftLeft();
    void MoveShiftRight();
    void MoveLeft();
    void MoveRight();
    // step -1 is left, +1 right.
    void ShiftSideways(int step);
    void MoveSideways(int step);
    QModelIndex NextColumnCells(int column, int step, int frame, const QList<QModelIndex>& selection,
                                QList<QModelIndex>* cells) const;
    void MoveTopPage();
    void MoveEndPage();
    void MoveUpOnePage();
    void MoveDownOnePage();
    void MoveToNextEnteredKoma();
    void MoveToPrevEnteredKoma();
    // Shown, selectable at frame and not hidden in the document.
    bool IsUsableColumn(int column, int frame) const;
    // The nearest usable column from column stepping by step (-1 or +1); -1 when none.
    int NearestUsableColumn(int column, int step, int frame) const;
    // Whether value 0 at frame, as the grid shows it, equals text.
    bool MatchesFindText(int column, int frame, const QString& text) const;

    TimeTableView* view;
    CurValueDispWidget* curValueWidget;
    CurrentFrameDispWidget* currentFrameWidget;
    SelectedFramesDispWidget* selectedFramesWidget;
    ImagesNumDispWidget* imagesNumWidget;
    BookInfoWidget* bookInfo = nullptr;
    TimeTableMemoManager* memoManager = nullptr;
    int spaceHeld = 0;
    int middleButtonHeld = 0;
    double handScrollX = 0;
    double handScrollY = 0;
    EditTimeTable* editor;
    TimeTableContextMenu* contextMenu;
    RepeatMode* repeatMode;
    int pinchStartScale = 0;
    bool pinchActive = false;
    QList<QModelIndex> pressSelection;
    // While the item view handles a press, the cell it makes current is not scrolled into view:
    // moved from under the pointer, the cell beside it would take the press, a hand's slight move
    // or the release. It is scrolled once the click is over (clickedCell).
    bool pressing = false;
    QPersistentModelIndex clickedCell;
    int lastTopRow = 0;
    // The selection the pending input was typed over: the input is finished on it even when the
    // selection has changed since (a programmatic move selects the new cell before the current
    // cell changes).
    QList<QModelIndex> inputSelection;
    bool currentValueOwed = false;
    // While the grid replaces its selection in steps (cleared, then the current cell, then the
    // rest), the selection display waits for the last step: it would show each step, and repaint
    // its boxes for each.
    int selectionDisplayHeld = 0;
    void HoldSelectionDisplay();
    void ReleaseSelectionDisplay();

    // What a time table showed of the cursor when the grid last left it or reloaded it: current
    // cell and selected rectangles (x columns, y rows) in its rows and display columns.
    struct KeptCursor {
        QWeakPointer<vask::PLumoTimeTableInfo> table;
        int column = -1;
        int row = -1;
        QVector<QRect> ranges;
    };
    QHash<const vask::PLumoTimeTableInfo*, KeptCursor> keptCursors;
    // The time table the rows and columns stand for; the document may already hold another one
    // current when a reload starts.
    QWeakPointer<vask::PLumoTimeTableInfo> shownTable;
    // The next reload shows what was kept for it rather than what the grid shows then.
    bool cursorKept = false;

    TimeTableModel* model = nullptr;
    TimeTableDelegate* delegate = nullptr;
    TimeTableHeader* header = nullptr;

public slots:
    void OnReloadTimeTable();
    // The track header's reload of the table on show, which stays scrolled where it is.
    void OnReloadShownTimeTable();
    void OnHorizontalScrollBarValueChanged(int value);
    void OnVerticalScrollBarValueChanged(int value);
    // The track header's layer signals.
    void OnSelectLayerKomas(int logicalIndex);
    void OnShowHideAfterFirstInline(int logicalIndex);
    void OnSetConvertedAeCopyDataToClipboard(int logicalIndex);
    void OnChangeLayerName(int logicalIndex);
    // The command ShortcutShowTimeTableContextMenu: the menu at the mouse cursor.
    void OnShowContextMenuAtCursor();
};

} // namespace application
