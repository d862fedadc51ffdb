#pragma once

#include <QString>

class QWidget;

namespace application {

// The file export commands, and the round trip through the painting program that starts with an
// export. No state of its own: a caller constructs one on the stack and calls one operation.
// Dialogs and message boxes are shown here; the conversions are the free functions of formats/.
class Export {
public:
    // "MenuSelectAndExportFromCell" for CELL, else "MenuSelectAndExportFromAction".
    static QString TitleKey(bool forCell);

    // --- XDTS exchange files --------------------------------------------------------------------
    // Writes the current time table: fields 0, 3, 5, or for CELL 3, 4, 5.
    bool WriteXdtsFile(const QString& path, bool forCell, bool writeCellAsField0, QWidget* parent);
    bool ExportXdtsFile(const QString& path, bool fromAction, bool rememberPath, bool writeCellAsField0,
                        QWidget* parent);
    // False when no path was chosen or writing failed.
    bool SelectAndExportXdtsFile(bool fromAction, QWidget* parent);
    // One file per sheet into a new time-stamped folder below the chosen one; false only when no
    // folder was chosen.
    bool LumpExportXdts(bool fromAction, QWidget* parent);
    // Asks for the painting program's executable; whether one was chosen.
    bool SelectClipStudioPath(QWidget* parent);
    // Writes the exchange file and starts the painting program with it. Asks for the program first
    // when none is set; says so when it cannot be started. Import::ImportFromClipStudio reads the
    // result back.
    bool ApplyToClipStudio(QWidget* parent);
    // Runs the cut-name format dialog of the CELL export; on OK stores the format. Whether OK was
    // pressed.
    bool EditXdtsForCellCutNameFormat(QWidget* parent);

    // --- SXF sheet files ------------------------------------------------------------------------
    // Writes field 0 (Import::SxfActionMode) or 4 (Import::SxfCellMode) of the current time table;
    // false when nothing was written.
    bool ExportSxfFile(const QString& path, int mode, QWidget* parent);
    // Returns whether a path was chosen.
    bool SelectAndExportSxfFile(bool fromAction, QWidget* parent);
};

} // namespace application
