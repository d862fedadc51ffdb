#pragma once

#include <QList>
#include <QObject>

#include <memory>

namespace vask {

class PUndo;

// One undo history: entries oldest first and a current position that splits the done entries from
// the undone ones (the redo tail). Limits are an entry count and a memory budget; the oldest entries
// are dropped when a push would exceed them.
class PUndoManager : public QObject {
    Q_OBJECT

public:
    // memoryLimitMB is in megabytes (1048576 bytes).
    PUndoManager(int memoryLimitMB, int maxEntries);
    ~PUndoManager() override;

    // Takes ownership of the entry; false (and nothing changes) for a null entry. Drops the redo
    // tail, then evicts the oldest entries while the history holds more than the entry limit or
    // the memory limit would be passed. The count is checked before the new entry joins, so the
    // history may hold one entry more than the limit.
    bool Push(PUndo* entry);
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // Number of done entries (those before the current position).
    int Index() const;
    int Count() const;
    // 1-based; null outside 1..Count().
    PUndo* Entry(int index) const;
    void Clear();

    int MemoryLimitBytes() const { return memoryLimitBytes; }
    int MaxEntries() const { return maxEntries; }

signals:
    void HistoryChanged();
    void SomethingChanged();

private:
    void DestroyFrom(int first);

    QList<PUndo*> entries;
    int position = 0;
    int memoryLimitBytes = 0;
    int maxEntries = 0;
};

} // namespace vask
