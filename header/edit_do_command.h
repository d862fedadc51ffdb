#pragma once

#include <QString>
#include <QTextCursor>
#include <QUndoCommand>

namespace application {

// One change of the direction editor's text: at the position, the removed text was replaced by
// the inserted text. Pushing does nothing (the editor made the change already); undo and redo
// replace one by the other.
class EditDoCommand : public QUndoCommand {
public:
    EditDoCommand(const QTextCursor& cursor, int position, const QString& removed, const QString& inserted,
                  QUndoCommand* parent = nullptr);

    void undo() override;
    void redo() override;

private:
    // Replaces count characters at the position by the text; the cursor ends after it.
    void Replace(int count, const QString& text);

    QTextCursor cursor;
    QString inserted;
    QString removed;
    int position = 0;
    bool firstRedoDone = false;
};

} // namespace application
