/*
 * Keeps an undo history as a list of owned entries plus a position that counts the done ones. A
 * push cuts off the undone tail, evicts from the oldest end to make room and sets the position to
 * the end. Undo and redo only move the position and let the entry restore its state, so they free
 * nothing.
 */
#include "pundo_manager.h"

#include "pundo.h"

#include <limits>

namespace vask {

namespace {

// Multiplied in 64 bits and clamped to the int range: 2048 MB is 2147483648 bytes, one more than
// an int holds, and becomes 2147483647.
int MegabytesToBytes(int megabytes) {
    const qint64 bytes = qint64(megabytes) * 1048576;
    if (bytes > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return bytes < 0 ? 0 : int(bytes);
}

} // namespace

PUndoManager::PUndoManager(int memoryLimitMB, int maxEntries)
    : memoryLimitBytes(MegabytesToBytes(memoryLimitMB))
    , maxEntries(maxEntries) {}

PUndoManager::~PUndoManager() {
    Clear();
}

void PUndoManager::DestroyFrom(int first) {
    while (entries.size() > first)
        delete entries.takeLast();
}

bool PUndoManager::Push(PUndo* entry) {
    if (entry == nullptr)
        return false;

    DestroyFrom(position);

    // Summed in 64 bits: a few large entries must not wrap the total.
    qint64 sum = 0;
    for (const PUndo* done : qAsConst(entries))
        sum += done->Size();
    const qint64 incoming = entry->Size();
    // An entry larger than the whole memory budget pushes out all earlier ones and still joins,
    // because the memory test needs a non-empty list.
    while (entries.size() > maxEntries || (!entries.isEmpty() && sum + incoming > memoryLimitBytes)) {
        PUndo* oldest = entries.takeFirst();
        sum -= oldest->Size();
        delete oldest;
    }

    entries.append(entry);
    position = entries.size();

    emit HistoryChanged();
    entry->OnPushed();
    emit SomethingChanged();
    return true;
}

bool PUndoManager::Undo() {
    if (position <= 0)
        return false;
    // The last done entry sits at position - 1, so the step back comes first; Redo reads at
    // position and steps afterwards.
    --position;
    entries.at(position)->Undo();
    emit HistoryChanged();
    return true;
}

bool PUndoManager::Redo() {
    if (position >= entries.size())
        return false;
    entries.at(position)->Redo();
    ++position;
    emit HistoryChanged();
    return true;
}

bool PUndoManager::CanUndo() const {
    return Index() > 0;
}

bool PUndoManager::CanRedo() const {
    return Index() < Count();
}

int PUndoManager::Index() const {
    return position;
}

int PUndoManager::Count() const {
    return entries.size();
}

PUndo* PUndoManager::Entry(int index) const {
    if (index < 1 || index > entries.size())
        return nullptr;
    return entries.at(index - 1);
}

void PUndoManager::Clear() {
    DestroyFrom(0);
    position = 0;
    emit HistoryChanged();
}

} // namespace vask
