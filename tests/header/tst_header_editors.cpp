/*
 * Checks the editors in the sheet header's cells: length, history texts, operator, direction text
 * and colour buttons. Most tests make a fresh sheet, show a header over it, type or click in a
 * cell, and then read the document, the preferences and the undo depth. UndoDepth() counts
 * timetable steps and UndoDepth(true) header steps, so the tests also show where an edit is
 * recorded. The direction editor is tested mostly on its own, without a sheet. Preferences,
 * language and clipboard outlast a test.
 */
#include "common/test_main.h"
#include "core/gui/pmodal_seams.h"
#include "header/direction_text_edit.h"
#include "header/header_color_button.h"
#include "header_test_support.h"
#include "model/time_sheet_settings.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <QUndoStack>

using application::InputHistoryCut;
using application::InputHistoryOperator;
using application::InputHistoryScene;
using application::InputHistorySubTitle;
using headertest::FreshSheet;
using headertest::ShownHeader;
using headertest::UndoDepth;

namespace {

// A direction editor on its own, shown, with the given text loaded.
struct DirectionEditor {
    // The 23 is the most lines the editor keeps; directionKeepsItsLineLimit loads exactly that
    // many.
    explicit DirectionEditor(const QString& text)
        : edit(QFont(), 23) {
        // LoadText leaves the cursor behind the text, which the tests that press Return without
        // moving it rely on. The loaded text is also where undo ends.
        edit.LoadText(text);
        edit.show();
        // The editor has no parent, so it is a window of its own and has to be the active one
        // before it can hold the focus.
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
    }
    application::DirectionTextEdit edit;
};

// Without an anchor this only places the cursor. With one it selects from anchorTo to position: in
// "*abcd", position 4 with anchor 1 selects "abc" and leaves the cursor before "d".
void MoveCursor(QPlainTextEdit& edit, int position, int anchorTo = -1) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(anchorTo < 0 ? position : anchorTo);
    if (anchorTo >= 0)
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// Lines(3) gives "*1", "*2" and "*3" joined by line breaks. There is no break at the end, since
// the editor would count an empty line after it.
QString Lines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("*%1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// There is no reset between tests here: each one makes its own FreshSheet or its own
// DirectionEditor.
class TestHeaderEditors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void lengthRules_data();
    void lengthRules();
    void lengthKeepsTheLastRow();
    void lengthKeepsTheGridScrollPosition();
    void historyCombos_data();
    void historyCombos();
    void operatorIsATimeTableEdit();
    void historyTextNoEntryHolds_data();
    void historyTextNoEntryHolds();
    void directionReturn_data();
    void directionReturn();
    void directionUndoGivesExactTexts_data();
    void directionUndoGivesExactTexts();
    void directionKeepsItsLineLimit();
    void directionEditCommitsOnce();
    void pasteUrlInsertsTheTag();
    void pasteImageLinkInsertsTheTag();
    void doubleClickOpensTheMenu();
    void colorButtons();
    void recolourIsOneHeaderStep();
};

// In header row 1, column 5 holds the seconds and column 7 the frames. The cases show the range
// kept: at least 1 frame in all, at most 600 seconds with 0 frames. The steps column is the number
// of undo steps expected, which is 0 where the corrected length equals the old one.
void TestHeaderEditors::lengthRules_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("wantSeconds");
    QTest::addColumn<int>("wantFrames");
    QTest::addColumn<int>("steps");
    QTest::newRow("600 s forces 0 frames") << 6 << 10 << 5 << "600" << 600 << 0 << 1;
    QTest::newRow("typing past 600 stops at 600") << 6 << 0 << 5 << "6000" << 600 << 0 << 1;
    // 600 s allows no extra frames, so the seconds give way to the value just typed: 5 frames make
    // it 599 s and 5 frames.
    QTest::newRow("frames at 600 s give 599 s") << 600 << 0 << 7 << "5" << 599 << 5 << 1;
    QTest::newRow("0 s with 0 frames gives 1 frame") << 6 << 0 << 5 << "0" << 0 << 1 << 1;
    // The typed 0 is raised to 1, which is what the sheet already holds, so nothing is committed.
    QTest::newRow("0 frames at 0 s stay 1 frame") << 0 << 1 << 7 << "0" << 0 << 1 << 0;
    QTest::newRow("plain seconds") << 6 << 3 << 5 << "12" << 12 << 3 << 1;
    QTest::newRow("unchanged seconds commit nothing") << 6 << 3 << 5 << "6" << 6 << 3 << 0;
}

void TestHeaderEditors::lengthRules() {
    QFETCH(int, seconds);
    QFETCH(int, frames);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, wantSeconds);
    QFETCH(int, wantFrames);
    QFETCH(int, steps);
    FreshSheet sheet;
    // Setting the starting length must not itself count as an edit, because the rows with 0 steps
    // expect an empty undo stack and an unmodified document.
    sheet.Document().SetDuration(seconds, frames);
    ShownHeader header;
    QSignalSpy reloads(&header.view, &application::HeaderView::ReloadTimeTableSignal);
    header.Type(1, column, typed);
    QCOMPARE(sheet.Document().Seconds(), wantSeconds);
    QCOMPARE(sheet.Document().ExtraFrames(), wantFrames);
    QCOMPARE(UndoDepth(), steps);
    // One reload is asked for with each committed change and none without, so the count equals the
    // undo steps.
    QCOMPARE(reloads.size(), steps);
    QCOMPARE(sheet.Document().IsModified(), steps > 0);
}

// Both parts change in one write: the tracks never shrink on the way, so the last row stays.
void TestHeaderEditors::lengthKeepsTheLastRow() {
    FreshSheet sheet;
    vask::LumoDocument& document = sheet.Document();
    document.SetDuration(599, 10);
    const int column = document.ColumnOf(vask::CellFieldId, 0, 0);
    // The last row at 599 s and 10 frames: 24 + 14376 + 10 - 1 = 14409. Clearing the frames in a
    // write of their own would end the tracks at 14399 and lose this cell before the seconds rise
    // to 600.
    const int lastFrame = 24 + 599 * 24 + 10 - 1;
    document.SetCellValueAtColumn(column, lastFrame, 0, 0, QStringLiteral("7"), 0, 0);
    ShownHeader header;
    header.Type(1, 5, QStringLiteral("600"));
    QCOMPARE(document.Seconds(), 600);
    QCOMPARE(document.ExtraFrames(), 0);
    QCOMPARE(document.CellValueAtColumn(column, lastFrame, 0, 0), QStringLiteral("7"));
}

// The grid reloads after a length change; the header stores its top-left cell first.
void TestHeaderEditors::lengthKeepsTheGridScrollPosition() {
    FreshSheet sheet;
    sheet.Document().SetDuration(20, 0);
    application::TimeTableView grid;
    grid.resize(600, 300);
    grid.show();
    grid.ReloadTimeTable();
    // Making a row far down the current one scrolls the grid to it.
    grid.SetCurrentCell(0, 200);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int top = grid.rowAt(0);
    // Proves that the grid did scroll; with the first rows still on top, the last check could pass
    // without anything having been stored.
    QVERIFY(top > 100);
    // Clears the stored position, so the value read at the end must have been written by the
    // length edit.
    sheet.Document().SetViewPosition(0, 0);
    ShownHeader header;
    header.view.SetTimeTableView(&grid);
    header.Type(1, 5, QStringLiteral("30"));
    QCOMPARE(sheet.Document().ViewPosition().frame, top);
}

// The typed text may be longer than the field allows, and stored is what must be left of it. The
// cut row tests no limit.
void TestHeaderEditors::historyCombos_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("scene refuses a fifth character") << 1 << InputHistoryScene << "12345"
                                                     << "1234";
    QTest::newRow("subtitle takes 14") << 0 << InputHistorySubTitle << "abcdefghijklmnopq"
                                       << "abcdefghijklmn";
    QTest::newRow("cut") << 3 << InputHistoryCut << "7"
                         << "7";
}

void TestHeaderEditors::historyCombos() {
    QFETCH(int, column);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FreshSheet sheet;
    // The stored text starts in second place, so the check below can tell an entry that moves to
    // the front from one that is added again.
    vask::PPrefInfo::Instance().SetInputHistory(key, {QStringLiteral("old"), stored});
    ShownHeader header;
    header.Type(1, column, typed);
    QCOMPARE(header.Index(1, column).data(Qt::EditRole).toString(), stored);
    // These texts are undone with the header's steps, not with the timetable's.
    QCOMPARE(UndoDepth(true), 1);
    QCOMPARE(UndoDepth(), 0);
    // The entry moves to the front; nothing is doubled.
    QCOMPARE(vask::PPrefInfo::Instance().InputHistory(key), QStringList({stored, QStringLiteral("old")}));
    // The same text again writes nothing but still counts in the history.
    vask::PPrefInfo::Instance().SetInputHistory(key, {QStringLiteral("old")});
    header.Type(1, column, stored);
    QCOMPARE(UndoDepth(true), 1);
    QCOMPARE(vask::PPrefInfo::Instance().InputHistory(key).first(), stored);
}

// The operator is typed into a header cell, yet its step is counted with the timetable's, like
// those of the length and the direction.
void TestHeaderEditors::operatorIsATimeTableEdit() {
    FreshSheet sheet;
    ShownHeader header;
    header.Type(1, 8, QStringLiteral("nakamura"));
    QCOMPARE(sheet.Document().OperatorName(), QStringLiteral("nakamura"));
    QCOMPARE(UndoDepth(), 1);
    QCOMPARE(UndoDepth(true), 0);
}

// currentRow and currentColumn name the cell that must be current afterwards. In the click rows
// this is also the cell clicked, which lies in row 1.
void TestHeaderEditors::historyTextNoEntryHolds_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("click");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("currentColumn");
    // Return moves on to the next cell of the header's cycle; the operator's next is the direction.
    QTest::newRow("operator, Return") << 8 << InputHistoryOperator << false << 3 << 0;
    QTest::newRow("subtitle, Return") << 0 << InputHistorySubTitle << false << 1 << 1;
    QTest::newRow("scene, Return") << 1 << InputHistoryScene << false << 1 << 3;
    QTest::newRow("operator, click on the cut") << 8 << InputHistoryOperator << true << 1 << 3;
    QTest::newRow("cut, click on the scene") << 3 << InputHistoryCut << true << 1 << 1;
}

// A history combo given a text that no entry holds, ended by Return or by a click on another
// cell: the edit is kept, the current cell moves once, and nothing of the closed editor is used
// after it has gone. The completion list used to flash open on such a key,
// which could leave the keyboard focus in the editor while its window was not the active one.
void TestHeaderEditors::historyTextNoEntryHolds() {
    QFETCH(int, column);
    QFETCH(QString, key);
    QFETCH(bool, click);
    QFETCH(int, currentRow);
    QFETCH(int, currentColumn);
    FreshSheet sheet;
    // The only entry is "12" and the text typed below is "3", so no completion can match.
    vask::PPrefInfo::Instance().SetInputHistory(key, {QStringLiteral("12")});
    ShownHeader header;
    // Events sent to the window, not to a widget, are passed on by Qt to the popup, the focus
    // widget or the widget under the mouse, as with real input.
    QWindow* window = header.view.windowHandle();
    const auto center = [&header](int cellColumn) {
        // visualRect counts from the viewport, while the window's positions count from the view
        // itself, headers and frame included.
        return header.view.viewport()->mapTo(&header.view,
                                             header.view.visualRect(header.Index(1, cellColumn)).center());
    };
    QTest::mouseDClick(window, Qt::LeftButton, {}, center(column));
    QVERIFY(headertest::OpenCellEditor(header.view) != nullptr);
    // Selects what the cell held, so that the 3 replaces it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_3);
    // Gives a completion list that was about to open the chance to do so before the check.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    if (click)
        QTest::mouseClick(window, Qt::LeftButton, {}, center(currentColumn));
    else
        QTest::keyClick(window, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(header.Index(1, column).data(Qt::EditRole).toString(), QStringLiteral("3"));
    QCOMPARE(header.view.currentIndex(), header.Index(currentRow, currentColumn));
    // The editor must be gone as well, not just have written its text.
    QCOMPARE(headertest::OpenCellEditor(header.view), nullptr);
}

void TestHeaderEditors::directionReturn_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << int(vask::TextCatalogue::English) << int(Qt::NoModifier) << "*a\n*";
    QTest::newRow("Japanese") << int(vask::TextCatalogue::Japanese) << int(Qt::NoModifier) << "*a\n◇";
    QTest::newRow("with Alt only the break") << int(vask::TextCatalogue::English) << int(Qt::AltModifier) << "*a\n";
}

void TestHeaderEditors::directionReturn() {
    QFETCH(int, language);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    // The language is Japanese only while the editor is made and loaded. It is English again
    // before Return is pressed, so the "◇" expected shows that the editor keeps the bullet it
    // started with. Setting it back at once also spares later tests if a check fails.
    vask::TextCatalogue::Instance().SetLanguage(language);
    DirectionEditor editor(QStringLiteral("*a"));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QTest::keyClick(&editor.edit, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(editor.edit.toPlainText(), text);
    // The cursor must stand behind the new bullet, ready for typing.
    QCOMPARE(editor.edit.textCursor().position(), text.size());
    // The break and its bullet are one step.
    QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.edit.toPlainText(), QStringLiteral("*a"));
}

// The position is where the cursor stands and the anchor where a selection begins, with -1 for no
// selection. Positions count the bullet and the line breaks, so 1 is just behind the first bullet.
void TestHeaderEditors::directionUndoGivesExactTexts_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    // Keys: a character types itself, "\r" Return, "\x7f" Delete, "\b" Backspace, "\x16" Ctrl+V.
    QTest::newRow("typing") << "*ab" << 2 << -1 << "xy"
                            << "*axyb";
    // Position 3 is in front of the second line's bullet. The break and a new bullet go in there,
    // so the old bullet ends up behind the new one.
    QTest::newRow("Return at a line start") << "*a\n*b" << 3 << -1 << "\r"
                                            << "*a\n\n**b";
    QTest::newRow("Return then typing") << "*a" << 2 << -1 << "\rq"
                                        << "*a\n*q";
    QTest::newRow("Delete") << "*abc" << 1 << -1 << "\x7f\x7f"
                            << "*c";
    QTest::newRow("Backspace") << "*abc" << 3 << -1 << "\b"
                               << "*ac";
    QTest::newRow("typing over a selection") << "*abcd" << 4 << 1 << "Z"
                                             << "*Zd";
    QTest::newRow("paste") << "*ab" << 1 << -1 << "\x16"
                           << "*PASTEDab";
    QTest::newRow("paste over a selection") << "*ab" << 3 << 1 << "\x16"
                                            << "*PASTED";
}

// Every change undoes to exactly the text before it and redoes to exactly the text after it.
void TestHeaderEditors::directionUndoGivesExactTexts() {
    QFETCH(QString, start);
    QFETCH(int, position);
    QFETCH(int, anchor);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QApplication::clipboard()->setText(QStringLiteral("PASTED"));
    DirectionEditor editor(start);
    MoveCursor(editor.edit, position, anchor);
    // Holds the text before the first key and after each one. Typing "xy" into "*ab" gives "*ab",
    // "*axb" and "*axyb", and every key is expected to be one undo step.
    QStringList texts = {start};
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case '\r':
            QTest::keyClick(&editor.edit, Qt::Key_Return);
            break;
        case 0x7f:
            QTest::keyClick(&editor.edit, Qt::Key_Delete);
            break;
        case '\b':
            QTest::keyClick(&editor.edit, Qt::Key_Backspace);
            break;
        case 0x16:
            QTest::keyClick(&editor.edit, Qt::Key_V, Qt::ControlModifier);
            break;
        default:
            QTest::keyClick(&editor.edit, key.toLatin1());
        }
        texts << editor.edit.toPlainText();
    }
    QCOMPARE(texts.last(), after);
    // The last text is the one now shown, so going back starts at the one before it.
    for (int i = texts.size() - 2; i >= 0; --i) {
        QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.edit.toPlainText(), texts.at(i));
    }
    // One undo more than there are steps: it must stop at the loaded text and not empty the
    // editor.
    QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.edit.toPlainText(), start);
    // Redo walks the same list forwards, from the text after the first key to the last.
    for (int i = 1; i < texts.size(); ++i) {
        QTest::keyClick(&editor.edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.edit.toPlainText(), texts.at(i));
    }
}

void TestHeaderEditors::directionKeepsItsLineLimit() {
    DirectionEditor editor(Lines(23));
    QTest::keyClick(&editor.edit, Qt::Key_Return);
    QTest::keyClick(&editor.edit, 'n');
    const QStringList lines = editor.edit.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 23);
    QCOMPARE(lines.first(), QStringLiteral("*2"));
    QCOMPARE(lines.last(), QStringLiteral("*n"));
    // Undo brings the dropped first line back whole.
    QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes away the "n"; this one takes back the new line and the loss of "*1"
    // together.
    QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.edit.toPlainText(), Lines(23));
}

void TestHeaderEditors::directionEditCommitsOnce() {
    FreshSheet sheet;
    sheet.Document().SetDirection(QStringLiteral("*a"));
    ShownHeader header;
    QWidget* editor = header.OpenEditor(3, 0);
    auto* direction = qobject_cast<application::DirectionTextEdit*>(editor);
    QVERIFY(direction != nullptr);
    QCOMPARE(direction->objectName(), QStringLiteral("Direction"));
    // Return and the "b" are separate steps inside the editor, but the document gets the whole
    // text in one write when the edit ends.
    QTest::keyClick(direction, Qt::Key_Return);
    QTest::keyClicks(direction, QStringLiteral("b"));
    // Focus leaving the editor ends the edit.
    header.view.setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(sheet.Document().Direction(), QStringLiteral("*a\n*b"));
    QCOMPARE(UndoDepth(), 1);
}

void TestHeaderEditors::pasteUrlInsertsTheTag() {
    DirectionEditor editor(QStringLiteral("*"));
    // Must be set up before the call below, which does not return until its dialog has been
    // closed.
    headertest::AnswerModal([](QWidget* dialog) {
        auto* line = dialog->findChild<QLineEdit*>();
        QPushButton* ok = headertest::ButtonWithText(dialog, QStringLiteral("OK"));
        if (line == nullptr || ok == nullptr)
            return false;
        line->setText(QStringLiteral("https://example.org"));
        ok->click();
        return true;
    });
    editor.edit.OnContextMenuPasteURL();
    QCOMPARE(editor.edit.toPlainText(), QStringLiteral("*@url<https://example.org>"));
    // One undo removes the whole tag, though it is many characters long.
    QTest::keyClick(&editor.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor.edit.toPlainText(), QStringLiteral("*"));
}

void TestHeaderEditors::pasteImageLinkInsertsTheTag() {
    DirectionEditor editor(QStringLiteral("*"));
    vask::FileDialogRequest asked;
    // The handler answers in place of a file dialog and keeps the request, so its caption and
    // filter can be checked afterwards.
    const vask::FileDialogHandler previous =
        vask::SetFileDialogHandler([&asked](const vask::FileDialogRequest& request) {
            asked = request;
            return QStringList{QStringLiteral("/pictures/board.png")};
        });
    editor.edit.OnContextMenuPasteImageLink();
    // Put back before any check: a failing QCOMPARE leaves the function at once, and the handler
    // would go on holding a reference to the local request.
    vask::SetFileDialogHandler(previous);
    QCOMPARE(asked.caption, QStringLiteral("Paste Image Link"));
    QCOMPARE(asked.filter, QStringLiteral("Image Files (*.png *.jpg *.tga)"));
    QCOMPARE(editor.edit.toPlainText(), QStringLiteral("*@image</pictures/board.png>"));
    // The folder of the chosen file is remembered, without the file name.
    QCOMPARE(vask::PPrefInfo::Instance().LatestDir(application::LatestPathPasteImage), QStringLiteral("/pictures"));
    // A cancelled dialog inserts nothing.
    const vask::FileDialogHandler cancel =
        vask::SetFileDialogHandler([](const vask::FileDialogRequest&) { return QStringList(); });
    editor.edit.OnContextMenuPasteImageLink();
    // Despite its name, this variable holds the handler that was set before the cancelling one, so
    // this call restores it.
    vask::SetFileDialogHandler(cancel);
    QCOMPARE(editor.edit.toPlainText(), QStringLiteral("*@image</pictures/board.png>"));
}

void TestHeaderEditors::doubleClickOpensTheMenu() {
    DirectionEditor editor(QStringLiteral("*word here"));
    QStringList entries;
    // The menu opens during the double click below and has to be closed from in here; its entries
    // are copied first, as the actions may not outlast it.
    headertest::AnswerModal([&entries](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (menu == nullptr)
            return false;
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->close();
        return true;
    });
    QTest::mouseDClick(editor.edit.viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QVERIFY(entries.contains(QStringLiteral("Paste URL")));
    QVERIFY(entries.contains(QStringLiteral("Paste Image Link")));
    // A double click in a text edit normally selects the word under it; here it must open the menu
    // and leave nothing selected.
    QVERIFY(!editor.edit.textCursor().hasSelection());
}

void TestHeaderEditors::colorButtons() {
    FreshSheet sheet;
    vask::PPrefInfo::Instance().SetValue(vask::AppTimeTableFontColorId, 2);
    ShownHeader header;
    QList<application::HeaderColorButton*> buttons = header.view.findChildren<application::HeaderColorButton*>();
    QCOMPARE(buttons.size(), 6);
    // Sorted by their own index, so that buttons[i] is the button of colour i whatever order the
    // search returns.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
    for (int i = 0; i < 6; ++i) {
        // The labels count from 1 while the index and the preference count from 0: colour 2 is the
        // button marked "3".
        QCOMPARE(buttons[i]->text(), QString::number(i + 1));
        QCOMPARE(buttons[i]->IsCurrent(), i == 2);
        // The missing border is what marks a button as not current, so exactly one button may lack
        // this style text.
        QCOMPARE(buttons[i]->styleSheet().contains(QLatin1String("border-style:none")), i != 2);
    }
    QCOMPARE(header.view.indexWidget(header.Index(4, 12)), buttons[4]);
    // A click on the current one changes and commits nothing.
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(vask::AppTimeTableFontColorId), 2);
    QCOMPARE(UndoDepth(true), 0);
    QTest::mouseClick(buttons[5], Qt::LeftButton);
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(vask::AppTimeTableFontColorId), 5);
    QVERIFY(buttons[5]->IsCurrent());
    QVERIFY(!buttons[2]->IsCurrent());
    // The button that was current must redraw itself too, though it was not the one clicked.
    QVERIFY(buttons[2]->styleSheet().contains(QLatin1String("border-style:none")));
    // Choosing another colour changes a preference and leaves no undo step, unlike changing the
    // colour itself in recolourIsOneHeaderStep.
    QCOMPARE(UndoDepth(true), 0);
    // The preference outlasts this test, so it is set back to the first colour.
    vask::PPrefInfo::Instance().SetValue(vask::AppTimeTableFontColorId, 0);
}

void TestHeaderEditors::recolourIsOneHeaderStep() {
    FreshSheet sheet;
    ShownHeader header;
    // The button in this cell belongs to entry 1 of the colour list, the entry read and restored
    // below.
    auto* button = qobject_cast<application::HeaderColorButton*>(header.view.indexWidget(header.Index(2, 12)));
    QVERIFY(button != nullptr);
    const QColor chosen(10, 200, 30);
    headertest::AnswerModal([chosen](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (dialog == nullptr)
            return false;
        // The colour is set before accepting, because accept ends the dialog with whatever is
        // current then.
        dialog->setCurrentColor(chosen);
        dialog->accept();
        return true;
    });
    QTest::mouseDClick(button, Qt::LeftButton);
    // The new colour has to reach both the stored list and the button that shows it.
    QCOMPARE(vask::PPrefInfo::Instance().ColorListItem(vask::AppTimeTableFontColors, 1), chosen);
    QCOMPARE(button->Color(), chosen);
    QCOMPARE(UndoDepth(true), 1);
    // The colours are kept in the preferences, yet a recolour also counts as a change to the
    // document.
    QVERIFY(sheet.Document().IsModified());
    // A cancelled dialog changes nothing.
    headertest::AnswerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (dialog != nullptr)
            dialog->reject();
        return dialog != nullptr;
    });
    QTest::mouseDClick(button, Qt::LeftButton);
    // The depth is still 1 from the first recolour, so the cancelled one added no step.
    QCOMPARE(UndoDepth(true), 1);
    // Puts the default back into the list, as the preferences would carry the chosen colour into
    // later tests.
    vask::PPrefInfo::Instance().SetListItem(vask::AppTimeTableFontColors, 1, vask::DefaultFontColors[1]);
}

LUMO_TEST_MAIN(TestHeaderEditors)
#include "tst_header_editors.moc"
