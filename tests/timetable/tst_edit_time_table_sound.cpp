// Lines of dialogue in the SOUND field, typed for real on a real grid: Enter, Ctrl+Enter, 0 and
// Delete, with the dialogue dialog answered by typing into its boxes and clicking its buttons while
// it runs modally.

#include "common/test_main.h"
#include "core/prefs/history_list.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "timetable/edit_time_table_sound.h"
#include "timetable/sound_dialog.h"
#include "typing_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <functional>

using namespace application;
using gridtest::CommitCount;
using gridtest::TypingGrid;

namespace {

SoundDialog* ShownSoundDialog() {
    // A modal dialog is a window of its own, so it is looked for among the top-level widgets. The
    // visibility test passes over one that is closed but not yet deleted.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<SoundDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QPushButton* ButtonNamed(QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// What the dialog showed when it opened.
struct Seen {
    // Plain copies instead of a pointer, because the dialog is already closed when the tests
    // compare these values.
    QString title;
    QString name;
    QStringList names;
    QString serif;
    int komas = 0;
    int minimum = 0;
    int maximum = 0;
    QString measure;
};

// The label beside the length box.
QLabel* MeasureLabel(SoundDialog* dialog) {
    // Recognised by how its text begins, as in " (0 sec + 2 frames)"; no other label in the dialog
    // may start the same way.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String(" (")))
            return label;
    }
    return nullptr;
}

using Answer = std::function<void(SoundDialog*)>;

// Answers the dialogue dialogs that open while it lives, one answer per dialog in turn; one beyond
// the answers is cancelled, so an unexpected dialog never blocks a test.
class DialogPlayer : public QObject {
public:
    // In the initialiser the inner name is the parameter and the outer one the member, which takes
    // over the list.
    explicit DialogPlayer(QList<Answer> answers = {})
        : answers(std::move(answers)) {
        // The test itself is blocked inside the key call while the dialog is open. The dialog's
        // own event loop still serves timers, which is how Poll gets to run.
        connect(&timer, &QTimer::timeout, this, [this] { Poll(); });
        timer.start(10);
    }

    // One record per dialog in the order of opening. Its size is how tests check that a dialog
    // opened, or that none did.
    QList<Seen> seen;

private:
    void Poll() {
        SoundDialog* dialog = ShownSoundDialog();
        if (dialog == nullptr)
            return;
        // An answered dialog is only counted from here on. At 10 ms per poll, 300 polls give it
        // about three seconds to close.
        if (handled.contains(dialog)) {
            // An answer that left the dialog open: close it, so the test fails instead of hanging.
            if (++stuckPolls > 300)
                dialog->reject();
            return;
        }
        // Must come before the answer runs. The answer sends events, and if the timer fired during
        // them the same dialog would be answered twice.
        handled.insert(dialog);
        stuckPolls = 0;
        auto* names = dialog->findChild<vask::PFilteringComboBox*>();
        auto* komas = dialog->findChild<vask::PSliderSpin*>();
        // The values are assigned by position, so their order must match the members of Seen. The
        // empty braces stand for the list of names, which is filled afterwards.
        Seen shown{dialog->windowTitle(),
                   names->currentText(),
                   {},
                   dialog->SerifText(),
                   komas->value(),
                   komas->minimum(),
                   komas->maximum(),
                   MeasureLabel(dialog)->text()};
        for (int item = 0; item < names->count(); ++item)
            shown.names.append(names->itemText(item));
        // Stored before the answer touches the dialog, so the record shows what was offered and
        // not what was typed.
        seen.append(shown);
        const Answer answer =
            answers.isEmpty() ? Answer([](SoundDialog* d) { ClickButton(d, "Cancel"); }) : answers.takeFirst();
        answer(dialog);
    }

public:
    // Static and public so that answers, which are built without a player at hand, can call it
    // too.
    static void ClickButton(SoundDialog* dialog, const char* text) {
        QTest::mouseClick(ButtonNamed(dialog, QLatin1String(text)), Qt::LeftButton);
    }

private:
    QList<Answer> answers;
    QSet<QObject*> handled;
    int stuckPolls = 0;
    QTimer timer;
};

// Real keys are sent, so the edit emits the same signals as for a user. Delete empties the box
// first, because typing an empty text sends no keys and would leave the old text in place.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Types the given name, line and length (-1 keeps what the dialog offers; a null text too) and
// clicks the button; "Return" presses Return in the length box instead.
Answer Fill(const QString& name, const QString& serif, int komas, const char* button = "OK") {
    // Everything is captured by copy, since the answer runs long after Fill has returned. The
    // button is copied as a pointer, which is fine for string literals but not for a temporary.
    return [=](SoundDialog* dialog) {
        if (!name.isNull())
            Retype(dialog->findChild<vask::PFilteringComboBox*>()->lineEdit(), name);
        if (!serif.isNull()) {
            // findChildren also returns the edits inside the name box and the length box. Only the
            // edit for the line of dialogue has the dialog itself as its parent.
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (edit->parent() == dialog)
                    Retype(edit, serif);
            }
        }
        auto* box = dialog->findChild<vask::PSliderSpin*>();
        // The old number is selected so that the typed digits replace it and are not added to it.
        if (komas >= 0) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(komas));
        }
        if (QLatin1String(button) == QLatin1String("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            DialogPlayer::ClickButton(dialog, button);
    };
}

// The frames the tests use lie past the 24 head dummy frames: the grid hides those, and a hidden
// row is never part of the selection.

// Value 1 (the line) of entry 0.
QString Serif(const vask::LumoDocument& document, int column, int frame) {
    return document.CellValueAtColumn(column, frame, 0, 1);
}

// An entry written straight into the document: name and line at first, hyphens down to last.
void PutEntry(const TypingGrid& grid, int column, int first, int last, const QString& name, const QString& serif) {
    vask::LumoDocument& document = grid.Document();
    document.SetCellValueAtColumn(column, first, 0, 0, name, 0, 0);
    document.SetCellValueAtColumn(column, first, 0, 1, serif, 0, 0);
    // With first equal to last the loop does not run, which gives an entry of one frame without
    // hyphens.
    for (int frame = first + 1; frame <= last; ++frame)
        document.SetCellValueAtColumn(column, frame, 0, 0, vask::HyphenToken, 0, 0);
    // Commits the preparation, so that tests counting afterwards see only the commits of the
    // action under test.
    DocumentHolder::CommitEdit();
}

// The keys as TypeKeys sends them; "C-Ret" is Return with Ctrl.
void Press(TypingGrid& grid, const QString& keys) {
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Handled here because SendKey is called with a key name alone and no modifier.
        if (key == QLatin1String("C-Ret"))
            QTest::keyClick(grid.view, Qt::Key_Return, Qt::ControlModifier);
        else
            gridtest::SendKey(grid.view, key);
    }
}

// Both ends are included: 37 and 39 give "37:%| 38:%| 39:%|".
QString Hyphens(int from, int to) {
    QStringList items;
    for (int frame = from; frame <= to; ++frame)
        items.append(QString::number(frame) + QStringLiteral(":%|"));
    return items.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own grid, selects frames, sets up a DialogPlayer and only then sends the
// key. The key call returns after the dialog has closed, so the compares that follow see the
// finished edit.
class TestEditTimeTableSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void enterOnSeveralFramesWritesANewEntry();
    void enterInsideAnEntryEditsIt();
    void ctrlEnterOnSeveralFramesEditsTheEntryMet();
    void anEmptyNameIsStoredAsABlank();
    void keysThatOpenNothing_data();
    void keysThatOpenNothing();
    void cancelLeavesDocumentAndSelection();
    void removeKeysEmptyWholeEntries_data();
    void removeKeysEmptyWholeEntries();
    void aOneFrameEntryOpensWithTwoFrames();
    void anEntryOnTheLastRowKeepsOneFrame();
    void theLengthLabelFollowsTheBox();
    void theNameListAndHistory();
    void theHistoryIsSavedWithThePreferences();

private:
    // Set again by each test from its own grid.
    int sound = 0;
};

void TestEditTimeTableSound::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    // The loaded character names start as an empty list; theNameListAndHistory puts names in.
    settings.insert(AppSoundCharaNames, {QStringList(), QMetaType::QStringList, false});
    gridtest::InitPreferences(QStringLiteral("EditTimeTableSoundTest"), gridtest::GridShortcuts(), settings,
                              {{InputHistorySoundCharaName, {{}, QStringLiteral("Name"), 7, true}}});
    gridtest::InitTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
}

void TestEditTimeTableSound::init() {
    // The preferences are shared by all tests in the program. Without this reset, names typed in
    // one test would show up in the list and history of the next.
    vask::PPrefInfo::Instance().SetInputHistory(InputHistorySoundCharaName, {});
    vask::PPrefInfo::Instance().SetValue(AppSoundCharaNames, QStringList());
}

void TestEditTimeTableSound::enterOnSeveralFramesWritesANewEntry() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    // B is cut at its end (four frames stay above), C at its head (three frames stay below).
    PutEntry(grid, sound, 36, 41, QStringLiteral("B"), QStringLiteral("b"));
    PutEntry(grid, sound, 44, 48, QStringLiteral("C"), QStringLiteral("c"));
    gridtest::ScopedSetting colour(QStringLiteral("AppTimeTableFontColorId"), 3);
    // The selection overlaps the last two frames of B and the first two of C, so one edit has to
    // trim a neighbour on each side.
    grid.Select(sound, 40, 45);
    const int commits = CommitCount();
    // Length -1 keeps what the dialog offers, which is 6, the number of selected frames.
    DialogPlayer player({Fill(QStringLiteral("A"), QStringLiteral("Dialogue text"), -1)});
    grid.Type(QStringLiteral("Ret"));

    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().title, QStringLiteral("Sound input"));
    // Although the selection meets B and C, Enter on several frames starts a new entry and offers
    // neither name.
    QCOMPARE(player.seen.first().name, QString());
    QCOMPARE(player.seen.first().komas, 6);
    // B keeps 36 to 39, the new entry fills 40 to 45, and C goes on from 46 with its head moved
    // down by two frames.
    QCOMPARE(grid.Text(sound), QStringLiteral("36:B ") + Hyphens(37, 39) + QStringLiteral(" 40:A ") + Hyphens(41, 45) +
                                   QStringLiteral(" 46:C ") + Hyphens(47, 48));
    QCOMPARE(Serif(grid.Document(), sound, 40), QStringLiteral("Dialogue text"));
    // The line of C moved to the new head along with the name; otherwise the shortened entry would
    // lose its text.
    QCOMPARE(Serif(grid.Document(), sound, 46), QStringLiteral("c"));
    // The new entry takes the font colour that is set at the time of the edit.
    QCOMPARE(grid.Document().CellFontColorIdAtColumn(sound, 40, 0), 3);
    QCOMPARE(grid.Document().CellIdAtColumn(sound, 40, 0), 0);
    // One commit, then the cursor steps on past the new entry.
    QCOMPARE(CommitCount(), commits + 1);
    QCOMPARE(grid.Selection(), QStringLiteral("46-51"));
    QCOMPARE(grid.window.focusWidget(), grid.view);
}

void TestEditTimeTableSound::enterInsideAnEntryEditsIt() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 40, 45, QStringLiteral("A"), QStringLiteral("D"));
    // One frame inside an entry is enough: the dialog opens with the name, line and length of the
    // whole entry at 40 to 45.
    grid.Select(sound, 43, 43);
    DialogPlayer player({Fill(QString(), QString(), 3, "Return")});
    grid.Type(QStringLiteral("Ent"));

    QCOMPARE(player.seen.size(), 1);
    const Seen& seen = player.seen.first();
    QCOMPARE(seen.name, QStringLiteral("A"));
    QCOMPARE(seen.serif, QStringLiteral("D"));
    QCOMPARE(seen.komas, 6);
    // The length may reach to the end of the sheet, counted from the entry's head at 40 and not
    // from the selected frame 43.
    QCOMPARE(seen.maximum, grid.Document().RowCount() - 40);
    // The length went from 6 to 3, so 40 to 42 remain and the old hyphens at 43 to 45 are gone.
    QCOMPARE(grid.Text(sound), QStringLiteral("40:A ") + Hyphens(41, 42));
    QCOMPARE(Serif(grid.Document(), sound, 40), QStringLiteral("D"));
    // The selection moves to the three frames below the shortened entry, as long as the entry
    // itself.
    QCOMPARE(grid.Selection(), QStringLiteral("43-45"));
}

void TestEditTimeTableSound::ctrlEnterOnSeveralFramesEditsTheEntryMet() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 40, 45, QStringLiteral("A"), QStringLiteral("D"));
    // The selection starts inside the entry and ends beyond it. With Ctrl, the name comes from the
    // entry but the length from the selection, 42 to 49, which is 8.
    grid.Select(sound, 42, 49);
    DialogPlayer player({Fill(QString(), QStringLiteral("E"), -1)});
    Press(grid, QStringLiteral("C-Ret"));

    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().name, QStringLiteral("A"));
    QCOMPARE(player.seen.first().komas, 8);
    // The old entry goes as a whole; the new one covers the selection.
    QCOMPARE(grid.Text(sound), QStringLiteral("42:A ") + Hyphens(43, 49));
    QCOMPARE(Serif(grid.Document(), sound, 42), QStringLiteral("E"));
    // Frames 40 and 41 are not kept as a trimmed rest, and the line stored at the old head is
    // cleared with them.
    QCOMPARE(Serif(grid.Document(), sound, 40), QString());
}

void TestEditTimeTableSound::anEmptyNameIsStoredAsABlank() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    grid.Select(sound, 30, 33);
    {
        // The inner block ends this player before the next one is made. Two players alive at once
        // would both answer the same dialog.
        DialogPlayer player({Fill(QString(), QStringLiteral("hm"), -1)});
        grid.Type(QStringLiteral("Ret"));
        QCOMPARE(player.seen.size(), 1);
    }
    // The first of the two spaces after the colon is the stored name, the second separates the
    // cells.
    QCOMPARE(grid.Text(sound), QStringLiteral("30:  ") + Hyphens(31, 33));
    // Opened again, the blank shows as no name and an untouched name box keeps it a blank.
    grid.Select(sound, 31, 31);
    DialogPlayer player({Fill(QString(), QString(), -1)});
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().name, QString());
    QCOMPARE(grid.Document().CellValueAtColumn(sound, 30, 0, 0), QStringLiteral(" "));
    // A blank name is not worth offering again, so neither of the two edits adds it to the
    // history.
    QVERIFY(vask::PPrefInfo::Instance().InputHistory(InputHistorySoundCharaName).isEmpty());
}

// Selections written as "from-to" in the SOUND column; "elsewhere" selects ACTION frames 40 to 45
// while the current cell stays on SOUND frame 42.
void TestEditTimeTableSound::keysThatOpenNothing_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("keys");
    // One empty frame gives neither an entry to edit nor a range of several frames for a new one,
    // so no dialog opens.
    QTest::newRow("Enter on one empty frame") << "60-60"
                                              << "Ret";
    QTest::newRow("Ctrl+Enter on one frame without entry") << "60-60"
                                                           << "C-Ret";
    QTest::newRow("Enter, current cell outside the selection") << "elsewhere"
                                                               << "Ret";
    QTest::newRow("Ctrl+Enter, current cell outside the selection") << "elsewhere"
                                                                    << "C-Ret";
    QTest::newRow("other keys") << "40-45"
                                << "a 5 Bs";
}

void TestEditTimeTableSound::keysThatOpenNothing() {
    QFETCH(QString, selection);
    QFETCH(QString, keys);
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 40, 45, QStringLiteral("A"), QStringLiteral("D"));
    if (selection == QLatin1String("elsewhere")) {
        const int action = grid.Column(vask::ActionFieldId);
        grid.Select(action, 40, 45);
        // NoUpdate moves the current cell without touching the selection. The current cell is then
        // inside the entry at 42 while the selected frames lie in another field, and the keys must
        // not act on either.
        grid.view->selectionModel()->setCurrentIndex(grid.view->CellIndex(sound, 42), QItemSelectionModel::NoUpdate);
    } else {
        const QStringList ends = selection.split(QLatin1Char('-'));
        grid.Select(sound, ends.at(0).toInt(), ends.at(1).toInt());
    }
    const QString before = grid.Text(sound);
    const int commits = CommitCount();
    // Has no answers ready: a dialog that opened by mistake would be cancelled and counted, and
    // the test would fail without hanging.
    DialogPlayer player;
    Press(grid, keys);
    QCoreApplication::processEvents();
    QCOMPARE(player.seen.size(), 0);
    QCOMPARE(grid.Text(sound), before);
    QCOMPARE(CommitCount(), commits);
}

void TestEditTimeTableSound::cancelLeavesDocumentAndSelection() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 40, 45, QStringLiteral("A"), QStringLiteral("D"));
    // The selection encloses the entry, so anything removed before the dialog is confirmed would
    // show up in the text.
    grid.Select(sound, 38, 50);
    const QString before = grid.Text(sound);
    const int commits = CommitCount();
    // Name, line and length are all changed before Cancel, so a write of any one of them would be
    // noticed.
    DialogPlayer player({Fill(QStringLiteral("Z"), QStringLiteral("zzz"), 4, "Cancel")});
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(grid.Text(sound), before);
    QCOMPARE(Serif(grid.Document(), sound, 40), QStringLiteral("D"));
    QCOMPARE(CommitCount(), commits);
    QCOMPARE(grid.Selection(), QStringLiteral("38-50"));
    QCOMPARE(grid.view->currentIndex().row(), 38);
    QCOMPARE(grid.window.focusWidget(), grid.view);
    // A name typed into a cancelled dialog is not remembered.
    QVERIFY(vask::PPrefInfo::Instance().InputHistory(InputHistorySoundCharaName).isEmpty());
}

// An entry A at 40-45 and B at 50-53; the selected frames and the key.
void TestEditTimeTableSound::removeKeysEmptyWholeEntries_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("left");
    // What is left when only A is removed, as in the first three rows.
    const QString b = QStringLiteral("50:B ") + Hyphens(51, 53);
    QTest::newRow("0 inside an entry") << 42 << 42 << "0" << b;
    QTest::newRow("Delete inside an entry") << 42 << 42 << "Del" << b;
    QTest::newRow("0 on the start cell") << 40 << 40 << "0" << b;
    // The selection touches the end of A and the start of B, and both go as a whole, including the
    // frames outside it.
    QTest::newRow("Delete across both") << 44 << 51 << "Del" << QString();
    // Nothing is removed here, yet the test still expects one commit, as in the other rows.
    QTest::newRow("0 on empty frames between")
        << 47 << 48 << "0" << QStringLiteral("40:A ") + Hyphens(41, 45) + QLatin1Char(' ') + b;
}

void TestEditTimeTableSound::removeKeysEmptyWholeEntries() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, key);
    QFETCH(QString, left);
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 40, 45, QStringLiteral("A"), QStringLiteral("D"));
    PutEntry(grid, sound, 50, 53, QStringLiteral("B"), QStringLiteral("E"));
    grid.Select(sound, from, to);
    const int commits = CommitCount();
    DialogPlayer player;
    grid.Type(key);
    QCOMPARE(player.seen.size(), 0);
    QCOMPARE(grid.Text(sound), left);
    QCOMPARE(CommitCount(), commits + 1);
}

void TestEditTimeTableSound::aOneFrameEntryOpensWithTwoFrames() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    PutEntry(grid, sound, 50, 50, QStringLiteral("A"), QStringLiteral("D"));
    grid.Select(sound, 50, 50);
    DialogPlayer player({Fill(QString(), QString(), -1)});
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().komas, 2);
    QCOMPARE(player.seen.first().minimum, 2);
    // The length box starts at its minimum of 2, so confirming without any change makes the
    // one-frame entry two frames long.
    QCOMPARE(grid.Text(sound), QStringLiteral("50:A 51:%|"));
}

void TestEditTimeTableSound::anEntryOnTheLastRowKeepsOneFrame() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    const int last = grid.Document().RowCount() - 1;
    PutEntry(grid, sound, last, last, QStringLiteral("A"), QStringLiteral("D"));
    grid.Select(sound, last, last);
    DialogPlayer player({Fill(QStringLiteral("B"), QString(), -1)});
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(player.seen.size(), 1);
    // There is no row below for a second frame, so the usual minimum of 2 drops to 1, and minimum,
    // maximum and value are all the same.
    QCOMPARE(player.seen.first().minimum, 1);
    QCOMPARE(player.seen.first().maximum, 1);
    QCOMPARE(player.seen.first().komas, 1);
    QCOMPARE(grid.Text(sound), QString::number(last) + QStringLiteral(":B"));
    QCOMPARE(Serif(grid.Document(), sound, last), QStringLiteral("D"));
}

void TestEditTimeTableSound::theLengthLabelFollowsTheBox() {
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    grid.Select(sound, 30, 31);
    QString shown;
    DialogPlayer player({[&shown](SoundDialog* dialog) {
        auto* box = dialog->findChild<vask::PSliderSpin*>();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("30"));
        // Read between typing and the click, because it is the label's reaction to the new number
        // that is tested.
        shown = MeasureLabel(dialog)->text();
        DialogPlayer::ClickButton(dialog, "OK");
    }});
    grid.Type(QStringLiteral("Ret"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen.first().measure, QStringLiteral(" (0 sec + 2 frames)"));
    // The label counts 24 frames to the second: 30 frames are one second and 6 more.
    QCOMPARE(shown, QStringLiteral(" (1 sec + 6 frames)"));
    // The typed length wins over the two selected frames: 30 frames from 30 on end at 59. The
    // untouched name is stored as a blank.
    QCOMPARE(grid.Text(sound), QStringLiteral("30:  ") + Hyphens(31, 59));
}

void TestEditTimeTableSound::theNameListAndHistory() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    QStringList history;
    // Fills the history to its limit, so that adding one more name later has to push one out.
    for (int i = 0; i < vask::MaxHistoryEntries; ++i)
        history.append(QStringLiteral("n%1").arg(i));
    prefs.SetInputHistory(InputHistorySoundCharaName, history);
    prefs.SetValue(AppSoundCharaNames, QStringList{QStringLiteral("Kai"), QStringLiteral("Mio")});
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    // This name is in neither the history nor the loaded list, so it can only reach the box from
    // the entry itself.
    PutEntry(grid, sound, 40, 41, QStringLiteral("Old"), QString());
    grid.Select(sound, 40, 40);
    {
        DialogPlayer player({Fill(QStringLiteral("n7"), QString(), -1)});
        grid.Type(QStringLiteral("Ret"));
        QCOMPARE(player.seen.size(), 1);
        // The history, then the loaded names, then the entry's own name.
        const QStringList names = history + QStringList{"Kai", "Mio", "Old"};
        QCOMPARE(player.seen.first().names, names);
    }
    QStringList expected = history;
    // A name that is already known moves from its place to the front and is not entered twice, so
    // the length stays the same.
    expected.move(7, 0);
    QCOMPARE(prefs.InputHistory(InputHistorySoundCharaName), expected);

    grid.Select(sound, 60, 62);
    DialogPlayer player({Fill(QStringLiteral("Newcomer"), QString(), -1)});
    grid.Type(QStringLiteral("Ret"));
    // Seven characters at most.
    QCOMPARE(grid.Document().CellValueAtColumn(sound, 60, 0, 0), QStringLiteral("Newcome"));
    // The name enters the history as it was stored, cut to seven characters, and the oldest name
    // at the end drops out to keep the limit.
    expected.prepend(QStringLiteral("Newcome"));
    expected.removeLast();
    QCOMPARE(prefs.InputHistory(InputHistorySoundCharaName), expected);
}

void TestEditTimeTableSound::theHistoryIsSavedWithThePreferences() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    TypingGrid grid;
    sound = grid.Column(vask::SoundFieldId);
    grid.Select(sound, 40, 42);
    DialogPlayer player({Fill(QStringLiteral("Aoi"), QString(), -1)});
    grid.Type(QStringLiteral("Ret"));
    QVERIFY(prefs.SaveAppIni({}));
    // Emptied in memory after saving, so the name found after loading can only come from the saved
    // preferences.
    prefs.SetInputHistory(InputHistorySoundCharaName, {});
    prefs.LoadAppIni();
    QCOMPARE(prefs.InputHistory(InputHistorySoundCharaName), QStringList{QStringLiteral("Aoi")});
}

LUMO_TEST_MAIN(TestEditTimeTableSound)
#include "tst_edit_time_table_sound.moc"
