/*
 * Guards the shared constants against accidental change and against disagreeing with each other.
 * Two globals derive values from them before main runs, and the first test reads those back to
 * show that the constants were ready by then. The remaining tests check that the tables keyed by
 * field cover the same six ids and fit together, that lookups outside those ids give zero values,
 * and that brushes, pens, tokens and derived sizes hold the expected values.
 */
#include "common/test_main.h"
#include "model/lumo_constants.h"

#include <QSet>

using namespace vask;

namespace {

// Built during static initialisation of this file: the constants must already exist.
const QString DerivedAtStartUp = QStringLiteral("project.") + NativeSuffix;
// C++ leaves the order of dynamic initialisation between source files unspecified, so this product
// is right only if both tables are usable that early.
const int DefaultWidthAtStartUp = DefaultTrackCounts.value(ActionFieldId) * FieldColumnWidths.value(ActionFieldId);

// Kept in ascending order because the tests compare it with keys() as a whole list, where order
// counts.
const QList<int> AllFieldIds = {0, 1, 2, 3, 4, 5};

} // namespace

class TestLumoConstants : public QObject {
    Q_OBJECT

private slots:
    void constantsExistDuringStaticInitialisation();
    void fieldTablesHaveExactlyTheSixFields();
    void fieldTablesAgree();
    void lookupOutsideFieldsYieldsZero();
    void entryOfJsonId_data();
    void entryOfJsonId();
    void derivedValues();
    void fieldBrushes_data();
    void fieldBrushes();
    void tokensAndMarkers();
    void pensAreSquareCapBevelJoin();
};

// Only reads back the two globals: their values were fixed before any test ran, so a constant that
// came too late would show here as a wrong result such as a width other than 315.
void TestLumoConstants::constantsExistDuringStaticInitialisation() {
    QCOMPARE(DerivedAtStartUp, QStringLiteral("project.lumo"));
    QCOMPARE(DefaultWidthAtStartUp, 7 * 45);
}

void TestLumoConstants::fieldTablesHaveExactlyTheSixFields() {
    QCOMPARE(DefaultTrackCounts.keys(), AllFieldIds);
    QCOMPARE(MaxTrackCounts.keys(), AllFieldIds);
    QCOMPARE(InlineCounts.keys(), AllFieldIds);
    QCOMPARE(EntryCapacities.keys(), AllFieldIds);
    QCOMPARE(EntryJsonIds.keys(), AllFieldIds);
    QCOMPARE(FieldColumnWidths.keys(), AllFieldIds);
    QCOMPARE(FieldIdMap.keys(), AllFieldIds);
    // Together with the key check this makes the map an identity: each field id maps to itself.
    QCOMPARE(FieldIdMap.values(), AllFieldIds);
    QCOMPARE(FieldBackgroundBrushMap.keys(), AllFieldIds);
}

void TestLumoConstants::fieldTablesAgree() {
    int firstWindowWidth = 0;
    for (int field : AllFieldIds) {
        // Names the field in the failure message. It is a local variable because constData()
        // points into it and must stay valid while the checks use it.
        const QByteArray name = QByteArray::number(field);
        QVERIFY2(DefaultTrackCounts.value(field) <= MaxTrackCounts.value(field), name.constData());
        const int inlines = InlineCounts.value(field);
        QVERIFY2(inlines >= 1 && inlines <= 2, name.constData());
        // Visits both slots even for a field with one inline; the second capacity must then be 0,
        // while a field with two inlines needs both above 0.
        for (int i = 0; i < 2; ++i) {
            // Capacities exist exactly for the inlines the field has.
            QCOMPARE(EntryCapacities.value(field)[size_t(i)] > 0, i < inlines);
        }
        firstWindowWidth += DefaultTrackCounts.value(field) * FieldColumnWidths.value(field);
    }
    // The sum takes one column width per default track, and ACTION alone contributes 7 * 45 = 315.
    // Changing a width or a default count alters this total.
    QCOMPARE(firstWindowWidth, 900);
}

void TestLumoConstants::lookupOutsideFieldsYieldsZero() {
    QCOMPARE(DefaultTrackCounts.value(6), 0);
    // Indexing with an unknown key must behave like value() and give 0.
    QCOMPARE(DefaultTrackCounts[-1], 0);
    QCOMPARE(EntryCapacities.value(6), (EntryCapacityPair{0, 0}));
    // A default-constructed QBrush has the style NoBrush, so painting with the result of a missed
    // lookup fills nothing.
    QCOMPARE(FieldBackgroundBrushMap.value(6).style(), Qt::NoBrush);
    // Comes after the lookups on purpose: unlike operator[] on a non-const QMap, a miss must not
    // add an entry.
    QCOMPARE(DefaultTrackCounts.size(), 6);
}

void TestLumoConstants::entryOfJsonId_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("jsonId");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("inlineIndex");
    QTest::addColumn<int>("entry");

    // ACTION keeps ids 0 and 1 as two entries of one inline, whereas CELL keeps them as the first
    // entry of two different inlines. The expected pairs are therefore (0, 1) and (1, 0) for id 1.
    QTest::newRow("ACTION id 0 first entry") << 0 << 0 << true << 0 << 0;
    QTest::newRow("ACTION id 1 second entry") << 0 << 1 << true << 0 << 1;
    QTest::newRow("CELL id 0 first inline") << 4 << 0 << true << 0 << 0;
    QTest::newRow("CELL id 1 second inline") << 4 << 1 << true << 1 << 0;
    QTest::newRow("SOUND id 1 nothing") << 3 << 1 << false << -1 << -1;
    QTest::newRow("CAMERA id 0") << 5 << 0 << true << 0 << 0;
    QTest::newRow("unknown field") << 9 << 0 << false << -1 << -1;
}

void TestLumoConstants::entryOfJsonId() {
    QFETCH(int, field);
    QFETCH(int, jsonId);
    QFETCH(bool, found);
    QFETCH(int, inlineIndex);
    QFETCH(int, entry);

    // Both start at -1, the value the data expects on a miss, so a failed lookup must not leave
    // another index behind.
    int foundInline = -1;
    int foundEntry = -1;
    QCOMPARE(FindEntryOfJsonId(field, jsonId, &foundInline, &foundEntry), found);
    QCOMPARE(foundInline, inlineIndex);
    QCOMPARE(foundEntry, entry);
}

void TestLumoConstants::derivedValues() {
    QCOMPARE(CameraColumnWidth, 80);
    QCOMPARE(ExchangeFileName, QStringLiteral("animation.xdts"));
    QCOMPARE(PageSize, QSize(1091, 1556));
    // Alpha runs from 0 to 255, so 128 is about half transparent.
    QCOMPARE(DefaultBackgroundColor.alpha(), 128);
}

void TestLumoConstants::fieldBrushes_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QColor>("color");
    QTest::newRow("ACTION grey") << 0 << QColor(224, 224, 224);
    QTest::newRow("field 2 grey") << 2 << QColor(224, 224, 224);
    QTest::newRow("SOUND blue") << 3 << QColor(224, 224, 255);
    QTest::newRow("CELL red") << 4 << QColor(255, 224, 224);
    QTest::newRow("CAMERA green") << 5 << QColor(224, 255, 224);
}

void TestLumoConstants::fieldBrushes() {
    QFETCH(int, field);
    QFETCH(QColor, color);
    const QBrush brush = FieldBackgroundBrushMap.value(field);
    // The colour alone is not enough: a brush can carry the right colour and still paint nothing
    // if its style is NoBrush.
    QCOMPARE(brush.style(), Qt::SolidPattern);
    QCOMPARE(brush.color(), color);
}

void TestLumoConstants::tokensAndMarkers() {
    // An empty cell holds the space token, so it must compare equal to a fresh value.
    QVERIFY(SpaceToken.isEmpty());
    // A null QString also counts as empty in Qt, so the check above cannot tell the two apart.
    QVERIFY(!SpaceToken.isNull());
    const QStringList tokens = {HyphenToken, NullCellToken, RepeatEditingToken, SpaceToken, Tick1Token, Tick2Token};
    // A set drops duplicates, so equal sizes prove that the six tokens all differ. Two equal
    // tokens would leave 5 against 6.
    QCOMPARE(QSet<QString>(tokens.begin(), tokens.end()).size(), tokens.size());
    QVERIFY(CellCopyMarker != TimeTableMemoCopyMarker);
    QVERIFY(TimeTableMemoCopyMarker != HeaderMemoCopyMarker);
    QCOMPARE(MenuTypeHelp, QStringLiteral("MenuTypeHelp"));
    QCOMPARE(DirectionBullets.size(), 2);
}

void TestLumoConstants::pensAreSquareCapBevelJoin() {
    // The cap decides where a line ends: a square cap runs past the end point by half the pen
    // width, 1 unit for the 2 wide CellReplacePen, while a flat cap would stop at the point.
    const QList<QPen> pens = {BookLinePen,        BookTextPen,  CameraCoordTextPen, CameraLabelPen, CellReplacePen,
                              RepeatTextPen,      CellTextPen,  PrintLinePen,       PrintThickPen,  PrintFramePen,
                              PrintFrameThickPen, PrintGridPen, PrintGridDashPen};
    for (const QPen& pen : pens) {
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    }
    // The two grid pens must differ in style, otherwise dashed and solid grid lines would look
    // alike in print.
    QCOMPARE(PrintGridDashPen.style(), Qt::DashLine);
    QCOMPARE(PrintGridPen.style(), Qt::SolidLine);
    QCOMPARE(CellReplacePen.width(), 2);
}

LUMO_TEST_MAIN(TestLumoConstants)
#include "tst_lumo_constants.moc"
