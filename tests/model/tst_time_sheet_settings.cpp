/*
 * Checks the defaults that RegisterTimeSheetSettings puts into a settings table, and which
 * settings survive a save and a reload through PPrefInfo. The first test looks at the table alone;
 * the second feeds one table to two stores in turn, where the second store stands for a new run of
 * the program. Both stores use the same appName, which init() makes new for each test function and
 * cleanup() uses to delete the folder, so no test reads settings saved by another.
 */
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "model/time_sheet_settings.h"

#include <QDir>
#include <QStandardPaths>

using vask::PPrefInfo;
using vask::PrefEntry;

class TestTimeSheetSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void registrationReplacesWholeEntries();
    void settingsAcrossRestart();

private:
    // Fills in just the application name and the settings table and leaves the rest empty, so two
    // stores set up here within one test can differ only by what was saved in between.
    void InitStore(PPrefInfo& store, const QMap<QString, PrefEntry>& settings);

    QString appName;
    int testCount = 0;
};

void TestTimeSheetSettings::init() {
    // Qt Test runs the test functions on one object, so the counter keeps rising:
    // TimeSheetSettingsTest1 for the first function, TimeSheetSettingsTest2 for the second.
    appName = QStringLiteral("TimeSheetSettingsTest%1").arg(++testCount);
}

void TestTimeSheetSettings::cleanup() {
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/gavoAnim/" + appName)
        .removeRecursively();
}

void TestTimeSheetSettings::InitStore(PPrefInfo& store, const QMap<QString, PrefEntry>& settings) {
    store.Init(appName, {}, {}, QString(), {}, {}, settings);
}

void TestTimeSheetSettings::registrationReplacesWholeEntries() {
    QMap<QString, PrefEntry> table;
    // Put there earlier by another part of the start-up: replaced whole.
    table.insert("AppDefaultHeadDummyKomasNum", {QString("12"), QMetaType::QString, false});
    table.insert("AppOther", {1, QMetaType::Int, true});
    vask::RegisterTimeSheetSettings(table);

    // Ten registered keys plus AppOther. The head dummy key was already in the table and is
    // overwritten, so it adds nothing to the size.
    QCOMPARE(table.size(), 11);
    struct Row {
        const char* key;
        QVariant value;
        int type;
        bool persist;
    };
    const QVariantList colorList{QColor(0, 0, 0),     QColor(224, 0, 0),    QColor(32, 128, 32),
                                 QColor(32, 32, 192), QColor(192, 32, 192), QColor(255, 128, 32)};
    const Row rows[] = {
        {"AppTimeTableFontColors", colorList, QMetaType::QVariantList, true},
        {"AppTimeTableFontColorId", 0, QMetaType::Int, false},
        {"AppDefaultHeadDummyKomasNum", 24, QMetaType::Int, true},
        {"AppDefaultFootDummyKomasNum", 24, QMetaType::Int, true},
        {"AppIsUppercaseTrackNamesInCell", false, QMetaType::Bool, true},
        {"AppIsNotSaveCameraCoord", false, QMetaType::Bool, true},
        {"AppIsXdtsForCellConvert", true, QMetaType::Bool, true},
        {"AppXdtsForCellCutNameFormat", QString(""), QMetaType::QString, true},
        {"AppIsImportXasNullCell", false, QMetaType::Bool, true},
        {"AppIsNotApplyNullCellToClip", false, QMetaType::Bool, true},
    };
    for (const Row& row : rows) {
        // For an absent key value() returns a default-made entry; the check below then stops the
        // test with the key as its message.
        const PrefEntry entry = table.value(row.key);
        QVERIFY2(table.contains(row.key), row.key);
        QCOMPARE(entry.value, row.value);
        QCOMPARE(entry.type, row.type);
        QCOMPARE(entry.persist, row.persist);
        // The value must itself have the declared type: an entry declared Int may not hold the
        // text "24".
        QCOMPARE(int(entry.value.userType()), row.type);
    }
    QCOMPARE(table.value("AppOther").value, QVariant(1));
}

void TestTimeSheetSettings::settingsAcrossRestart() {
    QMap<QString, PrefEntry> table;
    vask::RegisterTimeSheetSettings(table);
    {
        // This store is destroyed at the closing brace, before the next one is set up, so the
        // changed values can reach the second store only by way of what was saved.
        PPrefInfo store;
        InitStore(store, table);
        QCOMPARE(store.IntValue("AppTimeTableFontColorId"), 0);
        QCOMPARE(store.IntValue("AppDefaultHeadDummyKomasNum"), 24);
        QCOMPARE(store.IntValue("AppDefaultFootDummyKomasNum"), 24);
        QCOMPARE(store.BoolValue("AppIsXdtsForCellConvert"), true);
        QCOMPARE(store.StringValue("AppXdtsForCellCutNameFormat"), QString());
        QCOMPARE(store.ColorListItem("AppTimeTableFontColors", 1), QColor(224, 0, 0));

        store.SetValue("AppTimeTableFontColorId", 3);
        store.SetValue("AppIsXdtsForCellConvert", false);
        store.SetListItem("AppTimeTableFontColors", 1, QColor(1, 1, 1));
        QVERIFY(store.SaveAppIni({}));
    }
    PPrefInfo restarted;
    InitStore(restarted, table);
    // Not saved: the colour picked for typing starts at the first one every run.
    QCOMPARE(restarted.IntValue("AppTimeTableFontColorId"), 0);
    QCOMPARE(restarted.BoolValue("AppIsXdtsForCellConvert"), false);
    QCOMPARE(restarted.ColorListItem("AppTimeTableFontColors", 0), QColor(0, 0, 0));
    QCOMPARE(restarted.ColorListItem("AppTimeTableFontColors", 1), QColor(1, 1, 1));
}

LUMO_TEST_MAIN(TestTimeSheetSettings)
#include "tst_time_sheet_settings.moc"
