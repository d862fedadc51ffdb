// The XDTS body of every field, which the After Effects build hands to its script.
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/plumo_time_table_info.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"

#include <QJsonDocument>

namespace vask {

using namespace json_detail;

void PLumoJsonConverter::WriteXdtsJsonAllFields(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                                const QString& cutNameFormat, bool notApplyNullCellToClip,
                                                const PLumoTimeTableInfo& table, bool writeCellAsField0,
                                                const QVector<QPair<QString, QString>>& freeTexts) {
    WriteOptions options;
    options.mode = XdtsForCellMode;
    options.notSaveCameraCoord = notSaveCameraCoord;
    options.notApplyNullCellToClip = notApplyNullCellToClip;
    // The CELL variant gives the time table's own keys; its headers and fields are replaced by
    // those of every field.
    QJsonObject timeTable = WriteTimeTable(table, options);
    timeTable.remove(QStringLiteral("fields"));

    QJsonArray headers;
    QJsonArray fields;
    for (int fieldId = 0; fieldId < FieldCount; ++fieldId) {
        // Field 0 can hold only one of the two; the converted CELL data takes its place.
        if (writeCellAsField0 && fieldId == ActionFieldId)
            continue;
        // The tracks' own names: the script names its layers after them.
        QJsonArray names;
        const int trackCount = table.TrackCount(fieldId);
        for (int track = 0; track < trackCount; ++track)
            names.append(table.TrackName(fieldId, track));
        QJsonObject header;
        header.insert(QStringLiteral("fieldId"), fieldId);
        header.insert(QStringLiteral("names"), names);
        headers.append(header);
        const QJsonObject field = WriteField(table, fieldId, options);
        if (!field.isEmpty())
            fields.append(field);
    }
    timeTable.insert(QStringLiteral("timeTableHeaders"), headers);
    if (!fields.isEmpty())
        timeTable.insert(QStringLiteral("fields"), fields);
    if (writeCellAsField0)
        ConvertCellForOutput(timeTable, convertForCell, cutNameFormat);

    QJsonObject root;
    root.insert(QStringLiteral("version"), NativeVersion);
    root.insert(QStringLiteral("timeTables"), QJsonArray{timeTable});
    WriteFreeTexts(root, freeTexts);
    out = QString::fromUtf8(QJsonDocument(root).toJson());
}

QString& LumoDocument::ExportXdtsAllFields(QString& out, bool notSaveCameraCoord, bool convertForCell,
                                           const QString& cutNameFormat, bool notApplyNullCellToClip,
                                           bool writeCellAsField0) {
    out.clear();
    const PLumoTimeTableInfo* table = Table();
    if (table == nullptr)
        return out;
    PLumoJsonConverter converter(fieldOrder.data(), fieldIdMap);
    converter.WriteXdtsJsonAllFields(out, notSaveCameraCoord, convertForCell, cutNameFormat, notApplyNullCellToClip,
                                     *table, writeCellAsField0, Sheet().FreeKeyTexts());
    return out;
}

} // namespace vask
