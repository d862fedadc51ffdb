#pragma once

#include "core/prefs/shortcut_key_entry.h"

#include <QObject>
#include <QVector>

class QColor;
class QLineEdit;
class QPushButton;

namespace vask {

class PDispTableWidget;
class PShortcutKeyEditDialog;

// State of the shortcut key editor: the working copy of the entries, one per table row, and the
// key captured but not yet bound.
class PShortcutKeyEditDialogPrivate : public QObject {
    Q_OBJECT

public:
    explicit PShortcutKeyEditDialogPrivate(PShortcutKeyEditDialog* dialog);

    // Entries of kinds AnyKey, ModifiedKey, PlainKey and Heading, in source order; fixed keys are
    // never listed, so they are neither shown, changed nor counted as conflicts.
    void LoadEntries(const QVector<ShortcutKeyEntry>& source);
    void FillTable();
    void RefreshRow(int row);
    void ClearCapture();
    // The first row other than the skipped one whose entry has the key code; -1 when none.
    int FindOtherRowWithKey(int keyCode, int skippedRow) const;
    void Capture(int keyCode);
    void SetKeyEditColor(const QColor& color);
    // The first row that is not a heading (0 when there is none).
    int FirstCommandRow() const;

    // Drops a captured key that is not bound yet and gives the focus back to the table; false when
    // there is none.
    bool DropUnboundCapture();

    PShortcutKeyEditDialog* dialog;
    int pendingKey = 0;
    // A key was captured and neither bound nor dropped since.
    bool captureUnbound = false;
    QVector<ShortcutKeyEntry> entries;
    PDispTableWidget* functionTable = nullptr;
    QLineEdit* keyEdit = nullptr;
    QPushButton* bindButton = nullptr;
    QLineEdit* assignedEdit = nullptr;

public slots:
    void OnFunctionTableCurrentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void OnBindButtonClicked();
    void OnInitShortcutKeyClicked();
};

} // namespace vask
