// What the grid's edits leave on a time table's first and last rows. Opening a project reloads the
// grid, and the reload takes away what is left of a block cut at the table's ends (hyphen frames
// without their head on the first row, a head alone on the last row). No edit may leave such a
// remnant, or the project it saves would change when it is opened again. The edits run on a real
// grid: keys, the dialogs answered as a user answers them, the context menu's frame commands, the
// clipboard's copy, cut and paste, the paste a block drop makes, and repeat editing.

#include "clipboard_test_support.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "core/widgets/pslider_spin.h"
#include "core/windows/pwindow_manager.h"
#include "dialog_answer.h"
#include "model/camera_work_table.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "settings/shortcut_table.h"
#include "timetable/camera_work_dialog.h"
#include "timetable/repeat_mode.h"
#include "timetable/sound_dialog.h"

using namespace application;
using gridtest::ClipboardGrid;
using gridtest::DialogAnswer;
using gridtest::Press;

namespace {

// The data functions use these names for the field ids. ColumnOf turns one into a column number of
// the current grid.
constexpr int Sound = vask::SoundFieldId;
constexpr int Cell = vask::CellFieldId;
constexpr int Camera = vask::CameraFieldId;
// The id WriteBlocks stores with CELL values. A camera instruction has the same id, 1, so
// EndBlocks checks the field as well before it adds ":i".
constexpr int MoveId = 1;

// A frame written as a number, "L" (the last row) or "L-n".
int FrameOf(const QString& text, int last) {
    // mid(2) drops "L-", so with last = 99 "L-3" gives 96. A bare "L" has nothing to subtract.
    if (text.startsWith(QLatin1Char('L')))
        return last - (text.size() > 1 ? text.mid(2).toInt() : 0);
    // toInt gives 0 for text that is not a number, so a misspelt frame in a data row would mean
    // frame 0.
    return text.toInt();
}

// The reverse of FrameOf. Frames near the end are counted from the last row, so the expected texts
// don't depend on the table's length: with last = 99, frame 97 is "L-2", 70 is "L-29" and 69 stays
// "69". An expected "0..5" needs last to be at least 35, or frame 5 would be named from the end.
QString FrameName(int frame, int last) {
    if (frame == last)
        return QStringLiteral("L");
    if (frame > last - 30)
        return QStringLiteral("L-") + QString::number(last - frame);
    return QString::number(frame);
}

// The blocks of the column that touch its first or its last row, as "head..end" with the frames
// named as FrameOf reads them, ":i" after a camera instruction, and "headless@0" for hyphen
// frames on the first row. Empty when neither row holds a block.
QString EndBlocks(const vask::LumoDocument& document, int column) {
    const int last = document.RowCount() - 1;
    QStringList blocks;
    // Goes from block to block, not row by row: each pass starts on a block's first frame and
    // finds its end.
    for (int frame = 0; frame <= last; ++frame) {
        const QString& value = document.CellValueAtColumn(column, frame, 0, 0);
        if (value.isEmpty())
            continue;
        const int id = document.CellIdAtColumn(column, frame, 0);
        int end = frame;
        // A block runs on as long as hyphens follow. An empty row or a new head ends it, so two
        // blocks that touch are still told apart.
        while (end < last && document.CellValueAtColumn(column, end + 1, 0, 0) == vask::HyphenToken)
            ++end;
        // Nothing lies above frame 0, so a hyphen there has lost its head. This is tested first,
        // because the next branch would report it as an ordinary block from frame 0. The other
        // remnant, a head alone on the last row, comes out as "L..L", which no data row expects.
        if (frame == 0 && value == vask::HyphenToken)
            blocks.append(QStringLiteral("headless@0"));
        else if (frame == 0 || end == last)
            blocks.append(FrameName(frame, last) + QStringLiteral("..") + FrameName(end, last) +
                          (document.ColumnAt(column).fieldId == Camera && id == 1 ? QStringLiteral(":i") : QString()));
        // The loop's increment then moves to the row after the block.
        frame = end;
    }
    return blocks.join(QLatin1Char(' '));
}

// The whole document as a save writes it.
QString SavedText() {
    QString text;
    // The arguments are fixed, so they add no difference of their own between the two texts
    // VerifyReloadKeepsTheTable compares.
    return CurrentDocument()->SaveJson(text, QList<QColor>{Qt::black}, false, false);
}

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around each data row, so every row edits a
// new grid. A row writes its starting blocks, makes one edit, compares EndBlocks with the expected
// text and last checks that a reload changes nothing.
class TestEditsAtTableEnds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void soundLines_data();
    void soundLines();
    void cameraWorks_data();
    void cameraWorks();
    void pastesAndDrops_data();
    void pastesAndDrops();
    void cameraRepeat_data();
    void cameraRepeat();
    void framesInsertedAndRemoved_data();
    void framesInsertedAndRemoved();

private:
    // Read from the document on each call, so "L" follows the present row count.
    int Last() const { return grid->Document().RowCount() - 1; }
    int Frame(const QString& text) const { return FrameOf(text, Last()); }
    int ColumnOf(int fieldId) const { return grid->Column(fieldId, 0, fieldId == Cell ? 1 : 0); }
    // Blocks given as "head..end" (":i" after it: a camera instruction), written as the editors
    // write them, and committed.
    void WriteBlocks(int column, const QString& spec) const;
    void Select(int column, const QString& from, const QString& to) const {
        grid->Select(column, Frame(from), Frame(to));
    }
    // The edit is done: what it left stays when the grid reloads, as it does when the saved
    // project opens.
    void VerifyReloadKeepsTheTable() const;

    // Owned here, and null between cleanup and the next init. The helpers above use it unchecked,
    // so they may be called only from within a test.
    QScopedPointer<ClipboardGrid> grid;
};

// Runs before the first init, so the preferences, texts and window area are in place when the
// first grid is built.
void TestEditsAtTableEnds::initTestCase() {
    QMap<QString, vask::PrefEntry> settings = gridtest::TypingSettings();
    // insert replaces an entry with the same key, so these values win over any that TypingSettings
    // gives.
    settings.insert(AppSoundCharaNames, {QStringList(), QMetaType::QStringList, false});
    settings.insert(AppCameraStartAnchorPoint, {QPointF(1150.0, 700.0), QMetaType::QPointF, true});
    settings.insert(AppCameraEndAnchorPoint, {QPointF(1150.0, 700.0), QMetaType::QPointF, true});
    gridtest::InitPreferences(QStringLiteral("EditsAtTableEndsTest"), DefaultShortcutTable(), settings,
                              {{InputHistorySoundCharaName, {{}, QStringLiteral("Name"), 7, true}}});
    gridtest::InitTypingTexts();
    RegisterApplicationTexts(vask::TextCatalogue::Instance());
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    vask::PWindowManager::Instance().SetAreaType(vask::PWindowManager::SingleWindowArea);
}

void TestEditsAtTableEnds::init() {
    grid.reset(new ClipboardGrid);
    // The head dummy frames are shown, so the first row can be selected.
    grid->view->ShowHeadDummyRows(true);
    // Closes whatever edit building the grid may have left open, before the row writes its own
    // blocks.
    DocumentHolder::CommitEdit();
}

void TestEditsAtTableEnds::cleanup() {
    // Deleted here and not left to the next init: reset's argument is evaluated first, so the new
    // grid would be built while the old one still existed.
    grid.reset();
}

void TestEditsAtTableEnds::WriteBlocks(int column, const QString& spec) const {
    vask::LumoDocument& document = grid->Document();
    const int fieldId = document.ColumnAt(column).fieldId;
    // Blocks are separated by spaces. An empty spec writes none, but the commit and reload below
    // still run.
    for (const QString& block : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The mark is cut off before the split: "10..15:i" has 8 characters, the first 6 give
        // "10..15", and that gives frames 10 and 15.
        const bool instruction = block.endsWith(QLatin1String(":i"));
        const QStringList ends = block.left(instruction ? block.size() - 2 : block.size()).split(QStringLiteral(".."));
        const int from = Frame(ends.at(0));
        // Both ends must be given, even for one frame ("5..5"), as at(1) needs a second part.
        const int to = Frame(ends.at(1));
        // Works and instructions share the CAMERA column and are told apart by this id, 0 for a
        // work and 1 for an instruction.
        const int id = fieldId == Cell ? MoveId : (instruction ? 1 : 0);
        QString head = QStringLiteral("Ann");
        if (fieldId == Cell)
            head = QStringLiteral("A");
        else if (fieldId == Camera)
            head = instruction ? QStringLiteral("PAN") : QStringLiteral("12");
        for (int frame = from; frame <= to; ++frame) {
            // The head text stands on the first frame only and hyphens fill the rest, while the id
            // goes on every frame.
            document.SetCellValueAtColumn(column, frame, 0, 0, frame == from ? head : vask::HyphenToken, id, 0);
            if (fieldId == Camera && !instruction) {
                // A camera work carries values 1 to 6 on its hyphen frames too, not just on its
                // head.
                for (int valueIndex = 1; valueIndex <= 6; ++valueIndex)
                    document.SetCellValueAtColumn(column, frame, 0, valueIndex, QStringLiteral("1.0"), id, 0);
            }
        }
        // For SOUND and CELL, value 1 belongs to the head frame alone.
        if (fieldId != Camera)
            document.SetCellValueAtColumn(column, from, 0, 1,
                                          fieldId == Cell ? QStringLiteral("B") : QStringLiteral("Hi"), id, 0);
    }
    DocumentHolder::CommitEdit();
    // Reloading before the edit too means that the table starts as a reload leaves it, so a change
    // found by VerifyReloadKeepsTheTable comes from the edit.
    grid->view->ReloadTimeTable();
}

void TestEditsAtTableEnds::VerifyReloadKeepsTheTable() const {
    // Taken before the reload, and of the whole document, so a change in another column is noticed
    // as well.
    const QString edited = SavedText();
    grid->view->ReloadTimeTable();
    // A failing QCOMPARE returns only from this helper, not from the test that called it. The
    // tests therefore call it as their last step.
    QCOMPARE(SavedText(), edited);
}

// The dialogue dialog never writes a line shorter than two frames; the frames it is given may be
// the table's first or last ones.
void TestEditsAtTableEnds::soundLines_data() {
    // QFETCH looks columns up by name and type when the test runs, so a rename here must be
    // repeated there; the compiler will not notice.
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("length"); // typed into the length box; 0 leaves it
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("ends");

    QTest::newRow("new line over frames 0 and 1, one frame asked") << ""
                                                                   << "0"
                                                                   << "1" << false << 1 << 1 << "0..1";
    QTest::newRow("new line over the last two frames, one frame asked") << ""
                                                                        << "L-1"
                                                                        << "L" << false << 1 << 1 << "L-1..L";
    // Frame 2 lies inside the line, and the edit applies to the whole line from its head. One
    // frame is asked, two are kept: 0 and 1.
    QTest::newRow("line from frame 0 shortened to one frame") << "0..3"
                                                              << "2"
                                                              << "2" << false << 1 << 1 << "0..1";
    // The line shrinks to L-3..L-2 and no longer touches the last row, so nothing is expected at
    // the ends.
    QTest::newRow("line to the last row shortened to one frame") << "L-3..L"
                                                                 << "L"
                                                                 << "L" << false << 1 << 1 << "";
    // With length 0 the box is left alone and the line takes the four selected frames. Frames 4
    // and 5 touch neither end, so EndBlocks says nothing about them.
    QTest::newRow("line from frame 2 stretched over frame 0 by Ctrl+Return") << "2..5"
                                                                             << "0"
                                                                             << "3" << true << 0 << 1 << "0..3";
    // One selected frame is too short for a line: no dialog opens, so the length of 1 is never
    // typed.
    QTest::newRow("Return on frame 0 alone") << ""
                                             << "0"
                                             << "0" << false << 1 << 0 << "";
    QTest::newRow("Ctrl+Return on the last row alone") << ""
                                                       << "L"
                                                       << "L" << true << 1 << 0 << "";
}

void TestEditsAtTableEnds::soundLines() {
    QFETCH(QString, lines);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, ctrl);
    QFETCH(int, length);
    QFETCH(int, dialogs);
    QFETCH(QString, ends);
    const int column = ColumnOf(Sound);
    WriteBlocks(column, lines);
    // Set up before the key press, because the lambda has to be waiting when the key opens the
    // dialog.
    DialogAnswer<SoundDialog> answer([length](SoundDialog* dialog) {
        if (length > 0)
            dialog->findChild<vask::PSliderSpin*>()->setValue(length);
        Press(dialog, QStringLiteral("OK"));
    });
    Select(column, from, to);
    QTest::keyClick(grid->view, Qt::Key_Return, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    // Compared before the table, so a dialog that did not open, or opened when it should not, is
    // reported as such and not as a wrong block.
    QCOMPARE(answer.Seen(), dialogs);
    QCOMPARE(EndBlocks(grid->Document(), column), ends);
    VerifyReloadKeepsTheTable();
}

// A camera work covers two frames at least, and a repeat that reaches the last row is cut there
// to two frames or stops.
void TestEditsAtTableEnds::cameraWorks_data() {
    QTest::addColumn<QString>("works");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("measures"); // 0 leaves the box
    // Always typed into its box, so 1 stands for a single work.
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("ends");

    QTest::newRow("over frames 0 and 1, one frame asked") << ""
                                                          << "0"
                                                          << "1" << 1 << 1 << "0..1";
    QTest::newRow("over the last two frames, one frame asked") << ""
                                                               << "L-1"
                                                               << "L" << 1 << 1 << "L-1..L";
    // The work is cut from its head, so 0..4 becomes 0..1, although frame 3 was the one selected.
    QTest::newRow("work from frame 0 shortened to one frame") << "0..4"
                                                              << "3"
                                                              << "3" << 1 << 1 << "0..1";
    QTest::newRow("work to the last row shortened to one frame") << "L-4..L"
                                                                 << "L"
                                                                 << "L" << 1 << 1 << "";
    // The works cover L-8..L-6, L-5..L-3 and L-2..L. The third ends exactly on the last row, and
    // the other seven have no room.
    QTest::newRow("three frames repeated to the last row") << ""
                                                           << "L-8"
                                                           << "L-6" << 0 << 10 << "L-2..L";
    // The works cover L-9..L-7, L-6..L-4 and L-3..L-1. Only the last row is left, and a fourth
    // work would be a head alone there, so the repeat stops and the last row stays empty.
    QTest::newRow("three frames repeated until one row is left over") << ""
                                                                      << "L-9"
                                                                      << "L-7" << 0 << 10 << "";
}

void TestEditsAtTableEnds::cameraWorks() {
    QFETCH(QString, works);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, measures);
    QFETCH(int, repeat);
    QFETCH(QString, ends);
    const int column = ColumnOf(Camera);
    WriteBlocks(column, works);
    DialogAnswer<CameraWorkDialog> answer([measures, repeat](CameraWorkDialog* dialog) {
        dialog->findChild<vask::PFilteringComboBox*>()->setEditText(vask::CameraWorkLabel(9, false));
        // The boxes are told apart only by their order among the dialog's children: the length
        // first, the repeat second. Reordering them in the dialog breaks this test.
        const QList<vask::PSliderSpin*> counts = dialog->findChildren<vask::PSliderSpin*>();
        // When the box is left alone, the work keeps the length of the selection, three frames in
        // the repeat rows.
        if (measures > 0)
            counts.at(0)->setValue(measures);
        counts.at(1)->setValue(repeat);
        Press(dialog, QStringLiteral("OK"));
    });
    Select(column, from, to);
    QTest::keyClick(grid->view, Qt::Key_Return);
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(EndBlocks(grid->Document(), column), ends);
    VerifyReloadKeepsTheTable();
}

// A copied or cut block pasted at the table's ends, and a block dropped so that its top lies above
// the first row (the drop cuts it and pastes it at frame 0 without the frames above).
void TestEditsAtTableEnds::pastesAndDrops_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("from"); // copied frames
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("target");
    // How many of the copied frames are left out from the top; 0 is a plain paste.
    QTest::addColumn<int>("skipFrames");
    QTest::addColumn<QString>("ends");

    const QList<QPair<const char*, int>> fields = {{"SOUND", Sound}, {"CAMERA", Camera}, {"CELL move", Cell}};
    for (const auto& field : fields) {
        // Starts a row with the field id already in its first column, so each call below gives the
        // remaining seven values in column order.
        auto row = [&field](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(field.first) + QStringLiteral(": ") + QLatin1String(name)))
                   << field.second;
        };
        // Both copied frames are hyphens. The paste has to give them a head, or frame 0 would hold
        // a headless block.
        row("continuation copied to frame 0") << "10..15"
                                              << "14"
                                              << "15" << false << "0" << 0 << "0..1";
        // One frame is too short to stand as a block on frame 0, so nothing is left there.
        row("head alone copied to frame 0") << "10..15"
                                            << "10"
                                            << "10" << false << "0" << 0 << "";
        // Only the first of the three frames fits, which would leave a head alone on the last row.
        row("block copied onto the last row") << "10..15"
                                              << "10"
                                              << "12" << false << "L" << 0 << "";
        // Two of the three frames fit, enough for a shortened block.
        row("block copied onto the last two rows") << "10..15"
                                                   << "10"
                                                   << "12" << false << "L-1" << 0 << "L-1..L";
        row("block cut and pasted at frame 0") << "10..15"
                                               << "10"
                                               << "15" << true << "0" << 0 << "0..5";
        // Six frames less four leaves frames 14 and 15, both hyphens, which land on 0 and 1 as a
        // block with a head.
        row("block dropped with four frames above the first row") << "10..15"
                                                                  << "10"
                                                                  << "15" << true << "0" << 4 << "0..1";
        // Six less five leaves a single frame, which is not kept.
        row("block dropped with five frames above the first row") << "10..15"
                                                                  << "10"
                                                                  << "15" << true << "0" << 5 << "";
    }
}

void TestEditsAtTableEnds::pastesAndDrops() {
    QFETCH(int, fieldId);
    QFETCH(QString, blocks);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, cut);
    QFETCH(QString, target);
    QFETCH(int, skipFrames);
    QFETCH(QString, ends);
    const int column = ColumnOf(fieldId);
    WriteBlocks(column, blocks);
    EditTimeTable* editor = grid->view->Editor();
    // The last argument is a count, not an end frame: 14 to 15 gives 2.
    const QList<QModelIndex> copied = grid->view->ColumnIndexes(column, Frame(from), Frame(to) - Frame(from) + 1);
    if (cut)
        editor->Cut(copied);
    else
        editor->Copy(copied);
    editor->PasteAt(grid->view->CellIndex(column, Frame(target)), skipFrames, 0);
    DocumentHolder::CommitEdit();
    // A copy leaves its source at 10..15, which touches neither end and so does not show up here.
    QCOMPARE(EndBlocks(grid->Document(), column), ends);
    VerifyReloadKeepsTheTable();
}

// Repeat editing of CAMERA fills the frames below the range down to the pressed one; a camera work
// that would begin on that frame alone is not written.
void TestEditsAtTableEnds::cameraRepeat_data() {
    QTest::addColumn<QString>("works");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("ends");

    // The eight rows below the work take four copies exactly, the last on L-1..L.
    QTest::newRow("two frames repeated to the last row") << "L-9..L-8"
                                                         << "L-9"
                                                         << "L-8"
                                                         << "L-1..L";
    // Copies fill L-6..L-4 and L-3..L-1, and the single row left stays empty.
    QTest::newRow("three frames repeated to the last row, one left over") << "L-9..L-7"
                                                                          << "L-9"
                                                                          << "L-7"
                                                                          << "";
    // Copies fill L-7..L-5 and L-4..L-2. Two rows are left, enough for a third copy cut to two
    // frames.
    QTest::newRow("three frames repeated to the last row, two left over") << "L-10..L-8"
                                                                          << "L-10"
                                                                          << "L-8"
                                                                          << "L-1..L";
}

void TestEditsAtTableEnds::cameraRepeat() {
    QFETCH(QString, works);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, ends);
    const int column = ColumnOf(Camera);
    WriteBlocks(column, works);
    Select(column, from, to);
    RepeatMode* repeat = grid->view->RepeatState();
    // Asked before Start, so a column or frame that cannot be repeated fails here and not as a
    // wrong table later.
    QVERIFY(repeat->CanStart(grid->Document().ColumnAt(column), Frame(from)));
    repeat->Start(column, Frame(from), Frame(to));
    QVERIFY(repeat->ExtendTo(column, Last()));
    QCOMPARE(EndBlocks(grid->Document(), column), ends);
    VerifyReloadKeepsTheTable();
}

// The context menu's frame commands: frames inserted push blocks down past the last row, frames
// removed pull them up to the first.
void TestEditsAtTableEnds::framesInsertedAndRemoved_data() {
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("from");
    // The selection also sets how many frames are inserted or removed: "5" to "5" is one, "0" to
    // "9" is ten.
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("ends");

    const QList<QPair<const char*, int>> fields = {{"SOUND", Sound}, {"CAMERA", Camera}, {"CELL move", Cell}};
    for (const auto& field : fields) {
        auto row = [&field](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QLatin1String(field.first) + QStringLiteral(": ") + QLatin1String(name)))
                   << field.second;
        };
        // The head moves to the last row and its hyphen falls off the table, so the head must go
        // too.
        row("block on the last two rows pushed down one frame") << "L-1..L" << ShortcutInsertFrames << "5"
                                                                << "5"
                                                                << "";
        row("block on the last three rows pushed down one frame") << "L-2..L" << ShortcutInsertFrames << "5"
                                                                  << "5"
                                                                  << "L-1..L";
        // Two frames go in between the head and its hyphen, and the block grows from two frames to
        // four.
        row("frames inserted inside a block from frame 0") << "0..1" << ShortcutInsertFrames << "1"
                                                           << "2"
                                                           << "0..3";
        // The whole block moves down to 1..2, leaving frame 0 empty.
        row("frames inserted at a block's head on frame 0") << "0..1" << ShortcutInsertFrames << "0"
                                                            << "0"
                                                            << "";
        row("block pulled up to frame 0") << "10..11" << ShortcutRemoveFrames << "0"
                                          << "9"
                                          << "0..1";
        // This would leave the head alone on frame 0, and a single frame does not stay.
        row("frames after a head on frame 0 removed") << "0..3" << ShortcutRemoveFrames << "1"
                                                      << "3"
                                                      << "";
        // The three hyphens behind the head would move up to 0..2 without one, so they are
        // removed.
        row("head on frame 0 removed") << "0..3" << ShortcutRemoveFrames << "0"
                                       << "0"
                                       << "";
        // Two hyphens are left over. Unlike a pasted continuation, they are not given a head but
        // removed.
        row("frames from a block's head on frame 0 removed") << "0..5" << ShortcutRemoveFrames << "0"
                                                             << "3"
                                                             << "";
    }
}

void TestEditsAtTableEnds::framesInsertedAndRemoved() {
    QFETCH(int, fieldId);
    QFETCH(QString, blocks);
    QFETCH(QString, command);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, ends);
    const int column = ColumnOf(fieldId);
    WriteBlocks(column, blocks);
    // Set before the selection, since moving the current cell can replace what is selected.
    grid->view->SetCurrentCellAndScroll(column, Frame(from));
    Select(column, from, to);
    QAction* action = vask::PCommander::Instance().Action(vask::CommandLevelMain, command);
    // Stops the test when no action is registered for the command, before the pointer is used.
    QVERIFY(action);
    action->trigger();
    // EndBlocks reads the row count anew, so "L" is the last row as the command left it.
    QCOMPARE(EndBlocks(grid->Document(), column), ends);
    VerifyReloadKeepsTheTable();
}

// The class is declared in a .cpp file, so its moc output has to be included below for the
// Q_OBJECT code to link.
LUMO_TEST_MAIN(TestEditsAtTableEnds)
#include "tst_edits_at_table_ends.moc"
