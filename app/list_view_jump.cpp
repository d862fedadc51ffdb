/*
 * Turns a relative place across a list-view page into a main column of the grid: GridJumpColumns
 * gathers the columns and widths field by field, and ListViewJumpColumn walks that list.
 */
#include "list_view_jump.h"

#include "model/lumo_constants.h"
#include "model/lumo_document.h"

#include <QAbstractItemModel>
#include <QSize>

namespace application {

int ListViewJumpColumn(const QVector<QVector<JumpColumn>>& fields, double fraction) {
    long long total = 0;
    for (const QVector<JumpColumn>& tracks : fields) {
        if (!tracks.isEmpty())
            total += static_cast<long long>(tracks.first().width) * tracks.size();
    }
    // The cast drops the fractional part. One field with widths 30 and 20 gives a total of 60: at
    // 0.5 the target is 30 and the first column answers, at 1 the sum ends at 50 and the last
    // column does.
    const long long target = static_cast<long long>(total * fraction);
    long long sum = 0;
    int last = -1;
    for (const QVector<JumpColumn>& tracks : fields) {
        for (const JumpColumn& track : tracks) {
            sum += track.width;
            last = track.column;
            if (sum >= target)
                return last;
        }
    }
    return last;
}

QVector<QVector<JumpColumn>> GridJumpColumns(const vask::LumoDocument& document, const QAbstractItemModel& model) {
    QVector<QVector<JumpColumn>> fields;
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        QVector<JumpColumn> tracks;
        for (int track = 0; track < document.TrackCount(fieldId); ++track) {
            const int column = document.ColumnOf(fieldId, track, 0);
            if (column < 0)
                continue;
            const QSize size = model.headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize();
            tracks.append({column, size.width()});
        }
        // Appended even when empty, so an entry's index stays its field id.
        fields.append(tracks);
    }
    return fields;
}

} // namespace application
