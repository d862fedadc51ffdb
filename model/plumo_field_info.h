#pragma once

#include "lumo_constants.h"
#include "plumo_track_info.h"

#include <QList>
#include <QStringList>
#include <QVector>

namespace vask {

// One field of a time table (ACTION, SOUND, CELL, ...): its tracks, the inline count and entry
// capacities every track shares, and the book texts kept for a track one past the last.
class PLumoFieldInfo {
public:
    PLumoFieldInfo() = default;
    PLumoFieldInfo(const PLumoFieldInfo&) = default;
    PLumoFieldInfo(PLumoFieldInfo&&) = default;
    PLumoFieldInfo& operator=(const PLumoFieldInfo&) = default;
    PLumoFieldInfo& operator=(PLumoFieldInfo&&) = default;
    virtual ~PLumoFieldInfo();

    bool operator==(const PLumoFieldInfo& other) const;
    bool operator!=(const PLumoFieldInfo& other) const { return !(*this == other); }

    int TrackCount() const { return tracks.size(); }

    // Replaces everything with trackCount unnamed tracks of the given shape.
    void Build(int trackCount, int inlineCount, int rows, const EntryCapacityPair& capacities);

    // A new unnamed track before track at; at the end it takes back the spare book texts.
    void InsertTrack(int at, int rows);
    // count copies of track before track at, sharing its storage; the first takes back the spare
    // book texts at the end, as count single inserts would give them.
    void InsertTracks(int at, int count, const PLumoTrackInfo& track);
    // Removes a track; the last track's book texts are kept as the spare ones.
    void RemoveTrack(int index);
    // Moves a track by swapping neighbours, so every track keeps all its own data.
    void MoveTrack(int from, int to);

    void SetRowCount(int rows);
    void ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot);
    void InsertKomas(int track, int inlineIndex, int at, int count);
    void RemoveKomas(int track, int inlineIndex, int at, int count);

    // The track's book texts, or the spare ones for an index at or past the track count.
    const QStringList& BookTexts(int track) const;
    void SetBookTexts(int track, const QStringList& texts);

    void SetTrackName(int track, const QString& name);
    void SetCellReplaceFrame(int track, int frame);
    void ClearCellReplaceFrame(int track);
    void SetCameraCoordKind(int track, int kind);
    void SetInlineHidden(int track, int inlineIndex, bool hidden);

    void SetCellValue(int track, int inlineIndex, int frame, int entry, int valueIndex, const QString& text, int id,
                      int fontColorId);
    void SetCellFontColorId(int track, int inlineIndex, int frame, int entry, int fontColorId);
    void SetAttention(int track, int inlineIndex, int frame, int entry, bool on);
    PLumoMemoInfo* MutableMemo(int track, int inlineIndex, int frame, int entry);

    QVector<PLumoTrackInfo> tracks;
    int inlineCount = 0;
    QList<int> entryCapacities; // one per inline
    QStringList spareBookTexts;
};

} // namespace vask
