#pragma once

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
    void FinishEditing();
    // A key the grid received while a memo is edited goes to that memo.
    void KeyPressActiveMemo(QKeyEvent* event);
    // Dims the other memos while one lies on the cell; nothing when none does.
    void HighlightMemoAt(int fieldId, int track, int inlineIndex, int frame);
    // Places every canvas over its cell again (after scrolling, reloading, hiding and zooming).
    void UpdateMemoPositions();

    void SetVisible(bool on) { visible = on; }
    void SetAutoFillBackground(bool on) { autoFill = on; }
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
};

} // namespace application
