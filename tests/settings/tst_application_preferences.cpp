/*
 * Checks what the preferences hold after a program start, after a restart, and after stored data
 * that is missing, damaged or out of range. InitApplicationPreferences plays the start: a test
 * changes the PPrefInfo singleton or the files behind it, calls the function again as a restart
 * and reads the values back. The singleton outlives each test, so init() and cleanup() wipe the
 * data folder around every one of them. The readers of name lists and ten-key lists are also
 * called directly with made-up input, without going through the store.
 */
#include "common/scoped_environment.h"
#include "common/test_main.h"
#include "core/files/pfolders.h"
#include "core/prefs/pprefinfo.h"
#include "settings/application_preferences.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"

#include <QDir>
#include <QFile>
#include <QPen>
#include <QSettings>
#include <QTemporaryDir>

using vask::PPrefInfo;

namespace {

// Passed to every start in this file and expected back as AppStyleBasePaleColor. An odd value such
// as 11, 22, 33 shows that the argument was used, where black or a grey could come from somewhere
// else.
const QColor ButtonShadow(11, 22, 33);

// The folder is asked of the singleton on each call, so this belongs after a call of
// InitApplicationPreferences; init() sees to that for every test.
QString AppIniPath() {
    return PPrefInfo::Instance().DataDir() + QStringLiteral("/app.ini");
}

// Every test starts as a first start: no app.ini, no shortcut_key.ini.
void RemoveSettingsFiles() {
    // Removes the whole data folder, not just the two ini files, so anything else put there goes
    // too. The result is ignored, because a folder that does not exist is no failure here.
    QDir(PPrefInfo::Instance().DataDir()).removeRecursively();
}

// Builds a list with the same point in every place. A count of 0 gives an empty list.
QVariantList FilledList(int count, const QPoint& point) {
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        list.append(point);
    }
    return list;
}

// The stored value read back as the type it was registered with.
QVariant StoredValue(const PPrefInfo& prefs, const QString& key, int type) {
    // Each type goes through its own typed getter, so a comparison also covers the conversion that
    // getter makes. A type without a case gives an invalid QVariant, which equals no valid
    // default: a setting of a new type fails firstStartHoldsDefaults until its case is added here.
    switch (type) {
    case QMetaType::Bool:
        return prefs.BoolValue(key);
    case QMetaType::Int:
        return prefs.IntValue(key);
    case QMetaType::Double:
        return prefs.DoubleValue(key);
    case QMetaType::QString:
        return prefs.StringValue(key);
    case QMetaType::QStringList:
        return prefs.StringListValue(key);
    case QMetaType::QVariantList:
        return prefs.ListValue(key);
    case QMetaType::QPointF:
        return prefs.PointFValue(key);
    case QMetaType::QColor:
        return prefs.ColorValue(key);
    default:
        return QVariant();
    }
}

// QVERIFY leaves only the function it stands in. When the file cannot be opened the failure is
// recorded, but the calling test runs on with its next line. The bytes are on disk once this
// returns, as the QFile closes in its destructor.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init() and cleanup() around each
// test function and, for those with a _data slot, around each row. A row therefore never sees what
// the row before it stored.
class TestApplicationPreferences : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstStartHoldsDefaults();
    void settingsAfterAppIniRoundTrip_data();
    void settingsAfterAppIniRoundTrip();
    void backgroundAlwaysHalfTransparent();
    void styleColorsAndPens();
    void inputHistoryKinds();
    void latestPaths_data();
    void latestPaths();
    void namesFromText_data();
    void namesFromText();
    void namesFile();
    void namesFileThatCannotBeRead();
    void namesFileReadAgainAtStart();
    void tenKeyDefaults();
    void tenKeyPositionsFromStoredList_data();
    void tenKeyPositionsFromStoredList();
    void tenKeyTextsFromStoredList_data();
    void tenKeyTextsFromStoredList();
    void tenKeyReset();

private:
    // One folder for the whole run, not emptied between tests. The tests keep apart by using
    // different file names, and missing.txt must never be written, since namesFileThatCannotBeRead
    // relies on its absence.
    QTemporaryDir dir;
};

// Starts twice on purpose. The first start sets up the singleton, which names the folder to
// remove; the second finds no files and so replaces whatever the test before left in memory. With
// the removal alone, old values would stay in the singleton.
void TestApplicationPreferences::init() {
    QVERIFY(dir.isValid());
    application::InitApplicationPreferences(ButtonShadow);
    RemoveSettingsFiles();
    application::InitApplicationPreferences(ButtonShadow);
}

// Runs after a failed test as well, so a failure leaves no settings files for the next one or for
// a later run.
void TestApplicationPreferences::cleanup() {
    RemoveSettingsFiles();
}

// Compares the store with the table of defaults entry by entry, then pins some values as plain
// numbers. The loop alone would still pass if a default were changed by mistake, because both
// sides would change together.
void TestApplicationPreferences::firstStartHoldsDefaults() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    const QMap<QString, vask::PrefEntry> defaults = application::DefaultAppSettings();
    // The sheet program's 39 and the news feed's address.
    QCOMPARE(defaults.size(), 40);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        // These entries are left out of the general comparison: styleColorsAndPens looks at style
        // colours and pens, for which StoredValue has no pen case, and the names are checked on
        // their own below.
        if (it.key().startsWith(QLatin1String("AppStyle")) || it.key() == application::AppSoundCharaNames) {
            continue;
        }
        // The default must really have the type it is registered with, since the next line picks
        // the getter by that type. The key is given as the message because a failure inside a loop
        // would not tell which setting it was.
        QVERIFY2(it->value.userType() == it->type, qPrintable(it.key()));
        QVERIFY2(StoredValue(prefs, it.key(), it->type) == it->value, qPrintable(it.key()));
    }
    QCOMPARE(prefs.IntValue(application::AppPageCntType), 2);
    QCOMPARE(prefs.IntValue(application::AppTimeTablePerScale), 100);
    QCOMPARE(prefs.BoolValue(application::AppIsImportAction), true);
    QCOMPARE(prefs.BoolValue(application::AppIsReceiveClipStudioUpdate), true);
    QCOMPARE(prefs.IntValue(application::AppAutosaveInterval), 5);
    QCOMPARE(prefs.PointFValue(application::AppCameraEndAnchorPoint), QPointF(1150.0, 700.0));
    QCOMPARE(prefs.IntValue(application::AppDiffBetweenClipAndAeTopSidePixel), 224);
    QCOMPARE(prefs.ColorValue(application::AppMemoPenColor), QColor(Qt::black));
    QCOMPARE(prefs.IntValue(application::AppMemoFontSize), 15);
    QCOMPARE(prefs.StringListValue(application::AppSoundCharaNames), QStringList());
    // The model's and the store's own settings are there too.
    QCOMPARE(prefs.IntValue(application::AppDefaultHeadDummyKomasNum), 24);
    QCOMPARE(prefs.BoolValue(application::AppIsAutoSave), true);
    // The exact count fails on any shortcut added or removed, so the number has to be changed
    // together with the table of shortcuts.
    QCOMPARE(prefs.Shortcuts().size(), 205);
}

// The "saved" column tells the two kinds of setting apart: true means the changed value comes back
// after a restart, false means the start puts the default back although the change was made before
// saving.
void TestApplicationPreferences::settingsAfterAppIniRoundTrip_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("bool") << QString(application::AppIsOnionSkin) << QVariant(true) << true;
    QTest::newRow("int") << QString(application::AppTimeTablePerScale) << QVariant(150) << true;
    // 1.5e12 is far above the 32-bit limit of about 2.1e9, so the row fails if the value passes
    // through an int on its way.
    QTest::newRow("double") << QString(application::AppAdvertisementDateTime) << QVariant(1.5e12) << true;
    // A fraction and a negative coordinate, both exact in binary, so the comparison needs no
    // tolerance.
    QTest::newRow("point") << QString(application::AppCameraStartAnchorPoint) << QVariant(QPointF(10.5, -3.25)) << true;
    QTest::newRow("colour") << QString(application::AppMemoPenColor) << QVariant(QColor(1, 2, 3)) << true;
    QTest::newRow("ten-key positions") << QString(application::AppTenKeyButtonPositions)
                                       << QVariant(FilledList(application::TenKeyButtonCount, QPoint(3, 6))) << true;
    QTest::newRow("receiving is on at every start")
        << QString(application::AppIsReceiveClipStudioUpdate) << QVariant(false) << false;
    QTest::newRow("search word forgotten") << QString(application::AppSearchWord) << QVariant(QString("A")) << false;
    QTest::newRow("hidden CELL forgotten") << QString(application::AppIsHideCellField) << QVariant(true) << false;
    QTest::newRow("captions always defaults")
        << QString(application::AppTenKeyButtonTexts) << QVariant(QVariantList{QString("X")}) << false;
}

void TestApplicationPreferences::settingsAfterAppIniRoundTrip() {
    QFETCH(QString, key);
    QFETCH(QVariant, changed);
    QFETCH(bool, saved);
    PPrefInfo& prefs = PPrefInfo::Instance();
    // Taken from the table of defaults, not from the store, so it is what a value that is not kept
    // must return to. Its type also chooses the getter at the end.
    const QVariant before = application::DefaultAppSettings().value(key).value;
    prefs.SetValue(key, changed);
    QVERIFY(prefs.SaveAppIni({}));

    // The restart: the singleton still holds the changed value at this point, and only this call
    // can replace it by what was saved or by the default.
    application::InitApplicationPreferences(ButtonShadow);
    const QVariant after = saved ? changed : before;
    QCOMPARE(StoredValue(prefs, key, before.userType()), after);
}

// The alpha is 128 whatever is stored, while red, green and blue come from the file when it holds
// a usable colour. The opaque 10, 20, 30, 255 is read as 10, 20, 30, 128, and text that is no
// colour gives the default 212, 243, 240, 128.
void TestApplicationPreferences::backgroundAlwaysHalfTransparent() {
    QCOMPARE(PPrefInfo::Instance().ColorValue(application::AppBackgoundColor), QColor(212, 243, 240, 128));
    {
        // The block matters: QSettings writes its changes out when it is destroyed, which must
        // happen before the next start reads the file.
        QSettings ini(AppIniPath(), QSettings::IniFormat);
        ini.setValue(application::AppBackgoundColor, QColor(10, 20, 30, 255));
    }
    application::InitApplicationPreferences(ButtonShadow);
    QCOMPARE(PPrefInfo::Instance().ColorValue(application::AppBackgoundColor), QColor(10, 20, 30, 128));
    {
        // Overwrites the good colour of the step before, so the default expected below shows that
        // the earlier 10, 20, 30 is not held over in memory.
        QSettings ini(AppIniPath(), QSettings::IniFormat);
        ini.setValue(application::AppBackgoundColor, QStringLiteral("not a colour"));
    }
    application::InitApplicationPreferences(ButtonShadow);
    QCOMPARE(PPrefInfo::Instance().ColorValue(application::AppBackgoundColor), QColor(212, 243, 240, 128));
}

void TestApplicationPreferences::styleColorsAndPens() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    QCOMPARE(prefs.ColorValue(application::AppStyleBaseColor), QColor(Qt::black));
    QCOMPARE(prefs.ColorValue(application::AppStyleBasePaleColor), ButtonShadow);
    struct Row {
        const QString& key;
        QColor color;
        int width;
    };
    const Row rows[] = {
        {application::AppStyleTextPen, Qt::black, 1},
        {application::AppStyleLightColorTextPen, QColor(128, 128, 128), 1},
        {application::AppStyleFrameSecondTextPen, QColor(100, 121, 123), 1},
        {application::AppStyleFrame1Pen, QColor(100, 121, 123), 1},
        {application::AppStyleFrame2Pen, QColor(100, 121, 123), 2},
        {application::AppStyleFramePale1Pen, QColor(134, 162, 164), 1},
        {application::AppStyleFramePaleDash1Pen, QColor(134, 162, 164), 1},
    };
    // Colour and width differ from row to row; the line, cap, join and brush styles are the same
    // for all. That includes AppStyleFramePaleDash1Pen, which is expected as a solid line too.
    for (const Row& row : rows) {
        const QPen pen = prefs.PenValue(row.key);
        QCOMPARE(pen.color(), row.color);
        QCOMPARE(pen.width(), row.width);
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
        QCOMPARE(pen.brush().style(), Qt::SolidPattern);
    }
}

// Samples the registered kinds instead of walking through them: the count, one label key, two
// length limits and one kind on each side of the input method flag.
void TestApplicationPreferences::inputHistoryKinds() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    QCOMPARE(prefs.InputHistoryTypes().size(), 9);
    QCOMPARE(prefs.InputHistoryLabelKey(application::InputHistorySubTitle), QStringLiteral("HeaderTitleSubtitle"));
    QCOMPARE(prefs.InputHistoryMaxLength(application::InputHistoryBookInfo), 30);
    QVERIFY(prefs.InputHistoryUsesInputMethod(application::InputHistorySheetName));
    QVERIFY(!prefs.InputHistoryUsesInputMethod(application::InputHistorySearchWord));
    QCOMPARE(prefs.InputHistoryMaxLength(application::InputHistoryLayerName), 6);
}

void TestApplicationPreferences::latestPaths_data() {
    // Whether the home has a Documents folder; the path the key names on a first start, in the
    // home ("~/...") or in the resources folder ("res/...").
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("path");
    using namespace application;
    // Rows come in two sorts. Folder paths such as this one end in a slash and move to the home
    // itself when there is no Documents folder; file paths in the resources do not depend on the
    // home at all.
    QTest::newRow("projects in Documents") << LatestPathLumo << true << "~/Documents/";
    QTest::newRow("projects, no Documents: home") << LatestPathLumo << false << "~/";
    QTest::newRow("exchange files") << LatestPathImport << true << "~/Documents/";
    QTest::newRow("page images") << LatestPathOutputImage << true << "~/Documents/";
    QTest::newRow("pictures of the direction text") << LatestPathPasteImage << true << "~/Documents/";
    QTest::newRow("pictures of the direction text, no Documents") << LatestPathPasteImage << false << "~/";
    QTest::newRow("character names") << LatestPathSoundCharaNames << true << "~/Documents/";
    // Documents exists in this row and the next, yet the path stays in the home: these keys do not
    // follow the folder.
    QTest::newRow("painting program: home") << LatestPathClipStudio << true << "~/";
    QTest::newRow("After Effects: home") << LatestPathAfterEffects << true << "~/";
    QTest::newRow("logo keeps its file") << LatestPathLogo << true << "res/logo.png";
    QTest::newRow("logo keeps its file, no Documents") << LatestPathLogo << false << "res/logo.png";
    QTest::newRow("base project keeps its file") << LatestPathBaseAfterEffectsAep << true << "res/base.aep";
}

void TestApplicationPreferences::latestPaths() {
    QFETCH(QString, key);
    QFETCH(bool, documents);
    QFETCH(QString, path);
    // Has to stand before the start below, because the default paths are worked out during the
    // start. The one in init() ran with the home as it was before.
    const lumotest::ScopedHome home;
    QVERIFY(home.IsValid());
    // mkdir returns false for a folder that is already there, so this also proves that the
    // replaced home begins without Documents.
    if (documents)
        QVERIFY(QDir(home.Path()).mkdir(QStringLiteral("Documents")));
    application::InitApplicationPreferences(ButtonShadow);
    PPrefInfo& prefs = PPrefInfo::Instance();
    QCOMPARE(application::LatestPathKeys().size(), 19);
    // mid(1) drops the tilde and mid(3) drops "res", both keeping the slash. "~/Documents/"
    // becomes the home plus "/Documents/", and "res/logo.png" becomes the resources folder plus
    // "/logo.png".
    const QString expected =
        path.startsWith(QLatin1String("~/")) ? home.Path() + path.mid(1) : vask::ResourcesDir() + path.mid(3);
    QCOMPARE(prefs.LatestFilePath(key), expected);
}

void TestApplicationPreferences::namesFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QString longList;
    QStringList firstHundred;
    // Text and expectation are built side by side: 150 lines go into the text, but only name1 to
    // name100 into the expected list, so the limit keeps the beginning and drops the end.
    for (int i = 1; i <= 150; ++i) {
        longList += QStringLiteral("name%1\r\n").arg(i);
        if (i <= 100) {
            firstHundred.append(QStringLiteral("name%1").arg(i));
        }
    }
    QTest::newRow("150 lines give the first 100") << longList << firstHundred;
    // With empty lines at the start and in the middle the result is still A, B with no gaps
    // between them.
    QTest::newRow("empty lines neither taken nor counted")
        << QStringLiteral("\r\nA\r\n\r\n\r\nB\r\n") << QStringList{"A", "B"};
    QTest::newRow("LF") << QStringLiteral("太郎\n花子\n") << QStringList{"太郎", "花子"};
    QTest::newRow("CR") << QStringLiteral("A\rB") << QStringList{"A", "B"};
    QTest::newRow("mixed") << QStringLiteral("A\r\nB\nC\rD") << QStringList{"A", "B", "C", "D"};
    QTest::newRow("no final line end") << QStringLiteral("only") << QStringList{"only"};
    // Only line ends separate names; the blanks around a name are part of it and are not trimmed.
    QTest::newRow("blanks kept") << QStringLiteral(" A \r\n") << QStringList{" A "};
    QTest::newRow("empty") << QString() << QStringList();
}

void TestApplicationPreferences::namesFromText() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(application::SoundCharaNamesFromText(text), names);
}

void TestApplicationPreferences::namesFile() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path = dir.filePath(QStringLiteral("names.txt"));
    // Written as UTF-8 with characters outside ASCII, so the names come back right only if the
    // file is decoded as UTF-8.
    WriteFile(path, QStringLiteral("\u30a2\u30ad\u30e9\nB\n").toUtf8());
    application::LoadSoundCharaNamesFile(path);
    QCOMPARE(prefs.StringListValue(application::AppSoundCharaNames),
             (QStringList{QStringLiteral("\u30a2\u30ad\u30e9"), "B"}));
    QCOMPARE(prefs.LatestFilePath(application::LatestPathSoundCharaNames), path);

    // An empty file is read: no names, and the file is still remembered.
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    WriteFile(empty, QByteArray());
    application::LoadSoundCharaNamesFile(empty);
    QCOMPARE(prefs.StringListValue(application::AppSoundCharaNames), QStringList());
    QCOMPARE(prefs.LatestFilePath(application::LatestPathSoundCharaNames), empty);
}

void TestApplicationPreferences::namesFileThatCannotBeRead() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    WriteFile(path, "Kept\r\n");
    // A good file first, so that there are names and a path to lose. Without it the checks below
    // could not tell "left alone" from "cleared".
    application::LoadSoundCharaNamesFile(path);
    // No box either: the guard of every test fails on an unexpected one.
    for (const QString& unreadable : {dir.filePath(QStringLiteral("missing.txt")), dir.path()}) {
        // Tried with a path that does not exist and with a folder. Both must leave names and
        // remembered path untouched, unlike an empty file, which clears the names and is
        // remembered.
        application::LoadSoundCharaNamesFile(unreadable);
        QCOMPARE(prefs.StringListValue(application::AppSoundCharaNames), QStringList{"Kept"});
        QCOMPARE(prefs.LatestFilePath(application::LatestPathSoundCharaNames), path);
    }
}

void TestApplicationPreferences::namesFileReadAgainAtStart() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    const QString path = dir.filePath(QStringLiteral("cast.txt"));
    WriteFile(path, "One\r\n");
    application::LoadSoundCharaNamesFile(path);
    QVERIFY(prefs.SaveAppIni({}));
    // Changed only after saving. The second name can therefore come from nowhere but the file
    // itself, read again through its remembered path; a saved copy of the names would give just
    // "One".
    WriteFile(path, "One\r\nTwo\r\n");
    application::InitApplicationPreferences(ButtonShadow);
    QCOMPARE(prefs.StringListValue(application::AppSoundCharaNames), (QStringList{"One", "Two"}));
}

void TestApplicationPreferences::tenKeyDefaults() {
    const QVariantList positions = application::DefaultTenKeyButtonPositions();
    const QVariantList texts = application::DefaultTenKeyButtonTexts();
    QCOMPARE(positions.size(), 28);
    QCOMPARE(texts.size(), 28);
    // Every cell of the 4 x 7 grid holds exactly one button.
    QSet<int> cells;
    for (const QVariant& position : positions) {
        const QPoint cell = position.toPoint();
        QVERIFY(cell.x() >= 0 && cell.x() < 4 && cell.y() >= 0 && cell.y() < 7);
        // Numbers the cells row by row from 0 to 27; column 2 of row 5 is 5 * 4 + 2 = 22. The set
        // swallows duplicates, so two buttons on one cell would leave fewer than 28 numbers.
        // Together with the range check, 28 numbers mean a full grid.
        cells.insert(cell.y() * 4 + cell.x());
    }
    QCOMPARE(cells.size(), 28);
    QCOMPARE(positions.at(0).toPoint(), QPoint(1, 4));
    QCOMPARE(texts.at(0).toString(), QStringLiteral("Tenkey0"));
    QCOMPARE(positions.at(1).toPoint(), QPoint(0, 1));
    QCOMPARE(positions.at(7).toPoint(), QPoint(0, 3));
    QCOMPARE(texts.at(17).toString(), QStringLiteral("SymbolTick1"));
    QCOMPARE(positions.at(23).toPoint(), QPoint(3, 0));
    QCOMPARE(texts.at(27).toString(), QStringLiteral("TenkeyJumpToNextCell"));
    QCOMPARE(positions.at(27).toPoint(), QPoint(2, 5));
}

void TestApplicationPreferences::tenKeyPositionsFromStoredList_data() {
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("position");
    // Starts from the defaults, so only the places overwritten below differ, and each row looks at
    // one index of the same list. A single bad element must not cost the others their stored
    // positions.
    QVariantList mixed = application::DefaultTenKeyButtonPositions();
    mixed[2] = QPointF(2.0, 5.0);
    mixed[3] = QString("not a point");
    // Allowed columns and rows run from 0 to 27. 28 is the first value past the end, while the 27,
    // 27 below is the last cell still accepted.
    mixed[5] = QPoint(28, 0);
    mixed[6] = QPoint(0, -1);
    mixed[8] = QPoint(27, 27);
    mixed[9] = QPoint(-5, 40);
    // 1e300 fits into no int, so it has to be refused, not converted to some cell.
    mixed[10] = QPointF(1e300, 0.0);
    // NaN compares false with everything, so a check written as "below 0 or above 27" would let it
    // through.
    mixed[11] = QPointF(qQNaN(), 1.0);
    QTest::newRow("converted point") << mixed << 2 << QPoint(2, 5);
    QTest::newRow("unconvertible gives its default") << mixed << 3 << QPoint(2, 1);
    QTest::newRow("others keep their places") << mixed << 4 << QPoint(0, 2);
    QTest::newRow("column past 27 gives its default") << mixed << 5 << QPoint(1, 2);
    QTest::newRow("negative row gives its default") << mixed << 6 << QPoint(2, 2);
    QTest::newRow("far corner 27, 27 stands") << mixed << 8 << QPoint(27, 27);
    QTest::newRow("both outside gives its default") << mixed << 9 << QPoint(2, 3);
    QTest::newRow("huge coordinate gives its default") << mixed << 10 << QPoint(3, 3);
    QTest::newRow("NaN coordinate gives its default") << mixed << 11 << QPoint(3, 1);
    // The length is judged before the elements: the single point 3, 3 would be valid, yet index 0
    // gives its default 1, 4.
    QTest::newRow("short list gives the defaults") << QVariantList{QPoint(3, 3)} << 0 << QPoint(1, 4);
    QTest::newRow("empty list gives the defaults") << QVariantList() << 27 << QPoint(2, 5);
}

void TestApplicationPreferences::tenKeyPositionsFromStoredList() {
    QFETCH(QVariantList, stored);
    QFETCH(int, index);
    QFETCH(QPoint, position);
    const QVector<QPoint> positions = application::TenKeyButtonPositionsFrom(stored);
    QCOMPARE(positions.size(), 28);
    QCOMPARE(positions.at(index), position);
}

void TestApplicationPreferences::tenKeyTextsFromStoredList_data() {
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QVariantList mixed = application::DefaultTenKeyButtonTexts();
    mixed[1] = QStringLiteral("TenkeyCopy");
    mixed[2] = QString();
    QTest::newRow("stored key") << mixed << 1 << QStringLiteral("TenkeyCopy");
    QTest::newRow("empty element gives its default") << mixed << 2 << QStringLiteral("Tenkey2");
    // 29 entries, one too many. The stored "TenkeyCopy" at index 1 is given up with the rest and
    // the default "Tenkey1" comes back, though the same element is accepted in the list of 28.
    QTest::newRow("long list gives the defaults")
        << (mixed + QVariantList{QStringLiteral("x")}) << 1 << QStringLiteral("Tenkey1");
}

void TestApplicationPreferences::tenKeyTextsFromStoredList() {
    QFETCH(QVariantList, stored);
    QFETCH(int, index);
    QFETCH(QString, text);
    const QStringList texts = application::TenKeyButtonTextsFrom(stored);
    QCOMPARE(texts.size(), 28);
    QCOMPARE(texts.at(index), text);
}

// First proves that the changed positions are in use, so the reset has something to undo. It must
// then do two things: return the defaults to the caller and write them to the store, which the
// last comparison reads separately.
void TestApplicationPreferences::tenKeyReset() {
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.SetValue(application::AppTenKeyButtonPositions, FilledList(28, QPoint(1, 1)));
    QCOMPARE(application::TenKeyButtonPositions().at(0), QPoint(1, 1));
    const QVector<QPoint> reset = application::ResetTenKeyButtonPositions();
    QCOMPARE(reset.at(0), QPoint(1, 4));
    QCOMPARE(prefs.ListValue(application::AppTenKeyButtonPositions), application::DefaultTenKeyButtonPositions());
}

LUMO_TEST_MAIN(TestApplicationPreferences)
#include "tst_application_preferences.moc"
