/*
 * Turns "frame,value" lines into a list with one slot per frame, and a list of values into JSON
 * text, headed by a marker line, that the grid can paste. The parser collects its entries by frame
 * number, lays them out relative to the smallest frame and ends by running the blank rule over the
 * list. The two halves share no state: a caller hands the parsed values on to the copy text
 * itself.
 */
#include "remap_file.h"

#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "plumo_json_converter.h"
#include "time_table_copy_data.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

namespace vask {

namespace {

constexpr int MaxRemapValueChars = 5;
const QString CommentMark = QStringLiteral("#");
const QString HyphenText = QStringLiteral("-");

using application::TimeTableCopyData;

} // namespace

RemapParseResult ParseRemapText(const QString& text, int fieldId) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    RemapParseResult result;
    QMap<int, QString> entries;
    qint64 lo = 0;
    qint64 hi = 0;
    const QStringList lines = text.split(lineEnd);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(CommentMark)) {
            continue;
        }
        // frameValues is still empty whenever this runs, so a bad line never comes back with part
        // of the values.
        const auto fail = [&] {
            result.status = RemapParseResult::BadLine;
            result.lineNumber = i + 1;
            result.line = line;
            return result;
        };
        // Exactly one comma is accepted. "5," still gives two parts: a CELL track then refuses the
        // empty value as no number, while another field stores it and the blank rule treats it as
        // a gap.
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() != 2) {
            return fail();
        }
        bool isNumber = false;
        const int frame = parts.at(0).toInt(&isNumber, 10);
        if (!isNumber || entries.contains(frame)) {
            return fail();
        }
        QString value = parts.at(1).trimmed();
        if (value != HyphenText) {
            if (value.size() > MaxRemapValueChars) {
                return fail();
            }
            if (fieldId == CellFieldId) {
                value.toInt(&isNumber, 10);
                if (!isNumber) {
                    return fail();
                }
            }
        }
        // The span decides how many frames are written; 64 bits so extreme frame numbers cannot wrap.
        const qint64 newLo = entries.isEmpty() ? frame : qMin<qint64>(lo, frame);
        const qint64 newHi = entries.isEmpty() ? frame : qMax<qint64>(hi, frame);
        // Tested before lo and hi change. Only the span counts, not the frame numbers themselves:
        // 1001 and 1003 need three slots.
        if (newHi - newLo + 1 > MaxTimeTableFrames) {
            return fail();
        }
        lo = newLo;
        hi = newHi;
        entries.insert(frame, value == HyphenText ? HyphenToken : value);
    }
    if (entries.isEmpty()) {
        return result;
    }
    result.status = RemapParseResult::Values;
    // Subtracting lo makes the smallest frame slot 0. The entries "3,7" and "5,8" give lo 3, hi 5
    // and the slots 7, empty, 8; the blank rule then turns the middle one into the null cell.
    result.frameValues = QStringList(QVector<QString>(int(hi - lo + 1), SpaceToken).toList());
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        result.frameValues[int(it.key() - lo)] = it.value();
    }
    ApplyRemapBlankRule(result.frameValues);
    return result;
}

void ApplyRemapBlankRule(QStringList& frameValues) {
    // Starting as true makes an empty first slot a null cell too. A hyphen after a value leaves
    // the flag set, so value, hyphen, empty, empty becomes value, hyphen, null cell, empty.
    bool afterValue = true;
    for (QString& slot : frameValues) {
        if (slot.isEmpty()) {
            if (afterValue) {
                slot = NullCellToken;
                afterValue = false;
            }
        } else if (slot == HyphenToken) {
            if (!afterValue) {
                slot = SpaceToken;
            }
        } else {
            afterValue = slot != NullCellToken;
        }
    }
}

QString ValuesCopyDataText(const QStringList& values, const LumoColumn& column, int fontColorId,
                           bool notSaveCameraCoord) {
    QJsonArray frames;
    // A remap holds each drawing for some frames: the entry of a value is made once and shared
    // by the frames that show it.
    QHash<QString, QJsonArray> dataOfValue;
    for (int i = 0; i < values.size(); ++i) {
        const QString& value = values.at(i) == HyphenToken ? SpaceToken : values.at(i);
        auto data = dataOfValue.constFind(value);
        if (data == dataOfValue.constEnd()) {
            QJsonObject entry;
            PLumoJsonConverter::WriteEntryValues(entry, column.fieldId, 0, {value}, fontColorId,
                                                 PLumoJsonConverter::ProjectMode, notSaveCameraCoord);
            data = dataOfValue.insert(value, QJsonArray{entry});
        }
        QJsonObject frame;
        TimeTableCopyData::PutFrame(frame, *data, i);
        frames.append(frame);
    }
    QJsonObject root;
    // With no values root stays empty, and the text is the marker line followed by an empty JSON
    // object.
    if (!frames.isEmpty()) {
        QJsonObject layer;
        TimeTableCopyData::PutLayer(layer, frames, column.track, column.inlineIndex);
        TimeTableCopyData::PutRoot(root, QJsonArray{layer}, column.fieldId);
    }
    return CellCopyMarker + QLatin1Char('\n') + QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace vask
