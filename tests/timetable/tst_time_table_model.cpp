/*
 * Checks what the grid's table model answers for each role, without a view. A test usually builds
 * a FreshTable, writes cells, names or colours into its document, and then asks a TimeTableModel
 * for data, header data or flags; the model reads the current document, so the two are never
 * connected by hand. Scale and page type go through the shared preferences, which must be set up
 * first. The last test drops the table and expects the model to keep answering.
 */
#include "common/test_main.h"
#include "grid_test_support.h"
#include "timetable/time_table_model.h"

#include <QFont>
#include <QPen>

using namespace application;
using gridtest::FreshTable;
using gridtest::ScopedSetting;

namespace {

// With 24 head dummy frames, d = row - 24.
constexpr int Head = 24;

} // namespace

// The tests share no fields: table and model are locals. Where a FreshTable is used it is declared
// before the model, so it exists first and is destroyed last.
class TestTimeTableModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void scaleClampsAndSizes_data();
    void scaleClampsAndSizes();
    void scaleFonts_data();
    void scaleFonts();
    void counterColumns_data();
    void counterColumns();
    void cellRoles();
    void cameraFontFollowsTheEntryId_data();
    void cameraFontFollowsTheEntryId();
    void idsOutsideTheirTablePaintWithEntryZero();
    void flagsAndLock();
    void headerData();
    void answersWithoutATimeTable();
};

// Runs before any model is built, because SetScale() stores its result in the preferences and the
// counter columns depend on AppPageCntType.
void TestTimeTableModel::initTestCase() {
    gridtest::InitPreferences(QStringLiteral("TimeTableModelTest"));
    gridtest::InitTexts();
}

// The percentage is held between 20 and 200. Sizes at 100 percent are 15 for a row, 45 for a CELL
// column, 80 for a CAMERA column and 30 for the header; the other rows scale these.
void TestTimeTableModel::scaleClampsAndSizes_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cameraWidth");
    QTest::addColumn<int>("headerHeight");

    QTest::newRow("10 gives 20") << 10 << 20 << 3 << 9 << 16 << 6;
    QTest::newRow("250 gives 200") << 250 << 200 << 30 << 90 << 160 << 60;
    QTest::newRow("100") << 100 << 100 << 15 << 45 << 80 << 30;
    // Fractions are cut, not rounded: 15 × 1.5 = 22.5 gives 22, and 45 × 1.5 = 67.5 gives 67.
    QTest::newRow("150") << 150 << 150 << 22 << 67 << 120 << 45;
}

void TestTimeTableModel::scaleClampsAndSizes() {
    QFETCH(int, asked);
    QFETCH(int, percent);
    QFETCH(int, rowHeight);
    QFETCH(int, cellWidth);
    QFETCH(int, cameraWidth);
    QFETCH(int, headerHeight);
    FreshTable table;
    TimeTableModel model(nullptr);
    model.SetScale(asked);
    // The clamped value is the one reported and also the one stored, so asking for 250 leaves 200
    // in the preferences.
    QCOMPARE(model.ScalePercent(), percent);
    QCOMPARE(vask::PPrefInfo::Instance().IntValue(QStringLiteral("AppTimeTablePerScale")), percent);
    // Row height and column widths are handed out as size hints of the header sections, so this is
    // where a view picks up the scale.
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize().height(), rowHeight);
    const QSize cell = model.headerData(table.Column(vask::CellFieldId), Qt::Horizontal, Qt::SizeHintRole).toSize();
    QCOMPARE(cell.width(), cellWidth);
    QCOMPARE(cell.height(), headerHeight);
    QCOMPARE(model.headerData(table.Column(vask::CameraFieldId), Qt::Horizontal, Qt::SizeHintRole).toSize().width(),
             cameraWidth);
}

// Cell text is 10 pixels at 100 percent and camera work 12, and both follow the scale. The labels
// match the cell size at 50 and 100 percent but are 1.2 times as large in the bigger rows: 15
// becomes 18 and 20 becomes 24.
void TestTimeTableModel::scaleFonts_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("cameraWork");

    QTest::newRow("150") << 150 << 15 << 18 << 18;
    QTest::newRow("100") << 100 << 10 << 10 << 12;
    QTest::newRow("50: the labels follow without growth") << 50 << 5 << 5 << 6;
    QTest::newRow("200") << 200 << 20 << 24 << 24;
}

void TestTimeTableModel::scaleFonts() {
    QFETCH(int, percent);
    QFETCH(int, cell);
    QFETCH(int, labels);
    QFETCH(int, cameraWork);
    FreshTable table;
    TimeTableModel model(nullptr);
    model.SetScale(percent);
    QCOMPARE(model.CellFont().pixelSize(), cell);
    QCOMPARE(model.FrameNumberFont().pixelSize(), labels);
    QCOMPARE(model.SecondNumberFont().pixelSize(), labels);
    QCOMPARE(model.CameraWorkFont().pixelSize(), cameraWork);
    // The coordinate font keeps its 10 pixels at every tested scale.
    QCOMPARE(model.CoordinateFont().pixelSize(), 10);
    // weight() returns an int, and QCOMPARE needs the same type on both sides, hence the cast of
    // the enum.
    QCOMPARE(model.SecondNumberFont().weight(), int(QFont::Bold));
    QCOMPARE(model.FrameNumberFont().weight(), int(QFont::Normal));
}

// d counts frames from the first real one, so the running frame number is d + 1. The seconds
// column shows text on the last frame of a second: d = 23 is frame 24, and 24 / 24 gives "1". A
// page label sits one row above such a frame, as at d = 22.
void TestTimeTableModel::counterColumns_data() {
    QTest::addColumn<int>("pageType");
    QTest::addColumn<int>("d");
    QTest::addColumn<QVariant>("seconds");
    QTest::addColumn<int>("frameNumber");

    // An invalid variant stands for a row where the seconds column is blank.
    const QVariant none;
    QTest::newRow("first frame") << 2 << 0 << none << 1;
    QTest::newRow("last frame of the first second") << 2 << 23 << QVariant("1") << 24;
    QTest::newRow("page label of page 1") << 2 << 22 << QVariant("1 p") << 23;
    QTest::newRow("row above the first frame") << 2 << -1 << QVariant("0") << 0;
    QTest::newRow("page label of page 0") << 2 << -2 << QVariant("0 p") << -1;
    // d = -24 is row 0 of the table. Numbers keep counting down through the head rows, so it shows
    // -23.
    QTest::newRow("first head dummy row") << 2 << -24 << none << -23;
    // Page type 0 restarts the number after 144 frames and type 1 after 72, but the seconds go on:
    // 144 / 24 = 6 and 72 / 24 = 3.
    QTest::newRow("type 0 wraps after 144") << 0 << 143 << QVariant("6") << 144;
    QTest::newRow("type 0 starts again at 1") << 0 << 144 << none << 1;
    QTest::newRow("type 1 wraps after 72") << 1 << 71 << QVariant("3") << 72;
    QTest::newRow("type 1 starts again at 1") << 1 << 72 << none << 1;
    QTest::newRow("type 2 never wraps") << 2 << 145 << none << 146;
    QTest::newRow("type 0: 0 above the first frame") << 0 << -1 << QVariant("0") << 0;
    QTest::newRow("type 1: 0 above the first frame") << 1 << -1 << QVariant("0") << 0;
    QTest::newRow("type 1: page 1 at 70") << 1 << 70 << QVariant("1 p") << 71;
    // 94 + 1 = 95, and 95 - 72 = 23 on the second page.
    QTest::newRow("type 1: page 2 at 94") << 1 << 94 << QVariant("2 p") << 23;
    QTest::newRow("type 0: page 1 at 142") << 0 << 142 << QVariant("1 p") << 143;
    QTest::newRow("type 0: page 2 at 166") << 0 << 166 << QVariant("2 p") << 23;
    // The same row as the one before, but type 2 does not restart: 167 here, 167 - 144 = 23 there.
    QTest::newRow("type 2: page 2 at 166") << 2 << 166 << QVariant("2 p") << 167;
}

void TestTimeTableModel::counterColumns() {
    QFETCH(int, pageType);
    QFETCH(int, d);
    QFETCH(QVariant, seconds);
    QFETCH(int, frameNumber);
    FreshTable table(10);
    // In place before the model is built and kept until the row ends.
    ScopedSetting type(QStringLiteral("AppPageCntType"), pageType);
    TimeTableModel model(nullptr);
    const int row = Head + d;
    const QModelIndex secondsCell = model.index(row, table.Column(1));
    const QModelIndex numberCell = model.index(row, table.Column(2));
    QCOMPARE(model.data(secondsCell, Qt::DisplayRole), seconds);
    QCOMPARE(model.data(numberCell, Qt::DisplayRole).toInt(), frameNumber);
    // toInt() would also accept the number as text, so the stored type is checked separately.
    QCOMPARE(model.data(numberCell, Qt::DisplayRole).userType(), int(QMetaType::Int));
    // The page label is written in the frame-number font.
    const bool pageLabel = seconds.toString().endsWith(QLatin1String(" p"));
    // Blank rows have no " p" ending either, so they are expected to report the second-number
    // font.
    QCOMPARE(model.data(secondsCell, Qt::FontRole).value<QFont>(),
             pageLabel ? model.FrameNumberFont() : model.SecondNumberFont());
    QCOMPARE(model.data(secondsCell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignBottom));
    QCOMPARE(model.data(numberCell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignBottom));
}

// Sheet colour 3 and font colour 2 differ from each other and from 0, so a mixed-up or ignored id
// would show.
void TestTimeTableModel::cellRoles() {
    FreshTable table;
    table.Document().SetTimeTableColor(3);
    const int action = table.Column(vask::ActionFieldId);
    table.Set(action, 30, vask::Tick1Token, 0, 0, 2);
    TimeTableModel model(nullptr);
    const QModelIndex cell = model.index(30, action);
    QCOMPARE(model.data(cell, Qt::DisplayRole).toString(), vask::Tick1Token);
    QCOMPARE(model.data(cell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(model.data(cell, Qt::FontRole).value<QFont>(), model.CellFont());
    QCOMPARE(model.data(cell, Qt::UserRole).value<QFont>(), model.CoordinateFont());
    QCOMPARE(model.data(cell, Qt::BackgroundRole).value<QColor>(), vask::SheetColors.at(3));
    // The foreground is a QPen, not the brush that Qt's standard delegate looks for, so the code
    // that paints a cell has to read it as a pen.
    const QPen pen = model.data(cell, Qt::ForegroundRole).value<QPen>();
    QCOMPARE(pen.color(), vask::DefaultFontColors.at(2));
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    // A role the model does not serve and an invalid index both give an invalid variant.
    QVERIFY(!model.data(cell, Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
}

// In a CAMERA cell the font depends on the id stored with the entry: 0 gives the camera-work font
// and 1 the ordinary cell font.
void TestTimeTableModel::cameraFontFollowsTheEntryId_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("font");
    QTest::newRow("camera work") << 0 << 0;
    QTest::newRow("text instruction") << 1 << 1;
    // -1 is this test's mark for "no font": the role must be invalid, not a default QFont.
    QTest::newRow("id 2 has no font") << 2 << -1;
}

void TestTimeTableModel::cameraFontFollowsTheEntryId() {
    QFETCH(int, id);
    QFETCH(int, font);
    FreshTable table;
    const int camera = table.Column(vask::CameraFieldId);
    table.Set(camera, 40, QStringLiteral("12"), id);
    TimeTableModel model(nullptr);
    const QVariant role = model.data(model.index(40, camera), Qt::FontRole);
    if (font < 0)
        QVERIFY(!role.isValid());
    else
        QCOMPARE(role.value<QFont>(), font == 0 ? model.CameraWorkFont() : model.CellFont());
}

// Colour ids come from the document and may lie outside the colour tables. The model then falls
// back to entry 0 and does not index with them.
void TestTimeTableModel::idsOutsideTheirTablePaintWithEntryZero() {
    FreshTable table;
    table.Document().SetTimeTableColor(12);
    const int action = table.Column(vask::ActionFieldId);
    // One id past the end and one below zero, so both ends of the range are covered.
    table.Set(action, 30, QStringLiteral("7"), 0, 0, 9);
    table.Set(action, 31, QStringLiteral("7"), 0, 0, -4);
    TimeTableModel model(nullptr);
    QCOMPARE(model.data(model.index(30, action), Qt::BackgroundRole).value<QColor>(), vask::SheetColors.at(0));
    QCOMPARE(model.data(model.index(30, action), Qt::ForegroundRole).value<QPen>().color(),
             vask::DefaultFontColors.at(0));
    QCOMPARE(model.data(model.index(31, action), Qt::ForegroundRole).value<QPen>().color(),
             vask::DefaultFontColors.at(0));
}

void TestTimeTableModel::flagsAndLock() {
    FreshTable table;
    TimeTableModel model(nullptr);
    // Despite its name the constant does not contain Qt::ItemIsEditable: cells can be selected and
    // are enabled, but Qt's own item editing is not offered.
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        // The two counter columns are computed, not entered, so they can be neither selected nor
        // edited.
        const bool counter = fieldId == vask::SecondsFieldId || fieldId == vask::FrameNumberFieldId;
        QCOMPARE(model.flags(model.index(30, table.Column(fieldId))), counter ? Qt::NoItemFlags : editable);
    }
    model.SetLocked(true);
    QVERIFY(model.IsLocked());
    // The lock covers every column, including those that are normally selectable.
    for (int column = 0; column < model.columnCount(); ++column)
        QCOMPARE(model.flags(model.index(30, column)), Qt::NoItemFlags);
    model.SetLocked(false);
    // Unlocking restores the flags on the same model without a reset.
    QCOMPARE(model.flags(model.index(30, table.Column(vask::SoundFieldId))), editable);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void TestTimeTableModel::headerData() {
    FreshTable table;
    table.Document().SetTrackName(vask::CellFieldId, 1, QStringLiteral("bg"));
    TimeTableModel model(nullptr);
    QCOMPARE(model.headerData(table.Column(vask::CellFieldId, 1), Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("bg"));
    // Both sub-columns of a track name the track.
    QCOMPARE(model.headerData(table.Column(vask::CellFieldId, 1, 1), Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("bg"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>(), model.CellFont());
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>(), model.CellFont());
    // Rows carry no header text, and a section beyond the last column gives an invalid variant.
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QVERIFY(!model.headerData(9999, Qt::Horizontal, Qt::DisplayRole).isValid());

    // A track added after the last reset still gets a size.
    table.Document().InsertTrack(vask::ActionFieldId, 7, true, false);
    // 45 by 30 is the CELL column size at 100 percent, and the new ACTION column gets the same
    // although it did not exist when the model was built.
    QCOMPARE(model.headerData(table.Column(vask::ActionFieldId, 7), Qt::Horizontal, Qt::SizeHintRole).toSize(),
             QSize(45, 30));
}

// After ResetDocument(), CurrentDocument() still returns a document, and the model must report
// that one's size.
void TestTimeTableModel::answersWithoutATimeTable() {
    application::DocumentHolder::ResetDocument();
    TimeTableModel model(nullptr);
    const vask::LumoDocument* document = application::CurrentDocument();
    QCOMPARE(model.rowCount(), document->RowCount());
    QCOMPARE(model.columnCount(), document->ColumnCount());
    // The comparisons above would also hold for an empty document, so a real row count is asked
    // for as well.
    QVERIFY(model.rowCount() > 0);
    // Cells read as empty text on the sheet colour of entry 0.
    QCOMPARE(model.data(model.index(30, 0), Qt::DisplayRole).toString(), QString());
    QCOMPARE(model.data(model.index(30, 0), Qt::BackgroundRole).value<QColor>(), vask::SheetColors.at(0));
}

LUMO_TEST_MAIN(TestTimeTableModel)
#include "tst_time_table_model.moc"
