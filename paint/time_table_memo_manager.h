#pragma once

#include <QList>
#include <QObject>

class QKeyEvent;
class QTableView;

namespace application {

class TimeTableMemo;

// Places and edits the hand-drawn memos that lie over the grid's cells, one canvas per memo. The
// canvases arrive with the memo tools; until then the manager holds none, so there is nothing to
// place, highlight or edit, and the grid's calls only keep the state it hands over.
class TimeTableMemoManager : public QObject {
    Q_OBJECT
public:
    // The offsets are where the grid's viewport begins inside the view: the header sizes + 1.
    TimeTableMemoManager(int headerOffsetX, int headerOffsetY, QTableView* view);
    ~TimeTableMemoManager() override;

    bool CanAddMemo() const;
    bool IsEditing() const { return activeMemo != nullptr; }

    // Creates the canvas of the memo the cell already holds.
    void AddMemo(int fieldId, int track, int inlineIndex, int frame);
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
