// A sheet worked on as a studio works on it, in the real program with real keys and clicks: runs
// selected and filled, symbols by F-key, tables added and removed and
// the language switched between typing, and the header's fields and the sheet's dialogs answered
// with Return and Escape. After each step the saved project differs from the one before only where
// the step says, and Undo gives back the project before it byte for byte.

#include "common/test_main.h"
#include "job.h"
#include "job_cells.h"
#include "job_start_project.h"

#include <QRegularExpression>

using job::Program;
using job::Snapshot;

namespace {

QString Cell(const Snapshot& snapshot, int track, int frame, int table = 0) {
    return job::CellValue(snapshot, 0, table, job::Action, track, frame);
}

QString CellPath(int track, int frame, int table = 0) {
    return job::CellValuePath(Snapshot(), 0, table, job::Action, track, frame);
}

// A typed value's entry carries more than the value (its id and font colour); its memo and marks
// stay.
QString FramePattern(int track, int frame, int table = 0) {
    return job::TypedEntryPattern(0, table, job::Action, track, frame);
}

// The cells of an ACTION track from frame on, each with the value it must hold afterwards (an
// empty value: the cell is left empty).
job::Allowed Cells(int track, int frame, const QStringList& values, int table = 0) {
    job::Allowed allowed;
    for (int i = 0; i < values.size(); ++i) {
        allowed.patterns.append(FramePattern(track, frame + i, table));
        allowed.expected.insert(CellPath(track, frame + i, table),
                                values[i].isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(values[i]));
    }
    return allowed;
}

// Fails unless the cells from frame on hold exactly the values (empty: nothing there).
void ExpectCells(const Snapshot& snapshot, int track, int frame, const QStringList& values, const QString& step,
                 int table = 0) {
    QStringList shown;
    for (int i = 0; i < values.size(); ++i)
        shown.append(Cell(snapshot, track, frame + i, table));
    if (shown != values)
        throw job::Failure(step + QStringLiteral(": the cells hold [%1], not [%2]")
                                      .arg(shown.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
}

QJsonArray Tabs(Program& app) {
    return app.Ask(QStringLiteral("tabs application::TimeTableTab *")).value("tabs").toArray();
}

bool IsUp(Program& app, const QString& className) {
    for (const QJsonValue& window : app.Windows()) {
        if (window.toObject().value("class").toString() == className)
            return true;
    }
    return false;
}

QPoint ButtonIn(Program& app, const QString& text, const QString& className = QStringLiteral("QAbstractButton")) {
    QStringList seen;
    for (const QJsonValue& value : app.Widgets(className)) {
        const QJsonObject button = value.toObject();
        const QString shown = button.value("text").toString().remove(QLatin1Char('&'));
        seen.append(shown);
        if (shown == text && button.value("enabled").toBool())
            return job::Centre(button);
    }
    throw job::Failure(QStringLiteral("no button %1 is shown (shown: %2)").arg(text, seen.join(", ")));
}

} // namespace

class TestJobSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // typing
    void runSelectedThenTyped();
    void functionKeySymbols_data();
    void functionKeySymbols();
    void tableAddedThenTyped();
    void tableRemovedThenTyped();
    void languageSwitchedWhileTyping();
    void functionKeyAfterUndo();
    void copiedRunPastedByKeys();
    // header and dialogs
    void headerFieldByOneReturn_data();
    void headerFieldByOneReturn();
    void tableRenamedFromTabMenu();
    void assignedStaffUndoneByGridUndo();

private:
    // Types the values down the track from frame on, each ended with Return.
    void TypeDown(int track, int frame, const QStringList& values);
    // Clicks the first cell and extends the selection down with Shift+Down.
    void SelectDown(int track, int frame, int count);

    Program app;
};

void TestJobSheet::initTestCase() {
    job::Step([&] { app.Start(); });
}

// Each step starts from the project of the start, whatever the step before it left.
void TestJobSheet::init() {
    job::Step([&] { app.OpenClean(); });
}

void TestJobSheet::cleanupTestCase() {
    job::Step([&] {
        app.Save();
        app.Stop();
    });
}

void TestJobSheet::TypeDown(int track, int frame, const QStringList& values) {
    app.ClickCell(job::Action, track, frame);
    for (const QString& value : values)
        app.Type(value + QLatin1Char('\n'));
}

void TestJobSheet::SelectDown(int track, int frame, int count) {
    app.ClickCell(job::Action, track, frame);
    for (int i = 1; i < count; ++i)
        app.Tap(job::keys::Down, {job::keys::Shift});
}

// A run selected with Shift+Down takes a number typed and ended with Return as one drawing held
// for the run; nothing outside it changes.
void TestJobSheet::runSelectedThenTyped() {
    job::Step([&] {
        const Snapshot before = app.Save();
        SelectDown(1, 4, 3);
        app.Type(QStringLiteral("7\n"));
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, Cells(1, 4, {"7", "", ""}), QStringLiteral("B5-B7 selected, 7 Return"));
        ExpectCells(after, 1, 3, {"", "7", "", "", ""}, QStringLiteral("B5-B7 selected, 7 Return"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 7 Return over B5-B7"));
    });
}

void TestJobSheet::functionKeySymbols_data() {
    QTest::addColumn<unsigned long>("key");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("F1 tick") << job::keys::F1 << QStringLiteral("SYMBOL_TICK_1");
    QTest::newRow("F2 second tick") << job::keys::F1 + 1 << QStringLiteral("SYMBOL_TICK_2");
    QTest::newRow("F3 null cell") << job::keys::F1 + 2 << QStringLiteral("SYMBOL_NULL_CELL");
}

// The F-keys the grid binds put their symbol into the clicked cell only, and Undo takes it out.
void TestJobSheet::functionKeySymbols() {
    QFETCH(unsigned long, key);
    QFETCH(QString, symbol);
    job::Step([&] {
        const Snapshot before = app.Save();
        const int frame = 14 + int(key - job::keys::F1);
        app.ClickCell(job::Action, 2, frame);
        app.Tap(key);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, Cells(2, frame, {symbol}), QTest::currentDataTag());
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of ") + QTest::currentDataTag());
    });
}

// A table added by the "+" tab becomes current; the next typed value lands in the new table's
// clicked cell and the tables before stay as they were. Undo takes the value out.
void TestJobSheet::tableAddedThenTyped() {
    job::Step([&] {
        const Snapshot before = app.Save();
        const int count = Tabs(app).size() - 1;
        app.DoubleClick(job::Centre(Tabs(app).last().toObject()));
        app.WaitForWindow(QStringLiteral("application::TimeTableNameDialog"));
        // The name box offers the proposed name in its history list; one Return still ends the dialog.
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("sh"));
        app.Tap(job::keys::Return);
        app.WaitForWindowGone(QStringLiteral("application::TimeTableNameDialog"));
        const Snapshot added = app.Save();
        // The dialog's other answers as they come: all of the last table taken over.
        job::ExpectLeaves(job::WithLastTableTakenOver(before, 0, 0, QStringLiteral("sh")), added,
                          QStringLiteral("a double click on the + tab, sh, Return"));
        app.ClickCell(job::Action, 0, 2);
        app.Type(QStringLiteral("8\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(added, typed, Cells(0, 2, {"8"}, count), QStringLiteral("8 Return in the added table"));
        app.Undo();
        job::ExpectSame(added, app.Save(), QStringLiteral("Undo of 8 Return in the added table"));
    });
}

// Removing the current table leaves the one before it; the next typed value lands in its clicked
// cell. Undo takes the value out.
void TestJobSheet::tableRemovedThenTyped() {
    job::Step([&] {
        QJsonArray tabs = Tabs(app);
        if (tabs.size() < 3)
            throw job::Failure(QStringLiteral("there is no second table to remove"));
        const int last = tabs.size() - 2;
        app.Click(job::Centre(tabs[last].toObject()));
        const Snapshot before = app.Save();
        app.Click(job::Centre(Tabs(app)[last].toObject()), 3);
        app.WaitUntil(QStringLiteral("the tab menu"),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
        app.ChooseMenuEntry(QStringLiteral("Remove the sheet"));
        // The removal is asked about first.
        if (IsUp(app, QStringLiteral("QMessageBox")))
            app.Click(ButtonIn(app, QStringLiteral("Yes")));
        app.WaitUntil(QStringLiteral("the tab to go"), [&] { return Tabs(app).size() == last + 1; });
        const Snapshot removed = app.Save();
        job::ExpectLeaves(job::WithTableRemoved(before, 0, last), removed, QStringLiteral("Remove the sheet"));
        app.ClickCell(job::Action, 5, 3);
        app.Type(QStringLiteral("9\n"));
        const Snapshot typed = app.Save();
        job::ExpectOnly(removed, typed, Cells(5, 3, {"9"}, last - 1),
                        QStringLiteral("9 Return in the table left after the removal"));
        app.Undo();
        job::ExpectSame(removed, app.Save(), QStringLiteral("Undo of 9 Return after the removal"));
    });
}

// A language switch between two typed values changes no cell and leaves the grid taking keys
// where the user clicks; each value is undone by its own Undo.
void TestJobSheet::languageSwitchedWhileTyping() {
    job::Step([&] {
        // Picks the language and waits until the menu bar shows it by its Edit menu.
        const auto switchLanguage = [&](const QString& language, const QString& editMenu) {
            app.MenuBar(QStringLiteral("Language(L)"), language);
            app.WaitUntil(QStringLiteral("the menus in ") + language, [&] {
                for (const QJsonValue& menu : app.Ask(QStringLiteral("menubar")).value("menu").toArray()) {
                    if (menu.toObject().value("text").toString() == editMenu)
                        return true;
                }
                return false;
            });
        };
        app.Click(job::Centre(Tabs(app)[0].toObject()));
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 6, 5);
        app.Type(QStringLiteral("1\n"));
        const Snapshot first = app.Save();
        job::ExpectOnly(before, first, Cells(6, 5, {"1"}), QStringLiteral("1 Return in G6"));
        switchLanguage(QStringLiteral("Japanese"), QStringLiteral("編集(&E)"));
        job::ExpectSame(first, app.Save(), QStringLiteral("Language > Japanese"));
        app.Type(QStringLiteral("2\n"));
        const Snapshot second = app.Save();
        job::ExpectOnly(first, second, Cells(6, 6, {"2"}), QStringLiteral("2 Return after the switch"));
        app.ClickCell(job::Action, 6, 10);
        app.Type(QStringLiteral("3\n"));
        const Snapshot third = app.Save();
        job::ExpectOnly(second, third, Cells(6, 10, {"3"}), QStringLiteral("3 Return in G11 after the switch"));
        switchLanguage(QStringLiteral("English"), QStringLiteral("Edit(&E)"));
        app.Undo();
        job::ExpectSame(second, app.Save(), QStringLiteral("Undo of 3 Return"));
        app.Undo();
        job::ExpectSame(first, app.Save(), QStringLiteral("Undo of 2 Return"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 1 Return"));
    });
}

void TestJobSheet::headerFieldByOneReturn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("path");
    const QString header = job::SheetPath(0) + QStringLiteral("/header/");
    QTest::newRow("episode") << 0 << header + QStringLiteral("episode");
    QTest::newRow("scene") << 1 << header + QStringLiteral("scene");
    QTest::newRow("cut") << 3 << header + QStringLiteral("cut");
}

// A header field typed into with its history list open takes one Return: the typed text is kept,
// not the entry the list offers, and the Escape after it cancels nothing. Undo header gives back
// the header before each commit.
void TestJobSheet::headerFieldByOneReturn() {
    QFETCH(int, column);
    QFETCH(QString, path);
    job::Step([&] {
        const auto edit = [&](const QString& text) {
            app.DoubleClick(
                app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, column).center());
            QString focus;
            try {
                app.WaitUntil(QStringLiteral("the field's editor to have the keys"), [&] {
                    focus = app.Focus().value("focus").toObject().value("class").toString();
                    return focus == QLatin1String("vask::PFilteringComboBox");
                });
            } catch (const job::Failure& failure) {
                throw job::Failure(QString::fromStdString(failure.what()) + QStringLiteral(" (the focus is on ") +
                                   focus + QLatin1Char(')'));
            }
            app.Tap('a', {job::keys::Control});
            app.Type(text);
        };
        const auto popupUp = [&] {
            for (const QJsonValue& window : app.Windows()) {
                if (window.toObject().value("popup").toBool())
                    return true;
            }
            return false;
        };
        const Snapshot before = app.Save();
        edit(QStringLiteral("1213"));
        app.Tap(job::keys::Return);
        const Snapshot first = app.Save();
        job::ExpectOnly(before, first, {{{path, QStringLiteral("1213")}}, {}}, QStringLiteral("1213 Return"));
        edit(QStringLiteral("12"));
        app.WaitUntil(QStringLiteral("the history list offering 1213"), popupUp);
        app.Tap(job::keys::Return);
        app.Tap(job::keys::Escape);
        const Snapshot second = app.Save();
        job::ExpectOnly(first, second, {{{path, QStringLiteral("12")}}, {}},
                        QStringLiteral("12 with the list open, Return, Escape"));
        app.Tap(job::UndoHeaderKey);
        job::ExpectSame(first, app.Save(), QStringLiteral("Undo header of 12, by the user's key for it"));
        app.Tap(job::UndoHeaderKey);
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo header of 1213, by the user's key for it"));
    });
}

// The tab menu's rename changes the name of the table it was opened on and nothing else; the name
// box's history list does not swallow the Return that ends the dialog.
void TestJobSheet::tableRenamedFromTabMenu() {
    job::Step([&] {
        const QString dialog = QStringLiteral("application::TimeTableNameDialog");
        app.Click(job::Centre(Tabs(app)[0].toObject()));
        const Snapshot before = app.Save();
        const QString name = before.At(job::TablePath(0, 0) + QStringLiteral("/name")).toString();
        app.Click(job::Centre(Tabs(app)[0].toObject()), 3);
        app.WaitUntil(QStringLiteral("the tab menu"),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
        app.ChooseMenuEntry(QStringLiteral("Change the name of sheet."));
        app.WaitForWindow(dialog);
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("cut12"));
        app.Tap(job::keys::Return);
        app.WaitForWindowGone(dialog);
        const Snapshot renamed = app.Save();
        job::ExpectOnly(before, renamed,
                        {{{job::TablePath(0, 0) + QStringLiteral("/name"), QStringLiteral("cut12")}}, {}},
                        QStringLiteral("Change the name of sheet. to cut12"));
        // Back to the old name, typed as its first letters so the history list offers cut12.
        app.Click(job::Centre(Tabs(app)[0].toObject()), 3);
        app.WaitUntil(QStringLiteral("the tab menu"),
                      [&] { return !app.Ask(QStringLiteral("menu")).contains("error"); });
        app.ChooseMenuEntry(QStringLiteral("Change the name of sheet."));
        app.WaitForWindow(dialog);
        app.Tap('a', {job::keys::Control});
        app.Type(name);
        app.Tap(job::keys::Return);
        app.WaitForWindowGone(dialog);
        job::ExpectSame(before, app.Save(), QStringLiteral("renamed back to ") + name);
    });
}

// F1 in C15 steps the cursor down; Undo takes the mark out; C15 clicked again takes F2. The two
// clicks on C15 come quickly enough to be a double click: the second one must still make C15 the
// cell the key goes to, not select the frame the cursor had moved to across every track.
void TestJobSheet::functionKeyAfterUndo() {
    job::Step([&] {
        const Snapshot before = app.Save();
        app.ClickCell(job::Action, 2, 14);
        app.Tap(job::keys::F1);
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("F1 in C15, Undo"));
        app.ClickCell(job::Action, 2, 14);
        app.Tap(job::keys::F1 + 1);
        const Snapshot after = app.Save();
        job::ExpectOnly(before, after, Cells(2, 14, {"SYMBOL_TICK_2"}), QStringLiteral("C15 clicked again, F2"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of F2 in C15"));
    });
}

// Two typed drawings selected by a click and Shift+Down go to the clipboard as one run of their
// track (frames counted as grid rows, the head's dummy rows included) and Ctrl+V in another cell
// writes that run there and nothing else. Each step is undone by its own Undo.
void TestJobSheet::copiedRunPastedByKeys() {
    job::Step([&] {
        const Snapshot before = app.Save();
        TypeDown(3, 0, {"1", "2"});
        const Snapshot typed = app.Save();
        job::ExpectOnly(before, typed, Cells(3, 0, {"1", "2"}), QStringLiteral("1 and 2 typed into D1-D2"));
        // D1 is clicked again right after the typing, as fast as a double click.
        SelectDown(3, 0, 2);
        app.Tap('c', {job::keys::Control});
        job::ExpectSame(typed, app.Save(), QStringLiteral("Ctrl+C over D1-D2"));
        const QString copied = job::ClipboardText();
        const QStringList held = job::CopiedCells(copied);
        const int head = 24;
        const QStringList expected = {QStringLiteral("3@%1=1").arg(head), QStringLiteral("3@%1=2").arg(head + 1)};
        if (held != expected)
            throw job::Failure(
                QStringLiteral("Ctrl+C over D1-D2 copied [%1], not [%2]:\n").arg(held.join(", "), expected.join(", ")) +
                copied.left(2000));
        app.ClickCell(job::Action, 3, 9);
        app.Tap('v', {job::keys::Control});
        const Snapshot pasted = app.Save();
        job::ExpectOnly(typed, pasted, Cells(3, 9, {"1", "2"}), QStringLiteral("Ctrl+V in D10"));
        app.Undo();
        job::ExpectSame(typed, app.Save(), QStringLiteral("Undo of Ctrl+V in D10"));
        app.Undo();
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of 2 and of 1 in D1-D2"));
    });
}

// Assigned Staff belongs to the time table: its edit is undone by the grid's Undo, one step back
// to the project before it byte for byte, and the header's own undo has nothing of it.
void TestJobSheet::assignedStaffUndoneByGridUndo() {
    job::Step([&] {
        const QString path = job::TablePath(0, 0) + QStringLiteral("/operatorName");
        const Snapshot before = app.Save();
        app.DoubleClick(app.Item(QStringLiteral("application::HeaderView"), QStringLiteral("*"), 1, 8).center());
        app.WaitUntil(QStringLiteral("the Assigned Staff editor to have the keys"), [&] {
            return app.Focus().value("focus").toObject().value("class").toString() ==
                   QLatin1String("vask::PFilteringComboBox");
        });
        app.Tap('a', {job::keys::Control});
        app.Type(QStringLiteral("ab"));
        app.Tap(job::keys::Return);
        const Snapshot edited = app.Save();
        job::ExpectOnly(before, edited, {{{path, QStringLiteral("ab")}}, {}},
                        QStringLiteral("Assigned Staff ab Return"));
        // The opened project's header has nothing to undo.
        app.Tap(job::UndoHeaderKey);
        job::ExpectSame(edited, app.Save(), QStringLiteral("Undo header after Assigned Staff"));
        app.Undo();
        job::ExpectSame(before, app.Save(), QStringLiteral("Undo of Assigned Staff"));
    });
}

LUMO_TEST_MAIN(TestJobSheet)
#include "tst_job_sheet.moc"
