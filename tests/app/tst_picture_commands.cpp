// The continuous-picture commands of the Print menu and the pictures written after a save, run
// through the main window's own actions on its document: the files that land (names, count, sizes),
// the messages when a picture cannot be written, and that the sheet and the saved project stay whole.

#include "app/gavo_digital_time_sheet.h"
#include "app/print_commands.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/commands/pcommander.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/windows/pwindow_manager.h"
#include "formats/document_holder.h"
#include "main_window_test_support.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "output/output_image.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

using application::OutputImage;
using vask::PPrefInfo;

namespace {

constexpr float CommandScale = 3.0f;

vask::LumoDocument& Doc() {
    return *application::CurrentDocument();
}

void Trigger(const QString& id) {
    QAction* action = vask::PCommander::Instance().Action(application::CommandLevelMain, id);
    QVERIFY2(action != nullptr, qPrintable(id));
    action->trigger();
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

bool Touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The size of the whole continuous picture the commands draw for the current time table.
QSize ContinuousSize() {
    OutputImage probe(CommandScale, nullptr);
    int whiteBoardY = 0;
    return probe.Measure(Doc().CurrentTimeTableIndex(), &whiteBoardY);
}

QSize SizeOf(const QString& path) {
    return QImageReader(path).size();
}

} // namespace

class TestPictureCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void continuousPictureToTheChosenFile_data();
    void continuousPictureToTheChosenFile();
    void cancelledDialogWritesNothing();
    void unwritablePictureIsNamed_data();
    void unwritablePictureIsNamed();
    void folderThatCannotBeMadeStopsTheCommand();
    void tallTableGoesIntoAFolder();
    void saveWritesThePicturesBesideTheProject_data();
    void saveWritesThePicturesBesideTheProject();
    void failedPicturesKeepTheSavedProject();

private:
    std::unique_ptr<application::GavoDigitalTimeSheet> window;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPictureCommands::initTestCase() {
    vask::RegisterSymbolTexts();
    application::RegisterApplicationTexts();
    vask::PWindowManager::Instance().SetAreaType(1);
}

void TestPictureCommands::init() {
    ResetApplicationPreferencesForTest();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<application::GavoDigitalTimeSheet>(QString());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // 100 frames of a short sheet with something in it.
    Doc().SetScene(QStringLiteral("01"));
    Doc().SetCut(QStringLiteral("002"));
    Doc().SetTimeTableName(QStringLiteral("t"));
    Doc().SetDuration(4, 4);
    Doc().SetCellValue(vask::ActionFieldId, 0, 0, 30, 0, 0, QStringLiteral("1"), 0, 0);
    Doc().SetModified(false);
}

void TestPictureCommands::cleanup() {
    window.reset();
    application::DocumentHolder::ResetDocument();
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

// A table short enough for one picture: the save dialog proposes the base name, the picture (or both
// layers, beside each other) lands under the chosen name at the measured size, and the place is kept
// for the next time.
void TestPictureCommands::continuousPictureToTheChosenFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("latest");
    QTest::newRow("jpeg, suffix added") << application::ShortcutMenuOutputJpeg << "s01c002_t.jpg"
                                        << "pic" << QStringList{"pic.jpg"} << "pic.jpg";
    QTest::newRow("png") << application::ShortcutMenuOutputPng << "s01c002_t.png"
                         << "pic.png" << QStringList{"pic.png"} << "pic.png";
    // The whole name before the suffix: another cut's "s1_bg.png" is not overwritten.
    QTest::newRow("separated layers, dotted name")
        << application::ShortcutMenuSeparateOutputPng << "s01c002_t.png"
        << "s1.5c2_t.png" << QStringList{"s1.5c2_t_bg.png", "s1.5c2_t_input.png"} << "";
}

void TestPictureCommands::continuousPictureToTheChosenFile() {
    QFETCH(QString, command);
    QFETCH(QString, proposed);
    QFETCH(QString, answer);
    QFETCH(QStringList, files);
    QFETCH(QString, latest);
    QVERIFY(Touch(dir->filePath(QStringLiteral("s1_bg.png"))));
    files.append(QStringLiteral("s1_bg.png"));
    files.sort();
    const int table = Doc().CurrentTimeTableIndex();
    const QSize size = ContinuousSize();
    QVERIFY(size.height() > 0 && size.height() <= OutputImage::MaxImageHeight);

    lumotest::FileDialogAnswers dialogs({{dir->filePath(answer)}});
    lumotest::MessageBoxRecorder boxes;
    Trigger(command);

    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(dialogs.Requests().size(), 1);
    QCOMPARE(dialogs.Requests().first().kind, vask::FileDialogRequest::SaveFile);
    QCOMPARE(QFileInfo(dialogs.Requests().first().directory).fileName(), proposed);
    QCOMPARE(FilesIn(dir->path()), files);
    QCOMPARE(QFile(dir->filePath(QStringLiteral("s1_bg.png"))).size(), 1);
    for (const QString& file : files) {
        if (file != QStringLiteral("s1_bg.png"))
            QCOMPARE(SizeOf(dir->filePath(file)), size);
    }
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(application::LatestPathOutputImage),
             dir->path() + QLatin1Char('/') + latest);
    QCOMPARE(Doc().CurrentTimeTableIndex(), table);
    QVERIFY(!Doc().IsModified());
}

void TestPictureCommands::cancelledDialogWritesNothing() {
    const QString latest = PPrefInfo::Instance().LatestFilePath(application::LatestPathOutputImage);
    lumotest::FileDialogAnswers dialogs; // every dialog cancelled
    lumotest::MessageBoxRecorder boxes;
    for (const QString& id : {application::ShortcutMenuOutputJpeg, application::ShortcutMenuSeparateOutputPng})
        Trigger(id);
    QCOMPARE(dialogs.Requests().size(), 2);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(FilesIn(dir->path()), QStringList());
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(application::LatestPathOutputImage), latest);
}

// A picture that cannot be written is named in a message; the separated command stops after the
// first layer fails.
void TestPictureCommands::unwritablePictureIsNamed_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("failed");
    QTest::newRow("png") << application::ShortcutMenuOutputPng << "pic.png"
                         << "pic.png";
    QTest::newRow("separated layers") << application::ShortcutMenuSeparateOutputPng << "pic.png"
                                      << "pic_bg.png";
}

void TestPictureCommands::unwritablePictureIsNamed() {
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QString, failed);
    // A file where the folder should be: no user, however privileged, can write below it.
    const QString blocked = dir->filePath(QStringLiteral("blocked"));
    QVERIFY(Touch(blocked));
    lumotest::FileDialogAnswers dialogs({{blocked + QLatin1Char('/') + answer}});
    lumotest::MessageBoxRecorder boxes;
    Trigger(command);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.Requests().first().icon, vask::MessageIcon::Critical);
    QVERIFY2(boxes.LastText().contains(vask::Tr(QStringLiteral("MsgFileOpenErr"))), qPrintable(boxes.LastText()));
    QVERIFY2(boxes.LastText().endsWith(blocked + QLatin1Char('/') + failed), qPrintable(boxes.LastText()));
    QCOMPARE(FilesIn(dir->path()), QStringList{QStringLiteral("blocked")});
    QVERIFY(!Doc().IsModified());
}

// A chosen folder where no folder can be made (a file stands there): the command says so under its
// own title and writes nothing; the file is left alone.
void TestPictureCommands::folderThatCannotBeMadeStopsTheCommand() {
    const QString blocked = dir->filePath(QStringLiteral("blocked"));
    QVERIFY(Touch(blocked));
    lumotest::FileDialogAnswers dialogs({{blocked}});
    lumotest::MessageBoxRecorder boxes;
    Trigger(application::ShortcutMenuOutputPngSec3L);
    QCOMPARE(dialogs.Requests().first().kind, vask::FileDialogRequest::Directory);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgMakeDirErr")));
    QCOMPARE(boxes.LastTitle(), vask::Tr(QStringLiteral("MenuOutputPngSec3L")));
    QCOMPARE(FilesIn(dir->path()), QStringList{QStringLiteral("blocked")});
    QCOMPARE(QFile(blocked).size(), 1);
    QVERIFY(!Doc().IsModified());
}

// Taller than 32768 pixels: a folder is asked for, the parts land numbered in the command's own
// child folder, none taller than the limit and together the whole picture; a second run asks before
// it replaces them, and No keeps them.
void TestPictureCommands::tallTableGoesIntoAFolder() {
    // A memo that reaches far below the rows.
    const int memoHeight = OutputImage::MaxImageHeight / static_cast<int>(CommandScale) + 200;
    vask::PLumoMemoInfo memo;
    QImage layer(8, memoHeight, vask::PLumoMemoInfo::Layer::Format);
    layer.fill(Qt::blue);
    memo.layers.append({layer, true, 100});
    Doc().SetCellMemo(vask::ActionFieldId, 0, 0, 30, 0, memo);
    Doc().SetModified(false);
    const QSize size = ContinuousSize();
    QVERIFY(size.height() > OutputImage::MaxImageHeight);
    QVERIFY(size.height() <= 2 * OutputImage::MaxImageHeight - 1000);

    lumotest::FileDialogAnswers dialogs({{dir->path()}, {dir->path()}});
    lumotest::MessageBoxRecorder boxes(vask::NoButtonAnswer);
    Trigger(application::ShortcutMenuOutputJpeg);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(dialogs.Requests().first().kind, vask::FileDialogRequest::Directory);
    const QString folder = dir->filePath(QStringLiteral("s01c002_t_JPEG"));
    QCOMPARE(FilesIn(dir->path()), QStringList{QStringLiteral("s01c002_t_JPEG")});
    const QStringList parts{QStringLiteral("s01c002_t_0001.jpg"), QStringLiteral("s01c002_t_0002.jpg")};
    QCOMPARE(FilesIn(folder), parts);
    const QSize first = SizeOf(folder + QLatin1Char('/') + parts.at(0));
    const QSize second = SizeOf(folder + QLatin1Char('/') + parts.at(1));
    QCOMPARE(first.width(), size.width());
    QCOMPARE(second.width(), size.width());
    QVERIFY(first.height() <= OutputImage::MaxImageHeight);
    QVERIFY(second.height() <= OutputImage::MaxImageHeight);
    // The later part repeats the headings but not the header block.
    QVERIFY(first.height() + second.height() > size.height() - first.height() / 10);
    QCOMPARE(PPrefInfo::Instance().LatestFilePath(application::LatestPathOutputImage), dir->path() + QLatin1Char('/'));

    Trigger(application::ShortcutMenuOutputJpeg);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgOverwriteDir")));
    QCOMPARE(FilesIn(folder), parts);
    QCOMPARE(SizeOf(folder + QLatin1Char('/') + parts.at(0)), first);
    QVERIFY(!Doc().IsModified());
}

// With pictures on save: the chosen kind lands in its folder beside the project, named after the
// project (up to its first dot) and the cut; a second save replaces the folder without a question.
void TestPictureCommands::saveWritesThePicturesBesideTheProject_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("continuous jpeg") << 0 << "proj_s01c002_t_JPEG" << QStringList{"proj_s01c002_t.jpg"};
    QTest::newRow("six-second png pages")
        << 6 << "proj_s01c002_t_PNG" << QStringList{"proj_s01c002_t_0001.png", "proj_s01c002_t_0002.png"};
    QTest::newRow("continuous layers") << 8 << "proj_s01c002_t_PNG_SEP"
                                       << QStringList{"proj_s01c002_t_bg.png", "proj_s01c002_t_input.png"};
    // Only an edited app.ini holds such a value.
    QTest::newRow("type out of range") << 12 << "proj_s01c002_t_JPEG" << QStringList{"proj_s01c002_t.jpg"};
}

void TestPictureCommands::saveWritesThePicturesBesideTheProject() {
    QFETCH(int, type);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(application::AppOutputImageWhenSaving, true);
    prefs.SetValue(application::AppOutputImageTypeWhenSaving, type);
    const QString project = dir->filePath(QStringLiteral("proj.v2.lumo"));
    Doc().SetModified(true);

    lumotest::FileDialogAnswers dialogs({{project}});
    lumotest::MessageBoxRecorder boxes;
    Trigger(application::ShortcutMenuSaveAsProject);
    QCOMPARE(boxes.Count(), 0);
    QVERIFY(QFileInfo(project).size() > 0);
    QVERIFY(!Doc().IsModified());
    QCOMPARE(FilesIn(dir->path()), (QStringList{QStringLiteral("proj.v2.lumo"), folder}));
    const QString out = dir->filePath(folder);
    QCOMPARE(FilesIn(out), files);
    if (type != 6) {
        for (const QString& file : files)
            QCOMPARE(SizeOf(out + QLatin1Char('/') + file), ContinuousSize());
    } else {
        // A three-times A3 page, one slice wide.
        for (const QString& file : files)
            QCOMPARE(SizeOf(out + QLatin1Char('/') + file).height(), 3 * 1556);
    }

    QVERIFY(Touch(out + QStringLiteral("/stale.txt")));
    Doc().SetModified(true);
    Trigger(application::ShortcutMenuSaveProject);
    QCOMPARE(boxes.Count(), 0);
    QCOMPARE(FilesIn(out), files);
}

// Pictures that cannot be written cost nothing of the save: the project is on disk and the sheet is
// saved; the user is told.
void TestPictureCommands::failedPicturesKeepTheSavedProject() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(application::AppOutputImageWhenSaving, true);
    prefs.SetValue(application::AppOutputImageTypeWhenSaving, 0);
    // A table name too long for a folder entry.
    const QString name(240, QLatin1Char('n'));
    Doc().SetTimeTableName(name);
    Doc().SetModified(true);
    const QString project = dir->filePath(QStringLiteral("proj.lumo"));

    lumotest::FileDialogAnswers dialogs({{project}});
    lumotest::MessageBoxRecorder boxes;
    Trigger(application::ShortcutMenuSaveAsProject);
    QCOMPARE(boxes.Count(), 1);
    QCOMPARE(boxes.LastText(), vask::Tr(QStringLiteral("MsgMakeDirErr")));
    QCOMPARE(FilesIn(dir->path()), QStringList{QStringLiteral("proj.lumo")});
    QVERIFY(!Doc().IsModified());
    QVERIFY(QFile(project).open(QIODevice::ReadOnly));
    QFile saved(project);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(name.toUtf8()));
}

LUMO_TEST_MAIN(TestPictureCommands)
#include "tst_picture_commands.moc"
