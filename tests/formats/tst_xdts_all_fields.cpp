/*
 * Checks the JSON that ExportXdtsAllFields writes for a time table with data in several fields. A
 * test exports a document into a string and parses that string back, so the checks look at
 * structure and values, not at formatting. FilledDocument supplies the data, and the small JSON
 * helpers take the parsed result apart for comparison. The last flag of the export decides whether
 * CELL goes out under its own id 4 or as field 0 in the place of ACTION.
 */
#include "common/test_main.h"
#include "json_test_support.h"
#include "model/camera_work_table.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vask;
using jsontest::NewDocument;

namespace {

// The head frames come first in the sheet, so a cell set at Head + 5 is frame 5 in the exported
// JSON.
constexpr int Head = 24;

// One time table of 48 frames with a value in every field and an empty CAMERA track 1.
std::unique_ptr<LumoDocument> FilledDocument() {
    auto document = NewDocument();
    document->AddTimeTable(QStringLiteral("cut"), 0, -1, Head, Head, true);
    document->SetCurrentTimeTableIndex(0);
    document->SetDuration(2, 0);
    document->SetTrackName(CellFieldId, 1, QStringLiteral("B"));
    // ACTION is filled on track 0, while SOUND, CELL and CAMERA get data on track 1 and keep an
    // empty track 0. That lets the tests tell a track's own number from its place in the written
    // list.
    document->SetCellValue(ActionFieldId, 0, 0, Head, 0, 0, QStringLiteral("7"), 0, 0);
    document->SetCellValue(SoundFieldId, 1, 0, Head + 2, 0, 0, QStringLiteral("Ann"), 0, 0);
    // The sixth argument numbers the values within one cell, so this adds a second text beside the
    // first one instead of replacing it.
    document->SetCellValue(SoundFieldId, 1, 0, Head + 2, 0, 1, QStringLiteral("Hello"), 0, 0);
    document->SetCellValue(CellFieldId, 1, 0, Head, 0, 0, QStringLiteral("12345"), 0, 0);
    document->SetCellValue(CellFieldId, 1, 0, Head + 1, 0, 0, QStringLiteral("3"), 0, 0);
    document->SetCellValue(CellFieldId, 1, 0, Head + 5, 0, 0, NullCellToken, 0, 0);
    document->SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 0, QStringLiteral("5"), 0, 0);
    document->SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 1, QStringLiteral("10"), 0, 0);
    document->SetCellValue(CameraFieldId, 1, 0, Head + 3, 0, 2, QStringLiteral("20"), 0, 0);
    return document;
}

QJsonObject TimeTableOf(const QString& body) {
    // A missing key or a value of another type gives an empty value at each step, so a text that
    // is no JSON ends as an empty object and fails the later comparisons.
    return QJsonDocument::fromJson(body.toUtf8())
        .object()
        .value(QStringLiteral("timeTables"))
        .toArray()
        .at(0)
        .toObject();
}

// Keeps the order of the array, because the tests also check where an id stands.
QList<int> IdsOf(const QJsonArray& array) {
    QList<int> ids;
    for (const QJsonValue& element : array)
        ids << element.toObject().value(QStringLiteral("fieldId")).toInt();
    return ids;
}

// Returns the first match, or an empty object when there is none. Lookups in that object give
// empty values, so a missing field shows up as a failed comparison.
QJsonObject ElementWithId(const QJsonArray& array, int fieldId) {
    for (const QJsonValue& element : array) {
        if (element.toObject().value(QStringLiteral("fieldId")).toInt() == fieldId)
            return element.toObject();
    }
    return QJsonObject();
}

// The first value of every frame of the field's only track, by frame.
QMap<int, QString> FirstValues(const QJsonObject& field) {
    QMap<int, QString> values;
    const QJsonObject track = field.value(QStringLiteral("tracks")).toArray().at(0).toObject();
    for (const QJsonValue& frame : track.value(QStringLiteral("frames")).toArray()) {
        // Only the first value of the first entry is read; a second text in a SOUND cell, for
        // example, is not looked at.
        const QJsonObject entry = frame.toObject().value(QStringLiteral("data")).toArray().at(0).toObject();
        values.insert(frame.toObject().value(QStringLiteral("frame")).toInt(),
                      entry.value(QStringLiteral("values")).toArray().at(0).toString());
    }
    return values;
}

} // namespace

class TestXdtsAllFields : public QObject {
    Q_OBJECT

private slots:
    void everyFieldUnderItsOwnId();
    void cellValuesStayNumbers();
    void cellAsFieldZeroReplacesAction();
    void noTimeTableWritesNothing();
};

void TestXdtsAllFields::everyFieldUnderItsOwnId() {
    auto document = FilledDocument();
    QString body;
    document->ExportXdtsAllFields(body, false, true, QStringLiteral("_"), false, false);
    const QJsonObject root = QJsonDocument::fromJson(body.toUtf8()).object();
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), 11);
    QVERIFY(root.value(QStringLiteral("free")).isArray());
    const QJsonObject table = TimeTableOf(body);
    QCOMPARE(table.value(QStringLiteral("duration")).toInt(), 48);
    QCOMPARE(table.value(QStringLiteral("headDummykomas")).toInt(), Head);

    const QJsonArray headers = table.value(QStringLiteral("timeTableHeaders")).toArray();
    // The headers name all six fields, with or without data; ids 1 and 2 appear here but not in
    // the field list further down.
    QCOMPARE(IdsOf(headers), (QList<int>{0, 1, 2, 3, 4, 5}));
    // The tracks' own names, not the exchange format's numbering of SOUND and CAMERA.
    document->SetTrackName(CameraFieldId, 1, QStringLiteral("pan"));
    document->ExportXdtsAllFields(body, false, true, QStringLiteral("_"), false, false);
    const QJsonArray named = TimeTableOf(body).value(QStringLiteral("timeTableHeaders")).toArray();
    QCOMPARE(ElementWithId(named, SoundFieldId).value(QStringLiteral("names")).toArray(),
             (QJsonArray{QStringLiteral("S1"), QStringLiteral("S2")}));
    QCOMPARE(ElementWithId(named, CameraFieldId).value(QStringLiteral("names")).toArray(),
             (QJsonArray{QStringLiteral("1"), QStringLiteral("pan")}));
    // These headers are still those of the first export: they were taken out of the parsed JSON
    // and do not change when body is written again.
    QCOMPARE(ElementWithId(headers, CellFieldId).value(QStringLiteral("names")).toArray().at(1).toString(),
             QStringLiteral("B"));

    // Only fields with data; each track keeps its own number, so an empty track 0 shows as a gap.
    const QJsonArray fields = table.value(QStringLiteral("fields")).toArray();
    QCOMPARE(IdsOf(fields), (QList<int>{0, 3, 4, 5}));
    const QJsonObject camera = ElementWithId(fields, CameraFieldId);
    const QJsonObject cameraTrack = camera.value(QStringLiteral("tracks")).toArray().at(0).toObject();
    QCOMPARE(cameraTrack.value(QStringLiteral("trackNo")).toInt(), 1);
    const QJsonObject cameraEntry = cameraTrack.value(QStringLiteral("frames"))
                                        .toArray()
                                        .at(0)
                                        .toObject()
                                        .value(QStringLiteral("data"))
                                        .toArray()
                                        .at(0)
                                        .toObject();
    QCOMPARE(cameraEntry.value(QStringLiteral("values")).toArray(),
             (QJsonArray{CameraWorkLabel(5, false), QStringLiteral("10"), QStringLiteral("20")}));
    const QJsonObject soundTrack =
        ElementWithId(fields, SoundFieldId).value(QStringLiteral("tracks")).toArray().at(0).toObject();
    QCOMPARE(soundTrack.value(QStringLiteral("trackNo")).toInt(), 1);
    QCOMPARE(FirstValues(ElementWithId(fields, ActionFieldId)), (QMap<int, QString>{{0, QStringLiteral("7")}}));
}

void TestXdtsAllFields::cellValuesStayNumbers() {
    // The conversion switch alone changes nothing: names are made only for CELL written as field 0.
    auto document = FilledDocument();
    QString body;
    document->ExportXdtsAllFields(body, false, true, QStringLiteral("_"), false, false);
    const QJsonObject cell = ElementWithId(TimeTableOf(body).value(QStringLiteral("fields")).toArray(), CellFieldId);
    const QMap<int, QString> expected{{0, QStringLiteral("12345")}, {1, QStringLiteral("3")}, {5, NullCellToken}};
    QCOMPARE(FirstValues(cell), expected);
}

void TestXdtsAllFields::cellAsFieldZeroReplacesAction() {
    auto document = FilledDocument();
    QString body;
    document->ExportXdtsAllFields(body, false, true, QStringLiteral("_"), false, true);
    const QJsonObject table = TimeTableOf(body);
    const QJsonArray headers = table.value(QStringLiteral("timeTableHeaders")).toArray();
    // CELL takes id 0 in its own place between 3 and 5, and the header of ACTION is gone, so id 0
    // occurs once.
    QCOMPARE(IdsOf(headers), (QList<int>{1, 2, 3, 0, 5}));
    QCOMPARE(ElementWithId(headers, ActionFieldId).value(QStringLiteral("names")).toArray().at(1).toString(),
             QStringLiteral("B"));
    const QJsonArray fields = table.value(QStringLiteral("fields")).toArray();
    QCOMPARE(IdsOf(fields), (QList<int>{3, 0, 5}));
    // A drawing number gets the track name, the format and at least four digits: 3 becomes B_0003,
    // and the longer 12345 becomes B_12345. The null cell stays as it is. The ACTION value 7 on
    // frame 0 must not show up.
    const QMap<int, QString> expected{
        {0, QStringLiteral("B_12345")}, {1, QStringLiteral("B_0003")}, {5, NullCellToken}};
    QCOMPARE(FirstValues(ElementWithId(fields, ActionFieldId)), expected);
}

void TestXdtsAllFields::noTimeTableWritesNothing() {
    auto document = NewDocument();
    // Starting with some text shows that the export empties the string, and does not merely leave
    // it alone.
    QString body = QStringLiteral("old");
    document->ExportXdtsAllFields(body, false, true, QString(), false, false);
    QVERIFY(body.isEmpty());
}

LUMO_TEST_MAIN(TestXdtsAllFields)
#include "tst_xdts_all_fields.moc"
