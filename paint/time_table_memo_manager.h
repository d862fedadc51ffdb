#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QKeyEvent;
class QTableView;

namespace vask {
class PLumoMemoInfo;
}

namespace application {

class TimeTableMemo;

// Owns the canvases of the hand-drawn memos that lie over the grid's cells, one per memo, keeps
// them on their cells while the grid scrolls, zooms and hides columns, masks what would cover the
// track header or lie left of the viewport, and runs the edit state: one memo at most is edited,
// the others are dimmed meanwhile. Sizes and offsets of memos are in layer pixels (grid pixels at
// zoom 1); nothing here commits: the grid commits once when an edit ends.
class TimeTableMemoManager : public QObject {
    Q_OBJECT
public:
    // Canvases a user may have on one table; a loaded table may hold more.
    static constexpr int MaxMemos = 30;
    // Size of a new memo unless the selection is larger in one direction, layer pixels.
    static constexpr int DefaultMemoWidth = 157;
    static constexpr int DefaultMemoHeight = 375;
    // A new CAMERA memo reaches down this many rows at most.
    static constexpr int CameraMemoMaxRows = 144;
    // Opacity in percent of the memos around a highlighted or edited one.
    static constexpr int DimmedOpacity = 40;

    // The header sizes + 1 the grid hands over; placing reads where the viewport begins instead,
    // since a hidden header's width is not where the viewport starts.
    TimeTableMemoManager(int headerOffsetX, int headerOffsetY, QTableView* view);
    ~TimeTableMemoManager() override;

    bool CanAddMemo() const;
    bool IsEditing() const { return activeMemo != nullptr; }
    // Cut and copy of a memo are always offered.
    bool CanCutOrCopyMemo(int fieldId, int track, int inlineIndex, int frame) const;

    // Gives the cell a new transparent memo and its canvas. width and height are the selection's
    // in layer pixels; a selection smaller than the default in both directions gets the default;
    // the memo never reaches past the last row; CAMERA memos are as wide as the column and lie on
    // their cell. Not committed: the caller starts editing the memo next.
    void CreateMemoPixmap(int fieldId, int track, int inlineIndex, int frame, int width, int height, int offsetX,
                          int offsetY);
    // Creates the canvas of the memo the cell already holds (it has a layer). It does not check
    // CanAddMemo: the grid's reload shows every memo of a table, the callers that add one check first.
    void AddMemo(int fieldId, int track, int inlineIndex, int frame);
    // Empties the cell's memo in the document and deletes its canvas, if it has one; not committed.
    void RemoveMemo(int fieldId, int track, int inlineIndex, int frame);
    // Whether a canvas is bound to the cell's memo.
    bool HasMemo(int fieldId, int track, int inlineIndex, int frame) const;
    // Deletes every canvas; the document is not touched.
    void ClearMemos();
    // The cell's memo becomes the edited one: every memo is shown, the others dimmed. False, and
    // nothing changes, when no canvas is bound to the cell.
    bool StartEditing(int fieldId, int track, int inlineIndex, int frame);
    // The display flags apply again and the edited memo leaves edit mode; the caller commits.
    void FinishEditing();
    // The edited memo's own history; false when no memo is edited or it has no step to take.
    bool CanUndoActive() const;
    bool CanRedoActive() const;
    bool UndoActive();
    bool RedoActive();
    // Wipes the current layer of the edited memo (one step of its history).
    void ResetActiveMemo();
    // A key the grid received while a memo is edited goes to that memo.
    void KeyPressActiveMemo(QKeyEvent* event);
    // Dims the other memos while one lies on the cell and memos are shown; with none there, every
    // memo is shown as the display flags say (a move between cells without memos, as typing down a
    // column makes, changes and repaints no memo).
    void HighlightMemoAt(int fieldId, int track, int inlineIndex, int frame);
    // Places every canvas over its cell again (after scrolling, reloading, hiding and zooming).
    void UpdateMemoPositions();
    // Places one canvas; moveOnly moves it without showing, hiding or masking it.
    void PlaceMemo(TimeTableMemo* memo, bool moveOnly);

    // The pen chosen last in the memo tools; each is passed on to the edited memo, if any.
    void SetPenType(int type);
    int PenType() const { return penType; }
    void SetPenSize(int size);
    int PenSize() const { return penSize; }
    void SetFontSize(int size);
    int FontSize() const { return fontSize; }
    void SetPenColor(const QColor& colour);
    QColor PenColor() const { return penColor; }
    // The background colour index of the edited memo's record; -1 when no memo is edited.
    int ActiveMemoColorType() const;
    // Not committed: the memo's editing ends in one commit.
    void SetActiveMemoColorType(int index);
    // The edited canvas takes the size (widget pixels) and is placed again; its layers follow with
    // ResizeActiveMemoLayers.
    void ResizeActiveMemo(int width, int height);
    // The edited memo's layers are rebuilt at its canvas size, the drawing kept.
    void ResizeActiveMemoLayers();

    void SetVisible(bool on);
    bool IsVisible() const { return visible; }
    void SetAutoFillBackground(bool on);
    bool IsAutoFillBackground() const { return autoFill; }
    // Grid rows at the zoom over rows at zoom 1; every canvas is scaled and placed again.
    void SetZoom(double factor);
    double Zoom() const { return zoom; }
    int MemoCount() const { return memos.size(); }
    TimeTableMemo* Memo(int index) const { return memos.value(index); }
    TimeTableMemo* ActiveMemo() const { return activeMemo; }
    // Position of the canvas that shows this very memo object (as read from the document); -1 when none.
    int IndexOfMemo(const vask::PLumoMemoInfo* memo) const;
    QTableView* View() const { return view; }
    int HeaderOffsetX() const { return headerOffsetX; }
    int HeaderOffsetY() const { return headerOffsetY; }

public slots:
    // The edited memo was moved or resized with the area-size tool.
    void OnSizeChanged();

private:
    TimeTableMemo* MemoOf(int fieldId, int track, int inlineIndex, int frame) const;
    bool IsColumnHidden(const TimeTableMemo* memo) const;
    void SetOpacityOfAll(int percent);

    QTableView* view;
    QList<TimeTableMemo*> memos;
    TimeTableMemo* activeMemo = nullptr;
    // The memos are dimmed around a highlighted one.
    bool highlighting = false;
    int headerOffsetX;
    int headerOffsetY;
    bool visible = false;
    bool autoFill = false;
    double zoom = 1.0;
    int penType = 0;
    int penSize = 1;
    int fontSize = 15;
    QColor penColor = Qt::black;
};

} // namespace application
