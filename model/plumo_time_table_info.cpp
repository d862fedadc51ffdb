/*
 * Builds a time table's fields and passes reads and edits down the path of field, track, inline,
 * row and entry. A change to the number of tracks or rows first brings the counts and fields to
 * their new state; RebuildLayout then derives the layout from them. Cell edits, track moves and
 * the view position leave the layout alone. New tables share default fields from a small
 * per-thread store until their first write, and SetDuration uses that sharing to avoid resizing.
 */
#include "plumo_time_table_info.h"

#include "track_names.h"

namespace vask {

// The duration comes from the member defaults, 6 seconds and 0 extra frames, so the first row
// count is 6 * FramesPerSecond plus both dummy counts. BuildFields reads these numbers, which is
// why it runs in the body, after the initialisers.
PLumoTimeTableInfo::PLumoTimeTableInfo(const QString& name, int colorId, int headDummyKomas, int footDummyKomas,
                                       bool upperCaseCellNames, const QMap<int, int>& fieldOrder)
    : name(name)
    , colorId(colorId)
    , operatorName(QStringLiteral(""))
    , direction(QStringLiteral(""))
    , headDummyKomas(headDummyKomas)
    , footDummyKomas(footDummyKomas) {
    BuildFields(upperCaseCellNames, fieldOrder);
}

PLumoTimeTableInfo::~PLumoTimeTableInfo() = default;

bool PLumoTimeTableInfo::operator==(const PLumoTimeTableInfo& other) const {
    // The view position and the layout count as well: two tables with the same cells differ once
    // SetViewPosition has moved one of them.
    return fields == other.fields && name == other.name && colorId == other.colorId && seconds == other.seconds &&
           extraFrames == other.extraFrames && operatorName == other.operatorName && direction == other.direction &&
           whiteBoard == other.whiteBoard && headerMemo == other.headerMemo && viewColumn == other.viewColumn &&
           viewFrame == other.viewFrame && headDummyKomas == other.headDummyKomas &&
           footDummyKomas == other.footDummyKomas && layout == other.layout;
}

int PLumoTimeTableInfo::RowsFromDuration() const {
    // Works from the stored numbers, so callers set them first. With 2 head rows, 1 second, 5
    // extra frames and 3 foot rows the result is FramesPerSecond + 10.
    return headDummyKomas + seconds * FramesPerSecond + extraFrames + footDummyKomas;
}

namespace {

// The fields of a new table, of one row count and name case: a project of hundreds of tables builds
// and lengthens each of them before it reads their tracks, and they share this storage instead.
class RecentDefaultFields {
public:
    // The reference points into a slot that a later miss may overwrite, so callers copy the map at
    // once; the copy shares its storage until one side writes.
    const QMap<int, PLumoFieldInfo>& Get(int rows, bool upperCaseCellNames) {
        for (const Slot& slot : held) {
            if (slot.rows == rows && slot.upperCase == upperCaseCellNames)
                return slot.fields;
        }
        // Slots are refilled in turn: misses use 0, 1, 2, 3 and then 0 again. A table that shared
        // the replaced map keeps its data through its own reference, but Holds no longer
        // recognises it.
        Slot& slot = held[next];
        next = (next + 1) % SlotCount;
        slot.rows = rows;
        slot.upperCase = upperCaseCellNames;
        slot.fields = Build(rows, upperCaseCellNames);
        return slot.fields;
    }

    // Whether fields are still the storage of held default fields, and of which name case.
    bool Holds(const QMap<int, PLumoFieldInfo>& fields, bool* upperCaseCellNames) const {
        for (const Slot& slot : held) {
            // isSharedWith compares storage, not contents, so a write to the table ends the match
            // even if the values end up the same. The test on rows skips unfilled slots, whose
            // empty map could pass as shared with another empty one.
            if (slot.rows >= 0 && slot.fields.isSharedWith(fields)) {
                *upperCaseCellNames = slot.upperCase;
                return true;
            }
        }
        return false;
    }

private:
    static QMap<int, PLumoFieldInfo> Build(int rows, bool upperCaseCellNames) {
        QMap<int, PLumoFieldInfo> fields;
        for (int fieldId = 0; fieldId < FieldCount; ++fieldId) {
            PLumoFieldInfo& field = fields[fieldId];
            field.Build(DefaultTrackCounts.value(fieldId), InlineCounts.value(fieldId), rows,
                        EntryCapacities.value(fieldId));
            for (int track = 0; track < field.TrackCount(); ++track) {
                field.SetTrackName(track, DefaultTrackName(fieldId, track, upperCaseCellNames));
            }
        }
        return fields;
    }

    static constexpr int SlotCount = 4;
    struct Slot {
        int rows = -1;
        bool upperCase = false;
        QMap<int, PLumoFieldInfo> fields;
    };
    Slot held[SlotCount];
    int next = 0;
};

RecentDefaultFields& DefaultFields() {
    // One store per thread needs no lock. Fields taken from another thread's store are not found
    // by Holds here, so SetDuration resizes them field by field.
    thread_local RecentDefaultFields recent;
    return recent;
}

} // namespace

void PLumoTimeTableInfo::BuildFields(bool upperCaseCellNames, const QMap<int, int>& fieldOrder) {
    fields = DefaultFields().Get(RowsFromDuration(), upperCaseCellNames);
    RebuildLayout(fieldOrder);
}

void PLumoTimeTableInfo::RebuildLayout(const QMap<int, int>& fieldOrder) {
    layout.Rebuild(*this, fieldOrder);
}

void PLumoTimeTableInfo::SetDuration(int newSeconds, int newExtraFrames, const QMap<int, int>& fieldOrder) {
    seconds = newSeconds;
    extraFrames = newExtraFrames;
    const int rows = RowsFromDuration();
    // Fields still sharing a slot have had no write, so they hold no cells to keep, and the
    // defaults of the new length can replace them. The slot's own name case goes along, so the
    // track names keep theirs.
    if (bool upperCase = false; DefaultFields().Holds(fields, &upperCase)) {
        fields = DefaultFields().Get(rows, upperCase);
    } else {
        for (PLumoFieldInfo& field : fields) {
            field.SetRowCount(rows);
        }
    }
    RebuildLayout(fieldOrder);
}

void PLumoTimeTableInfo::ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot,
                                          const QMap<int, int>& fieldOrder) {
    for (PLumoFieldInfo& field : fields) {
        field.ResizeDummyKomas(newHead, oldHead, newFoot, oldFoot);
    }
    RebuildLayout(fieldOrder);
}

QStringList PLumoTimeTableInfo::TrackNames(int fieldId) const {
    QStringList names;
    for (const PLumoTrackInfo& track : Field(fieldId).tracks) {
        names.append(track.name);
    }
    return names;
}

void PLumoTimeTableInfo::InsertTrack(int fieldId, int at, int rows, bool renumber, bool upperCaseCellNames,
                                     const QMap<int, int>& fieldOrder) {
    InsertTracks(fieldId, at, 1, rows, renumber, upperCaseCellNames, fieldOrder);
}

void PLumoTimeTableInfo::InsertTracks(int fieldId, int at, int count, int rows, bool renumber, bool upperCaseCellNames,
                                      const QMap<int, int>& fieldOrder) {
    PLumoFieldInfo& field = fields[fieldId];
    // A negative start is left to the loop below: at -1 with count 2 clamps to position 0 twice,
    // which puts the second track before the first instead of after it.
    if (!renumber && count > 0 && at >= 0) {
        // Each new track takes the name above it, so all of them take the name above the first; made
        // once and copied, they share their blank rows as a new table's tracks do.
        const int position = qBound(0, at, field.TrackCount());
        PLumoTrackInfo track(field.inlineCount, field.entryCapacities, rows);
        track.name =
            position == 0 ? DefaultTrackName(fieldId, 0, upperCaseCellNames) : field.tracks.at(position - 1).name;
        field.InsertTracks(position, count, track);
        RebuildLayout(fieldOrder);
        return;
    }
    field.tracks.reserve(field.tracks.size() + qMax(0, count));
    for (int i = 0; i < count; ++i) {
        const int position = qBound(0, at + i, field.TrackCount());
        field.InsertTrack(position, rows);
        // Read again in each pass, because the previous insertion may have renamed tracks and the
        // next names are worked out from that result.
        QStringList names = TrackNames(fieldId);
        TrackNamesAfterInsert(fieldId, position, renumber, upperCaseCellNames, names);
        field.SetTrackName(position, names.at(position));
        for (int track = position + 1; track < names.size(); ++track) {
            // Skip unchanged names so tracks off the renamed path keep sharing their storage.
            if (field.tracks.at(track).name != names.at(track)) {
                field.SetTrackName(track, names.at(track));
            }
        }
    }
    RebuildLayout(fieldOrder);
}

void PLumoTimeTableInfo::RemoveTrack(int fieldId, int index, bool renumber, bool upperCaseCellNames,
                                     const QMap<int, int>& fieldOrder) {
    PLumoFieldInfo& field = fields[fieldId];
    field.RemoveTrack(index);
    if (renumber) {
        QStringList names = TrackNames(fieldId);
        TrackNamesAfterRemove(fieldId, index, renumber, upperCaseCellNames, names);
        // The track now at index is the one that followed the removed track, so renaming starts
        // there and earlier tracks are left alone. qMax keeps a negative index from reaching at().
        for (int track = qMax(0, index); track < names.size(); ++track) {
            if (field.tracks.at(track).name != names.at(track)) {
                field.SetTrackName(track, names.at(track));
            }
        }
    }
    RebuildLayout(fieldOrder);
}

void PLumoTimeTableInfo::MoveTrack(int fieldId, int from, int to) {
    fields[fieldId].MoveTrack(from, to);
}

void PLumoTimeTableInfo::SetTracks(int fieldId, const QVector<PLumoTrackInfo>& tracks,
                                   const QMap<int, int>& fieldOrder) {
    fields[fieldId].tracks = tracks;
    RebuildLayout(fieldOrder);
}

const PLumoFieldInfo& PLumoTimeTableInfo::Field(int fieldId) const {
    // One empty field serves every unknown id, and being static it outlives the call. TrackCount
    // then gives 0, while the cell readers need an existing track.
    static const PLumoFieldInfo none;
    const auto field = fields.constFind(fieldId);
    return field == fields.constEnd() ? none : field.value();
}

const QString& PLumoTimeTableInfo::CellValue(int fieldId, int track, int inlineIndex, int frame, int entry,
                                             int valueIndex) const {
    // The const path with at() never detaches, so reading leaves storage shared with snapshots.
    // Each index must be in range: at() asserts that only in debug builds.
    return Field(fieldId)
        .tracks.at(track)
        .inlines.at(inlineIndex)
        .komas.at(frame)
        .Entry(entry)
        .values[size_t(valueIndex)];
}

int PLumoTimeTableInfo::CellId(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    return Field(fieldId).tracks.at(track).inlines.at(inlineIndex).komas.at(frame).Entry(entry).id;
}

int PLumoTimeTableInfo::CellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    return Field(fieldId).tracks.at(track).inlines.at(inlineIndex).komas.at(frame).Entry(entry).fontColorId;
}

bool PLumoTimeTableInfo::IsAttention(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    return Field(fieldId).tracks.at(track).inlines.at(inlineIndex).komas.at(frame).Entry(entry).attention;
}

const PLumoMemoInfo* PLumoTimeTableInfo::CellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) const {
    return &Field(fieldId).tracks.at(track).inlines.at(inlineIndex).komas.at(frame).Entry(entry).memo;
}

const QString& PLumoTimeTableInfo::TrackName(int fieldId, int track) const {
    return Field(fieldId).tracks.at(track).name;
}

int PLumoTimeTableInfo::TrackCount(int fieldId) const {
    return Field(fieldId).TrackCount();
}

QStringList PLumoTimeTableInfo::BookTexts(int fieldId, int track) const {
    return Field(fieldId).BookTexts(track);
}

int PLumoTimeTableInfo::CellReplaceFrame(int fieldId, int track) const {
    return Field(fieldId).tracks.at(track).cellReplaceFrame;
}

int PLumoTimeTableInfo::CameraCoordKind(int fieldId, int track) const {
    return Field(fieldId).tracks.at(track).cameraCoordKind;
}

bool PLumoTimeTableInfo::IsInlineHidden(int fieldId, int track, int inlineIndex) const {
    return Field(fieldId).tracks.at(track).inlines.at(inlineIndex).hidden;
}

void PLumoTimeTableInfo::SetCellValue(int fieldId, int track, int inlineIndex, int frame, int entry, int valueIndex,
                                      const QString& text, int id, int fontColorId) {
    // The non-const operator[] detaches the map from snapshots and from the default store, so
    // after the first cell edit SetDuration takes its resizing path. The layout is not rebuilt,
    // since a cell edit changes neither tracks nor rows.
    fields[fieldId].SetCellValue(track, inlineIndex, frame, entry, valueIndex, text, id, fontColorId);
}

void PLumoTimeTableInfo::SetCellFontColorId(int fieldId, int track, int inlineIndex, int frame, int entry,
                                            int fontColorId) {
    fields[fieldId].SetCellFontColorId(track, inlineIndex, frame, entry, fontColorId);
}

void PLumoTimeTableInfo::SetAttention(int fieldId, int track, int inlineIndex, int frame, int entry, bool on) {
    fields[fieldId].SetAttention(track, inlineIndex, frame, entry, on);
}

PLumoMemoInfo* PLumoTimeTableInfo::MutableCellMemo(int fieldId, int track, int inlineIndex, int frame, int entry) {
    // Asking for the memo counts as a write even if nothing is changed through it: the fields stop
    // sharing storage at this call.
    return fields[fieldId].MutableMemo(track, inlineIndex, frame, entry);
}

void PLumoTimeTableInfo::SetViewPosition(int column, int frame) {
    viewColumn = column;
    viewFrame = frame;
}

} // namespace vask
