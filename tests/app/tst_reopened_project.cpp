// A project the program saved, opened again through the real main window (named on the command
// line or dropped on it) and saved: the file comes out byte for byte as it went in. The grid's
// reload on opening tidies what is left of blocks cut at a table's ends; it must leave every block
// whole that lies inside the table, in the table shown and in all the others.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_memo_info.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "timetable/time_table_view.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

using application::CurrentDocument;
using application::DocumentHolder;
using application::GavoDigitalTimeSheet;
using application::LumoApp;
using vask::HyphenToken;
using vask::PPrefInfo;

namespace {

constexpr int Action = vask::ActionFieldId;
constexpr int Sound = vask::SoundFieldId;
constexpr int Cell = vask::CellFieldId;
constexpr int Camera = vask::CameraFieldId;
constexpr int CameraWorkId = 0;
constexpr int InstructionId = 1;
constexpr int MoveId = 1;
constexpr int NumberId = 2;

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A block of frames from .. to of entry 0 written as the editors write it: the head's values, then
// hyphen frames with the head's id; a camera work carries its six numbers on every frame.
void WriteBlock(int fieldId, int track, int inlineIndex, int from, int to, const QStringList& head, int id) {
    vask::LumoDocument* document = CurrentDocument();
    const int column = document->ColumnOf(fieldId, track, inlineIndex);
    for (int frame = from; frame <= to; ++frame) {
        const bool first = frame == from;
        document->SetCellValueAtColumn(column, frame, 0, 0, first ? head.at(0) : HyphenToken, id, first ? 2 : 0);
        for (int valueIndex = 1; valueIndex < head.size(); ++valueIndex) {
            if (first || (fieldId == Camera && id == CameraWorkId))
                document->SetCellValueAtColumn(column, frame, 0, valueIndex, head.at(valueIndex), id, 0);
        }
    }
}

QStringList CameraWork(const QString& code) {
    return {code,
            QStringLiteral("10.0"),
            QStringLiteral("-2.5"),
            QStringLiteral("100.0"),
            QStringLiteral("0.0"),
            QStringLiteral("1150.0"),
            QStringLiteral("700.0")};
}

QImage Drawing(const QColor& colour) {
    QImage drawing(12, 12, vask::PLumoMemoInfo::Layer::Format);
    drawing.fill(colour);
    return drawing;
}

// Every field of the current time table filled on its first and on its last row: drawings, marks
// and memos in ACTION and CELL, lines of dialogue, camera works, instructions, moves and typed
// numbers. The first row starts blocks of one frame and of two; the last row ends blocks, as the
// edits leave it (a head alone there is what frames pushed past the end leave behind).
void FillTableEnds() {
    vask::LumoDocument* document = CurrentDocument();
    const int last = document->RowCount() - 1;
    const QStringList firstDrawings = {"1", "A", vask::NullCellToken, vask::Tick1Token, "12345", "B2", "3"};
    for (int track = 0; track < document->TrackCount(Action); ++track) {
        const int column = document->ColumnOf(Action, track, 0);
        document->SetCellValueAtColumn(column, 0, 0, 0, firstDrawings.value(track, "4"), 0, track % 6);
        document->SetCellValueAtColumn(column, last, 0, 0, track % 2 ? vask::Tick2Token : QStringLiteral("9"), 0, 1);
    }
    for (int frame : {0, last}) {
        document->MutableCellMemo(Action, 0, 0, frame, 0)->layers.append({Drawing(Qt::red), true, 100});
        document->SetAttention(Action, 1, 0, frame, 0, true);
        document->SetAttention(Sound, 1, 0, frame, 0, true);
    }
    for (int track = 0; track < document->TrackCount(Cell); ++track) {
        const int column = document->ColumnOf(Cell, track, 0);
        document->SetCellValueAtColumn(column, 0, 0, 0, QString::number(track + 1), 0, 0);
        document->SetCellValueAtColumn(column, last, 0, 0, QStringLiteral("20"), 0, 0);
    }
    WriteBlock(Cell, 0, 1, 0, 1, {"A", "B"}, MoveId);
    WriteBlock(Cell, 0, 1, last, last, {"12"}, NumberId);
    WriteBlock(Cell, 1, 1, 0, 0, {"7"}, NumberId);
    WriteBlock(Cell, 1, 1, last - 1, last, {"C", "D"}, MoveId);
    WriteBlock(Sound, 0, 0, 0, 0, {"Ann", "Hello"}, 0);
    WriteBlock(Sound, 0, 0, last - 1, last, {"Bo", "Bye"}, 0);
    WriteBlock(Sound, 1, 0, 0, 1, {" ", "(sigh)"}, 0);
    WriteBlock(Sound, 1, 0, last - 2, last, {"Cy", "Hm"}, 0);
    WriteBlock(Camera, 0, 0, 0, 0, CameraWork("12"), CameraWorkId);
    WriteBlock(Camera, 0, 0, last - 1, last, CameraWork("5"), CameraWorkId);
    WriteBlock(Camera, 1, 0, 0, 0, {"PAN"}, InstructionId);
    WriteBlock(Camera, 1, 0, last - 3, last, {"T.U"}, InstructionId);
}

// Two sheets of two time tables, of several head and foot dummy counts, every table filled at its
// ends; the head dummy rows shown on the second sheet.
void BuildProject() {
    vask::LumoDocument* document = CurrentDocument();
    document->SetScene(QStringLiteral("7"));
    document->SetCut(QStringLiteral("12"));
    document->SetTimeTableName(QStringLiteral("A"));
    document->SetDuration(2, 6);
    FillTableEnds();
    document->AddTimeTable(QStringLiteral("B"), 1, -1, 48, 24, false);
    document->SetCurrentTimeTableIndex(1);
    document->SetDuration(1, 0);
    FillTableEnds();
    document->AppendTimeSheet();
    document->SetCurrentTimeSheetIndex(1);
    document->SetCut(QStringLiteral("13"));
    document->SetShowHeadDummy(true);
    for (const auto& table : {std::make_pair(QStringLiteral("C"), 72), std::make_pair(QStringLiteral("D"), 24)}) {
        document->AddTimeTable(table.first, 2, -1, 24, table.second, false);
        document->SetCurrentTimeTableIndex(document->TimeTableCount() - 1);
        document->SetDuration(2, 0);
        FillTableEnds();
    }
    document->SetModified(true);
}

// The two time tables of the issue: a line of dialogue and a camera work on the first row (frame
// -24 with 24 head dummy frames) and nothing on the second.
void BuildOneFrameBlocks() {
    vask::LumoDocument* document = CurrentDocument();
    document->SetTimeTableName(QStringLiteral("A"));
    WriteBlock(Sound, 0, 0, 0, 0, {"Ann", "Hello"}, 0);
    WriteBlock(Camera, 0, 0, 0, 0, CameraWork("12"), CameraWorkId);
    document->AddTimeTable(QStringLiteral("B"), 1, -1, 24, 24, false);
    document->SetCurrentTimeTableIndex(1);
    WriteBlock(Sound, 0, 0, 0, 0, {"Bo", "Bye"}, 0);
    WriteBlock(Camera, 0, 0, 0, 0, CameraWork("5"), CameraWorkId);
    document->SetModified(true);
}

// Value 0 of entry 0 of the first two rows of a field's first track in a time table of the current
// sheet, as "first|second".
QString FirstRows(int table, int fieldId) {
    vask::LumoDocument* document = CurrentDocument();
    const int current = document->CurrentTimeTableIndex();
    document->SetCurrentTimeTableIndex(table);
    const int column = document->ColumnOf(fieldId, 0, 0);
    const QString rows =
        document->CellValueAtColumn(column, 0, 0, 0) + QLatin1Char('|') + document->CellValueAtColumn(column, 1, 0, 0);
    document->SetCurrentTimeTableIndex(current);
    return rows;
}

// Answers the dummy-frame dialog, which runs modally, with the two counts.
class DummyFrameAnswer {
public:
    DummyFrameAnswer(int head, int foot) {
        QObject::connect(&timer, &QTimer::timeout, [this, head, foot] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
            boxes.at(0)->setCurrentText(QString::number(head));
            boxes.at(1)->setCurrentText(QString::number(foot));
            ++seen;
            dialog->accept();
        });
        timer.start(10);
    }
    int Seen() const { return seen; }

private:
    QTimer timer;
    int seen = 0;
};

} // namespace

class TestReopenedProject : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedProjectOpensAndSavesTheSameBytes_data();
    void savedProjectOpensAndSavesTheSameBytes();
    void oneFrameBlocksOnTheFirstRowStay();
    void dummyFrameChangesLeaveNothingToTidy_data();
    void dummyFrameChangesLeaveNothingToTidy();
    void shorterTableLeavesNothingToTidy();

private:
    // Saves the document as the program does, through Save As, and closes the window.
    QString SaveAndClose(const QString& name);
    // Opens the file in a fresh main window, by its command line or by a drop.
    void Open(const QString& path, bool dropped);
    // Saves the open project over its file with the Save command.
    void Save() const;

    std::unique_ptr<GavoDigitalTimeSheet> window;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestReopenedProject::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestReopenedProject::init() {
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
}

void TestReopenedProject::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

QString TestReopenedProject::SaveAndClose(const QString& name) {
    const QString path = dir->filePath(name);
    lumotest::FileDialogAnswers dialogs({{path}});
    Command(application::ShortcutMenuSaveAsProject)->trigger();
    window.reset();
    DocumentHolder::ResetDocument();
    return path;
}

void TestReopenedProject::Open(const QString& path, bool dropped) {
    window = std::make_unique<GavoDigitalTimeSheet>(dropped ? QString() : path);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (dropped)
        DropFiles(window.get(), {path});
    // The deferred start-up step has run: the header is laid out and the grid shows the table.
    QCoreApplication::processEvents();
}

void TestReopenedProject::Save() const {
    QVERIFY(PPrefInfo::Instance().HasCurrentProject());
    Command(application::ShortcutMenuSaveProject)->trigger();
}

void TestReopenedProject::savedProjectOpensAndSavesTheSameBytes_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("named on the command line") << false;
    QTest::newRow("dropped on the window") << true;
}

void TestReopenedProject::savedProjectOpensAndSavesTheSameBytes() {
    QFETCH(bool, dropped);
    BuildProject();
    const QString path = SaveAndClose(QStringLiteral("ends.lumo"));
    const QByteArray saved = Bytes(path);
    QVERIFY(!saved.isEmpty());

    Open(path, dropped);
    QCOMPARE(CurrentDocument()->TimeTableName(), QStringLiteral("D"));
    QVERIFY(!CurrentDocument()->IsModified());
    Save();
    QCOMPARE(Bytes(path), saved);

    // Every table shown in the grid in turn changes nothing either.
    LumoApp& app = LumoApp::Instance();
    for (int sheet = 0; sheet < CurrentDocument()->TimeSheetCount(); ++sheet) {
        CurrentDocument()->SetCurrentTimeSheetIndex(sheet);
        for (int table = 0; table < CurrentDocument()->TimeTableCount(); ++table) {
            CurrentDocument()->SetCurrentTimeTableIndex(table);
            app.TimeTableViewWidget()->ReloadTimeTable();
        }
    }
    CurrentDocument()->SetCurrentTimeSheetIndex(1);
    CurrentDocument()->SetCurrentTimeTableIndex(1);
    Save();
    QCOMPARE(Bytes(path), saved);
}

void TestReopenedProject::oneFrameBlocksOnTheFirstRowStay() {
    BuildOneFrameBlocks();
    const QString path = SaveAndClose(QStringLiteral("first row.lumo"));
    const QByteArray saved = Bytes(path);

    Open(path, false);
    QCOMPARE(CurrentDocument()->CurrentTimeTableIndex(), 1);
    QCOMPARE(FirstRows(1, Sound), QStringLiteral("Bo|"));
    QCOMPARE(FirstRows(1, Camera), QStringLiteral("5|"));
    QCOMPARE(FirstRows(0, Sound), QStringLiteral("Ann|"));
    QCOMPARE(FirstRows(0, Camera), QStringLiteral("12|"));
    QVERIFY(!CurrentDocument()->IsModified());
    Save();
    QCOMPARE(Bytes(path), saved);
}

// The dummy-frame command cuts blocks that cross the rows it takes away. What it leaves behind is
// tidied in the same step, so the project saved afterwards opens unchanged.
void TestReopenedProject::dummyFrameChangesLeaveNothingToTidy_data() {
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("foot");
    QTest::addColumn<int>("newHead");
    QTest::addColumn<int>("newFoot");
    QTest::newRow("head 48 to 24") << 48 << 24 << 24 << 24;
    QTest::newRow("head 24 to 48") << 24 << 24 << 48 << 24;
    QTest::newRow("foot 48 to 24") << 24 << 48 << 24 << 24;
    QTest::newRow("head 72 to 24 and foot 72 to 48") << 72 << 72 << 24 << 48;
}

void TestReopenedProject::dummyFrameChangesLeaveNothingToTidy() {
    QFETCH(int, head);
    QFETCH(int, foot);
    QFETCH(int, newHead);
    QFETCH(int, newFoot);
    window.reset();
    DocumentHolder::ResetDocument();
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultHeadDummyKomasNum"), head);
    PPrefInfo::Instance().SetValue(QStringLiteral("AppDefaultFootDummyKomasNum"), foot);
    window = std::make_unique<GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    vask::LumoDocument* document = CurrentDocument();
    QCOMPARE(document->HeadDummyKomas(0), head);
    // Blocks across the rows the change takes away, at the top and at the bottom: one frame, two
    // frames and more left on the kept side of the cut, and a block that begins right at it.
    const int top = head > newHead ? head - newHead : 10;
    const int bottom = foot > newFoot ? document->RowCount() - (foot - newFoot) : document->RowCount() - 10;
    WriteBlock(Sound, 0, 0, top - 2, top, {"S", "x"}, 0);
    WriteBlock(Sound, 1, 0, top - 1, top + 1, {"S", "x"}, 0);
    WriteBlock(Camera, 0, 0, top - 3, top + 2, CameraWork("3"), CameraWorkId);
    WriteBlock(Camera, 1, 0, top, top + 1, {"PAN"}, InstructionId);
    WriteBlock(Cell, 0, 1, top - 2, top + 2, {"A", "B"}, MoveId);
    WriteBlock(Sound, 0, 0, bottom - 1, bottom + 2, {"E", "y"}, 0);
    WriteBlock(Sound, 1, 0, bottom - 2, bottom + 1, {"E", "y"}, 0);
    WriteBlock(Camera, 0, 0, bottom - 1, bottom + 1, CameraWork("4"), CameraWorkId);
    WriteBlock(Camera, 1, 0, bottom - 3, bottom, {"T.U"}, InstructionId);
    WriteBlock(Cell, 1, 1, bottom - 1, bottom + 1, {"C", "D"}, MoveId);
    DocumentHolder::CommitEdit();
    LumoApp::Instance().TimeTableViewWidget()->ReloadTimeTable();

    DummyFrameAnswer answer(newHead, newFoot);
    Command(application::ShortcutMenuEditDummyKomasNum)->trigger();
    QCOMPARE(answer.Seen(), 1);
    QCOMPARE(document->HeadDummyKomas(0), newHead);
    QCOMPARE(document->FootDummyKomas(0), newFoot);

    const QString path = SaveAndClose(QStringLiteral("dummies.lumo"));
    const QByteArray saved = Bytes(path);
    Open(path, false);
    Save();
    QCOMPARE(Bytes(path), saved);
}

// A table made a second shorter in the header loses the rows past its new end; a block crossing
// that end keeps the frames left inside, unless only its head is left.
void TestReopenedProject::shorterTableLeavesNothingToTidy() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    vask::LumoDocument* document = CurrentDocument();
    const int end = document->RowCount() - 24;
    WriteBlock(Sound, 0, 0, end - 1, end + 2, {"E", "y"}, 0);
    WriteBlock(Sound, 1, 0, end - 2, end + 1, {"F", "z"}, 0);
    WriteBlock(Camera, 0, 0, end - 1, end + 1, CameraWork("4"), CameraWorkId);
    WriteBlock(Cell, 0, 1, end - 1, end + 1, {"C", "D"}, MoveId);
    DocumentHolder::CommitEdit();
    LumoApp::Instance().TimeTableViewWidget()->ReloadTimeTable();

    // As the length box commits a value: the header's model takes it, then the edit is committed.
    QAbstractItemModel* header = LumoApp::Instance().HeaderViewWidget()->model();
    QVERIFY(header->setData(header->index(application::HeaderModel::ValueRow, application::HeaderModel::SecondsColumn),
                            QStringLiteral("5"), Qt::EditRole));
    DocumentHolder::CommitEdit();
    QCOMPARE(document->RowCount(), end);
    const int last = end - 1;
    auto value = [document](int fieldId, int track, int inlineIndex, int frame) {
        return document->CellValueAtColumn(document->ColumnOf(fieldId, track, inlineIndex), frame, 0, 0);
    };
    QCOMPARE(value(Sound, 0, 0, last), QString());
    QCOMPARE(value(Camera, 0, 0, last), QString());
    QCOMPARE(value(Cell, 0, 1, last), QString());
    QCOMPARE(value(Sound, 1, 0, last - 1), QStringLiteral("F"));
    QCOMPARE(value(Sound, 1, 0, last), HyphenToken);

    const QString path = SaveAndClose(QStringLiteral("shorter.lumo"));
    const QByteArray saved = Bytes(path);
    Open(path, false);
    Save();
    QCOMPARE(Bytes(path), saved);
}

LUMO_TEST_MAIN(TestReopenedProject)
#include "tst_reopened_project.moc"
