// Typing into the grid through real key events: the editor's rules for ACTION and CELL with both
// typing settings on and off, the symbol keys, Delete, the command keys with their fallbacks, and
// the pending input that is committed exactly once whatever ends it.

#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "model/cell_runs.h"
#include "settings/command_ids.h"
#include "timetable/edit_time_table.h"
#include "typing_test_support.h"

#include <QCursor>
#include <QGuiApplication>

using namespace application;
using gridtest::CommitCount;
using gridtest::ScopedSetting;
using gridtest::TypingGrid;

namespace {

// Both names are used twice: by the ScopedSetting guards inside the tests and by cleanup(), which
// sets the two preferences to false again after every test.
const QString AutoComplete = QStringLiteral("AppIsAutoComplete");
const QString EnterToConfirm = QStringLiteral("AppIsEnterToConfirmSpecificSymbol");

// Both settings as a table column: "--", "A-", "-E", "AE".
void AddSettingRows(const char* name, const QString& field, const QString& cells, int from, int to, const QString& keys,
                    const QStringList& expected, const QList<int>& commits, const QStringList& selections) {
    // The order is fixed, because a list of four values in typing_data() is indexed by it. A list
    // like {2, 2, 1, 1} varies with "E", while {x, y, x, y} varies with "A". typing() decodes the
    // same strings by position: character 0 is auto-complete, character 1 is Enter to confirm.
    const QStringList combos = {QStringLiteral("--"), QStringLiteral("A-"), QStringLiteral("-E"), QStringLiteral("AE")};
    for (int i = 0; i < combos.size(); ++i) {
        // A list of one value serves all four combinations; otherwise the list must hold four, as
        // at(i) runs up to index 3. It is a generic lambda because the lists hold both strings and
        // ints. {""} is a list of one empty string, meaning an empty column, and not an empty
        // list.
        const auto pick = [i](const auto& list) { return list.size() == 1 ? list.first() : list.at(i); };
        // The combination goes into the row name, as in "F3 confirmed by Return [-E]", so a
        // failure shows which settings were on. The values must be streamed in the order of the
        // addColumn() calls in typing_data().
        QTest::addRow("%s [%s]", name, qPrintable(combos.at(i))) << field << cells << from << to << keys << combos.at(i)
                                                                 << pick(expected) << pick(commits) << pick(selections);
    }
}

// A command bound to another key for one test; an empty id binds nothing.
class ScopedShortcutKey {
public:
    // Reads the present key code before overwriting it, so the destructor can put that code back.
    ScopedShortcutKey(const QString& id, int keyCode)
        : id(id) {
        // Nothing is bound here, and the destructor tests the same id, so the zero left in
        // previous is never written to the preferences.
        if (id.isEmpty())
            return;
        previous = vask::PPrefInfo::Instance().ShortcutEntry(id).keyCode;
        vask::PPrefInfo::Instance().SetShortcutKeyCode(id, keyCode);
    }
    // QCOMPARE and QVERIFY return from the test function when they fail. Restoring in the
    // destructor therefore undoes the binding on that path too, before the next data row runs.
    ~ScopedShortcutKey() {
        if (!id.isEmpty())
            vask::PPrefInfo::Instance().SetShortcutKeyCode(id, previous);
    }
    // A copy would restore the same entry a second time, possibly over a binding made in between.
    ScopedShortcutKey(const ScopedShortcutKey&) = delete;
    ScopedShortcutKey& operator=(const ScopedShortcutKey&) = delete;

private:
    QString id;
    int previous = 0;
};

} // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around every test function and
// every data row, so each row starts on a fresh grid. A slot ending in _data fills the table for
// the slot of the same name. Most tests follow one pattern: fill a column, select frames, take
// CommitCount(), send keys, then compare the column text, the difference in commits and the
// selection.
class TestTimeTableTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void deleteCommitsAndStepsInsideTheTable_data();
    void deleteCommitsAndStepsInsideTheTable();
    void controlCharactersChangeNothing_data();
    void controlCharactersChangeNothing();
    void nextNumberKeys_data();
    void nextNumberKeys();
    void nextNumberErasesTheTypedValueFirst();
    void earlierCommandRowWins();
    void keyBoundWithModifierNeverMatches();
    void unassignedEntriesMatchNoKey();
    void assignedSelectionExtensionKey();
    void spaceHoldsTheHandAndNeverTypes();
    void repeatMarkTakesOnlyNavigationKeys_data();
    void repeatMarkTakesOnlyNavigationKeys();
    void noCurrentCellDropsKeys();
    void pendingInputCommittedExactlyOnce_data();
    void pendingInputCommittedExactlyOnce();
    void inputFinishesOnTheRunItWasTypedOver();
    void typingAfterAnInputFinishedInPlace_data();
    void typingAfterAnInputFinishedInPlace();
    void undoRestoresTheStateBeforeTheInput();
    void tabCommitsWithoutTheEditorStepping();
    void shiftReturnStepsUp();
    void nullCellKeyBetweenTwoDrawings_data();
    void nullCellKeyBetweenTwoDrawings();
    void symbolKeysStepUpOnlyForAShiftBeyondTheKey_data();
    void symbolKeysStepUpOnlyForAShiftBeyondTheKey();

private:
    // Holds a grid only between init() and cleanup(), so the test bodies use it without a null
    // check.
    QScopedPointer<TypingGrid> grid;
};

// Preferences and texts are set up here, before init() builds the first grid.
void TestTimeTableTyping::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTableTypingTest"), gridtest::GridShortcuts(),
                              gridtest::TypingSettings());
    gridtest::InitTypingTexts();
}

void TestTimeTableTyping::init() {
    grid.reset(new TypingGrid);
}

// Runs after failed tests as well. The grid is destroyed first, so the two settings change while
// no grid of this test is left.
void TestTimeTableTyping::cleanup() {
    grid.reset();
    vask::PPrefInfo::Instance().SetValue(AutoComplete, false);
    vask::PPrefInfo::Instance().SetValue(EnterToConfirm, false);
}

// Rows hold the start cells of one column, the selected frames, the keys and, per setting
// combination ("A" auto-complete, "E" Enter confirms a symbol), the column afterwards, the number
// of commits and the selection afterwards. Rows given once hold for every combination.
void TestTimeTableTyping::typing_data() {
    // Columns are written as "frame:value" pairs separated by blanks, and selections as
    // "first-last". A finished input moves the selection on by its own length: 40-43 is four
    // frames, so Return leads to 44-47.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("commits");
    QTest::addColumn<QString>("selection");

    const QString action = QStringLiteral("ACTION");
    const QString cell = QStringLiteral("CELL");
    // --- Drawing names -------------------------------------------------------------------------
    AddSettingRows("ACTION A then 1 over a run, Return", action, "41:9 42:9", 40, 43, "A 1 Ret", {"40:A1"}, {1},
                   {"44-47"});
    // Typing writes into the column at once: 40 shows A1 and the 9 at 41 is gone. The commit and
    // the step only come when the input is finished, hence 0 commits and an unmoved selection.
    AddSettingRows("ACTION typed, not yet finished", action, "41:9", 40, 43, "A 1", {"40:A1"}, {0}, {"40-43"});
    AddSettingRows("ACTION five characters at most", action, "", 40, 40, "a b c d e f Ret", {"40:abcde"}, {1},
                   {"41-41"});
    AddSettingRows("CELL six digits keep five", cell, "", 40, 40, "1 2 3 4 5 6 Ret", {"40:12345"}, {1}, {"41-41"});
    AddSettingRows("CELL letter empties the run", cell, "40:7 41:8", 40, 41, "a", {""}, {0}, {"40-41"});
    // A 0 as the first key stands for the null cell and behaves like a symbol key: without "E" it
    // is committed at once and steps on, with "E" it waits in place. Either way the 5 at 41,
    // inside the selected run, is emptied.
    AddSettingRows("CELL digit 0 first fills the null cell", cell, "41:5", 40, 42, "0", {"40:%X"}, {1, 1, 0, 0},
                   {"43-45", "43-45", "40-42", "40-42"});
    AddSettingRows("CELL 1 then 0 gives 10", cell, "", 40, 40, "1 0 Ret", {"40:10"}, {1}, {"41-41"});
    // The 0 is no longer the first key of the input here, so it does not become a null cell as in
    // the row above where it is typed first. The cell stays empty and the input stays unfinished.
    AddSettingRows("CELL 0 after Backspace emptied the cell", cell, "", 40, 40, "1 Bs 0", {""}, {0}, {"40-40"});
    AddSettingRows("ACTION Backspace empties a tick", action, "40:%1", 40, 40, "Bs", {""}, {0}, {"40-40"});
    AddSettingRows("ACTION Backspace shortens the typed name", action, "", 40, 40, "a b Bs Ret", {"40:a"}, {1},
                   {"41-41"});
    // --- Auto-complete ---------------------------------------------------------------------------
    AddSettingRows("held drawing typed again", cell, "35:3", 37, 37, "3 Ret",
                   {"35:3 37:3", "35:3", "35:3 37:3", "35:3"}, {1}, {"38-38"});
    // With auto-complete the 3 typed at 36 only repeats the drawing held from 35, so no new start
    // is written. The 7 that began at 36 is pushed to 37, the first frame after the typed run.
    // Without auto-complete the 3 simply replaces the 7.
    AddSettingRows("held drawing over a drawing continues it", cell, "35:3 36:7 40:4", 36, 36, "3 Ret",
                   {"35:3 36:3 40:4", "35:3 37:7 40:4", "35:3 36:3 40:4", "35:3 37:7 40:4"}, {1}, {"37-37"});
    // The typed drawing differs from the held 3, so auto-complete drops nothing. It also does not
    // bring the 3 back at 38: the 7 is held until the 4 at 40.
    AddSettingRows("new drawing over empty frames", cell, "35:3 40:4", 36, 37, "7 Ret", {"35:3 36:7 40:4"}, {1},
                   {"38-39"});
    // Auto-complete looks at the frame after the run too. The 5 typed over 32-33 makes the 5 at 34
    // a repeat, which is emptied.
    AddSettingRows("drawing repeated just below goes", cell, "34:5", 32, 33, "5 Ret",
                   {"32:5 34:5", "32:5", "32:5 34:5", "32:5"}, {1}, {"34-35"});
    // --- Symbols -----------------------------------------------------------------------------------
    AddSettingRows("null cell confirmed by Return keeps the frame after", action, "36:8", 33, 35, "F3 Ret",
                   {"33:%X 36:8"}, {2, 2, 1, 1}, {"39-41", "39-41", "36-38", "36-38"});
    // The four values differ by "E" alone. Without it F3 commits and steps from 32-34 to 35-37;
    // with it the mark is already visible at 32 but still uncommitted.
    AddSettingRows("F3 waits for Return when asked", cell, "", 32, 34, "F3", {"32:%X"}, {1, 1, 0, 0},
                   {"35-37", "35-37", "32-34", "32-34"});
    // Without "E" there are two commits: F3 finishes 32-34 and steps to 35-37, then Return
    // finishes that untouched block and steps to 38-40. With "E" Return is what confirms the
    // waiting mark, so there is one commit and one step.
    AddSettingRows("F3 confirmed by Return", cell, "", 32, 34, "F3 Ret", {"32:%X"}, {2, 2, 1, 1},
                   {"38-40", "38-40", "35-37", "35-37"});
    AddSettingRows("symbol key by its own key", action, "", 32, 34, "/", {"32:%1"}, {1, 1, 0, 0},
                   {"35-37", "35-37", "32-34", "32-34"});
    // Only with "E" does Return on an empty frame copy the symbol above, from 33 to 36.
    // Auto-complete does not drop the copy, unlike a repeated drawing. The commit and the step
    // happen in all four cases, even where nothing is written.
    AddSettingRows("Return repeats the tick above", action, "33:%2", 36, 36, "Ret",
                   {"33:%2", "33:%2", "33:%2 36:%2", "33:%2 36:%2"}, {1}, {"37-37"});
    // This row and the next belong together: in CELL a tick above is not copied by Return under
    // any setting, but a null cell above is.
    AddSettingRows("Return in CELL repeats no tick", cell, "33:%2", 36, 36, "Ret", {"33:%2"}, {1}, {"37-37"});
    AddSettingRows("Return repeats the null cell above", cell, "33:%X", 36, 37, "Ret",
                   {"33:%X", "33:%X", "33:%X 36:%X", "33:%X 36:%X"}, {1}, {"38-39"});
    // Without "E" the mark has been committed at 32 and the cursor is on 33, so the digits start a
    // new input there. With "E" the cursor is still on the mark, and both digits are ignored until
    // it is confirmed or removed.
    AddSettingRows("digits change nothing while a mark waits", cell, "", 32, 32, "F3 1 2",
                   {"32:%X 33:12", "32:%X 33:12", "32:%X", "32:%X"}, {1, 1, 0, 0},
                   {"33-33", "33-33", "32-32", "32-32"});
    // Without "E" the selection has already moved to 34-35 when Backspace arrives, so it acts on
    // those empty frames and the mark at 32 stays. With "E" it takes away the waiting mark and
    // nothing is committed.
    AddSettingRows("Backspace removes a waiting mark", action, "", 32, 33, "F3 Bs", {"32:%X", "32:%X", "", ""},
                   {1, 1, 0, 0}, {"34-35", "34-35", "32-33", "32-33"});
    AddSettingRows("ticks only in ACTION", cell, "", 32, 34, "F1 F2", {""}, {0}, {"32-34"});
}

// Runs one row in two parts: first the column, commits and selection right after the keys, then an
// undo of everything the row did.
void TestTimeTableTyping::typing() {
    QFETCH(QString, field);
    QFETCH(QString, cells);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    QFETCH(int, commits);
    QFETCH(QString, selection);

    // These guards last until the function returns, so the settings also hold while the pending
    // input is committed further down.
    const ScopedSetting autoComplete(AutoComplete, settings.at(0) == QLatin1Char('A'));
    const ScopedSetting enterToConfirm(EnterToConfirm, settings.at(1) == QLatin1Char('E'));
    const int column = grid->Column(field == QLatin1String("CELL") ? vask::CellFieldId : vask::ActionFieldId);
    grid->Fill(column, cells);
    // Taken back through Text() instead of reusing the cells string, so that the comparison at the
    // end sets two texts of the same format against each other.
    const QString original = grid->Text(column);
    grid->Select(column, from, to);
    const int before = CommitCount();
    grid->Type(keys);
    QCOMPARE(grid->Text(column), expected);
    QCOMPARE(CommitCount() - before, commits);
    QCOMPARE(grid->Selection(), selection);

    // Each commit is one undo step; undoing them all gives the column back as it was. (A letter in
    // CELL empties the run without committing: there is no step of its own to undo.)
    grid->view->CommitPendingInput();
    // Counted again after CommitPendingInput(), since that call may add a commit. For "A 1"
    // without Return the check above saw 0, and the input is committed only now. For "F3 Ret"
    // without "E" the count is 2, and two undos are needed.
    const int steps = CommitCount() - before;
    for (int step = steps; step > 0; --step)
        QVERIFY(grid->Document().Undo());
    if (steps > 0)
        QCOMPARE(grid->Text(column), original);
}

// The steps column is false at both ends of the table: a block starting on the first shown frame
// and a block ending on the last row are emptied and committed, but keep the selection.
void TestTimeTableTyping::deleteCommitsAndStepsInsideTheTable_data() {
    QTest::addColumn<bool>("headShown");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("steps");
    for (const bool shown : {true, false}) {
        const char* head = shown ? "head shown" : "head hidden";
        QTest::addRow("%s, middle", head) << shown << QStringLiteral("middle") << true;
        QTest::addRow("%s, first shown frame", head) << shown << QStringLiteral("first") << false;
        QTest::addRow("%s, last row", head) << shown << QStringLiteral("last") << false;
    }
}

// Deletes a block of two frames. It is committed once whether or not the selection can move on.
void TestTimeTableTyping::deleteCommitsAndStepsInsideTheTable() {
    QFETCH(bool, headShown);
    QFETCH(QString, where);
    QFETCH(bool, steps);
    grid->view->ShowHeadDummyRows(headShown);
    const int column = grid->Column(vask::ActionFieldId);
    // Hiding the head rows leaves their frames in the document, so the first frame that can be
    // seen is 24 and not 0.
    const int first = headShown ? 0 : 24;
    const int last = grid->Document().RowCount() - 1;
    // The block covers from and from + 1, so the last block has to begin one row before the end.
    const int from = where == QLatin1String("middle") ? 40 : where == QLatin1String("first") ? first : last - 1;
    // Both frames get a value of their own, so the test can tell emptying the whole selection from
    // emptying only its first cell.
    for (int frame = from; frame <= from + 1; ++frame)
        grid->table.Set(column, frame, QStringLiteral("4"));
    grid->Select(column, from, from + 1);
    const int before = CommitCount();
    grid->Type(QStringLiteral("Del"));
    QCOMPARE(grid->Document().CellValueAtColumn(column, from, 0, 0), QString());
    QCOMPARE(grid->Document().CellValueAtColumn(column, from + 1, 0, 0), QString());
    QCOMPARE(CommitCount() - before, 1);
    // For the middle block 40-41 the step leads to 42-43, the next block of the same length.
    const QString stayed = QString::number(from) + QLatin1Char('-') + QString::number(from + 1);
    const QString moved = QString::number(from + 2) + QLatin1Char('-') + QString::number(from + 3);
    QCOMPARE(grid->Selection(), steps ? moved : stayed);
}

// In these key strings "C-" holds Ctrl, and "K0:" sends a key of code 0 with the text after the
// colon, which may be a control character or nothing.
void TestTimeTableTyping::controlCharactersChangeNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    for (const char* field : {"ACTION", "CELL"}) {
        QTest::addRow("%s Escape", field) << QString(field) << QStringLiteral("Esc");
        QTest::addRow("%s Ctrl+C", field) << QString(field) << QStringLiteral("C-c");
        QTest::addRow("%s Ctrl+Z", field) << QString(field) << QStringLiteral("C-z");
        QTest::addRow("%s unnamed key with a control character", field) << QString(field) << QStringLiteral("K0:\x01");
        QTest::addRow("%s unnamed key without text", field) << QString(field) << QStringLiteral("K0:");
        QTest::addRow("%s Escape while typing", field) << QString(field) << QStringLiteral("7 Esc");
    }
}

// Neither the column, the commits nor the selection may change. In the rows that type a 7 first,
// Escape must also leave that input as it is, neither cancelled nor finished.
void TestTimeTableTyping::controlCharactersChangeNothing() {
    QFETCH(QString, field);
    QFETCH(QString, keys);
    const int column = grid->Column(field == QLatin1String("CELL") ? vask::CellFieldId : vask::ActionFieldId);
    grid->Fill(column, QStringLiteral("40:3 41:4"));
    grid->Select(column, 40, 41);
    // True for the "7 Esc" rows, the only key strings beginning with a 7.
    const bool typing = keys.startsWith(QLatin1Char('7'));
    const int before = CommitCount();
    grid->Type(keys);
    // The 7 replaces the run 40-41, so the 4 at 41 goes with it. That change comes from the digit;
    // Escape adds nothing to it and does not bring the old drawings back.
    QCOMPARE(grid->Text(column), typing ? QStringLiteral("40:7") : QStringLiteral("40:3 41:4"));
    QCOMPARE(CommitCount(), before);
    QCOMPARE(grid->Selection(), QStringLiteral("40-41"));
    QCOMPARE(grid->view->Editor()->InputPending(), typing);
}

// "above" is the value at frame 30, and "typed" is what the key must write at frame 33. Each
// command is tried with its fallback function key and with its own bound key.
void TestTimeTableTyping::nextNumberKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    for (const char* key : {"F4", "+"}) {
        QTest::addRow("%s after 12", key) << "ACTION"
                                          << "12" << QString(key) << "13";
        // The increment stops at the largest number of five digits, which is also the length limit
        // for typing; it neither grows to six digits nor wraps round.
        QTest::addRow("%s after 99999", key) << "ACTION"
                                             << "99999" << QString(key) << "99999";
        // Only a plain number is counted on from. A name with a letter in it, a tick or no drawing
        // at all gives 1.
        QTest::addRow("%s after 3a", key) << "ACTION"
                                          << "3a" << QString(key) << "1";
        QTest::addRow("%s after a tick", key) << "ACTION"
                                              << "%1" << QString(key) << "1";
        QTest::addRow("%s with nothing above", key) << "ACTION"
                                                    << "" << QString(key) << "1";
        QTest::addRow("%s in CELL", key) << "CELL"
                                         << "7" << QString(key) << "8";
    }
    // The decrement stops at 0 and does not go negative. With nothing above it gives 1, the same
    // start as the increment.
    for (const char* key : {"F5", "."}) {
        QTest::addRow("%s after 12", key) << "ACTION"
                                          << "12" << QString(key) << "11";
        QTest::addRow("%s after 1", key) << "ACTION"
                                         << "1" << QString(key) << "0";
        QTest::addRow("%s after 0", key) << "ACTION"
                                         << "0" << QString(key) << "0";
        QTest::addRow("%s with nothing above", key) << "ACTION"
                                                    << "" << QString(key) << "1";
        // The digit 0 first in a CELL column is the null cell.
        QTest::addRow("%s after 1 in CELL", key) << "CELL"
                                                 << "1" << QString(key) << "%X";
    }
}

void TestTimeTableTyping::nextNumberKeys() {
    QFETCH(QString, field);
    QFETCH(QString, above);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    const int column = grid->Column(field == QLatin1String("CELL") ? vask::CellFieldId : vask::ActionFieldId);
    // Skipped for an empty value, because "30:" alone would not describe a cell. The expected text
    // below leaves out the frame 30 part in the same case: "30:12 33:13" with a drawing above,
    // "33:1" without.
    if (!above.isEmpty())
        grid->Fill(column, QStringLiteral("30:") + above);
    grid->Select(column, 33, 33);
    grid->Type(key);
    QCOMPARE(gridtest::ColumnText(grid->Document(), column),
             (above.isEmpty() ? QString() : QStringLiteral("30:") + above + QLatin1Char(' ')) + QStringLiteral("33:") +
                 typed);
    // The key finishes its own input. No Return follows it, and nothing may be left waiting.
    QVERIFY(!grid->view->Editor()->InputPending());
}

// The number is worked out from the drawing above the run and not from what is being typed: 41 at
// frame 30 gives 42, whereas counting on from the typed 12 would give 13. The typed digits and the
// replacement make one commit.
void TestTimeTableTyping::nextNumberErasesTheTypedValueFirst() {
    const int column = grid->Column(vask::ActionFieldId);
    grid->Fill(column, QStringLiteral("30:41"));
    grid->Select(column, 33, 34);
    const int before = CommitCount();
    grid->Type(QStringLiteral("1 2 F4"));
    QCOMPARE(grid->Text(column), QStringLiteral("30:41 33:42"));
    QCOMPARE(CommitCount() - before, 1);
    QCOMPARE(grid->Selection(), QStringLiteral("35-36"));
}

void TestTimeTableTyping::earlierCommandRowWins() {
    // F1 is the tick's fallback; bound to the increment, the earlier row acts.
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    // The preferences outlive the grid, so this binding has to be put back by hand. That happens
    // before the comparison, which would leave the function on a failure and let later tests run
    // with F1 as the increment.
    prefs.SetShortcutKeyCode(ShortcutInputIncrement, Qt::Key_F1);
    const int column = grid->Column(vask::ActionFieldId);
    grid->Fill(column, QStringLiteral("30:5"));
    grid->Select(column, 33, 33);
    grid->Type(QStringLiteral("F1"));
    prefs.SetShortcutKeyCode(ShortcutInputIncrement, Qt::Key_Plus);
    QCOMPARE(grid->Text(column), QStringLiteral("30:5 33:6"));
}

// The stored code holds Ctrl together with Q, so it is not equal to the code of a plain Q key. The
// letter is therefore typed as a drawing name and the tick is not written.
void TestTimeTableTyping::keyBoundWithModifierNeverMatches() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetShortcutKeyCode(ShortcutInputTick1, int(Qt::ControlModifier) | Qt::Key_Q);
    const int column = grid->Column(vask::ActionFieldId);
    grid->Select(column, 33, 33);
    grid->Type(QStringLiteral("q Ret"));
    prefs.SetShortcutKeyCode(ShortcutInputTick1, Qt::Key_Slash);
    QCOMPARE(grid->Text(column), QStringLiteral("33:q"));
}

void TestTimeTableTyping::unassignedEntriesMatchNoKey() {
    // The four selection-extension entries have no key: a key of code 0 is typed, not a move.
    const int column = grid->Column(vask::ActionFieldId);
    grid->Select(column, 30, 30);
    grid->Type(QStringLiteral("K0:é Ret"));
    QCOMPARE(grid->Text(column), QStringLiteral("30:é"));
    QCOMPARE(grid->Selection(), QStringLiteral("31-31"));
}

// Gives an entry that has no key a letter. Once bound, that letter extends the selection and is no
// longer typed: two presses of j grow 30-30 to 30-32, while the 7 stays at 30 and is not spread
// over the new frames.
void TestTimeTableTyping::assignedSelectionExtensionKey() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetShortcutKeyCode(ShortcutMoveShiftDown, Qt::Key_J);
    const int column = grid->Column(vask::ActionFieldId);
    grid->Select(column, 30, 30);
    grid->Type(QStringLiteral("7 j j"));
    // Code 0 means "no key", the state that unassignedEntriesMatchNoKey() counts on.
    prefs.SetShortcutKeyCode(ShortcutMoveShiftDown, 0);
    QCOMPARE(grid->Text(column), QStringLiteral("30:7"));
    QCOMPARE(grid->Selection(), QStringLiteral("30-32"));
    QVERIFY(grid->view->hasFocus());
}

// Space is a tool key of the view: while it is held the open hand shows, and it must reach neither
// the column, the commits nor the selection.
void TestTimeTableTyping::spaceHoldsTheHandAndNeverTypes() {
    const int column = grid->Column(vask::ActionFieldId);
    grid->Select(column, 30, 30);
    const int before = CommitCount();
    QTest::keyPress(grid->view, Qt::Key_Space);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::OpenHandCursor);
    // A held key repeats its press: the hand is set once.
    QTest::keyPress(grid->view, Qt::Key_Space);
    QTest::keyRelease(grid->view, Qt::Key_Space);
    // Qt keeps override cursors on a stack. Had the repeated press pushed a second hand, this
    // single release would have removed only one of them and the cursor would not be null here.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(grid->Text(column), QString());
    QCOMPARE(CommitCount(), before);
    QCOMPARE(grid->Selection(), QStringLiteral("30-30"));
}

// Whether a cell is a repeat mark depends on its token and its id together: the null token counts
// with id 1 but not with id 0, and the token of a range being edited does not count even with id
// 1.
void TestTimeTableTyping::repeatMarkTakesOnlyNavigationKeys_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("isMark");
    QTest::newRow("null mark") << vask::NullCellToken << 1 << true;
    QTest::newRow("hyphen mark") << vask::HyphenToken << 1 << true;
    QTest::newRow("null cell with id 0") << vask::NullCellToken << 0 << false;
    QTest::newRow("repeat range being edited") << vask::RepeatEditingToken << 1 << false;
}

void TestTimeTableTyping::repeatMarkTakesOnlyNavigationKeys() {
    QFETCH(QString, mark);
    QFETCH(int, id);
    QFETCH(bool, isMark);
    const int column = grid->Column(vask::ActionFieldId);
    grid->table.Set(column, 30, mark, id, 1);
    grid->Select(column, 30, 30);
    grid->Type(QStringLiteral("5 F3"));
    // Text() does not list the mark, so an empty text shows that neither the 5 nor the null cell
    // was written over it. In an ordinary cell F3 replaces the 5 just typed, which leaves %X.
    QCOMPARE(grid->Text(column), isMark ? QString() : QStringLiteral("30:%X"));
    if (isMark) {
        // A locked cell must not trap the cursor: after the two dropped keys, Down still moves on.
        grid->Type(QStringLiteral("Down"));
        QCOMPARE(grid->Selection(), QStringLiteral("31-31"));
    }
}

// Covers two layers. The view must report the key as not handled, and the editor, called directly,
// must refuse it too.
void TestTimeTableTyping::noCurrentCellDropsKeys() {
    grid->view->setCurrentIndex(QModelIndex());
    QKeyEvent event(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QVERIFY(!grid->view->RouteKeyPress(&event));
    const int column = grid->Column(vask::ActionFieldId);
    // The engine too: a current index outside the table changes and commits nothing.
    const int before = CommitCount();
    // The list of selected cells is valid on purpose, so the invalid current index alone has to
    // stop the input.
    grid->view->Editor()->InputKey(QModelIndex(), {grid->view->CellIndex(column, 30)}, Qt::Key_Return, false, false,
                                   false, QString());
    QCOMPARE(CommitCount(), before);
    QCOMPARE(grid->Text(column), QString());
}

// The string serves as row name, as selector for the branch below and, for Tab and Down, as the
// key name itself.
void TestTimeTableTyping::pendingInputCommittedExactlyOnce_data() {
    QTest::addColumn<QString>("ending");
    for (const char* ending : {"click", "current cell", "zoom", "undo", "redo", "focus loss", "end input",
                               "store top left", "Tab", "Down", "Return"})
        QTest::newRow(ending) << QString(ending);
}

// Types a 7 without finishing it, ends the input in one of eleven ways, and then tries three more
// endings that must find nothing left to commit.
void TestTimeTableTyping::pendingInputCommittedExactlyOnce() {
    QFETCH(QString, ending);
    // Auto-complete makes finishing visible in the column as well as in the count: the text is
    // "40:7 42:7" while typing and "40:7" once the input has been finished.
    const ScopedSetting autoComplete(AutoComplete, true);
    const int column = grid->Column(vask::CellFieldId);
    // Frame 42 repeats the drawing typed at 40: finishing the input empties it.
    grid->Fill(column, QStringLiteral("42:7"));
    grid->Select(column, 40, 40);
    const int before = CommitCount();
    grid->Type(QStringLiteral("7"));
    // Typing alone is not a commit, so whatever is counted later comes from the ending.
    QCOMPARE(CommitCount(), before);
    QVERIFY(grid->view->Editor()->InputPending());
    TimeTableView* view = grid->view;
    if (ending == QLatin1String("click")) {
        const QRect target = view->visualRect(view->CellIndex(column, 50));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
    } else if (ending == QLatin1String("current cell")) {
        view->SetCurrentCell(column, 50);
    } else if (ending == QLatin1String("zoom")) {
        view->SetScale(150);
    } else if (ending == QLatin1String("undo") || ending == QLatin1String("redo")) {
        // Undo() is called on the document here and not through the view, so the input has to be
        // committed first, or there would be no step for it to take back.
        view->CommitPendingInput();
        QVERIFY(grid->Document().Undo());
        // One undo restores both changes of the input, the 7 written at 40 and the repeat emptied
        // at 42.
        QCOMPARE(grid->Text(column), QStringLiteral("42:7"));
        if (ending == QLatin1String("redo"))
            QVERIFY(grid->Document().Redo());
    } else if (ending == QLatin1String("focus loss")) {
        // The focus goes to the second widget, and the events are processed so that the loss of
        // focus has reached the view before the checks.
        grid->other->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!view->hasFocus());
    } else if (ending == QLatin1String("end input")) {
        view->EndInput();
    } else if (ending == QLatin1String("store top left")) {
        view->EndInputAndStoreTopLeftCell();
    } else {
        // "Return" is a readable row name, but Type() knows the key as "Ret".
        grid->Type(ending == QLatin1String("Return") ? QStringLiteral("Ret") : ending);
    }
    // Undo and redo do not raise the count, so 1 is right for those endings too.
    QCOMPARE(CommitCount() - before, 1);
    const QString undone = QStringLiteral("42:7");
    QCOMPARE(grid->Text(column), ending == QLatin1String("undo") ? undone : QStringLiteral("40:7"));
    // Whatever comes next commits nothing more for that input.
    view->EndInput();
    view->SetScale(100);
    view->SetCurrentCell(column, 60);
    QCOMPARE(CommitCount() - before, 1);
}

void TestTimeTableTyping::inputFinishesOnTheRunItWasTypedOver() {
    // A move that selects its new cell before the current cell changes: the input typed at 40
    // still finishes at 40, and the drawings at 50 and 51 stay.
    const ScopedSetting autoComplete(AutoComplete, true);
    const int column = grid->Column(vask::CellFieldId);
    // The two equal drawings are bait. 51 repeats 50, so finishing with auto-complete on the new
    // cell instead of the old run could empty it.
    grid->Fill(column, QStringLiteral("50:9 51:9"));
    grid->Select(column, 40, 40);
    grid->Type(QStringLiteral("7"));
    grid->view->SetCurrentCell(column, 50);
    QCOMPARE(grid->Text(column), QStringLiteral("40:7 50:9 51:9"));
}

// An input finished where the cursor stays (Down on the last row, the commit before undo): the
// next key starts a new input, which is committed in its turn.
void TestTimeTableTyping::typingAfterAnInputFinishedInPlace_data() {
    QTest::addColumn<QString>("ending");
    QTest::newRow("Down on the last row") << "Down";
    QTest::newRow("commit before undo") << "commit";
}

// Checks that an input finished without moving is really over: the next digit must replace the
// value, not extend it.
void TestTimeTableTyping::typingAfterAnInputFinishedInPlace() {
    QFETCH(QString, ending);
    vask::LumoDocument& document = grid->Document();
    const int last = document.RowCount() - 1;
    const int column = grid->Column(vask::ActionFieldId);
    // Down has nowhere to go from the last row, so the cursor stays without any special handling.
    // The explicit commit does not move it either, so frame 40 will do.
    const int frame = ending == QLatin1String("Down") ? last : 40;
    grid->Select(column, frame, frame);
    const int before = CommitCount();
    grid->Type(QStringLiteral("3"));
    if (ending == QLatin1String("commit"))
        grid->view->CommitPendingInput();
    else
        grid->Type(ending);
    QCOMPARE(CommitCount() - before, 1);
    QCOMPARE(grid->view->currentIndex().row(), frame);
    grid->Type(QStringLiteral("5"));
    // If the first input were still open, the cell would read 35.
    QCOMPARE(document.CellValueAtColumn(column, frame, 0, 0), QStringLiteral("5"));
    // Moving to the second ACTION column finishes the input of the 5 and brings the count to two.
    grid->view->SetCurrentCell(grid->Column(vask::ActionFieldId, 1), 30);
    QCOMPARE(CommitCount() - before, 2);
    QVERIFY(document.Undo());
    // A single undo takes back only the 5, which shows that the two digits are separate steps.
    QCOMPARE(document.CellValueAtColumn(column, frame, 0, 0), QStringLiteral("3"));
}

// Auto-complete changes more than the typed cell: the 3 at 36 is absorbed by the one held from 35,
// and the 7 moves to 37. All of that must be one undo step, so one undo brings back the exact
// start and one redo repeats the result.
void TestTimeTableTyping::undoRestoresTheStateBeforeTheInput() {
    const ScopedSetting autoComplete(AutoComplete, true);
    const int column = grid->Column(vask::ActionFieldId);
    grid->Fill(column, QStringLiteral("35:3 36:7 40:4"));
    grid->Select(column, 36, 36);
    grid->Type(QStringLiteral("3 Ret"));
    QCOMPARE(grid->Text(column), QStringLiteral("35:3 37:7 40:4"));
    // Return has already finished the input, so this call must not add a step; otherwise the
    // single undo below would not reach the start state.
    grid->view->CommitPendingInput();
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(column), QStringLiteral("35:3 36:7 40:4"));
    QVERIFY(grid->Document().Redo());
    QCOMPARE(grid->Text(column), QStringLiteral("35:3 37:7 40:4"));
}

// Return would take the block from 30-32 to 33-35. With Tab the name is committed just once, and
// the only movement is the one Tab makes itself.
void TestTimeTableTyping::tabCommitsWithoutTheEditorStepping() {
    const int action = grid->Column(vask::ActionFieldId);
    grid->Select(action, 30, 32);
    const int before = CommitCount();
    grid->Type(QStringLiteral("b Tab"));
    QCOMPARE(grid->Text(action), QStringLiteral("30:b"));
    QCOMPARE(CommitCount() - before, 1);
    // Tab itself moves one cell sideways on the current frame; the block does not step down.
    const QModelIndex current = grid->view->currentIndex();
    QCOMPARE(current.row(), 30);
    QCOMPARE(current.column(), grid->Column(vask::ActionFieldId, 1));
}

// Shift reverses the direction and keeps the length: the two frames 30-31 lead to 28-29. The name
// is still written at 30, before the step.
void TestTimeTableTyping::shiftReturnStepsUp() {
    const int column = grid->Column(vask::ActionFieldId);
    grid->Select(column, 30, 31);
    grid->Type(QStringLiteral("c S-Ret"));
    QCOMPARE(grid->Text(column), QStringLiteral("30:c"));
    QCOMPARE(grid->Selection(), QStringLiteral("28-29"));
}

// The null-cell key as each keyboard sends it, between two drawings typed over runs of twelve.
void TestTimeTableTyping::nullCellKeyBetweenTwoDrawings_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    for (const int fieldId : {vask::ActionFieldId, vask::CellFieldId}) {
        const char* field = fieldId == vask::ActionFieldId ? "ACTION" : "CELL";
        // Here Shift is needed to produce the character. It arrives in the event all the same, and
        // must not be taken as a wish to step up.
        QTest::addRow("%s, * with its Shift (US Shift+8, JIS Shift+:)", field)
            << fieldId << int(Qt::Key_Asterisk) << "*" << shift;
        QTest::addRow("%s, keypad *", field) << fieldId << int(Qt::Key_Asterisk) << "*" << keypad;
        QTest::addRow("%s, F3", field) << fieldId << int(Qt::Key_F3) << "" << 0;
    }
}

// Traces the cursor over three runs of twelve frames: 5 fills 36-47, the null cell 48-59, and 7
// goes to 60-71, which leaves 72-83 selected. Had the Shift of the * key stepped up, the cursor
// would have returned to 36-47 and the 7 would have replaced the 5.
void TestTimeTableTyping::nullCellKeyBetweenTwoDrawings() {
    QFETCH(int, fieldId);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);

    const int column = grid->Column(fieldId);
    grid->Select(column, 36, 47);
    grid->Type(QStringLiteral("5 Ret"));
    QCOMPARE(grid->Selection(), QStringLiteral("48-59"));
    // Sent as an event with its own text and modifiers, because the point is the exact combination
    // a keyboard delivers, which the key names of Type() do not spell out.
    QTest::sendKeyEvent(QTest::Click, grid->view, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    grid->Type(QStringLiteral("7 Ret"));
    QCOMPARE(grid->Text(column), QStringLiteral("36:5 48:%X 60:7"));
    QCOMPARE(grid->Selection(), QStringLiteral("72-83"));
}

// Each symbol and command key that writes and steps on, as it arrives on a US and on a JIS
// keyboard: the Shift a key needs for its character steps on; a Shift held beyond it steps up
// where the grid has Shift step up. Rows named for one layout are keys that layout types
// differently; the others arrive alike on both. A row with an entry binds that command to its key.
void TestTimeTableTyping::symbolKeysStepUpOnlyForAShiftBeyondTheKey_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("up");

    const int action = vask::ActionFieldId;
    const int cell = vask::CellFieldId;
    // An empty entry makes ScopedShortcutKey bind nothing, so these rows test the keys as
    // initTestCase() set them up.
    const QString keep;
    const QString& null = ShortcutInputNullCell;
    const QString& tick1 = ShortcutInputTick1;
    const QString& tick2 = ShortcutInputTick2;
    const int none = 0;
    const int shift = Qt::ShiftModifier;
    const int pad = Qt::KeypadModifier;
    const int shiftPad = shift | pad;
    // Streams the values in the column order above, and keeps each row on one line so that the
    // table can be read downwards. The last argument says whether the selection must step up.
    const auto row = [](const char* name, int fieldId, const QString& entry, int key, const char* text, int modifiers,
                        const char* written, bool up) {
        QTest::newRow(name) << fieldId << entry << key << QString::fromUtf8(text) << modifiers
                            << QString::fromLatin1(written) << up;
    };
    // clang-format off
    // --- The default keys ------------------------------------------------------------------------------
    row("tick 1 /",                       action, keep,  Qt::Key_Slash,       "/",  none,     "%1", false);
    row("tick 1 keypad /",                action, keep,  Qt::Key_Slash,       "/",  pad,      "%1", false);
    // A keypad key gives its character without Shift, so a Shift that comes with it is the user's
    // own and steps up.
    row("tick 1 Shift+keypad /",          action, keep,  Qt::Key_Slash,       "/",  shiftPad, "%1", true);
    row("tick 1 F1",                      action, keep,  Qt::Key_F1,          "",   none,     "%1", false);
    row("tick 1 Shift+F1",                action, keep,  Qt::Key_F1,          "",   shift,    "%1", true);
    row("tick 2 -",                       action, keep,  Qt::Key_Minus,       "-",  none,     "%2", false);
    row("tick 2 keypad -",                action, keep,  Qt::Key_Minus,       "-",  pad,      "%2", false);
    row("tick 2 Shift+keypad -",          action, keep,  Qt::Key_Minus,       "-",  shiftPad, "%2", true);
    row("tick 2 Shift+F2",                action, keep,  Qt::Key_F2,          "",   shift,    "%2", true);
    row("null cell * (Shift+8, Shift+:)", action, keep,  Qt::Key_Asterisk,    "*",  shift,    "%X", false);
    row("CELL null cell *",               cell,   keep,  Qt::Key_Asterisk,    "*",  shift,    "%X", false);
    row("null cell keypad *",             action, keep,  Qt::Key_Asterisk,    "*",  pad,      "%X", false);
    // Same key code, text and Shift as the * row of the main keyboard; only the keypad modifier
    // differs, and it alone turns the direction.
    row("null cell Shift+keypad *",       action, keep,  Qt::Key_Asterisk,    "*",  shiftPad, "%X", true);
    row("null cell F3",                   action, keep,  Qt::Key_F3,          "",   none,     "%X", false);
    row("null cell Shift+F3",             action, keep,  Qt::Key_F3,          "",   shift,    "%X", true);
    // Without Num Lock the keypad gives its digits with Shift.
    row("CELL keypad 0 with Shift",       cell,   keep,  Qt::Key_0,           "0",  shiftPad, "%X", false);
    // The next number ends with a Return of its own, so it never steps up.
    row("increment + (Shift+=, Shift+;)", action, keep,  Qt::Key_Plus,        "+",  shift,    "5",  false);
    // Shift is extra here, as in the other keypad rows, but the selection still steps down.
    row("increment Shift+keypad +",       action, keep,  Qt::Key_Plus,        "+",  shiftPad, "5",  false);
    row("decrement .",                    action, keep,  Qt::Key_Period,      ".",  none,     "3",  false);
    // --- Keys a user binds, shifted on one layout and not on the other -----------------------------------
    row("US null cell : (Shift+;)",       action, null,  Qt::Key_Colon,       ":",  shift,    "%X", false);
    row("JIS null cell : (own key)",      action, null,  Qt::Key_Colon,       ":",  none,     "%X", false);
    // Each pair of layout rows has the same key code and text and differs only in Shift. Both must
    // step down, so Shift by itself cannot decide; it has to be judged together with the
    // character.
    row("US null cell @ (Shift+2)",       action, null,  Qt::Key_At,          "@",  shift,    "%X", false);
    row("JIS null cell @ (own key)",      action, null,  Qt::Key_At,          "@",  none,     "%X", false);
    row("US tick 1 ^ (Shift+6)",          action, tick1, Qt::Key_AsciiCircum, "^",  shift,    "%1", false);
    row("JIS tick 1 ^ (own key)",         action, tick1, Qt::Key_AsciiCircum, "^",  none,     "%1", false);
    row("tick 1 \" (Shift+' US, Shift+2 JIS)", action, tick1, Qt::Key_QuoteDbl,    "\"", shift,    "%1", false);
    row("tick 2 ( (Shift+9 US, Shift+8 JIS)",  action, tick2, Qt::Key_ParenLeft,   "(",  shift,    "%2", false);
    row("US tick 2 = (own key)",          action, tick2, Qt::Key_Equal,       "=",  none,     "%2", false);
    row("JIS tick 2 = (Shift+-)",         action, tick2, Qt::Key_Equal,       "=",  shift,    "%2", false);
    row("US tick 2 ' (own key)",          action, tick2, Qt::Key_Apostrophe,  "'",  none,     "%2", false);
    row("JIS tick 2 ' (Shift+7)",         action, tick2, Qt::Key_Apostrophe,  "'",  shift,    "%2", false);
    // A letter's key code is the same in either case, so its Shift is the user's.
    row("null cell x",                    action, null,  Qt::Key_X,           "x",  none,     "%X", false);
    row("null cell Shift+x",              action, null,  Qt::Key_X,           "X",  shift,    "%X", true);
    // clang-format on
}

// Sends one key to the block 40-42 and checks what was written and which way the selection went.
void TestTimeTableTyping::symbolKeysStepUpOnlyForAShiftBeyondTheKey() {
    QFETCH(int, fieldId);
    QFETCH(QString, entry);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, written);
    QFETCH(bool, up);

    // Must stay alive until the key has been sent. It restores the former key at the end of each
    // row, also when a comparison fails.
    const ScopedShortcutKey binding(entry, key);
    const int column = grid->Column(fieldId);
    // The 4 gives the next number something to count from, 5 for the increment and 3 for the
    // decrement. It must stay unchanged in every row.
    grid->Fill(column, QStringLiteral("30:4"));
    grid->Select(column, 40, 42);
    QTest::sendKeyEvent(QTest::Click, grid->view, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->Text(column), QStringLiteral("30:4 40:") + written);
    // A step up from 40-42 ends on 37-39, a step down on 43-45. The value is at 40 in both cases,
    // as the direction only matters after writing.
    QCOMPARE(grid->Selection(), up ? QStringLiteral("37-39") : QStringLiteral("43-45"));
}

// The test class has Q_OBJECT and is declared in a .cpp file, so the generated moc file has to be
// included after it; without it the slots would have no meta-object code to be found through.
LUMO_TEST_MAIN(TestTimeTableTyping)
#include "tst_time_table_typing.moc"
