/*
 * Checks the helpers that build and read names: default track names and their way back to an
 * index, case folding, scene and cut names, camera work labels, the exchange file path and image
 * tags in text. Most tests are tables of inputs and expected texts run through one short body.
 * DefaultTrackName and DefaultNameIndex are inverse to each other within the slots of a field, so
 * a change to one needs the same change in the other.
 */
#include "common/test_main.h"
#include "model/camera_work_table.h"
#include "model/exchange_path.h"
#include "model/image_tags.h"
#include "model/sheet_names.h"
#include "model/track_names.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace vask;

class TestNames : public QObject {
    Q_OBJECT

private slots:
    void defaultTrackName_data();
    void defaultTrackName();
    void defaultNameIndex_data();
    void defaultNameIndex();
    void caseFoldedTrackName_data();
    void caseFoldedTrackName();
    void sceneCutNames_data();
    void sceneCutNames();
    void cameraWorkLabel();
    void exchangePathIsWritableAndMade();
    void imageTags_data();
    void imageTags();
};

void TestNames::defaultTrackName_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("name");

    // Plain literals can fill QString columns, because Qt Test converts them to QString when they
    // are streamed.
    QTest::newRow("ACTION 0") << 0 << 0 << false << "A";
    QTest::newRow("ACTION 25") << 0 << 25 << false << "Z";
    QTest::newRow("ACTION 26") << 0 << 26 << false << "AA";
    QTest::newRow("ACTION 27 ignores the flag") << 0 << 27 << false << "AB";
    QTest::newRow("ACTION 51") << 0 << 51 << true << "AZ";
    // After Z the names run on with two letters. For 52, 52 - 26 = 26 gives 26 / 26 = 1 for B and
    // remainder 0 for A; for 99, 73 gives 2 for C and remainder 21 for V.
    QTest::newRow("ACTION 52") << 0 << 52 << true << "BA";
    QTest::newRow("ACTION 99") << 0 << 99 << true << "CV";
    QTest::newRow("CELL 27 lower case") << 4 << 27 << false << "ab";
    QTest::newRow("CELL 27 upper case") << 4 << 27 << true << "AB";
    QTest::newRow("CELL 0 lower case") << 4 << 0 << false << "a";
    QTest::newRow("SOUND 0") << 3 << 0 << false << "S1";
    QTest::newRow("SOUND 0 upper") << 3 << 0 << true << "S1";
    QTest::newRow("CAMERA 1") << 5 << 1 << true << "2";
    // Fields 1 and 2 have no default name, and an unknown id gets the same empty text instead of
    // an error.
    QTest::newRow("field 1") << 1 << 0 << true << "";
    QTest::newRow("field 2") << 2 << 0 << false << "";
    QTest::newRow("unknown field") << 8 << 0 << false << "";
}

void TestNames::defaultTrackName() {
    QFETCH(int, field);
    QFETCH(int, index);
    QFETCH(bool, upperCase);
    QFETCH(QString, name);
    QCOMPARE(DefaultTrackName(field, index, upperCase), name);
}

void TestNames::defaultNameIndex_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");

    // The comparison is exact in case. With the flag off the CELL defaults are lower case, so A
    // counts as a name of the user's own and gives -1.
    QTest::newRow("CELL A with the flag off") << 4 << false << "A" << -1;
    QTest::newRow("CELL A with the flag on") << 4 << true << "A" << 0;
    QTest::newRow("CELL a with the flag off") << 4 << false << "a" << 0;
    QTest::newRow("ACTION AA") << 0 << false << "AA" << 26;
    QTest::newRow("ACTION lower case") << 0 << false << "a" << -1;
    QTest::newRow("ACTION CV is the last slot") << 0 << false << "CV" << 99;
    // CW would be index 26 + 2 * 26 + 22 = 100, while the slots of ACTION end at 99. SOUND ends at
    // S8, index 7, in the same way.
    QTest::newRow("ACTION CW is past the last slot") << 0 << false << "CW" << -1;
    QTest::newRow("SOUND S8") << 3 << false << "S8" << 7;
    QTest::newRow("SOUND S9 past the last slot") << 3 << false << "S9" << -1;
    QTest::newRow("CAMERA 2") << 5 << false << "2" << 1;
    QTest::newRow("own name") << 0 << false << "X1" << -1;
    // The empty text is the default name in field 1, so it is found at index 0 and not reported as
    // missing.
    QTest::newRow("empty name in field 1") << 1 << false << "" << 0;
}

void TestNames::defaultNameIndex() {
    QFETCH(int, field);
    QFETCH(bool, upperCase);
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(DefaultNameIndex(field, upperCase, name), index);
}

void TestNames::caseFoldedTrackName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("folded");

    QTest::newRow("AB flag off") << "AB" << false << "ab";
    QTest::newRow("S1 flag off") << "S1" << false << "s1";
    // A name with a lower-case letter in it is left as typed; lowering applies to names whose
    // letters are all capitals.
    QTest::newRow("Ab flag off unchanged") << "Ab" << false << "Ab";
    QTest::newRow("AB flag on unchanged") << "AB" << true << "AB";
    QTest::newRow("digits only") << "12" << false << "12";
}

void TestNames::caseFoldedTrackName() {
    QFETCH(QString, name);
    QFETCH(bool, upperCase);
    QFETCH(QString, folded);
    QCOMPARE(CaseFoldedTrackName(name, upperCase), folded);
}

void TestNames::sceneCutNames_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("padded");

    QTest::newRow("1, 5") << "1"
                          << "5"
                          << "s1c5"
                          << "s01c005";
    // Padding fills the scene to two digits and the cut to three but never cuts a longer text: 123
    // stays whole while 45 becomes 045.
    QTest::newRow("123, 45 longer scene kept") << "123"
                                               << "45"
                                               << "s123c45"
                                               << "s123c045";
    // Empty parts are padded as well and come out as zeros, whereas the plain form keeps just the
    // letters s and c.
    QTest::newRow("empty") << ""
                           << ""
                           << "sc"
                           << "s00c000";
    QTest::newRow("cut 1234") << "12"
                              << "1234"
                              << "s12c1234"
                              << "s12c1234";
}

void TestNames::sceneCutNames() {
    QFETCH(QString, scene);
    QFETCH(QString, cut);
    QFETCH(QString, plain);
    QFETCH(QString, padded);
    QCOMPARE(SceneCutName(scene, cut), plain);
    QCOMPARE(PaddedSceneCutName(scene, cut), padded);
}

void TestNames::cameraWorkLabel() {
    QCOMPARE(CameraWorkLabel(70, false), QStringLiteral("Strobo1"));
    // The Japanese part is decoded from the literal's bytes, so this file has to stay in UTF-8.
    QCOMPARE(CameraWorkLabel(0, true), QString::fromUtf8("FI (フェードイン)"));
}

void TestNames::exchangePathIsWritableAndMade() {
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = dataFolder + QStringLiteral("/Temp/ExchangeDigitalTimeSheet");
    // The folder is removed first so that ExchangeXdtsPath has to create it. The call deletes
    // everything inside, so the path must stay limited to this one sub-folder.
    QDir(folder).removeRecursively();

    const QString path = ExchangeXdtsPath();
    QCOMPARE(path, folder + QStringLiteral("/animation.xdts"));
    QVERIFY(QFileInfo(path).isAbsolute());
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo(folder).isWritable());
    QCOMPARE(ExchangeXdtsPath(), path); // an existing folder is fine too
}

void TestNames::imageTags_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("two tags in order") << "see @image<cut1.png> and @image<b.jpg>."
                                       << QStringList{"@image<cut1.png>", "@image<b.jpg>"}
                                       << QStringList{"cut1.png", "b.jpg"};
    // A name may span lines: the tag runs to the closing bracket, and the line break stays in both
    // results.
    QTest::newRow("name across a line break")
        << "@image<my\nfile.png>" << QStringList{"@image<my\nfile.png>"} << QStringList{"my\nfile.png"};
    QTest::newRow("tag without its close is not found") << "@image<a.png" << QStringList{} << QStringList{};
    QTest::newRow("url tags are not images") << "@url<x> @image<y>" << QStringList{"@image<y>"} << QStringList{"y"};
    // An empty name still yields an entry, which keeps the lists of tags and names the same
    // length.
    QTest::newRow("empty name") << "@image<>" << QStringList{"@image<>"} << QStringList{""};
    QTest::newRow("upper case is no tag") << "@Image<a>" << QStringList{} << QStringList{};
    // The tag starts at the first opening marker and ends at the first closing bracket, so there
    // is one tag. The marker is then removed wherever it occurs, which leaves a and b joined as
    // ab.
    QTest::newRow("nested open inside a name is removed")
        << "@image<a@image<b>" << QStringList{"@image<a@image<b>"} << QStringList{"ab"};
    QTest::newRow("no text") << "" << QStringList{} << QStringList{};
}

void TestNames::imageTags() {
    QFETCH(QString, text);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, names);
    QCOMPARE(ImageTagsInText(text), tags);
    QCOMPARE(ImageNamesInText(text), names);
}

LUMO_TEST_MAIN(TestNames)
#include "tst_names.moc"
