#pragma once

#include <QPlainTextEdit>
#include <QString>

class QUndoStack;

namespace application {

// The editor of a time table's direction notes: plain lines, each new line opened with the UI
// language's bullet, at most a fixed number of lines. Its undo history (Ctrl+Z, Ctrl+Y) is its
// own and lives as long as the editor; every change of the text is recorded, one step per key
// or command.
class DirectionTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    DirectionTextEdit(const QFont& font, int maxLineCount, QWidget* parent = nullptr);

    // Shows the text (the bullet alone when it is empty), cursor at the end; not recorded.
    void LoadText(const QString& text);
    QUndoStack* UndoStack() const { return undoStack; }

public slots:
    void OnContextMenuRequested(const QPoint& pos);
    void OnContextMenuPasteURL();
    void OnContextMenuPasteImageLink();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Schedules the recording of a change that no key of ours made (a menu paste, a drop).
    void OnContentsChange();
    // Records what changed since the last record as one undo step: the text between the common
    // start and end of the old and the new text.
    void RecordPendingChanges();
    // Undo or redo with the line limit lifted, so a line the limit dropped comes back whole.
    void ApplyHistory(bool undo);
    void OpenContextMenu(const QPoint& globalPos);

    QUndoStack* undoStack = nullptr;
    QString bullet;
    int maxLineCount = 0;
    // The raw text as last recorded; a change is found by comparing against it.
    QString recordedText;
    bool recordScheduled = false;
    bool applying = false;
};

} // namespace application
