#pragma once

#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_record.h"

#include <QImage>
#include <QPainter>

// The large project of the file and typing figures: sheets of time tables whose every track and
// inline holds a value every two seconds and, with memos, a memo on every value of the ACTION field,
// a white board and a header memo in every table.
namespace benchproject {

inline QImage MemoImage(int width, int height, int seed) {
    QImage image(width, height, vask::PLumoMemoInfo::Layer::Format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(20 + seed % 200, 40, 90), 2));
    for (int i = 0; i < 6; ++i)
        painter.drawLine((seed * 7 + i * 13) % width, i * height / 6, (seed * 3 + i * 29) % width, height - 1);
    return image;
}

inline vask::PLumoMemoInfo Memo(int width, int height, int seed) {
    vask::PLumoMemoInfo memo;
    memo.layers.append(vask::PLumoMemoInfo::Layer(MemoImage(width, height, seed)));
    return memo;
}

// Every track and inline of every field holds a value every two seconds, in the first entry of
// the row, under the id the file gives that entry (as the editors write it, so that the table
// reads back the same); the frames between stay empty as a hold leaves them.
inline void FillTable(vask::PLumoTimeTableInfo& table, int seed, bool withMemos) {
    for (int fieldId = 0; fieldId < 6; ++fieldId) {
        const vask::PLumoFieldInfo& field = table.Field(fieldId);
        for (int track = 0; track < field.tracks.size(); ++track) {
            const int inlines = field.tracks.at(track).inlines.size();
            for (int inlineIndex = 0; inlineIndex < inlines; ++inlineIndex) {
                const int rows = field.tracks.at(track).inlines.at(inlineIndex).RowCount();
                const int id = vask::EntryJsonIds.value(fieldId).at(inlineIndex).at(0);
                for (int frame = 0; frame < rows; frame += 48) {
                    const QString text = QString::number((frame / 48 + seed + track) % 120 + 1);
                    table.SetCellValue(fieldId, track, inlineIndex, frame, 0, 0, text, id, frame % 3);
                    if (withMemos && fieldId == 0 && frame % 48 == 0)
                        *table.MutableCellMemo(fieldId, track, inlineIndex, frame, 0) = Memo(48, 32, seed + frame);
                }
            }
        }
    }
    table.operatorName = QStringLiteral("operator %1").arg(seed);
    table.direction = QStringLiteral("direction text of table %1").arg(seed);
    if (withMemos) {
        table.whiteBoard = Memo(400, 300, seed);
        table.headerMemo = Memo(300, 120, seed + 1);
    }
}

// Replaces the document's sheets with `sheets` sheets of `tablesPerSheet` filled tables of `seconds`
// seconds each; the first table of the first sheet is current.
inline void BuildLargeProject(vask::LumoDocument& document, int sheets, int tablesPerSheet, int seconds,
                              bool withMemos) {
    document.Reset();
    while (document.TimeSheetCount() < sheets)
        document.AppendTimeSheet();
    for (int s = 0; s < sheets; ++s) {
        vask::TimeSheetRecord& sheet = document.TimeSheetAt(s);
        for (int t = 0; t < tablesPerSheet; ++t) {
            sheet.AddTimeTable(QStringLiteral("T%1").arg(t + 1), t % 4, -1, 24, 24, false, vask::FieldIdMap);
            vask::PLumoTimeTableInfo& table = *sheet.TimeTableAt(t);
            table.SetDuration(seconds, 0);
            FillTable(table, s * tablesPerSheet + t, withMemos);
        }
        sheet.SetCurrentTimeTableIndex(0);
        sheet.ClearTimeTableUndo();
    }
    document.SetCurrentTimeSheetIndex(0);
}

} // namespace benchproject
