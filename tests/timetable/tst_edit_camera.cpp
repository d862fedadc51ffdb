// The CAMERA field's editor on a real grid: camera works spread over their frames, repeated and
// cut at the table's end, the keys that clear and edit blocks, and its two dialogs run for real
// and answered from a timer.

#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/widgets/pdouble_slider_spin.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "dialog_answer.h"
#include "model/camera_work_table.h"
#include "model/cell_runs.h"
#include "settings/application_texts.h"
#include "settings/pref_keys.h"
#include "timetable/camera_text_edit_dialog.h"
#include "timetable/camera_work_dialog.h"
#include "timetable/edit_time_table_camera.h"
#include "typing_test_support.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>

using namespace application;
using gridtest::CommitCount;
using gridtest::DialogAnswer;
using gridtest::Press;
using gridtest::TypingGrid;

namespace {

// A frame written "L" or "L-n" counts from the table's last row.
int FrameOf(const QString& text, int last) {
    // "L-5" with a last row of 99 gives 99 - 5 = 94, since mid(2) skips the letter and the hyphen;
    // a bare "L" has nothing after it and gives 99. A plain number is taken as the frame itself.
    if (text.startsWith(QLatin1Char('L')))
        return last - (text.size() > 1 ? text.mid(2).toInt() : 0);
    return text.toInt();
}

// The blocks of the column as "head..end" (id 0) or "head..end:i" (id 1), separated by spaces;
// the frames written from the end as "L-n".
QString Blocks(const vask::LumoDocument& document, int column) {
    // Walks the column once from the top. Each non-empty cell either opens a block, whose end is
    // then searched for, or is a hyphen that belongs to no block.
    const int last = document.RowCount() - 1;
    auto name = [last](int frame) {
        // The last row and the 20 rows before it are named from the end, so the expected strings
        // hold whatever length the table has. Frames that a test expects as plain numbers must
        // stay above that zone.
        if (frame >= last - 20)
            return frame == last ? QStringLiteral("L") : QStringLiteral("L-") + QString::number(last - frame);
        return QString::number(frame);
    };
    QStringList blocks;
    for (int frame = 0; frame <= last; ++frame) {
        const QString value = document.CellValueAtColumn(column, frame, 0, 0);
        if (value.isEmpty())
            continue;
        // A hyphen met here follows no head, or follows a block with another id. It is reported as
        // "headless@frame" and not skipped, so leftovers of a half-cleared or half-overwritten
        // block make the comparison fail.
        if (value == vask::HyphenToken) {
            blocks.append(QStringLiteral("headless@") + QString::number(frame));
            continue;
        }
        const int id = document.CellIdAtColumn(column, frame, 0);
        // The end moves down while the next cell is a hyphen with the head's id. A head with id 0
        // at 40 and hyphens of id 0 at 41..44 gives "40..44"; a hyphen of id 1 at 45 would stop
        // the run there.
        int end = frame;
        while (end < last && document.CellValueAtColumn(column, end + 1, 0, 0) == vask::HyphenToken &&
               document.CellIdAtColumn(column, end + 1, 0) == id)
            ++end;
        blocks.append(name(frame) + QStringLiteral("..") + name(end) + (id == 1 ? QStringLiteral(":i") : QString()));
        // The loop's own increment then goes on with the frame after the block.
        frame = end;
    }
    return blocks.join(QLatin1Char(' '));
}

// Value `valueIndex` of the frames from .. to, separated by spaces.
QString Values(const vask::LumoDocument& document, int column, int from, int to, int valueIndex) {
    // An empty cell adds an empty string, so a gap in the frames shows up as two spaces in a row
    // and does not vanish from the result.
    QStringList values;
    for (int frame = from; frame <= to; ++frame)
        values.append(document.CellValueAtColumn(column, frame, 0, valueIndex));
    return values.join(QLatin1Char(' '));
}

// Value `valueIndex` of the frames from .. to of CAMERA track 0 as the XDTS export writes them.
QString ExportedValues(vask::LumoDocument& document, int from, int to, int valueIndex) {
    // Exports the whole document to text and parses it again, so the comparison covers what a
    // reader of the exported text gets and not the cells in memory.
    QString out;
    document.ExportXdts(out, false, false);
    const QJsonObject table =
        QJsonDocument::fromJson(out.toUtf8()).object().value(QStringLiteral("timeTables")).toArray().at(0).toObject();
    // The exported frames are gathered by frame number first, which makes the result independent
    // of their order in the export.
    QMap<int, QString> byFrame;
    for (const QJsonValue& field : table.value(QStringLiteral("fields")).toArray()) {
        if (field.toObject().value(QStringLiteral("fieldId")).toInt() != vask::CameraFieldId)
            continue;
        const QJsonObject track = field.toObject().value(QStringLiteral("tracks")).toArray().at(0).toObject();
        for (const QJsonValue& frame : track.value(QStringLiteral("frames")).toArray()) {
            const QJsonArray values =
                frame.toObject().value(QStringLiteral("data")).toArray().at(0).toObject().value("values").toArray();
            // The export counts frames without the dummy frames at the table's head, while the
            // grid's rows include them. Adding their number turns an exported frame back into a
            // row that can be compared with Values().
            byFrame.insert(frame.toObject().value(QStringLiteral("frame")).toInt() + document.HeadDummyKomas(0),
                           values.at(valueIndex).toString());
        }
    }
    QStringList values;
    // A frame the export left out reads "(none)", which no written value equals, so a missing
    // frame fails the comparison.
    for (int frame = from; frame <= to; ++frame)
        values.append(byFrame.value(frame, QStringLiteral("(none)")));
    return values.join(QLatin1Char(' '));
}

CameraWorkInfo Work(int code, double startX = 0.0, double endX = 0.0) {
    CameraWorkInfo info;
    info.code = code;
    info.startPosX = startX;
    info.endPosX = endX;
    return info;
}

// The value boxes of the dialog in the order start X, end X, start Y, ... end anchor Y.
QList<vask::PDoubleSliderSpin*> ValueBoxes(CameraWorkDialog* dialog) {
    // The boxes are told apart only by their place in this list, which follows the dialog's child
    // widgets. If the dialog creates them in another order, indexes such as 8 for the start anchor
    // X point at another box.
    return dialog->findChildren<vask::PDoubleSliderSpin*>();
}

// The frame-count box and the repeat box.
QList<vask::PSliderSpin*> CountBoxes(CameraWorkDialog* dialog) {
    // Index 0 is the frame count and index 1 the repeat count, again only by the order of the
    // dialog's children.
    return dialog->findChildren<vask::PSliderSpin*>();
}

void SetKind(CameraWorkDialog* dialog, const QString& text) {
    // The text is set as if typed, not picked from the list, so the tests can also enter kinds
    // that the box does not offer.
    dialog->findChild<vask::PFilteringComboBox*>()->setEditText(text);
}

QString Kind(CameraWorkDialog* dialog) {
    return dialog->findChild<vask::PFilteringComboBox*>()->currentText();
}

} // namespace

// Each test works on its own grid and reaches the CAMERA editor by two ways: straight through its
// write methods, or by keys that open a dialog. For the second way a DialogAnswer must exist
// before the key is sent, since the dialog has to be answered before the key call returns. Results
// are read back from the document with Blocks() and Values(), and CommitCount() shows whether an
// edit was committed.
class TestEditCamera : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writeCameraWork_data();
    void writeCameraWork();
    void stepsOfOneDecimal_data();
    void stepsOfOneDecimal();
    void moveChangesEvenlyToItsEnd_data();
    void moveChangesEvenlyToItsEnd();
    void readCameraWorkGivesBackWhatWasWritten();
    void defaultCameraWorkTakesTheAnchors();
    void clearingKeys_data();
    void clearingKeys();
    void returnOnSeveralFramesAsksForANewCameraWork();
    void returnOnOneFrameEditsTheCameraWorkUnderIt();
    void cancelOrUnknownKindWritesNothing_data();
    void cancelOrUnknownKindWritesNothing();
    void noDialogFromTheLastRow();
    void ctrlReturnEditsAnInstruction();
    void ctrlReturnAsksForTheKindOfTheFirstFrame_data();
    void ctrlReturnAsksForTheKindOfTheFirstFrame();
    void dialogLeavesTheWrittenRangeSelected_data();
    void dialogLeavesTheWrittenRangeSelected();
    void cameraWorkDialogBoxes();
    void kindLabels();
    void cameraWorkDialogPaintsItsBackground_data();
    void cameraWorkDialogPaintsItsBackground();

private:
    int Column() const { return grid->Column(vask::CameraFieldId); }
    // Read from the document at each call, so it follows the grid when a test replaces it.
    int Last() const { return grid->Document().RowCount() - 1; }
    EditTimeTableCamera* Camera() const { return grid->view->Editor()->CameraEditor(); }
    // Both ends are included: Frames(60, 63) gives the four cells 60, 61, 62 and 63.
    QList<QModelIndex> Frames(int from, int to) const {
        return grid->view->ColumnIndexes(Column(), from, to - from + 1);
    }
    void CtrlReturn() const { QTest::keyClick(grid->view, Qt::Key_Return, Qt::ControlModifier); }

    // Owned by the test object. It is empty between tests, and a test that builds another grid
    // must empty it first.
    QScopedPointer<TypingGrid> grid;
};

void TestEditCamera::initTestCase() {
    // The anchors have to be in the map before the preferences are set up from it. They are the
    // values the dialog shows as 1150.0 and 700.0 for a new camera work.
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    settings.insert(AppCameraStartAnchorPoint, {QPointF(1150.0, 700.0), QMetaType::QPointF, true});
    settings.insert(AppCameraEndAnchorPoint, {QPointF(1150.0, 700.0), QMetaType::QPointF, true});
    gridtest::InitPreferences(QStringLiteral("EditCameraTest"), gridtest::GridShortcuts(), settings);
    gridtest::InitTypingTexts();
    vask::TextCatalogue::Instance().Add(QStringLiteral("Sec"), QStringLiteral("秒"), QStringLiteral("sec"));
    RegisterApplicationTexts(vask::TextCatalogue::Instance());
    // The camera-work dialog runs through the window manager's area.
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
}

void TestEditCamera::init() {
    // QtTest runs this before every test function and before each data row, so no row sees the
    // blocks written by the row before it.
    grid.reset(new TypingGrid);
}

void TestEditCamera::cleanup() {
    // The grid is destroyed before the next init() builds one; two grids must not overlap, because
    // the end of one resets the document that the process shares.
    grid.reset();
}

// Frames and the expected blocks may count from the last row ("L-n").
void TestEditCamera::writeCameraWork_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("blocks");
    // The expected selection after the write. An empty string means it is not compared; "none"
    // means that nothing may be selected.
    QTest::addColumn<QString>("selected");
    QTest::newRow("one range") << "30"
                               << "33" << 1 << "30..33"
                               << "30-33";
    // A camera work needs a start and an end frame, so a single frame takes the next one as well.
    QTest::newRow("one frame widens to two") << "35"
                                             << "35" << 1 << "35..36"
                                             << "35-36";
    // The range is 5 frames long, so the repeats start at 40, 45 and 50. Only the last one,
    // 50..54, ends up selected.
    QTest::newRow("three repeats follow each other") << "40"
                                                     << "44" << 3 << "40..44 45..49 50..54"
                                                     << "50-54";
    // The first block ends at L-1 and the next would start at L with one row to live in. One row
    // cannot hold both a start and an end, so the repeats stop there and L stays empty.
    QTest::newRow("repeats stop with one row left") << "L-5"
                                                    << "L-1" << 3 << "L-5..L-1"
                                                    << "";
    // Five frames from L-6 end at L-2. The second block starts at L-1, where only two of its five
    // frames fit, and two are enough to write it. The third finds no row.
    QTest::newRow("a repeat is cut at the last row") << "L-6"
                                                     << "L-2" << 3 << "L-6..L-2 L-1..L"
                                                     << "";
    // Four-frame blocks start at L-9, L-5 and L-1. The third is cut to two frames and the other
    // seven of the ten repeats are dropped.
    QTest::newRow("repeats stop at the end of the table") << "L-9"
                                                          << "L-6" << 10 << "L-9..L-6 L-5..L-2 L-1..L"
                                                          << "";
    // There is no row below to widen into, so nothing is written and nothing becomes selected.
    QTest::newRow("one frame on the last row writes nothing") << "L"
                                                              << "L" << 1 << ""
                                                              << "none";
    QTest::newRow("repeated from the last row writes nothing") << "L"
                                                               << "L" << 4 << ""
                                                               << "none";
}

void TestEditCamera::writeCameraWork() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, repeat);
    QFETCH(QString, blocks);
    QFETCH(QString, selected);
    const int first = FrameOf(from, Last());
    const int second = FrameOf(to, Last());
    // Starts without a selection, so that "none" proves the write itself selected nothing.
    grid->view->clearSelection();
    Camera()->WriteCameraWork(grid->view->CellIndex(Column(), first), Frames(first, second), Work(3, 0.0, 10.0), false,
                              repeat);
    QCOMPARE(Blocks(grid->Document(), Column()), blocks);
    if (!selected.isEmpty())
        QCOMPARE(grid->Selection(), selected);
    // Nothing past the table: the document keeps its length.
    QCOMPARE(grid->Document().RowCount(), Last() + 1);
    // SetCameraWork takes no repeat count, so only the rows written once can be compared with it.
    if (repeat == 1) {
        // The engine's entry point writes the same block, replacing whole blocks.
        // The old grid's table goes first: it resets the process document when it ends.
        grid.reset();
        // The frame numbers computed above still fit, because this grid is made in the same way as
        // the one before.
        grid.reset(new TypingGrid);
        grid->view->Editor()->SetCameraWork(grid->view->CellIndex(Column(), first), Frames(first, second),
                                            Work(3, 0.0, 10.0));
        QCOMPARE(Blocks(grid->Document(), Column()), blocks);
    }
}

void TestEditCamera::stepsOfOneDecimal_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("values");
    // The step is 10 / 3 = 3.33, so the frames hold 3.33 and 6.67 before they are rounded to 3.3
    // and 6.7. The last frame takes the end value itself and not a sum of rounded steps.
    QTest::newRow("0 to 10 over four frames") << 4 << 0.0 << 10.0 << "0.0 3.3 6.7 10.0";
    QTest::newRow("down by thirds") << 4 << 0.0 << -10.0 << "0.0 -3.3 -6.7 -10.0";
    QTest::newRow("even steps") << 3 << 100.0 << 50.0 << "100.0 75.0 50.0";
    // The middle frame, 0.075, rounds up to 0.1. The end also reads 0.1, because the double
    // nearest to 0.15 lies slightly below it.
    QTest::newRow("step rounds up") << 3 << 0.0 << 0.15 << "0.0 0.1 0.1";
    // With two frames there is nothing in between; 7.04 loses its second decimal.
    QTest::newRow("two frames, the end exact") << 2 << 1.0 << 7.04 << "1.0 7.0";
    // Only a damaged file holds such numbers; they still spread without overflowing.
    QTest::newRow("beyond counting in tenths") << 3 << 0.0 << 1e18 << "0.0 500000000000000000.0 1000000000000000000.0";
}

void TestEditCamera::stepsOfOneDecimal() {
    QFETCH(int, frames);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, values);
    // The same numbers go into Y position and rotation, which are then read back as values 2 and
    // 4. This shows that both quantities are spread by the same rule.
    CameraWorkInfo info = Work(12);
    info.startPosY = start;
    info.endPosY = end;
    info.startRotation = start;
    info.endRotation = end;
    Camera()->WriteCameraWork(grid->view->CellIndex(Column(), 60), Frames(60, 60 + frames - 1), info, false, 1);
    const int last = 60 + frames - 1;
    QCOMPARE(Values(grid->Document(), Column(), 60, last, 2), values);
    QCOMPARE(Values(grid->Document(), Column(), 60, last, 4), values);
    // The untouched quantities stand still, with one decimal.
    QCOMPARE(Values(grid->Document(), Column(), 60, last, 3),
             QVector<QString>(frames, QStringLiteral("100.0")).toList().join(' '));
    // The kind is value 0 of the head frame, stored as its number in text form.
    QCOMPARE(grid->Document().CellValueAtColumn(Column(), 60, 0, 0), QStringLiteral("12"));
    // The id has to be on every frame of the block and not only on the head, since a block ends
    // where the id changes.
    for (int frame = 60; frame <= last; ++frame)
        QCOMPARE(grid->Document().CellIdAtColumn(Column(), frame, 0), CameraWorkCellId);
}

// A move written as the user writes it: frames selected, Return, the dialog filled in (one frame
// only through the engine, as a drag writes it). `head` holds the first frames' values.
void TestEditCamera::moveChangesEvenlyToItsEnd_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("frames");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QString>("head");
    // The quantity numbers serve two purposes: twice the number is the index of the start box in
    // the dialog, and the number added to FirstCameraWorkValue is the index of the value in the
    // cell. Scale, 2, means boxes 4 and 5.
    const int posX = 0;
    const int scale = 2;
    // 144 frames make 143 steps of 5 / 143 = 0.035. Frame 1 is at 100.035 and stays 100.0, frame 2
    // at 100.070 becomes 100.1.
    QTest::newRow("track-in 100 to 105 % over 144 frames") << scale << 144 << 100.0 << 105.0 << "100.0 100.0 100.1";
    QTest::newRow("100 to 120 % over 60 frames") << scale << 60 << 100.0 << 120.0 << "100.0 100.3 100.7 101.0";
    // The step is 50 / 143 = 0.3497, so the frames are 0.350, 0.699, 1.049 and 1.399 before
    // rounding. The first stays just under the half and gives 0.3.
    QTest::newRow("50 px pan over 144 frames") << posX << 144 << 0.0 << 50.0 << "0.0 0.3 0.7 1.0 1.4";
    QTest::newRow("120 down to 100 % over 60 frames") << scale << 60 << 120.0 << 100.0 << "120.0 119.7 119.3 119.0";
    QTest::newRow("negative, -20 to -70 px over 48 frames") << posX << 48 << -20.0 << -70.0 << "-20.0 -21.1 -22.1";
    // The step is 20.5 / 6 = 3.4167. The fourth frame is exactly -0.25, a half that goes up to
    // -0.2 and not away from zero to -0.3.
    QTest::newRow("through zero, -10.5 to 10 px over 7 frames")
        << posX << 7 << -10.5 << 10.0 << "-10.5 -7.1 -3.7 -0.2 3.2 6.6 10.0";
    // Halves round upward, negative ones too, as every rounding to one decimal does.
    QTest::newRow("negative halves, 0 to -0.3 over 5 frames") << posX << 5 << 0.0 << -0.3 << "0.0 -0.1 -0.1 -0.2 -0.3";
    // Steps of 0.05 put every second frame on an exact half: 100.05 must give 100.1 and 100.15
    // must give 100.2. A sum kept in binary floating point could fall just below the half and give
    // the lower tenth.
    QTest::newRow("halves without floating error, 100 to 105 % over 101 frames")
        << scale << 101 << 100.0 << 105.0 << "100.0 100.1 100.1 100.2 100.2 100.3";
    QTest::newRow("exact steps, 100 to 124 % in 24 steps") << scale << 25 << 100.0 << 124.0 << "100.0 101.0 102.0";
    QTest::newRow("two frames") << posX << 2 << 0.0 << 0.1 << "0.0 0.1";
    // The move becomes two frames long, which leaves room for just the start and the end.
    QTest::newRow("one frame spreads over two") << scale << 1 << 100.0 << 105.0 << "100.0 105.0";
}

void TestEditCamera::moveChangesEvenlyToItsEnd() {
    QFETCH(int, quantity);
    QFETCH(int, frames);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, head);
    const int from = 24;
    // 144 frames from 24 on have 143 steps and end at 167. A single frame counts as one step,
    // because the write widens it to 24..25.
    const int steps = std::max(frames - 1, 1);
    const int to = from + steps;
    // Return on a single empty frame opens no dialog, so this case can only go through the
    // engine's entry point.
    if (frames == 1) {
        CameraWorkInfo info = Work(12);
        // A pointer to the member picks the field by the quantity's number; X position and scale
        // are the only two quantities in the data.
        info.*(quantity == 0 ? &CameraWorkInfo::startPosX : &CameraWorkInfo::startScale) = start;
        info.*(quantity == 0 ? &CameraWorkInfo::endPosX : &CameraWorkInfo::endScale) = end;
        grid->view->Editor()->SetCameraWork(grid->view->CellIndex(Column(), from), Frames(from, from), info);
    } else {
        // Set up before the key is typed, because the dialog opens and closes inside Type(). The
        // lambda uses the test's variables by reference, so they must outlive this object.
        DialogAnswer<CameraWorkDialog> answer([&](CameraWorkDialog* dialog) {
            SetKind(dialog, vask::CameraWorkLabel(12, false));
            ValueBoxes(dialog).at(2 * quantity)->setValue(start);
            ValueBoxes(dialog).at(2 * quantity + 1)->setValue(end);
            Press(dialog, QStringLiteral("OK"));
        });
        grid->Select(Column(), from, to);
        grid->Type(QStringLiteral("Ret"));
        QCOMPARE(answer.Seen(), 1);
    }
    // One unbroken block with one head: the move must not be cut into several camera works.
    QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("%1..%2").arg(from).arg(to));
    const int valueIndex = FirstCameraWorkValue + quantity;
    const QString written = Values(grid->Document(), Column(), from, to, valueIndex);
    // The export must carry the same text as the cells, for all frames of the move.
    QCOMPARE(ExportedValues(grid->Document(), from, to, valueIndex), written);
    const QStringList texts = written.split(QLatin1Char(' '));
    // The number of spaces plus one is the number of leading values given in the data row, so each
    // row can list as many frames as it needs.
    QCOMPARE(texts.mid(0, head.count(QLatin1Char(' ')) + 1).join(QLatin1Char(' ')), head);
    QCOMPARE(texts.first(), QString::number(start, 'f', 1));
    QCOMPARE(texts.last(), QString::number(end, 'f', 1));
    // Every frame one decimal, within half a tenth of the straight line, no step a tenth apart
    // from another.
    const QRegularExpression oneDecimal(QStringLiteral("^-?[0-9]+\\.[0-9]$"));
    QList<int> tenths;
    for (int i = 0; i <= steps; ++i) {
        QVERIFY2(oneDecimal.match(texts.at(i)).hasMatch(), qPrintable(texts.at(i)));
        // Whole tenths make the differences below exact. The rounding is needed because a text
        // such as "100.1" times 10 is not exactly 1001 as a double.
        tenths.append(qRound(texts.at(i).toDouble() * 10));
        const double exact = start + (end - start) * i / steps;
        // A half such as 100.05 written as 100.1 is off by the full 0.05, so the small extra
        // allowance takes up the floating-point error of the comparison.
        QVERIFY2(std::abs(texts.at(i).toDouble() - exact) <= 0.05 + 1e-9,
                 qPrintable(QStringLiteral("frame %1: %2, not %3").arg(i).arg(texts.at(i)).arg(exact)));
    }
    // Starts from the first step. There are at least two frames here, since steps is never below
    // 1.
    int smallest = tenths.at(1) - tenths.at(0);
    int largest = smallest;
    for (int i = 1; i < tenths.size(); ++i) {
        smallest = std::min(smallest, tenths.at(i) - tenths.at(i - 1));
        largest = std::max(largest, tenths.at(i) - tenths.at(i - 1));
    }
    // An even spread of 3.497 tenths per frame mixes steps of 3 and 4 and passes. Rounding the
    // step once to 3 and leaving the rest to the last frame would give one very large step and
    // fail.
    QVERIFY2(largest - smallest <= 1,
             qPrintable(QStringLiteral("steps of %1 to %2 tenths").arg(smallest).arg(largest)));
    // The other quantities stand still.
    const int other = quantity == 0 ? FirstCameraWorkValue + 2 : FirstCameraWorkValue;
    const QString still = quantity == 0 ? QStringLiteral("100.0") : QStringLiteral("0.0");
    QCOMPARE(Values(grid->Document(), Column(), from, to, other),
             QVector<QString>(steps + 1, still).toList().join(' '));
}

void TestEditCamera::readCameraWorkGivesBackWhatWasWritten() {
    // All twelve numbers differ from each other, so a start swapped with its end, or X with Y,
    // cannot go unnoticed.
    CameraWorkInfo info = Work(41, -12.5, 300.0);
    info.startPosY = 4.0;
    info.endPosY = -8.0;
    info.startScale = 80.0;
    info.endScale = 120.0;
    info.startRotation = -90.0;
    info.endRotation = 45.0;
    info.startAnchorX = 10.0;
    info.endAnchorX = 20.0;
    info.startAnchorY = 30.0;
    info.endAnchorY = 40.0;
    Camera()->WriteCameraWork(grid->view->CellIndex(Column(), 30), Frames(30, 36), info, false, 1);
    // Reading needs the head and the last frame of the block: only the two ends are given back,
    // not the frames between them.
    const CameraWorkInfo read = Camera()->ReadCameraWork(Column(), 30, 36);
    QCOMPARE(read.code, 41);
    const QList<double> expected = {-12.5, 300.0, 4.0, -8.0, 80.0, 120.0, -90.0, 45.0, 10.0, 20.0, 30.0, 40.0};
    const QList<double> got = {read.startPosX,    read.endPosX,    read.startPosY,     read.endPosY,
                               read.startScale,   read.endScale,   read.startRotation, read.endRotation,
                               read.startAnchorX, read.endAnchorX, read.startAnchorY,  read.endAnchorY};
    QCOMPARE(got, expected);
}

void TestEditCamera::defaultCameraWorkTakesTheAnchors() {
    // Four different numbers show that each coordinate goes to the right field. The scoped
    // settings replace the anchors from initTestCase() for this test.
    gridtest::ScopedSetting start(AppCameraStartAnchorPoint, QPointF(1.5, 2.5));
    gridtest::ScopedSetting end(AppCameraEndAnchorPoint, QPointF(3.5, 4.5));
    const CameraWorkInfo info = Camera()->DefaultCameraWork();
    // -1 stands for no kind chosen yet; 0 cannot do so, because it is the code of a real kind.
    QCOMPARE(info.code, -1);
    QCOMPARE(QList<double>({info.startPosX, info.endPosX, info.startScale, info.endScale, info.startRotation}),
             QList<double>({0.0, 0.0, 100.0, 100.0, 0.0}));
    QCOMPARE(QList<double>({info.startAnchorX, info.startAnchorY, info.endAnchorX, info.endAnchorY}),
             QList<double>({1.5, 2.5, 3.5, 4.5}));
}

// A camera work at 10..19 and an instruction at 30..33; keys typed on a selection.
void TestEditCamera::clearingKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<int>("commits");
    // The selection begins inside the camera work and ends inside the instruction. Both go as
    // whole blocks, with the frames 40, 41, 62 and 63 that lie outside the selection.
    QTest::newRow("0 clears both blocks") << 42 << 61 << "0"
                                          << "" << 1;
    QTest::newRow("Delete clears the block under one frame") << 45 << 45 << "Del"
                                                             << "60..63:i" << 1;
    // The key counts as an edit even when it changes nothing, so the commit count still rises by
    // one.
    QTest::newRow("0 on empty frames still commits") << 70 << 75 << "0"
                                                     << "40..49 60..63:i" << 1;
    // The field does not take typed values: other characters neither write to the cells nor
    // commit.
    QTest::newRow("digits and letters do nothing") << 42 << 61 << "5 a"
                                                   << "40..49 60..63:i" << 0;
    QTest::newRow("Return on one empty frame does nothing") << 55 << 55 << "Ret"
                                                            << "40..49 60..63:i" << 0;
    QTest::newRow("Return on one frame of an instruction does nothing") << 61 << 61 << "Ret"
                                                                        << "40..49 60..63:i" << 0;
}

void TestEditCamera::clearingKeys() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(QString, blocks);
    QFETCH(int, commits);
    // The column holds a camera work at 40..49 and an instruction at 60..63, with free frames
    // between and after them for the rows that act on empty cells.
    Camera()->WriteCameraWork(grid->view->CellIndex(Column(), 40), Frames(40, 49), Work(2), false, 1);
    Camera()->WriteInstruction(grid->view->CellIndex(Column(), 60), Frames(60, 63), QStringLiteral("PAN"), false);
    // Commits the setup before the counter is read, so that only the keys typed below are counted.
    DocumentHolder::CommitEdit();
    const int before = CommitCount();
    // Takes a dialog of any kind and rejects it, so an unexpected dialog shows up in Seen() and
    // does not leave the test waiting.
    DialogAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
    grid->Select(Column(), from, to);
    grid->Type(keys);
    QCOMPARE(Blocks(grid->Document(), Column()), blocks);
    QCOMPARE(CommitCount() - before, commits);
    QCOMPARE(anyDialog.Seen(), 0);
}

void TestEditCamera::returnOnSeveralFramesAsksForANewCameraWork() {
    // Accepting the dialog stores the anchors it shows as the new settings, as checked below, so
    // the test works on scoped values.
    gridtest::ScopedSetting startAnchor(AppCameraStartAnchorPoint, QPointF(1150.0, 700.0));
    gridtest::ScopedSetting endAnchor(AppCameraEndAnchorPoint, QPointF(1150.0, 700.0));
    QSignalSpy directions(grid->view, &TimeTableView::AppendTextToHeaderDirectionSignal);
    const int before = CommitCount();
    QString shownKind;
    QList<double> shownValues;
    DialogAnswer<CameraWorkDialog> answer([&](CameraWorkDialog* dialog) {
        shownKind = Kind(dialog);
        for (vask::PDoubleSliderSpin* box : ValueBoxes(dialog))
            shownValues.append(box->value());
        SetKind(dialog, vask::CameraWorkLabel(9, false));
        // Box 1 is the end X. From 0 to 40 over the five frames 40..44 gives the steps of 10
        // expected below.
        ValueBoxes(dialog).at(1)->setValue(40.0);
        // Box 8 is the start anchor X. Afterwards only that coordinate of the start setting
        // changes, to 5.0, while its 700.0 and the whole end anchor stay.
        ValueBoxes(dialog).at(8)->setValue(5.0);
        Press(dialog, QStringLiteral("OK"));
    });
    grid->Select(Column(), 40, 44);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    // A new camera work opens with an empty kind box, so the user has to choose one.
    QCOMPARE(shownKind, QString());
    QCOMPARE(shownValues, QList<double>({0.0, 0.0, 0.0, 0.0, 100.0, 100.0, 0.0, 0.0, 1150.0, 1150.0, 700.0, 700.0}));
    QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("40..44"));
    QCOMPARE(grid->Document().CellValueAtColumn(Column(), 40, 0, 0), QStringLiteral("9"));
    QCOMPARE(Values(grid->Document(), Column(), 40, 44, 1), QStringLiteral("0.0 10.0 20.0 30.0 40.0"));
    QCOMPARE(CommitCount() - before, 1);
    // Choosing a kind for a new camera work sends its label once for the direction notes.
    QCOMPARE(directions.count(), 1);
    QCOMPARE(directions.at(0).at(0).toString(), vask::CameraWorkLabel(9, false));
    QCOMPARE(vask::PPrefInfo::Instance().PointFValue(AppCameraStartAnchorPoint), QPointF(5.0, 700.0));
    QCOMPARE(vask::PPrefInfo::Instance().PointFValue(AppCameraEndAnchorPoint), QPointF(1150.0, 700.0));
    // One undo step takes the whole camera work away.
    QVERIFY(grid->Document().Undo());
    QCOMPARE(Blocks(grid->Document(), Column()), QString());
}

void TestEditCamera::returnOnOneFrameEditsTheCameraWorkUnderIt() {
    gridtest::ScopedSetting startAnchor(AppCameraStartAnchorPoint, QPointF(1150.0, 700.0));
    gridtest::ScopedSetting endAnchor(AppCameraEndAnchorPoint, QPointF(1150.0, 700.0));
    Camera()->WriteCameraWork(grid->view->CellIndex(Column(), 40), Frames(40, 49), Work(5, 2.0, 20.0), false, 1);
    DocumentHolder::CommitEdit();
    QSignalSpy directions(grid->view, &TimeTableView::AppendTextToHeaderDirectionSignal);
    QString shownKind;
    int shownKomas = 0;
    double shownEnd = 0.0;
    QString selectionWhileOpen;
    DialogAnswer<CameraWorkDialog> answer([&](CameraWorkDialog* dialog) {
        shownKind = Kind(dialog);
        shownKomas = CountBoxes(dialog).at(0)->value();
        shownEnd = ValueBoxes(dialog).at(1)->value();
        selectionWhileOpen = grid->Selection();
        // Shortens the block from 10 frames to 4. The step becomes (20 - 2) / 3 = 6, hence 2, 8,
        // 14 and 20, and the frames 44..49 must come out empty.
        CountBoxes(dialog).at(0)->setValue(4);
        Press(dialog, QStringLiteral("OK"));
    });
    // Frame 44 lies in the middle of 40..49. The editor has to find the block's head and end by
    // itself.
    grid->Select(Column(), 44, 44);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(shownKind, vask::CameraWorkLabel(5, false));
    QCOMPARE(shownKomas, 10);
    QCOMPARE(shownEnd, 20.0);
    // While the dialog is open the whole block is selected, so the user sees what the edit applies
    // to.
    QCOMPARE(selectionWhileOpen, QStringLiteral("40-49"));
    // The edit replaces the whole block; the kind did not change, so no direction line.
    QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("40..43"));
    QCOMPARE(Values(grid->Document(), Column(), 40, 43, 1), QStringLiteral("2.0 8.0 14.0 20.0"));
    QCOMPARE(directions.count(), 0);
    // Ends the first answer, so it does not also take the second dialog, which needs another
    // reply.
    answer.Stop();

    // Changing the kind adds a line to the direction notes, with the description in Japanese.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    DialogAnswer<CameraWorkDialog> change([&](CameraWorkDialog* dialog) {
        SetKind(dialog, vask::CameraWorkLabel(0, true));
        Press(dialog, QStringLiteral("OK"));
    });
    grid->Select(Column(), 41, 41);
    grid->Type(QStringLiteral("Ret"));
    // Set back before the checks: a failing QCOMPARE leaves the function at once, and the tests
    // after it would then run in Japanese.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QCOMPARE(change.Seen(), 1);
    // Code 0 is a kind like the others and must be written as "0", not treated as nothing chosen.
    QCOMPARE(grid->Document().CellValueAtColumn(Column(), 40, 0, 0), QStringLiteral("0"));
    // The spy has been running since before the first edit, so this single signal comes from the
    // change of kind.
    QCOMPARE(directions.count(), 1);
    QCOMPARE(directions.at(0).at(0).toString(), vask::CameraWorkLabel(0, true));
}

void TestEditCamera::cancelOrUnknownKindWritesNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    // The kind is a valid one here, so the button alone has to stop the write. In the other rows
    // OK is pressed and the kind has to stop it.
    QTest::newRow("Cancel") << vask::CameraWorkLabel(4, false) << "Cancel";
    QTest::newRow("empty kind") << QString() << "OK";
    QTest::newRow("mistyped kind") << "Fade"
                                   << "OK";
    // The label itself exists, but code 23 is left out of the offered kinds, so typing it out does
    // not help.
    QTest::newRow("kind that is not offered") << vask::CameraWorkLabel(23, false) << "OK";
}

void TestEditCamera::cancelOrUnknownKindWritesNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, button);
    const QPointF anchor = vask::PPrefInfo::Instance().PointFValue(AppCameraStartAnchorPoint);
    QSignalSpy directions(grid->view, &TimeTableView::AppendTextToHeaderDirectionSignal);
    const int before = CommitCount();
    DialogAnswer<CameraWorkDialog> answer([&](CameraWorkDialog* dialog) {
        SetKind(dialog, kind);
        // Moves the anchor by one, so that storing it in spite of the refusal would change the
        // setting compared below.
        ValueBoxes(dialog).at(8)->setValue(anchor.x() + 1.0);
        Press(dialog, button);
    });
    grid->Select(Column(), 40, 44);
    grid->Type(QStringLiteral("Ret"));
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(Blocks(grid->Document(), Column()), QString());
    QCOMPARE(CommitCount(), before);
    QCOMPARE(directions.count(), 0);
    QCOMPARE(vask::PPrefInfo::Instance().PointFValue(AppCameraStartAnchorPoint), anchor);
    // The selection is applied again and the grid has the focus.
    QCOMPARE(grid->Selection(), QStringLiteral("40-44"));
    // A closed dialog must hand the focus back, or the next key would not reach the grid.
    QCOMPARE(grid->window.focusWidget(), grid->view);
}

// A one-frame camera work on the last row (as a damaged or foreign file may hold) has no second
// frame to spread its values over: Return opens no dialog and writes nothing.
void TestEditCamera::noDialogFromTheLastRow() {
    const int last = Last();
    // Written straight into the document, because the editor's own write refuses to start a camera
    // work on the last row.
    grid->Document().SetCellValueAtColumn(Column(), last, 0, 0, QStringLiteral("3"), CameraWorkCellId, 0);
    DocumentHolder::CommitEdit();
    const int before = CommitCount();
    DialogAnswer<CameraWorkDialog> answer([](CameraWorkDialog* dialog) { Press(dialog, QStringLiteral("OK")); });
    grid->Select(Column(), last, last);
    // Return and Ctrl+Return each have their own way to the dialog, so both are tried on the same
    // cell.
    grid->Type(QStringLiteral("Ret"));
    CtrlReturn();
    QCOMPARE(answer.Seen(), 0);
    QCOMPARE(CommitCount(), before);
    // The damaged block is left as it is, neither repaired nor removed.
    QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("L..L"));
    // Straight to the editor as well.
    Camera()->EditCameraWork(grid->view->CellIndex(Column(), last), Frames(last, last), Work(3), true);
    QCOMPARE(answer.Seen(), 0);
}

void TestEditCamera::ctrlReturnEditsAnInstruction() {
    Camera()->WriteInstruction(grid->view->CellIndex(Column(), 30), Frames(30, 33), QStringLiteral("PAN"), false);
    DocumentHolder::CommitEdit();
    const int before = CommitCount();
    QString shown;
    DialogAnswer<CameraTextEditDialog> answer([&](CameraTextEditDialog* dialog) {
        QLineEdit* line = dialog->findChild<QLineEdit*>();
        shown = line->text();
        line->setText(QStringLiteral("T.U"));
        Press(dialog, QStringLiteral("OK"));
    });
    // Frame 32 is inside the block, yet the text of its head at 30 is what gets shown and
    // replaced, and the block keeps its range 30..33.
    grid->Select(Column(), 32, 32);
    CtrlReturn();
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(shown, QStringLiteral("PAN"));
    QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("30..33:i"));
    QCOMPARE(grid->Document().CellValueAtColumn(Column(), 30, 0, 0), QStringLiteral("T.U"));
    QCOMPARE(CommitCount() - before, 1);
    answer.Stop();

    // White space only counts as a cancel.
    DialogAnswer<CameraTextEditDialog> blank([](CameraTextEditDialog* dialog) {
        // The answer is OK and not Cancel, so it is the text that makes the edit void: the old
        // text stays and no second commit follows.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("   "));
        Press(dialog, QStringLiteral("OK"));
    });
    grid->Select(Column(), 31, 31);
    CtrlReturn();
    QCOMPARE(blank.Seen(), 1);
    QCOMPARE(grid->Document().CellValueAtColumn(Column(), 30, 0, 0), QStringLiteral("T.U"));
    QCOMPARE(CommitCount() - before, 1);
}

// Ctrl+Return over empty frames: the id left on the first one decides what is asked for.
void TestEditCamera::ctrlReturnAsksForTheKindOfTheFirstFrame_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("cameraWorks");
    QTest::addColumn<int>("instructions");
    QTest::newRow("id 0 asks for a camera work") << 0 << 50 << 53 << 1 << 0;
    QTest::newRow("id 1 asks for an instruction") << 1 << 50 << 53 << 0 << 1;
    // The id on the frame would ask for an instruction, but a new block needs at least two
    // selected frames.
    QTest::newRow("one frame asks for nothing") << 1 << 50 << 50 << 0 << 0;
}

void TestEditCamera::ctrlReturnAsksForTheKindOfTheFirstFrame() {
    QFETCH(int, id);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, cameraWorks);
    QFETCH(int, instructions);
    // An empty value with an id: the cell looks empty in the grid, and only the id tells which
    // dialog to open.
    grid->Document().SetCellValueAtColumn(Column(), from, 0, 0, QString(), id, 0);
    // Cancelled, so these rows count just the dialog and write nothing. The instruction is
    // accepted, and its block is checked at the end.
    DialogAnswer<CameraWorkDialog> works([](CameraWorkDialog* dialog) { Press(dialog, QStringLiteral("Cancel")); });
    DialogAnswer<CameraTextEditDialog> texts([](CameraTextEditDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), QStringLiteral("FIX"));
        Press(dialog, QStringLiteral("OK"));
    });
    grid->Select(Column(), from, to);
    CtrlReturn();
    QCOMPARE(works.Seen(), cameraWorks);
    QCOMPARE(texts.Seen(), instructions);
    if (instructions > 0)
        QCOMPARE(Blocks(grid->Document(), Column()), QStringLiteral("%1..%2:i").arg(from).arg(to));
}

// A column holding a camera work at 40..49, another at 50..54, an instruction at 55..59 and a
// camera work at 60..69, and an empty frame 35 left with the instruction's id. A dialog answered
// on the selection leaves the range it wrote selected with its last frame current, shown on the
// screen and in the status row, so the Delete that follows clears that block and no other.
// `answer` is the dialog's answer: "kind" (a camera work of code 9), "same" (OK as it opens),
// "repeat 3", "text" (the instruction "PAN") or "cancel".
void TestEditCamera::dialogLeavesTheWrittenRangeSelected_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("afterDelete");
    QTest::newRow("new camera work") << 30 << 39 << false << "kind" << 30 << 39 << 39
                                     << "40..49 50..54 55..59:i 60..69";
    // Return on 45 opens the block 40..49. After OK the last frame, 49, is current, no longer the
    // 45 it was typed on.
    QTest::newRow("camera work edited by Return on one frame")
        << 45 << 45 << false << "same" << 40 << 49 << 49 << "50..54 55..59:i 60..69";
    QTest::newRow("camera work edited by Ctrl+Return")
        << 52 << 52 << true << "same" << 50 << 54 << 54 << "40..49 55..59:i 60..69";
    // Three frames repeated three times give 31..33, 34..36 and 37..39. Only the last is selected,
    // so Delete leaves the first two. The second covers frame 35 and has to replace the
    // instruction id left there.
    QTest::newRow("repeat count 3") << 31 << 33 << false << "repeat 3" << 37 << 39 << 39
                                    << "31..33 34..36 40..49 50..54 55..59:i 60..69";
    // Starts on frame 35, whose leftover id makes Ctrl+Return ask for an instruction.
    QTest::newRow("new instruction") << 35 << 39 << true << "text" << 35 << 39 << 39 << "40..49 50..54 55..59:i 60..69";
    QTest::newRow("instruction edited") << 57 << 57 << true << "text" << 55 << 59 << 59 << "40..49 50..54 60..69";
    QTest::newRow("cancelled new camera work")
        << 30 << 39 << false << "cancel" << 30 << 39 << 30 << "40..49 50..54 55..59:i 60..69";
    // After a cancel the whole block stays selected, but the current frame is still 45, where the
    // key was typed.
    QTest::newRow("cancelled edit") << 45 << 45 << false << "cancel" << 40 << 49 << 45 << "50..54 55..59:i 60..69";
}

void TestEditCamera::dialogLeavesTheWrittenRangeSelected() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, ctrl);
    QFETCH(QString, answer);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, current);
    QFETCH(QString, afterDelete);
    // The grid of this test shows its status row; the fixture's own grid goes first.
    grid.reset();
    gridtest::StatusGrid shown;
    const int column = shown.Column(vask::CameraFieldId);
    TimeTableView* view = shown.view;
    auto frames = [view, column](int head, int end) { return view->ColumnIndexes(column, head, end - head + 1); };
    EditTimeTableCamera* camera = view->Editor()->CameraEditor();
    camera->WriteCameraWork(view->CellIndex(column, 40), frames(40, 49), Work(2), false, 1);
    camera->WriteCameraWork(view->CellIndex(column, 50), frames(50, 54), Work(5), false, 1);
    camera->WriteInstruction(view->CellIndex(column, 55), frames(55, 59), QStringLiteral("SHAKE"), false);
    camera->WriteCameraWork(view->CellIndex(column, 60), frames(60, 69), Work(2), false, 1);
    // An empty cell that carries only the instruction's id, as the rows starting at or passing
    // over frame 35 need it.
    shown.table.Set(column, 35, QString(), CameraInstructionCellId);
    DocumentHolder::CommitEdit();

    const bool cancel = answer == QLatin1String("cancel");
    // Both dialogs have an answer waiting, since the row decides which one opens. The sum of the
    // two counts must be 1, so a wrong second dialog fails as well.
    DialogAnswer<CameraWorkDialog> work([&](CameraWorkDialog* dialog) {
        if (answer == QLatin1String("kind") || answer == QLatin1String("repeat 3"))
            SetKind(dialog, vask::CameraWorkLabel(9, false));
        if (answer == QLatin1String("repeat 3"))
            CountBoxes(dialog).at(1)->setValue(3);
        Press(dialog, cancel ? QStringLiteral("Cancel") : QStringLiteral("OK"));
    });
    DialogAnswer<CameraTextEditDialog> text([&](CameraTextEditDialog* dialog) {
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("PAN"));
        Press(dialog, cancel ? QStringLiteral("Cancel") : QStringLiteral("OK"));
    });
    view->SelectRange(view->CellIndex(column, from), column, column, from, to);
    // The frame Return is typed on at the top: the head of a block it lies in is out of sight.
    view->scrollTo(view->CellIndex(column, from), QAbstractItemView::PositionAtTop);
    // Read after the scroll and before the key, to prove that a cancel leaves the view where it
    // was.
    const int scrolled = view->verticalScrollBar()->value();
    QTest::keyClick(view, Qt::Key_Return, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(work.Seen() + text.Seen(), 1);

    // The selection, its current frame and the status row that tells them.
    QList<QModelIndex> selection = view->SelectedIndexList();
    // The order of a selection depends on how it was made; sorted, it can be compared with the
    // ascending list of frames.
    std::sort(selection.begin(), selection.end());
    QCOMPARE(selection, frames(first, last));
    QCOMPARE(view->currentIndex(), view->CellIndex(column, current));
    QCOMPARE(shown.selection->Boxes().komas->value(), last - first + 1);
    // The status row counts from 1 and leaves out the dummy frames at the table's head. With 2
    // dummy frames, row 49 would read 49 - 2 + 1 = 48.
    QCOMPARE(shown.frame->Boxes().komas->value(), current - DocumentHolder::HeadDummyKomas() + 1);
    // On the screen: the range written from its first frame to its last; a cancel scrolls nothing.
    const QRect viewport = view->viewport()->rect();
    // After a write the view has to move. For Return on 57 the head at 55 lies above the visible
    // part and must come back into it.
    if (cancel) {
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
    } else {
        QVERIFY(viewport.contains(view->visualRect(view->CellIndex(column, first))));
        QVERIFY(viewport.contains(view->visualRect(view->CellIndex(column, last))));
    }
    QCOMPARE(shown.window.focusWidget(), view);

    // The real purpose of the selection: the next key acts on it. If an old or too wide range were
    // still selected, a neighbouring block would be cleared too.
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(Blocks(shown.table.Document(), column), afterDelete);
}

void TestEditCamera::cameraWorkDialogBoxes() {
    const QModelIndex index = grid->view->CellIndex(Column(), 10);
    CameraWorkInfo info = Work(70, -3.0, 4.0);
    // Built directly and not run, so its boxes can be read and set without a timer. The 30 and the
    // 5 come back below as the frame-count box's maximum and value.
    CameraWorkDialog dialog(index, Frames(10, 14), info, 30, 5, true, grid->view);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Camera work input"));
    QCOMPARE(Kind(&dialog), QStringLiteral("Strobo1"));
    vask::PSliderSpin* komas = CountBoxes(&dialog).at(0);
    vask::PSliderSpin* repeat = CountBoxes(&dialog).at(1);
    QCOMPARE(QList<int>({komas->minimum(), komas->maximum(), komas->value()}), QList<int>({2, 30, 5}));
    QCOMPARE(QList<int>({repeat->minimum(), repeat->maximum(), repeat->value()}), QList<int>({1, 10, 1}));
    // One frame is too short for a camera work and 31 is more than the 30 allowed, so the box
    // holds both to its limits of 2 and 30.
    komas->setValue(1);
    QCOMPARE(komas->value(), 2);
    komas->setValue(31);
    QCOMPARE(komas->value(), 30);
    // The box is at 30 by now, so the label must have followed the change from the 5 the dialog
    // opened with.
    const QString duration = vask::FormatSecondsAndKomas(30);
    QVERIFY(!dialog.findChildren<QLabel*>().isEmpty());
    bool durationShown = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        durationShown = durationShown || label->text() == duration;
    QVERIFY(durationShown);

    const QList<vask::PDoubleSliderSpin*> boxes = ValueBoxes(&dialog);
    QCOMPARE(boxes.size(), 12);
    // Positions and anchors, scale, rotation: their ranges, one decimal each.
    const QList<double> ranges = {50000.0, 50000.0, 1000.0, 10000.0, 50000.0, 50000.0};
    for (int box = 0; box < boxes.size(); ++box) {
        QCOMPARE(boxes.at(box)->maximum(), ranges.at(box / 2));
        QCOMPARE(boxes.at(box)->minimum(), -ranges.at(box / 2));
        QCOMPARE(boxes.at(box)->decimals(), 1);
    }
    // One width for all, so the start and end columns line up.
    for (vask::PDoubleSliderSpin* box : boxes)
        QCOMPARE(box->width(), boxes.at(0)->width());
    QCOMPARE(boxes.at(0)->value(), -3.0);
    QCOMPARE(boxes.at(1)->value(), 4.0);
    bool redNote = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        redNote = redNote || (label->text().contains(QStringLiteral("color:#FF0000")) &&
                              label->text().contains(vask::Tr(QStringLiteral("CameraWorkDesc"))));
    QVERIFY(redNote);

    const CameraWorkInfo chosen = dialog.Info();
    QCOMPARE(chosen.code, 70);
    QCOMPARE(chosen.startPosX, -3.0);
    QCOMPARE(chosen.endPosX, 4.0);
    QCOMPARE(dialog.Komas(), 30);
    // For an unknown text SelectedCode() falls back to 0, which is also a real kind. A caller
    // cannot tell the two apart by this value alone, while CodeOfKindLabel() gives -1 for a label
    // that is not offered.
    SetKind(&dialog, QStringLiteral("no such kind"));
    QCOMPARE(dialog.SelectedCode(), 0);
}

void TestEditCamera::kindLabels() {
    // The labels come in two forms, without and with the description, and the same rules hold for
    // both lists.
    for (const bool description : {false, true}) {
        const QStringList labels = CameraWorkDialog::KindLabels(description);
        // One kind is missing from the list, code 23. The two Strobo kinds, 70 and 71, must not be
        // lost with it.
        QCOMPARE(labels.size(), vask::CameraWorkCount - 1);
        QVERIFY(!labels.contains(vask::CameraWorkLabel(23, description)));
        QVERIFY(labels.contains(vask::CameraWorkLabel(70, description)));
        QVERIFY(labels.contains(vask::CameraWorkLabel(71, description)));
        QVERIFY(std::is_sorted(labels.cbegin(), labels.cend()));
        QCOMPARE(CameraWorkDialog::CodeOfKindLabel(vask::CameraWorkLabel(23, description), description), -1);
        // A label and its code lead back to each other, but only when both calls use the same
        // description flag.
        QCOMPARE(CameraWorkDialog::CodeOfKindLabel(vask::CameraWorkLabel(71, description), description), 71);
    }
    QCOMPARE(vask::CameraWorkLabel(70, false), QStringLiteral("Strobo1"));
    QCOMPARE(vask::CameraWorkLabel(71, false), QStringLiteral("Strobo2"));
}

void TestEditCamera::cameraWorkDialogPaintsItsBackground_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(vask::TextCatalogue::English);
    QTest::newRow("Japanese") << int(vask::TextCatalogue::Japanese);
}

// Opened as the user opens it, the dialog shows white only inside its fields and buttons: a widget
// or a gap without the window's background would show as a white band.
void TestEditCamera::cameraWorkDialogPaintsItsBackground() {
    QFETCH(int, language);
    // Set before the dialog opens, so it is built with that language's texts, which also change
    // the widths of its parts.
    vask::TextCatalogue::Instance().SetLanguage(language);
    QImage picture;
    QRegion fields;
    DialogAnswer<CameraWorkDialog> answer([&](CameraWorkDialog* dialog) {
        // A fixed format with opaque pixels, so that a pixel can be compared directly with qRgb(),
        // which has full alpha.
        picture = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                qobject_cast<QPushButton*>(widget))
                fields += QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        }
        Press(dialog, QStringLiteral("Cancel"));
    });
    grid->Select(Column(), 40, 44);
    grid->Type(QStringLiteral("Ret"));
    // Restored before the checks, because a failed check returns from the function.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    QCOMPARE(answer.Seen(), 1);
    QVERIFY(!picture.isNull());
    // Grows to the rectangle around all stray white pixels, so that the message can tell where the
    // band is and how large.
    QRect white;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == qRgb(255, 255, 255) && !fields.contains(QPoint(x, y)))
                white |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(white.isEmpty(), qPrintable(QStringLiteral("white at %1,%2 %3x%4 of %5x%6")
                                             .arg(white.x())
                                             .arg(white.y())
                                             .arg(white.width())
                                             .arg(white.height())
                                             .arg(picture.width())
                                             .arg(picture.height())));
}

// The class is declared in a source file, so the moc output has to be included at the end of it
// for its slots to be found.
LUMO_TEST_MAIN(TestEditCamera)
#include "tst_edit_camera.moc"
