// The grid's keys: the one road every key takes, the command keys with their fixed function-key
// fallbacks, the navigation keys, and the pending input that is confirmed before anything else
// changes the grid.

#include "core/base/pkeys.h"
#include "core/base/ptext_utils.h"
#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "paint/time_table_memo_manager.h"
#include "repeat_mode.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"
#include "time_table_view_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

enum class KeyCommand {
    Increment,
    Decrement,
    PrevEnteredKoma,
    NextEnteredKoma,
    TopPage,
    EndPage,
    UpOnePage,
    DownOnePage,
    Tick1,
    Tick2,
    NullCell,
};

struct CommandKey {
    const QString* shortcutId;
    int fallback;
    KeyCommand command;
};

// Compared in this order: the first row whose key or fallback matches acts.
// clang-format off
const CommandKey CommandKeys[] = {
    {&ShortcutInputIncrement,        Qt::Key_F4,  KeyCommand::Increment},
    {&ShortcutInputDecrement,        Qt::Key_F5,  KeyCommand::Decrement},
    {&ShortcutMoveToPrevEnteredKoma, Qt::Key_F6,  KeyCommand::PrevEnteredKoma},
    {&ShortcutMoveToNextEnteredKoma, Qt::Key_F7,  KeyCommand::NextEnteredKoma},
    {&ShortcutMoveTopPage,           Qt::Key_F8,  KeyCommand::TopPage},
    {&ShortcutMoveEndPage,           Qt::Key_F9,  KeyCommand::EndPage},
    {&ShortcutMoveUpOnePage,         Qt::Key_F10, KeyCommand::UpOnePage},
    {&ShortcutMoveDownOnePage,       Qt::Key_F11, KeyCommand::DownOnePage},
    {&ShortcutInputTick1,            Qt::Key_F1,  KeyCommand::Tick1},
    {&ShortcutInputTick2,            Qt::Key_F2,  KeyCommand::Tick2},
    {&ShortcutInputNullCell,         Qt::Key_F3,  KeyCommand::NullCell},
};

// The selection-extension commands have no fallback and no default key.
const struct {
    const QString* shortcutId;
    int arrow;
} ShiftMoveKeys[] = {
    {&ShortcutMoveShiftUp,    Qt::Key_Up},
    {&ShortcutMoveShiftDown,  Qt::Key_Down},
    {&ShortcutMoveShiftLeft,  Qt::Key_Left},
    {&ShortcutMoveShiftRight, Qt::Key_Right},
};
// clang-format on

// Only the key code is compared, so a key bound with a modifier never matches here. An entry
// without a key matches no key (a key the toolkit cannot name has code 0 too).
bool MatchesEntry(int key, const QString& shortcutId) {
    const int bound = PPrefInfo::Instance().ShortcutEntry(shortcutId).keyCode;
    return bound != 0 && key == bound;
}

// Decimal digits only, at most as large as a typed drawing number can be.
constexpr qint64 MaxDrawingNumber = 99999;

} // namespace

// --- The view's side ---------------------------------------------------------------------------------

void TimeTableView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        // Space is the hand-scrolling modifier and never reaches a cell.
        if (d->spaceHeld == 0 && d->middleButtonHeld == 0)
            QApplication::setOverrideCursor(Qt::OpenHandCursor);
        d->spaceHeld = 1;
        return;
    }
    RouteKeyPress(event);
}

void TimeTableView::keyReleaseEvent(QKeyEvent* event) {
    if (d->spaceHeld == 1) {
        d->spaceHeld = 0;
        if (d->middleButtonHeld == 0)
            QApplication::restoreOverrideCursor();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void TimeTableView::focusOutEvent(QFocusEvent* event) {
    const QPointer<QWidget> taker = QApplication::focusWidget();
    EndInput();
    // Finishing the input gives the grid the focus again; the widget that took it keeps it. Its
    // focus change ends in this handler once more, which then passes the event on.
    if (taker && taker != this && hasFocus()) {
        taker->setFocus(event->reason());
        return;
    }
    QTableView::focusOutEvent(event);
}

QStringList TimeTableView::KeyCommandIds() {
    QStringList ids;
    for (const CommandKey& key : CommandKeys)
        ids.append(*key.shortcutId);
    for (const auto& move : ShiftMoveKeys)
        ids.append(*move.shortcutId);
    return ids;
}

bool TimeTableView::RouteKeyPress(QKeyEvent* event) {
    if (d->memoManager->IsEditing()) {
        d->memoManager->KeyPressActiveMemo(event);
        return false;
    }
    const QModelIndex current = currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (current.column() < 0 || current.column() >= document->ColumnCount())
        return false;
    const QList<QModelIndex> selection = selectedIndexes();
    const bool wasPending = d->editor->InputPending();
    if (d->repeatMode->CanRelease(document->ColumnAt(current.column()), current.row()))
        d->HandleNavigationKey(event, current, selection);
    else
        d->HandleKey(event, current, selection);
    if (!wasPending && d->editor->InputPending() && !d->editor->InputCommitted())
        d->inputSelection = selection;
    return true;
}

void TimeTableView::EndInput() {
    d->ConfirmPendingInput(currentIndex());
    d->ForgetInput();
}

void TimeTableView::CommitPendingInput() {
    d->ConfirmPendingInput(currentIndex());
}

void TimeTableView::EndInputAndStoreTopLeftCell() {
    d->ConfirmPendingInput(currentIndex());
    StoreTopLeftCell();
}

// --- The private side --------------------------------------------------------------------------------

void TimeTableViewPrivate::HandleKey(QKeyEvent* event, const QModelIndex& current,
                                     const QList<QModelIndex>& selection) {
    const int key = event->key();
    // Shift steps up after an input only when the key did not need it: "*" is a shifted key.
    const bool shift = vask::IsShiftBeyondKey(key, event->modifiers());
    for (const CommandKey& row : CommandKeys) {
        if (key != row.fallback && !MatchesEntry(key, *row.shortcutId))
            continue;
        switch (row.command) {
        case KeyCommand::Increment:
            InputNextNumber(true);
            return;
        case KeyCommand::Decrement:
            InputNextNumber(false);
            return;
        case KeyCommand::Tick1:
            editor->FillSymbol(current, selection, vask::Tick1Token, key, shift);
            return;
        case KeyCommand::Tick2:
            editor->FillSymbol(current, selection, vask::Tick2Token, key, shift);
            return;
        case KeyCommand::NullCell:
            editor->FillNullCell(current, selection, key, shift);
            return;
        default:
            break;
        }
        // The editor sees the key first, which ends what it has pending; then the cursor moves.
        editor->InputKey(current, selection, key, false, false, false, QString());
        switch (row.command) {
        case KeyCommand::PrevEnteredKoma:
            MoveToPrevEnteredKoma();
            break;
        case KeyCommand::NextEnteredKoma:
            MoveToNextEnteredKoma();
            break;
        case KeyCommand::TopPage:
            MoveTopPage();
            break;
        case KeyCommand::EndPage:
            MoveEndPage();
            break;
        case KeyCommand::UpOnePage:
            MoveUpOnePage();
            break;
        default:
            MoveDownOnePage();
            break;
        }
        return;
    }
    if (HandleNavigationKey(event, current, selection))
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    editor->InputKey(current, selection, key, modifiers.testFlag(Qt::ControlModifier), shift,
                     modifiers.testFlag(Qt::AltModifier), event->text().trimmed());
}

bool TimeTableViewPrivate::HandleNavigationKey(QKeyEvent* event, const QModelIndex& current,
                                               const QList<QModelIndex>& selection) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = vask::IsShiftBeyondKey(key, modifiers);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        editor->InputKey(current, selection, key, false, false, false, QString());
        view->QTableView::keyPressEvent(event);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editor->InputKey(current, selection, key, modifiers.testFlag(Qt::ControlModifier), shift,
                         modifiers.testFlag(Qt::AltModifier), event->text().trimmed());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        editor->InputKey(current, selection, key, false, false, false, QString());
        MoveByArrowKey(key, shift);
        return true;
    default:
        break;
    }
    for (const auto& row : ShiftMoveKeys) {
        if (!MatchesEntry(key, *row.shortcutId))
            continue;
        editor->InputKey(current, selection, row.arrow, false, false, false, QString());
        MoveByArrowKey(row.arrow, true);
        view->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void TimeTableViewPrivate::ConfirmPendingInput(const QModelIndex& index) {
    if (!editor->InputPending() || editor->InputCommitted())
        return;
    const QList<QModelIndex> selection = inputSelection.isEmpty() ? view->SelectedIndexList() : inputSelection;
    // Down ends the input without moving the cursor: the view moves it, not the editor.
    editor->InputKey(index, selection, Qt::Key_Down, false, false, false, QString());
}

void TimeTableViewPrivate::ForgetInput() {
    editor->SetInputPending(false);
    editor->SetInputCommitted(false);
    inputSelection.clear();
}

void TimeTableViewPrivate::InputNextNumber(bool up) {
    const QModelIndex current = view->currentIndex();
    const LumoDocument* document = CurrentDocument();
    if (current.column() < 0 || current.column() >= document->ColumnCount())
        return;
    const int fieldId = document->ColumnAt(current.column()).fieldId;
    if (fieldId != vask::ActionFieldId && fieldId != vask::CellFieldId)
        return;
    const int defaultHead = PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum);
    for (const QList<QModelIndex>& group : editor->GroupSelectionByLayer(view->SelectedIndexList(), fieldId)) {
        const QModelIndex first = group.first();
        const int column = first.column();
        const int frame = first.row();
        QString text = QStringLiteral("1");
        const int above = vask::FindPrevFilledFrame(*document, column, frame, defaultHead);
        if (above >= 0) {
            const QString& value = document->CellValueAtColumn(column, above, 0, 0);
            if (vask::MatchesDigitPattern(value)) {
                bool fits = false;
                const qint64 number = value.toLongLong(&fits);
                // A longer row of digits than a number holds is past every drawing number.
                const qint64 held = fits ? number : MaxDrawingNumber + 1;
                text = QString::number(up ? std::min(held + 1, MaxDrawingNumber) : std::max(held - 1, qint64(0)));
            }
        }
        if (editor->InputPending()) {
            const int typed = document->CellValueAtColumn(column, frame, 0, 0).size();
            for (int i = 0; i < typed; ++i)
                editor->InputKey(first, group, Qt::Key_Backspace, false, false, false, QString());
        }
        for (const QChar digit : text)
            editor->InputKey(first, group, Qt::Key_0 + digit.digitValue(), false, false, false, QString(digit));
        editor->InputKey(first, group, Qt::Key_Return, false, false, false, QString());
    }
}

} // namespace application
