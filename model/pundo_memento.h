#pragma once

#include "pundo.h"
#include "pundo_manager.h"
#include "undo_state_bytes.h"

#include <QSharedPointer>

#include <limits>
#include <typeinfo>

namespace vask {

// Bytes of `before` that `after` does not share (storage an undo entry keeps alive on its own).
// The document's records have their own overloads (undo_state_bytes.h); other values count nothing
// beyond the entry's fixed cost.
template <typename T>
qint64 UndoDetachedBytes(const T& /*before*/, const T& /*after*/) {
    return 0;
}

// A snapshot entry: the whole state before and after one edit of a live object. The states are
// implicitly shared records, so consecutive entries share their common state and a snapshot costs
// only what the edit detached.
template <typename T>
class PUndoMemento : public PUndo {
public:
    // Fixed cost of an entry: the entry object and its three pointers.
    static constexpr int EntryBytes = 64;

    PUndoMemento(QSharedPointer<T> target, QSharedPointer<T> before, QSharedPointer<T> after)
        : target(std::move(target))
        , before(std::move(before))
        , after(std::move(after)) {
        // Measured once, at the push: `after` is then a fresh copy of the live object, so what
        // `before` does not share with it is what this entry alone keeps alive.
        qint64 bytes = EntryBytes;
        if (this->before && this->after)
            bytes += UndoDetachedBytes(*this->before, *this->after);
        size = int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
    }

    void Undo() override {
        if (target && before)
            *target = *before;
    }
    void Redo() override {
        if (target && after)
            *target = *after;
    }
    int Size() const override { return size; }
    void OnPushed() override {}
    QString TypeName() const override { return QString::fromLatin1(typeid(T).name()); }
    int Id() const override { return 0; }

    QSharedPointer<T> Before() const { return before; }
    QSharedPointer<T> After() const { return after; }

protected:
    QSharedPointer<T> target;
    QSharedPointer<T> before;
    QSharedPointer<T> after;

private:
    int size = EntryBytes;
};

// Chooses the states of the next entry of `history` for the live object. before: the after state
// of the last done entry (shared, so consecutive entries chain), a copy of the baseline while the
// history is empty, or the before state of the first entry when every entry is undone. after: a
// new copy of the live object.
template <typename T>
void SnapshotStates(const QSharedPointer<PUndoManager>& history, const T& live, const T& baseline,
                    QSharedPointer<T>& before, QSharedPointer<T>& after) {
    before.reset();
    if (history && history->Index() > 0) {
        if (auto* last = dynamic_cast<PUndoMemento<T>*>(history->Entry(history->Index())))
            before = last->After();
    } else if (history && history->Count() > 0) {
        if (auto* first = dynamic_cast<PUndoMemento<T>*>(history->Entry(1)))
            before = first->Before();
    }
    // An empty history starts from the baseline; so does a history holding entries of another
    // kind, which no owner builds.
    if (!before)
        before = QSharedPointer<T>::create(baseline);
    after = QSharedPointer<T>::create(live);
}

} // namespace vask
