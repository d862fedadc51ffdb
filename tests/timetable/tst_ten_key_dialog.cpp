// The ten-key pad over a real grid: its buttons clicked through the pad's graphics view at full and
// half size type exactly what the same keys typed on the keyboard do; the letter panel, the case
// switch and the scale; copy, cut and paste; where the stored arrangement puts the buttons; and the
// edit dialog: its board of the same buttons, rearranged by dragging, its Reset and OK; an open
// pad laid out again on a new arrangement.

#include "common/test_main.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/ten_key_edit_dialog.h"
#include "timetable/ten_key_layout_board.h"
#include "typing_test_support.h"

#include <QGraphicsView>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QWindow>

#include <algorithm>

using namespace application;
using gridtest::TypingGrid;

namespace {

// The large button of a key token as the typing helpers write it; -1 for the small buttons.
int KeyButtonIndex(const QString& token) {
    // clang-format off
    static const QMap<QString, int> named = {
        {"Ent", 10}, {"Bs", 11}, {"Del", 12}, {"Up", 13}, {"Down", 14}, {"Left", 15}, {"Right", 16},
        {"F1", 17},  {"F2", 18}, {"F3", 19},  {"F4", 24}, {"F5", 25},   {"F6", 26},   {"F7", 27},
    };
    // clang-format on
    if (named.contains(token))
        return named.value(token);
    // The digit keys sit at indices 0 to 9, so the digit itself is the index: "7" gives 7. The
    // size check keeps a longer token such as "F1" from being read here.
    if (token.size() == 1 && token.at(0).isDigit())
        return token.at(0).digitValue();
    // Letters and signs end up here; PadButtonOf takes the negative value as the cue to look among
    // the small buttons.
    return -1;
}

// Finds the button in three steps: large keys by index, then letters, then signs. The token must
// not be empty, since its first character is read without a check.
QPushButton* PadButtonOf(const TenKeyDialog& pad, const QString& token) {
    const int index = KeyButtonIndex(token);
    if (index >= 0)
        return pad.KeyButton(index);
    // Past this point the first character alone decides, as letters and signs are one-character
    // tokens.
    const QChar character = token.at(0);
    // Upper and lower case lead to the same button: "b" and "B" both give letter 1. Which case
    // gets typed depends on the pad's switch, not on the token.
    if (character.isLetter())
        return pad.LetterButton(character.toLower().unicode() - 'a');
    // The order of this string must match the pad's sign indices: "_" is 0, "?" is 3. A character
    // not in it gives index -1.
    return pad.SignButton(QStringLiteral("_#!?=").indexOf(character));
}

// The click goes to the view's viewport and not to the button itself, so it passes through the
// view's scaling and its mapping to the scene. Calling click() on the button would skip just what
// the scaled rows are there to test.
void ClickThroughView(const TenKeyDialog& pad, QWidget* button) {
    QTest::mouseClick(pad.View()->viewport(), Qt::LeftButton, Qt::NoModifier, pad.ViewportPointOf(button));
}

// What a user sees of the sheet after the keys: every column, the selection, the current cell and
// the commits made.
struct Outcome {
    QStringList columns;
    QString selection;
    QPoint current;
    // Counted from a starting value the caller takes, so that commits made while the sheet was
    // being prepared stay out of the comparison.
    int commits = 0;
};

// Call it while the grid is still alive, and pass the commit count read just before the first key.
Outcome OutcomeOf(const TypingGrid& grid, int commitsBefore) {
    Outcome outcome;
    for (int column = 0; column < grid.Document().ColumnCount(); ++column)
        outcome.columns.append(grid.Text(column));
    outcome.selection = grid.Selection();
    // Without a current cell the index is invalid, and its column and row both read -1.
    const QModelIndex current = grid.view->currentIndex();
    // Column first, then row, in keeping with the button cells in this file, where x is the column
    // too.
    outcome.current = QPoint(current.column(), current.row());
    outcome.commits = gridtest::CommitCount() - commitsBefore;
    return outcome;
}

// Only "ACTION" is recognised; whatever else is passed counts as the cell field, a misspelt name
// included.
int FieldOf(const QString& name) {
    return name == QLatin1String("ACTION") ? vask::ActionFieldId : vask::CellFieldId;
}

// Fills the column first and selects afterwards, so the selection the keys start from is the one
// set here. Cells are written as "row:value" pairs parted by spaces, and from and to are the first
// and last selected rows.
void Prepare(const TypingGrid& grid, const QString& field, const QString& cells, int from, int to) {
    const int column = grid.Column(FieldOf(field));
    grid.Fill(column, cells);
    grid.Select(column, from, to);
}

// Goes through the same conversion as a stored list, so the tests hold no second copy of the
// default cells.
QVector<QPoint> Defaults() {
    return TenKeyButtonPositionsFrom(DefaultTenKeyButtonPositions());
}

// The default arrangement with the changes "index:column,row ..." made to it.
QVector<QPoint> DefaultsWith(const QString& changes) {
    // Starts from the full default list, so buttons that are not named keep their home cell.
    // Changes apply from left to right, and the last one for an index wins.
    QVector<QPoint> positions = Defaults();
    // Empty parts are skipped because callers join two change lists with a space, and either may
    // be empty.
    for (const QString& change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "2:2,1" splits into 2, 2 and 1: button 2 goes to column 2, row 1. All three numbers have
        // to be there.
        const QStringList parts = change.split(QRegularExpression(QStringLiteral("[:,]")));
        positions[parts.at(0).toInt()] = QPoint(parts.at(1).toInt(), parts.at(2).toInt());
    }
    return positions;
}

// Turns cells back into the list form the preference holds, one QPoint per button in index order.
QVariantList Stored(const QVector<QPoint>& positions) {
    QVariantList list;
    for (const QPoint& position : positions)
        list.append(position);
    return list;
}

// The cell of a pad button in the pad's grid layout.
QPoint PadCellOf(const TenKeyDialog& pad, int index) {
    // The layout is reached through the button's parent, so the caller needs no access to the
    // pad's inner widgets.
    QPushButton* button = pad.KeyButton(index);
    auto* layout = qobject_cast<QGridLayout*>(button->parentWidget()->layout());
    // These values stay -1 when there is no grid layout or the button is not in it, so the result
    // is (-1, -1), which matches no real cell.
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    if (layout)
        layout->getItemPosition(layout->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    // The layout reports row before column; the point swaps them to x = column, y = row.
    return QPoint(column, row);
}

// Drags on the edit dialog's board with the left button held, from a board point to a point of
// `over` (the board or another widget of the dialog). The pointer goes the window system's road, so
// the board sees the button held while it moves. Where the screen is too small for the board, the
// button is taken where it shows, and the pointer waits at the edge of the shown part, which
// scrolls the board, until the target cell shows.
void DragOnBoard(const TenKeyEditDialog& dialog, const QPoint& from, const QWidget* over, const QPoint& to) {
    // The native window exists only once the dialog has been shown, so callers show it and wait
    // for exposure first.
    QWindow* window = dialog.windowHandle();
    const TenKeyLayoutBoard* board = dialog.Board();
    // The board's parent is the viewport of the scroll area, the part of the board that can be
    // seen; the viewport's own parent is the area.
    const QWidget* shown = board->parentWidget();
    auto* area = qobject_cast<QScrollArea*>(shown->parentWidget());
    // Scrolling has to come before the press: a button far down the board would otherwise lie
    // outside the window, where the press could not reach it.
    area->ensureVisible(from.x(), from.y());
    // The mapping is worked out after the scrolling, so it already includes the new scroll
    // position.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, board->mapTo(&dialog, from));
    // A first move to half way gives the board a step with the button held before the pointer
    // reaches its goal.
    QTest::mouseMove(window, (board->mapTo(&dialog, from) + over->mapTo(&dialog, to)) / 2);
    // Runs only when the goal is on the board and still hidden. A goal on another widget of the
    // dialog is reached directly, without scrolling.
    for (int step = 0; over == board && !shown->rect().contains(board->mapTo(shown, to)); ++step) {
        // Remembered before the move, to tell afterwards whether this step scrolled anything.
        const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        // Mapped anew in each step, because scrolling shifts the board under the viewport. The
        // pointer is then held to the shown part: a target at y = 500 in a part 300 high gives 299
        // on even steps and 298 on odd ones.
        const QPoint target = board->mapTo(shown, to);
        // A pointer that does not move sends no event: it trembles by a pixel.
        const QPoint edge(std::clamp(target.x(), 0, shown->width() - 1) - step % 2,
                          std::clamp(target.y(), 0, shown->height() - 1) - step % 2);
        QTest::mouseMove(window, shown->mapTo(&dialog, edge));
        // Ends the wait when an odd step leaves both scroll bars where they were, as at the end of
        // the scroll range. Without this a cell that cannot be scrolled into view would keep the
        // loop running for good.
        if (step % 2 == 1 &&
            scrolled == QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()))
            break;
    }
    // The goal is mapped again here, after the last scrolling; a position worked out before the
    // loop would point at another cell.
    QTest::mouseMove(window, over->mapTo(&dialog, to));
    // Released at the very point of the last move, so the drop cell is the one the pointer was
    // last seen over.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, over->mapTo(&dialog, to));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first, to fill the rows of the test it is named after. The tests share the preferences, which
// live in one instance for the whole process, so a test that changes the arrangement relies on
// cleanup to put it back.
class TestTenKeyDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keyTextIsWhatTheKeyboardSends_data();
    void keyTextIsWhatTheKeyboardSends();
    void padKeyTypesAsTheRealKey_data();
    void padKeyTypesAsTheRealKey();
    void caseSwitchChangesLettersAndTheirText();
    void letterPanelFoldsAtAnyScale();
    void cutAndPasteThroughThePad();
    void storedArrangementPlacesTheButtons_data();
    void storedArrangementPlacesTheButtons();
    void reloadedPadMatchesAFreshPad_data();
    void reloadedPadMatchesAFreshPad();
    void editDialogResetOnlyShowsTheDefaults();
    void editDialogOkStoresAWholeList();
    void movedButton_data();
    void movedButton();
    void boardExtent_data();
    void boardExtent();
    void boardShowsThePadsButtons();
    void boardDragsWithThePointer_data();
    void boardDragsWithThePointer();
    void boardForgetsALostRelease();
};

// Runs once before the tests. The arrangement and the captions get their real defaults as
// preference values, so the pads and dialogs built later find them.
void TestTenKeyDialog::initTestCase() {
    const QMap<QString, vask::PrefEntry> settings = {
        {AppTenKeyButtonPositions, {DefaultTenKeyButtonPositions(), QMetaType::QVariantList, true}},
        {AppTenKeyButtonTexts, {DefaultTenKeyButtonTexts(), QMetaType::QVariantList, false}},
        {QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
    };
    // The preferences are set up before the texts, and the application's texts are registered
    // before InitTexts is called.
    gridtest::InitPreferences(QStringLiteral("TenKeyDialogTest"), gridtest::GridShortcuts(), settings);
    RegisterApplicationTexts();
    gridtest::InitTexts();
}

// Runs after each data row, also after a failed one, so an arrangement stored by one row cannot
// reach the next.
void TestTenKeyDialog::cleanup() {
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, DefaultTenKeyButtonPositions());
}

// Covers the three kinds of result: a printable character, a control character, and no text at
// all.
void TestTenKeyDialog::keyTextIsWhatTheKeyboardSends_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << int(Qt::Key_7) << QStringLiteral("7");
    QTest::newRow("sign") << int(Qt::Key_Underscore) << QStringLiteral("_");
    // The expected text is a carriage return, not a line feed.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QStringLiteral("\r");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b");
    // Written as a code because the delete character, 0x7f, has no short escape like the one for
    // Backspace.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(0x7f));
    // The low bits of these codes are control characters a key never carries.
    QTest::newRow("Up") << int(Qt::Key_Up) << QString();
    // Qt::Key_F1 is 0x01000030, so its low byte taken alone would read as the digit 0. The row
    // makes sure no such digit comes out.
    QTest::newRow("F1") << int(Qt::Key_F1) << QString();
    QTest::newRow("F7") << int(Qt::Key_F7) << QString();
    // A button that stands for no key must send no text either.
    QTest::newRow("command button") << int(Qt::Key_unknown) << QString();
}

void TestTenKeyDialog::keyTextIsWhatTheKeyboardSends() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QCOMPARE(TenKeyDialog::KeyText(key), text);
}

// A row gives the prepared cells, the selected rows, the keys and the slider value. The expected
// column is written as "row:value" pairs with empty cells left out, so an empty string means an
// empty column.
void TestTenKeyDialog::padKeyTypesAsTheRealKey_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("CELL 1 then 2, Enter")           << "CELL"   << ""          << 40 << 40 << "1 2 Ent"   << 100 << "40:12";
    // The same keys without Enter: the column must already read 12 while the entry is open.
    // Whether the commits agree is left to the comparison with the typed run.
    QTest::newRow("CELL 1 then 2 still typed")      << "CELL"   << ""          << 40 << 40 << "1 2"       << 100 << "40:12";
    QTest::newRow("ACTION letters and a sign")      << "ACTION" << ""          << 40 << 40 << "a b _ Ent" << 100 << "40:ab_";
    // Together with "_" in the row above, this clicks each of the five sign buttons.
    QTest::newRow("ACTION every sign")              << "ACTION" << ""          << 40 << 40 << "# ! ? = Ent" << 100 << "40:#!?=";
    // Enter with nothing typed over four selected rows must leave the entry in row 40 as it was.
    QTest::newRow("ACTION Enter keeps the run")     << "ACTION" << "40:A1"     << 40 << 43 << "Ent"       << 100 << "40:A1";
    QTest::newRow("ACTION Backspace shortens")      << "ACTION" << ""          << 40 << 40 << "a b Bs Ent" << 100 << "40:a";
    // Both selected rows are emptied by a single Delete, not just the first.
    QTest::newRow("CELL Delete empties the run")    << "CELL"   << "40:7 41:8" << 40 << 41 << "Del"       << 100 << "";
    // Three rows are selected, and the mark lands in the first of them, row 32.
    QTest::newRow("ACTION tick 1")                  << "ACTION" << ""          << 32 << 34 << "F1"        << 100 << "32:%1";
    QTest::newRow("ACTION tick 2")                  << "ACTION" << ""          << 32 << 34 << "F2"        << 100 << "32:%2";
    // Unlike the tick rows above, this one ends with Enter.
    QTest::newRow("CELL null cell confirmed")       << "CELL"   << ""          << 32 << 34 << "F3 Ent"    << 100 << "32:%X";
    // Row 31 is empty and takes the entry above it plus one: 5 gives 6. The next row does the same
    // downwards, 5 to 4.
    QTest::newRow("CELL increment")                 << "CELL"   << "30:5"      << 31 << 31 << "F4"        << 100 << "30:5 31:6";
    QTest::newRow("CELL decrement")                 << "CELL"   << "30:5"      << 31 << 31 << "F5"        << 100 << "30:5 31:4";
    // From row 33 the jump goes back to the entry in row 30, so the 7 replaces the 5 there. In the
    // next row it goes on to row 36 and replaces the 6.
    QTest::newRow("CELL jump back to an entry")     << "CELL"   << "30:5 36:6" << 33 << 33 << "F6 7 Ent"  << 100 << "30:7 36:6";
    QTest::newRow("CELL jump on to an entry")       << "CELL"   << "30:5 36:6" << 33 << 33 << "F7 7 Ent"  << 100 << "30:5 36:7";
    // Two steps down lead from row 40 to 42, right to the next column, up to row 41, and left back
    // to the first column, so the 3 lands in row 41.
    QTest::newRow("arrows walk the grid")           << "CELL"   << ""          << 40 << 40 << "Down Down Right Up Left 3 Ent" << 100 << "41:3";
    // At half size the same click points fall on other parts of the pad unless the mapping follows
    // the scale, so a few rows are repeated here.
    QTest::newRow("half size: 1 then 2, Enter")     << "CELL"   << ""          << 40 << 40 << "1 2 Ent"   << 50  << "40:12";
    QTest::newRow("half size: letters and Enter")   << "ACTION" << ""          << 40 << 40 << "z y ? Ent" << 50  << "40:zy?";
    // Right and Left cancel out and Down leads to row 41, where the tick is set.
    QTest::newRow("half size: arrows and a tick")   << "ACTION" << ""          << 40 << 40 << "Right Left Down F1" << 50 << "41:%1";
    // clang-format on
}

// Each row runs twice on a fresh sheet: once clicked on the pad, once typed; the sheets must agree.
void TestTenKeyDialog::padKeyTypesAsTheRealKey() {
    QFETCH(QString, field);
    QFETCH(QString, cells);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    // Empty parts are not skipped here, so the tokens must be parted by exactly one space.
    const QStringList tokens = keys.split(QLatin1Char(' '));

    // Declared outside the block so that it outlives the grid and the pad. Both are gone before
    // the second run starts, and the two runs share no sheet.
    Outcome clicked;
    {
        // The grid is declared before the pad, so the pad, which works on the grid's view, is
        // destroyed first.
        TypingGrid grid;
        Prepare(grid, field, cells, from, to);
        TenKeyDialog pad(grid.view, nullptr);
        pad.ScaleSlider()->setValue(scale);
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        // The offscreen platform activates every window it shows; a window system asks the pad.
        QApplication::setActiveWindow(&grid.window);
        // The focus is set once, before the keys. The check after the loop then shows that no
        // click took it away.
        grid.view->setFocus(Qt::OtherFocusReason);
        // Read after Prepare, so filling the sheet does not count as a commit of the keys.
        const int commits = gridtest::CommitCount();
        for (const QString& token : tokens) {
            QPushButton* button = PadButtonOf(pad, token);
            QVERIFY2(button, qPrintable(token));
            ClickThroughView(pad, button);
        }
        // The grid never lost the focus to the pad, so nothing typed was finished early.
        QVERIFY(grid.view->hasFocus());
        clicked = OutcomeOf(grid, commits);
        // Comparing the two runs alone would pass if both went wrong in the same way; the expected
        // text pins the result itself.
        QCOMPARE(grid.Text(grid.Column(FieldOf(field))), expected);
    }
    Outcome typed;
    {
        TypingGrid grid;
        Prepare(grid, field, cells, from, to);
        const int commits = gridtest::CommitCount();
        grid.Type(keys);
        typed = OutcomeOf(grid, commits);
    }
    // The typed run needs no check against the expected text: it must equal the clicked run, which
    // has passed that check. All columns are compared, so a key that strays into a neighbouring
    // column shows up.
    QCOMPARE(clicked.columns, typed.columns);
    QCOMPARE(clicked.selection, typed.selection);
    QCOMPARE(clicked.current, typed.current);
    QCOMPARE(clicked.commits, typed.commits);
}

// Types one letter three times with the case switched in between, all in one open entry. It also
// shows that a click on the switch does not end the entry.
void TestTenKeyDialog::caseSwitchChangesLettersAndTheirText() {
    TypingGrid grid;
    Prepare(grid, QStringLiteral("ACTION"), QString(), 40, 40);
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // Icons have no comparison of their own, so both are drawn at 16 pixels and compared as
    // images.
    const auto iconImage = [&pad](QStyle::StandardPixmap kind) {
        return pad.style()->standardIcon(kind).pixmap(16).toImage();
    };
    // The pad opens in lower case, and the arrow on the switch points to the case a click would
    // lead to: up now, down once upper case is on.
    QCOMPARE(pad.LetterButton(0)->text(), QStringLiteral("a"));
    QCOMPARE(pad.SwitchButton()->icon().pixmap(16).toImage(), iconImage(QStyle::SP_ArrowUp));

    ClickThroughView(pad, pad.LetterButton(1));
    ClickThroughView(pad, pad.SwitchButton());
    QVERIFY(pad.IsUpperCase());
    // The last letter is checked here although the second one is clicked, to show that the
    // captions change beyond the button in use.
    QCOMPARE(pad.LetterButton(25)->text(), QStringLiteral("Z"));
    QCOMPARE(pad.SwitchButton()->icon().pixmap(16).toImage(), iconImage(QStyle::SP_ArrowDown));
    ClickThroughView(pad, pad.LetterButton(1));
    ClickThroughView(pad, pad.SwitchButton());
    ClickThroughView(pad, pad.LetterButton(1));
    // Button 10 is Enter and closes the entry. Letter 1 clicked before, between and after the two
    // switches gives b, B, b in the single cell 40.
    ClickThroughView(pad, pad.KeyButton(10));
    QCOMPARE(grid.Text(grid.Column(vask::ActionFieldId)), QStringLiteral("40:bBb"));
}

void TestTenKeyDialog::letterPanelFoldsAtAnyScale() {
    TypingGrid grid;
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QVERIFY(pad.IsAlphabetOpen());
    // Taken before the slider is touched. The scaled sizes below are worked out from it, so it
    // stands for the full size.
    const QSize open = pad.size();
    pad.AlphabetToggle()->click();
    const QSize folded = pad.size();
    QVERIFY(!pad.IsAlphabetOpen());
    // Folding takes away height only; the width has to stay.
    QCOMPARE(folded.width(), open.width());
    QVERIFY(folded.height() < open.height());
    pad.AlphabetToggle()->click();
    QCOMPARE(pad.size(), open);

    pad.ScaleSlider()->setValue(80);
    // The product is cut down to a whole pixel, not rounded: a width of 333 at 80 % is 266.4 and
    // becomes 266.
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.8), int(open.height() * 0.8)));
    // Folded this time by a click through the scaled view, where the first part called click() on
    // the button.
    ClickThroughView(pad, pad.AlphabetToggle());
    // The folded height is scaled from the folded size at full scale, not from the open height.
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.8), int(folded.height() * 0.8)));
    pad.ScaleSlider()->setValue(60);
    // A change of scale must not open the letters again.
    QVERIFY(!pad.IsAlphabetOpen());
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.6), int(folded.height() * 0.6)));
    // The view fills the whole pad, also after folding and scaling.
    QCOMPARE(pad.View()->size(), pad.size());
    QCOMPARE(pad.Scale(), 0.6);
}

void TestTenKeyDialog::cutAndPasteThroughThePad() {
    TypingGrid grid;
    const int column = grid.Column(vask::CellFieldId);
    grid.Fill(column, QStringLiteral("30:1 31:2 32:3"));
    grid.Select(column, 30, 32);
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    // Button 20 copies, 21 cuts and 22 pastes. Copying must leave the sheet as it is.
    ClickThroughView(pad, pad.KeyButton(20));
    QCOMPARE(grid.Text(column), QStringLiteral("30:1 31:2 32:3"));
    ClickThroughView(pad, pad.KeyButton(21));
    QCOMPARE(grid.Text(column), QString());
    // A single cell is selected for the paste, yet all three values go in, from row 40 downwards.
    grid.Select(column, 40, 40);
    ClickThroughView(pad, pad.KeyButton(22));
    QCOMPARE(grid.Text(column), QStringLiteral("40:1 41:2 42:3"));
    grid.Select(column, 40, 42);
    ClickThroughView(pad, pad.KeyButton(20));
    grid.Select(column, 50, 50);
    ClickThroughView(pad, pad.KeyButton(22));
    // The copied run stays at 40 to 42 beside the pasted one at 50 to 52.
    QCOMPARE(grid.Text(column), QStringLiteral("40:1 41:2 42:3 50:1 51:2 52:3"));
}

void TestTenKeyDialog::storedArrangementPlacesTheButtons_data() {
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("cell");
    // One list carries a good change and two bad entries, which shows that a bad entry sends only
    // its own button home and leaves the good change in force.
    QVariantList moved = DefaultTenKeyButtonPositions();
    moved[1] = QPoint(5, 9);
    // The last column allowed is 27, so 28 is refused and button 2 stays at (1, 1).
    moved[2] = QPoint(28, 1);
    // A string that looks like a cell is still not a point, so button 3 keeps its home at (2, 1).
    moved[3] = QString("3,1");
    QTest::newRow("moved button") << moved << 1 << QPoint(5, 9);
    QTest::newRow("cell past 27 stays at home") << moved << 2 << QPoint(1, 1);
    QTest::newRow("no point stays at home") << moved << 3 << QPoint(2, 1);
    // The cell (3, 3) is valid in itself, but a list of the wrong length is not used at all:
    // button 0 stays at (1, 4).
    QTest::newRow("short list keeps every default") << QVariantList{QPoint(3, 3)} << 0 << QPoint(1, 4);
}

void TestTenKeyDialog::storedArrangementPlacesTheButtons() {
    QFETCH(QVariantList, stored);
    QFETCH(int, index);
    QFETCH(QPoint, cell);
    // Stored before the pad is built, as the pad is to be laid out from this list at the start.
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, stored);
    TypingGrid grid;
    TenKeyDialog pad(grid.view, nullptr);
    QPushButton* button = pad.KeyButton(index);
    auto* layout = qobject_cast<QGridLayout*>(button->parentWidget()->layout());
    QVERIFY(layout);
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    layout->getItemPosition(layout->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), cell);
    // The caption belongs to the index and not to the cell, so a moved button keeps its own.
    QCOMPARE(button->text(), vask::Tr(DefaultTenKeyButtonTexts().at(index).toString()));
}

void TestTenKeyDialog::reloadedPadMatchesAFreshPad_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("folded");
    // clang-format off
    QTest::newRow("two buttons swap")                     << ""         << "2:2,1 3:1,1" << 100 << false;
    // The default pad uses columns 0 to 3, so a button in column 4 adds one. The next row does the
    // same downwards: rows 0 to 6 are in use and row 7 is new.
    QTest::newRow("a new column widens the pad")          << ""         << "1:4,1"       << 100 << false;
    QTest::newRow("a new row at 80 %, letters folded")    << ""         << "0:1,7"       << 80  << true;
    // The opposite way: the column and the row that held only a moved button have to go, and the
    // pad must not keep its larger size.
    QTest::newRow("back to the defaults shrinks the pad") << "1:4,1 0:1,7" << ""         << 100 << false;
    QTest::newRow("back to the defaults at half size")    << "1:4,1"    << ""            << 50  << true;
    // clang-format on
}

// A pad told of a new arrangement while it is open looks and types as one built on it.
void TestTenKeyDialog::reloadedPadMatchesAFreshPad() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, scale);
    QFETCH(bool, folded);
    // Collects the pad's size, the scene's extent and the geometry of the large buttons in one
    // list, so two pads can be compared in one step.
    const auto geometryOf = [](const TenKeyDialog& pad) {
        QVector<QRect> geometry{QRect(QPoint(), pad.size()), pad.View()->sceneRect().toRect()};
        for (int index = 0; index < TenKeyButtonCount; ++index)
            geometry.append(pad.KeyButton(index)->geometry());
        return geometry;
    };
    // Brings the old and the fresh pad into the same state in the same way: scale first, then
    // show, then fold by a click, which needs the window exposed.
    const auto open = [&](TenKeyDialog& pad) {
        pad.ScaleSlider()->setValue(scale);
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        if (folded)
            ClickThroughView(pad, pad.AlphabetToggle());
    };
    TypingGrid grid;
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, Stored(DefaultsWith(before)));
    TenKeyDialog pad(grid.view, nullptr);
    open(pad);
    const QVector<QRect> old = geometryOf(pad);

    // The new arrangement is stored first and the pad told afterwards, since the call carries no
    // positions.
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, Stored(DefaultsWith(after)));
    pad.ReloadButtonPositions();
    const QVector<QRect> reloaded = geometryOf(pad);
    // Guards the test itself: if the row changed nothing, a reload that did nothing would pass the
    // checks below.
    QVERIFY(reloaded != old);
    for (int index = 0; index < TenKeyButtonCount; ++index)
        QCOMPARE(PadCellOf(pad, index), DefaultsWith(after).at(index));
    // Scale and folding belong to the open pad and must survive the reload.
    QCOMPARE(pad.Scale(), scale * 0.01);
    QCOMPARE(pad.IsAlphabetOpen(), !folded);

    TenKeyDialog fresh(grid.view, nullptr);
    open(fresh);
    QCOMPARE(reloaded, geometryOf(fresh));

    // Clicked where it shows now, "1" types 1.
    const int column = grid.Column(vask::CellFieldId);
    grid.Select(column, 40, 40);
    // The fresh pad was shown last, so the grid's window is made active again before the clicks.
    QApplication::setActiveWindow(&grid.window);
    grid.view->setFocus(Qt::OtherFocusReason);
    ClickThroughView(pad, pad.KeyButton(1));
    ClickThroughView(pad, pad.KeyButton(10));
    QCOMPARE(grid.Text(column), QStringLiteral("40:1"));
}

// Reset only shows the defaults: the stored arrangement stays until OK.
void TestTenKeyDialog::editDialogResetOnlyShowsTheDefaults() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    QVariantList moved = DefaultTenKeyButtonPositions();
    moved[0] = QPoint(6, 6);
    prefs.SetValue(AppTenKeyButtonPositions, moved);
    TenKeyEditDialog dialog;
    // The dialog starts from the stored arrangement, not from the defaults; otherwise the Reset
    // below would have nothing to change.
    QCOMPARE(dialog.Positions().at(0), QPoint(6, 6));
    dialog.OnInitTenKeyClicked();
    QCOMPARE(dialog.Positions(), Defaults());
    // The dialog and its board both report positions, and the two must agree after Reset.
    QCOMPARE(dialog.Board()->Positions(), Defaults());
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), moved);
    dialog.reject();
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), moved);

    // A second dialog, opened while the moved arrangement is still stored, shows that Reset
    // followed by OK does write the defaults.
    TenKeyEditDialog accepted;
    accepted.OnInitTenKeyClicked();
    accepted.OnOkButtonClicked();
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), DefaultTenKeyButtonPositions());
}

void TestTenKeyDialog::editDialogOkStoresAWholeList() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    // Too short, and with a cell past 27 as well. The dialog must still hold one position per
    // button, and OK writes that whole list back.
    prefs.SetValue(AppTenKeyButtonPositions, QVariantList{QPoint(3, 3), QPoint(40, 2)});
    TenKeyEditDialog dialog;
    QCOMPARE(dialog.Positions().size(), TenKeyButtonCount);
    dialog.OnOkButtonClicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), DefaultTenKeyButtonPositions());
}

void TestTenKeyDialog::movedButton_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("after");
    // clang-format off
    QTest::newRow("onto an empty cell it moves")     << ""    << 1 << QPoint(4, 1)  << "1:4,1";
    // Button 3 takes the cell that button 2 leaves, so no button gets covered.
    QTest::newRow("onto a button the two swap")      << ""    << 2 << QPoint(2, 1)  << "2:2,1 3:1,1";
    QTest::newRow("onto its own cell nothing moves") << ""    << 2 << QPoint(1, 1)  << "";
    // 27 is the last column and row that can be stored; the two rows after this one step just
    // outside, at 28 and at -1, and change nothing.
    QTest::newRow("far cells within the range")      << ""    << 2 << QPoint(27, 27) << "2:27,27";
    QTest::newRow("past the stored range")           << ""    << 2 << QPoint(28, 1) << "";
    QTest::newRow("before the grid")                 << ""    << 2 << QPoint(-1, 0) << "";
    // Button 0 is first put on button 1's home (0, 1), so two buttons share it. Moving button 5
    // there sends both to its old cell (1, 2).
    QTest::newRow("two on one cell both swap")       << "0:0,1" << 5 << QPoint(0, 1) << "0:1,2 1:1,2 5:0,1";
    // clang-format on
}

void TestTenKeyDialog::movedButton() {
    QFETCH(QString, before);
    QFETCH(int, index);
    QFETCH(QPoint, cell);
    QFETCH(QString, after);
    // The expected changes come after the starting ones, so they win for the same button: "0:0,1"
    // followed by "0:1,2" leaves button 0 at (1, 2).
    QCOMPARE(MovedTenKeyButton(DefaultsWith(before), index, cell), DefaultsWith(before + QLatin1Char(' ') + after));
}

void TestTenKeyDialog::boardExtent_data() {
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QSize>("extent");
    // Four columns and seven rows in use plus one free of each make 5 by 8.
    QTest::newRow("default pad and a free column and row") << "" << QSize(5, 8);
    // Column 5 and row 9 mean 6 columns and 10 rows in use; the free ones make it 7 by 11.
    QTest::newRow("a button far out") << "1:5,9" << QSize(7, 11);
    // Index 27 is already the last one that can be stored, so the extent stops at 28 and offers no
    // cell that would be refused.
    QTest::newRow("the last stored cell adds no free one") << "1:27,3 2:2,27" << QSize(28, 28);
}

void TestTenKeyDialog::boardExtent() {
    QFETCH(QString, changes);
    QFETCH(QSize, extent);
    QCOMPARE(TenKeyBoardExtent(DefaultsWith(changes)), extent);
}

// The board is the pad as the user knows it: each button with its caption, where the pad puts it.
void TestTenKeyDialog::boardShowsThePadsButtons() {
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, Stored(DefaultsWith("1:5,9 7:1,1 2:0,3")));
    TypingGrid grid;
    // The pad is never shown here; its captions, sizes and cells are read as they are after
    // construction.
    TenKeyDialog pad(grid.view, nullptr);
    TenKeyEditDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const TenKeyLayoutBoard* board = dialog.Board();
    for (int index = 0; index < TenKeyButtonCount; ++index) {
        const QPushButton* shown = board->Button(index);
        QCOMPARE(shown->text(), pad.KeyButton(index)->text());
        QCOMPARE(shown->size(), pad.KeyButton(index)->size());
        // Goes from the drawn button back to a cell, so it checks the board's geometry and CellAt
        // together.
        QCOMPARE(board->CellAt(shown->geometry().center()), PadCellOf(pad, index));
    }
    // The test screen is smaller than the board: the dialog stays on it and the board scrolls.
    const QSize screen = dialog.screen()->availableGeometry().size();
    // Makes sure the board really is too tall for the screen; on a larger one the scrolling checks
    // below would prove nothing.
    QVERIFY(board->height() > screen.height() - 160);
    QVERIFY(dialog.frameGeometry().width() <= screen.width());
    QVERIFY(dialog.frameGeometry().height() <= screen.height());
    // Only the scrolling direction scrolls: the scroll bar took its room from across the board.
    const auto* area = qobject_cast<QScrollArea*>(board->parentWidget()->parentWidget());
    QVERIFY(area);
    QVERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
}

// The nudge is the distance of the drop point from the centre of the target cell. The extent is
// the board's after the drop, free column and row included.
void TestTenKeyDialog::boardDragsWithThePointer_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("nudge");
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QSize>("extent");
    // A negative cell marks a drop outside the board; the test then releases over the Reset
    // button.
    const QPoint off(-1, -1);
    // clang-format off
    QTest::newRow("onto the free column it moves")  << ""       << 1  << QPoint(4, 1) << QPoint()       << "1:4,1"       << QSize(6, 8);
    // Row 7 was the free one; once it is taken, the board grows to 9 rows. The nudge shows that a
    // drop need not hit the centre.
    QTest::newRow("onto the free row it moves")     << ""       << 14 << QPoint(1, 7) << QPoint(30, 20) << "14:1,7"      << QSize(5, 9);
    QTest::newRow("onto a button they swap")        << ""       << 2  << QPoint(2, 1) << QPoint()       << "2:2,1 3:1,1" << QSize(5, 8);
    // 39 pixels left of the centre of (2, 1) lies in the gap between two cells and still counts
    // for (2, 1), so button 3 goes to button 1's home (0, 1).
    QTest::newRow("in the gap, the nearer cell")    << ""       << 1  << QPoint(2, 1) << QPoint(-39, 0) << "1:2,1 3:0,1" << QSize(5, 8);
    QTest::newRow("off the grid it goes back")      << ""       << 5  << off          << QPoint()       << ""            << QSize(5, 8);
    QTest::newRow("below the shown part it goes back") << "0:1,20" << 5 << off        << QPoint()       << ""            << QSize(5, 22);
    // Button 0 in row 20 makes the board 22 rows high, free row included. Row 18 starts out
    // hidden, so this drag needs the scrolling in DragOnBoard.
    QTest::newRow("scrolled to a far cell")         << "0:1,20" << 5  << QPoint(2, 18) << QPoint()      << "5:2,18"      << QSize(5, 22);
    QTest::newRow("within its own cell")            << ""       << 5  << QPoint(1, 2) << QPoint(25, 15) << ""            << QSize(5, 8);
    QTest::newRow("a click moves nothing")          << ""       << 5  << QPoint(1, 2) << QPoint()       << ""            << QSize(5, 8);
    // clang-format on
}

void TestTenKeyDialog::boardDragsWithThePointer() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, nudge);
    QFETCH(QString, changes);
    QFETCH(QSize, extent);
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetValue(AppTenKeyButtonPositions, Stored(DefaultsWith(stored)));
    TenKeyEditDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TenKeyLayoutBoard* board = dialog.Board();
    // Connected before the drag, so the signals counted are those the drag causes.
    QSignalSpy changed(board, &TenKeyLayoutBoard::PositionsChanged);
    // Size and extent are noted before the drag, to tell afterwards whether the board grew.
    const QSize before = board->size();
    const QSize extentBefore = board->Extent();
    const QPoint from = board->Button(index)->geometry().center();
    if (cell.x() >= 0) {
        DragOnBoard(dialog, from, board, board->CellRect(cell).center() + nudge);
    } else {
        // Off the grid: over the dialog's Reset button, below the board's shown part.
        const QPushButton* reset = nullptr;
        // The button is looked up by its translated caption, as the test uses no accessor for it.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == vask::Tr(QStringLiteral("PaintReset")))
                reset = button;
        }
        QVERIFY(reset);
        DragOnBoard(dialog, from, reset, reset->rect().center());
    }

    const QVector<QPoint> expected = DefaultsWith(stored + QLatin1Char(' ') + changes);
    QCOMPARE(board->Positions(), expected);
    QCOMPARE(dialog.Positions(), expected);
    // One signal for a whole drag, however many cells the pointer crossed, and none when the
    // button goes back.
    QCOMPARE(changed.count(), changes.isEmpty() ? 0 : 1);
    // Every button stands on its cell, the dragged one too.
    for (int button = 0; button < TenKeyButtonCount; ++button)
        QCOMPARE(board->Button(button)->geometry(), board->CellRect(expected.at(button)));
    QCOMPARE(board->Extent(), extent);
    // A free column or row more widens or lengthens the board, and the dialog stays on the screen.
    QCOMPARE(board->width() > before.width(), extent.width() > extentBefore.width());
    QCOMPARE(board->height() > before.height(), extent.height() > extentBefore.height());
    // Only the size is judged: the frame is placed at the origin for the check, wherever the
    // dialog really stands.
    QVERIFY(dialog.screen()->availableGeometry().contains(QRect(QPoint(), dialog.frameGeometry().size())));
    // Nothing is stored before OK.
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), Stored(DefaultsWith(stored)));
}

// The release of a drag can go to another window (the user switched windows with the button
// held): the board hears of it by the next move without the button, or by the next press.
void TestTenKeyDialog::boardForgetsALostRelease() {
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, DefaultTenKeyButtonPositions());
    TenKeyEditDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TenKeyLayoutBoard* board = dialog.Board();
    // The events go straight to the board, past the window system, so a move can claim that no
    // button is held although no release was sent.
    const auto send = [board](QEvent::Type type, const QPoint& point, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, point, button, held, Qt::NoModifier);
        QApplication::sendEvent(board, &event);
    };
    // Leaves the drag open on purpose: a press, a move half way and a move to the target, both
    // with the left button held.
    const auto dragWithoutRelease = [&](int index, const QPoint& cell) {
        const QPoint from = board->Button(index)->geometry().center();
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + board->CellRect(cell).center()) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, board->CellRect(cell).center(), Qt::NoButton, Qt::LeftButton);
    };

    dragWithoutRelease(1, QPoint(4, 1));
    // The move without a held button must end the drag at once, so button 1 is back home before a
    // release arrives.
    send(QEvent::MouseMove, board->CellRect(QPoint(4, 2)).center(), Qt::NoButton, Qt::NoButton);
    QCOMPARE(board->Button(1)->geometry(), board->CellRect(Defaults().at(1)));
    // The late release comes over the empty cell (4, 2), where a drag still open would have
    // dropped the button.
    send(QEvent::MouseButtonRelease, board->CellRect(QPoint(4, 2)).center(), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dialog.Positions(), Defaults());

    // A new press takes the button under it; the one held before goes home and stays there.
    dragWithoutRelease(1, QPoint(4, 1));
    // The press on button 2 comes while button 1 still hangs over (4, 1).
    dragWithoutRelease(2, QPoint(2, 1));
    send(QEvent::MouseButtonRelease, board->CellRect(QPoint(2, 1)).center(), Qt::LeftButton, Qt::NoButton);
    // Only buttons 2 and 3 swap. Button 1 is not among the changes, so its abandoned drag must not
    // have been stored as a move.
    const QVector<QPoint> expected = DefaultsWith(QStringLiteral("2:2,1 3:1,1"));
    QCOMPARE(dialog.Positions(), expected);
    for (int index = 0; index < TenKeyButtonCount; ++index)
        QCOMPARE(board->Button(index)->geometry(), board->CellRect(expected.at(index)));
}

// The test class is declared in a source file, so its moc output has to be included here, after
// the class.
LUMO_TEST_MAIN(TestTenKeyDialog)
#include "tst_ten_key_dialog.moc"
