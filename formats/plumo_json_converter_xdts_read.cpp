#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "plumo_json_converter.h"
#include "plumo_json_converter_p.h"
#include "model/symbol_tokens.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace vask {

using namespace json_detail;

namespace {

bool ParseObject(const QString& text, QJsonObject& root) {
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    root = json.object();
    return true;
}

// The exchange format hides a track by a leading underscore.
bool IsHiddenTrackName(const QString& name) {
    return name.startsWith(QLatin1Char('_'));
}

} // namespace

bool PLumoJsonConverter::ReadTimeTableJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                           bool importXasNullCell, bool upperCaseTrackNames, LumoDocument& document) {
    QJsonObject root;
    if (!ParseObject(text, root))
        return false;
    ReadVersion(root);

    const ReadOptions options{XdtsFromActionMode, headDummyDefault, footDummyDefault, importXasNullCell,
                              upperCaseTrackNames};
    ReadFreeTexts(root, document);
    ReadXdtsTimeTable(root, options, document);
    return true;
}

bool PLumoJsonConverter::ReadXdtsJson(const QString& text, int headDummyDefault, int footDummyDefault,
                                      bool convertForCell, const QString& cutNameFormat, bool importXasNullCell,
                                      bool upperCaseTrackNames, LumoDocument& document) {
    QJsonObject root;
    if (!ParseObject(text, root))
        return false;
    ReadVersion(root);

    const ReadOptions options{XdtsFromActionMode, headDummyDefault, footDummyDefault, importXasNullCell,
                              upperCaseTrackNames};
    ReadFreeTexts(root, document);
    CollectedCellValues collected;
    // Takes the file's field-0 tracks out of the root, so the table reader creates the CELL tracks
    // from the renamed header and reads no ACTION data.
    CollectCellValues(root, collected, options, convertForCell, cutNameFormat, document);
    ReadXdtsTimeTable(root, options, document);
    WriteCollectedCellValues(collected, document);
    return true;
}

void PLumoJsonConverter::ReadXdtsTimeTable(const QJsonObject& root, const ReadOptions& options,
                                           LumoDocument& document) {
    const QJsonValue tables = root.value(TimeTablesKey(root));
    if (!tables.isArray())
        return;
    const QJsonObject table = tables.toArray().at(0).toObject();
    ReadTimeTable(table, options, document);
    const QJsonValue name = table.value(QStringLiteral("name"));
    if (name.isString())
        document.SetTimeTableName(name.toString());
}

void PLumoJsonConverter::CollectCellValues(QJsonObject& root, CollectedCellValues& collected,
                                           const ReadOptions& options, bool convertForCell,
                                           const QString& cutNameFormat, const LumoDocument& document) const {
    const QString tablesKey = TimeTablesKey(root);
    if (!root.value(tablesKey).isArray())
        return;
    QJsonArray tables = root.value(tablesKey).toArray();
    QJsonObject table = tables.at(0).toObject();

    const QString headersKey = TrackHeadersKey(table);
    QJsonArray headers = table.value(headersKey).toArray();
    for (int i = 0; i < headers.size(); ++i) {
        QJsonObject header = headers.at(i).toObject();
        if (JsonInt(header.value(QStringLiteral("fieldId")), -1) == ActionFieldId) {
            header.insert(QStringLiteral("fieldId"), CellFieldId);
            headers.replace(i, header);
            break;
        }
    }
    if (table.contains(headersKey))
        table.insert(headersKey, headers);

    const int duration = Bounded(JsonInt(table.value(QStringLiteral("duration"))), 0, MaxDurationFrames);
    collected.names = HeaderNames(table, CellFieldId);
    collected.framesByName.resize(collected.names.size());
    const int head = document.HeadDummyKomas(options.headDummyDefault);
    const int foot = document.FootDummyKomas(options.footDummyDefault);

    const QString fieldsKey = FieldsKey(table);
    QJsonArray fields = table.value(fieldsKey).toArray();
    for (int f = 0; f < fields.size(); ++f) {
        QJsonObject field = fields.at(f).toObject();
        if (JsonInt(field.value(QStringLiteral("fieldId")), -1) != ActionFieldId)
            continue;
        for (const QJsonValue& trackElement : field.value(QStringLiteral("tracks")).toArray()) {
            const QJsonObject track = trackElement.toObject();
            const int t = JsonInt(track.value(QStringLiteral("trackNo")), -1);
            if (t < 0 || t >= collected.names.size())
                continue;
            const QString prefix = collected.names.at(t) + cutNameFormat;
            for (const QJsonValue& frameElement : track.value(QStringLiteral("frames")).toArray()) {
                const QJsonObject frameObject = frameElement.toObject();
                const int frame = JsonInt(frameObject.value(QStringLiteral("frame")));
                // The rows the table had when the values were collected; they are placed later, with
                // the head count the whole file leaves behind.
                if (frame < -head || frame >= duration + foot)
                    continue;
                for (const QJsonValue& entryElement : frameObject.value(QStringLiteral("data")).toArray()) {
                    const QJsonObject entry = entryElement.toObject();
                    const QJsonValue values = entry.value(QStringLiteral("values"));
                    // Only the main entry is a cell; a second ACTION entry holds its run marks.
                    if (!values.isArray() || JsonInt(entry.value(QStringLiteral("id"))) != 0)
                        continue;
                    QString value = values.toArray().at(0).toString();
                    if (options.importXasNullCell && value == QLatin1String("x")) {
                        value = NullCellToken;
                    } else if (convertForCell && IsPlainCellValue(value) && value.startsWith(prefix) &&
                               value.size() > prefix.size()) {
                        bool ok = false;
                        const int number = value.mid(prefix.size()).toInt(&ok);
                        value = QString::number(ok ? number : 0);
                    }
                    collected.framesByName[t].insert(frame, value);
                }
            }
        }
        field.remove(QStringLiteral("tracks"));
        fields.replace(f, field);
    }
    if (table.contains(fieldsKey))
        table.insert(fieldsKey, fields);
    tables.replace(0, table);
    root.insert(tablesKey, tables);
}

void PLumoJsonConverter::WriteCollectedCellValues(const CollectedCellValues& collected, LumoDocument& document) const {
    const int head = document.HeadDummyKomas(0);
    const int rowCount = document.RowCount();
    const int trackCount = document.TrackCount(CellFieldId);
    int track = 0;
    for (int i = 0; i < collected.names.size() && track < trackCount; ++i) {
        if (IsHiddenTrackName(collected.names.at(i)))
            continue;
        const QMap<int, QString>& frames = collected.framesByName.at(i);
        for (int row = 0; row < rowCount; ++row) {
            QString value = frames.value(row - head, QString(""));
            if (IsTickSymbol(value) || value == HyphenToken)
                value = QStringLiteral("0");
            document.SetCellValue(CellFieldId, track, 0, row, 0, 0, value, 0, 0);
        }
        ++track;
    }
}

} // namespace vask
