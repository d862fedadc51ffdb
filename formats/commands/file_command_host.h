#pragma once

#include <QString>

class QWidget;

namespace vask {
class LumoDocument;
}

namespace application {

// What the import commands reach in layers that do not stand yet: the process-wide document and
// the commit of an edit (the document holder), the application shell (grid enabling, time-table
// tabs, white board), the grid and the header view. The application installs one implementation
// at start-up. With none installed the commands import nothing and return false.
class ImportHost {
public:
    virtual ~ImportHost();

    virtual vask::LumoDocument& Document() = 0;
    virtual void CommitEdit() = 0;

    // --- Application shell --------------------------------------------------------------------
    virtual void SetTimeTableEnabled(bool on) = 0;
    virtual void AppendSheetTab(const QString& name) = 0;
    virtual void SetCurrentTab(int index) = 0;
    virtual void SetCurrentTabText(const QString& text) = 0;
    virtual void RefreshWhiteBoard() = 0;

    // --- Grid ------------------------------------------------------------------------------------
    // Whether the grid's selection starts in a main track (inline 0) of the ACTION or CELL field.
    virtual bool IsSingleMainColumnSelection() = 0;
    // The grid's current cell as time-table column and frame (row); false when there is none.
    virtual bool CurrentCell(int& column, int& frame) = 0;
    // The time-table column and frame of the grid's top-left visible cell.
    virtual void TopLeftCell(int& column, int& frame) = 0;
    // Pastes the clipboard's copy data at the time-table column and row, committed as one edit.
    virtual void PasteAt(int column, int row) = 0;
    virtual void ReloadTimeTable() = 0;

    // --- Header ------------------------------------------------------------------------------------
    virtual void RebuildHeader() = 0;
};

// The installed host, or null. The caller keeps ownership; install null before destroying it.
ImportHost* CurrentImportHost();
void SetImportHost(ImportHost* host);

} // namespace application
