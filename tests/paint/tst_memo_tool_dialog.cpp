// The memo tool palette: the signals its owner connects by text, the saved background colour it
// applies on opening, the pen it carries from one edit to the next, header mode, and its closing.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "core/widgets/pcolor_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "header/header_view.h"
#include "paint/memo_tool_dialog.h"
#include "paint/paint_tool_box.h"
#include "paint/time_table_memo_manager.h"
#include "settings/pref_keys.h"
#include "timetable/typing_test_support.h"

#include <QColorDialog>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace application;
using gridtest::ScopedSetting;
using gridtest::TypingGrid;

namespace {

// The palette's signals and the grid's and the header's slots, spelled as the owner connects
// them; an empty slot: the header has none.
struct Wire {
    // Written without the leading digit that a text connection needs. SignalText and SlotText add
    // it, while signalsTheOwnerConnects looks up the bare signature in the meta object.
    const char* signal;
    const char* gridSlot;
    // Has to be a string, empty rather than null, since the lookup test reads its first character.
    const char* headerSlot;
};

// clang-format off
const Wire Wires[] = {
    {"ResetTimeTableMemoSignal()",                                       "OnResetTimeTableMemo()",                                      "OnResetHeaderMemo()"},
    {"SetTimeTableMemoPenTypeSignal(application::PaintCore::PaintPenType)", "OnSetTimeTableMemoPenType(application::PaintCore::PaintPenType)", "OnSetHeaderMemoPenType(application::PaintCore::PaintPenType)"},
    {"SetTimeTableMemoPenColorSignal(const QColor&)",                    "OnSetTimeTableMemoPenColor(const QColor&)",                   "OnSetHeaderMemoPenColor(const QColor&)"},
    {"SetTimeTableMemoPenSizeSignal(int)",                               "OnSetTimeTableMemoPenSize(int)",                              "OnSetHeaderMemoPenSize(int)"},
    {"SetTimeTableMemoFontSizeSignal(int)",                              "OnSetTimeTableMemoFontSize(int)",                             "OnSetHeaderMemoFontSize(int)"},
    {"ChangeTimeTableMemoSizeSignal(int,int)",                           "OnChangeTimeTableMemoSize(int,int)",                          ""},
    {"SetTimeTableMemoSizeSignal()",                                     "OnSetTimeTableMemoSize()",                                    ""},
    {"SetTimeTableMemoColorTypeSignal(int)",                             "OnSetTimeTableMemoColorType(int)",                            ""},
};
// clang-format on

QByteArray SignalText(const char* signature) {
    // The digit is what Qt's SIGNAL() macro puts in front of a signature, and a text connect
    // refuses a signal without it. The returned array owns the bytes, so constData() is good only
    // to the end of the connect expression it is used in.
    return QByteArray("2") + signature;
}

QByteArray SlotText(const char* signature) {
    // The matching digit of SLOT(). With 2 here, connect would look for a signal of that name in
    // the receiver.
    return QByteArray("1") + signature;
}

// Connects the palette to the grid as the owner does; false when any connection failed.
bool ConnectToGrid(MemoToolDialog* dialog, TimeTableView* view) {
    bool all = true;
    // The connect stands to the left of && so that it runs even after an earlier failure. The
    // other way round, the first failure would leave the remaining wires unconnected and without
    // Qt's warning for each bad one.
    for (const Wire& wire : Wires)
        all =
            QObject::connect(dialog, SignalText(wire.signal).constData(), view, SlotText(wire.gridSlot).constData()) &&
            all;
    return all;
}

// The baseline of the palette's settings, used twice: initTestCase registers the entries, and init
// writes their values back before each data row.
QMap<QString, vask::PrefEntry> MemoSettings() {
    // clang-format off
    return {
        {AppMemoPenColor,           {QColor(Qt::black), QMetaType::QColor, true}},
        {AppMemoPenOpacity,         {100,               QMetaType::Int,    true}},
        {AppMemoPenSize,            {1,                 QMetaType::Int,    true}},
        {AppMemoFontSize,           {15,                QMetaType::Int,    true}},
        {AppMemoBackGroundColorIdx, {0,                 QMetaType::Int,    true}},
    };
    // clang-format on
}

// Answers the colour dialog the palette's colour button opens.
void AnswerColourDialog(QObject* context, const QColor& colour) {
    // Call this before the click: the click does not return until the modal dialog closes, and the
    // zero timer fires inside that dialog's own event loop. The colour is captured by value
    // because the caller's QColor may be a temporary, gone by the time the timer fires.
    QTimer::singleShot(0, context, [colour] {
        // There is one attempt only. If the active modal widget is no colour dialog at that
        // moment, nothing is answered.
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(colour);
            dialog->accept();
        }
    });
}

} // namespace

class TestMemoToolDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void signalsTheOwnerConnects();
    void savedBackgroundColourApplies_data();
    void savedBackgroundColourApplies();
    void penCarriesToTheNextEdit_data();
    void penCarriesToTheNextEdit();
    void headerModeHasNoColourChoice();
    void everyWayOfClosingSavesOnce_data();
    void everyWayOfClosingSavesOnce();

private:
    // Holds a grid only between init and cleanup, a new one for each data row.
    QScopedPointer<TypingGrid> grid;
};

void TestMemoToolDialog::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    const QMap<QString, vask::PrefEntry> memo = MemoSettings();
    // QMap::insert replaces an existing key, so a memo entry wins over a typing entry of the same
    // name.
    for (auto it = memo.cbegin(); it != memo.cend(); ++it)
        settings.insert(it.key(), it.value());
    gridtest::InitPreferences(QStringLiteral("MemoToolDialogTest"), gridtest::GridShortcuts(), settings);
    gridtest::InitTypingTexts();
}

// The settings are put back along with the grid because a closing palette saves its pen and
// colour, which would otherwise be the next row's starting values.
void TestMemoToolDialog::init() {
    grid.reset(new TypingGrid(6));
    const QMap<QString, vask::PrefEntry> defaults = MemoSettings();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        vask::PPrefInfo::Instance().SetValue(it.key(), it.value().value);
}

// QtTest calls this even when a failed check has returned from the test early, so no grid is
// carried into the next row.
void TestMemoToolDialog::cleanup() {
    grid.reset();
}

// Every signal the owner connects exists with that signature, and each reaches a slot of the
// grid and (the first five) of the header.
void TestMemoToolDialog::signalsTheOwnerConnects() {
    const QMetaObject& palette = MemoToolDialog::staticMetaObject;
    for (const Wire& wire : Wires) {
        // The meta object stores normalised signatures and the lookup compares text exactly. For
        // example, a parameter written const QColor& is stored as QColor, so the text as spelled
        // in the table would not be found.
        const QByteArray signal = QMetaObject::normalizedSignature(wire.signal);
        QVERIFY2(palette.indexOfSignal(signal.constData()) >= 0, wire.signal);
        const QByteArray gridSlot = QMetaObject::normalizedSignature(wire.gridSlot);
        QVERIFY2(TimeTableView::staticMetaObject.indexOfSlot(gridSlot.constData()) >= 0, wire.gridSlot);
        // Both names existing is not enough: the slot's parameters must also match the signal's
        // leading ones.
        QVERIFY(QMetaObject::checkConnectArgs(signal.constData(), gridSlot.constData()));
        if (*wire.headerSlot == '\0')
            continue;
        const QByteArray headerSlot = QMetaObject::normalizedSignature(wire.headerSlot);
        QVERIFY2(HeaderView::staticMetaObject.indexOfSlot(headerSlot.constData()) >= 0, wire.headerSlot);
        QVERIFY(QMetaObject::checkConnectArgs(signal.constData(), headerSlot.constData()));
    }
    // The lookups above use the static meta objects. This makes the grid connections between live
    // objects, through the same digit-prefixed text.
    auto* dialog = new MemoToolDialog(0, grid->view);
    QVERIFY(ConnectToGrid(dialog, grid->view));
    delete dialog;
}

void TestMemoToolDialog::savedBackgroundColourApplies_data() {
    QTest::addColumn<int>("memoColour");
    QTest::addColumn<int>("saved");
    // A number of signals, not a colour index: going from 2 to 4 sends one, staying at 3 sends
    // none.
    QTest::addColumn<int>("sent");
    QTest::newRow("2 turns to the saved 4") << 2 << 4 << 1;
    QTest::newRow("same as saved: no change sent") << 3 << 3 << 0;
}

// On opening, the edited memo takes the saved background colour, as if the user chose it.
void TestMemoToolDialog::savedBackgroundColourApplies() {
    QFETCH(int, memoColour);
    QFETCH(int, saved);
    QFETCH(int, sent);
    const int column = grid->Column(vask::CellFieldId, 1);
    // The cursor goes to the cell that receives the memo below, track 1 at frame 50, so that the
    // edit starts on that memo.
    grid->view->SetCurrentCellAndScroll(column, 50);
    TimeTableMemoManager* manager = grid->view->MemoManager();
    manager->CreateMemoPixmap(vask::CellFieldId, 1, 0, 50, 80, 15, 0, 0);
    // Set before editing starts, so the check after StartMemoEditing shows the memo's own colour
    // and not yet the saved one.
    grid->Document().MutableCellMemo(vask::CellFieldId, 1, 0, 50, 0)->color = memoColour;
    grid->view->StartMemoEditing();
    QCOMPARE(grid->view->ActiveMemoColorType(), memoColour);
    ScopedSetting background(AppMemoBackGroundColorIdx, saved);
    // Differs from the baseline of 1, so its arrival at the manager shows that the palette's
    // opening step has run.
    ScopedSetting size(AppMemoPenSize, 6);

    QPointer<MemoToolDialog> dialog = new MemoToolDialog(grid->view->ActiveMemoColorType(), grid->view);
    QVERIFY(ConnectToGrid(dialog, grid->view));
    QSignalSpy colours(dialog.data(), &MemoToolDialog::SetTimeTableMemoColorTypeSignal);
    // Still the memo's colour, as the saved one is applied later from the event loop. That leaves
    // time to connect the grid and the spy after the constructor.
    QCOMPARE(dialog->ColorComboBox()->currentIndex(), memoColour);
    // Waits for the pen size rather than the colour signal, because the row with equal colours
    // sends none. The checks below rely on the colour having been dealt with by then.
    QTRY_COMPARE(manager->PenSize(), 6);

    QCOMPARE(colours.size(), sent);
    QCOMPARE(dialog->ColorComboBox()->currentIndex(), saved);
    QCOMPARE(grid->view->ActiveMemoColorType(), saved);
    QCOMPARE(grid->Document().CellMemo(vask::CellFieldId, 1, 0, 50, 0)->color, saved);
    delete dialog;
    grid->view->FinishMemoEditing();
}

void TestMemoToolDialog::penCarriesToTheNextEdit_data() {
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<int>("nextMode");
    QTest::newRow("time table, then header") << 0 << 1;
    QTest::newRow("header, then time table") << 1 << 0;
    QTest::newRow("header, then header") << 1 << 1;
}

// Colour, opacity, pen width and font size chosen in one edit are where the next edit starts.
void TestMemoToolDialog::penCarriesToTheNextEdit() {
    QFETCH(int, firstMode);
    QFETCH(int, nextMode);
    QPointer<MemoToolDialog> first = new MemoToolDialog(firstMode, 0, grid->view);
    // Lets the opening step finish first, so that it cannot land on top of the values chosen
    // below.
    QVERIFY(lumotest::WaitForQueuedEvents());
    PaintToolBox* tools = first->ToolBox();
    AnswerColourDialog(this, Qt::darkGreen);
    tools->ColorButton()->click();
    QCOMPARE(tools->PenColor(), QColor(Qt::darkGreen));
    tools->OpacitySpin()->setValue(60);
    tools->PenSizeSpin()->setValue(7);
    tools->FontSizeSpin()->setValue(22);
    first->FinishButton()->click();
    // The finish button makes the palette delete itself, so the test waits for the pointer to
    // clear. The next palette is built only once the first is gone.
    QTRY_VERIFY(first.isNull());

    auto* next = new MemoToolDialog(nextMode, 0, grid->view);
    QSignalSpy colours(next, &MemoToolDialog::SetTimeTableMemoPenColorSignal);
    QSignalSpy sizes(next, &MemoToolDialog::SetTimeTableMemoPenSizeSignal);
    QSignalSpy fonts(next, &MemoToolDialog::SetTimeTableMemoFontSizeSignal);
    // Only the colour is waited for. The size and font signals must have come in the same step,
    // since last() may not be called on an empty list.
    QTRY_VERIFY(!colours.isEmpty());
    QCOMPARE(sizes.last().at(0).toInt(), 7);
    QCOMPARE(fonts.last().at(0).toInt(), 22);
    QColor expected(Qt::darkGreen);
    expected.setAlpha(qRound(255 * 0.6));
    const QColor sent = colours.last().at(0).value<QColor>();
    // rgb() leaves the alpha out, so that is compared on its own with room for rounding: 60
    // percent of 255 is 153, and 152 to 154 pass.
    QCOMPARE(sent.rgb(), expected.rgb());
    QVERIFY(qAbs(sent.alpha() - expected.alpha()) <= 1);
    QCOMPARE(next->ToolBox()->OpacitySpin()->value(), 60);
    delete next;
}

// The header memo has no background colour: no choice offered, the saved index left alone.
void TestMemoToolDialog::headerModeHasNoColourChoice() {
    // Not the baseline 0, so a palette that wrote a default index on closing would be noticed at
    // the end.
    ScopedSetting background(AppMemoBackGroundColorIdx, 3);
    QPointer<MemoToolDialog> dialog = new MemoToolDialog(grid->view);
    QCOMPARE(dialog->Mode(), int(MemoToolDialog::HeaderMemoMode));
    QVERIFY(dialog->ColorComboBox() == nullptr);
    QVERIFY(dialog->findChildren<vask::PColorComboBox*>().isEmpty());
    QSignalSpy colours(dialog.data(), &MemoToolDialog::SetTimeTableMemoColorTypeSignal);
    // A colour signal would come from the opening step, so counting before the queue has run would
    // give 0 whatever the palette does.
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(colours.size(), 0);
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
    // Read after the palette is gone, because closing is when it saves.
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(AppMemoBackGroundColorIdx), 3);
}

void TestMemoToolDialog::everyWayOfClosingSavesOnce_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("finish button") << 0;
    QTest::newRow("window's close button") << 1;
    QTest::newRow("owner closes it") << 2;
}

// However the palette goes, it goes once and leaves its pen and colour behind.
void TestMemoToolDialog::everyWayOfClosingSavesOnce() {
    QFETCH(int, way);
    QPointer<MemoToolDialog> dialog = new MemoToolDialog(0, 0, grid->view);
    dialog->show();
    QVERIFY(lumotest::WaitForQueuedEvents());
    QSignalSpy gone(dialog.data(), &QObject::destroyed);
    // This 9 and the 5 below differ from the baseline 1 and 0, so finding them in the settings
    // proves that this palette saved them.
    dialog->ToolBox()->PenSizeSpin()->setValue(9);
    dialog->ColorComboBox()->setCurrentIndex(5);
    switch (way) {
    case 0:
        QTest::mouseClick(dialog->FinishButton(), Qt::LeftButton);
        break;
    case 1: {
        // sendEvent delivers at once, so the event can live on the stack.
        QCloseEvent close;
        QApplication::sendEvent(dialog.data(), &close);
        break;
    }
    default:
        // Deleting directly sends the palette no close event, so the save must also happen on
        // destruction.
        delete dialog;
        break;
    }
    // The pointer is already null after the direct delete; in the other two ways the deletion may
    // still be waiting in the event loop.
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(gone.size(), 1);
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(AppMemoPenSize), 9);
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(AppMemoBackGroundColorIdx), 5);
}

LUMO_TEST_MAIN(TestMemoToolDialog)
#include "tst_memo_tool_dialog.moc"
