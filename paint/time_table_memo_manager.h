#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QKeyEvent;
class QTableView;

namespace application {

class TimeTableMemo;

// Places and edits the hand-drawn memos that lie over the grid's cells, one canvas per memo. The
// manager keeps one canvas per memo of the table (which limits how many a user may add); placing,
// showing, highlighting and editing them arrive with the memo tools, so until then the canvases
// stay hidden and the grid's other calls only keep the state it hands over.
class TimeTableMemoManager : public QObject {
    Q_OBJECT
public:
    // The offsets are where the grid's viewport begins inside the view: the header sizes + 1.
    TimeTableMemoManager(int headerOffsetX, int headerOffsetY, QTableView* view);
    ~TimeTableMemoManager() override;

    bool CanAddMemo() const;
    bool IsEditing() const { return activeMemo != nullptr; }

    // Creates the canvas of the memo the cell already holds. It does not check CanAddMemo: the
    // grid's reload shows every memo of a table, the callers that add one check first.
    void AddMemo(int fieldId, int track, int inlineIndex, int frame);
    // Empties the cell's memo in the document and deletes its canvas, if it has one; not committed.
    void RemoveMemo(int fieldId, int track, int inlineIndex, int frame);
    // Whether a canvas is bound to the cell's memo.
    bool HasMemo(int fieldId, int track, int inlineIndex, int frame) const;
    // Deletes every canvas; the document is not touched.
    void ClearMemos();
    // The cell's memo becomes the edited one; its canvas is made when the cell has none yet and
    // the limit allows one. False when no canvas could be bound.
    bool StartEditing(int fieldId, int track, int inlineIndex, int frame);
    void FinishEditing();
    // The edited memo's own history; false when no memo is edited or it has no step to take.
    bool CanUndoActive() const;
    bool CanRedoActive() const;
    bool UndoActive();
    bool RedoActive();
    // A key the grid received while a memo is edited goes to that memo.
    void KeyPressActiveMemo(QKeyEvent* event);
    // Dims the other memos while one lies on the cell; nothing when none does.
    void HighlightMemoAt(int fieldId, int track, int inlineIndex, int frame);
    // Places every canvas over its cell again (after scrolling, reloading, hiding and zooming).
    void UpdateMemoPositions();

    // The pen chosen last in the memo tools; every memo edited later starts with it.
    void SetPenType(int type) { penType = type; }
    int PenType() const { return penType; }
    void SetPenSize(int size) { penSize = size; }
    int PenSize() const { return penSize; }
    void SetFontSize(int size) { fontSize = size; }
    int FontSize() const { return fontSize; }
    void SetPenColor(const QColor& colour) { penColor = colour; }
    QColor PenColor() const { return penColor; }
    // The background colour index of the edited memo's record; -1 when no memo is edited.
    int ActiveMemoColorType() const;
    // Not committed: the memo's editing ends in one commit.
    void SetActiveMemoColorType(int index);
    void ResizeActiveMemo(int width, int height);

    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }
    void SetAutoFillBackground(bool on) { autoFill = on; }
    bool IsAutoFillBackground() const { return autoFill; }
    // Grid rows at the zoom over rows at zoom 1.
    void SetZoom(double factor) { zoom = factor; }
    double Zoom() const { return zoom; }
    int MemoCount() const { return memos.size(); }
    QTableView* View() const { return view; }
    int HeaderOffsetX() const { return headerOffsetX; }
    int HeaderOffsetY() const { return headerOffsetY; }

private:
    QTableView* view;
    QList<TimeTableMemo*> memos;
    TimeTableMemo* activeMemo = nullptr;
    int headerOffsetX;
    int headerOffsetY;
    bool visible = false;
    bool autoFill = false;
    double zoom = 1.0;
    int penType = 0;
    int penSize = 1;
    int fontSize = 12;
    QColor penColor = Qt::black;
};

} // namespace application
