#include "app/gavo_digital_time_sheet.h"
#include "app/lumo_app.h"
#include "common/message_box_recorder.h"
#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/files/pfolders.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "formats/sxf_file.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QImage>
#include <QTimer>

#include <memory>

using vask::PPrefInfo;

// Where each file dialog of the main window opens: in the user's documents folder (or the home
// folder) on a first start, in the folder of the last successful choice after it, and there
// again after a restart; a cancelled dialog moves nothing.
namespace {

QAction* Command(const QString& id) {
    return vask::PCommander::Instance().Action(application::CommandLevelMain, id);
}

QString Fixture(const QString& name) {
    return QFINDTESTDATA(QStringLiteral("data/") + name);
}

// The folder a dialog was started in: its start path is a folder, or a folder and a file name.
QString DialogFolder(const vask::FileDialogRequest& request) {
    const QFileInfo start(request.directory);
    return QDir::cleanPath(start.isDir() ? start.absoluteFilePath() : start.absolutePath());
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Makes the file a dialog is answered with, of the kind its command reads.
void MakeInput(const QString& kind, const QString& path) {
    if (kind == QLatin1String("lumo") || kind == QLatin1String("xdts")) {
        QVERIFY(QFile::copy(Fixture(kind == QLatin1String("lumo") ? "cut_dropped.lumo" : "handed_over.xdts"), path));
    } else if (kind == QLatin1String("sxf")) {
        WriteFile(path, vask::WriteSxfFile(*application::CurrentDocument(), vask::ActionFieldId));
    } else if (kind == QLatin1String("remap")) {
        WriteFile(path, "1,5\r\n2,6\r\n");
    } else if (kind == QLatin1String("png")) {
        QVERIFY(QImage(8, 8, QImage::Format_ARGB32).save(path));
    } else if (!kind.isEmpty()) {
        WriteFile(path, "A\nB\n");
    }
}

// What a command needs before its dialog comes up.
enum Preparation { Nothing, LayerSelected, AfterEffectsChosen };

} // namespace

class TestFileDialogFolders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dialogsStartWhereTheUsersFilesAre_data();
    void dialogsStartWhereTheUsersFilesAre();
    void projectFolderFollowsOnlySuccessfulSaveAsAndOpen_data();
    void projectFolderFollowsOnlySuccessfulSaveAsAndOpen();

private:
    // A first start in a new home, with or without a Documents folder.
    void StartInNewHome(bool withDocuments);
    // Closes the window, which writes app.ini, and starts again on it.
    void Restart();
    // Runs the command with the dialogs answered in turn (an empty answer cancels); the requests
    // come back. Dialogs of the program's own (the storyboard's settings) are closed unanswered.
    QList<vask::FileDialogRequest> Run(const QString& command, const QList<QStringList>& answers, int boxAnswer);

    std::unique_ptr<lumotest::ScopedHome> home;
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
};

void TestFileDialogFolders::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
    // Font configuration is read once, from the home it finds first; the homes of the tests come later.
    QVERIFY(!QFontDatabase().families().isEmpty());
}

void TestFileDialogFolders::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    home.reset();
}

void TestFileDialogFolders::StartInNewHome(bool withDocuments) {
    home = std::make_unique<lumotest::ScopedHome>();
    QVERIFY(home->IsValid());
    if (withDocuments)
        QVERIFY(QDir(home->Path()).mkdir(QStringLiteral("Documents")));
    ResetApplicationPreferencesForTest();
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestFileDialogFolders::Restart() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QVERIFY(QFileInfo::exists(PPrefInfo::Instance().DataDir() + QStringLiteral("/app.ini")));
    application::InitApplicationPreferences(QColor(Qt::gray));
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

QList<vask::FileDialogRequest> TestFileDialogFolders::Run(const QString& command, const QList<QStringList>& answers,
                                                          int boxAnswer) {
    lumotest::FileDialogAnswers dialogs(answers);
    lumotest::MessageBoxRecorder boxes(boxAnswer);
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start();
    QAction* action = Command(command);
    if (action == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no command ") + command), __FILE__, __LINE__);
        return {};
    }
    action->trigger();
    // The storyboard maker deletes itself on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialogs.Requests();
}

void TestFileDialogFolders::dialogsStartWhereTheUsersFilesAre_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    // "documents", "home" or "resources": where the dialog opens on a first start.
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("withDocuments");
    // The file the dialog is answered with in a folder of the test's own, and what it must hold
    // ("" writes nothing); no name: the folder itself is the answer.
    QTest::addColumn<QString>("answerName");
    QTest::addColumn<QString>("input");
    // The dialog under test; the one before it, if any, is answered with earlierName, the one
    // after it with laterName, both files in another folder.
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("earlierName");
    QTest::addColumn<QString>("laterName");
    QTest::addColumn<int>("preparation");
    QTest::addColumn<int>("boxAnswer");

    using namespace application;
    struct Row {
        const char* name;
        QString command;
        QString key;
        const char* start;
        const char* answerName;
        const char* input;
        int dialog;
        const char* earlierName;
        const char* laterName;
        Preparation preparation;
        int boxAnswer;
    };
    const int no = vask::NoButtonAnswer;
    // clang-format off
    const Row rows[] = {
        // --- Projects and exchange files -------------------------------------------------------------------
        {"save as",             ShortcutMenuSaveAsProject,                     LatestPathLumo,         "documents", "cut.lumo",   "",      0, "", "", Nothing,       no},
        {"open",                ShortcutMenuLoadProject,                       LatestPathLumo,         "documents", "cut.lumo",   "lumo",  0, "", "", Nothing,       no},
        {"XDTS export",         ShortcutMenuSelectAndExportXdtsFileFromAction, LatestPathImport,       "documents", "cut.xdts",   "",      0, "", "", Nothing,       no},
        {"XDTS import",         ShortcutMenuSelectAndImportXdtsFileInCell,     LatestPathImport,       "documents", "cut.xdts",   "xdts",  0, "", "", Nothing,       no},
        {"XDTS lump export",    ShortcutMenuLumpExportXdtsInfoFromAction,      LatestPathLumpExport,   "documents", "",           "",      0, "", "", Nothing,       no},
        {"SXF export",          ShortcutMenuSelectAndExportSxfFromAction,      LatestPathImportSxf,    "documents", "cut.sxf",    "",      0, "", "", Nothing,       no},
        {"SXF import",          ShortcutMenuSelectAndImportSxfFileInAction,    LatestPathImportSxf,    "documents", "cut.sxf",    "sxf",   0, "", "", Nothing,       no},
        {"remap import",        ShortcutMenuSelectAndImportRemapFile,          LatestPathImportRemap,  "documents", "remap.txt",  "remap", 0, "", "", LayerSelected, no},
        // --- Pictures, storyboard, After Effects ---------------------------------------------------------------
        {"page images",         ShortcutMenuOutputJpegSec6Auto,                LatestPathOutputImage,  "documents", "",           "",      0, "", "", Nothing,       no},
        {"continuous image",    ShortcutMenuOutputJpeg,                        LatestPathOutputImage,  "documents", "sheet.jpg",  "",      0, "", "", Nothing,       no},
        {"storyboard pictures", ShortcutMenuTakeConte,                         LatestPathConte,        "documents", "shot.jpg",   "any",   0, "", "board.mov", Nothing,       no},
        {"storyboard movie",    ShortcutMenuTakeConte,                         LatestPathConteOutput,  "documents", "board.mov",  "",      1, "shot.jpg", "", Nothing, no},
        {"storyboard clips",    ShortcutMenuTakeConteByMovie,                  LatestPathConteByMovie, "documents", "clip.avi",   "any",   0, "", "board.mov", Nothing,       no},
        {"After Effects folder", ShortcutMenuBuildAfterEffectsNew,             LatestPathBuildAfterEffects, "documents", "",      "",      0, "", "", AfterEffectsChosen, int(vask::YesButton)},
        {"character names",     ShortcutMenuReadSoundCharaNamesFile,           LatestPathSoundCharaNames, "documents", "names.txt", "text", 0, "", "", Nothing,     no},
        // --- Programs start at home, the program's own files beside it -------------------------------------------
        {"After Effects",       ShortcutMenuSetAfterEffectsPath,               LatestPathAfterEffects, "home",      "AfterFX.exe", "any",  0, "", "", Nothing,       no},
        {"painting program",    ShortcutMenuSetClipPath,                       LatestPathClipStudio,   "home",      "Clip.exe",   "any",   0, "", "", Nothing,       no},
        {"logo",                ShortcutMenuChangeLogo,                        LatestPathLogo,         "resources", "logo.png",   "png",   0, "", "", Nothing,       no},
        {"base project",        ShortcutMenuSetBaseAfterEffectsAepPath,        LatestPathBaseAfterEffectsAep, "resources", "base.aep", "any", 0, "", "", Nothing,   no},
    };
    // clang-format on
    for (const Row& row : rows) {
        const bool documents = QLatin1String(row.start) == QLatin1String("documents");
        for (const bool withDocuments : {true, false}) {
            if (!withDocuments && !documents)
                continue;
            const QString name =
                QString::fromLatin1(row.name) +
                (documents ? (withDocuments ? QStringLiteral(", Documents") : QStringLiteral(", no Documents"))
                           : QString());
            QTest::newRow(qPrintable(name))
                << row.command << row.key << QString::fromLatin1(row.start) << withDocuments
                << QString::fromLatin1(row.answerName) << QString::fromLatin1(row.input) << row.dialog
                << QString::fromLatin1(row.earlierName) << QString::fromLatin1(row.laterName) << int(row.preparation)
                << row.boxAnswer;
        }
    }
}

void TestFileDialogFolders::dialogsStartWhereTheUsersFilesAre() {
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(QString, start);
    QFETCH(bool, withDocuments);
    QFETCH(QString, answerName);
    QFETCH(QString, input);
    QFETCH(int, dialog);
    QFETCH(QString, earlierName);
    QFETCH(QString, laterName);
    QFETCH(int, preparation);
    QFETCH(int, boxAnswer);
    StartInNewHome(withDocuments);
    PPrefInfo& prefs = PPrefInfo::Instance();

    QString startFolder = home->Path();
    if (start == QLatin1String("documents") && withDocuments)
        startFolder = home->FilePath(QStringLiteral("Documents"));
    else if (start == QLatin1String("resources"))
        startFolder = vask::ResourcesDir();
    const QString chosenFolder = home->FilePath(QStringLiteral("work/chosen here"));
    const QString scratch = home->FilePath(QStringLiteral("work/scratch"));
    QVERIFY(QDir().mkpath(chosenFolder));
    QVERIFY(QDir().mkpath(scratch));
    const QString answer = answerName.isEmpty() ? chosenFolder : chosenFolder + QLatin1Char('/') + answerName;
    MakeInput(input, answer);
    if (preparation == LayerSelected) {
        vask::LumoDocument* document = application::CurrentDocument();
        application::LumoApp::Instance().TimeTableViewWidget()->SetCurrentCell(
            document->FirstColumnOfField(vask::ActionFieldId), document->HeadDummyKomas(24));
    } else if (preparation == AfterEffectsChosen) {
        const QString program = scratch + QStringLiteral("/AfterFX");
        WriteFile(program, "not a program");
        prefs.SetLatestPath(application::LatestPathAfterEffects, program);
    }
    QList<QStringList> earlier;
    if (dialog > 0)
        earlier.append({scratch + QLatin1Char('/') + earlierName});
    const QStringList later = laterName.isEmpty() ? QStringList() : QStringList{scratch + QLatin1Char('/') + laterName};
    const auto answered = [&earlier, &later](const QString& path) {
        return earlier + QList<QStringList>{path.isEmpty() ? QStringList() : QStringList{path}, later};
    };
    const QString first = prefs.LatestFilePath(key);

    // A first start: cancelled, the dialog leaves the key where it started.
    QList<vask::FileDialogRequest> requests = Run(command, answered(QString()), boxAnswer);
    QCOMPARE(requests.size(), dialog + 1);
    QCOMPARE(DialogFolder(requests.at(dialog)), startFolder);
    QCOMPARE(prefs.LatestFilePath(key), first);

    // A choice moves it, and the next dialog opens there; a cancelled one leaves it.
    requests = Run(command, answered(answer), boxAnswer);
    QVERIFY(requests.size() > dialog);
    QCOMPARE(DialogFolder(requests.at(dialog)), startFolder);
    QCOMPARE(prefs.LatestDir(key), chosenFolder);
    const QString chosen = prefs.LatestFilePath(key);
    requests = Run(command, answered(QString()), boxAnswer);
    QCOMPARE(requests.size(), dialog + 1);
    QCOMPARE(DialogFolder(requests.at(dialog)), chosenFolder);
    QCOMPARE(prefs.LatestFilePath(key), chosen);

    // The choice is the user's: app.ini keeps it for the next start.
    Restart();
    if (preparation == LayerSelected) {
        vask::LumoDocument* document = application::CurrentDocument();
        application::LumoApp::Instance().TimeTableViewWidget()->SetCurrentCell(
            document->FirstColumnOfField(vask::ActionFieldId), document->HeadDummyKomas(24));
    }
    requests = Run(command, answered(QString()), boxAnswer);
    QCOMPARE(requests.size(), dialog + 1);
    QCOMPARE(DialogFolder(requests.at(dialog)), chosenFolder);
    QCOMPARE(prefs.LatestFilePath(key), chosen);
}

void TestFileDialogFolders::projectFolderFollowsOnlySuccessfulSaveAsAndOpen_data() {
    QTest::addColumn<QString>("command");
    // What the dialog is answered with: "project" a project file, "no project" a file that is
    // none, "missing" a file that is not there, "blocked" a folder that cannot be made.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("moves");
    using namespace application;
    QTest::newRow("save as") << ShortcutMenuSaveAsProject << "project" << true;
    QTest::newRow("save as, cancelled") << ShortcutMenuSaveAsProject << "" << false;
    QTest::newRow("save as that fails") << ShortcutMenuSaveAsProject << "blocked" << false;
    QTest::newRow("open") << ShortcutMenuLoadProject << "project" << true;
    QTest::newRow("open, cancelled") << ShortcutMenuLoadProject << "" << false;
    QTest::newRow("open a file that is no project") << ShortcutMenuLoadProject << "no project" << false;
    QTest::newRow("open a file that is gone") << ShortcutMenuLoadProject << "missing" << false;
}

void TestFileDialogFolders::projectFolderFollowsOnlySuccessfulSaveAsAndOpen() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(bool, moves);
    using namespace application;
    StartInNewHome(true);
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString before = home->FilePath(QStringLiteral("before/first.lumo"));
    QVERIFY(QDir().mkpath(QFileInfo(before).path()));
    Run(ShortcutMenuSaveAsProject, {{before}}, vask::NoButtonAnswer);
    QCOMPARE(prefs.CurrentProject(), before);

    const QString folder = home->FilePath(QStringLiteral("after"));
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/second.lumo");
    if (answer == QLatin1String("project") && command == ShortcutMenuLoadProject) {
        QVERIFY(QFile::copy(Fixture(QStringLiteral("cut_second.lumo")), path));
    } else if (answer == QLatin1String("no project")) {
        WriteFile(path, "this is no project");
    } else if (answer == QLatin1String("blocked")) {
        // A file where the folder would have to be: no one can write there, not even root.
        WriteFile(folder + QStringLiteral("/file"), "x");
        path = folder + QStringLiteral("/file/second.lumo");
    }
    Run(command, {answer.isEmpty() ? QStringList() : QStringList{path}}, vask::NoButtonAnswer);

    const QString expected = moves ? path : before;
    QCOMPARE(prefs.CurrentProject(), expected);
    QCOMPARE(prefs.LatestFilePath(LatestPathLumo), expected);
    QCOMPARE(prefs.RecentProjects().first(), expected);
    // The next dialog, of either kind, opens where the project is.
    for (const QString& next : {ShortcutMenuLoadProject, ShortcutMenuSaveAsProject}) {
        const QList<vask::FileDialogRequest> requests = Run(next, {}, vask::NoButtonAnswer);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(DialogFolder(requests.first()), QFileInfo(expected).path());
    }
}

LUMO_TEST_MAIN(TestFileDialogFolders)
#include "tst_file_dialog_folders.moc"
