#pragma once

#include "lumo_constants.h"
#include "lumo_layout_cache.h"
#include "plumo_field_info.h"
#include "plumo_memo_info.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vask {

// One time table of a sheet: six fields of tracks, its title, colour, duration, dummy frames,
// operator, direction notes, white board and header memo, and its layout cache. A value: undo
// snapshots are copies that share all storage until the live table is written.
//
// Readers are const and detach nothing; their references point into shared storage and stay valid
// until this table is next changed. Writers detach the containers on their path only. Operations
// that change tracks or rows take fieldOrder (display position -> field id) and rebuild the layout.
class PLumoTimeTableInfo {
public:
    PLumoTimeTableInfo(const QString& name, int colorId, int headDummyKomas, int footDummyKomas,
                       bool upperCaseCellNames, const QMap<int, int>& fieldOrder = FieldIdMap);
    PLumoTimeTableInfo(const PLumoTimeTableInfo&) = default;
    PLumoTimeTableInfo(PLumoTimeTableInfo&&) = default;
    PLumoTimeTableInfo& operator=(const PLumoTimeTableInfo&) = default;
    PLumoTimeTableInfo& operator=(PLumoTimeTableInfo&&) = default;
    virtual ~PLumoTimeTableInfo();

    bool operator==(const PLumoTimeTableInfo& other) const;
    bool operator!=(const PLumoTimeTableInfo& other) const { return !(*this == other); }

    // Replaces all six fields with the default shape and names; drops every cell.
    void BuildFields(bool upperCaseCellNames, const QMap<int, int>& fieldOrder = FieldIdMap);
    void RebuildLayout(const QMap<int, int>& fieldOrder = FieldIdMap);

    // Stores the duration and adds or drops rows at the end of every inline (in the foot dummy
    // frames), not at the end of the cut.
    void SetDuration(int newSeconds, int newExtraFrames, const QMap<int, int>& fieldOrder = FieldIdMap);
    // Store the count only. Store the new counts first, then call ResizeDummyKomas with new and
    // former counts so the rebuilt layout counts the new dummy frames.
    void SetHeadDummyKomas(int count) { headDummyKomas = count; }
    void SetFootDummyKomas(int count) { footDummyKomas = count; }
    void ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot,
                          const QMap<int, int>& fieldOrder = FieldIdMap);

    // rows: the table's current row count. The new track gets a default name; with renumber the
    // default-named tracks after it move on (TrackNamesAfterInsert).
    void InsertTrack(int fieldId, int at, int rows, bool renumber, bool upperCaseCellNames,
                     const QMap<int, int>& fieldOrder = FieldIdMap);
    // `count` InsertTrack calls at at, at + 1, …, with the column layout rebuilt once at the end.
    void InsertTracks(int fieldId, int at, int count, int rows, bool renumber, bool upperCaseCellNames,
                      const QMap<int, int>& fieldOrder = FieldIdMap);
    void RemoveTrack(int fieldId, int index, bool renumber, bool upperCaseCellNames,
                     const QMap<int, int>& fieldOrder = FieldIdMap);
    // The column layout stays the same, so nothing is rebuilt.
    void MoveTrack(int fieldId, int from, int to);
    // Replaces the field's tracks, whose rows must number RowCount(), with copies sharing their storage.
    void SetTracks(int fieldId, const QVector<PLumoTrackInfo>& tracks, const QMap<int, int>& fieldOrder = FieldIdMap);

    const QString& CellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex) const;
    int CellId(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    int CellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    bool IsAttention(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    const PLumoMemoInfo* CellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) const;
    const QString& TrackName(int fieldId, int track) const;
    int TrackCount(int fieldId) const;
    QStringList BookTexts(int fieldId, int track) const;
    int CellReplaceFrame(int fieldId, int track) const;
    int CameraCoordKind(int fieldId, int track) const;
    bool IsInlineHidden(int fieldId, int track, int inlineIndex) const;
    int HeadDummyKomas() const { return headDummyKomas; }
    int FootDummyKomas() const { return footDummyKomas; }
    int RowCount() const { return layout.RowCount(); }
    // The field's record, read only; an empty field for an id that is not 0 to 5.
    const PLumoFieldInfo& Field(int fieldId) const;

    void SetCellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex,
                      const QString& text, int id, int fontColorId);
    void SetCellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry, int fontColorId);
    void SetAttention(int fieldId, int track, int inlineIndex, int frame, int entry, bool on);
    // The entry's memo for editing in place, every level on its path detached. Use it at once: a
    // snapshot taken while it is held would share what is written through it.
    PLumoMemoInfo* MutableCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry);
    void SetViewPosition(int column, int frame);

    QMap<int, PLumoFieldInfo> fields; // keys 0 to 5
    QString name;
    int colorId = 0;
    int seconds = 6;
    int extraFrames = 0;
    QString operatorName;
    QString direction; // may hold image tags
    PLumoMemoInfo whiteBoard;
    PLumoMemoInfo headerMemo;
    int viewColumn = 0;
    int viewFrame = 0;
    int headDummyKomas = 0;
    int footDummyKomas = 0;
    LumoLayoutCache layout;

private:
    int RowsFromDuration() const;
    QStringList TrackNames(int fieldId) const;
};

} // namespace vask
