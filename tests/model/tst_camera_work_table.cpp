/*
 * Checks the table of 96 camera works, whose codes are the row indexes 0 to 95, and the two
 * functions that go from a code to its label and back. A few rows are pinned word for word, while
 * loops over the whole table check that labels are unique and lead back to their code. Codes
 * outside the table must give empty texts, and texts that are no label must give -1.
 */
#include "common/test_main.h"
#include "model/camera_work_table.h"

#include <QSet>

using namespace vask;

class TestCameraWorkTable : public QObject {
    Q_OBJECT

private slots:
    void everyRowHasUniqueLabel();
    void pinnedRows_data();
    void pinnedRows();
    void codeOfLabel_data();
    void codeOfLabel();
    void everyLabelScansBackToItsCode();
    void labelWithDescription();
    void codesOutsideTableAreEmpty_data();
    void codesOutsideTableAreEmpty();
};

void TestCameraWorkTable::everyRowHasUniqueLabel() {
    QCOMPARE(int(CameraWorkTable.size()), 96);
    QSet<QString> labels;
    // line2 is left unchecked on purpose of the loop: a row needs a first line and a description,
    // and its label goes into the set.
    for (int code = 0; code < CameraWorkCount; ++code) {
        const CameraWorkRow& row = CameraWorkRowAt(code);
        QVERIFY2(!row.line1.isEmpty(), qPrintable(QString::number(code)));
        QVERIFY2(!row.description.isEmpty(), qPrintable(QString::number(code)));
        labels.insert(CameraWorkLabel(code, false));
    }
    // A set drops duplicates, so two codes with the same label would leave fewer than 96 entries.
    QCOMPARE(labels.size(), 96);
}

void TestCameraWorkTable::pinnedRows_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("label");

    // The label joins line1 and line2 as they stand, so a space between the words has to be part
    // of line1: "CAM " and "SHAKE S" give "CAM SHAKE S", while "Wave" and "Glass S" in the next
    // row give "WaveGlass S".
    QTest::newRow("5 trailing space of line1 separates the words")
        << 5 << "CAM "
        << "SHAKE S" << QString::fromUtf8("画面動（画ブレ）弱") << "CAM SHAKE S";
    QTest::newRow("57 lines joined without space") << 57 << "Wave"
                                                   << "Glass S" << QString::fromUtf8("波ガラス弱") << "WaveGlass S";
    QTest::newRow("23 plain Strobo") << 23 << "Strobo"
                                     << "" << QString::fromUtf8("ストロボ") << "Strobo";
    // Codes 23, 70 and 71 share line1 and the description. The digit appears in the label alone,
    // which keeps the three apart.
    QTest::newRow("70 Strobo1") << 70 << "Strobo"
                                << "" << QString::fromUtf8("ストロボ") << "Strobo1";
    QTest::newRow("71 Strobo2") << 71 << "Strobo"
                                << "" << QString::fromUtf8("ストロボ") << "Strobo2";
    QTest::newRow("84 lower-case Tflash") << 84 << "Tflash "
                                          << "Burst" << QString::fromUtf8("T光バースト") << "Tflash Burst";
    QTest::newRow("32 upper-case TFlash") << 32 << "TFlash"
                                          << "" << QString::fromUtf8("透過光") << "TFlash";
    QTest::newRow("34 Rack Focus") << 34 << "Rack "
                                   << "Focus" << QString::fromUtf8("ピン送り") << "Rack Focus";
    QTest::newRow("95 last row") << 95 << "Wxp"
                                 << "" << QString::fromUtf8("ダブらし") << "Wxp";
}

void TestCameraWorkTable::pinnedRows() {
    QFETCH(int, code);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, description);
    QFETCH(QString, label);

    const CameraWorkRow& row = CameraWorkRowAt(code);
    QCOMPARE(row.line1, line1);
    QCOMPARE(row.line2, line2);
    QCOMPARE(row.description, description);
    QCOMPARE(CameraWorkLabel(code, false), label);
}

void TestCameraWorkTable::codeOfLabel_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("code");

    // The whole label is matched, so rows 70 and 71, which have the same line1, do not compete
    // with 23.
    QTest::newRow("Strobo finds the first of three") << "Strobo" << 23;
    QTest::newRow("Strobo1") << "Strobo1" << 70;
    QTest::newRow("Strobo2") << "Strobo2" << 71;
    QTest::newRow("case sensitive TFlash") << "TFlash" << 32;
    QTest::newRow("case sensitive Tflash Burst") << "Tflash Burst" << 84;
    // This is line1 of code 84, whose full label is "Tflash Burst".
    QTest::newRow("line1 alone is no label") << "Tflash " << -1;
    QTest::newRow("lines joined without the space") << "CAMSHAKE S" << -1;
    QTest::newRow("label with description is not a label") << QString::fromUtf8("FI (フェードイン)") << -1;
    QTest::newRow("empty text") << "" << -1;
}

void TestCameraWorkTable::codeOfLabel() {
    QFETCH(QString, label);
    QFETCH(int, code);
    QCOMPARE(CameraWorkCodeOfLabel(label), code);
}

void TestCameraWorkTable::everyLabelScansBackToItsCode() {
    for (int code = 0; code < CameraWorkCount; ++code) {
        // Holds only while labels are unique: a label shared by two codes could lead back to just
        // one of them.
        QCOMPARE(CameraWorkCodeOfLabel(CameraWorkLabel(code, false)), code);
    }
}

void TestCameraWorkTable::labelWithDescription() {
    QCOMPARE(CameraWorkLabel(0, true), QString::fromUtf8("FI (フェードイン)"));
    // The digit of the label stays in front of the description in brackets.
    QCOMPARE(CameraWorkLabel(71, true), QString::fromUtf8("Strobo2 (ストロボ)"));
}

void TestCameraWorkTable::codesOutsideTableAreEmpty_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("one past the last") << 96;
    QTest::newRow("negative") << -1;
}

void TestCameraWorkTable::codesOutsideTableAreEmpty() {
    QFETCH(int, code);
    // The function returns a reference even for 96 and -1, so callers get a row of empty texts and
    // need no null check.
    const CameraWorkRow& row = CameraWorkRowAt(code);
    QVERIFY(row.line1.isEmpty());
    QVERIFY(row.line2.isEmpty());
    QVERIFY(row.description.isEmpty());
    QVERIFY(CameraWorkLabel(code, false).isEmpty());
}

LUMO_TEST_MAIN(TestCameraWorkTable)
#include "tst_camera_work_table.moc"
