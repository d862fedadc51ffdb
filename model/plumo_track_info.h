#pragma once

#include "plumo_inline_info.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vask {

// One track (layer) of a field: its inline sub-columns, book texts, name, cell-replace mark and,
// in the CAMERA field, the coordinate kind. Every inline of a track has the same row count.
class PLumoTrackInfo {
public:
    PLumoTrackInfo() = default;
    // Inline i gets capacities[i] entries per row and rows rows; inlines after the first are hidden.
    PLumoTrackInfo(int inlineCount, const QList<int>& capacities, int rows);
    PLumoTrackInfo(const PLumoTrackInfo&) = default;
    PLumoTrackInfo(PLumoTrackInfo&&) = default;
    PLumoTrackInfo& operator=(const PLumoTrackInfo&) = default;
    PLumoTrackInfo& operator=(PLumoTrackInfo&&) = default;
    virtual ~PLumoTrackInfo();

    bool operator==(const PLumoTrackInfo& other) const;
    bool operator!=(const PLumoTrackInfo& other) const { return !(*this == other); }

    // Row edits inside one inline that keep its length; the cell-replace mark follows its row and
    // is cleared when its row leaves the inline.
    void InsertKomas(int inlineIndex, int at, int count, int capacity);
    void RemoveKomas(int inlineIndex, int at, int count, int capacity);
    // Resizes the first inlineCount inlines from the end; a mark past the new end is cleared.
    void SetRowCount(int inlineCount, const QList<int>& capacities, int rows);
    // Adds or removes dummy rows at the top and bottom of one inline. The mark moves with the head
    // rows once per track (when inline 0 is resized), and is cleared when its row is cut away.
    void ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot, int inlineIndex, int capacity);
    void SetInlineHidden(int inlineIndex, bool hidden);

    void SetCellValue(int inlineIndex, int frame, int entry, int valueIndex, const QString& text, int id,
                      int fontColorId);
    void SetCellFontColorId(int inlineIndex, int frame, int entry, int fontColorId);
    void SetAttention(int inlineIndex, int frame, int entry, bool on);
    PLumoMemoInfo* MutableMemo(int inlineIndex, int frame, int entry);

    // Exchanges all fields with the other track.
    void Swap(PLumoTrackInfo& other);

    // The two numbers last, side by side: a field of a hundred tracks is copied whole on its first
    // write, and without padding after each number a track takes 40 bytes instead of 48.
    QVector<PLumoInlineInfo> inlines;
    QStringList bookTexts;
    QString name;
    int cellReplaceFrame = -1; // row of the cell-replace mark, -1 for none
    int cameraCoordKind = 0;   // 0 to 6
};

} // namespace vask
