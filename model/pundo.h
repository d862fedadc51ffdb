#pragma once

#include <QString>

namespace vask {

// One step of an undo history. The history owns its entries; an entry restores a state of some
// live object when it is undone or redone.
class PUndo {
public:
    virtual ~PUndo() = default;

    // Puts the state before the edit back.
    virtual void Undo() = 0;
    // Puts the state after the edit back.
    virtual void Redo() = 0;
    // Bytes the entry counts against the history's memory limit.
    virtual int Size() const = 0;
    // Called by the history right after the entry joined it.
    virtual void OnPushed() {}
    virtual QString TypeName() const { return QStringLiteral("Unidentified"); }
    virtual int Id() const { return -1; }

protected:
    PUndo() = default;
    PUndo(const PUndo&) = default;
    PUndo& operator=(const PUndo&) = default;
};

} // namespace vask
