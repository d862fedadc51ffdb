// A text typed on a memo surface of the real main window and not yet committed, then a command that
// hands the document on: the saves (Ctrl+S, Save As, the save the exit question offers), printing,
// page pictures, the XDTS and SXF exports and the hand-over to the painting program. The text
// reaches what the command writes, committed once as Finish commits it, and its box is closed. While
// a memo is being drawn on the commands are refused, and the text box is left as it is. The save
// keys work from the white board too, and a text left open on the board is kept in its own table's
// board when the board goes over to another table or a step of the table's history.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/time_table_tab.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "header/header_model.h"
#include "header/header_view.h"
#include "main_window_test_support.h"
#include "memo_surfaces_test_support.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "output/pdf_test_support.h"
#include "paint/paint_tool_text_edit.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace application;
using namespace memotest;

namespace {

const QString Typed = QStringLiteral("SAVEME");
// Where the text box is opened on the canvas, by a plain click.
const QPoint BoxAt(20, 14);

enum Command { SaveKey, SaveAs, ExitQuestion, Print, PagePictures, XdtsExport, SxfExport, PaintingProgram };

const struct {
    const char* name;
    Command command;
    // The file the command writes.
    const char* file;
} Commands[] = {
    {"Ctrl+S", SaveKey, "project.lumo"},
    {"Save As", SaveAs, "saved-as.lumo"},
    {"the exit question's save", ExitQuestion, "at-exit.lumo"},
    {"print", Print, "print.pdf"},
    {"page pictures", PagePictures, "sheet.png"},
    {"XDTS export", XdtsExport, "sheet.xdts"},
    {"SXF export", SxfExport, "sheet.sxf"},
    {"painting program", PaintingProgram, "painter.args"},
};

const struct {
    const char* name;
    Surface surface;
} OpenSurfaces[] = {
    {"white board", WhiteBoardSurface},
    {"time-table memo", TimeTableMemoSurface},
    {"header memo", HeaderMemoSurface},
};

QAction* Action(const QString& id) {
    return vask::PCommander::Instance().Action(CommandLevelMain, id);
}

QImage LayerNow(Surface surface) {
    const vask::PLumoMemoInfo::Layer* layer = DrawnLayer(surface);
    return layer != nullptr ? layer->Pixmap().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// The text typed into the canvas's open box; a null string when no box is open.
QString OpenBoxText(const QPointer<QWidget>& canvas) {
    if (canvas.isNull())
        return QString();
    for (const PaintToolTextEdit* editor : canvas->findChildren<PaintToolTextEdit*>()) {
        if (editor->isVisible())
            return editor->TextEdit()->toPlainText();
    }
    return QString();
}

// The white board of a time table of the document, as the document holds it now.
QImage BoardOf(const QSharedPointer<vask::PLumoTimeTableInfo>& table) {
    if (table.isNull() || table->whiteBoard.layers.isEmpty())
        return QImage();
    return table->whiteBoard.layers.last().Pixmap().convertToFormat(QImage::Format_ARGB32);
}

QSharedPointer<vask::PLumoTimeTableInfo> TableAt(int sheet, int table) {
    const vask::LumoDocument* document = CurrentDocument();
    if (sheet >= document->TimeSheetCount() || table >= document->TimeSheetAt(sheet).TimeTableCount())
        return {};
    return document->TimeSheetAt(sheet).TimeTableAt(table);
}

void ClickTab(int index) {
    TimeTableTab* tabs = LumoApp::Instance().TimeTableTabWidget();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
}

// A click on the sheet's row of the header's list of time sheets.
void ClickSheet(int index) {
    auto* list = LumoApp::Instance().HeaderViewWidget()->findChild<QListWidget*>();
    QVERIFY(list != nullptr && index < list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(index)).center());
}

// A stand-in painting program that writes its argument into the record file; its path.
QString WriteStandIn(const QString& record) {
    const QString program = record + QStringLiteral(".sh");
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record).toUtf8());
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

} // namespace

class TestMemoTextKeptByCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openTextKeptByTheCommand_data();
    void openTextKeptByTheCommand();
    void saveKeysTypedInTheBoard_data();
    void saveKeysTypedInTheBoard();
    void boardTextKeptWhenItsTableGoes_data();
    void boardTextKeptWhenItsTableGoes();
    void boardTextStaysOpenWhenItsTableReloads_data();
    void boardTextStaysOpenWhenItsTableReloads();
    void autosaveLeavesAnOpenTextAlone();

private:
    // Runs the command as its user does, each file dialog answered with the path; true when it
    // wrote its file. While the print preview is up, `atPrint` runs.
    bool Run(Command command, const QString& path, const std::function<void()>& atPrint = {});

    std::unique_ptr<GavoDigitalTimeSheet> window;
    std::unique_ptr<QTemporaryDir> dir;
    QString project;
};

void TestMemoTextKeptByCommands::initTestCase() {
    vask::RegisterSymbolTexts();
    RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestMemoTextKeptByCommands::init() {
    OpenMainWindowWithFolder(window, dir, project);
}

void TestMemoTextKeptByCommands::cleanup() {
    CloseMainWindowAndForget(window);
}

bool TestMemoTextKeptByCommands::Run(Command command, const QString& path, const std::function<void()>& atPrint) {
    lumotest::FileDialogAnswers dialogs({{path}});
    switch (command) {
    case SaveKey: {
        // Typed in the main window: the user has come back to it from the surface.
        ActivateOffscreenWindowOf(window.get());
        QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        break;
    }
    case SaveAs:
        Action(ShortcutMenuSaveAsProject)->trigger();
        break;
    case ExitQuestion: {
        lumotest::MessageBoxRecorder question(vask::YesButton);
        window->close();
        if (question.Count() != 1 || question.LastTitle() != vask::Tr(QStringLiteral("SaveChanges")))
            return false;
        break;
    }
    case Print: {
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QPrintPreviewDialog* preview = printtest::ShownPrintPreview();
            if (preview == nullptr)
                return;
            timer.stop();
            if (atPrint)
                atPrint();
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(path);
            if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                pages->print();
            preview->reject();
        });
        timer.start();
        Action(ShortcutMenuPrint)->trigger();
        break;
    }
    case PagePictures:
        Action(ShortcutMenuOutputPng)->trigger();
        break;
    case XdtsExport:
        Action(ShortcutMenuSelectAndExportXdtsFileFromAction)->trigger();
        break;
    case SxfExport:
        Action(ShortcutMenuSelectAndExportSxfFromAction)->trigger();
        break;
    case PaintingProgram: {
        // The stand-in writes down its argument in the file of the path.
        const QString program = WriteStandIn(path);
        vask::PPrefInfo::Instance().SetLatestPath(LatestPathClipStudio, program);
        Action(ShortcutMenuApplyXdtsToClip)->trigger();
        (void)QTest::qWaitFor([&] { return QFileInfo(path).size() > 0; }, 5000);
        break;
    }
    }
    return QFileInfo(path).size() > 0;
}

void TestMemoTextKeptByCommands::openTextKeptByTheCommand_data() {
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("file");
    for (const auto& surface : OpenSurfaces) {
        for (const auto& command : Commands)
            QTest::addRow("%s, %s", surface.name, command.name)
                << int(surface.surface) << int(command.command) << QString::fromLatin1(command.file);
    }
}

// The white board stays open beside the main window, so every command can run while its text box
// is open; a memo drawn on refuses every command but the exit, whose question comes first.
void TestMemoTextKeptByCommands::openTextKeptByTheCommand() {
    QFETCH(int, surface);
    QFETCH(int, command);
    QFETCH(QString, file);
    const auto on = Surface(surface);
    const bool refused = on != WhiteBoardSurface && command != ExitQuestion;

    OpenSurface opened;
    // The white board's first opening makes it, an edit of its own, which the first save takes.
    if (on == WhiteBoardSurface)
        OpenForDrawing(on, opened);
    {
        lumotest::FileDialogAnswers dialogs({{project}});
        Action(ShortcutMenuSaveAsProject)->trigger();
    }
    QVERIFY(QFileInfo::exists(project));
    QVERIFY(!CurrentDocument()->IsModified());
    if (on != WhiteBoardSurface)
        OpenForDrawing(on, opened);
    if (QTest::currentTestFailed())
        return;
    const QImage before = LayerNow(on);
    // The picture a command writes when the text is not on the board, to hold its output against.
    const QString unwritten = dir->filePath(QStringLiteral("without-text.png"));
    if (command == PagePictures && !refused)
        QVERIFY(Run(PagePictures, unwritten));
    CurrentDocument()->SetModified(false);

    OpenTextBox(opened.palette, opened.canvas, BoxAt, BoxAt);
    TypeIntoFocus(Typed);
    const QPointer<QWidget> canvas = opened.canvas;
    QCOMPARE(OpenBoxText(canvas), Typed);

    const QString path = dir->filePath(file);
    QFile::remove(path);
    int inkAtPrint = -1;
    QString boxAtPrint = QStringLiteral("no preview");
    const bool wrote = Run(Command(command), path, [&] {
        inkAtPrint = InkCount(LayerNow(on));
        boxAtPrint = OpenBoxText(canvas);
    });

    if (refused) {
        QVERIFY2(!wrote, "the command ran while a memo was drawn on");
        QCOMPARE(OpenBoxText(canvas), Typed);
        QCOMPARE(LayerNow(on), before);
        QVERIFY(LumoApp::Instance().IsMemoEditing());
        FinishDrawing(opened);
        return;
    }
    QVERIFY2(wrote, "the command wrote nothing");
    // The box is closed as Finish closes it, and its text is in the layer, committed.
    QTRY_VERIFY2(OpenBoxText(canvas).isNull(), "the text box is still open");
    const QImage committed = LayerNow(on);
    QVERIFY2(committed != before && InkCount(committed) > InkCount(before), "the typed text is not on the memo");

    switch (Command(command)) {
    case SaveKey:
    case SaveAs:
    case ExitQuestion:
        QCOMPARE(SavedLayer(path, on).convertToFormat(QImage::Format_ARGB32), committed);
        QVERIFY(!CurrentDocument()->IsModified());
        break;
    case Print:
        QVERIFY2(boxAtPrint.isNull() && inkAtPrint == InkCount(committed), "the page was drawn without the text");
        QVERIFY(CurrentDocument()->IsModified());
        break;
    case PagePictures:
        QVERIFY2(QImage(path) != QImage(unwritten), "the picture shows the board without the text");
        QVERIFY(CurrentDocument()->IsModified());
        break;
    case XdtsExport:
    case SxfExport:
    case PaintingProgram:
        QVERIFY(CurrentDocument()->IsModified());
        break;
    }
    if (command == ExitQuestion)
        return;
    // One step of the time table's history holds the text, as a commit by Finish does.
    Action(ShortcutMenuUndo)->trigger();
    QCOMPARE(LayerNow(on), before);
    Action(ShortcutMenuRedo)->trigger();
    QCOMPARE(LayerNow(on), committed);
}

void TestMemoTextKeptByCommands::saveKeysTypedInTheBoard_data() {
    QTest::addColumn<QString>("command");
    // The command's key as the user has bound it; 0 keeps the default.
    QTest::addColumn<int>("boundKey");
    QTest::addColumn<int>("typedKey");
    QTest::addColumn<bool>("memoDrawnOn");
    QTest::addColumn<bool>("saves");
    const int ctrlS = int(Qt::ControlModifier) | Qt::Key_S;
    const int ctrlShiftS = int(Qt::ControlModifier | Qt::ShiftModifier) | Qt::Key_S;
    const int remapped = int(Qt::ControlModifier | Qt::AltModifier) | Qt::Key_W;
    // clang-format off
    QTest::newRow("Ctrl+S")                        << ShortcutMenuSaveProject   << 0        << ctrlS      << false << true;
    QTest::newRow("Ctrl+Shift+S")                  << ShortcutMenuSaveAsProject << 0        << ctrlShiftS << false << true;
    QTest::newRow("save bound to Ctrl+Alt+W")      << ShortcutMenuSaveProject   << remapped << remapped   << false << true;
    QTest::newRow("Ctrl+S once save is rebound")   << ShortcutMenuSaveProject   << remapped << ctrlS      << false << false;
    QTest::newRow("Save As bound to Ctrl+Alt+W")   << ShortcutMenuSaveAsProject << remapped << remapped   << false << true;
    QTest::newRow("Ctrl+S, a table memo drawn on") << ShortcutMenuSaveProject   << 0        << ctrlS      << true  << false;
    QTest::newRow("Ctrl+Shift+S, a memo drawn on") << ShortcutMenuSaveAsProject << 0        << ctrlShiftS << true  << false;
    // clang-format on
}

// The main window's save keys, typed while the white board has the keyboard, run the save commands
// as from the main window: the board's open text goes into the file, with the keys the user has
// bound them to; while a memo is drawn on they are refused as there, and the text stays open.
void TestMemoTextKeptByCommands::saveKeysTypedInTheBoard() {
    QFETCH(QString, command);
    QFETCH(int, boundKey);
    QFETCH(int, typedKey);
    QFETCH(bool, memoDrawnOn);
    QFETCH(bool, saves);

    OpenSurface board;
    OpenForDrawing(WhiteBoardSurface, board);
    {
        lumotest::FileDialogAnswers dialogs({{project}});
        Action(ShortcutMenuSaveAsProject)->trigger();
    }
    QVERIFY(!CurrentDocument()->IsModified());
    if (boundKey != 0) {
        // Rebound in the shortcut editor while the board is open.
        vask::PPrefInfo::Instance().SetShortcutKeyCode(command, boundKey);
        vask::PShortcutKeyEditDialog editor(true, window.get());
        editor.OnOkButtonClicked();
    }
    const QImage before = LayerNow(WhiteBoardSurface);
    OpenTextBox(board.palette, board.canvas, BoxAt, BoxAt);
    TypeIntoFocus(Typed);
    const QPointer<QWidget> canvas = board.canvas;
    OpenSurface memo;
    if (memoDrawnOn)
        OpenForDrawing(TimeTableMemoSurface, memo);
    if (QTest::currentTestFailed())
        return;

    const QString path = command == ShortcutMenuSaveProject ? project : dir->filePath(QStringLiteral("saved-as.lumo"));
    QFile::remove(project);
    lumotest::FileDialogAnswers dialogs({{path}});
    ActivateOffscreenWindowOf(board.canvas);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && focus->window() == board.window);
    const auto modifiers = Qt::KeyboardModifiers(typedKey & int(Qt::KeyboardModifierMask));
    QTest::keyClick(focus, Qt::Key(typedKey & ~int(Qt::KeyboardModifierMask)), modifiers);
    QCoreApplication::processEvents();

    if (!saves) {
        QVERIFY2(!QFileInfo::exists(path), "the key saved");
        QCOMPARE(OpenBoxText(canvas), Typed);
        QCOMPARE(LayerNow(WhiteBoardSurface), before);
        if (memoDrawnOn)
            FinishDrawing(memo);
        return;
    }
    QVERIFY2(QFileInfo::exists(path), "the key saved nothing");
    QVERIFY2(OpenBoxText(canvas).isNull(), "the text box is still open");
    const QImage committed = LayerNow(WhiteBoardSurface);
    QVERIFY2(InkCount(committed) > InkCount(before), "the typed text is not on the board");
    QCOMPARE(SavedLayer(path, WhiteBoardSurface).convertToFormat(QImage::Format_ARGB32), committed);
    QVERIFY(!CurrentDocument()->IsModified());
}

namespace {

// What makes the board show another time table, or its own table again after a change.
enum TableChange {
    TabSwitch,
    TableAdded,
    TableRemoved,
    CopiedIntoOther,
    TableUndo,
    TableRedo,
    OtherSheet,
    SheetAppended,
    ProjectLoad
};

} // namespace

void TestMemoTextKeptByCommands::boardTextKeptWhenItsTableGoes_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("a click on another tab") << int(TabSwitch);
    QTest::newRow("a new table") << int(TableAdded);
    QTest::newRow("the table removed") << int(TableRemoved);
    QTest::newRow("the table copied into another") << int(CopiedIntoOther);
    QTest::newRow("Undo in the main window") << int(TableUndo);
    QTest::newRow("Redo in the main window") << int(TableRedo);
    QTest::newRow("a click on another time sheet") << int(OtherSheet);
    QTest::newRow("a combined cut appended") << int(SheetAppended);
    QTest::newRow("Open, its save question cancelled") << int(ProjectLoad);
}

// A text left open on the white board, then the user goes back to the main window and does what
// makes the board show another table's board or reload its own. The text is kept in the board of
// the table it was typed on, as one edit of that table, before the board shows anything else; the
// next table's board gets none of it. An Undo takes the text back as it takes back any last edit,
// and Redo brings it again.
void TestMemoTextKeptByCommands::boardTextKeptWhenItsTableGoes() {
    QFETCH(int, change);
    LumoApp& app = LumoApp::Instance();
    vask::LumoDocument* document = CurrentDocument();
    TimeTableNameChoice second;
    second.name = QStringLiteral("second");
    app.AddTimeTable(second);
    ClickTab(0);
    QCOMPARE(document->CurrentTimeTableIndex(), 0);
    if (change == OtherSheet) {
        Action(ShortcutMenuAppendCombinedCut)->trigger();
        QCOMPARE(document->TimeSheetCount(), 2);
        ClickSheet(0);
        QCOMPARE(document->CurrentTimeSheetIndex(), 0);
    }
    // The board's first opening makes it, an edit of its own before the ones that follow.
    OpenSurface board;
    OpenForDrawing(WhiteBoardSurface, board);
    FinishDrawing(board);
    // A value typed and committed before the text, for the history steps.
    TimeTableView* view = app.TimeTableViewWidget();
    const int column = document->ColumnOf(vask::CellFieldId, 0, 0);
    if (change == TableUndo || change == TableRedo) {
        ActivateOffscreenWindowOf(view);
        view->SetCurrentCellAndScroll(column, 30);
        QTest::keyClick(view, Qt::Key_5);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(document->CellValue(vask::CellFieldId, 0, 0, 30, 0, 0), QStringLiteral("5"));
        if (change == TableRedo)
            Action(ShortcutMenuUndo)->trigger();
    }
    const QString valueBefore = document->CellValue(vask::CellFieldId, 0, 0, 30, 0, 0);
    OpenForDrawing(WhiteBoardSurface, board);
    if (QTest::currentTestFailed())
        return;

    const QSharedPointer<vask::PLumoTimeTableInfo> typedOn = TableAt(0, 0);
    const QImage before = BoardOf(typedOn);
    OpenTextBox(board.palette, board.canvas, BoxAt, BoxAt);
    TypeIntoFocus(Typed);
    const QPointer<QWidget> canvas = board.canvas;
    QCOMPARE(OpenBoxText(canvas), Typed);

    ActivateOffscreenWindowOf(window.get());
    QSharedPointer<vask::PLumoTimeTableInfo> next;
    switch (TableChange(change)) {
    case TabSwitch:
        ClickTab(1);
        next = TableAt(0, 1);
        break;
    case TableAdded: {
        TimeTableNameChoice third;
        third.name = QStringLiteral("third");
        app.AddTimeTable(third);
        next = TableAt(0, 2);
        break;
    }
    case TableRemoved:
        app.OnRemoveTimeTable();
        next = TableAt(0, 0);
        break;
    case CopiedIntoOther: {
        // The copy takes the table as it is, its board with the text.
        TimeTableNameChoice copy;
        copy.target = TableAt(0, 1);
        copy.source = typedOn;
        app.CopyIntoTimeTable(copy);
        break;
    }
    case TableUndo:
        Action(ShortcutMenuUndo)->trigger();
        break;
    case TableRedo:
        Action(ShortcutMenuRedo)->trigger();
        break;
    case OtherSheet:
        ClickSheet(1);
        next = TableAt(1, 0);
        break;
    case SheetAppended:
        Action(ShortcutMenuAppendCombinedCut)->trigger();
        next = TableAt(1, 0);
        break;
    case ProjectLoad: {
        lumotest::MessageBoxRecorder question(vask::CancelButton);
        Action(ShortcutMenuLoadProject)->trigger();
        QCOMPARE(question.Count(), 1);
        break;
    }
    }
    QCoreApplication::processEvents();
    QVERIFY2(board.window, "the board closed");
    QVERIFY2(OpenBoxText(canvas).isNull(), "the text box is still open");
    if (next)
        QVERIFY2(InkCount(BoardOf(next)) == 0, "the text went into the next table's board");

    switch (TableChange(change)) {
    case TableUndo:
        // The text was the last edit: Undo takes it back, the value typed before stays.
        QCOMPARE(BoardOf(TableAt(0, 0)), before);
        QCOMPARE(document->CellValue(vask::CellFieldId, 0, 0, 30, 0, 0), valueBefore);
        Action(ShortcutMenuRedo)->trigger();
        QVERIFY2(InkCount(BoardOf(TableAt(0, 0))) > InkCount(before), "Redo did not bring the text back");
        return;
    case TableRedo:
        // The text is a new edit, after which there is nothing to redo.
        QVERIFY2(InkCount(BoardOf(TableAt(0, 0))) > InkCount(before), "the text is not on the board");
        QCOMPARE(document->CellValue(vask::CellFieldId, 0, 0, 30, 0, 0), valueBefore);
        return;
    case TableRemoved:
        app.RecoverDeletedTimeTable();
        QCOMPARE(document->TimeTableAt(document->CurrentTimeTableIndex()), typedOn);
        QVERIFY2(InkCount(BoardOf(typedOn)) > InkCount(before), "the recovered table's board has no text");
        return;
    case ProjectLoad:
        QVERIFY2(InkCount(BoardOf(typedOn)) > InkCount(before), "the text is not on the board");
        QVERIFY(document->IsModified());
        return;
    case TabSwitch:
    case TableAdded:
        ClickTab(0);
        break;
    case CopiedIntoOther:
        QVERIFY2(InkCount(BoardOf(TableAt(0, 1))) > InkCount(before), "the copy has not the text");
        break;
    case OtherSheet:
    case SheetAppended:
        ClickSheet(0);
        break;
    }
    // Back on the table typed on: the text is there, and one Undo of that table takes it back.
    QCOMPARE(TableAt(0, 0), typedOn);
    QCOMPARE(document->TimeTableAt(document->CurrentTimeTableIndex()), typedOn);
    QVERIFY2(InkCount(BoardOf(typedOn)) > InkCount(before), "the text is not in the board it was typed on");
    Action(ShortcutMenuUndo)->trigger();
    QCOMPARE(BoardOf(TableAt(0, 0)), before);
}

void TestMemoTextKeptByCommands::boardTextStaysOpenWhenItsTableReloads_data() {
    QTest::addColumn<bool>("import");
    QTest::newRow("the length changed in the header") << false;
    QTest::newRow("the painting program's data imported") << true;
}

// The table on show reloaded while a text is open on its board: the board is the same, and the text
// stays open in its box, to be kept by Finish as one edit after the reload's own.
void TestMemoTextKeptByCommands::boardTextStaysOpenWhenItsTableReloads() {
    QFETCH(bool, import);
    OpenSurface board;
    OpenForDrawing(WhiteBoardSurface, board);
    if (QTest::currentTestFailed())
        return;
    const QImage before = LayerNow(WhiteBoardSurface);
    OpenTextBox(board.palette, board.canvas, BoxAt, BoxAt);
    TypeIntoFocus(Typed);
    const QPointer<QWidget> canvas = board.canvas;

    ActivateOffscreenWindowOf(window.get());
    LumoApp& app = LumoApp::Instance();
    if (import) {
        lumotest::MessageBoxRecorder notices;
        QVERIFY(app.OnImportClipStudioDataFromOutside(QFINDTESTDATA("data/handed_over.xdts")));
        QCOMPARE(CurrentDocument()->CellValue(vask::ActionFieldId, 0, 0, DocumentHolder::HeadDummyKomas(), 0, 0),
                 QStringLiteral("1"));
    } else {
        // As the header's editor writes a length and commits it.
        QAbstractItemModel* model = app.HeaderViewWidget()->model();
        QVERIFY(model->setData(model->index(HeaderModel::ValueRow, HeaderModel::SecondsColumn), QStringLiteral("7")));
        DocumentHolder::CommitEdit();
        QCOMPARE(CurrentDocument()->Seconds(), 7);
    }
    QCoreApplication::processEvents();
    QCOMPARE(OpenBoxText(canvas), Typed);
    QCOMPARE(LayerNow(WhiteBoardSurface), before);

    FinishDrawing(board);
    QVERIFY2(InkCount(LayerNow(WhiteBoardSurface)) > InkCount(before), "Finish did not keep the text");
    Action(ShortcutMenuUndo)->trigger();
    QCOMPARE(LayerNow(WhiteBoardSurface), before);
}

// The autosave takes the document as its commits left it, in the middle of the user's work: a text
// still open in its box is not in the autosaved file, and the box stays open with its text.
void TestMemoTextKeptByCommands::autosaveLeavesAnOpenTextAlone() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetAutoSave(true);
    prefs.SetValue(AppAutosaveInterval, 1);
    OpenSurface opened;
    OpenForDrawing(WhiteBoardSurface, opened);
    // Making the board was an edit, autosaved.
    QTRY_VERIFY(!prefs.LatestAutosaveFile(QStringLiteral("lumo")).isEmpty());
    const QString first = prefs.LatestAutosaveFile(QStringLiteral("lumo"));
    OpenTextBox(opened.palette, opened.canvas, BoxAt, BoxAt);
    TypeIntoFocus(Typed);
    const QPointer<QWidget> canvas = opened.canvas;

    // A value typed into the grid, back in the main window, committed by Return: one more edit,
    // autosaved.
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    ActivateOffscreenWindowOf(view);
    const int column = CurrentDocument()->ColumnOf(vask::CellFieldId, 0, 0);
    view->SetCurrentCellAndScroll(column, 30);
    QTest::keyClick(view, Qt::Key_5);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(prefs.LatestAutosaveFile(QStringLiteral("lumo")) != first);

    QCOMPARE(OpenBoxText(canvas), Typed);
    const QImage autosaved = SavedLayer(prefs.LatestAutosaveFile(QStringLiteral("lumo")), WhiteBoardSurface);
    QVERIFY(!autosaved.isNull());
    QCOMPARE(InkCount(autosaved), 0);
}

LUMO_TEST_MAIN(TestMemoTextKeptByCommands)
#include "tst_memo_text_kept_by_commands.moc"
