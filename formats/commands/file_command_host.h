#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace vask {
class LumoDocument;
}

namespace application {

// The file commands' one way into the running application: the held document and the commit of
// an edit, the shell (a new sheet, the time-table tabs, the white board, the working-file label),
// the grid and the header view. The application installs its implementation when it builds the
// main window, so this folder includes nothing of the shell. With none installed the imports do
// nothing and return false, and a load changes only the document.
class FileCommandHost {
public:
    virtual ~FileCommandHost();

    virtual vask::LumoDocument& Document() = 0;
    virtual void CommitEdit() = 0;
    // Commits an import, whose one undo step also gives back the sheet's free texts as they were
    // before it (freeTextsBefore) when it replaced them.
    virtual void CommitImport(const QVector<QPair<QString, QString>>& freeTextsBefore) = 0;

    // --- Application shell --------------------------------------------------------------------
    // A new document with one time table, as the menu's new command makes it.
    virtual void NewSheet() = 0;
    virtual void SetTimeTableEnabled(bool on) = 0;
    virtual void AppendSheetTab(const QString& name) = 0;
    virtual void SetCurrentTab(int index) = 0;
    virtual void SetCurrentTabText(const QString& text) = 0;
    virtual void RefreshWhiteBoard() = 0;
    // fileName without folder; empty shows none.
    virtual void ShowWorkingFileName(const QString& fileName) = 0;

    // --- Grid ------------------------------------------------------------------------------------
    // Whether the grid's selection starts in a main track (inline 0) of the ACTION or CELL field.
    virtual bool IsSingleMainColumnSelection() = 0;
    // The grid's current cell as time-table column and frame (row); false when there is none.
    virtual bool CurrentCell(int& column, int& frame) = 0;
    // The time-table column and frame of the grid's top-left visible cell.
    virtual void TopLeftCell(int& column, int& frame) = 0;
    // Makes the nearest editable cell of that column and frame current.
    virtual void SetCurrentCell(int column, int frame) = 0;
    // Pastes the clipboard's copy data at the time-table column and row; the caller commits.
    virtual void PasteAt(int column, int row) = 0;
    virtual void ReloadTimeTable() = 0;

    // --- Header ------------------------------------------------------------------------------------
    // Refreshes the header from the current sheet (and with it the time-table tabs).
    virtual void RefreshHeader() = 0;
    virtual void RebuildHeader() = 0;
};

// The installed host, or null. The caller keeps ownership; install null before destroying it.
FileCommandHost* CurrentFileCommandHost();
void SetFileCommandHost(FileCommandHost* host);

} // namespace application
