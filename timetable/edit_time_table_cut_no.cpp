/*
 * Turns one key press into edits of the drawing names in a column. Input splits the selection into
 * runs and InputOnRun handles the key on those in main columns; a first key goes through
 * BeginInput, which stores the old values in savedValues and may empty the run. Later keys change
 * the run's first frame only, until FinishInput settles the run and the frame below it. That
 * frame's value comes from ValueAfterRange or, for Delete, ValueAfterDelete; both can read
 * savedValues through ContinuationValue, so BeginInput has to run first. The pending flag that
 * tells first keys from later ones lives in the engine.
 */
#include "edit_time_table_cut_no.h"

#include "core/base/ptext_utils.h"
#include "core/prefs/pprefinfo.h"
#include "edit_time_table.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "time_table_view.h"

#include <QVector>

namespace application {

using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

constexpr int MaxTypedLength = 5;

// The commands whose keys end an input like an arrow does.
const QStringList NavigationEntries = {
    ShortcutMoveToPrevEnteredKoma, ShortcutMoveToNextEnteredKoma, ShortcutMoveTopPage,
    ShortcutMoveEndPage,           ShortcutMoveUpOnePage,         ShortcutMoveDownOnePage,
};

// The key bound to the command; an entry without a key matches no key.
bool IsBoundKey(int key, const QString& shortcutId) {
    const int bound = PPrefInfo::Instance().ShortcutEntry(shortcutId).keyCode;
    return bound != 0 && key == bound;
}

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    for (const QString& id : NavigationEntries) {
        if (IsBoundKey(key, id))
            return true;
    }
    return false;
}

int DefaultHeadDummyKomas() {
    return PPrefInfo::Instance().IntValue(AppDefaultHeadDummyKomasNum);
}

} // namespace

EditTimeTableCutNo::EditTimeTableCutNo(EditTimeTable* engine)
    : engine(engine) {}

EditTimeTableCutNo::~EditTimeTableCutNo() = default;

int EditTimeTableCutNo::CellId() const {
    return 0;
}

bool EditTimeTableCutNo::ShouldClearOnFirstKey(int, const QString&) const {
    return false;
}

void EditTimeTableCutNo::AfterRangeWritten(int, int, int) {}

bool EditTimeTableCutNo::IsPrintableText(const QString& text) {
    if (text.isEmpty())
        return false;
    // Whole code points are tested, because the two halves of a surrogate pair would each count as
    // unprintable. One unprintable code point rejects the entire text.
    for (const uint code : text.toUcs4()) {
        if (!QChar::isPrint(code))
            return false;
    }
    return true;
}

bool EditTimeTableCutNo::TypesOrErases(int key, const QString& text) {
    // Delete empties the run like a character, whatever text the platform gives it.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || IsPrintableText(text);
}

const QString& EditTimeTableCutNo::Value(int column, int frame) const {
    return CurrentDocument()->CellValueAtColumn(column, frame, 0, 0);
}

int EditTimeTableCutNo::LastRow() const {
    return CurrentDocument()->RowCount() - 1;
}

// Negative frames are clamped to 0 and a frame past the last row simply finds nothing, so callers
// can pass to + 1 or to + 2 without checking.
int EditTimeTableCutNo::FirstFilledFrame(int column, int frame) const {
    const int last = LastRow();
    for (int f = std::max(frame, 0); f <= last; ++f) {
        if (!Value(column, f).isEmpty())
            return f;
    }
    return -1;
}

bool EditTimeTableCutNo::Input(const QModelIndex&, const QList<QModelIndex>& selection, int key, const QString& text,
                               int fieldId) {
    if (selection.isEmpty())
        return engine->InputPending();
    const LumoDocument* document = CurrentDocument();
    // Read once before the loop: typing on the first run sets the pending flag, and without this
    // copy and the reset below a second run would skip BeginInput and neither be saved nor
    // emptied.
    const bool wasPending = engine->InputPending();
    bool result = false;
    for (const QList<QModelIndex>& run : engine->GroupSelectionByLayer(selection, fieldId)) {
        const int column = run.first().column();
        // Drawings are typed into main columns only; CELL's second sub-column holds moves.
        if (document->ColumnAt(column).inlineIndex != 0)
            continue;
        if (!wasPending)
            engine->SetInputPending(false);
        result = InputOnRun(column, run.first().row(), run.last().row(), key, text, fieldId);
    }
    return result;
}

bool EditTimeTableCutNo::InputOnRun(int column, int from, int to, int key, const QString& text, int fieldId) {
    const bool pending = engine->InputPending();
    if (!pending)
        BeginInput(column, from, to, key, text);
    const int id = CellId();
    // For a first key BeginInput has already applied the clearing rule. The input counts as
    // pending even when no character is left, so a following Return ends it through FinishInput.
    if (key == Qt::Key_Backspace) {
        engine->RemoveLastCharacter(engine->View()->CellIndex(column, from), 0, 0, id);
        engine->SetInputPending(true);
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (pending)
            FinishInput(column, from, to);
        else
            ConfirmSymbolAbove(column, from, to);
        return true;
    }
    if (IsNavigationKey(key)) {
        if (!pending)
            return false;
        FinishInput(column, from, to);
        return true;
    }
    // Outside ACTION a name can't start with 0: after "1" the key is appended, while on an empty
    // first frame it is ignored and starts no input.
    if (key == Qt::Key_0) {
        if (fieldId == vask::ActionFieldId || !Value(column, from).isEmpty()) {
            engine->AppendNumber(column, from, 0, 0, 0, MaxTypedLength, id);
            engine->SetInputPending(true);
        }
        return false;
    }
    if (key == Qt::Key_Delete) {
        if (pending)
            return false;
        DeleteRange(column, from, to);
        // A run that starts at the first frame or reaches the last row is committed here and
        // answers false, so the engine is not asked to commit and step. Other runs leave both to
        // the engine.
        const int first = vask::FirstFrameOffset(*CurrentDocument(), DefaultHeadDummyKomas());
        if (from == first || to == LastRow()) {
            engine->RefreshImagesNum(fieldId);
            DocumentHolder::CommitEdit();
            return false;
        }
        return true;
    }
    if (IsPrintableText(text) && (fieldId == vask::ActionFieldId || vask::IsAsciiDigit(unsigned(key)))) {
        engine->AppendText(column, from, 0, 0, text, MaxTypedLength, id);
        engine->SetInputPending(true);
    }
    return false;
}

void EditTimeTableCutNo::BeginInput(int column, int from, int to, int key, const QString& text) {
    const int end = std::min(to, LastRow());
    // The values are saved before ClearRange removes them; SavedDrawing later looks for the run's
    // former drawing in this list. The end is cut at the last row so no frame outside the document
    // is read.
    savedValues.clear();
    for (int frame = from; frame <= end; ++frame)
        savedValues.append(Value(column, frame));
    if (ShouldClearOnFirstKey(key, text))
        engine->ClearRange(column, from, end, 0, 0, CellId());
}

void EditTimeTableCutNo::ConfirmSymbolAbove(int column, int from, int to) {
    if (!PPrefInfo::Instance().BoolValue(AppIsEnterToConfirmSpecificSymbol))
        return;
    if (vask::IsTickOrNullCell(Value(column, from)))
        return;
    // The search starts above the run's first frame and a negative result means there is nothing
    // to repeat. Only the two tick marks and the null mark are repeated; a drawing name found
    // there leaves the run unchanged.
    const int above = vask::FindPrevFilledFrame(*CurrentDocument(), column, from, DefaultHeadDummyKomas());
    if (above < 0)
        return;
    const QString symbol = Value(column, above);
    TimeTableView* view = engine->View();
    const QModelIndex first = view->CellIndex(column, from);
    const QList<QModelIndex> run = view->ColumnIndexes(column, from, to - from + 1);
    const PPrefInfo& prefs = PPrefInfo::Instance();
    if (symbol == vask::Tick1Token)
        engine->FillSymbol(first, run, symbol, prefs.ShortcutEntry(ShortcutInputTick1).keyCode, false);
    else if (symbol == vask::Tick2Token)
        engine->FillSymbol(first, run, symbol, prefs.ShortcutEntry(ShortcutInputTick2).keyCode, false);
    else if (symbol == vask::NullCellToken)
        engine->FillNullCell(first, run, prefs.ShortcutEntry(ShortcutInputNullCell).keyCode, false);
}

void EditTimeTableCutNo::FinishInput(int column, int from, int to) {
    if (PPrefInfo::Instance().BoolValue(AppIsAutoComplete)) {
        // The order matters: the first frame is settled and the rest of the run emptied before
        // ValueAfterRange looks at them. Example: frame 9 shows "3", frame 10 held "4", frame 11
        // is empty, and "3" is typed on 10. Frame 10 becomes empty because it repeats "3", and
        // frame 11 receives the saved "4", so the frames below go on showing "4".
        const QString typed = TypedValue(column, from);
        engine->SetValueWithCurrentColor(column, from, 0, 0, typed, CellId());
        if (to > from)
            engine->ClearRange(column, from + 1, to, 0, 0, CellId());
        if (to < LastRow()) {
            // The frame after the run keeps its own font colour, since only its value is adjusted
            // and not by the user's typing.
            const int fontColorId = CurrentDocument()->CellFontColorIdAtColumn(column, to + 1, 0);
            engine->SetValue(column, to + 1, 0, 0, ValueAfterRange(column, from, to), CellId(), fontColorId);
        }
    }
    AfterRangeWritten(column, from, to);
    RefreshAfter(column, to + 1);
}

QString EditTimeTableCutNo::TypedValue(int column, int frame) const {
    if (!engine->InputPending() && !engine->Pasting())
        return QString("");
    const QString value = Value(column, frame);
    // Only plain values are dropped as repeats of what the frame above holds; any other value
    // stays even if it is the same.
    if (vask::IsPlainCellValue(value) && value == vask::RunHeadText(*CurrentDocument(), column, frame - 1, 0))
        return QString("");
    return value;
}

QString EditTimeTableCutNo::SavedDrawing() const {
    // Searched from the end, because the last value in the run is the one the frames below it were
    // showing.
    for (int i = savedValues.size() - 1; i >= 0; --i) {
        const QString& value = savedValues.at(i);
        if (vask::IsPlainCellValue(value) || vask::IsTickOrNullCell(value))
            return value;
    }
    return QString("");
}

// Proposes the value for frame to + 1. An empty start means the run now holds what is above it, so
// the saved drawing moves down unless the next frame has its own value. A tick or null mark at the
// start leaves the next frame's value as it is. Otherwise the next filled frame is looked up, and
// its value counts only if it stands directly after the run.
QString EditTimeTableCutNo::ContinuationValue(int column, int from, int to) {
    const QString start = Value(column, from);
    const bool nextIsRow = to + 1 <= LastRow();
    if (start.isEmpty()) {
        const QString saved = SavedDrawing();
        if (!nextIsRow)
            return saved;
        const QString& next = Value(column, to + 1);
        return !saved.isEmpty() && next.isEmpty() ? saved : next;
    }
    if (vask::IsTickOrNullCell(start))
        return nextIsRow ? Value(column, to + 1) : QString("");
    const int filled = FirstFilledFrame(column, to + 1);
    if (filled < 0)
        return QString("");
    // Copied, because the write below may empty the very cell that Value refers to.
    const QString before = Value(column, filled);
    // A later frame that repeats the new drawing would only repeat it: it goes.
    if (before == start)
        engine->SetValueWithCurrentColor(column, filled, 0, 0, QString(""), CellId());
    return filled == to + 1 ? before : QString("");
}

QString EditTimeTableCutNo::ValueAfterRange(int column, int from, int to) {
    if (to >= LastRow())
        return QString("");
    // What the run shows at its first frame after the rewrite. A continuation equal to it would be
    // a repeat, so it becomes empty.
    const QString held = vask::RunHeadText(*CurrentDocument(), column, from, 0);
    const QString continuation = ContinuationValue(column, from, to);
    if (!continuation.isEmpty())
        return vask::IsPlainCellValue(continuation) && continuation == held ? QString("") : continuation;
    const int filled = FirstFilledFrame(column, to + 1);
    if (filled < 0)
        return QString("");
    // With held "3", frames 13 and 14 empty and frame 15 holding "3", a run ending at 12 without a
    // continuation puts the null mark on frame 13. Any other later value leaves frame 13 empty.
    const QString& later = Value(column, filled);
    return vask::IsPlainCellValue(later) && later == held ? vask::NullCellToken : QString("");
}

QString EditTimeTableCutNo::ValueAfterDelete(int column, int from, int to) {
    // A copy taken before ContinuationValue, which can write to the document.
    const QString next = Value(column, to + 1);
    if (!PPrefInfo::Instance().BoolValue(AppIsAutoComplete))
        return next;
    const QString continuation = ContinuationValue(column, from, to);
    const QString above = vask::RunHeadText(*CurrentDocument(), column, from - 1, 0);
    if (!vask::IsPlainCellValue(above))
        return next.isEmpty() ? QString("") : continuation;
    if (!next.isEmpty())
        return next == above ? QString("") : continuation;
    // Here the next frame is empty, so the drawing after it decides. Example: frame 9 holds "3",
    // the deleted frame 10 held "4", 11 is empty and 12 holds "3". Frame 11 then gets "4", which
    // keeps the "3" on frame 12 from being a repeat. Were frame 12 "7", frame 11 would stay empty
    // and show "3".
    const int filled = FirstFilledFrame(column, to + 2);
    const QString later = filled < 0 ? QString("") : Value(column, filled);
    return later == above ? continuation : QString("");
}

void EditTimeTableCutNo::DeleteRange(int column, int from, int to) {
    if (to < LastRow()) {
        const int fontColorId = CurrentDocument()->CellFontColorIdAtColumn(column, to + 1, 0);
        engine->SetValue(column, to + 1, 0, 0, ValueAfterDelete(column, from, to), CellId(), fontColorId);
        // Starts one frame further down than in FinishInput, because frame to + 1 has just been
        // written through the engine.
        RefreshAfter(column, to + 2);
    }
    AfterRangeWritten(column, from, to);
}

void EditTimeTableCutNo::AdjustAfterRange(int column, int from, int to, bool checkNext) {
    if (to >= LastRow())
        return;
    const QString value = ValueAfterRange(column, from, to);
    // A value that no later frame follows, or that the next filled frame repeats, is not written.
    // An empty value skips this test and is always written.
    if (checkNext && !value.isEmpty()) {
        const int filled = FirstFilledFrame(column, to + 2);
        if (filled < 0 || Value(column, filled) == value)
            return;
    }
    const int fontColorId = CurrentDocument()->CellFontColorIdAtColumn(column, to + 1, 0);
    engine->SetValue(column, to + 1, 0, 0, value, CellId(), fontColorId);
}

void EditTimeTableCutNo::RefreshAfter(int column, int frame) {
    const int last = LastRow();
    if (frame > last)
        return;
    const int filled = FirstFilledFrame(column, frame);
    TimeTableView* view = engine->View();
    if (filled < 0) {
        view->RefreshCellRange(column, frame, last);
        return;
    }
    // With frame 13 and the next filled frame 20, frames 13 to 19 are repainted and the repeat is
    // released at 19. If frame itself is filled, nothing below it depends on the change.
    if (filled > frame) {
        view->RefreshCellRange(column, frame, filled - 1);
        engine->ReleaseRepeatAt(column, filled - 1);
    }
}

} // namespace application
