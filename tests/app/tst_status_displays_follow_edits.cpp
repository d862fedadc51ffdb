// The current-value, current-frame and selection displays under the grid of the real main window:
// after every kind of edit, made with the keys, menus, pad and dialogs a user takes, they read the
// value the document holds at the grid's current cell and the grid's current frame and selection;
// while a time-table memo is drawn they keep showing the cell it lies on.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/ten_key_sub_window_handle.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/camera_work_table.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/time_table_memo_manager.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/camera_work_dialog.h"
#include "timetable/cur_value_disp_widget.h"
#include "timetable/current_frame_disp_widget.h"
#include "timetable/dialog_answer.h"
#include "timetable/selected_frames_disp_widget.h"
#include "timetable/sound_dialog.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <functional>

using namespace application;
using vask::ActionFieldId;

namespace {

vask::LumoDocument* Document() {
    return CurrentDocument();
}

TimeTableView* Grid() {
    return LumoApp::Instance().TimeTableViewWidget();
}

int Head() {
    return DocumentHolder::HeadDummyKomas();
}

int Column(int fieldId, int track = 0) {
    return Document()->ColumnOf(fieldId, track, 0);
}

// Frames from .. to (counted as the displays count them, koma 1 after the head dummy frames) of
// one column, the cell at koma `current` current; the grid has the focus.
void Select(int column, int from, int to, int current) {
    TimeTableView* grid = Grid();
    QApplication::setActiveWindow(grid->window());
    grid->SelectRange(grid->CellIndex(column, Head() + current - 1), column, column, Head() + from - 1,
                      Head() + to - 1);
    grid->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void Press(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(Grid()->window());
    QTest::sendKeyEvent(QTest::Click, Grid(), Qt::Key(key), text, modifiers);
    QCoreApplication::processEvents();
}

void PressCtrl(int key) {
    QApplication::setActiveWindow(Grid()->window());
    QTest::keyClick(Grid(), Qt::Key(key), Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// Opens the grid's context menu on the current cell, as a right click does, and chooses the entry
// of the command with the arrow keys and Return.
void ChooseFromContextMenu(const QString& commandId) {
    const QString text = vask::PCommander::Instance().Action(CommandLevelMain, commandId)->text();
    bool chosen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || chosen)
            return;
        chosen = true;
        int steps = 0;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled())
                continue;
            ++steps;
            if (action->text() == text)
                break;
        }
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    answer.start(5);
    QWidget* viewport = Grid()->viewport();
    const QPoint at = Grid()->visualRect(Grid()->currentIndex()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QCoreApplication::processEvents();
    QVERIFY2(chosen, qPrintable(commandId));
}

// A left click on a cell of the viewport.
void ClickCell(int column, int koma) {
    const QModelIndex index = Grid()->CellIndex(column, Head() + koma - 1);
    Grid()->scrollTo(index);
    const QPoint centre = Grid()->visualRect(index).center();
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
}

// Clicks a button of the ten-key pad, opening the pad first.
void ClickOnPad(int button) {
    TenKeySubWindowHandle* handle = LumoApp::Instance().TenKeyHandle();
    if (!handle->IsOpen())
        vask::PCommander::Instance().Execute(CommandLevelMain, ShortcutShowTenKey);
    auto* pad = qobject_cast<TenKeyDialog*>(handle->Widget());
    QVERIFY(pad != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(pad));
    QTest::mouseClick(pad->View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pad->ViewportPointOf(pad->KeyButton(button)));
    QCoreApplication::processEvents();
}

// The pad's buttons, in the order of its arrangement table.
constexpr int PadOne = 1;
constexpr int PadPaste = 22;
constexpr int PanCameraWork = 12;

// ACTION layer A holds 3 at koma 1 and 6 at koma 30, which the frames below it hold on; layer B
// holds 1 at koma 10.
void FillSheet() {
    const int a = Column(ActionFieldId, 0);
    const int b = Column(ActionFieldId, 1);
    Document()->SetCellValueAtColumn(a, Head(), 0, 0, QStringLiteral("3"), 0, 0);
    Document()->SetCellValueAtColumn(a, Head() + 29, 0, 0, QStringLiteral("6"), 0, 0);
    Document()->SetCellValueAtColumn(b, Head() + 9, 0, 0, QStringLiteral("1"), 0, 0);
    DocumentHolder::CommitEdit();
    Grid()->ReloadTimeTable();
}

void CopyB10() {
    Select(Column(ActionFieldId, 1), 10, 10, 10);
    PressCtrl(Qt::Key_C);
}

void TypeOneAtA37() {
    Select(Column(ActionFieldId), 37, 37, 37);
    Press(Qt::Key_1, QStringLiteral("1"));
    Press(Qt::Key_Return, QStringLiteral("\r"));
}

CurValueDispWidget* ValueDisplay() {
    return Grid()->window()->findChild<CurValueDispWidget*>();
}

// "komas (seconds, fraction)" as the boxes show them.
QString Shown(const FrameCountBoxes& boxes) {
    return QStringLiteral("%1 (%2 %3)")
        .arg(boxes.komas->value())
        .arg(boxes.seconds->value())
        .arg(boxes.fractions->value());
}

QString FrameShown() {
    return Shown(Grid()->window()->findChild<CurrentFrameDispWidget*>()->Boxes());
}

QString SelectionShown() {
    return Shown(Grid()->window()->findChild<SelectedFramesDispWidget*>()->Boxes());
}

QString Boxes(int komas) {
    return QStringLiteral("%1 (%2 %3)").arg(komas).arg(komas / 24).arg(komas % 24);
}

// What the displays should read for the grid's current cell and selection, from the document.
QString ValueAtCurrentCell() {
    const QModelIndex current = Grid()->currentIndex();
    if (!current.isValid())
        return QStringLiteral("-");
    const int fieldId = Document()->ColumnAt(current.column()).fieldId;
    if (fieldId != ActionFieldId && fieldId != vask::CellFieldId)
        return QStringLiteral("-");
    const QString text = vask::DisplayTextOfValue(vask::RunHeadText(*Document(), current.column(), current.row(), 0));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

int SelectedFrameCount() {
    int first = 0;
    int last = -1;
    const QList<QModelIndex> selection = Grid()->SelectedIndexList();
    if (selection.isEmpty())
        return 0;
    int column = 0;
    vask::AnchorColumnRowRange(*Document(), selection.first(), selection, &column, &first, &last);
    return last - first + 1;
}

using Edit = std::function<void()>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestStatusDisplaysFollowEdits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void displaysFollowEveryEdit_data();
    void displaysFollowEveryEdit();
    void displaysKeepTheCellWhileAMemoIsDrawn_data();
    void displaysKeepTheCellWhileAMemoIsDrawn();

private:
    std::unique_ptr<GavoDigitalTimeSheet> window;
};

void TestStatusDisplaysFollowEdits::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestStatusDisplaysFollowEdits::init() {
    ResetApplicationPreferencesForTest();
    QVERIFY(ShowMainWindowForTest(window));
    FillSheet();
}

void TestStatusDisplaysFollowEdits::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
}

void TestStatusDisplaysFollowEdits::displaysFollowEveryEdit_data() {
    QTest::addColumn<Edit>("prepare");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("value"); // the current cell's, after the edit
    QTest::addColumn<int>("frame");     // the current koma
    QTest::addColumn<int>("selected");  // frames selected
    const Edit nothing = [] {};
    const Edit selectA37 = [] { Select(Column(ActionFieldId), 37, 37, 37); };
    // clang-format off
    QTest::newRow("a digit typed") << selectA37 << Edit([] { Press(Qt::Key_1, QStringLiteral("1")); })
        << "1" << 37 << 1;
    QTest::newRow("a digit typed over frames above the cursor")
        << Edit([] { Select(Column(ActionFieldId), 35, 37, 37); })
        << Edit([] { Press(Qt::Key_1, QStringLiteral("1")); }) << "1" << 37 << 3;
    QTest::newRow("a drawing typed and finished") << nothing << Edit(TypeOneAtA37) << "1" << 38 << 1;
    QTest::newRow("Ctrl+V") << Edit([selectA37] { CopyB10(); selectA37(); })
        << Edit([] { PressCtrl(Qt::Key_V); }) << "1" << 37 << 1;
    QTest::newRow("paste from the context menu") << Edit([selectA37] { CopyB10(); selectA37(); })
        << Edit([] { ChooseFromContextMenu(ShortcutMenuPaste); }) << "1" << 37 << 1;
    QTest::newRow("paste from the ten-key pad") << Edit([selectA37] { CopyB10(); selectA37(); })
        << Edit([] { ClickOnPad(PadPaste); }) << "1" << 37 << 1;
    QTest::newRow("a digit from the ten-key pad") << selectA37 << Edit([] { ClickOnPad(PadOne); })
        << "1" << 37 << 1;
    // The frames below koma 30 hold the 3 of koma 1 again.
    QTest::newRow("Ctrl+X") << Edit([] { Select(Column(ActionFieldId), 30, 30, 30); })
        << Edit([] { PressCtrl(Qt::Key_X); }) << "3" << 30 << 1;
    // The cursor stays on A38, where Return left it.
    QTest::newRow("Ctrl+Z") << Edit(TypeOneAtA37) << Edit([] { PressCtrl(Qt::Key_Z); }) << "6" << 38 << 1;
    QTest::newRow("Ctrl+Y") << Edit([] { TypeOneAtA37(); PressCtrl(Qt::Key_Z); })
        << Edit([] { PressCtrl(Qt::Key_Y); }) << "1" << 38 << 1;
    // Koma 30 and 31 (6 and 7) repeated down to the click on koma 41.
    QTest::newRow("repeat") << Edit([] {
        Document()->SetCellValueAtColumn(Column(ActionFieldId), Head() + 30, 0, 0, QStringLiteral("7"), 0, 0);
        DocumentHolder::CommitEdit();
        Select(Column(ActionFieldId), 30, 31, 30);
        ChooseFromContextMenu(ShortcutRepeatEditOn);
    }) << Edit([] { ClickCell(Column(ActionFieldId), 41); }) << "7" << 41 << 1;
    // The dialogs' writes select what they wrote with the cursor at its foot; a camera work stays
    // selected, a line of dialogue steps the selection on.
    QTest::newRow("a camera work") << Edit([] { Select(Column(vask::CameraFieldId), 30, 35, 30); })
        << Edit([] {
            gridtest::DialogAnswer<CameraWorkDialog> answer([](CameraWorkDialog* dialog) {
                QLineEdit* kind = dialog->findChild<vask::PFilteringComboBox*>()->lineEdit();
                kind->setFocus();
                QTest::keyClicks(kind, vask::CameraWorkLabel(PanCameraWork, false));
                gridtest::Press(dialog, QStringLiteral("OK"));
            });
            Press(Qt::Key_Return, QStringLiteral("\r"));
            QVERIFY(QTest::qWaitFor([&answer] { return answer.Seen() == 1; }));
            QCoreApplication::processEvents();
        }) << "-" << 35 << 6;
    QTest::newRow("a line of dialogue") << Edit([] { Select(Column(vask::SoundFieldId), 30, 33, 30); })
        << Edit([] {
            gridtest::DialogAnswer<SoundDialog> answer([](SoundDialog* dialog) {
                QLineEdit* name = dialog->findChild<vask::PFilteringComboBox*>()->lineEdit();
                name->setFocus();
                QTest::keyClicks(name, QStringLiteral("Ann"));
                gridtest::Press(dialog, QStringLiteral("OK"));
            });
            Press(Qt::Key_Return, QStringLiteral("\r"));
            QVERIFY(QTest::qWaitFor([&answer] { return answer.Seen() == 1; }));
            QCoreApplication::processEvents();
        }) << "-" << 37 << 4;
    // clang-format on
}

void TestStatusDisplaysFollowEdits::displaysFollowEveryEdit() {
    QFETCH(Edit, prepare);
    QFETCH(Edit, edit);
    QFETCH(QString, value);
    QFETCH(int, frame);
    QFETCH(int, selected);
    prepare();

    edit();

    // The row did what it says.
    QCOMPARE(Grid()->currentIndex().row(), Head() + frame - 1);
    QCOMPARE(SelectedFrameCount(), selected);
    QCOMPARE(ValueAtCurrentCell(), value);
    // And the displays show it.
    QCOMPARE(ValueDisplay()->Text(), value);
    QCOMPARE(FrameShown(), Boxes(frame));
    QCOMPARE(SelectionShown(), Boxes(selected));
}

void TestStatusDisplaysFollowEdits::displaysKeepTheCellWhileAMemoIsDrawn_data() {
    QTest::addColumn<bool>("memoThere");
    QTest::addColumn<int>("selected"); // while drawing: the frames selected when it began
    // A new memo covers the selection and leaves its first cell alone selected.
    QTest::newRow("a new memo over five frames") << false << 1;
    QTest::newRow("the memo on the cell") << true << 5;
}

void TestStatusDisplaysFollowEdits::displaysKeepTheCellWhileAMemoIsDrawn() {
    QFETCH(bool, memoThere);
    QFETCH(int, selected);
    const int a = Column(ActionFieldId);
    if (memoThere) {
        Grid()->MemoManager()->CreateMemoPixmap(ActionFieldId, 0, 0, Head() + 29, 60, 75, 0, 0);
        DocumentHolder::CommitEdit();
    }
    Select(a, 30, 34, 30);

    PressCtrl(Qt::Key_F2);

    QVERIFY(Grid()->IsMemoEditing());
    QCOMPARE(FrameShown(), Boxes(30));
    QCOMPARE(SelectionShown(), Boxes(selected));
    QCOMPARE(ValueDisplay()->Text(), QStringLiteral("6"));

    // Ending the drawing makes the cell current again, alone selected.
    PressCtrl(Qt::Key_F2);
    QVERIFY(!Grid()->IsMemoEditing());
    QCOMPARE(Grid()->currentIndex(), Grid()->CellIndex(a, Head() + 29));
    QCOMPARE(ValueDisplay()->Text(), QStringLiteral("6"));
    QCOMPARE(FrameShown(), Boxes(30));
    QCOMPARE(SelectionShown(), Boxes(1));
}

LUMO_TEST_MAIN(TestStatusDisplaysFollowEdits)
#include "tst_status_displays_follow_edits.moc"
