/*
 * Drives the real main window through its commands and checks the document, settings, files and
 * message boxes that result. init() resets the preferences and shows a new window with a temporary
 * folder for each test; cleanup() takes the window down before it resets the document and removes
 * the data folder. A test typically prepares the document or a setting directly, triggers an
 * action found by Command(), then reads the result back. Recorders made before the trigger answer
 * file dialogs and message boxes. Other modal dialogs are handled by a zero timer queued
 * beforehand, because the command returns only after they close.
 */
#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "app/menu_bar.h"
#include "app/shortcut_buttons_widget.h"
#include "app/time_table_tab.h"
#include "app/user_manual.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/dialogs/pshortcut_key_edit_dialog.h"
#include "core/dialogs/pshortcut_key_edit_dialog_p.h"
#include "core/files/pfolders.h"
#include "core/platform/pversion.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "paint/paint_tool_ids.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "settings/shortcut_table.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

using application::LumoApp;
using application::TimeTableView;
using vask::PPrefInfo;

namespace {

// Asked anew at each use instead of being held in a test, so that a check made after a command
// sees the document that is current by then.
vask::LumoDocument* Document() {
    return application::CurrentDocument();
}

// Looks the action up among the main window's commands. The tests trigger the result directly, so
// an id without an action must not be passed there; CarrierOf() is the place that asks whether one
// exists.
QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

// An unknown name gives an empty path, which makes the QFile::copy() of the calling test fail.
QString Fixture(const QString& name) {
    return QFINDTESTDATA(QStringLiteral("data/") + name);
}

// The ids of the submenus that stand for a command (their entries are the command's choices).
void CollectSubMenuCommands(const QList<QAction*>& actions, QStringList* ids) {
    // Walks the menus depth first. A submenu without an id adds nothing itself but is still
    // descended into, so a command submenu nested below it is found.
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            const QString id = action->property(vask::ShortcutIdProperty).toString();
            if (!id.isEmpty())
                ids->append(id);
            CollectSubMenuCommands(menu->actions(), ids);
        }
    }
}

// What in the running window carries the command, asked of the registries themselves; empty when
// nothing does.
QString CarrierOf(const QString& id, QMenuBar* menuBar) {
    // The sources are asked in a fixed order and the first hit names the carrier: an id that has
    // both an action and a submenu is reported as "action".
    const vask::PCommander& commander = vask::PCommander::Instance();
    if (commander.Action(application::CommandLevelMain, id))
        return QStringLiteral("action");
    // A command may have a handler without an action, as one run by its key alone.
    if (!commander.Handlers(application::CommandLevelMain, id).isEmpty())
        return QStringLiteral("handler");
    if (TimeTableView::KeyCommandIds().contains(id))
        return QStringLiteral("grid key");
    for (const application::PaintToolIds& tool : application::PaintToolTable) {
        // The table holds pointers to the ids, hence the dereference before the comparison.
        if (id == *tool.shortcutId)
            return QStringLiteral("palette key");
    }
    // Left to the end because it walks the whole menu tree.
    QStringList subMenus;
    CollectSubMenuCommands(menuBar->actions(), &subMenus);
    if (subMenus.contains(id))
        return QStringLiteral("submenu");
    // Callers test for this with isEmpty().
    return QString();
}

} // namespace

// Each test gets its own window, document and temporary folder, so tests may change settings or
// leave a document modified without affecting the next one. Tests with a _data() partner run once
// for each row, with init() and cleanup() around each run.
class TestMainWindowCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menusInOrder();
    void saveNeedsAProject();
    void keysFollowTheSameRule();
    void recentProjectAsksAboutChanges_data();
    void recentProjectAsksAboutChanges();
    void latestAutosaveOpensAsUnsavedWork();
    void removedCombinedCutIsModified();
    void togglesStoreTheirSettings_data();
    void togglesStoreTheirSettings();
    void exchangeFilesThroughTheMenu();
    void droppedSxfGoesWhereTheLastSxfWent();
    void applyStartsThePaintingProgram();
    void autosaveIntervalKeepsItsRange();
    void buttonRowRunsTheCommands();
    void remapNeedsALayerSelected();
    void conversionWarnsThenFillsTheCels_data();
    void conversionWarnsThenFillsTheCels();
    void conversionNamesTheLayerItLeft();
    void logoAndColourAreWrittenAtOnce();
    void manualOpensInTheInterfaceLanguage_data();
    void manualOpensInTheInterfaceLanguage();
    void manualWithoutABrowserSaysWhereItIs();
    void japaneseManualFallsBackToEnglish();
    void versionLinkNamesTheManual();
    void versionLinkOpensTheManual_data();
    void versionLinkOpensTheManual();
    void releaseNoteCoversTheRunningVersion();
    void languageRetitlesTheSubmenus();
    void everyCommandRowIsCarried();
    void keyEditorListsOnlyCarriedRows();

private:
    // Opens and closes a top-level menu by its type, as the user does; the menu is returned.
    QMenu* OpenMenu(const QString& menuTypeId);

    // Built in init() and destroyed first in cleanup(), while the document it shows is still in
    // place.
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
    // Replaced in init(), which deletes the previous test's folder together with the files written
    // there.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestMainWindowCommands::initTestCase() {
    // The texts are registered once and before any window exists, since the window builds its
    // menus from them.
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

// The preferences are reset before the window is constructed, so it starts from the defaults and
// not from what an earlier test stored.
void TestMainWindowCommands::init() {
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    // Menus are popped up relative to this window, so it has to be on screen before a test goes
    // on.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// The window goes first so that it does not outlive the document it displays. The data folder goes
// last, which also drops settings or autosaves the test left there.
void TestMainWindowCommands::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

// Finds the menu by its type property, not by its title, so the interface language does not
// matter. The menu comes back still open and the caller closes it; the result is null when no menu
// has that type or it does not appear in time.
QMenu* TestMainWindowCommands::OpenMenu(const QString& menuTypeId) {
    for (QAction* action : window->menuBar()->actions()) {
        QMenu* menu = action->menu();
        if (menu && menu->property("menuTypeId").toString() == menuTypeId) {
            // popup() returns at once where exec() would block, so the test can look at the
            // entries while the menu is open.
            menu->popup(window->mapToGlobal(QPoint(10, 10)));
            return QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
        }
    }
    return nullptr;
}

void TestMainWindowCommands::menusInOrder() {
    // The actions of a menu bar come in the order they are displayed, so comparing the two lists
    // checks both the order and that no menu is missing or extra.
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles.append(action->text());
    QStringList expected;
    for (const char* key :
         {"MenuTitleFile", "MenuTitlePrint", "MenuTitleEdit", "MenuTitleClipStudio", "MenuTitleDisplay",
          "MenuTitleTimesheet", "MenuTitleMemo", "MenuTitleTools", "MenuTitleLanguage", "MenuTitleHelp"})
        expected.append(vask::Tr(QString::fromLatin1(key)));
    QCOMPARE(titles, expected);
}

void TestMainWindowCommands::saveNeedsAProject() {
    // The enabled states below are those the menu shows while it is open, so they are read before
    // it is closed.
    QMenu* file = OpenMenu(application::MenuTypeFile);
    QVERIFY(file);
    QVERIFY(!Command(application::ShortcutMenuSaveProject)->isEnabled());
    QVERIFY(Command(application::ShortcutMenuSaveAsProject)->isEnabled());
    QVERIFY(Command(application::ShortcutMenuExit)->isEnabled());
    file->close();
    // Closing is waited for, because the entry's state changes again once the menu has gone.
    QTRY_VERIFY(!file->isVisible());
    // Closed, the entry is enabled again for its key, and the condition is asked when it fires.
    QVERIFY(Command(application::ShortcutMenuSaveProject)->isEnabled());
    // Stands in for the file dialogs: it hands out the pushed answers and records the requests.
    // Nothing has been pushed yet.
    lumotest::FileDialogAnswers dialogs;
    Command(application::ShortcutMenuSaveProject)->trigger();
    // No request means that Save was refused outright and did not turn into a Save As.
    QCOMPARE(dialogs.Requests().size(), 0);
    dialogs.Push({dir->filePath("saved.lumo")});
    Command(application::ShortcutMenuSaveAsProject)->trigger();
    QCOMPARE(dialogs.Requests().size(), 1);
    QVERIFY(QFileInfo::exists(dir->filePath("saved.lumo")));
    // Save As makes the file the current project, which is the condition Save was waiting for.
    QVERIFY(PPrefInfo::Instance().HasCurrentProject());
    file = OpenMenu(application::MenuTypeFile);
    QVERIFY(Command(application::ShortcutMenuSaveProject)->isEnabled());
    file->close();
}

void TestMainWindowCommands::keysFollowTheSameRule() {
    using namespace application;
    // Shortcuts reach the active window, so the key presses below need it to be active first.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The keys are read from the actions, so the test holds whatever keys the shortcut table
    // assigns.
    const QKeySequence save = Command(ShortcutMenuSaveProject)->shortcut();
    const QKeySequence saveAs = Command(ShortcutMenuSaveAsProject)->shortcut();
    // With an empty sequence no key would be pressed, and the refusal of Save would appear to hold
    // without having been tried.
    QVERIFY(!save.isEmpty() && !saveAs.isEmpty());
    lumotest::FileDialogAnswers dialogs;
    // No project yet: the key of Save is refused like its greyed entry.
    QTest::keySequence(window.get(), save);
    QCOMPARE(dialogs.Requests().size(), 0);
    QTest::keySequence(window.get(), saveAs);
    // No answer was pushed for this dialog; that it was asked for is enough to show that the key
    // reached its command.
    QCOMPARE(dialogs.Requests().size(), 1);
}

// "kept" is the name the test gives to the open time table, "dropped" the one in the project file.
// The names found afterwards therefore tell which document is open.
void TestMainWindowCommands::recentProjectAsksAboutChanges_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("cancel keeps the work") << int(vask::CancelButton) << QStringList{"kept"};
    QTest::newRow("no opens the project") << int(vask::NoButtonAnswer) << QStringList{"dropped"};
}

void TestMainWindowCommands::recentProjectAsksAboutChanges() {
    QFETCH(int, answer);
    QFETCH(QStringList, tables);
    const QString path = dir->filePath("cut.lumo");
    // Works on a copy in the temporary folder, so the fixture itself is not opened as a project.
    QVERIFY(QFile::copy(Fixture("cut_dropped.lumo"), path));
    PPrefInfo::Instance().AddRecentProject(path);
    Document()->SetTimeTableName(QStringLiteral("kept"));
    // The flag is what makes the command ask before it replaces the document.
    Document()->SetModified(true);

    // The path was added after the window was built, so the submenu is read only once the File
    // menu has been opened.
    QMenu* file = OpenMenu(application::MenuTypeFile);
    QMenu* recent = LumoApp::Instance().MenuBarObject()->RecentProjectsMenu();
    QVERIFY(recent);
    // Newest first.
    QCOMPARE(recent->actions().first()->data().toString(), path);
    QVERIFY(recent->actions().first()->isEnabled());
    file->close();
    // Answers the question with the row's button and counts the boxes, so no modal box stops the
    // test.
    lumotest::MessageBoxRecorder boxes(answer);
    recent->actions().first()->trigger();
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), vask::Tr(QStringLiteral("SaveChanges")));
    // Cancel leaves the list at "kept"; No gives up the changes and the list becomes "dropped".
    QCOMPARE(Document()->TimeTableNames(), tables);
}

void TestMainWindowCommands::latestAutosaveOpensAsUnsavedWork() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    // The open project, saved under its own name.
    lumotest::FileDialogAnswers dialogs({{dir->filePath("open.lumo")}});
    // A current project is set up first. Without one, the later check that there is none would
    // hold from the start.
    Command(application::ShortcutMenuSaveAsProject)->trigger();
    QVERIFY(prefs.HasCurrentProject());
    const QString project = prefs.CurrentProject();
    // An autosave of another project.
    const QString autosave = prefs.AutosaveFilePath(QStringLiteral("other"), QStringLiteral("lumo"));
    // QFile::copy() does not create folders, so the autosave folder is made first.
    QVERIFY(QDir().mkpath(QFileInfo(autosave).path()));
    QVERIFY(QFile::copy(Fixture("cut_dropped.lumo"), autosave));

    Command(application::ShortcutMenuLoadLatestAutosaveProject)->trigger();
    QCOMPARE(Document()->TimeTableNames(), QStringList{"dropped"});
    // The loaded work belongs to no project file, and it counts as modified so that closing it
    // asks about saving.
    QVERIFY(!prefs.HasCurrentProject());
    QVERIFY(Document()->IsModified());
    // Save has nowhere to go: the open project is not overwritten with it.
    QMenu* file = OpenMenu(application::MenuTypeFile);
    QVERIFY(!Command(application::ShortcutMenuSaveProject)->isEnabled());
    file->close();
    QTRY_VERIFY(!file->isVisible());
    // The time of the file is noted before Save is triggered and compared afterwards; it must not
    // have moved.
    const QDateTime written = QFileInfo(project).lastModified();
    Command(application::ShortcutMenuSaveProject)->trigger();
    QCOMPARE(QFileInfo(project).lastModified(), written);
}

// Starts from the one sheet of a new document, appends a second and removes it again.
void TestMainWindowCommands::removedCombinedCutIsModified() {
    Command(application::ShortcutMenuAppendCombinedCut)->trigger();
    QCOMPARE(Document()->TimeSheetCount(), 2);
    // The appended sheet becomes the current one, so the removal below applies to it.
    QCOMPARE(Document()->CurrentTimeSheetIndex(), 1);
    // Appending changes the document too. The flags are cleared here so that the modified state
    // checked at the end can come from the removal alone.
    Document()->SetAllModified(false);
    Command(application::ShortcutMenuRemoveCombinedCut)->trigger();
    QCOMPARE(Document()->TimeSheetCount(), 1);
    // Index 1 no longer exists after the removal, so the current sheet falls back to index 0.
    QCOMPARE(Document()->CurrentTimeSheetIndex(), 0);
    // No undo brings it back, so the removal must be offered for saving.
    QVERIFY(Document()->IsModified());
    // With one sheet the command is refused.
    Command(application::ShortcutMenuRemoveCombinedCut)->trigger();
    QCOMPARE(Document()->TimeSheetCount(), 1);
}

// Each row names the command, the menu that holds its entry and the setting it flips. A new toggle
// needs a row with the matching menu, since its mark is read after that menu has opened.
void TestMainWindowCommands::togglesStoreTheirSettings_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("menuType");
    QTest::addColumn<QString>("setting");
    using namespace application;
    // The column holds QString and the test library compares types exactly, hence the explicit
    // conversion of the setting name.
    QTest::newRow("autosave") << ShortcutMenuAutosave << MenuTypeFile << QString(AppIsAutoSave);
    QTest::newRow("camera coordinates") << ShortcutMenuNotSaveCameraCoord << MenuTypeFile
                                        << QString(AppIsNotSaveCameraCoord);
    QTest::newRow("import type") << ShortcutMenuImportTypeAction << MenuTypeClipStudio << QString(AppIsImportAction);
    QTest::newRow("auto complete") << ShortcutMenuAutoComplete << MenuTypeTools << QString(AppIsAutoComplete);
    QTest::newRow("onion skin") << ShortcutMenuOnionSkin << MenuTypeTools << QString(AppIsOnionSkin);
}

void TestMainWindowCommands::togglesStoreTheirSettings() {
    QFETCH(QString, command);
    QFETCH(QString, menuType);
    QFETCH(QString, setting);
    PPrefInfo& prefs = PPrefInfo::Instance();
    // The test works from whatever the default is and checks the opposite, so it holds for
    // settings that start on as well as off.
    const bool before = prefs.BoolValue(setting);
    QAction* action = Command(command);
    QVERIFY(action && action->isCheckable());
    // The marks are set from the settings when their menu opens.
    QMenu* menu = OpenMenu(menuType);
    QVERIFY(menu);
    QCOMPARE(action->isChecked(), before);
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    // Triggered with the menu closed, as a key would do it. The setting and the mark must both
    // change, without waiting for the menu to open again.
    action->trigger();
    QCOMPARE(prefs.BoolValue(setting), !before);
    QCOMPARE(action->isChecked(), !before);
    // The mark follows the setting when the menu opens.
    prefs.SetValue(setting, before);
    menu = OpenMenu(menuType);
    QCOMPARE(action->isChecked(), before);
    menu->close();
}

void TestMainWindowCommands::exchangeFilesThroughTheMenu() {
    using namespace application;
    const int action = vask::ActionFieldId;
    const int cell = vask::CellFieldId;
    // Cells are addressed from this offset, not from zero. It is asked again after the new project
    // below, because that is another sheet.
    const int head = Document()->HeadDummyKomas(24);
    Document()->SetCellValue(action, 0, 0, head, 0, 0, QStringLiteral("3"), 0, 0);
    lumotest::FileDialogAnswers dialogs;
    // Answers No to questions about unsaved changes, so that the new project can replace the
    // edited sheet.
    lumotest::MessageBoxRecorder boxes(vask::NoButtonAnswer);

    // XDTS: out of ACTION, into CELL of a new sheet.
    dialogs.Push({dir->filePath("cut.xdts")});
    Command(ShortcutMenuSelectAndExportXdtsFileFromAction)->trigger();
    QVERIFY(QFileInfo::exists(dir->filePath("cut.xdts")));
    Command(ShortcutMenuNewProject)->trigger();
    // The new sheet must be empty here; otherwise the "3" read further down would not prove that
    // it came from the file.
    QCOMPARE(Document()->CellValue(action, 0, 0, head, 0, 0), QString());
    dialogs.Push({dir->filePath("cut.xdts")});
    Command(ShortcutMenuSelectAndImportXdtsFileInCell)->trigger();
    QVERIFY(Document()->CurrentTimeTableIndex() >= 0);
    // The value left ACTION and arrives in CELL: the field is chosen by the command used for the
    // import.
    QCOMPARE(Document()->CellValue(cell, 0, 0, Document()->HeadDummyKomas(24), 0, 0), QStringLiteral("3"));

    // SXF: out of CELL, back into ACTION; it carries the cut's length.
    Document()->SetDuration(3, 0);
    dialogs.Push({dir->filePath("cut.sxf")});
    Command(ShortcutMenuSelectAndExportSxfFromCell)->trigger();
    QVERIFY(QFileInfo::exists(dir->filePath("cut.sxf")));
    dialogs.Push({dir->filePath("cut.sxf")});
    // Set to false beforehand, so finding it true afterwards shows that the import into ACTION
    // stored its own choice.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportSxfAction"), false);
    Command(ShortcutMenuSelectAndImportSxfFileInAction)->trigger();
    QVERIFY(PPrefInfo::Instance().BoolValue(QStringLiteral("AppIsImportSxfAction")));
    // Two exports and two imports, one dialog for each.
    QCOMPARE(dialogs.Requests().size(), 4);
}

void TestMainWindowCommands::droppedSxfGoesWhereTheLastSxfWent() {
    using namespace application;
    const int cell = vask::CellFieldId;
    const int head = Document()->HeadDummyKomas(24);
    // Puts a value in CELL so that there is something to export as SXF.
    Document()->SetCellValue(cell, 0, 0, head, 0, 0, QStringLiteral("8"), 0, 0);
    Document()->SetDuration(3, 0);
    lumotest::FileDialogAnswers dialogs({{dir->filePath("drop.sxf")}});
    Command(ShortcutMenuSelectAndExportSxfFromCell)->trigger();
    // The cell is emptied again after the export, so the file is the one place left that holds the
    // "8".
    Document()->SetCellValue(cell, 0, 0, head, 0, 0, QString(), 0, 0);
    // The last SXF went into ACTION, the last XDTS into CELL: the SXF setting decides.
    PPrefInfo::Instance().SetValue(QStringLiteral("AppIsImportSxfAction"), true);
    // The two settings are made to disagree. If the import followed this one, the file would go
    // into CELL.
    PPrefInfo::Instance().SetValue(AppIsImportAction, false);
    lumotest::MessageBoxRecorder boxes;
    // Called directly, as a drop from outside involves no menu command and no file dialog.
    QVERIFY(LumoApp::Instance().OnImportSxfFromOutside(dir->filePath("drop.sxf")));
    QCOMPARE(boxes.Count(), 0);
    // An import remembers its field: had the file gone into CELL, the setting would now be off.
    QVERIFY(PPrefInfo::Instance().BoolValue(QStringLiteral("AppIsImportSxfAction")));
}

void TestMainWindowCommands::applyStartsThePaintingProgram() {
    using namespace application;
    // A stand-in painting program records what it was started with.
    const QString record = dir->filePath("arguments.txt");
    const QString program = dir->filePath("paint");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes each argument in brackets on its own line, which shows where an argument
    // begins and ends even if its path has spaces. arg() fills in %1 and leaves %s for the shell's
    // printf.
    script.write(QStringLiteral("#!/bin/sh\nprintf '[%s]\\n' \"$@\" > '%1'\n").arg(record).toUtf8());
    // Closed before it is started, so the whole script is on disk and no longer open for writing.
    script.close();
    // A newly written file is not executable, so the owner's execute right is added.
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The program is set before the menu opens, as the entry is expected to be enabled with it.
    PPrefInfo::Instance().SetLatestPath(QStringLiteral("LatestPathClipStudio"), program);
    QMenu* clip = OpenMenu(MenuTypeClipStudio);
    QVERIFY(Command(ShortcutMenuApplyXdtsToClip)->isEnabled());
    clip->close();
    QTRY_VERIFY(!clip->isVisible());
    Command(ShortcutMenuApplyXdtsToClip)->trigger();
    // The program runs as a process of its own, so its record may appear after the command has
    // returned.
    QTRY_VERIFY(QFileInfo::exists(record));
    QFile recorded(record);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const QString argument = QString::fromUtf8(recorded.readAll()).trimmed();
    QVERIFY(argument.endsWith(QStringLiteral("animation.xdts]")));
    // Takes off the two brackets: for "[a.xdts]", 8 characters long, mid(1, 6) gives "a.xdts".
    QVERIFY(QFileInfo::exists(argument.mid(1, argument.size() - 2)));

    // Without a time table the command is refused. The exchange file is written before the
    // program starts and within the command: as it stays away, no program was started.
    const QString exchange = argument.mid(1, argument.size() - 2);
    // Both files are removed so that either one turning up again would show that the refused
    // command had run.
    QVERIFY(QFile::remove(record));
    QVERIFY(QFile::remove(exchange));
    LumoApp::Instance().TimeTableTabWidget()->OnContextRemoveTimeTableClicked();
    // An index of -1 means that the sheet has no time table left.
    QCOMPARE(Document()->CurrentTimeTableIndex(), -1);
    Command(ShortcutMenuApplyXdtsToClip)->trigger();
    QVERIFY(!QFileInfo::exists(exchange));
    QVERIFY(!QFileInfo::exists(record));
}

void TestMainWindowCommands::autosaveIntervalKeepsItsRange() {
    using namespace application;
    // Queued before the command is triggered: the command blocks in the dialog's own event loop,
    // and the timer fires inside that loop.
    QTimer::singleShot(0, [] {
        auto* spin =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QSpinBox*>() : nullptr;
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 20);
        // Lies within the range of 1 to 20, so the spin box takes it unchanged.
        spin->setValue(7);
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept();
    });
    Command(ShortcutMenuEditAutosaveInterval)->trigger();
    // Reached after the dialog was accepted; the value must have gone from the spin box into the
    // preferences.
    QCOMPARE(PPrefInfo::Instance().IntValue(AppAutosaveInterval), 7);
}

// The row's widgets are picked by position: box 2, button 1 and button 6. Adding or moving a
// button means adjusting these indices as well as the two counts.
void TestMainWindowCommands::buttonRowRunsTheCommands() {
    using namespace application;
    QWidget* row = LumoApp::Instance().ShortcutButtons();
    const QList<QCheckBox*> boxes = row->findChildren<QCheckBox*>();
    const QList<QPushButton*> buttons = row->findChildren<QPushButton*>();
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(buttons.size(), 9);
    for (QAbstractButton* button : QList<QAbstractButton*>(boxes.begin(), boxes.end()) +
                                       QList<QAbstractButton*>(buttons.begin(), buttons.end())) {
        // value(0) gives an invalid size when the icon has no picture, so a missing icon fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(button->icon().availableSizes().value(0).height(), 16);
        QVERIFY(!button->toolTip().isEmpty());
    }
    // The third box is the onion skin: a click runs the command, the menu entry sets the box.
    QCheckBox* onion = boxes.at(2);
    PPrefInfo& prefs = PPrefInfo::Instance();
    const bool before = prefs.BoolValue(AppIsOnionSkin);
    QCOMPARE(onion->isChecked(), before);
    // The click flips the setting once and the menu command below flips it back, so the setting
    // ends where it began and the box has to follow both times.
    onion->click();
    QCOMPARE(prefs.BoolValue(AppIsOnionSkin), !before);
    Command(ShortcutMenuOnionSkin)->trigger();
    QCOMPARE(prefs.BoolValue(AppIsOnionSkin), before);
    QCOMPARE(onion->isChecked(), before);

    // Undo by its button: the same command with the same rule.
    const int cell = vask::CellFieldId;
    const int head = Document()->HeadDummyKomas(24);
    QPushButton* undo = buttons.at(1);
    // The matching tool tip confirms that button 1 is Undo before it is clicked.
    QCOMPARE(undo->toolTip(), Command(ShortcutMenuUndo)->toolTip());
    Document()->SetCellValue(cell, 0, 0, head, 0, 0, QStringLiteral("4"), 0, 0);
    // Closes the edit as one undo step, so a single click takes the value back.
    DocumentHolder::CommitEdit();
    undo->click();
    QCOMPARE(Document()->CellValue(cell, 0, 0, head, 0, 0), QString());
    QVERIFY(!Document()->CanUndo());
    // With nothing left to undo, a further click must leave the sheet as it is.
    undo->click();
    QCOMPARE(Document()->CellValue(cell, 0, 0, head, 0, 0), QString());

    // The append button runs the menu's handler, which keeps the limit of ten sheets.
    QPushButton* append = buttons.at(6);
    // A new document has one sheet, so nine clicks reach the limit of ten and the other three must
    // change nothing.
    for (int i = 0; i < 12; ++i)
        append->click();
    QCOMPARE(Document()->TimeSheetCount(), 10);
}

void TestMainWindowCommands::remapNeedsALayerSelected() {
    using namespace application;
    const QString remap = dir->filePath("remap.txt");
    QFile file(remap);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three rows with Windows line ends; their number is what the duration is checked against
    // below.
    file.write("1,5\r\n2,6\r\n3,7\r\n");
    file.close();
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    const int head = Document()->HeadDummyKomas(24);

    // On the dialogue the File menu greys the entry.
    view->SetCurrentCell(Document()->FirstColumnOfField(vask::SoundFieldId), head);
    QMenu* menu = OpenMenu(MenuTypeFile);
    QVERIFY(!Command(ShortcutMenuSelectAndImportRemapFile)->isEnabled());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    // On the first ACTION layer it reads the file into that layer.
    view->SetCurrentCell(Document()->FirstColumnOfField(vask::ActionFieldId), head);
    menu = OpenMenu(MenuTypeFile);
    QVERIFY(Command(ShortcutMenuSelectAndImportRemapFile)->isEnabled());
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
    // With the duration taken from the file, as a new sheet is too short for it.
    lumotest::FileDialogAnswers dialogs({{remap}});
    Command(ShortcutMenuSelectAndImportRemapFileWithDuration)->trigger();
    QCOMPARE(dialogs.Requests().size(), 1);
    // One frame for each of the three rows "1,5", "2,6" and "3,7".
    QCOMPARE(Document()->DurationFrames(), 3);
    // The values go in through the grid's paste, which arrives with the copy and paste commands.
}

// Both commands share one test, because with a single filled ACTION layer that is also the
// selected one they must give the same cells.
void TestMainWindowCommands::conversionWarnsThenFillsTheCels_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("all layers") << application::ShortcutMenuConvertAllActionToCell;
    QTest::newRow("selected layer") << application::ShortcutMenuConvertActionToCell;
}

void TestMainWindowCommands::conversionWarnsThenFillsTheCels() {
    QFETCH(QString, command);
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    const int head = Document()->HeadDummyKomas(24);
    const int actionColumn = Document()->FirstColumnOfField(vask::ActionFieldId);
    Document()->SetCellValue(vask::ActionFieldId, 0, 0, head, 0, 0, QStringLiteral("1"), 0, 0);
    // The value went straight into the document, so the grid has to load it before a cell is
    // chosen.
    view->ReloadTimeTable();
    // The command for the selected layer takes its layer from the current cell, so that has to lie
    // in ACTION.
    view->SetCurrentCell(actionColumn, head);
    // CELL is empty beforehand, so the "1" found there later must come from the conversion.
    QVERIFY(Document()->CellValue(vask::CellFieldId, 0, 0, head, 0, 0).isEmpty());

    lumotest::MessageBoxRecorder boxes;
    Command(command)->trigger();
    // The warning comes first, red second line included, and the conversion runs after it.
    QCOMPARE(boxes.Count(), 1);
    // The title of the box is that of the command which was run, so it differs between the two
    // rows.
    QCOMPARE(boxes.LastTitle(), vask::Tr(command == application::ShortcutMenuConvertAllActionToCell
                                             ? QStringLiteral("MenuConvertAllActionToCell")
                                             : QStringLiteral("MenuConvertActionToCell")));
    QVERIFY(boxes.LastText().contains(QStringLiteral("Be sure to check the converted sheets for errors.")));
    QVERIFY(boxes.LastText().contains(QStringLiteral("color:#FF0000")));
    QCOMPARE(Document()->CellValue(vask::CellFieldId, 0, 0, head, 0, 0), QStringLiteral("1"));
    QVERIFY(Document()->IsModified());
}

// A CELL layer with a value anywhere is left as a whole: the "7" stands three places below the
// "1", and still the "1" is not copied into the free cell at its own place.
void TestMainWindowCommands::conversionNamesTheLayerItLeft() {
    TimeTableView* view = LumoApp::Instance().TimeTableViewWidget();
    const int head = Document()->HeadDummyKomas(24);
    Document()->SetCellValue(vask::ActionFieldId, 0, 0, head, 0, 0, QStringLiteral("1"), 0, 0);
    Document()->SetCellValue(vask::CellFieldId, 0, 0, head + 3, 0, 0, QStringLiteral("7"), 0, 0);
    view->ReloadTimeTable();

    lumotest::MessageBoxRecorder boxes;
    Command(application::ShortcutMenuConvertAllActionToCell)->trigger();
    // After the warning, the layer that was left and why.
    QCOMPARE(boxes.Count(), 2);
    // The recorder's last box is the second one, the report; the first was the general warning.
    QCOMPARE(boxes.LastTitle(), vask::Tr(QStringLiteral("MenuConvertAllActionToCell")));
    QCOMPARE(boxes.LastText(), QStringLiteral("Nothing was converted.\n") +
                                   Document()->TrackName(vask::ActionFieldId, 0) +
                                   QStringLiteral(": the CELL layer already holds cells"));
    // The refused layer is untouched on both counts: nothing was added to it and its own value is
    // still there.
    QVERIFY(Document()->CellValue(vask::CellFieldId, 0, 0, head, 0, 0).isEmpty());
    QCOMPARE(Document()->CellValue(vask::CellFieldId, 0, 0, head + 3, 0, 0), QStringLiteral("7"));
}

void TestMainWindowCommands::logoAndColourAreWrittenAtOnce() {
    using namespace application;
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString ini = QDir(prefs.DataDir()).filePath(QStringLiteral("app.ini"));
    // Removed first, so that finding the file after the command proves it was written by then.
    QFile::remove(ini);
    const QString logo = dir->filePath("logo.png");
    // Writes a real PNG file, so the command has an image to read.
    QImage(8, 8, QImage::Format_ARGB32).save(logo);
    lumotest::FileDialogAnswers dialogs({{logo}});
    Command(ShortcutMenuChangeLogo)->trigger();
    QCOMPARE(prefs.LatestFilePath(LatestPathLogo), logo);
    // Written at once, so the choice survives a crash.
    QVERIFY(QFileInfo::exists(ini));

    // Removed a second time, so the colour has to cause a write of its own.
    QFile::remove(ini);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Chosen fully opaque, to show below what becomes of the alpha value.
        dialog->setCurrentColor(QColor(10, 20, 30, 255));
        dialog->accept();
    });
    Command(ShortcutMenuEditBackgroundColor)->trigger();
    // Red, green and blue are kept at 10, 20 and 30, while the chosen alpha of 255 is replaced by
    // 128.
    QCOMPARE(prefs.ColorValue(AppBackgoundColor), QColor(10, 20, 30, 128));
    QVERIFY(QFileInfo::exists(ini));
}

namespace {

// Receives the addresses the program would hand to the desktop. Qt calls a handler by the name of
// its slot, so the class has to be a QObject and Open must stay a slot with this signature.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

} // namespace

// The page is given relative to the resources folder. English lies directly in the manual folder,
// Japanese in a folder below it.
void TestMainWindowCommands::manualOpensInTheInterfaceLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("page");
    QTest::newRow("English") << int(vask::TextCatalogue::English) << "/manual/index.html";
    QTest::newRow("Japanese") << int(vask::TextCatalogue::Japanese) << "/manual/ja/index.html";
}

void TestMainWindowCommands::manualOpensInTheInterfaceLanguage() {
    QFETCH(int, language);
    QFETCH(QString, page);
    // Set on the catalogue directly; the command must read the language when it is run.
    vask::TextCatalogue::Instance().SetLanguage(language);
    UrlCatcher catcher;
    // Replaces the desktop's handling of file addresses, so no browser starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Command(application::ShortcutMenuUserManual)->trigger();
    // Removed before the checks: a failing check returns at once, and Qt would be left with a
    // pointer to a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.opened.size(), 1);
    const QString path = vask::ResourcesDir() + page;
    QCOMPARE(catcher.opened.first(), QUrl::fromLocalFile(path));
    // The page the build put beside the program, written in that language.
    QFile file(path);
    // Beyond the address, the page itself must exist, declare the right language and contain the
    // menu's own name for the manual.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(
        QStringLiteral("<html lang=\"%1\">")
            .arg(language == vask::TextCatalogue::Japanese ? QStringLiteral("ja") : QStringLiteral("en"))));
    QVERIFY(html.contains(vask::Tr(QStringLiteral("MenuUserManual"))));
}

void TestMainWindowCommands::manualWithoutABrowserSaysWhereItIs() {
    // The language is fixed so that the Japanese title and message can be compared literally.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    UrlCatcher catcher;
    // A handler that cannot be run stands for a desktop without a browser: the page is not opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "NoSuchSlot");
    // Has to stand before the command. The test also fails if this warning does not come, so it
    // confirms that the unusable handler was really tried.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    lumotest::MessageBoxRecorder boxes;
    Command(application::ShortcutMenuUserManual)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastTitle(), QStringLiteral("ユーザーマニュアル"));
    // The message is followed by a blank line and the path in the platform's own notation, so the
    // user can find the page by hand.
    QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgOpenManualErr")) + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(vask::ResourcesDir() + "/manual/ja/index.html"));
    QVERIFY(boxes.LastText().startsWith(QStringLiteral("ユーザーマニュアルを表示するブラウザ")));
}

// Calls the path function on a folder built for the test, since the real resources already hold
// both languages.
void TestMainWindowCommands::japaneseManualFallsBackToEnglish() {
    QTemporaryDir resources;
    QVERIFY(QDir(resources.path()).mkpath(QStringLiteral("manual")));
    // There is no Japanese page yet, so the English path is returned. No English page exists
    // either, which shows that its path is given without looking for the file.
    QCOMPARE(application::UserManualPath(resources.path(), vask::TextCatalogue::Japanese),
             resources.path() + QStringLiteral("/manual/index.html"));
    // An empty file is enough: it is the presence of the page that decides, not its content.
    QVERIFY(QDir(resources.path()).mkpath(QStringLiteral("manual/ja")));
    QFile japanese(resources.path() + QStringLiteral("/manual/ja/index.html"));
    QVERIFY(japanese.open(QIODevice::WriteOnly));
    japanese.close();
    QCOMPARE(application::UserManualPath(resources.path(), vask::TextCatalogue::Japanese), japanese.fileName());
    // The Japanese page that now exists must not affect the choice for English.
    QCOMPARE(application::UserManualPath(resources.path(), vask::TextCatalogue::English),
             resources.path() + QStringLiteral("/manual/index.html"));
}

void TestMainWindowCommands::versionLinkNamesTheManual() {
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    QString link;
    // Reads the label while the version box is open, then closes the box; the command returns
    // after that and the text is compared outside.
    QTimer::singleShot(0, [&link] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("<a href=")))
                link = label->text();
        }
        dialog->accept();
    });
    Command(application::ShortcutMenuVersion)->trigger();
    const QString page = QUrl::fromLocalFile(vask::ResourcesDir() + QStringLiteral("/manual/ja/index.html")).toString();
    // The address appears twice, as the target and as the visible text, so both must follow the
    // interface language.
    QCOMPARE(link, QStringLiteral("<a href=\"") + page + QStringLiteral("\" target=\"_blank\">") + page +
                       QStringLiteral("\n</a><br>"));
}

namespace {

// Where a mouse over the label turns into the pointing hand of a link; a null point when nowhere.
QPoint LinkPoint(QLabel* label) {
    // Scans down the middle of the label one pixel at a time, so the link is found whatever the
    // font and the margins are.
    const int x = label->width() / 2;
    for (int y = 0; y < label->height(); ++y) {
        QMouseEvent move(QEvent::MouseMove, QPoint(x, y), label->mapToGlobal(QPoint(x, y)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent() delivers the move at once, so the cursor can be read on the next line.
        QApplication::sendEvent(label, &move);
        if (label->cursor().shape() == Qt::PointingHandCursor)
            return QPoint(x, y);
    }
    return QPoint();
}

} // namespace

void TestMainWindowCommands::versionLinkOpensTheManual_data() {
    QTest::addColumn<bool>("browser");
    QTest::newRow("a browser takes the page") << true;
    QTest::newRow("no browser: the box says where the manual is") << false;
}

// Clicks the link as a user does, once with a working handler and once with one that cannot be
// run. The click happens inside the version box, so its effects are noted in local variables and
// checked after the command has returned.
void TestMainWindowCommands::versionLinkOpensTheManual() {
    QFETCH(bool, browser);
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);
    const QString page = vask::ResourcesDir() + QStringLiteral("/manual/ja/index.html");
    UrlCatcher catcher;
    // A handler that cannot be run stands for a desktop without a browser, as for the User manual.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, browser ? "Open" : "NoSuchSlot");
    // Registered for this row alone, because an expected message that does not come fails the
    // test.
    if (!browser)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
    lumotest::MessageBoxRecorder boxes;
    bool clicked = false;
    // Noted while both windows exist, since the version box is gone by the time of the checks.
    bool boxOverTheVersionBox = false;
    QTimer::singleShot(0, [&] {
        auto* versionBox = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(versionBox);
        for (QLabel* label : versionBox->findChildren<QLabel*>()) {
            if (!label->text().startsWith(QStringLiteral("<a href=")))
                continue;
            // A null point means the label shows no link under its middle; it is then not clicked,
            // and the check of "clicked" fails.
            const QPoint at = LinkPoint(label);
            if (!at.isNull()) {
                QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
                clicked = true;
            }
        }
        // The version box is still open, so the message must stand over it.
        const QWidget* parent = boxes.Count() > 0 ? boxes.Requests().last().parent : nullptr;
        // Compares the top-level window of the message's parent, so a parent that is a widget
        // inside the version box counts as well.
        boxOverTheVersionBox = parent != nullptr && parent->window() == versionBox;
        versionBox->accept();
    });
    Command(application::ShortcutMenuVersion)->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Comes first, because without a click the missing address and the message count would say
    // nothing about the link.
    QVERIFY(clicked);
    // With a browser there is one address and no message; without one, no address and one message.
    QCOMPARE(catcher.opened, browser ? QList<QUrl>({QUrl::fromLocalFile(page)}) : QList<QUrl>());
    QCOMPARE(boxes.Count(), browser ? 0 : 1);
    if (!browser) {
        QCOMPARE(boxes.LastTitle(), vask::Tr(QStringLiteral("MenuUserManual")));
        QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgOpenManualErr")) + QStringLiteral("\n\n") +
                                       QDir::toNativeSeparators(page));
        QVERIFY(boxOverTheVersionBox);
    }
}

void TestMainWindowCommands::releaseNoteCoversTheRunningVersion() {
    QString note;
    // Copies the text out of the dialog while it is open. If no text browser is found the note
    // stays empty and the checks below fail.
    QTimer::singleShot(0, [&note] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (auto* browser = dialog->findChild<QTextBrowser*>())
            note = browser->toPlainText();
        dialog->accept();
    });
    Command(application::ShortcutMenuReleaseNote)->trigger();
    // The note the build put beside the program, read as UTF-8, in both languages.
    QVERIFY(note.startsWith(vask::TextCatalogue::Instance().TextIn(QStringLiteral("BaseTitle"), 1)));
    // The title in the other language may stand anywhere further down, as one note holds both
    // languages.
    QVERIFY(note.contains(vask::TextCatalogue::Instance().TextIn(QStringLiteral("BaseTitle"), 0)));
    const QString version = vask::ProductVersion(QString());
    QVERIFY(!version.isEmpty());
    // The version is the running program's own, so a new version needs its entry in the note, in
    // both languages, before this test passes.
    QVERIFY2(note.contains(QStringLiteral("Version ") + version), qPrintable(version));
    QVERIFY(note.contains(QStringLiteral("バージョン ") + version));
}

// A submenu has a title besides the texts of its entries, so the switch has to reach that too.
void TestMainWindowCommands::languageRetitlesTheSubmenus() {
    QMenu* recent = LumoApp::Instance().MenuBarObject()->RecentProjectsMenu();
    QVERIFY(recent);
    // Kept from before the switch, to check both that the title changes and that it comes back
    // exactly.
    const QString english = recent->title();
    // Chosen from the Language menu.
    Command(application::ShortcutMenuLangJapanese)->trigger();
    QCOMPARE(vask::TextCatalogue::Instance().Language(), int(vask::TextCatalogue::Japanese));
    QVERIFY(recent->title() != english);
    QCOMPARE(recent->title(), vask::Tr(QStringLiteral("MenuRecentProjects")));
    // The top-level menus must follow in the same switch as the nested one.
    QCOMPARE(window->menuBar()->actions().first()->text(), vask::Tr(QStringLiteral("MenuTitleFile")));
    Command(application::ShortcutMenuLangEnglish)->trigger();
    QCOMPARE(recent->title(), english);
}

// A row of the shortcut table is either reached by something in the window or named as a row
// without a command; a named row that gets a carrier must leave the list.
void TestMainWindowCommands::everyCommandRowIsCarried() {
    // Two lists are collected, one for each way the table and the window can disagree, so a
    // failure names all the rows concerned at once.
    const QStringList withoutCommand = application::ShortcutRowsWithoutCommand();
    QStringList uncarried;
    QStringList listedButCarried;
    int commands = 0;
    for (const vask::ShortcutKeyEntry& entry : application::DefaultShortcutTable()) {
        // Headings only group the rows and stand for no command, so they are not counted.
        if (entry.kind == vask::ShortcutKeyEntry::Heading)
            continue;
        ++commands;
        const QString carrier = CarrierOf(entry.shortcutId, window->menuBar());
        if (withoutCommand.contains(entry.shortcutId)) {
            // The carrier is added to the id, so the message shows what now runs the command.
            if (!carrier.isEmpty())
                listedButCarried.append(entry.shortcutId + QStringLiteral(" (") + carrier + QLatin1Char(')'));
        } else if (carrier.isEmpty()) {
            uncarried.append(entry.shortcutId);
        }
    }
    // An empty table would leave both lists empty and pass without having checked a row.
    QVERIFY(commands > 0);
    QVERIFY2(uncarried.isEmpty(), qPrintable(QStringLiteral("carried by nothing: ") + uncarried.join(", ")));
    QVERIFY2(listedButCarried.isEmpty(),
             qPrintable(QStringLiteral("listed without a command: ") + listedButCarried.join(", ")));
}

// The editor opened from the Tools menu offers to rebind only rows that do something.
void TestMainWindowCommands::keyEditorListsOnlyCarriedRows() {
    // Filled inside the timer while the editor is open and checked after the command has returned.
    QStringList shown;
    QStringList uncarried;
    QMenuBar* menuBar = window->menuBar();
    QTimer::singleShot(0, [&shown, &uncarried, menuBar] {
        auto* dialog = qobject_cast<vask::PShortcutKeyEditDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The entries are held by the dialog's private object, which is found as a child of the
        // dialog.
        auto* editor = dialog->findChild<vask::PShortcutKeyEditDialogPrivate*>();
        QVERIFY(editor);
        for (const vask::ShortcutKeyEntry& entry : editor->entries) {
            if (entry.kind == vask::ShortcutKeyEntry::Heading)
                continue;
            shown.append(entry.shortcutId);
            if (CarrierOf(entry.shortcutId, menuBar).isEmpty())
                uncarried.append(entry.shortcutId);
        }
        // Rejected rather than accepted, as the test has no key change to keep.
        dialog->reject();
    });
    Command(application::ShortcutMenuEditShortcutKey)->trigger();
    // Two known rows must be among those shown, one from the menus and one for moving in the grid.
    // This also proves that the timer ran and the list of uncarried rows is not empty for want of
    // entries.
    QVERIFY(shown.contains(application::ShortcutMenuNewProject));
    QVERIFY(shown.contains(application::ShortcutMoveShiftRight));
    QVERIFY2(uncarried.isEmpty(),
             qPrintable(QStringLiteral("offered but carried by nothing: ") + uncarried.join(", ")));
}

LUMO_TEST_MAIN(TestMainWindowCommands)
#include "tst_main_window_commands.moc"
