#pragma once

class QWidget;

namespace vask {
class LumoDocument;
}

namespace application {

// What the import commands reach in layers that do not stand yet: the process-wide document and
// the commit of an edit (the document holder), the preparation and finish of an import target
// (shared with the XDTS import), and the grid (selection, current cell, paste of copy data). The
// application installs one implementation at start-up. With none installed the commands import
// nothing and return false.
class ImportHost {
public:
    virtual ~ImportHost();

    virtual vask::LumoDocument& Document() = 0;
    // Clears the mode's fields of the current time table, or adds a first time table (then
    // asNewDocument becomes true); column and frame receive the grid's top-left visible cell.
    virtual void PrepareImportTarget(int mode, bool& asNewDocument, int& column, int& frame) = 0;
    // Restores the view position, reloads the views and commits the import (or, for a new
    // document, takes it as the starting state).
    virtual void FinishImport(bool asNewDocument, int column, int frame) = 0;
    // Whether the grid's selection starts in a main track (inline 0) of the ACTION or CELL field.
    virtual bool IsSingleMainColumnSelection() = 0;
    // The grid's current cell as time-table column and frame (row); false when there is none.
    virtual bool CurrentCell(int& column, int& frame) = 0;
    // Pastes the clipboard's copy data at the time-table column and row, committed as one edit.
    virtual void PasteAt(int column, int row) = 0;
    virtual void CommitEdit() = 0;
};

// The installed host, or null. The caller keeps ownership; install null before destroying it.
ImportHost* CurrentImportHost();
void SetImportHost(ImportHost* host);

} // namespace application
