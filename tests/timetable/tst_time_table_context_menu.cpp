// The grid's context menu on a real view: the entries it offers for a cell, read from the running
// menu and chosen with keys; the commands it owns run from the menu and from the window's keys
// (frames, layers with the ACTION/CELL name question, marks, font colour, repeat, memos).

#include "clipboard_test_support.h"
#include "common/message_box_recorder.h"
#include "common/popup_menu_watcher.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/commands/pshortcut_manager.h"
#include "dialog_answer.h"
#include "paint/time_table_memo.h"
#include "paint/time_table_memo_manager.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/shortcut_table.h"
#include "timetable/repeat_mode.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>

using namespace application;
using gridtest::ClipboardGrid;
using gridtest::CommitCount;
using gridtest::ScopedSetting;
using vask::Tr;

namespace {

// Drives the timetable grid's context menu on a live view and checks the entries it shows, the
// document after a command, the selection and the number of commits. A test prepares the document,
// makes a cell current and selects frames, then opens the menu through the view, while a timer
// inside the menu's own event loop reads it or picks an entry by keys. Other tests send the bound
// keys or trigger the registered action directly, which also reaches commands the menu does not
// offer. The slots share one grid and two menu-bar actions, rebuilt before each data row, so no
// row builds on another.
const QString Level = vask::CommandLevelMain;
constexpr int Action = vask::ActionFieldId;
constexpr int Sound = vask::SoundFieldId;
constexpr int Cell = vask::CellFieldId;
constexpr int Camera = vask::CameraFieldId;

// The commands the main window binds to keys that trigger their actions.
const QString* const KeyBoundCommands[] = {
    &ShortcutActivateTimetableMemo,
    &ShortcutDeleteTimetableMemo,
    &ShortcutInsertFrames,
    &ShortcutRemoveFrames,
    &ShortcutInsertFramesIntoAllLayers,
    &ShortcutRemoveFramesIntoAllLayers,
    &ShortcutChangeTimetableFontColorId,
    &ShortcutRepeatEditOn,
    &ShortcutReleaseRepeat,
};

// The English text of a command's entry.
QString Entry(const char* textKey) {
    // The text follows the catalogue's current language, so it can be asked for only after
    // initTestCase has registered the texts and set English. Qt Test runs the _data functions
    // after initTestCase, so they may use it too.
    return Tr(QLatin1String(textKey));
}

// The entries of a menu as their texts, a separator as "|".
QStringList EntriesOf(const QMenu* menu) {
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return entries;
}

// Runs the work on the menu as soon as it shows; counts the menus met.
class MenuWatch {
public:
    // The watch has to exist before the call that opens the menu, because that call may not return
    // until the menu has closed. The timer keeps firing in the menu's nested event loop, and the
    // work must close the menu or the test hangs there.
    explicit MenuWatch(std::function<void(QMenu*)> work)
        : work(std::move(work)) {
        timer.setInterval(5);
        // The lambda holds this, which stays valid because the timer is a member and drops the
        // connection when it is destroyed with the watch. A QTimer cannot be copied, so the watch
        // cannot be copied away from under it either.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The timer goes on ticking while the work runs and while the menu closes. Comparing
            // with the last menu keeps one menu from being counted and worked on again at the next
            // tick.
            if (menu == nullptr || menu == last)
                return;
            // Set before the work runs: key clicks in the work can process events, and a tick
            // arriving then must already find this menu marked as met.
            last = menu;
            ++seen;
            this->work(menu);
        });
        timer.start();
    }
    int Seen() const { return seen; }

private:
    std::function<void(QMenu*)> work;
    QTimer timer;
    // Compared by address and never dereferenced here, since the menu may be gone by the next
    // tick.
    QMenu* last = nullptr;
    int seen = 0;
};

// Selects the entry with the arrow keys, as a user does, and presses Return; Escape when the menu
// has no such entry.
void ChooseByKeys(QMenu* menu, const QString& text) {
    // The number of Down presses needed. A freshly opened menu has no active entry, so the first
    // Down lands on the first one. For a menu of A, separator, B, C with all three enabled, C
    // takes 3 presses.
    int steps = 0;
    bool found = false;
    for (QAction* action : menu->actions()) {
        // The arrow keys are taken to pass over separators and disabled entries, so these must not
        // be counted. A disabled entry with the wanted text therefore ends as not found.
        if (action->isSeparator() || !action->isEnabled())
            continue;
        ++steps;
        if (action->text() == text) {
            found = true;
            break;
        }
    }
    // Escape closes the menu so that its event loop ends and the test goes on. The warning does
    // not fail the test by itself; the caller's checks on the document have to show that nothing
    // was run.
    if (!found) {
        QWARN(qPrintable(QStringLiteral("no entry ") + text));
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
}

// The names of a field's tracks joined by blanks.
QString Names(const vask::LumoDocument& document, int fieldId) {
    QStringList names;
    for (int track = 0; track < document.TrackCount(fieldId); ++track)
        names.append(document.TrackName(fieldId, track));
    return names.join(QLatin1Char(' '));
}

// Brings a field to an exact number of tracks by working at its end, so the tracks in front keep
// their indexes. With 7 tracks and a count of 5, tracks 6 and 5 go; with a count of 99, tracks are
// appended until index 98 exists. The layer lists elsewhere count on this.
void KeepTracks(vask::LumoDocument& document, int fieldId, int count) {
    while (document.TrackCount(fieldId) > count)
        document.RemoveTrack(fieldId, document.TrackCount(fieldId) - 1, false, false);
    while (document.TrackCount(fieldId) < count)
        document.InsertTrack(fieldId, document.TrackCount(fieldId), true, false);
}

} // namespace

// A column: field, track, inline.
struct CellAt {
    int fieldId;
    int track;
    // 0 is the main column of the track; 1 in CELL is the move points column, which must be shown
    // before it can be selected.
    int inlineIndex;
};
// Needed to pass the struct through QTest::addColumn and QFETCH. The macro has to stand at global
// scope, which is why the struct lies outside the unnamed namespace.
Q_DECLARE_METATYPE(CellAt)

class TestTimeTableContextMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entriesOfAnActionCell();
    void entriesByCell_data();
    void entriesByCell();
    void noMenu_data();
    void noMenu();
    void frameCountLabel_data();
    void frameCountLabel();
    void rightClickOnMemoOpensTheMenu();
    void rightPressOnARunOnlyOpensTheMenu();

    void komasByKeys_data();
    void komasByKeys();
    void komasFromTheMenu();
    void marksFromTheMenu();
    void commandsWithoutCurrentCellDoNothing_data();
    void commandsWithoutCurrentCellDoNothing();
    void fontColour_data();
    void fontColour();
    void memoEntries();
    void newMemoSize_data();
    void newMemoSize();
    void repeatStarts_data();
    void repeatStarts();
    void cameraRepeatCount_data();
    void cameraRepeatCount();
    void releaseRepeat();

    void layerCommands_data();
    void layerCommands();
    void layerCommandsKeepCurrentCellWithoutSelection();

private:
    // Makes the cell current and selects frames from .. to of its column.
    void SelectCell(int fieldId, int track, int inlineIndex, int from, int to = -1) const;
    // Pops the menu up over the current cell and returns its entries (closed with Escape).
    QStringList MenuEntries() const;
    // Pops the menu up over the current cell and chooses the entry by keys; false when no menu
    // opened.
    bool Choose(const QString& text) const;
    QPoint CurrentCellPoint() const;
    // Makes (current, from) the current cell and selects from .. to of the column selected only.
    void SelectBeside(int current, int selected, int from, int to) const;
    void Press(int key, Qt::KeyboardModifiers modifiers) const;

    // Holds the window, the view and access to the document; it is replaced before each row, so
    // pointers taken from it must not outlive the row.
    QScopedPointer<ClipboardGrid> grid;
    QScopedPointer<QAction> copyAction;
    QScopedPointer<QAction> pasteAction;
};

void TestTimeTableContextMenu::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    // Goes with the lower-case CELL names, such as a b c, that layerCommands expects beside the
    // upper-case ACTION names.
    settings.insert(QStringLiteral("AppIsUppercaseTrackNamesInCell"), {false, QMetaType::Bool, true});
    gridtest::InitPreferences(QStringLiteral("TimeTableContextMenuTest"), DefaultShortcutTable(), settings);
    gridtest::InitTypingTexts();
    RegisterApplicationTexts();
    // Expected labels such as "30 frames  (1 sec + 6 frames)" are written out in English, so the
    // language must be fixed before a menu is built.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

// Qt Test calls this before each data row. The grid comes first because the shortcuts are bound to
// its window; registering the two actions again replaces the pointers that the previous row's
// cleanup has deleted.
void TestTimeTableContextMenu::init() {
    grid.reset(new ClipboardGrid);
    // The menu bar's two entries, which the menu shows among its own.
    copyAction.reset(new QAction(Entry("MenuCopy")));
    pasteAction.reset(new QAction(Entry("MenuPaste")));
    vask::PCommander::Instance().RegisterAction(Level, ShortcutMenuCopy, 0, copyAction.data());
    vask::PCommander::Instance().RegisterAction(Level, ShortcutMenuPaste, 0, pasteAction.data());
    // The window's keys, bound as the main window binds them.
    for (const QString* command : KeyBoundCommands)
        vask::PShortcutManager::Instance().AddShortcut(Level, *command, &grid->window);
}

// Called after a row even when a check in it has failed and returned early, so a row that stops
// halfway leaves no changed document behind for the next one.
void TestTimeTableContextMenu::cleanup() {
    copyAction.reset();
    pasteAction.reset();
    grid.reset();
}

// With to left at -1 a single frame is selected: (Action, 2, 0, 30) gives 30 to 30, and a further
// 33 gives the four frames 30 to 33. The cell is made current first and the selection set after
// it, so moving the cursor cannot replace the selection.
void TestTimeTableContextMenu::SelectCell(int fieldId, int track, int inlineIndex, int from, int to) const {
    const int column = grid->Column(fieldId, track, inlineIndex);
    grid->view->SetCurrentCellAndScroll(column, from);
    grid->Select(column, from, to < 0 ? from : to);
}

void TestTimeTableContextMenu::SelectBeside(int current, int selected, int from, int to) const {
    TimeTableView* view = grid->view;
    view->SetCurrentCellAndScroll(current, from);
    // A selection made through the selection model leaves the current index alone, which is what
    // lets the two differ. ClearAndSelect drops whatever making the cell current had selected, so
    // the current column keeps no selected frame when the other column differs from it.
    view->selectionModel()->select(QItemSelection(view->CellIndex(selected, from), view->CellIndex(selected, to)),
                                   QItemSelectionModel::ClearAndSelect);
}

// The point is in viewport coordinates, as visualRect gives them. Without a current cell a fixed
// point near the corner is returned, so the menu request can still be made and be refused by the
// view, as noMenu checks.
QPoint TestTimeTableContextMenu::CurrentCellPoint() const {
    const QModelIndex current = grid->view->currentIndex();
    return current.isValid() ? grid->view->visualRect(current).center() : QPoint(5, 5);
}

// The entries are filled from the timer while the request below is still running, so they are
// complete when it returns. An empty list means that no menu came up; callers check for that
// before testing that an entry is absent.
QStringList TestTimeTableContextMenu::MenuEntries() const {
    QStringList entries;
    MenuWatch watch([&entries](QMenu* menu) {
        entries = EntriesOf(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    grid->view->OnContextMenuRequested(CurrentCellPoint());
    return entries;
}

// The result says that exactly one menu was met, not that the entry was found in it: a missing
// entry gives a warning and an Escape. Callers therefore go on to check the command's effect.
bool TestTimeTableContextMenu::Choose(const QString& text) const {
    MenuWatch watch([text](QMenu* menu) { ChooseByKeys(menu, text); });
    grid->view->OnContextMenuRequested(CurrentCellPoint());
    // Lets work that the chosen command has queued run before the caller looks at the document.
    QCoreApplication::processEvents();
    return watch.Seen() == 1;
}

// Sends a key to the grid the way the window's shortcuts need it, with the window active. The key
// comes as an int because test data columns carry it that way. Pending events are handled before
// returning, so the caller can check the result at once.
void TestTimeTableContextMenu::Press(int key, Qt::KeyboardModifiers modifiers) const {
    // The window is active again once a menu has closed, as the desktop makes it.
    QApplication::setActiveWindow(&grid->window);
    QTest::keyClick(grid->view, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

// The whole menu of a main ACTION cell inside the field: the order and the separators.
void TestTimeTableContextMenu::entriesOfAnActionCell() {
    // Track 2 is not the last of ACTION's 7 tracks, so the add-layer entries are missing from the
    // list. The cell has no memo, so of the memo entries just the first is there. Frames 30 to 33
    // make the 4 frames of the last label.
    SelectCell(Action, 2, 0, 30, 33);
    const QStringList expected = {
        Entry("ActivateTimetableMemo"),
        "|",
        Entry("ChangeTimeTableFontColorId"),
        "|",
        Entry("RepeatEditOn"),
        "|",
        Entry("MenuCopy"),
        Entry("MenuPaste"),
        "|",
        Entry("InsertFrames"),
        Entry("RemoveFrames"),
        "|",
        Entry("InsertFramesIntoAllLayers"),
        Entry("RemoveFramesIntoAllLayers"),
        "|",
        Entry("InsertLayer"),
        Entry("DeleteLayer"),
        "|",
        Entry("InsertLayerNameUnchanged"),
        Entry("RemoveLayerNameUnchanged"),
        "|",
        Entry("HideSelectedLayers"),
        Entry("ShowSelectedLayers"),
        "|",
        Entry("HideAllLayers"),
        Entry("ShowAllLayers"),
        "|",
        Entry("AttentionFrame"),
        "|",
        Entry("CellReplace"),
        "|",
        QStringLiteral("4 frames  (0 sec + 4 frames)"),
    };
    QCOMPARE(MenuEntries(), expected);
}

// Each row names a setup, a cell, entries that must be there and entries that must not. A row
// checks just the entries it lists, so the order and the rest of the menu are left to
// entriesOfAnActionCell.
void TestTimeTableContextMenu::entriesByCell_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("track");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString memo = Entry("ActivateTimetableMemo");
    const QString deleteMemo = Entry("DeleteTimetableMemo");
    const QString cutMemo = Entry("CutTimetableMemo");
    const QString copyMemo = Entry("CopyTimetableMemo");
    const QString insert = Entry("InsertLayer");
    const QString add = Entry("AddLayer");
    const QString remove = Entry("DeleteLayer");
    const QString insertKeep = Entry("InsertLayerNameUnchanged");
    const QString addKeep = Entry("AddLayerNameUnchanged");
    const QString removeKeep = Entry("RemoveLayerNameUnchanged");
    const QString attention = Entry("AttentionFrame");
    const QString noAttention = Entry("DeleteAttentionFrame");
    const QString replace = Entry("CellReplace");
    const QString noReplace = Entry("DeleteCellReplace");
    const QString repeat = Entry("RepeatEditOn");
    const QString release = Entry("ReleaseRepeat");

    // Inline index 1 of a CELL track is its move points column. Frames and layers can still be
    // edited from there, while entries that mark a main cell have to be missing.
    QTest::newRow("CELL move points: no memo, attention or cell-replace entries")
        << "" << Cell << 2 << 1 << QStringList{Entry("InsertFrames"), insert, remove}
        << QStringList{memo, attention, noAttention, replace, noReplace};
    QTest::newRow("SOUND: no name-unchanged or cell-replace entries")
        << "" << Sound << 0 << 0 << QStringList{memo, insert, remove, attention}
        << QStringList{insertKeep, addKeep, removeKeep, replace, noReplace, repeat};
    // A fresh grid has ACTION tracks 0 to 6, so 6 is the last one. Adding appends after the last
    // track, and insert stays available beside it.
    QTest::newRow("last ACTION track: add offered")
        << "" << Action << 6 << 0 << QStringList{insert, add, insertKeep, addKeep} << QStringList{};
    QTest::newRow("a single ACTION track: delete offered, delete name unchanged not")
        << "action 1" << Action << 0 << 0 << QStringList{remove, add, addKeep} << QStringList{removeKeep};
    // Track 99 is the last of 100, a place where add would otherwise be offered, so its absence
    // here comes from the limit of 100 and not from the position. Removing must remain possible in
    // a full field.
    QTest::newRow("CELL at 100 tracks: full by the insert's own bound")
        << "cell 100" << Cell << 99 << 0 << QStringList{remove, removeKeep} << QStringList{insert, add, insertKeep};
    QTest::newRow("ACTION at 99 tracks: room for one more")
        << "action 99" << Action << 98 << 0 << QStringList{insert, add} << QStringList{};
    QTest::newRow("cell with a memo") << "memo" << Action << 2 << 0 << QStringList{memo, deleteMemo, cutMemo, copyMemo}
                                      << QStringList{};
    // The 30 memos lie on a SOUND track, not on the tested cell. A new memo here would be the
    // 31st, so the entry for it goes, and with no memo on the cell there is nothing to delete
    // either.
    QTest::newRow("30 memos: no new one")
        << "30 memos" << Action << 2 << 0 << QStringList{} << QStringList{memo, deleteMemo};
    QTest::newRow("attention marked") << "attention" << Action << 2 << 0 << QStringList{noAttention}
                                      << QStringList{attention};
    QTest::newRow("cell replace on this frame")
        << "replace here" << Cell << 2 << 0 << QStringList{noReplace} << QStringList{replace};
    // A track holds one replace frame. Set at 43 while the cell is at 40, it can be moved here or
    // deleted, so both entries show; in the row before, it is already on this frame and setting it
    // again is not offered.
    QTest::newRow("cell replace elsewhere in the track")
        << "replace elsewhere" << Cell << 2 << 0 << QStringList{replace, noReplace} << QStringList{};
    QTest::newRow("ACTION repeat marking: release offered, no new repeat")
        << "marking" << Action << 2 << 0 << QStringList{release} << QStringList{repeat};
    QTest::newRow("CAMERA one frame: no repeat") << "" << Camera << 0 << 0 << QStringList{} << QStringList{repeat};
}

// Writes the setup straight into the document, reloads the view and compares the menu's entries
// with the row's two lists. The selected frame is 40 throughout, and the setups place their marks
// relative to it.
void TestTimeTableContextMenu::entriesByCell() {
    QFETCH(QString, setup);
    QFETCH(int, fieldId);
    QFETCH(int, track);
    QFETCH(int, inlineIndex);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    vask::LumoDocument& document = grid->Document();
    const int frame = 40;
    if (setup == QLatin1String("action 1"))
        KeepTracks(document, Action, 1);
    if (setup == QLatin1String("action 99"))
        KeepTracks(document, Action, 99);
    if (setup == QLatin1String("cell 100"))
        KeepTracks(document, Cell, 100);
    if (setup == QLatin1String("memo") || setup == QLatin1String("30 memos")) {
        vask::PLumoMemoInfo memo;
        memo.layers.append({QImage(10, 10, vask::PLumoMemoInfo::Layer::Format), true, 100});
        if (setup == QLatin1String("memo"))
            document.SetCellMemo(fieldId, track, 0, frame, 0, memo);
        // The setup test is part of the loop condition, so the loop does not run for the
        // single-memo row. For the other it fills SOUND track 1 at frames 30 to 59, one memo each.
        for (int i = 0; setup == QLatin1String("30 memos") && i < 30; ++i)
            document.SetCellMemo(Sound, 1, 0, i + 30, 0, memo);
    }
    if (setup == QLatin1String("attention"))
        document.SetAttention(fieldId, track, 0, frame, 0, true);
    if (setup == QLatin1String("replace here"))
        document.SetCellReplaceFrame(fieldId, track, frame);
    if (setup == QLatin1String("replace elsewhere"))
        document.SetCellReplaceFrame(fieldId, track, frame + 3);
    if (setup == QLatin1String("marking")) {
        const int column = grid->Column(Action, track);
        // A repeat marking is a null token on its first frame and a hyphen on the frames after it.
        // Both go to index 1 behind the frame, apart from the cell's text at index 0;
        // releaseRepeat reads the same place back.
        document.SetCellValueAtColumn(column, frame, 1, 0, vask::NullCellToken, 1, 0);
        document.SetCellValueAtColumn(column, frame + 1, 1, 0, vask::HyphenToken, 1, 0);
    }
    // The setups bypass the view, so it must be reloaded before a column is looked up and
    // selected.
    grid->view->ReloadTimeTable();
    SelectCell(fieldId, track, inlineIndex, frame);
    const QStringList entries = MenuEntries();
    // Without this check a menu that failed to open would pass the rows that list nothing but
    // absent entries.
    QVERIFY2(!entries.isEmpty(), "no menu");
    for (const QString& entry : present)
        QVERIFY2(entries.contains(entry), qPrintable(entry + QStringLiteral(" missing")));
    for (const QString& entry : absent)
        QVERIFY2(!entries.contains(entry), qPrintable(entry + QStringLiteral(" offered")));
}

void TestTimeTableContextMenu::noMenu_data() {
    QTest::addColumn<int>("fieldId");
    QTest::newRow("no current cell") << -1;
    QTest::newRow("seconds column") << 1;
    QTest::newRow("frame-number column") << 2;
}

// The current cell is cleared first so that the row with -1 really has none. The count of menus
// must stay at 0 after pending events have been handled as well.
void TestTimeTableContextMenu::noMenu() {
    QFETCH(int, fieldId);
    grid->view->setCurrentIndex(QModelIndex());
    // NoUpdate makes the cell current without selecting it, so these columns are tested by the
    // current cell alone.
    if (fieldId >= 0)
        grid->view->selectionModel()->setCurrentIndex(grid->view->CellIndex(grid->Column(fieldId), 40),
                                                      QItemSelectionModel::NoUpdate);
    // Closes a menu that opens against expectation, so the test fails on the count instead of
    // hanging in the menu.
    MenuWatch watch([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    grid->view->OnContextMenuRequested(CurrentCellPoint());
    QCoreApplication::processEvents();
    QCOMPARE(watch.Seen(), 0);
}

// The label counts both ends of the range and splits it at 24 frames a second: 40 to 69 is 30
// frames, 1 sec and 6 left over; 40 to 87 is 48, 2 sec and 0 left over. Both 0 and 1 take the
// singular "frame".
void TestTimeTableContextMenu::frameCountLabel_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("inCurrentColumn");
    QTest::addColumn<QString>("label");
    QTest::newRow("one frame") << 40 << 40 << true << "1 frame  (0 sec + 1 frame)";
    QTest::newRow("30 frames") << 40 << 69 << true << "30 frames  (1 sec + 6 frames)";
    QTest::newRow("48 frames") << 40 << 87 << true << "48 frames  (2 sec + 0 frame)";
    // Frames are counted in the current cell's column. Here 40 to 45 are selected in track 3 while
    // the current cell is in track 1, so the count is 0 although six cells are selected.
    QTest::newRow("selection beside the current column: 0, singular")
        << 40 << 45 << false << "0 frame  (0 sec + 0 frame)";
}

// The label is the menu's last entry, so it is read from the end of the list; the list must be
// checked for being empty before that.
void TestTimeTableContextMenu::frameCountLabel() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, inCurrentColumn);
    QFETCH(QString, label);
    const int current = grid->Column(Action, 1);
    const int selected = inCurrentColumn ? current : grid->Column(Action, 3);
    SelectBeside(current, selected, from, to);
    const QStringList entries = MenuEntries();
    QVERIFY(!entries.isEmpty());
    QCOMPARE(entries.last(), label);
}

// A right click on a memo that is not being drawn on opens the grid's menu, with the memo entries
// of the cell it lies on.
void TestTimeTableContextMenu::rightClickOnMemoOpensTheMenu() {
    vask::PLumoMemoInfo memo;
    memo.layers.append({QImage(60, 40, vask::PLumoMemoInfo::Layer::Format), true, 100});
    grid->Document().SetCellMemo(Cell, 2, 0, 45, 0, memo);
    grid->view->ReloadTimeTable();
    SelectCell(Cell, 2, 0, 45);
    TimeTableView* view = grid->view;
    const QRect target = view->visualRect(view->currentIndex());
    auto* canvas = view->findChildren<TimeTableMemo*>().last();
    // The memo's canvas is laid exactly over the current cell so that the click at (5, 5) hits the
    // memo and not the grid. visualRect is in viewport coordinates and has to be mapped to the
    // view, which the headers offset from it.
    canvas->setGeometry(QRect(view->viewport()->mapTo(view, target.topLeft()), QSize(60, 40)));
    canvas->show();
    canvas->raise();
    QStringList entries;
    // Set up before the click, because the menu may already run its loop inside the click's event
    // handling.
    MenuWatch watch([&entries](QMenu* menu) {
        entries = EntriesOf(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCOMPARE(watch.Seen(), 1);
    QCOMPARE(entries.mid(0, 5), (QStringList{Entry("ActivateTimetableMemo"), Entry("DeleteTimetableMemo"),
                                             Entry("CutTimetableMemo"), Entry("CopyTimetableMemo"), "|"}));
}

// A right press held on a SOUND run, through the window system as a mouse makes it: the menu
// opens, and the press does not also pick the run up for a drag once the hold time has passed.
void TestTimeTableContextMenu::rightPressOnARunOnlyOpensTheMenu() {
    TimeTableView* view = grid->view;
    const int column = grid->Column(vask::SoundFieldId, 0);
    // One run of four frames: the name at 40 and hyphens holding it through 43.
    for (int frame = 40; frame <= 43; ++frame)
        grid->Document().SetCellValueAtColumn(column, frame, 0, 0,
                                              frame == 40 ? QStringLiteral("Aki") : vask::HyphenToken, 0, 0);
    DocumentHolder::CommitEdit();
    // The selection is parked at frame 50, outside the run, so that the 41-41 at the end can only
    // come from the press.
    SelectCell(vask::SoundFieldId, 0, 0, 50);
    QCOMPARE(grid->Selection(), QStringLiteral("50-50"));
    // Gestures start only on the screen, and go to the grid only where the menu does not cover the
    // pressed point: the run goes to the screen's top-left corner, the menu opens to its right.
    grid->window.setGeometry(0, 0, 300, 700);
    QCoreApplication::processEvents();
    // Puts frame 38 at the top, so the run from 40 on lies just below the viewport's upper edge.
    view->scrollTo(view->CellIndex(column, 38), QAbstractItemView::PositionAtTop);
    QScrollBar* sideways = view->horizontalScrollBar();
    // Scrolls sideways one step at a time until the SOUND column is the first one shown. The
    // maximum ends the loop if the bar cannot go that far; the check on the point below then
    // decides whether the run can still be reached.
    while (view->columnAt(0) < column && sideways->value() < sideways->maximum())
        sideways->setValue(sideways->value() + 1);
    // Frame 41 is inside the run, not at its start, so the press lands on a held cell.
    const QPoint at = view->visualRect(view->CellIndex(column, 41)).center();
    QVERIFY(view->viewport()->rect().contains(at));

    lumotest::PopupMenuWatcher watcher;
    lumotest::HoldButtonOn(view->viewport(), at, Qt::RightButton, watcher);
    QCOMPARE(watcher.Shown(), 1);
    // The pressed frame alone is selected, not the run 40 to 43, and the menu has been shown once.
    QCOMPARE(grid->Selection(), QStringLiteral("41-41"));
}

void TestTimeTableContextMenu::komasByKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cell");
    // Cells of ACTION A and CELL A before: 0:1 .. 4:5 each; frames 1 and 3 of ACTION A selected.
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    // Frames 31 and 33 are two runs. Inserting at 33 first gives 30:1 31:2 32:3 34:4 35:5, then at
    // 31 gives 30:1 32:2 33:3 35:4 36:5. Starting with 31 would move 3 down to frame 33, and the
    // second insert would push 3 away instead of 4.
    QTest::newRow("insert in two runs: the lower run first") << int(Qt::Key_F5) << ctrl << "30:1 32:2 33:3 35:4 36:5"
                                                             << "30:1 31:2 32:3 33:4 34:5";
    // Removing 33 drops the 4 and moves the 5 up to 33; removing 31 then drops the 2 and leaves 3
    // at 31 and 5 at 32. In the other order frame 33 would already hold the 5, and the wrong value
    // would be lost.
    QTest::newRow("remove in two runs") << int(Qt::Key_F5) << ctrlShift << "30:1 31:3 32:5"
                                        << "30:1 31:2 32:3 33:4 34:5";
    // The frames are still taken from the selection in ACTION, but the CELL column, where nothing
    // is selected, shifts by the same amounts.
    QTest::newRow("insert into all layers") << int(Qt::Key_F6) << ctrl << "30:1 32:2 33:3 35:4 36:5"
                                            << "30:1 32:2 33:3 35:4 36:5";
    QTest::newRow("remove from all layers") << int(Qt::Key_F6) << ctrlShift << "30:1 31:3 32:5"
                                            << "30:1 31:3 32:5";
}

// Fills both columns with the same values, presses the key with two separate frames selected, and
// checks that the result is a single commit which one Undo takes back in both columns.
void TestTimeTableContextMenu::komasByKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    QFETCH(QString, cell);
    const int actionColumn = grid->Column(Action);
    const int cellColumn = grid->Column(Cell);
    const QString before = QStringLiteral("30:1 31:2 32:3 33:4 34:5");
    grid->Fill(actionColumn, before);
    grid->Fill(cellColumn, before);
    TimeTableView* view = grid->view;
    view->SetCurrentCellAndScroll(actionColumn, 31);
    // Select adds frame 33 to the selected 31 without clearing it. That leaves two runs of one
    // frame with 32 unselected between them, and the selection of 2 cells is checked again after
    // the command.
    view->selectionModel()->select(view->CellIndex(actionColumn, 33), QItemSelectionModel::Select);
    const int commits = CommitCount();
    Press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid->Text(actionColumn), action);
    QCOMPARE(grid->Text(cellColumn), cell);
    QCOMPARE(CommitCount(), commits + 1);
    // The current cell and the selection stay.
    QCOMPARE(view->currentIndex(), view->CellIndex(actionColumn, 31));
    QCOMPARE(view->SelectedIndexList().size(), 2);
    QVERIFY(grid->Document().Undo());
    QCOMPARE(grid->Text(actionColumn), before);
    QCOMPARE(grid->Text(cellColumn), before);
}

// Two selected frames insert two: x and y move from 40 and 41 to 42 and 43. The selection stays at
// 40 to 41, now blank, so the removal that follows takes out just those rows and restores the
// start.
void TestTimeTableContextMenu::komasFromTheMenu() {
    const int column = grid->Column(Sound);
    grid->Fill(column, QStringLiteral("40:x 41:y"));
    SelectCell(Sound, 0, 0, 40, 41);
    QVERIFY(Choose(Entry("InsertFrames")));
    QCOMPARE(grid->Text(column), QStringLiteral("42:x 43:y"));
    QVERIFY(Choose(Entry("RemoveFrames")));
    QCOMPARE(grid->Text(column), QStringLiteral("40:x 41:y"));
}

// The steps build on one another: the delete entries are offered because the set entries have run
// before them. Each of the four choices must add one commit, hence 2 after the first pair and 4 at
// the end.
void TestTimeTableContextMenu::marksFromTheMenu() {
    vask::LumoDocument& document = grid->Document();
    SelectCell(Cell, 1, 0, 50);
    const int commits = CommitCount();
    QVERIFY(Choose(Entry("AttentionFrame")));
    QVERIFY(document.IsAttention(Cell, 1, 0, 50, 0));
    QVERIFY(Choose(Entry("CellReplace")));
    QCOMPARE(document.CellReplaceFrame(Cell, 1), 50);
    QCOMPARE(CommitCount(), commits + 2);
    QVERIFY(Choose(Entry("DeleteAttentionFrame")));
    QVERIFY(!document.IsAttention(Cell, 1, 0, 50, 0));
    QVERIFY(Choose(Entry("DeleteCellReplace")));
    // -1 stands for a track without a replace frame.
    QCOMPARE(document.CellReplaceFrame(Cell, 1), -1);
    QCOMPARE(CommitCount(), commits + 4);
}

// Keys (and the shortcut editor's keys for the other commands) reach the commands whatever a menu
// would offer: without a current cell they change nothing.
void TestTimeTableContextMenu::commandsWithoutCurrentCellDoNothing_data() {
    QTest::addColumn<QString>("command");
    for (const QString& command :
         {ShortcutAttentionFrame, ShortcutDeleteAttentionFrame, ShortcutCellReplace, ShortcutDeleteCellReplace,
          ShortcutActivateTimetableMemo, ShortcutDeleteTimetableMemo, ShortcutCutTimeTableMemo,
          ShortcutCopyTimeTableMemo, ShortcutRepeatEditOn, ShortcutReleaseRepeat, ShortcutAddLayer})
        QTest::newRow(qPrintable(command)) << command;
}

// Triggers the registered action itself, since no menu opens without a current cell. The checks
// cover what the commands could touch: commits, requests to draw a memo, the repeat mode, the
// replace frame and the ACTION names.
void TestTimeTableContextMenu::commandsWithoutCurrentCellDoNothing() {
    QFETCH(QString, command);
    vask::LumoDocument& document = grid->Document();
    // Gives the replace commands something to spoil: with a frame already set at 30, both an
    // unwanted deletion and an unwanted new mark would show.
    document.SetCellReplaceFrame(Cell, 0, 30);
    QSignalSpy memoRequests(grid->view, &TimeTableView::TimeTableMemoEditingStarted);
    grid->view->setCurrentIndex(QModelIndex());
    grid->view->clearSelection();
    const int commits = CommitCount();
    const QString actionNames = Names(document, Action);
    QAction* action = vask::PCommander::Instance().Action(Level, command);
    QVERIFY(action != nullptr);
    action->trigger();
    QCOMPARE(CommitCount(), commits);
    QCOMPARE(memoRequests.count(), 0);
    QVERIFY(!grid->view->RepeatState()->IsActive());
    QCOMPARE(document.CellReplaceFrame(Cell, 0), 30);
    QCOMPARE(Names(document, Action), actionNames);
}

void TestTimeTableContextMenu::fontColour_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("commits");
    QTest::newRow("a new colour: one edit") << 2 << 1;
    QTest::newRow("the colour they have: no edit") << 0 << 0;
}

// Colours a selection that spans three fields at once. ACTION and CELL take the colour, while
// SOUND between them keeps 0; a colour the cells already have must not produce an undo step.
void TestTimeTableContextMenu::fontColour() {
    QFETCH(int, colour);
    QFETCH(int, commits);
    // Has to be in place before the menu entry runs, because the command takes the colour from
    // this preference and not from an argument.
    ScopedSetting fontColour(QStringLiteral("AppTimeTableFontColorId"), colour);
    vask::LumoDocument& document = grid->Document();
    const int action = grid->Column(Action, 6);
    grid->Fill(action, QStringLiteral("40:1 41:2"));
    grid->Fill(grid->Column(Sound, 0), QStringLiteral("40:a"));
    // From the last ACTION track over SOUND into CELL A.
    const int cell = grid->Column(Cell, 0);
    // The range runs by column number, from ACTION track 6 across the SOUND columns to CELL track
    // 0, frames 40 to 41. The CELL track is left unfilled, so cells without text are covered as
    // well.
    grid->view->SelectRange(grid->view->CellIndex(action, 40), action, cell, 40, 41);
    const int before = CommitCount();
    QVERIFY(Choose(Entry("ChangeTimeTableFontColorId")));
    QCOMPARE(CommitCount(), before + commits);
    QCOMPARE(document.CellFontColorId(Action, 6, 0, 41, 0), colour);
    QCOMPARE(document.CellFontColorId(Cell, 0, 0, 40, 0), colour);
    QCOMPARE(document.CellFontColorId(Sound, 0, 0, 40, 0), 0);
    if (commits > 0) {
        QVERIFY(document.Undo());
        QCOMPARE(document.CellFontColorId(Action, 6, 0, 41, 0), 0);
    }
}

// Takes one cell through its memo's life: create, reopen, copy, cut, create again, delete, and
// delete with nothing there. The steps depend on this order. The document and the view's memo
// manager are both asked, as the memo has to appear in and vanish from both.
void TestTimeTableContextMenu::memoEntries() {
    vask::LumoDocument& document = grid->Document();
    QSignalSpy memoRequests(grid->view, &TimeTableView::TimeTableMemoEditingStarted);
    SelectCell(Action, 3, 0, 40);
    // By key: a new memo on the cell, drawing asked for.
    Press(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(memoRequests.count(), 1);
    QCOMPARE(document.CellMemo(Action, 3, 0, 40, 0)->layers.size(), 1);
    QVERIFY(grid->view->MemoManager()->HasMemo(Action, 3, 0, 40));
    // The memo is there: the entry asks to draw on it and makes no second layer.
    QVERIFY(Choose(Entry("ActivateTimetableMemo")));
    QCOMPARE(memoRequests.count(), 2);
    QCOMPARE(document.CellMemo(Action, 3, 0, 40, 0)->layers.size(), 1);

    int commits = CommitCount();
    // Emptied first, so that the marker found afterwards must have been put there by this command;
    // the same is done before the cut.
    gridtest::SetClipboardText(QString());
    QVERIFY(Choose(Entry("CopyTimetableMemo")));
    QVERIFY(gridtest::ClipboardText().startsWith(vask::TimeTableMemoCopyMarker));
    // The copy leaves no undo step that would undo nothing.
    QCOMPARE(CommitCount(), commits);

    commits = CommitCount();
    gridtest::SetClipboardText(QString());
    QVERIFY(Choose(Entry("CutTimetableMemo")));
    QVERIFY(gridtest::ClipboardText().startsWith(vask::TimeTableMemoCopyMarker));
    // A cell without a memo still gives a memo record, one with no layers, so absence is tested by
    // the layer list.
    QVERIFY(document.CellMemo(Action, 3, 0, 40, 0)->layers.isEmpty());
    QVERIFY(!grid->view->MemoManager()->HasMemo(Action, 3, 0, 40));
    QCOMPARE(CommitCount(), commits + 1);

    // Deleting by key; the key does nothing on a cell without a memo.
    Press(Qt::Key_F2, Qt::ControlModifier);
    QCOMPARE(document.CellMemo(Action, 3, 0, 40, 0)->layers.size(), 1);
    commits = CommitCount();
    Press(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(document.CellMemo(Action, 3, 0, 40, 0)->layers.isEmpty());
    QCOMPARE(CommitCount(), commits + 1);
    Press(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(CommitCount(), commits + 1);
}

// The sizes follow from rows 15 pixels high and ACTION columns 45 wide. Three columns by 30 frames
// give 135 by 450, and five by 2 frames give 225 by 30. A single ACTION cell gets 157 by 375,
// which is 25 rows, cut to 150 when 10 rows are left.
void TestTimeTableContextMenu::newMemoSize_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("firstTrack");
    QTest::addColumn<int>("lastTrack");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("rowsBelow");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one ACTION cell: the handy size") << Action << 2 << 2 << 1 << 100 << QSize(157, 375);
    QTest::newRow("near the table's end: only the rows left") << Action << 2 << 2 << 1 << 10 << QSize(157, 150);
    // 135 is narrower than the 157 of the handy size, but 450 is taller than its 375. In these
    // rows the selection's own size is used once either side goes beyond the handy one.
    QTest::newRow("three columns by 30 frames: the selection") << Action << 1 << 3 << 30 << 100 << QSize(135, 450);
    QTest::newRow("five columns by 2 frames: wide enough") << Action << 1 << 5 << 2 << 100 << QSize(225, 30);
    // 150 rows are left but the height stops at 144 rows, 144 times 15 being 2160. In the next row
    // the 10 remaining rows decide, giving 150.
    QTest::newRow("CAMERA: its column wide, 144 rows at most") << Camera << 0 << 0 << 1 << 150 << QSize(80, 2160);
    QTest::newRow("CAMERA near the end") << Camera << 0 << 0 << 1 << 10 << QSize(80, 150);
}

void TestTimeTableContextMenu::newMemoSize() {
    QFETCH(int, fieldId);
    QFETCH(int, firstTrack);
    QFETCH(int, lastTrack);
    QFETCH(int, frames);
    QFETCH(int, rowsBelow);
    QFETCH(QSize, size);
    vask::LumoDocument& document = grid->Document();
    // The count of rows includes the memo's own: with 10, the cell is the first of the table's
    // last 10 rows. cameraRepeatCount counts differently, from the row after its range.
    const int frame = document.RowCount() - rowsBelow;
    const int first = grid->Column(fieldId, firstTrack);
    const int last = grid->Column(fieldId, lastTrack);
    grid->view->SelectRange(grid->view->CellIndex(first, frame), first, last, frame, frame + frames - 1);
    QVERIFY(Choose(Entry("ActivateTimetableMemo")));
    const vask::PLumoMemoInfo* memo = document.CellMemo(fieldId, firstTrack, 0, frame, 0);
    QCOMPARE(memo->layers.size(), 1);
    QCOMPARE(memo->layers.first().Pixmap().size(), size);
    // Making the memo must not move the cursor from the first cell of the selection.
    QCOMPARE(grid->view->currentIndex(), grid->view->CellIndex(first, frame));
}

// A repeat starts from the frames selected in the current cell's column, and in ACTION and CELL.
// CAMERA is tested apart because it asks for a count in a dialog instead of entering the repeat
// mode.
void TestTimeTableContextMenu::repeatStarts_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<bool>("inCurrentColumn");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("starts");
    QTest::newRow("ACTION range") << Action << true << false << true;
    QTest::newRow("CELL range") << Cell << true << false << true;
    QTest::newRow("selection beside the current cell: empty range") << Action << false << false << false;
    QTest::newRow("ACTION cell inside a repeat marking") << Action << true << true << false;
    QTest::newRow("SOUND never") << Sound << true << false << false;
}

void TestTimeTableContextMenu::repeatStarts() {
    QFETCH(int, fieldId);
    QFETCH(bool, inCurrentColumn);
    QFETCH(bool, marked);
    QFETCH(bool, starts);
    const int current = grid->Column(fieldId, 0);
    // The marking starts at 39, so the current frame 40 carries its hyphen and lies inside it.
    if (marked) {
        grid->Document().SetCellValueAtColumn(current, 39, 1, 0, vask::NullCellToken, 1, 0);
        grid->Document().SetCellValueAtColumn(current, 40, 1, 0, vask::HyphenToken, 1, 0);
    }
    const int selected = inCurrentColumn ? current : grid->Column(fieldId, 1);
    SelectBeside(current, selected, 40, 42);
    // Triggered directly, because the menu leaves the entry out for some of these rows and the
    // command has to refuse by itself.
    vask::PCommander::Instance().Action(Level, ShortcutRepeatEditOn)->trigger();
    RepeatMode* repeat = grid->view->RepeatState();
    QCOMPARE(repeat->IsActive(), starts);
    if (starts) {
        QCOMPARE(repeat->FirstFrame(), 40);
        QCOMPARE(repeat->LastFrame(), 42);
    }
    // A marking stays as it was.
    if (marked)
        QCOMPARE(grid->Document().CellValueAtColumn(current, 40, 1, 0), vask::HyphenToken);
}

// The most repeats that fit below a range of 4 frames. 9 rows hold two copies with 1 row over,
// which does not count. 10 rows hold two with 2 over, and that piece does count, giving 3. 13 rows
// hold three with 1 over, which is again 3.
void TestTimeTableContextMenu::cameraRepeatCount_data() {
    QTest::addColumn<int>("rowsBelow");
    QTest::addColumn<int>("most");
    QTest::newRow("9 below a range of 4: 2") << 9 << 2;
    QTest::newRow("10 below: a last piece of 2 counts, 3") << 10 << 3;
    QTest::newRow("13 below: 3") << 13 << 3;
}

void TestTimeTableContextMenu::cameraRepeatCount() {
    QFETCH(int, rowsBelow);
    QFETCH(int, most);
    const int column = grid->Column(Camera, 0);
    // The last row has the index RowCount() - 1, so exactly rowsBelow rows remain after the range.
    // The range itself is the 4 frames ending here.
    const int last = grid->Document().RowCount() - 1 - rowsBelow;
    const int first = last - 3;
    // Two blocks of two frames: a start cell and its hold line.
    const QString block = QStringLiteral("%1:a %2:%| %3:b %4:%|");
    // Each arg call fills the lowest numbered place left, so the four frames go in from first to
    // last. The sign before the bar has no digit after it, so it is not a place and stays in the
    // text as the hold line.
    grid->Fill(column, block.arg(first).arg(first + 1).arg(first + 2).arg(first + 3));
    grid->view->SelectRange(grid->view->CellIndex(column, first), column, column, first, last);
    int maximum = 0;
    // The repeat-count question, the one dialog that opens.
    gridtest::DialogAnswer<QDialog> answer([&maximum](QDialog* dialog) {
        auto* spin = dialog->findChild<QSpinBox*>();
        QVERIFY(spin);
        maximum = spin->maximum();
        // Two copies need 8 rows, which fit even in the row with 9 below. The allowed maximum is
        // only recorded here and compared after the dialog has closed.
        spin->setValue(2);
        gridtest::Press(dialog, QStringLiteral("OK"));
    });
    QVERIFY(Choose(Entry("RepeatEditOn")));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(maximum, most);
    // The range twice below itself.
    QStringList expected;
    // Three blocks in steps of 4: the original at first and its copies at first + 4 and first + 8.
    for (int start = first; start <= first + 8; start += 4)
        expected.append(block.arg(start).arg(start + 1).arg(start + 2).arg(start + 3));
    QCOMPARE(grid->Text(column), expected.join(QLatin1Char(' ')));
}

// Releases a marking from its second frame: the current cell is at 41, yet the start token at 40
// must be cleared too, in one commit.
void TestTimeTableContextMenu::releaseRepeat() {
    vask::LumoDocument& document = grid->Document();
    const int column = grid->Column(Action, 0);
    document.SetCellValueAtColumn(column, 40, 1, 0, vask::NullCellToken, 1, 0);
    document.SetCellValueAtColumn(column, 41, 1, 0, vask::HyphenToken, 1, 0);
    SelectCell(Action, 0, 0, 41);
    int commits = CommitCount();
    QVERIFY(Choose(Entry("ReleaseRepeat")));
    QVERIFY(document.CellValueAtColumn(column, 40, 1, 0).isEmpty());
    QCOMPARE(CommitCount(), commits + 1);
    // By key with nothing to release: no edit.
    commits = CommitCount();
    // With the marking gone the menu would not offer the release, so the action is triggered
    // directly.
    vask::PCommander::Instance().Action(Level, ShortcutReleaseRepeat)->trigger();
    QCOMPARE(CommitCount(), commits);
}

// The entry column serves as the key of the entry's text and, behind "Shortcut", as the command's
// id, so it must fit both. The question column holds the expected box's title key; where it is
// empty, no box may appear. Names given as "100 tracks" are compared by count instead.
void TestTimeTableContextMenu::layerCommands_data() {
    QTest::addColumn<int>("actionTracks");
    QTest::addColumn<int>("cellTracks");
    QTest::addColumn<CellAt>("from");
    QTest::addColumn<CellAt>("to");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("actionNames");
    QTest::addColumn<QString>("cellNames");
    QTest::addColumn<int>("soundTracks");
    const int ok = vask::OkButton;
    const int cancel = vask::CancelButton;
    // Tracks 3 and 4 are two selected layers, so two are added after the last of five. CELL gets
    // the same two, so the fields stay matched and no question is asked.
    QTest::newRow("add two ACTION layers: CELL ones after the fifth, named after them")
        << 5 << 5 << CellAt{Action, 3, 0} << CellAt{Action, 4, 0} << "AddLayer" << ok << ""
        << "A B C D E F G"
        << "a b c d e f g" << 2;
    QTest::newRow("insert before two ACTION layers: CELL ones at the same indexes")
        << 5 << 5 << CellAt{Action, 1, 0} << CellAt{Action, 2, 0} << "InsertLayer" << ok << ""
        << "A B C D E F G"
        << "a b c d e f g" << 2;
    QTest::newRow("insert a CELL layer alone, cancelled: nothing changes")
        << 5 << 5 << CellAt{Cell, 2, 0} << CellAt{Cell, 2, 0} << "InsertLayer" << cancel << "InsertLayer"
        << "A B C D E"
        << "a b c d e" << 2;
    // The new layer goes in before track 2, which is c, and takes the name b from the track on its
    // left; the others keep their names. Since ACTION gets no matching layer, the user is asked
    // first.
    QTest::newRow("insert a CELL layer alone, name unchanged, accepted")
        << 5 << 5 << CellAt{Cell, 2, 0} << CellAt{Cell, 2, 0} << "InsertLayerNameUnchanged" << ok
        << "InsertLayerNameUnchanged"
        << "A B C D E"
        << "a b b c d e" << 2;
    // Without B the remaining tracks are lettered afresh as A B C D. The name-unchanged command in
    // the next row removes the same track and leaves A C D E.
    QTest::newRow("delete an ACTION layer alone: only ACTION loses it")
        << 5 << 5 << CellAt{Action, 1, 0} << CellAt{Action, 1, 0} << "DeleteLayer" << ok << "DeleteLayer"
        << "A B C D"
        << "a b c d e" << 2;
    QTest::newRow("delete an ACTION layer alone, name unchanged")
        << 5 << 5 << CellAt{Action, 1, 0} << CellAt{Action, 1, 0} << "RemoveLayerNameUnchanged" << ok
        << "RemoveLayerNameUnchanged"
        << "A C D E"
        << "a b c d e" << 2;
    QTest::newRow("delete a SOUND layer: no question")
        << 5 << 5 << CellAt{Sound, 1, 0} << CellAt{Sound, 1, 0} << "DeleteLayer" << ok << ""
        << "A B C D E"
        << "a b c d e" << 1;
    QTest::newRow("only CELL move points selected: nothing inserted")
        << 5 << 5 << CellAt{Cell, 1, 1} << CellAt{Cell, 1, 1} << "InsertLayer" << ok << ""
        << "A B C D E"
        << "a b c d e" << 2;
    QTest::newRow("SOUND: no question") << 5 << 5 << CellAt{Sound, 0, 0} << CellAt{Sound, 0, 0} << "InsertLayer" << ok
                                        << ""
                                        << "A B C D E"
                                        << "a b c d e" << 3;
    QTest::newRow("the only track of a field stays")
        << 1 << 1 << CellAt{Action, 0, 0} << CellAt{Action, 0, 0} << "DeleteLayer" << ok << ""
        << "A"
        << "a" << 2;
    // The limit has to be checked before the question, or the user would be asked about a change
    // that cannot be made.
    QTest::newRow("ACTION full at 100: nothing inserted, no question")
        << 100 << 100 << CellAt{Action, 0, 0} << CellAt{Action, 0, 0} << "InsertLayerNameUnchanged" << ok << ""
        << "100 tracks"
        << "100 tracks" << 2;
}

// Sets both fields to the wanted number of tracks, selects a range of columns and runs one layer
// command, with message boxes answered for it. It then checks the question, the names, the view's
// column count and the commits, and takes the change back with Undo.
void TestTimeTableContextMenu::layerCommands() {
    QFETCH(int, actionTracks);
    QFETCH(int, cellTracks);
    QFETCH(CellAt, from);
    QFETCH(CellAt, to);
    QFETCH(QString, entry);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, actionNames);
    QFETCH(QString, cellNames);
    QFETCH(int, soundTracks);
    vask::LumoDocument& document = grid->Document();
    KeepTracks(document, Action, actionTracks);
    KeepTracks(document, Cell, cellTracks);
    // Every sub-column shown, so the move points can be selected.
    for (int track = 0; track < cellTracks; ++track)
        document.SetInlineHidden(Cell, track, 1, false);
    // Closes the setup as an edit of its own. Otherwise the command's undo step would contain it,
    // and the Undo at the end would go back past the names noted below.
    DocumentHolder::CommitEdit();
    grid->view->ReloadTimeTable();
    const QString actionBefore = Names(document, Action);
    const QString cellBefore = Names(document, Cell);
    const int firstColumn = grid->Column(from.fieldId, from.track, from.inlineIndex);
    const int lastColumn = grid->Column(to.fieldId, to.track, to.inlineIndex);
    // The current cell is put at the end of the range for AddLayer, which is offered on a field's
    // last track, and at its start for the other commands.
    const int currentColumn = entry == QLatin1String("AddLayer") ? lastColumn : firstColumn;
    grid->view->SelectRange(grid->view->CellIndex(currentColumn, 50), firstColumn, lastColumn, 50, 52);

    const int commits = CommitCount();
    // Must be in place before the command runs, since a modal question would otherwise wait for a
    // user. It gives the row's answer to a box and keeps its title and text for the checks.
    lumotest::MessageBoxRecorder boxes(answer);
    // The menu is opened once just to see whether the entry is there; Choose then opens it a
    // second time to run it.
    if (MenuEntries().contains(Tr(entry))) {
        QVERIFY(Choose(Tr(entry)));
    } else {
        // Not offered (a full field): the command as a key of the shortcut editor runs it.
        vask::PCommander::Instance().Action(Level, QStringLiteral("Shortcut") + entry)->trigger();
    }
    QCOMPARE(boxes.Count(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(boxes.LastTitle(), Tr(question));
        QCOMPARE(boxes.LastText(), Tr(QStringLiteral("MsgNotMatchActionAndCell")));
    }
    if (actionNames.endsWith(QLatin1String("tracks"))) {
        QCOMPARE(document.TrackCount(Action), actionNames.section(QLatin1Char(' '), 0, 0).toInt());
        QCOMPARE(document.TrackCount(Cell), cellNames.section(QLatin1Char(' '), 0, 0).toInt());
    } else {
        QCOMPARE(Names(document, Action), actionNames);
        QCOMPARE(Names(document, Cell), cellNames);
    }
    QCOMPARE(document.TrackCount(Sound), soundTracks);
    // The grid shows the document's columns.
    QCOMPARE(grid->view->model()->columnCount(), document.ColumnCount());
    // Cancel leaves the sheet as it was; otherwise one edit, even when nothing changed.
    QCOMPARE(CommitCount(), commits + (answer == vask::CancelButton ? 0 : 1));
    // The commit is there even where nothing changed, so Undo has a step to take back and must
    // return true in those rows too.
    if (answer != vask::CancelButton) {
        QVERIFY(document.Undo());
        QCOMPARE(Names(document, Action), actionBefore);
        QCOMPARE(Names(document, Cell), cellBefore);
    }
}

// With nothing selected the layer commands keep the current cell where it was.
void TestTimeTableContextMenu::layerCommandsKeepCurrentCellWithoutSelection() {
    // Taken once as a column number, so what must stay is the position in the grid, whichever
    // track it shows after layers have been inserted or deleted.
    const int column = grid->Column(Cell, 3);
    grid->view->SetCurrentCellAndScroll(column, 60);
    grid->view->clearSelection();
    for (const QString& command : {ShortcutInsertLayer, ShortcutAddLayer, ShortcutDeleteLayer}) {
        grid->view->SetCurrentCellAndScroll(column, 60);
        // Making the cell current also selects it, so the selection is cleared afterwards. Both
        // steps are repeated in each pass, because the command before may have changed the
        // columns.
        grid->view->clearSelection();
        vask::PCommander::Instance().Action(Level, command)->trigger();
        QCOMPARE(grid->view->currentIndex(), grid->view->CellIndex(column, 60));
    }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so moc's output has
// to be included here, after the class, for its slots to be found and linked.
LUMO_TEST_MAIN(TestTimeTableContextMenu)
#include "tst_time_table_context_menu.moc"
