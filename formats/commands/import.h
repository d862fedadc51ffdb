#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace application {

// The file import commands; Export has the exports. No state of its own: a caller constructs one
// on the stack and calls one operation. Dialogs and message boxes are shown here; the conversions
// are the free functions of formats/.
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

    // The catalogue key of the import mode's title, and its text in the current language.
    static QString ImportTitleKey(int mode);
    static QString ImportTitle(int mode);
    // Whether the mode imports (or exports) an SXF file, and whether it is SXF's ACTION mode.
    static bool IsSxfMode(int mode) { return mode == SxfActionMode || mode == SxfCellMode; }
    static bool IsSxfActionMode(int mode) { return mode == SxfActionMode; }

    // --- Frame of every import ------------------------------------------------------------------
    // Empties the mode's fields of the current time table (inline 0, entry 0 of every row), or adds
    // a first time table "sheet1" and sets asNewDocument. column and frame receive the grid's
    // top-left visible cell.
    void PrepareImportTarget(int mode, bool& asNewDocument, int& column, int& frame);
    // Restores the view position, reloads the views and commits the import as one edit, or, for a
    // new document, takes it as the starting state and leaves the sheet not modified.
    // freeTextsBefore: the sheet's free texts before the import, which the edit's undo gives back
    // when the import replaced them.
    void FinishImport(bool asNewDocument, int column, int frame,
                      const QVector<QPair<QString, QString>>& freeTextsBefore);

    // --- XDTS exchange files --------------------------------------------------------------------
    // Reads and checks the file before the target is prepared: a file that cannot be read, holds no
    // JSON, lists no time table or does not fit in memory is refused with a box and changes nothing.
    bool ImportXdts(const QString& path, bool asNewDocument, bool intoCell, QWidget* parent);
    bool ImportXdtsFile(const QString& path, bool asNewDocument, bool inAction, bool rememberPath, QWidget* parent);
    // False when no path was chosen or the import failed.
    bool SelectAndImportXdtsFile(bool inAction, QWidget* parent);
    // Reads the painting program's result back from the exchange file (Export::ApplyToClipStudio
    // wrote it).
    bool ImportFromClipStudio(QWidget* parent);

    // --- SXF sheet files ------------------------------------------------------------------------
    // Reads field 0 (mode 2) or 4 (mode 3) into the current time table, or into a first one. A file
    // that cannot be opened, or is damaged or truncated, is refused with a box and changes nothing.
    bool ImportSxfFile(const QString& path, int mode, QWidget* parent);
    bool ImportSxfInActionFromOutside(const QString& path, QWidget* parent);
    bool ImportSxfInCellFromOutside(const QString& path, QWidget* parent);
    // Returns whether a path was chosen.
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
