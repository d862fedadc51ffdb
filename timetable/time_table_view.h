#pragma once

#include "paint/paint_core.h"

#include <QList>
#include <QModelIndex>
#include <QSharedPointer>
#include <QStringList>
#include <QTableView>

class QBoxLayout;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace application {

class EditTimeTable;
class ImagesNumDispWidget;
class RepeatMode;
class TimeTableMemoManager;
class TimeTableViewPrivate;

// The exposure-sheet grid of the main window: every frame of the current time table is a row,
// every display column of its layout a column. It reads the document when it paints and keeps no
// copy of cells. It owns the editing engine, the context menu, the repeat-mode state, the memo
// manager and the four status displays, and offers the operations through which the shell, the
// file commands, the clipboard and the tool windows act on the grid.
class TimeTableView : public QTableView {
    Q_OBJECT
public:
    explicit TimeTableView(QWidget* parent = nullptr);
    ~TimeTableView() override;

    // The model index at row frame, column column (not clamped).
    QModelIndex CellIndex(int column, int frame) const;
    QList<QModelIndex> SelectedIndexList() const;
    EditTimeTable* Editor() const;
    // Zoom in percent.
    int Scale() const;
    // Clamped to 20 .. 200 percent; the current cell stays current and is centred.
    void SetScale(int percent);

    // Rebuilds the grid from the current time table: cleans run marks cut by the table's ends,
    // applies hidden columns and rows and returns to the table's stored view position.
    void ReloadTimeTable();
    // Rebuilds the current time table's fields from the defaults (the menu's initialise command).
    void InitTimeSheet();
    // Leaves the sheet without time tables and the grid empty.
    void ClearTimeTables();
    void ShowHeadDummyRows(bool show);

    // The nearest editable cell at or left of (column, frame), scrolled to the top left and made
    // current; no current cell when there is none.
    void SetCurrentCell(int column, int frame);
    // Scrolls the same cell to the top left; the current cell and the selection stay.
    void ScrollToTopLeft(int column, int frame);
    // A time table just added starts at its first sheet frame, in the column shown at the left,
    // with that cell current: the place it took over from the table left may lie past its end.
    void StartAtFirstSheetFrame();
    // The current cell and the selection, moved down by rows (a change of the head dummy frames
    // moves every frame), are what the next reload shows again.
    void KeepCursorShifted(int rows);
    // The same, centred in the view; the horizontal scrolling is left as it is.
    void SetCurrentCellCentered(int column, int frame);
    // Clears the selection and makes exactly that cell current, scrolled into view.
    void SetCurrentCellAndScroll(int column, int frame);
    // Stores the display column and frame at the viewport's top left in the time table.
    void StoreTopLeftCell();
    // The display column and frame at the viewport's top left.
    void TopLeftCell(int* column, int* frame) const;

    void SelectIndexes(const QModelIndex& current, const QList<QModelIndex>& indexes);
    void SelectRange(const QModelIndex& current, int firstColumn, int lastColumn, int firstFrame, int lastFrame);
    // The current index is not changed.
    void SelectBlock(int firstColumn, int lastColumn, int firstFrame, int lastFrame);
    // Frames firstFrame .. firstFrame + count - 1 of the column, stopping at the last row.
    QList<QModelIndex> ColumnIndexes(int column, int firstFrame, int count) const;

    // Repaint requests for cells whose values changed.
    void RefreshCell(int column, int frame);
    void RefreshCellRange(int column, int firstFrame, int lastFrame);
    void RefreshIndexRange(const QModelIndex& topLeft, const QModelIndex& bottomRight);

    // Value 0 of the current cell in a main column of ACTION or CELL; otherwise empty.
    QString CurrentCellText() const;
    // False at the field's track limit.
    bool AddTrack(int fieldId, int index, bool renumber);
    // A field keeps its last track.
    void RemoveTrack(int fieldId, int index, bool renumber);

    // Places the four status displays in a row of their own under the caller's layout.
    void AddStatusWidgets(QBoxLayout* layout);
    // Adds the book strip and then the grid.
    void AddToLayout(QBoxLayout* layout);
    void SetBookInfoEnabled(bool on);
    // Re-renders the status texts (after a language switch) and the current value.
    void RefreshStatusWidgets();
    ImagesNumDispWidget* ImagesNumWidget() const;
    RepeatMode* RepeatState() const;
    TimeTableMemoManager* MemoManager() const;
    // Whether a time-table memo is being drawn on.
    bool IsMemoEditing() const;

    // --- Memos (time_table_view_memos.cpp) ----------------------------------------------------------
    // The current cell's memo becomes the edited one: the grid is frozen (no current cell, no
    // context menu, keys to the memo) and the cell is kept as the table's view position.
    void StartMemoEditing();
    // Unfreezes the grid, makes the kept cell current again and commits the drawing as one step.
    void FinishMemoEditing();
    // The edited memo's history; with no memo edited they do nothing and return false.
    bool CanUndoMemo() const;
    bool CanRedoMemo() const;
    bool UndoMemo();
    bool RedoMemo();
    // Dims the other memos while one lies on the current cell.
    void HighlightMemoAtCurrentCell();
    void SetMemosVisible(bool on);
    void SetMemoBackgroundVisible(bool on);
    // The background colour index of the edited memo; -1 when none is edited.
    int ActiveMemoColorType() const;

    // --- Keys and pending input ---------------------------------------------------------------
    // Every key of the grid goes this road; the ten-key pad and the frame displays send theirs
    // here too. True when the grid's key handling took the key; false when it went to the memo
    // being edited or there is no current cell.
    bool RouteKeyPress(QKeyEvent* event);
    // The commands the grid's own key table answers: the command keys and the selection moves.
    static QStringList KeyCommandIds();
    // Finishes and commits a value still being typed, then forgets the input (a new sheet, the
    // grid losing the focus).
    void EndInput();
    // Finishes and commits a value still being typed; the input stays marked as committed (before
    // undo and redo).
    void CommitPendingInput();
    // As CommitPendingInput, then stores the top-left cell in the time table (before another time
    // table becomes current).
    void EndInputAndStoreTopLeftCell();
    // Ends repeat editing without repeating.
    void ReleaseRepeatMode();

    // --- Layers ------------------------------------------------------------------------------------
    // The first and the last track of every field keep their main column; sub-columns always hide.
    // Hiding and showing are stored in the document too, so they last over a reload.
    void HideSelectedLayers();
    void HideAllLayers();
    void ShowSelectedLayers();
    void ShowAllLayers();
    void HideCellFields();
    void ShowCellFields();
    // The ACTION-to-CELL conversions of the whole sheet or the selection; one commit, the current
    // cell kept.
    void ConvertAllActionToCell();
    void ConvertActionToCell();

    // --- Clipboard ----------------------------------------------------------------------------------
    // The Edit menu's, the context menu's and the ten-key pad's copy, cut and paste. A value still
    // being typed is finished first. Copy changes nothing; cut commits once; paste commits once
    // when it wrote anything. Paste with one selected cell pastes the block there; with several it
    // repeats one copied layer over them.
    void CopySelection();
    void CutSelection();
    void PasteAtSelection();
    // The current cell's memo as memo copy data.
    void CopyMemo();

    // --- Cursor ----------------------------------------------------------------------------------
    // Moves the selected block up or down by its own height and takes the keyboard focus: after
    // a finished input the next run is selected.
    void MoveAfterInput(bool up);
    // The next or previous frame of the current column whose value, as shown, equals text; the
    // search goes round the table and never tests the current frame. Only in a main column of
    // ACTION or CELL; the main window is activated after a hit.
    void FindNext(const QString& text);
    void FindPrevious(const QString& text);

    // --- Cell drags (time_table_view_drag.cpp) ---------------------------------------------------
    // Fill frames lastFrame + 1 .. targetFrame of the column from the block firstFrame .. lastFrame
    // above them: repeated as it stands, or with its numbers counted up by one per repeat. Both go
    // through the clipboard's copy data, select firstFrame .. targetFrame with the target current
    // and commit once when they wrote anything.
    void DragFillCopy(int column, int targetFrame, int firstFrame, int lastFrame);
    void DragFillNumbered(int column, int targetFrame, int firstFrame, int lastFrame);

signals:
    void AppendTextToHeaderDirectionSignal(const QString& text);
    void TimeTableMemoEditingStarted();
    void ShowTenKeySignal(const QPoint& cellPos, const QPoint& globalPos);
    void RestoreTenKeySignal();

public slots:
    // The memo tools' choices; the manager keeps them for the memos edited next. They act on a
    // memo only while one is edited.
    void OnSetTimeTableMemoPenType(application::PaintCore::PaintPenType type);
    void OnSetTimeTableMemoPenColor(const QColor& colour);
    void OnSetTimeTableMemoPenSize(int size);
    void OnSetTimeTableMemoFontSize(int size);
    void OnChangeTimeTableMemoSize(int width, int height);
    // The edited memo's layers are rebuilt at the size its canvas was given.
    void OnSetTimeTableMemoSize();
    void OnSetTimeTableMemoColorType(int index);
    // Wipes the edited memo's drawing (its own undo brings it back).
    void OnResetTimeTableMemo();

    // Pops the context menu up at pos (viewport coordinates).
    void OnContextMenuRequested(const QPoint& pos);

    // Typing never jumps to a matching cell.
    void keyboardSearch(const QString& search) override;
    // A model reset empties the selection without a selection change; the displays are told here.
    void reset() override;

    // Mouse and wheel events on a memo not being drawn on go to the grid below it.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    // Only this view's own cell drags are taken.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // A cell the program makes current is the one selected cell, whatever modifier keys are held:
    // Ctrl is still down when Ctrl+Z puts the top-left cell back, and Qt would toggle it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Every writer asks for the cells it wrote to be repainted; the current value follows.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TimeTableViewPrivate;
    QSharedPointer<TimeTableViewPrivate> d;
};

} // namespace application
