// A text typed on a memo surface of the real main window and not yet committed, then a command that
// hands the document on: the saves (Ctrl+S, Save As, the save the exit question offers), printing,
// page pictures, the XDTS and SXF exports and the hand-over to the painting program. The text
// reaches what the command writes, committed once as Finish commits it, and its box is closed. While
// a memo is being drawn on the commands are refused, and the text box is left as it is.

#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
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

// The layer the text tool writes into, in a document read from a saved file.
QImage SavedLayer(const QString& path, Surface surface) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QByteArray bytes = file.readAll();
    // The file's first line names the format; the JSON follows it.
    bytes.remove(0, bytes.indexOf('\n') + 1);
    vask::LumoDocument saved(100, 300, {0, 1, 2, 3, 4, 5}, vask::FieldIdMap);
    QList<QColor> colors;
    if (!saved.LoadJsonUtf8(bytes, 24, 24, false, false, colors))
        return QImage();
    const vask::PLumoMemoInfo* memo = nullptr;
    switch (surface) {
    case TimeTableMemoSurface:
        memo = saved.CellMemo(vask::CellFieldId, MemoTrack, 0, MemoFrame, 0);
        break;
    case HeaderMemoSurface:
        memo = saved.HeaderMemo();
        break;
    case WhiteBoardSurface:
        memo = saved.WhiteBoardMemo();
        break;
    case CompositeSlipSurface:
        break;
    }
    return memo != nullptr && !memo->layers.isEmpty() ? memo->layers.last().Pixmap() : QImage();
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
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(ShowMainWindowForTest(window));
    QCoreApplication::processEvents();
    project = dir->filePath(QStringLiteral("project.lumo"));
}

void TestMemoTextKeptByCommands::cleanup() {
    window.reset();
    DocumentHolder::ResetDocument();
    vask::PPrefInfo::Instance().ClearCurrentProject();
    QDir(vask::PPrefInfo::Instance().DataDir()).removeRecursively();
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
