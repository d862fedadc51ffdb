#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace application {

// The file import and export commands. No state of its own: a caller constructs one on the stack
// and calls one operation. Dialogs and message boxes are shown here; the conversions are the free
// functions of formats/.
class Import {
public:
    // Import modes shared by every import: they decide the titles and the fields an import replaces.
    enum Mode {
        XdtsActionMode = 0,
        XdtsCellMode = 1,
        SxfActionMode = 2,
        SxfCellMode = 3,
    };

    virtual ~Import();

    // --- SXF sheet files ------------------------------------------------------------------------
    // Writes field 0 (mode 2) or 4 (mode 3) of the current time table; false when nothing was written.
    bool ExportSxfFile(const QString& path, int mode, QWidget* parent);
    // Reads field 0 (mode 2) or 4 (mode 3) into the current time table, or into a first one. A file
    // that cannot be opened, or is damaged or truncated, is refused with a box and changes nothing.
    bool ImportSxfFile(const QString& path, int mode, QWidget* parent);
    bool ImportSxfInActionFromOutside(const QString& path, QWidget* parent);
    bool ImportSxfInCellFromOutside(const QString& path, QWidget* parent);
    // Both return whether a path was chosen.
    bool SelectAndExportSxfFile(bool fromAction, QWidget* parent);
    bool SelectAndImportSxfFile(bool inAction, QWidget* parent);

    // --- Remap files ----------------------------------------------------------------------------
    bool CheckSelectionInActionOrCell(QWidget* parent);
    // Returns whether a path was chosen.
    bool SelectAndImportRemapFile(bool withDuration, QWidget* parent);
    // Pastes the file's values into the grid's current track from the first frame on; withDuration
    // first makes the time table exactly as long as the file's span.
    bool ImportRemapFile(const QString& path, bool withDuration, QWidget* parent);
    void ShowRemapLineError(int lineNumber, const QString& line, QWidget* parent);
    // Puts the values on the system clipboard as cell copy data of the time-table column and pastes
    // them through the grid at row; the clipboard keeps the copy data afterwards.
    bool PasteValuesViaClipboard(const QStringList& values, int column, int row);
};

} // namespace application
