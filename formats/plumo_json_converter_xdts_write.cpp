/*
 * Writes a time table out as XDTS JSON, into a string or onto a QIODevice. The string forms run
 * the device forms over a memory buffer, and the device forms fill WriteOptions and meet in
 * WriteXdtsTo. That builds the document without its fields, asks whether a track has frames to
 * write, and leaves the joining of skeleton and tracks to WriteSkeletonTo. When CELL goes out as
 * the ACTION field, the header is renumbered first, its names are read from there, and CELL tracks
 * then pass through CellTrackAsField0. ConvertCellForOutput makes the same change on a time table
 * object that already holds its fields.
 */
#include "model/lumo_constants.h"
#include "model/plumo_time_table_info.h"
#include "model/symbol_tokens.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"
#include "walked_blank_rows.h"

#include <QBuffer>
#include <QJsonDocument>

#include <utility>

namespace vask {

using namespace json_detail;

namespace {

// XDTS files carry the version of the project format they were written beside.
constexpr int XdtsVersion = PLumoJsonConverter::NativeVersion;

// The first "data" entry of a frame element whose "id" is 0, or an empty object.
QJsonObject FirstMainEntry(const QJsonObject& frame) {
    for (const QJsonValue& element : frame.value(QStringLiteral("data")).toArray()) {
        const QJsonObject entry = element.toObject();
        if (JsonInt(entry.value(QStringLiteral("id"))) == 0)
            return entry;
    }
    return QJsonObject();
}

// The first CELL track header moved into the ACTION field, where an export of CELL as field 0 puts it.
void RenumberFirstCellHeaderToAction(QJsonObject& timeTable, const QString& headersKey) {
    // Qt's JSON arrays and objects are values, so headers and header are copies: the changed
    // header goes back into the array and the array back into the time table, or the edit would be
    // lost.
    QJsonArray headers = timeTable.value(headersKey).toArray();
    for (int i = 0; i < headers.size(); ++i) {
        QJsonObject header = headers.at(i).toObject();
        if (JsonInt(header.value(QStringLiteral("fieldId")), -1) == CellFieldId) {
            header.insert(QStringLiteral("fieldId"), ActionFieldId);
            headers.replace(i, header);
            break;
        }
    }
    timeTable.insert(headersKey, headers);
}

// The drawing number whose cell name a CELL value goes out as: the number of a value of digits
// alone, or of one that already reads as a cell name of its track, as the import reads them back.
// Empty for any other value: the import would not turn it back, so it goes out as it stands.
QString DrawingNumberOfCellValue(const QString& value, const QString& prefix) {
    // Digits alone carry no prefix to match, so they are told apart first: 007 becomes 7 whatever
    // the track is called.
    const QStringRef whole(&value);
    return IsDigitsOnly(whole) ? WithoutLeadingZeros(whole) : DrawingNumberOfCellName(value, prefix);
}

} // namespace

void PLumoJsonConverter::WriteXdtsJson(QString& out, bool notSaveCameraCoord, bool notApplyNullCellToClip,
                                       const PLumoTimeTableInfo& table,
                                       const QVector<QPair<QString, QString>>& freeTexts) {
    // The buffer writes into utf8 through a pointer, so the array is declared first and outlives
    // it.
    QByteArray utf8;
    QBuffer buffer(&utf8);
    buffer.open(QIODevice::WriteOnly);
    WriteXdtsJsonTo(buffer, notSaveCameraCoord, notApplyNullCellToClip, table, freeTexts);
    out = QString::fromUtf8(utf8);
}

void PLumoJsonConverter::WriteXdtsJsonForCell(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                              const QString& cutNameFormat, bool notApplyNullCellToClip,
                                              const PLumoTimeTableInfo& table, bool writeCellAsField0,
                                              const QVector<QPair<QString, QString>>& freeTexts) {
    QByteArray utf8;
    QBuffer buffer(&utf8);
    buffer.open(QIODevice::WriteOnly);
    WriteXdtsJsonForCellTo(buffer, notSaveCameraCoord, convertForCell, cutNameFormat, notApplyNullCellToClip, table,
                           writeCellAsField0, freeTexts);
    out = QString::fromUtf8(utf8);
}

bool PLumoJsonConverter::WriteXdtsJsonTo(QIODevice& device, bool notSaveCameraCoord, bool notApplyNullCellToClip,
                                         const PLumoTimeTableInfo& table,
                                         const QVector<QPair<QString, QString>>& freeTexts) {
    WriteOptions options;
    options.mode = XdtsFromActionMode;
    options.notSaveCameraCoord = notSaveCameraCoord;
    options.notApplyNullCellToClip = notApplyNullCellToClip;
    // With a null CellAsField0 the renumbering in WriteXdtsTo is skipped and CELL tracks are
    // written without conversion.
    return WriteXdtsTo(device, table, options, nullptr, freeTexts);
}

bool PLumoJsonConverter::WriteXdtsJsonForCellTo(QIODevice& device, bool notSaveCameraCoord, bool convertForCell,
                                                const QString& cutNameFormat, bool notApplyNullCellToClip,
                                                const PLumoTimeTableInfo& table, bool writeCellAsField0,
                                                const QVector<QPair<QString, QString>>& freeTexts) {
    WriteOptions options;
    options.mode = XdtsForCellMode;
    options.notSaveCameraCoord = notSaveCameraCoord;
    options.notApplyNullCellToClip = notApplyNullCellToClip;
    CellAsField0 cellAsField0;
    cellAsField0.convertForCell = convertForCell;
    cellAsField0.cutNameFormat = cutNameFormat;
    // Without writeCellAsField0 a null goes out, and convertForCell and cutNameFormat have no
    // effect. The struct lives in this call, which lasts until WriteXdtsTo has returned; its names
    // are filled in there.
    return WriteXdtsTo(device, table, options, writeCellAsField0 ? &cellAsField0 : nullptr, freeTexts);
}

bool PLumoJsonConverter::WriteXdtsTo(QIODevice& device, const PLumoTimeTableInfo& table, WriteOptions options,
                                     CellAsField0* cellAsField0, const QVector<QPair<QString, QString>>& freeTexts) {
    // Everything but the cells, with a stand-in where the fields go; the tracks are laid out one at a
    // time as QJsonDocument::toJson lays out the whole.
    options.fieldsLater = true;
    // The calls below share this record through a pointer in the options, so it has to live until
    // WriteSkeletonTo returns.
    WalkedBlankRows walkedBlankRows;
    options.walkedBlankRows = &walkedBlankRows;
    QJsonObject timeTable = WriteTimeTable(table, options);
    if (cellAsField0 != nullptr) {
        // The order matters: the names are looked up under ActionFieldId, where the CELL header
        // stands only once it is renumbered. The options get the pointer before any track is asked
        // for, because WriteFileTrack takes the name and the conversion settings from it.
        RenumberFirstCellHeaderToAction(timeTable, TrackHeadersKey(timeTable));
        cellAsField0->names = HeaderNames(timeTable, ActionFieldId);
        options.cellAsField0 = cellAsField0;
    }
    bool writesFields = false;
    // One track with frames settles the question, so both loops stop at the first hit.
    for (int fieldId : FieldsOfMode(options.mode)) {
        const int trackCount = table.TrackCount(fieldId);
        for (int track = 0; track < trackCount && !writesFields; ++track)
            writesFields = TrackWritesXdtsFrames(table, fieldId, track, options);
        if (writesFields)
            break;
    }
    // The conversion may leave no frame of a table whose CELL tracks held some.
    if (!writesFields)
        timeTable.remove(QStringLiteral("fields"));

    QJsonObject root;
    root.insert(QStringLiteral("version"), XdtsVersion);
    root.insert(QStringLiteral("timeTables"), QJsonArray{timeTable});
    WriteFreeTexts(root, freeTexts);
    const QByteArray skeleton = QJsonDocument(root).toJson();
    // Stays empty when the fields key was removed above, so that the list and the skeleton agree.
    QVector<LaterValue> later;
    if (writesFields)
        later.append(LaterValue{&table, false, 0, 0});
    return WriteSkeletonTo(device, skeleton, later, options);
}

bool PLumoJsonConverter::TrackWritesXdtsFrames(const PLumoTimeTableInfo& table, int fieldId, int track,
                                               const WriteOptions& options) const {
    // The conversion can empty a CELL track that has frames in the table, for example one with
    // nothing but hyphens. Such a track is therefore built and converted in full, and only its
    // emptiness is looked at; every other track takes the test on the table.
    if (options.cellAsField0 == nullptr || fieldId != CellFieldId)
        return TrackWritesFrames(table, fieldId, track, options);
    return !WriteFileTrack(table, fieldId, track, options).isEmpty();
}

// Changes the contents of a CELL track but not its field number, which is no part of the track
// object. A track beyond the end of the names gets an empty name, and its prefix is then
// cutNameFormat alone.
QJsonObject PLumoJsonConverter::WriteFileTrack(const PLumoTimeTableInfo& table, int fieldId, int track,
                                               const WriteOptions& options) const {
    QJsonObject object = WriteTrack(table, fieldId, track, options);
    const CellAsField0* cell = options.cellAsField0;
    if (cell == nullptr || fieldId != CellFieldId || object.isEmpty())
        return object;
    return CellTrackAsField0(std::move(object), cell->names.value(track), cell->convertForCell, cell->cutNameFormat);
}

// The position in the result is the track number. Only the first header of the field counts, and
// without one the list is empty.
QVector<QString> PLumoJsonConverter::HeaderNames(const QJsonObject& timeTable, int fieldId) {
    QVector<QString> names;
    for (const QJsonValue& element : timeTable.value(TrackHeadersKey(timeTable)).toArray()) {
        const QJsonObject header = element.toObject();
        if (JsonInt(header.value(QStringLiteral("fieldId")), -1) != fieldId)
            continue;
        for (const QJsonValue& name : header.value(QStringLiteral("names")).toArray())
            names.append(name.toString());
        break;
    }
    return names;
}

// Rebuilds the frames of one track. Entries with an id other than 0 stay in their frame but lose
// their values, and so does a main entry that starts with a hyphen. A frame is kept only if its
// first main entry still has values: main values of 3, hyphen and 5 in three frames leave two
// frames. With no frame left the result is an empty object, which callers take as a track to leave
// out.
QJsonObject PLumoJsonConverter::CellTrackAsField0(QJsonObject track, const QString& name, bool convertForCell,
                                                  const QString& cutNameFormat) {
    QJsonArray keptFrames;
    for (const QJsonValue& frameElement : track.value(QStringLiteral("frames")).toArray()) {
        QJsonObject frame = frameElement.toObject();
        QJsonArray data = frame.value(QStringLiteral("data")).toArray();
        for (int e = 0; e < data.size(); ++e) {
            QJsonObject entry = data.at(e).toObject();
            const QJsonValue valuesValue = entry.value(QStringLiteral("values"));
            QJsonArray values = valuesValue.toArray();
            const bool isMain = JsonInt(entry.value(QStringLiteral("id"))) == 0;
            const QString first = values.isEmpty() ? QString() : values.at(0).toString();
            // The isArray test matters for an entry without values: toArray would give an empty
            // array, and the insert below would add a key that was not there.
            if (isMain && valuesValue.isArray() && first != HyphenToken) {
                if (convertForCell && !values.isEmpty() && IsPlainCellValue(first)) {
                    // With the name A, a cutNameFormat of _ and the value 12, the prefix is A_ and
                    // the number 12 is filled with zeros on the left up to CellNameDigits. A value
                    // that already reads as a cell name is first reduced to its number, so the
                    // prefix is not put on twice.
                    const QString prefix = name + cutNameFormat;
                    const QString number = DrawingNumberOfCellValue(first, prefix);
                    // Padded, never cut: drawing 12345 keeps all five digits.
                    if (!number.isEmpty())
                        values.replace(0, prefix + number.rightJustified(CellNameDigits, QLatin1Char('0')));
                }
                entry.insert(QStringLiteral("values"), values);
            } else {
                entry.remove(QStringLiteral("values"));
            }
            data.replace(e, entry);
        }
        frame.insert(QStringLiteral("data"), data);
        // Looked up after the data is put back, so the test sees the values as changed above and
        // not as they were read.
        const QJsonValue mainValues = FirstMainEntry(frame).value(QStringLiteral("values"));
        if (mainValues.isArray() && !mainValues.toArray().isEmpty())
            keptFrames.append(frame);
    }
    // The exchange format's field 0 has one column a track: a track that held only the
    // second CELL column (moves) or hyphens has nothing left, and is left out as the writer
    // leaves out every empty track.
    if (keptFrames.isEmpty())
        return QJsonObject();
    track.insert(QStringLiteral("frames"), keptFrames);
    return track;
}

// Does for a finished object what WriteXdtsTo arranges track by track. Fields other than CELL pass
// through unchanged and in their order.
void PLumoJsonConverter::ConvertCellForOutput(QJsonObject& timeTable, bool convertForCell,
                                              const QString& cutNameFormat) const {
    RenumberFirstCellHeaderToAction(timeTable, TrackHeadersKey(timeTable));
    const QVector<QString> names = HeaderNames(timeTable, ActionFieldId);

    const QString fieldsKey = FieldsKey(timeTable);
    const QJsonArray fields = timeTable.value(fieldsKey).toArray();
    QJsonArray keptFields;
    for (const QJsonValue& fieldElement : fields) {
        QJsonObject field = fieldElement.toObject();
        if (JsonInt(field.value(QStringLiteral("fieldId")), -1) != CellFieldId) {
            keptFields.append(field);
            continue;
        }
        field.insert(QStringLiteral("fieldId"), ActionFieldId);
        QJsonArray keptTracks;
        for (const QJsonValue& trackElement : field.value(QStringLiteral("tracks")).toArray()) {
            QJsonObject track = trackElement.toObject();
            // The name is found by trackNo and not by the place in the array, since the two differ
            // once empty tracks are left out. A track without a number looks up -1, for which
            // value() gives an empty name.
            const QString name = names.value(JsonInt(track.value(QStringLiteral("trackNo")), -1));
            track = CellTrackAsField0(std::move(track), name, convertForCell, cutNameFormat);
            if (!track.isEmpty())
                keptTracks.append(track);
        }
        // A field whose tracks all came out empty is dropped with them.
        if (keptTracks.isEmpty())
            continue;
        field.insert(QStringLiteral("tracks"), keptTracks);
        keptFields.append(field);
    }
    // With no field kept the key itself goes, instead of staying behind with an empty array.
    if (keptFields.isEmpty())
        timeTable.remove(fieldsKey);
    else if (timeTable.contains(fieldsKey))
        timeTable.insert(fieldsKey, keptFields);
}

} // namespace vask
