/*
 * Replaces the pixmaps in a memo, or in all memos of a time table, with copies of their own. The
 * table version handles its two table-wide memos, then collects the addresses of cells with memo
 * layers through const access, and only then writes to those cells.
 */
#include "memo_handover.h"

#include "plumo_time_table_info.h"

#include <QPixmap>
#include <QVector>

namespace vask {

namespace {

// A position instead of a pointer, since detaching may move the memo.
struct MemoAddress {
    int fieldId;
    int track;
    int inlineIndex;
    int frame;
    int entry;
};

} // namespace

void DetachMemoPixmaps(PLumoMemoInfo& memo) {
    for (PLumoMemoInfo::Layer& layer : memo.layers) {
        // Null pixmaps have nothing to copy. For the others copy() makes a deep copy, where plain
        // assignment would still share the data.
        if (!layer.pixmap.isNull())
            layer.pixmap = layer.pixmap.copy();
    }
}

void DetachMemoPixmaps(PLumoTimeTableInfo& table) {
    DetachMemoPixmaps(table.whiteBoard);
    DetachMemoPixmaps(table.headerMemo);

    // Found through const access first: writing detaches the path to each memo, which the rows
    // without a drawing must not pay for.
    QVector<MemoAddress> drawn;
    const PLumoTimeTableInfo& reader = table;
    for (auto field = reader.fields.constBegin(); field != reader.fields.constEnd(); ++field) {
        const QVector<PLumoTrackInfo>& tracks = field.value().tracks;
        for (int t = 0; t < tracks.size(); ++t) {
            const QVector<PLumoInlineInfo>& inlines = tracks.at(t).inlines;
            for (int i = 0; i < inlines.size(); ++i) {
                const PLumoKomaRows& komas = inlines.at(i).komas;
                for (int f = 0; f < komas.size(); ++f) {
                    const QVector<LumoCellEntry>& entries = komas.at(f).entries;
                    for (int e = 0; e < entries.size(); ++e) {
                        if (!entries.at(e).memo.layers.isEmpty())
                            drawn.append({field.key(), t, i, f, e});
                    }
                }
            }
        }
    }
    for (const MemoAddress& at : qAsConst(drawn))
        DetachMemoPixmaps(*table.MutableCellMemo(at.fieldId, at.track, at.inlineIndex, at.frame, at.entry));
}

} // namespace vask
