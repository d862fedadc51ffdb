// The picture commands' names and folders: cleaned names keep the output folder a direct child of
// the chosen one, only that child is replaced, a link there is removed as a link, and a page
// command run through the dialog seams writes its pictures into that folder.

#include "app/print_commands.h"
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/gui/pmodal_seams.h"
#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/application_preferences.h"
#include "settings/application_texts.h"
#include "settings/command_ids.h"
#include "settings/pref_keys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

using namespace application;

namespace {

void NewSheet(const QString& tableName) {
    DocumentHolder::ResetDocument();
    vask::LumoDocument& document = *CurrentDocument();
    document.AddTimeTable(tableName, 0, -1, 24, 24, false);
    document.SetCurrentTimeTableIndex(0);
    document.SetDuration(4, 4);
    document.SetScene(QStringLiteral("01"));
    document.SetCut(QStringLiteral("002"));
}

bool Touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RegisterApplicationTexts();
        InitApplicationPreferences(QColor(Qt::gray));
    }
    void cleanup() {
        vask::SetFileDialogHandler({});
        DocumentHolder::ResetDocument();
    }

    void baseAndFolderNames_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "sheet1"
                               << "s01c002_sheet1";
        QTest::newRow("climbing name") << "../../x"
                                       << "s01c002_.._.._x";
        QTest::newRow("separators") << "a\\b:c"
                                    << "s01c002_a_b_c";
    }
    void baseAndFolderNames() {
        QFETCH(QString, table);
        QFETCH(QString, base);
        NewSheet(table);
        vask::PPrefInfo::Instance().ClearCurrentProject();
        QCOMPARE(OutputImageBaseName(), base);
        const QString folder = OutputImageFolderName(QStringLiteral("/d"), OutputImageBaseName(), PngKind);
        QCOMPARE(folder, QStringLiteral("/d/") + base + QStringLiteral("_PNG"));
        QCOMPARE(QFileInfo(folder).path(), QStringLiteral("/d"));
        QCOMPARE(OutputImageFolderName(QStringLiteral("/d"), base, JpegKind), QStringLiteral("/d/") + base + "_JPEG");
        QCOMPARE(OutputImageFolderName(QStringLiteral("/d"), base, 3), QStringLiteral("/d/") + base + "_PNG_SEP");
    }

    // A link in the output folder's place goes; what it points to stays.
    void linkIsRemovedAsALink() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(Touch(target + QStringLiteral("/sentinel")));
        const QString folder = dir.filePath(QStringLiteral("s01c002_t_PNG"));
        QVERIFY(QFile::link(target, folder));
        lumotest::MessageBoxRecorder yes(vask::YesButton);
        QVERIFY(ConfirmOverwriteDir(folder, QStringLiteral("title"), nullptr));
        QCOMPARE(yes.Count(), 1);
        QVERIFY(!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder));
        QVERIFY(QFile::exists(target + QStringLiteral("/sentinel")));
    }

    // No keeps the folder and stops; Yes empties it away.
    void overwriteAsksFirst() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("out_PNG"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(Touch(folder + QStringLiteral("/old.png")));
        {
            lumotest::MessageBoxRecorder no(vask::NoButtonAnswer);
            QVERIFY(!ConfirmOverwriteDir(folder, QStringLiteral("title"), nullptr));
            QVERIFY(QFile::exists(folder + QStringLiteral("/old.png")));
        }
        lumotest::MessageBoxRecorder yes(vask::YesButton);
        QVERIFY(ConfirmOverwriteDir(folder, QStringLiteral("title"), nullptr));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(ConfirmOverwriteDir(folder, QStringLiteral("title"), nullptr));
        QCOMPARE(yes.Count(), 1);
    }

    // A table named "../../x": the pictures land in the chosen folder's own child, nothing outside
    // is written or removed.
    void pageCommandStaysInTheChosenFolder() {
        NewSheet(QStringLiteral("../../x"));
        vask::PPrefInfo::Instance().ClearCurrentProject();
        QTemporaryDir root;
        const QString chosen = root.filePath(QStringLiteral("a/b"));
        QVERIFY(QDir().mkpath(chosen));
        QVERIFY(Touch(root.filePath(QStringLiteral("x_PNG"))));
        QVERIFY(Touch(root.filePath(QStringLiteral("sentinel"))));
        vask::SetFileDialogHandler([&](const vask::FileDialogRequest&) { return QStringList{chosen}; });
        lumotest::MessageBoxRecorder answers(vask::YesButton);
        RunOutputImageCommand(ShortcutMenuOutputPngSec6L, nullptr);
        const QString folder = chosen + QStringLiteral("/s01c002_.._.._x_PNG");
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{QStringLiteral("s01c002_.._.._x_0001.png"), QStringLiteral("s01c002_.._.._x_0002.png")}));
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("x_PNG"))));
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("sentinel"))));
        QCOMPARE(answers.Count(), 0);
    }

    // Each picture command writes its kind of picture (JPEG, PNG, or the two PNG layers) in its
    // layout: one long picture at the chosen path, or pages of three or six seconds, all in the
    // kind's folder below the chosen one. The picture sizes tell the layouts apart.
    void pictureCommandsWriteTheirKindAndLayout_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("alsoWritten");
        QTest::addColumn<QSize>("firstSize");
        const QSize longPicture(3273, 5247);
        const QSize threeSecondPage(3266, 4668);
        const QSize sixSecondPage(3280, 4668);
        QTest::newRow("JPEG, one picture") << ShortcutMenuOutputJpeg << "c.jpg" << QString() << longPicture;
        QTest::newRow("PNG layers, one picture") << ShortcutMenuSeparateOutputPng << "c_bg.png"
                                                 << "c_input.png" << longPicture;
        QTest::newRow("JPEG, three-second pages, auto")
            << ShortcutMenuOutputJpegSec3Auto << "s01c002_t_JPEG/s01c002_t_0001.jpg" << QString() << threeSecondPage;
        QTest::newRow("PNG, three-second pages, S")
            << ShortcutMenuOutputPngSec3S << "s01c002_t_PNG/s01c002_t_0001.png" << QString() << threeSecondPage;
        QTest::newRow("PNG, six-second pages, L")
            << ShortcutMenuOutputPngSec6L << "s01c002_t_PNG/s01c002_t_0001.png" << QString() << sixSecondPage;
        QTest::newRow("PNG layers, six-second pages, S")
            << ShortcutMenuSeparateOutputPngSec6S << "s01c002_t_PNG_SEP/s01c002_t_bg_0001.png"
            << "s01c002_t_PNG_SEP/s01c002_t_input_0001.png" << sixSecondPage;
    }
    void pictureCommandsWriteTheirKindAndLayout() {
        QFETCH(QString, command);
        QFETCH(QString, first);
        QFETCH(QString, alsoWritten);
        QFETCH(QSize, firstSize);
        NewSheet(QStringLiteral("t"));
        vask::PPrefInfo::Instance().ClearCurrentProject();
        QTemporaryDir root;
        vask::SetFileDialogHandler([&](const vask::FileDialogRequest& request) {
            if (request.kind == vask::FileDialogRequest::Directory)
                return QStringList{root.path()};
            const QString suffix =
                request.filter.contains(QLatin1String("jpg")) ? QStringLiteral("jpg") : QStringLiteral("png");
            return QStringList{root.filePath(QStringLiteral("c.") + suffix)};
        });
        lumotest::MessageBoxRecorder answers(vask::YesButton);
        RunOutputImageCommand(command, nullptr);
        QStringList written;
        QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            written << QDir(root.path()).relativeFilePath(it.next());
        written.sort();
        QVERIFY(!written.isEmpty());
        QCOMPARE(written.first(), first);
        if (!alsoWritten.isEmpty())
            QVERIFY(written.contains(alsoWritten));
        for (const QString& file : written)
            QCOMPARE(QFileInfo(file).path(), QFileInfo(first).path());
        QCOMPARE(QImageReader(root.filePath(first)).size(), firstSize);
        QCOMPARE(answers.Count(), 0);
    }
};

LUMO_TEST_MAIN(TestPrintCommands)
#include "tst_print_commands.moc"
