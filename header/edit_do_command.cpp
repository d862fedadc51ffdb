/*
 * Keeps both texts of one edit and swaps them at a fixed position; undo and redo differ in which
 * text is selected and which is written.
 */
#include "edit_do_command.h"

namespace application {

EditDoCommand::EditDoCommand(const QTextCursor& cursor, int position, const QString& removed, const QString& inserted,
                             QUndoCommand* parent)
    : QUndoCommand(parent)
    , cursor(cursor)
    , inserted(inserted)
    , removed(removed)
    , position(position) {}

void EditDoCommand::undo() {
    Replace(inserted.size(), removed);
}

void EditDoCommand::redo() {
    if (!firstRedoDone) {
        firstRedoDone = true;
        return;
    }
    Replace(removed.size(), inserted);
}

void EditDoCommand::Replace(int count, const QString& text) {
    cursor.setPosition(position);
    // Keeping the anchor selects the old text, so insertText overwrites it; with a count of 0 it
    // just inserts.
    cursor.setPosition(position + count, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

} // namespace application
