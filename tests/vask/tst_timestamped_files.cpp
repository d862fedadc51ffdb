/*
 * Tests the helpers that build time-stamped file names, list files by extension, prune old
 * autosaves, create folders and locate the folders of the program and the user. QtTest runs init()
 * before each test function and each data row, so a test starts with a fresh, empty temporary
 * folder in tempDir. The file tests fill that folder with empty files, call a vask function and
 * compare the names it returns or leaves on disk. Two tests change state of the whole process, the
 * working folder and the test mode of QStandardPaths, and put it back before they end.
 */
#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/files/pfolders.h"
#include "core/files/ptimestamped_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

// Creates an empty file, or empties an existing one; the parent folder must already be there.
// QVERIFY2 returns only from this helper, so after a failure the calling test is marked as failed
// but runs on.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// For comparisons where the order of a folder listing is not part of what is checked.
QStringList Sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

// Stamps of the form TimestampedFilePath writes, one millisecond apart, oldest first.
QString Stamp(int i) {
    // The fixed width makes text order equal time order: 0 gives 20260102030405000 and 21 gives
    // 20260102030405021.
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)).addMSecs(i).toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

} // namespace

// Time-stamped file names, listing files by extension, pruning old autosaves, and the folders
// of the program.
class TestTimestampedFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void timestampedPath_data();
    void timestampedPath();
    void listFiles();
    void listFilesSkipsLinkLoops();
    void pruning_data();
    void pruning();
    void pruningLeavesEverythingElse();
    void emptyFolderPathTouchesNothing();
    void ensureDirs();
    void programFolders();
    void userDocumentsFolder_data();
    void userDocumentsFolder();

private:
    // Owns the folder of the current test; replacing it deletes the previous folder with its
    // contents. It is null until init() has run, and PathOf dereferences it.
    std::unique_ptr<QTemporaryDir> tempDir;
    QString PathOf(const QString& name) const { return tempDir->filePath(name); }
};

void TestTimestampedFiles::init() {
    tempDir = std::make_unique<QTemporaryDir>();
    // When init() fails, QtTest skips the test function, so no test runs on an invalid folder.
    QVERIFY(tempDir->isValid());
}

void TestTimestampedFiles::timestampedPath_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("namePrefix");
    QTest::newRow("no prefix") << ""
                               << "";
    QTest::newRow("plain prefix") << "S01C002"
                                  << "S01C002_";
    // The slashes become underscores while the dots stay, because ".." climbs a folder only as a
    // whole path component.
    QTest::newRow("slash cannot leave the folder") << "S01/../../C002"
                                                   << "S01_.._.._C002_";
    QTest::newRow("backslash") << "..\\x"
                               << ".._x_";
    QTest::newRow("characters Windows forbids") << "a<b>c:d\"e|f?g*h"
                                                << "a_b_c_d_e_f_g_h_";
    QTest::newRow("control character") << "a\tb"
                                       << "a_b_";
    QTest::newRow("Japanese stays") << QStringLiteral("シーン1") << QStringLiteral("シーン1_");
}

void TestTimestampedFiles::timestampedPath() {
    QFETCH(QString, prefix);
    QFETCH(QString, namePrefix);
    const QString folder = tempDir->path();
    // Two clock readings bracket the call, each widened by a millisecond, so the stamp can be
    // checked without knowing the exact moment it was taken.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const QString path = vask::TimestampedFilePath(folder, prefix, QStringLiteral("lumo"));
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    QVERIFY2(path.startsWith(folder + QLatin1Char('/') + namePrefix), qPrintable(path));
    // The 1 skips the slash after the folder. What remains must be the stamp and the extension,
    // such as 20260102030405000.lumo.
    const QString rest = path.mid(folder.size() + 1 + namePrefix.size());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^(\\d{17})\\.lumo$")).match(rest);
    QVERIFY2(match.hasMatch(), qPrintable(path));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMddhhmmsszzz"));
    QVERIFY(stamp >= before && stamp <= after);
    // The file must lie directly in the folder; a separator surviving from the prefix would change
    // the parent path.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

void TestTimestampedFiles::listFiles() {
    QDir dir(tempDir->path());
    QVERIFY(dir.mkpath(QStringLiteral("sub/deeper")));
    Touch(PathOf(QStringLiteral("a.png")));
    Touch(PathOf(QStringLiteral("b.jpg")));
    Touch(PathOf(QStringLiteral("c.txt")));
    Touch(PathOf(QStringLiteral("sub/d.png")));
    Touch(PathOf(QStringLiteral("sub/deeper/e.jpg")));
    // The link has a matching extension but is missing from both expected lists: links to files
    // are not reported.
    QVERIFY(QFile::link(PathOf(QStringLiteral("a.png")), PathOf(QStringLiteral("link.png"))));
    const QString root = tempDir->path();
    const QStringList extensions{QStringLiteral("png"), QStringLiteral("jpg")};

    QCOMPARE(Sorted(vask::ListFilesWithExtensions(root, extensions, false)),
             (QStringList{root + "/a.png", root + "/b.jpg"}));
    const QStringList all = vask::ListFilesWithExtensions(root, extensions, true);
    QCOMPARE(Sorted(all),
             (QStringList{root + "/a.png", root + "/b.jpg", root + "/sub/d.png", root + "/sub/deeper/e.jpg"}));
    // The folder's own files come before those of its subfolders.
    QVERIFY(all.indexOf(root + "/sub/d.png") > all.indexOf(root + "/a.png"));
    QVERIFY(vask::ListFilesWithExtensions(PathOf(QStringLiteral("missing")), extensions, true).isEmpty());
}

void TestTimestampedFiles::listFilesSkipsLinkLoops() {
    QVERIFY(QDir(tempDir->path()).mkpath(QStringLiteral("sub")));
    Touch(PathOf(QStringLiteral("sub/a.lumo")));
    // The link leads back to the root. Following it would find the same file again as
    // sub/back/sub/a.lumo, so the single expected result shows that linked folders are not
    // entered.
    QVERIFY(QFile::link(tempDir->path(), PathOf(QStringLiteral("sub/back"))));
    QCOMPARE(vask::ListFilesWithExtensions(tempDir->path(), {QStringLiteral("lumo")}, true),
             QStringList{PathOf(QStringLiteral("sub/a.lumo"))});
}

void TestTimestampedFiles::pruning_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("deleted");
    QTest::newRow("22 files keep 20: the 2 oldest go") << 22 << 20 << 2;
    QTest::newRow("21 files keep 20") << 21 << 20 << 1;
    QTest::newRow("exactly 20 stay") << 20 << 20 << 0;
    QTest::newRow("fewer than the limit") << 3 << 20 << 0;
    QTest::newRow("keep 0 deletes all") << 4 << 0 << 4;
    // Here 4 - (-2) would ask for 6 deletions out of 4 files, so the count has to stop at the
    // files there are.
    QTest::newRow("negative keep deletes all, no more") << 4 << -2 << 4;
}

void TestTimestampedFiles::pruning() {
    QFETCH(int, files);
    QFETCH(int, keep);
    QFETCH(int, deleted);
    // Created newest first, with different prefixes, so neither creation order nor the prefix
    // decides which go.
    QStringList oldestFirst;
    for (int i = files - 1; i >= 0; --i) {
        // With 22 files and 20 to keep, stamps 0 and 1 must go, one "aa" and one "zz" file.
        // Sorting by the whole name would pick the "aa" files with stamps 0 and 2 instead.
        const QString name =
            QStringLiteral("%1_%2.lumo").arg(i % 2 ? QStringLiteral("zz") : QStringLiteral("aa"), Stamp(i));
        Touch(PathOf(name));
        oldestFirst.prepend(name);
    }
    vask::DeleteOldTimestampedFiles(tempDir->path(), QStringLiteral("lumo"), keep);
    // Skipping the first entries of the oldest-first list leaves the expected survivors; when the
    // number deleted equals the number of files, the list is empty.
    QCOMPARE(Sorted(QDir(tempDir->path()).entryList(QDir::Files)), Sorted(oldestFirst.mid(deleted)));
}

void TestTimestampedFiles::pruningLeavesEverythingElse() {
    QDir dir(tempDir->path());
    QVERIFY(dir.mkpath(QStringLiteral("sub")));
    QStringList autosaves;
    for (int i = 0; i < 22; ++i) {
        autosaves.append(QStringLiteral("%1.lumo").arg(Stamp(i)));
        Touch(PathOf(autosaves.last()));
    }
    // Older stamps, but another extension or another folder.
    const QStringList others{QStringLiteral("20000101000000000.txt"), QStringLiteral("20000101000000000.lumo.bak"),
                             QStringLiteral("sub/20000101000000000.lumo")};
    // Stamps from 2000 sort before those from 2026, so these files would be the first to go if
    // they were counted.
    for (const QString& name : others) {
        Touch(PathOf(name));
    }
    vask::DeleteOldTimestampedFiles(tempDir->path(), QStringLiteral("lumo"), 20);

    // entryList does not descend into subfolders, so the file in "sub" needs its own check below.
    QCOMPARE(Sorted(dir.entryList(QDir::Files)), Sorted(autosaves.mid(2) + QStringList{others.at(0), others.at(1)}));
    QVERIFY(QFile::exists(PathOf(others.at(2))));
}

void TestTimestampedFiles::emptyFolderPathTouchesNothing() {
    // An empty folder must not stand for the working folder: its files are nobody's autosaves.
    for (int i = 0; i < 3; ++i) {
        Touch(PathOf(QStringLiteral("cut_%1.lumo").arg(Stamp(i))));
    }
    const QString previous = QDir::currentPath();
    // QDir treats an empty path as the working folder, so the working folder is pointed at files
    // that would match.
    QVERIFY(QDir::setCurrent(tempDir->path()));
    const QStringList listed = vask::ListFilesWithExtensions(QString(), {QStringLiteral("lumo")}, true);
    // Keeping 0 is the harshest case: if the empty path were taken for the working folder, the
    // three files would be gone.
    vask::DeleteOldTimestampedFiles(QString(), QStringLiteral("lumo"), 0);
    // Restored before the checks, because a failing check returns at once and would leave later
    // tests in a temporary folder.
    QDir::setCurrent(previous);
    QVERIFY(listed.isEmpty());
    QCOMPARE(QDir(tempDir->path()).entryList(QDir::Files).size(), 3);
}

void TestTimestampedFiles::ensureDirs() {
    const QString nested = PathOf(QStringLiteral("a/b/c"));
    vask::EnsureDirExists(nested);
    QVERIFY(QFileInfo(nested).isDir());

    // A file in the way is left alone.
    Touch(PathOf(QStringLiteral("file")));
    vask::EnsureDirExists(PathOf(QStringLiteral("file")));
    QVERIFY(QFileInfo(PathOf(QStringLiteral("file"))).isFile());

    const QString inNewFolder = PathOf(QStringLiteral("x/y/project.lumo"));
    // Makes "x/y" but not the last path component, which names the file.
    vask::EnsureParentDirExists(inNewFolder);
    QVERIFY(QFileInfo(PathOf(QStringLiteral("x/y"))).isDir());
    QVERIFY(!QFileInfo::exists(inNewFolder));
}

void TestTimestampedFiles::programFolders() {
    QCOMPARE(vask::ApplicationDir(), QCoreApplication::applicationDirPath());
    QCOMPARE(vask::ResourcesDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
    const QString temp = vask::TempDirForApp();
    QCOMPARE(temp, QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName());
}

void TestTimestampedFiles::userDocumentsFolder_data() {
    // The line of ~/.config/user-dirs.dirs (no file when empty), the folders made in the home and
    // the one expected, relative to the home.
    QTest::addColumn<QString>("userDirs");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("expected");
    const QString papers = QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"");
    QTest::newRow("Documents") << QString() << QStringList{"Documents"} << "Documents";
    QTest::newRow("a home without Documents: the home") << QString() << QStringList() << "";
    QTest::newRow("the desktop's folder") << papers << QStringList{"Papers", "Documents"} << "Papers";
    QTest::newRow("the desktop's folder missing: the home, not Documents") << papers << QStringList{"Documents"} << "";
    QTest::newRow("the desktop names the home")
        << QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/\"") << QStringList{"Documents"} << "";
}

void TestTimestampedFiles::userDocumentsFolder() {
    QFETCH(QString, userDirs);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    const lumotest::ScopedHome home;
    QVERIFY(home.IsValid());
    for (const QString& folder : folders)
        QVERIFY(QDir().mkpath(home.FilePath(folder)));
    if (!userDirs.isEmpty()) {
        QVERIFY(QDir().mkpath(home.FilePath(".config")));
        // The file is closed and flushed when this block ends, before UserDocumentsDir is called.
        QFile file(home.FilePath(".config/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs.toUtf8() + "\n");
    }
    // Qt reads user-dirs.dirs only outside test mode; nothing here writes beside the home.
    QStandardPaths::setTestModeEnabled(false);
    // The guard also runs when the comparison fails and returns early. It is declared after home,
    // so test mode is back on before home is destroyed.
    const auto restore = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });
    QCOMPARE(vask::UserDocumentsDir(), expected.isEmpty() ? home.Path() : home.FilePath(expected));
}

// The moc output is included after this because the Q_OBJECT class is declared in a source file,
// not in a header.
LUMO_TEST_MAIN(TestTimestampedFiles)
#include "tst_timestamped_files.moc"
