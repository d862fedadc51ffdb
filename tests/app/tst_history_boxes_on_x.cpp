// Every history box of the real main window, reached as the user reaches it and typed into on a
// virtual X server, where the completion list opens as a real pop-up that takes the keys: the
// header's four fields, the sheet-name dialogs, the search window and the camera-work, SOUND, book
// and layer-name dialogs. Return ends the edit with what the box shows, its list open or not;
// Escape closes an open list first.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/search_sub_window_handle.h"
#include "app/time_table_tab.h"
#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/camera_work_table.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/book_info_widget.h"
#include "timetable/search_dialog.h"
#include "timetable/time_table_view.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace application;

namespace {

// The order is relied on: the values index Places, Episode to LayerName is the range of the test
// data, and Episode to Staff are 0 to 3, which index the words of headerTypedInOneGo. A new place
// needs its row in Places at the same position.
enum Place { Episode, Scene, Cut, Staff, AddSheet, RenameSheet, Search, CameraKind, SoundName, BookName, LayerName };
// ReturnKey and ReturnWithoutList press the same key; they differ in the text typed before it,
// which decides whether a list is open when Return arrives.
enum Keys { ReturnKey, DownThenReturn, EscapeTwice, ReturnWithoutList };

// What the test needs to know of a place to prepare it and to judge its end. The flags are
// expectations about the program; only history and dialog change what the test does.
struct PlaceRow {
    const char* name;
    QString history; // seeded with HistoryEntries; none: the box lists fixed items
    bool returnEnds; // Return ends the edit (the search window stays open for Find)
    bool escapeEnds; // the second Escape ends the edit without its text (a dialog ignores Escape)
    // BoxPlayer cancels the window only where this is set, so the search window and the header's
    // editors are left as the keys left them.
    bool dialog;     // runs in a loop of its own until it closes
};

// clang-format off
const PlaceRow Places[] = {
    {"episode",      InputHistorySubTitle,       true,  true,  false},
    {"scene",        InputHistoryScene,          true,  true,  false},
    {"cut",          InputHistoryCut,            true,  true,  false},
    {"staff",        InputHistoryOperator,       true,  true,  false},
    {"add sheet",    InputHistorySheetName,      true,  false, true},
    {"rename sheet", InputHistorySheetName,      true,  false, true},
    {"search",       InputHistorySearchWord,     false, false, false},
    {"camera work",  QString(),                  true,  false, true},
    {"SOUND name",   InputHistorySoundCharaName, true,  false, true},
    {"book",         InputHistoryBookInfo,       true,  false, true},
    {"layer name",   InputHistoryLayerName,      true,  false, true},
};
// clang-format on

const QStringList HistoryEntries{"1213", "12", "34"};
// Held by "1213" and "12" but not by "34", so the list has to filter. The first entry listed
// differs from the typed text, so Down shows whether an entry was really taken: the box turns from
// "12" to "1213".
const QString HistoryTyped = QStringLiteral("12");
const QStringList HistoryListed{"1213", "12"};
// The camera-work box lists the camera works; these hold "PAN", in the box's order.
const QString CameraTyped = QStringLiteral("PAN");
// "FollowPan" and "Tuke Pan" are here because the match ignores case and may lie anywhere in the
// entry. "FollowPan" comes first, so it is the entry that Down is expected to reach from "PAN".
const QStringList CameraListed{"FollowPan", "PAN", "PAN DOWN", "PAN TB", "PAN TU", "PAN UP", "Tuke Pan"};
// No entry holds it.
const QString Unlisted = QStringLiteral("5");
// The frame the grid's dialogs are opened on (with the next one).
constexpr int DialogFrame = 30;

QString Typed(int place) {
    return place == CameraKind ? CameraTyped : HistoryTyped;
}

QStringList Listed(int place) {
    return place == CameraKind ? CameraListed : HistoryListed;
}

vask::LumoDocument* Document() {
    return CurrentDocument();
}

// Reads the rows from the pop-up's own model, so the result is what the list offers for the typed
// text and not the items the box was filled with.
QStringList ListTexts(const vask::PFilteringComboBox& box) {
    QStringList texts;
    const QAbstractItemModel* model = box.completer()->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// What the box showed while the keys were typed.
struct Seen {
    // A failure is kept as text because the keys are played from a timer, possibly inside a
    // dialog's loop, where a failed check could not end the test function. The test looks at it
    // once the dialog is gone.
    QString failure;
    QStringList listed;
    QString shownAfterDown;
    // True only when the first Escape closed the list and left the box itself in view.
    bool openAfterFirstEscape = false;
    QString textAfterFirstEscape;
    bool openAtEnd = false;
};

// Plays the keys on the first history box that shows, once, as soon as its window is on the screen;
// a dialog the keys left open is cancelled afterwards, so that its loop ends.
class BoxPlayer {
public:
    // Construct it before opening the place: a dialog holds the opening call in its own loop, and
    // then only this timer can reach the box. The player must also outlive that call, as the test
    // reads played and seen from it.
    BoxPlayer(const QString& typed, int keys, bool dialog)
        : typed(typed)
        , keys(keys)
        , dialog(dialog) {
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start(10);
    }
    bool played = false;
    Seen seen;

private:
    // Keys are sent to a window and not to a widget, so a visible box is not enough: its window
    // must have a handle and be exposed. Until such a box turns up, the timer simply tries again
    // after 10 ms.
    void Poll() {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* box = qobject_cast<vask::PFilteringComboBox*>(widget);
            if (box == nullptr || !box->isVisible() || box->window()->windowHandle() == nullptr ||
                !box->window()->windowHandle()->isExposed())
                continue;
            // Stopped before the keys are played, because Play waits in the event loop; a running
            // timer would enter Poll again there and type a second time.
            timer.stop();
            played = true;
            // Guarded, as Return may close and delete the window before the cancelling below looks
            // at it.
            QPointer<QWidget> top = box->window();
            // Runs after Play on its early returns too, so a dialog that never got the keys is
            // still closed and the test does not hang in its loop. As it runs last, seen.openAtEnd
            // still tells whether the keys alone ended the edit.
            const auto cancel = qScopeGuard([this, top] {
                if (!dialog || !top || !top->isVisible())
                    return;
                for (QPushButton* button : top->findChildren<QPushButton*>()) {
                    if (button->text() == QLatin1String("Cancel"))
                        button->click();
                }
            });
            Play(box);
            return;
        }
    }

    // Waits for activation and focus, replaces the text, notes the list, then presses the keys of
    // the case. The box's state is recorded between the keys, since the box may be gone after the
    // last one.
    void Play(vask::PFilteringComboBox* found) {
        // The keys can end the edit and delete the box, so later steps test this pointer before
        // they use it.
        QPointer<vask::PFilteringComboBox> box = found;
        QWidget* top = box->window();
        QWindow* window = top->windowHandle();
        if (!top->isActiveWindow())
            top->activateWindow();
        if (!QTest::qWaitFor([top] { return top->isActiveWindow(); })) {
            seen.failure = QStringLiteral("the box's window is not active");
            return;
        }
        if (!QTest::qWaitFor([box] { return box->hasFocus(); })) {
            seen.failure = QStringLiteral("the box has not got the keys");
            return;
        }
        // Selects what the box opened with, so that the typed text replaces it and the list is
        // filtered by the typed text alone.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        // Goes through the window, so that Qt chooses the receiver as it does for real keys, the
        // open list included.
        for (const QChar key : keys == ReturnWithoutList ? Unlisted : typed)
            QTest::keyClick(window, key.toLatin1());
        QAbstractItemView* list = box->completer()->popup();
        // A list that did not open leaves seen.listed empty, which is what the test expects for
        // the unlisted text.
        if (list->isVisible())
            seen.listed = ListTexts(*box);
        // A person is slower than the list's deferred layout.
        if (!lumotest::WaitForQueuedEvents()) {
            seen.failure = QStringLiteral("the queue does not drain");
            return;
        }
        switch (keys) {
        case DownThenReturn:
            QTest::keyClick(window, Qt::Key_Down);
            // Read before Return, which may take the box away.
            seen.shownAfterDown = box->currentText();
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case EscapeTwice:
            QTest::keyClick(window, Qt::Key_Escape);
            // The order of the conditions matters: the list goes with its box, so it is asked only
            // once the box is known to live.
            seen.openAfterFirstEscape = box && box->isVisible() && !list->isVisible();
            seen.textAfterFirstEscape = box ? box->currentText() : QString();
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        default:
            // Serves both Return cases; the list is open or absent according to the text typed
            // above.
            QTest::keyClick(window, Qt::Key_Return);
            break;
        }
        // Closing and deleting an editor may be deferred, so the queue is drained before the box
        // is judged.
        lumotest::WaitForQueuedEvents();
        // A deleted box and a hidden one both count as an ended edit.
        seen.openAtEnd = box && box->isVisible();
    }

    const QString typed;
    const int keys;
    const bool dialog;
    QTimer timer;
};

// Chooses the entry of the next menu that opens, with the mouse.
class MenuChoice {
public:
    // Make it before the click that opens the menu, and keep it alive until the choice is made.
    // The text is copied into the connected function, so the caller's string need not last.
    explicit MenuChoice(const QString& text) {
        QObject::connect(&timer, &QTimer::timeout, [this, text] {
            // The active pop-up may be absent or of another kind, such as a completion list; both
            // give null here and the timer tries again.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    // Stopped before the click, because the chosen entry can open a dialog whose
                    // loop would let this timer fire again.
                    timer.stop();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return;
                }
            }
        });
        timer.start(10);
    }

private:
    QTimer timer;
};

} // namespace

// Builds a fresh main window and document for every data row, so no edit, history or open editor
// carries over to the next one.
class TestHistoryBoxesOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysThatEndTheEdit_data();
    void keysThatEndTheEdit();
    void headerTypedInOneGo();

private:
    // The native window exists once init has shown the main window; the helpers that send events
    // rely on that.
    QWindow* Window() const { return window->windowHandle(); }
    // Mouse events are sent to the main window's handle, so points inside a child widget have to
    // be turned into the window's coordinates first.
    QPoint InWindow(const QWidget* widget, const QPoint& point) const { return widget->mapTo(window.get(), point); }
    TimeTableView* Grid() const { return LumoApp::Instance().TimeTableViewWidget(); }
    HeaderView* Header() const { return LumoApp::Instance().HeaderViewWidget(); }
    static int HeaderColumn(int place);
    void DoubleClickHeaderCell(int place);
    // Chooses two frames of the field's first track with the mouse and Shift+Down, then Return.
    void ReturnOnFrames(int fieldId);
    // For a place that runs as a dialog this returns only after the dialog has closed, so the
    // BoxPlayer has to be waiting already.
    void Open(int place);
    // What the place holds of the edit: the value written, or the search window's word.
    QString Value(int place) const;

    std::unique_ptr<GavoDigitalTimeSheet> window;
    // The number of time tables before the edit, by which Value tells an added sheet from the ones
    // the document began with.
    int startTables = 0;
};

void TestHistoryBoxesOnX::initTestCase() {
    // The pop-up and activation behaviour under test needs a real X server; on another platform
    // plugin the results would say nothing about it.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestHistoryBoxesOnX::init() {
    ResetApplicationPreferencesForTest();
    for (const PlaceRow& place : Places) {
        // The histories are seeded after the preferences are reset and before the window is built.
        // The camera-work row has no history and is passed over; the two sheet-name rows share
        // one, which is just set twice to the same entries.
        if (!place.history.isEmpty())
            vask::PPrefInfo::Instance().SetInputHistory(place.history, HistoryEntries);
    }
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(Document()->CurrentTimeTableIndex() >= 0);
    startTables = Document()->TimeTableCount();
}

void TestHistoryBoxesOnX::cleanup() {
    // The window goes first, while the document it shows still exists. The data directory is
    // removed last, so that it also takes along what the window saved on closing.
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

// Staff takes the default branch, so this is meant for the four header places only.
int TestHistoryBoxesOnX::HeaderColumn(int place) {
    switch (place) {
    case Episode:
        return HeaderModel::SubtitleColumn;
    case Scene:
        return HeaderModel::SceneColumn;
    case Cut:
        return HeaderModel::CutColumn;
    default:
        return HeaderModel::OperatorColumn;
    }
}

void TestHistoryBoxesOnX::DoubleClickHeaderCell(int place) {
    HeaderView* header = Header();
    const QRect cell = header->visualRect(header->model()->index(HeaderModel::ValueRow, HeaderColumn(place)));
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(header->viewport(), cell.center()));
}

// With DialogFrame at 30 the selection is frames 30 and 31. Value later reads the first of them.
void TestHistoryBoxesOnX::ReturnOnFrames(int fieldId) {
    TimeTableView* grid = Grid();
    const int column = Document()->ColumnOf(fieldId, 0, 0);
    // The cell is scrolled into view and the events are processed before its rectangle is read;
    // otherwise the click could land where the cell used to be.
    grid->SetCurrentCellAndScroll(column, DialogFrame);
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(grid->CellIndex(column, DialogFrame));
    // Gives the grid the keys and sets the start of the selection that Shift+Down extends.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(grid->viewport(), cell.center()));
    QTest::keyClick(Window(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Window(), Qt::Key_Return);
}

void TestHistoryBoxesOnX::Open(int place) {
    switch (place) {
    case Episode:
    case Scene:
    case Cut:
    case Staff:
        DoubleClickHeaderCell(place);
        return;
    case AddSheet: {
        TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(tabs, tabs->tabRect(tabs->AddTabIndex()).center()));
        return;
    }
    case RenameSheet: {
        TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
        const QPoint tab = InWindow(tabs, tabs->tabRect(tabs->currentIndex()).center());
        // Has to exist before the right click, since the menu may run its own loop until an entry
        // is chosen.
        MenuChoice choice(vask::Tr(QStringLiteral("ChangeTimetableName")));
        // A synthesized click does not move the real pointer, so it is put on the tab as well, for
        // code that asks for the cursor's position.
        QCursor::setPos(window->mapToGlobal(tab));
        QTest::mouseClick(Window(), Qt::RightButton, {}, tab);
        return;
    }
    case Search:
        vask::PCommander::Instance().Action(CommandLevelMain, ShortcutMenuSearchWithinLayer)->trigger();
        return;
    case CameraKind:
        ReturnOnFrames(vask::CameraFieldId);
        return;
    case SoundName:
        ReturnOnFrames(vask::SoundFieldId);
        return;
    case BookName: {
        auto* strip = window->findChild<BookInfoWidget*>();
        QVERIFY(strip != nullptr && strip->isVisible());
        TimeTableView* grid = Grid();
        const int column = Document()->ColumnOf(vask::ActionFieldId, 0, 0);
        // The strip is a widget of its own, so the track's horizontal position is taken from the
        // grid's first action column and carried over through global coordinates. The height comes
        // from the strip's middle.
        const QPoint track = grid->viewport()->mapToGlobal(grid->visualRect(grid->CellIndex(column, 0)).center());
        const QPoint book(strip->mapFromGlobal(track).x(), strip->height() / 2);
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(strip, book));
        return;
    }
    case LayerName: {
        QHeaderView* header = Grid()->horizontalHeader();
        const int column = Document()->ColumnOf(vask::ActionFieldId, 0, 0);
        // The middle of the section as currently scrolled: a section that starts at 40 and is 20
        // wide gives x 50.
        const QPoint section(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2);
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, InWindow(header->viewport(), section));
        return;
    }
    default:
        QFAIL("no such place");
    }
}

// Called before and after the edit. Places with nothing written yet give an empty string, so a
// cancelled edit compares equal to the earlier reading.
QString TestHistoryBoxesOnX::Value(int place) const {
    const vask::LumoDocument* document = Document();
    switch (place) {
    case Episode:
        return document->Episode();
    case Scene:
        return document->Scene();
    case Cut:
        return document->Cut();
    case Staff:
        return document->OperatorName();
    case AddSheet:
        // The last name counts only when the number of tables has grown. Without that check, a
        // cancelled dialog would report the name of a sheet that was there before.
        return document->TimeTableCount() > startTables ? document->TimeTableNames().constLast() : QString();
    case RenameSheet:
        return document->TimeTableName();
    case Search: {
        const SearchDialog* dialog = LumoApp::Instance().SearchHandle()->Dialog();
        // There may be no dialog before the search is first opened, and the earlier reading is
        // taken just then.
        return dialog != nullptr ? dialog->CurrentText() : QString();
    }
    case CameraKind: {
        const QString code =
            document->CellValueAtColumn(document->ColumnOf(vask::CameraFieldId, 0, 0), DialogFrame, 0, 0);
        // The cell holds a numeric code while the box shows a name, so the code is turned into its
        // label for the comparison. An empty cell is caught first, because toInt would make it 0
        // and ask for the label of that code.
        return code.isEmpty() ? QString() : vask::CameraWorkLabel(code.toInt(), false);
    }
    case SoundName:
        return document->CellValueAtColumn(document->ColumnOf(vask::SoundFieldId, 0, 0), DialogFrame, 0, 0);
    case BookName: {
        // Gathers the books of all fields instead of looking only at the clicked track, so one
        // written in the wrong place or twice is noticed: two books "12" would read "12 12" and
        // not match.
        QStringList books;
        for (int field = 0; field < vask::FieldCount; ++field) {
            for (int list = 0; list <= document->TrackCount(field); ++list)
                books += document->BookTexts(field, list);
        }
        return books.join(QLatin1Char(' '));
    }
    case LayerName:
        return document->TrackName(vask::ActionFieldId, 0);
    default:
        return QString();
    }
}

void TestHistoryBoxesOnX::keysThatEndTheEdit_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("keys");
    // Eleven places with four key cases give 44 rows. The loop counts through the enum, so its
    // values must stay consecutive.
    for (int place = Episode; place <= LayerName; ++place) {
        const char* name = Places[place].name;
        QTest::addRow("%s, Return with the list open", name) << place << int(ReturnKey);
        QTest::addRow("%s, Down to an entry and Return", name) << place << int(DownThenReturn);
        QTest::addRow("%s, Escape twice", name) << place << int(EscapeTwice);
        QTest::addRow("%s, Return with no list", name) << place << int(ReturnWithoutList);
    }
}

void TestHistoryBoxesOnX::keysThatEndTheEdit() {
    QFETCH(int, place);
    QFETCH(int, keys);
    const PlaceRow& row = Places[place];
    const QString typed = Typed(place);
    // Must be read before the place is opened, as it is the value a cancelled edit has to leave in
    // place.
    const QString before = Value(place);
    // Starts looking for the box at once, which is why it stands before Open.
    BoxPlayer player(typed, keys, row.dialog);
    Open(place);
    // For a dialog this already holds when Open returns. The header's editors and the search
    // window do not block, so their keys are played while this line waits.
    QTRY_VERIFY(player.played);
    // Waits until no dialog, menu or list is left, including a dialog the player has just
    // cancelled, so that the value read below is final.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr);
    QVERIFY(lumotest::WaitForQueuedEvents());
    const Seen& seen = player.seen;
    QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
    // The list drops with the entries that hold the text, and only with them.
    QCOMPARE(seen.listed, keys == ReturnWithoutList ? QStringList() : Listed(place));

    QString value;
    // Right for the Return cases: only the search window is expected to stay open. The Escape case
    // sets its own expectation.
    bool open = !row.returnEnds;
    switch (keys) {
    case ReturnKey:
        value = typed;
        break;
    case DownThenReturn:
        // Down has to put the entry into the box itself, not just mark it in the list: "1213" for
        // a history and "FollowPan" for the camera works.
        QCOMPARE(seen.shownAfterDown, Listed(place).constFirst());
        value = Listed(place).constFirst();
        break;
    case EscapeTwice:
        QVERIFY(seen.openAfterFirstEscape);
        QCOMPARE(seen.textAfterFirstEscape, typed);
        // A dialog is expected to be still open here, although it is closed by now: the player
        // noted the state before it pressed Cancel.
        open = !row.escapeEnds;
        // A dialog ignores Escape and is cancelled here; the search window keeps its word.
        value = place == Search ? typed : before;
        break;
    default:
        // No camera work has that name: the dialog ends as cancelled.
        value = place == CameraKind ? before : Unlisted;
        break;
    }
    // The end of the edit and the value are checked separately, because a box could close and lose
    // its text, or write the text and stay open.
    QCOMPARE(seen.openAtEnd, open);
    QCOMPARE(Value(place), value);
}

// The header typed field after field at typing speed, each ended by one Return while its list is
// open: every field keeps its text, and no editor is left open.
void TestHistoryBoxesOnX::headerTypedInOneGo() {
    // Indexed by Place from Episode to Staff. Neighbouring fields get different words, so text
    // that lands in the field before or after is noticed, and every word is held by at least one
    // history entry, so a list can open for it.
    const QString words[] = {QStringLiteral("12"), QStringLiteral("1213"), QStringLiteral("12"), QStringLiteral("34")};
    // No waiting between the fields: the next double click follows Return directly, so work the
    // program has deferred from one field meets the input of the next.
    for (int place = Episode; place <= Staff; ++place) {
        DoubleClickHeaderCell(place);
        QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : words[place])
            QTest::keyClick(Window(), key.toLatin1());
        QTest::keyClick(Window(), Qt::Key_Return);
    }
    // The values are read only after the queue is empty, when deferred commits have been done.
    QVERIFY(lumotest::WaitForQueuedEvents());
    for (int place = Episode; place <= Staff; ++place)
        QCOMPARE(Value(place), words[place]);
    // An ended editor may still exist as a hidden child until it is deleted, so the check is that
    // none is visible, not that none is found.
    for (const vask::PFilteringComboBox* box : Header()->viewport()->findChildren<vask::PFilteringComboBox*>())
        QVERIFY(!box->isVisible());
}

LUMO_TEST_MAIN(TestHistoryBoxesOnX)
#include "tst_history_boxes_on_x.moc"
