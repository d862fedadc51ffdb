/*
 * A plain text editor with an undo history of its own. Changes are found by comparing the document
 * with the text last recorded, not by following single edits, so typing, pastes and drops share
 * one path. Keys record directly before and after themselves, while other changes are picked up by
 * a queued call. The applying flag keeps loading and history steps from being recorded as new
 * edits.
 */
#include "direction_text_edit.h"

#include "core/gui/pflash_label.h"
#include "core/gui/pmodal_seams.h"
#include "core/gui/ptap_and_hold.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "edit_do_command.h"
#include "model/lumo_constants.h"
#include "settings/pref_keys.h"
#include "timetable/input_text_dialog.h"

#include <QCursor>
#include <QFileDialog>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTapAndHoldGesture>
#include <QTextBlock>
#include <QUndoStack>

namespace application {

namespace {

constexpr int UrlEditWidth = 640;

// The modifiers must be Ctrl alone, apart from the keypad flag, so Ctrl+Shift+Z does not match.
bool IsCtrl(const QKeyEvent* event, int key) {
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

DirectionTextEdit::DirectionTextEdit(const QFont& font, int maxLineCount, QWidget* parent)
    : QPlainTextEdit(parent)
    , undoStack(new QUndoStack(this))
    , maxLineCount(maxLineCount) {
    const int language = vask::TextCatalogue::Instance().Language();
    // A language index without a bullet of its own falls back to the last one.
    bullet = vask::DirectionBullets.value(language, vask::DirectionBullets.constLast());
    setFont(font);
    QTextCharFormat format = currentCharFormat();
    format.setFont(font);
    setCurrentCharFormat(format);
    // Past this limit Qt drops lines from the start of the document. Setting it also turns off
    // Qt's own undo, which is why the editor needs a separate stack.
    document()->setMaximumBlockCount(maxLineCount);
    document()->setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DirectionTextEdit::OnContextMenuRequested);
    connect(document(), &QTextDocument::contentsChange, this, &DirectionTextEdit::OnContentsChange);
    grabGesture(Qt::TapAndHoldGesture);
    QTapAndHoldGesture::setTimeout(vask::TapAndHoldMilliseconds);
}

void DirectionTextEdit::LoadText(const QString& text) {
    applying = true;
    setPlainText(text.isEmpty() ? bullet : text);
    applying = false;
    // Read back from the document rather than taken from the argument, so it matches what the
    // editor really holds. The old steps are cleared because their positions belong to the
    // previous text.
    recordedText = document()->toRawText();
    undoStack->clear();
    moveCursor(QTextCursor::End);
}

void DirectionTextEdit::OnContentsChange() {
    if (applying || recordScheduled)
        return;
    // One edit can signal several times, and the flag folds these into one queued call. If a key
    // records first, that call finds no difference and does nothing.
    recordScheduled = true;
    QMetaObject::invokeMethod(this, &DirectionTextEdit::RecordPendingChanges, Qt::QueuedConnection);
}

void DirectionTextEdit::RecordPendingChanges() {
    recordScheduled = false;
    // The raw text has one character per line break, so an index into it is also a cursor
    // position.
    const QString text = document()->toRawText();
    if (text == recordedText)
        return;
    const int shorter = qMin(text.size(), recordedText.size());
    int head = 0;
    while (head < shorter && text.at(head) == recordedText.at(head))
        ++head;
    int tail = 0;
    // Stopping at shorter - head keeps the two ends from overlapping. "aa" to "aaa" gives head 2
    // and tail 0, so "a" is inserted at 2; "abcd" to "abXd" gives head 2 and tail 1, so "c" is
    // replaced by "X".
    while (tail < shorter - head && text.at(text.size() - 1 - tail) == recordedText.at(recordedText.size() - 1 - tail))
        ++tail;
    const QString removed = recordedText.mid(head, recordedText.size() - head - tail);
    const QString inserted = text.mid(head, text.size() - head - tail);
    recordedText = text;
    // push calls the command's redo at once, at a time when the text already holds the change.
    undoStack->push(new EditDoCommand(QTextCursor(document()), head, removed, inserted));
}

void DirectionTextEdit::ApplyHistory(bool undo) {
    // A change still waiting for its queued call becomes a step first, so undo takes back the
    // newest edit.
    RecordPendingChanges();
    applying = true;
    document()->setMaximumBlockCount(0);
    if (undo)
        undoStack->undo();
    else
        undoStack->redo();
    // The limit takes effect at once and may drop lines, so recordedText is read after it and
    // applying stays set until then.
    document()->setMaximumBlockCount(maxLineCount);
    applying = false;
    recordedText = document()->toRawText();
    ensureCursorVisible();
}

void DirectionTextEdit::keyPressEvent(QKeyEvent* event) {
    if (IsCtrl(event, Qt::Key_Z) || IsCtrl(event, Qt::Key_Y)) {
        ApplyHistory(event->key() == Qt::Key_Z);
        return;
    }
    // Keeps an earlier unrecorded change out of this key's step. Keys that leave the text alone,
    // such as the arrows, record nothing.
    RecordPendingChanges();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The line break and its bullet are one step.
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        cursor.insertBlock();
        // Alt+Enter starts a line without a bullet.
        if (!(event->modifiers() & Qt::AltModifier))
            cursor.insertText(bullet);
        cursor.endEditBlock();
        setTextCursor(cursor);
        ensureCursorVisible();
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
    RecordPendingChanges();
}

bool DirectionTextEdit::event(QEvent* event) {
    if (event->type() == QEvent::Gesture && isEnabled()) {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        if (QGesture* gesture = gestureEvent->gesture(Qt::TapAndHoldGesture);
            gesture != nullptr && gesture->state() == Qt::GestureStarted) {
            gestureEvent->accept(gesture);
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void DirectionTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click opens the menu instead of selecting a word.
    if (event->button() == Qt::LeftButton)
        OpenContextMenu(QCursor::pos());
}

void DirectionTextEdit::OnContextMenuRequested(const QPoint& /*pos*/) {
    OpenContextMenu(QCursor::pos());
}

void DirectionTextEdit::OpenContextMenu(const QPoint& globalPos) {
    // createStandardContextMenu leaves the menu to its caller, hence the delete below.
    QPointer<QMenu> menu = createStandardContextMenu();
    menu->addSeparator();
    menu->addAction(QStringLiteral("Paste URL"), this, &DirectionTextEdit::OnContextMenuPasteURL);
    menu->addAction(QStringLiteral("Paste Image Link"), this, &DirectionTextEdit::OnContextMenuPasteImageLink);
    menu->exec(vask::FlashLabelPos(globalPos));
    delete menu;
    RecordPendingChanges();
}

void DirectionTextEdit::OnContextMenuPasteURL() {
    InputTextDialog dialog(QStringLiteral("Paste URL"), QStringLiteral("URL"), QString(), UrlEditWidth, -1, false,
                           this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Closes off earlier changes, so the tag and any selection it replaces form one step.
    RecordPendingChanges();
    insertPlainText(vask::UrlTagOpen + dialog.Text() + vask::TagClose);
    RecordPendingChanges();
}

void DirectionTextEdit::OnContextMenuPasteImageLink() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    vask::FileDialogRequest request;
    request.kind = vask::FileDialogRequest::OpenFile;
    request.parent = this;
    request.caption = QStringLiteral("Paste Image Link");
    request.directory = prefs.LatestDir(LatestPathPasteImage);
    request.filter = QStringLiteral("Image Files (*.png *.jpg *.tga)");
    request.options = QFileDialog::DontUseNativeDialog;
    const QStringList paths = vask::ShowFileDialog(request);
    // A cancelled dialog leaves both the text and the remembered folder as they were.
    if (paths.isEmpty() || paths.first().isEmpty())
        return;
    prefs.SetLatestPath(LatestPathPasteImage, paths.first());
    RecordPendingChanges();
    insertPlainText(vask::ImageTagOpen + paths.first() + vask::TagClose);
    RecordPendingChanges();
}

} // namespace application
