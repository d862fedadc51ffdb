// The grid's tool windows in the real main window. The search window: opened by its menu command
// with the current cell's word, typed into and clicked, its keys while it is active, the history of
// searched words, and Ctrl+F3 on the main window after the window is closed. The ten-key pad: opened
// by its command over the main window's grid, moved only by the grid's request, forgotten when
// closed; its Tools menu entry and its editor's entry, chosen with the mouse: the pad beside the
// current cell, and the arrangement dragged in the editor, which OK alone stores and an open pad
// takes at once, as the pad opened next and the next start show it.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/menu_bar.h"
#include "app/search_sub_window_handle.h"
#include "app/ten_key_sub_window_handle.h"
#include "app/tool_window_placement.h"
#include "common/test_main.h"
#include "common/warning_recorder.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"
#include "timetable/search_dialog.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/ten_key_edit_dialog.h"
#include "timetable/ten_key_layout_board.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace application;
using vask::PPrefInfo;

namespace {

vask::LumoDocument* Document() {
    return CurrentDocument();
}

// Frames of ACTION's first track that hold the word "A", one "B", and a null cell.
void FillAction(int column) {
    for (const int frame : {30, 50, 70})
        Document()->SetCellValueAtColumn(column, frame, 0, 0, QStringLiteral("A"), 0, 0);
    Document()->SetCellValueAtColumn(column, 40, 0, 0, QStringLiteral("B"), 0, 0);
    Document()->SetCellValueAtColumn(column, 60, 0, 0, vask::NullCellToken, 0, 0);
    DocumentHolder::CommitEdit();
}

QVariantList Stored(const QVector<QPoint>& positions) {
    QVariantList list;
    for (const QPoint& position : positions)
        list.append(position);
    return list;
}

// The default arrangement with the changes "index:column,row ..." made to it.
QVector<QPoint> DefaultsWith(const QString& changes) {
    QVector<QPoint> positions = TenKeyButtonPositionsFrom(DefaultTenKeyButtonPositions());
    for (const QString& change : changes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = change.split(QRegularExpression(QStringLiteral("[:,]")));
        positions[parts.at(0).toInt()] = QPoint(parts.at(1).toInt(), parts.at(2).toInt());
    }
    return positions;
}

// Every pad button's cell in the pad's grid layout, in button order.
QVector<QPoint> PadCells(const TenKeyDialog& pad) {
    QVector<QPoint> cells;
    for (int index = 0; index < TenKeyButtonCount; ++index) {
        QPushButton* button = pad.KeyButton(index);
        auto* layout = qobject_cast<QGridLayout*>(button->parentWidget()->layout());
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        if (layout)
            layout->getItemPosition(layout->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        cells.append(QPoint(column, row));
    }
    return cells;
}

// The pad's size and every large button's geometry in its panel, in button order.
QVector<QRect> PadGeometry(const TenKeyDialog& pad) {
    QVector<QRect> geometry{QRect(QPoint(), pad.size())};
    for (int index = 0; index < TenKeyButtonCount; ++index)
        geometry.append(pad.KeyButton(index)->geometry());
    return geometry;
}

void ClickOnPad(const TenKeyDialog& pad, int index) {
    QTest::mouseClick(pad.View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pad.ViewportPointOf(pad.KeyButton(index)));
}

// Drags a button of the editor's board onto a cell with the left button held; the pointer goes the
// window system's road, so the board sees the button held while it moves.
void DragOntoCell(const TenKeyEditDialog& dialog, int index, const QPoint& cell) {
    QWindow* window = dialog.windowHandle();
    const TenKeyLayoutBoard* board = dialog.Board();
    const auto inWindow = [&](const QPoint& point) { return board->mapTo(&dialog, point); };
    const QPoint from = board->Button(index)->geometry().center();
    const QPoint to = board->CellRect(cell).center();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow(from));
    QTest::mouseMove(window, inWindow((from + to) / 2));
    QTest::mouseMove(window, inWindow(to));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow(to));
}

QPushButton* ButtonNamed(const QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Runs `play` once on the ten-key editor as soon as it runs modally, and closes the editor
// afterwards if `play` left it open, so a failed check never leaves the test waiting.
class EditorPlayer {
public:
    explicit EditorPlayer(std::function<void(TenKeyEditDialog*)> play) {
        QObject::connect(&timer, &QTimer::timeout, [this, play] {
            auto* dialog = qobject_cast<TenKeyEditDialog*>(QApplication::activeModalWidget());
            if (played || dialog == nullptr)
                return;
            played = true;
            timer.stop();
            const auto closer = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            play(dialog);
        });
        timer.start(10);
    }
    bool Played() const { return played; }

private:
    QTimer timer;
    bool played = false;
};

} // namespace

class TestGridToolWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensWithTheCurrentCellsWord_data();
    void opensWithTheCurrentCellsWord();
    void typedWordIsFoundByClicksAndKeys_data();
    void typedWordIsFoundByClicksAndKeys();
    void historyPutsTheWordFirstOnce();
    void completionListFollowsTheSearches();
    void otherColumnsAreNotSearched_data();
    void otherColumnsAreNotSearched();
    void closedWindowLeavesCtrlF3TheLastWord();
    void withoutATimeTableOnlyTheFocusMoves();
    void tenKeyPadTypesIntoTheMainGrid();
    void tenKeyCommandLeavesAnOpenPadWhereItIs();
    void tenKeyMenuEntryOpensThePadBesideTheCell();
    void tenKeyEditorArrangesThePad_data();
    void tenKeyEditorArrangesThePad();
    void tenKeyEditorStoresOnlyOnOk_data();
    void tenKeyEditorStoresOnlyOnOk();

private:
    QMenu* ToolsMenu() const;
    // Opens the Tools menu from the menu bar and clicks the command's entry, as the user does;
    // false when the entry is missing or greyed.
    bool ChooseToolsEntry(const QString& commandId);
    // The pad opened from its Tools menu entry; null when none opened and showed.
    TenKeyDialog* OpenPadFromMenu();
    // Chooses the ten-key editor's menu entry and plays the session on it (see
    // tenKeyEditorStoresOnlyOnOk); false when the editor never ran or a step is unknown.
    bool PlayEditorSession(const QString& session);
    TimeTableView* View() const { return LumoApp::Instance().TimeTableViewWidget(); }
    SearchDialog* OpenSearch(int column, int frame);
    // Types the word into the window's box as the user does.
    void TypeWord(SearchDialog* dialog, const QString& word);
    QPushButton* Button(SearchDialog* dialog, const QString& commandId) const;
    int CurrentFrame() const { return View()->currentIndex().row(); }

    std::unique_ptr<GavoDigitalTimeSheet> window;
    int action = 0;
};

void TestGridToolWindows::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestGridToolWindows::init() {
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
    action = Document()->ColumnOf(vask::ActionFieldId, 0, 0);
    FillAction(action);
}

void TestGridToolWindows::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

SearchDialog* TestGridToolWindows::OpenSearch(int column, int frame) {
    View()->SetCurrentCellAndScroll(column, frame);
    vask::PCommander::Instance().Action(CommandLevelMain, ShortcutMenuSearchWithinLayer)->trigger();
    SearchDialog* dialog = LumoApp::Instance().SearchHandle()->Dialog();
    if (dialog) {
        QApplication::setActiveWindow(dialog);
        QCoreApplication::processEvents();
    }
    return dialog;
}

QMenu* TestGridToolWindows::ToolsMenu() const {
    for (QAction* action : window->menuBar()->actions()) {
        if (action->menu() && action->menu()->property("menuTypeId").toString() == MenuTypeTools)
            return action->menu();
    }
    return nullptr;
}

bool TestGridToolWindows::ChooseToolsEntry(const QString& commandId) {
    QMenuBar* bar = window->menuBar();
    QMenu* menu = ToolsMenu();
    QAction* entry = vask::PCommander::Instance().Action(CommandLevelMain, commandId);
    if (!menu || !entry || !menu->actions().contains(entry))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    if (!entry->isEnabled()) {
        menu->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    return true;
}

TenKeyDialog* TestGridToolWindows::OpenPadFromMenu() {
    if (!ChooseToolsEntry(ShortcutShowTenKey))
        return nullptr;
    auto* pad = qobject_cast<TenKeyDialog*>(LumoApp::Instance().TenKeyHandle()->Widget());
    return pad && QTest::qWaitForWindowExposed(pad) ? pad : nullptr;
}

bool TestGridToolWindows::PlayEditorSession(const QString& session) {
    bool known = true;
    EditorPlayer player([&](TenKeyEditDialog* dialog) {
        for (const QString& step : session.split(QLatin1Char(' '))) {
            if (step == QLatin1String("move1")) {
                DragOntoCell(*dialog, 1, QPoint(4, 1));
            } else if (step == QLatin1String("swap2")) {
                DragOntoCell(*dialog, 2, QPoint(2, 1));
            } else if (step == QLatin1String("reset")) {
                QTest::mouseClick(ButtonNamed(dialog, vask::Tr(QStringLiteral("PaintReset"))), Qt::LeftButton);
            } else if (step == QLatin1String("OK") || step == QLatin1String("Cancel")) {
                QTest::mouseClick(ButtonNamed(dialog, step), Qt::LeftButton);
            } else if (step == QLatin1String("Escape")) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (step == QLatin1String("close")) {
                // As the window manager's close arrives: at the window, not at the dialog's slots.
                QCloseEvent close;
                QCoreApplication::sendEvent(dialog->windowHandle(), &close);
            } else {
                known = false;
            }
        }
    });
    return ChooseToolsEntry(ShortcutMenuEditTenKey) && player.Played() && known && !QApplication::activeModalWidget();
}

void TestGridToolWindows::TypeWord(SearchDialog* dialog, const QString& word) {
    QLineEdit* edit = dialog->findChild<QComboBox*>()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, word);
}

QPushButton* TestGridToolWindows::Button(SearchDialog* dialog, const QString& commandId) const {
    const QString text =
        vask::Tr(commandId == ShortcutFindNext ? QStringLiteral("FindNext") : QStringLiteral("FindPrev"));
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().startsWith(text))
            return button;
    }
    return nullptr;
}

void TestGridToolWindows::opensWithTheCurrentCellsWord_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("word");
    QTest::newRow("drawing") << 40 << QStringLiteral("B");
    // The English text of the null cell, the language init() sets.
    QTest::newRow("null cell shows its text, not its token") << 60 << QStringLiteral("X");
    QTest::newRow("empty frame") << 41 << QString();
}

void TestGridToolWindows::opensWithTheCurrentCellsWord() {
    QFETCH(int, frame);
    QFETCH(QString, word);
    SearchDialog* dialog = OpenSearch(action, frame);
    QVERIFY(dialog);
    QCOMPARE(dialog->CurrentText(), word);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Search within a layer"));
    // Opening again fills the open window.
    QCOMPARE(OpenSearch(action, 30), dialog);
    QCOMPARE(dialog->CurrentText(), QStringLiteral("A"));
    // The box takes five characters at most.
    TypeWord(dialog, QStringLiteral("ABCDEFG"));
    QCOMPARE(dialog->CurrentText(), QStringLiteral("ABCDE"));
}

void TestGridToolWindows::typedWordIsFoundByClicksAndKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("frames");
    // Steps: n Next clicked, p Prev clicked, N Ctrl+F3, P Ctrl+Shift+F3 on the window.
    QTest::newRow("Next goes down and wraps") << 30 << "A"
                                              << "n n n" << QList<int>{50, 70, 30};
    QTest::newRow("Prev goes up and wraps") << 50 << "A"
                                            << "p p p" << QList<int>{30, 70, 50};
    QTest::newRow("keys of the window") << 30 << "A"
                                        << "N N P" << QList<int>{50, 70, 50};
    QTest::newRow("one occurrence, the current cell") << 40 << "B"
                                                      << "n N p" << QList<int>{40, 40, 40};
    QTest::newRow("null cell by its text") << 30 << "X"
                                           << "n" << QList<int>{60};
    QTest::newRow("case counts") << 30 << "a"
                                 << "n" << QList<int>{30};
    QTest::newRow("no match moves nothing") << 30 << "Q"
                                            << "n p" << QList<int>{30, 30};
}

void TestGridToolWindows::typedWordIsFoundByClicksAndKeys() {
    QFETCH(int, start);
    QFETCH(QString, word);
    QFETCH(QString, steps);
    QFETCH(QList<int>, frames);
    SearchDialog* dialog = OpenSearch(action, start);
    QVERIFY(dialog);
    TypeWord(dialog, word);
    QVERIFY(Button(dialog, ShortcutFindNext)->text().endsWith(QStringLiteral("(Ctrl+F3)")));
    QVERIFY(Button(dialog, ShortcutFindPrev)->text().endsWith(QStringLiteral("(Ctrl+Shift+F3)")));
    const QStringList list = steps.split(QLatin1Char(' '));
    for (int i = 0; i < list.size(); ++i) {
        const QString& step = list.at(i);
        QApplication::setActiveWindow(dialog);
        if (step == QLatin1String("n"))
            QTest::mouseClick(Button(dialog, ShortcutFindNext), Qt::LeftButton);
        else if (step == QLatin1String("p"))
            QTest::mouseClick(Button(dialog, ShortcutFindPrev), Qt::LeftButton);
        else if (step == QLatin1String("N"))
            QTest::keyClick(dialog, Qt::Key_F3, Qt::ControlModifier);
        else
            QTest::keyClick(dialog, Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(CurrentFrame(), frames.at(i));
        QCOMPARE(View()->currentIndex().column(), action);
    }
    QCOMPARE(PPrefInfo::Instance().StringValue(AppSearchWord), word);
    QCOMPARE(PPrefInfo::Instance().InputHistory(InputHistorySearchWord).value(0), word);
}

void TestGridToolWindows::historyPutsTheWordFirstOnce() {
    SearchDialog* dialog = OpenSearch(action, 30);
    QVERIFY(dialog);
    QPushButton* next = Button(dialog, ShortcutFindNext);
    for (int i = 1; i <= 21; ++i) {
        TypeWord(dialog, QStringLiteral("w%1").arg(i));
        QTest::mouseClick(next, Qt::LeftButton);
    }
    QStringList history = PPrefInfo::Instance().InputHistory(InputHistorySearchWord);
    QCOMPARE(history.size(), 20);
    QCOMPARE(history.first(), QStringLiteral("w21"));
    QVERIFY(!history.contains(QStringLiteral("w1")));

    TypeWord(dialog, QStringLiteral("w5"));
    QTest::mouseClick(next, Qt::LeftButton);
    history = PPrefInfo::Instance().InputHistory(InputHistorySearchWord);
    QCOMPARE(history.size(), 20);
    QCOMPARE(history.first(), QStringLiteral("w5"));
    QCOMPARE(history.count(QStringLiteral("w5")), 1);
    // The box offers the history with the searched word chosen.
    auto* box = dialog->findChild<QComboBox*>();
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    QCOMPARE(items, history);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(dialog->CurrentText(), QStringLiteral("w5"));

    // A new window offers the history, with its word first when the history lacks it.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = OpenSearch(action, 40);
    box = dialog->findChild<QComboBox*>();
    QCOMPARE(box->itemText(0), QStringLiteral("B"));
    QCOMPARE(box->itemText(1), QStringLiteral("w5"));
    QCOMPARE(box->count(), 21);
}

// Each search refills the box with the history while a word is chosen in it; its completion list
// keeps to the box's items and the typed text throughout.
void TestGridToolWindows::completionListFollowsTheSearches() {
    SearchDialog* dialog = OpenSearch(action, 30);
    QVERIFY(dialog);
    auto* box = dialog->findChild<QComboBox*>();
    const auto completions = [box] {
        QStringList texts;
        const QAbstractItemModel* model = box->completer()->popup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    };
    lumotest::WarningRecorder warnings(QStringLiteral("QSortFilterProxyModel"));
    for (const QString& word : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"), QStringLiteral("B")}) {
        TypeWord(dialog, word);
        QTest::mouseClick(Button(dialog, ShortcutFindNext), Qt::LeftButton);
        QCOMPARE(dialog->CurrentText(), word);
    }
    QCOMPARE(warnings.Messages(), QStringList());
    QCOMPARE(completions(), (QStringList{"B", "AB"}));
    TypeWord(dialog, QStringLiteral("a"));
    QCOMPARE(completions(), (QStringList{"AB", "A"}));
}

void TestGridToolWindows::otherColumnsAreNotSearched_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<int>("inlineIndex");
    QTest::newRow("CAMERA") << vask::CameraFieldId << 0;
    QTest::newRow("CELL's second sub-column") << vask::CellFieldId << 1;
}

void TestGridToolWindows::otherColumnsAreNotSearched() {
    QFETCH(int, fieldId);
    QFETCH(int, inlineIndex);
    const int column = Document()->ColumnOf(fieldId, 0, inlineIndex);
    Document()->SetCellValueAtColumn(column, 50, 0, 0, QStringLiteral("A"), 0, 0);
    DocumentHolder::CommitEdit();
    Document()->SetInlineHidden(fieldId, 0, inlineIndex, false);
    View()->ReloadTimeTable();
    SearchDialog* dialog = OpenSearch(column, 30);
    QVERIFY(dialog);
    QCOMPARE(View()->currentIndex(), View()->CellIndex(column, 30));
    TypeWord(dialog, QStringLiteral("A"));
    QTest::mouseClick(Button(dialog, ShortcutFindNext), Qt::LeftButton);
    QCOMPARE(View()->currentIndex(), View()->CellIndex(column, 30));
}

void TestGridToolWindows::closedWindowLeavesCtrlF3TheLastWord() {
    SearchDialog* dialog = OpenSearch(action, 30);
    QVERIFY(dialog);
    TypeWord(dialog, QStringLiteral("A"));
    QTest::mouseClick(Button(dialog, ShortcutFindNext), Qt::LeftButton);
    QCOMPARE(CurrentFrame(), 50);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!LumoApp::Instance().SearchHandle()->Dialog());
    // The window's handlers went with it: only the main window's keys search now.
    QVERIFY(vask::PCommander::Instance().Handlers(CommandLevelSearch, ShortcutFindNext).isEmpty());

    QApplication::setActiveWindow(window.get());
    QTest::keyClick(View(), Qt::Key_F3, Qt::ControlModifier);
    QCOMPARE(CurrentFrame(), 70);
    QVERIFY(View()->hasFocus());
    QTest::keyClick(View(), Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(CurrentFrame(), 50);
}

void TestGridToolWindows::withoutATimeTableOnlyTheFocusMoves() {
    SearchDialog* dialog = OpenSearch(action, 30);
    QVERIFY(dialog);
    TypeWord(dialog, QStringLiteral("A"));
    View()->ClearTimeTables();
    QTest::mouseClick(Button(dialog, ShortcutFindNext), Qt::LeftButton);
    QVERIFY(!View()->currentIndex().isValid());
    QCOMPARE(PPrefInfo::Instance().StringValue(AppSearchWord), QString());
}

void TestGridToolWindows::tenKeyPadTypesIntoTheMainGrid() {
    TenKeySubWindowHandle* handle = LumoApp::Instance().TenKeyHandle();
    const int cell = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    View()->SetCurrentCellAndScroll(cell, 30);
    vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutShowTenKey);
    auto* pad = qobject_cast<TenKeyDialog*>(handle->Widget());
    QVERIFY(pad);
    QVERIFY(QTest::qWaitForWindowExposed(pad));
    QCOMPARE(pad->windowTitle(), QStringLiteral("Ten key"));
    // Opened right of the current column, unless the screen's edge turned it to the left.
    const QRect cellRect = View()->visualRect(View()->CellIndex(cell, 30));
    const int columnLeft = View()->viewport()->mapToGlobal(cellRect.topLeft()).x();
    QVERIFY(pad->frameGeometry().left() > columnLeft || pad->frameGeometry().right() < columnLeft);
    for (const int index : {4, 2, 10}) {
        QTest::mouseClick(pad->View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          pad->ViewportPointOf(pad->KeyButton(index)));
    }
    QCOMPARE(Document()->CellValueAtColumn(cell, 30, 0, 0), QStringLiteral("42"));

    pad->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!handle->IsOpen());
    vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutShowTenKey);
    QVERIFY(handle->IsOpen());
}

void TestGridToolWindows::tenKeyCommandLeavesAnOpenPadWhereItIs() {
    TenKeySubWindowHandle* handle = LumoApp::Instance().TenKeyHandle();
    // The grid's request opens a closed pad too.
    const QPoint anchor(100, 120);
    const QPoint offset(40, 0);
    emit View()->ShowTenKeySignal(anchor, offset);
    QWidget* pad = handle->Widget();
    QVERIFY(pad);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(pad->frameGeometry().topLeft(), TenKeyPadPosition(anchor, offset, handle->FrameSize(), available));

    pad->move(pad->pos() + QPoint(15, 25));
    const QPoint moved = pad->pos();
    vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutShowTenKey);
    QCOMPARE(handle->Widget(), pad);
    QCOMPARE(pad->pos(), moved);

    emit View()->ShowTenKeySignal(QPoint(200, 150), offset);
    QCOMPARE(handle->Widget(), pad);
    QCOMPARE(pad->frameGeometry().topLeft(),
             TenKeyPadPosition(QPoint(200, 150), offset, handle->FrameSize(), available));
}

void TestGridToolWindows::tenKeyMenuEntryOpensThePadBesideTheCell() {
    const int cell = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    View()->SetCurrentCellAndScroll(cell, 30);
    // The entry stands with its editor's entry in the Tools menu.
    QVERIFY(ToolsMenu());
    const QList<QAction*> entries = ToolsMenu()->actions();
    const int padEntry = entries.indexOf(vask::PCommander::Instance().Action(CommandLevelMain, ShortcutShowTenKey));
    QVERIFY(padEntry >= 0);
    QCOMPARE(entries.value(padEntry + 1),
             vask::PCommander::Instance().Action(CommandLevelMain, ShortcutMenuEditTenKey));
    TenKeyDialog* pad = OpenPadFromMenu();
    QVERIFY(pad);
    QCOMPARE(pad->windowTitle(), QStringLiteral("Ten key"));

    // The pad stands 20 pixels beside the current column (right of it, or left of it where the
    // screen ends), level with the current frame unless the screen's bottom pushed it up. The
    // anchor and the offset each take half the field's width.
    const QRect cellRect = View()->visualRect(View()->CellIndex(cell, 30));
    const QPoint cellTopLeft = View()->viewport()->mapToGlobal(cellRect.topLeft());
    const int half = vask::FieldColumnWidths.value(vask::CellFieldId) / 2;
    const QRect frame = pad->frameGeometry();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const bool onTheRight = frame.left() == cellTopLeft.x() + 2 * half + TenKeySubWindowHandle::PadGap;
    const bool onTheLeft = frame.left() + frame.width() == cellTopLeft.x() - TenKeySubWindowHandle::PadGap;
    QVERIFY2(onTheRight || onTheLeft,
             qPrintable(QStringLiteral("pad at x %1, column at x %2").arg(frame.left()).arg(cellTopLeft.x())));
    QVERIFY(frame.top() == cellTopLeft.y() || frame.top() == available.bottom() - frame.height());
    QVERIFY(!frame.intersects(QRect(cellTopLeft, cellRect.size())));

    // The pad types into the grid without the keyboard focus.
    ClickOnPad(*pad, 1);
    ClickOnPad(*pad, 2);
    QCOMPARE(Document()->CellValueAtColumn(cell, 30, 0, 0), QStringLiteral("12"));
}

void TestGridToolWindows::tenKeyEditorArrangesThePad_data() {
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("stored");
    QTest::newRow("OK stores the moves") << "OK"
                                         << "1:4,1 2:2,1 3:1,1";
    QTest::newRow("Cancel keeps the pad") << "Cancel"
                                          << "";
    QTest::newRow("Escape keeps the pad") << "Escape"
                                          << "";
}

// In the editor chosen from its menu entry, "1" goes to the empty cell right of "BS" and "2"
// swaps with "3"; the pad opened next shows what the editor stored.
void TestGridToolWindows::tenKeyEditorArrangesThePad() {
    QFETCH(QString, finish);
    QFETCH(QString, stored);
    bool checked = false;
    EditorPlayer player([&](TenKeyEditDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), vask::Tr(QStringLiteral("MenuEditTenKey")));
        QCOMPARE(dialog->parentWidget(), window.get());
        DragOntoCell(*dialog, 1, QPoint(4, 1));
        DragOntoCell(*dialog, 2, QPoint(2, 1));
        QCOMPARE(dialog->Positions(), DefaultsWith(QStringLiteral("1:4,1 2:2,1 3:1,1")));
        checked = true;
        if (finish == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(ButtonNamed(dialog, finish), Qt::LeftButton);
    });
    QVERIFY(ChooseToolsEntry(ShortcutMenuEditTenKey));
    QVERIFY(player.Played());
    QVERIFY(checked);
    QVERIFY(!QApplication::activeModalWidget());
    const QVector<QPoint> expected = DefaultsWith(stored);
    QCOMPARE(PPrefInfo::Instance().ListValue(AppTenKeyButtonPositions), Stored(expected));

    const int cell = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    View()->SetCurrentCellAndScroll(cell, 30);
    TenKeyDialog* pad = OpenPadFromMenu();
    QVERIFY(pad);
    QCOMPARE(PadCells(*pad), expected);
    // The moved "1" still types 1, wherever it stands now.
    ClickOnPad(*pad, 1);
    QCOMPARE(Document()->CellValueAtColumn(cell, 30, 0, 0), QStringLiteral("1"));
}

void TestGridToolWindows::tenKeyEditorStoresOnlyOnOk_data() {
    QTest::addColumn<QStringList>("sessions");
    QTest::addColumn<bool>("padOpen");
    QTest::addColumn<QString>("stored");
    // A session is the editor chosen from its menu entry: its steps, then how it ends. move1 drags
    // "1" to the empty cell right of "BS", swap2 drags "2" onto "3", reset clicks Reset; close is
    // the window manager's close.
    const QString custom = QStringLiteral("1:4,1 2:2,1 3:1,1");
    // clang-format off
    QTest::newRow("custom, then Reset and Cancel")  << QStringList{"move1 swap2 OK", "reset Cancel"} << false << custom;
    QTest::newRow("custom, then Reset and Escape")  << QStringList{"move1 swap2 OK", "reset Escape"} << false << custom;
    QTest::newRow("custom, then Reset and a close") << QStringList{"move1 swap2 OK", "reset close"}  << false << custom;
    QTest::newRow("custom, then Reset and OK")      << QStringList{"move1 swap2 OK", "reset OK"}     << false << "";
    QTest::newRow("Reset drops the moves before it") << QStringList{"move1 OK", "move1 reset swap2 OK"} << false
                                                    << "2:2,1 3:1,1";
    QTest::newRow("moves and OK, pad open")         << QStringList{"move1 swap2 OK"}                 << true  << custom;
    QTest::newRow("moves and Cancel, pad open")     << QStringList{"move1 swap2 Cancel"}             << true  << "";
    QTest::newRow("moves and a close, pad open")    << QStringList{"move1 swap2 close"}              << true  << "";
    QTest::newRow("custom, Reset and OK, pad open") << QStringList{"move1 swap2 OK", "reset OK"}     << true  << "";
    // clang-format on
}

// The store, the editor opened again, the pad that was open, a pad opened later and the next start
// all show what the last OK stored and nothing a cancelled session showed.
void TestGridToolWindows::tenKeyEditorStoresOnlyOnOk() {
    QFETCH(QStringList, sessions);
    QFETCH(bool, padOpen);
    QFETCH(QString, stored);
    const QVector<QPoint> expected = DefaultsWith(stored);
    const int cell = Document()->ColumnOf(vask::CellFieldId, 0, 0);
    View()->SetCurrentCellAndScroll(cell, 30);
    QPointer<TenKeyDialog> openPad;
    if (padOpen) {
        openPad = OpenPadFromMenu();
        QVERIFY(openPad);
    }
    for (const QString& session : sessions) {
        QVERIFY2(PlayEditorSession(session), qPrintable(session));
        // The open pad follows every OK, and only an OK.
        if (padOpen)
            QCOMPARE(PadCells(*openPad), TenKeyButtonPositions());
    }
    QCOMPARE(PPrefInfo::Instance().ListValue(AppTenKeyButtonPositions), Stored(expected));

    bool checked = false;
    EditorPlayer player([&](TenKeyEditDialog* dialog) {
        QCOMPARE(dialog->Positions(), expected);
        const TenKeyLayoutBoard* board = dialog->Board();
        for (int index = 0; index < TenKeyButtonCount; ++index)
            QCOMPARE(board->Button(index)->geometry(), board->CellRect(expected.at(index)));
        checked = true;
        QTest::mouseClick(ButtonNamed(dialog, QStringLiteral("Cancel")), Qt::LeftButton);
    });
    QVERIFY(ChooseToolsEntry(ShortcutMenuEditTenKey));
    QVERIFY(checked);

    QVector<QRect> openGeometry;
    if (padOpen) {
        QVERIFY(openPad);
        QCOMPARE(PadCells(*openPad), expected);
        openGeometry = PadGeometry(*openPad);
        // The moved "1" types 1 where it stands now.
        ClickOnPad(*openPad, 1);
        QCOMPARE(Document()->CellValueAtColumn(cell, 30, 0, 0), QStringLiteral("1"));
        openPad->close();
        QTRY_VERIFY(!LumoApp::Instance().TenKeyHandle()->IsOpen());
    }
    TenKeyDialog* laterPad = OpenPadFromMenu();
    QVERIFY(laterPad);
    QCOMPARE(PadCells(*laterPad), expected);
    // The pad that took the change in place is laid out as one built on it.
    if (padOpen)
        QCOMPARE(openGeometry, PadGeometry(*laterPad));

    // Closing the main window writes app.ini; the next start reads it.
    window.reset();
    DocumentHolder::ResetDocument();
    InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QCOMPARE(PPrefInfo::Instance().ListValue(AppTenKeyButtonPositions), Stored(expected));
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TenKeyDialog* restartedPad = OpenPadFromMenu();
    QVERIFY(restartedPad);
    QCOMPARE(PadCells(*restartedPad), expected);
}

LUMO_TEST_MAIN(TestGridToolWindows)
#include "tst_grid_tool_windows.moc"
