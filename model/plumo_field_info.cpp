/*
 * Holds the tracks of one field and applies edits to them, along with the inline count and entry
 * capacities that new tracks are built from. Build sets this shape and has to come first. Tracks
 * share their rows until one is written to, and edits that run over all tracks try to keep that
 * sharing. Book texts of a removed last track are kept as spare ones and return with the next
 * track added at the end.
 */
#include "plumo_field_info.h"

#include <utility>

namespace vask {

PLumoFieldInfo::~PLumoFieldInfo() = default;

bool PLumoFieldInfo::operator==(const PLumoFieldInfo& other) const {
    return tracks == other.tracks && inlineCount == other.inlineCount && entryCapacities == other.entryCapacities &&
           spareBookTexts == other.spareBookTexts;
}

void PLumoFieldInfo::Build(int trackCount, int newInlineCount, int rows, const EntryCapacityPair& capacities) {
    // The bound keeps the loop below inside the capacity array: asking for 3 inlines with 2
    // capacities gives 2, and a negative count gives 0.
    inlineCount = qBound(0, newInlineCount, int(capacities.size()));
    entryCapacities.clear();
    for (int i = 0; i < inlineCount; ++i) {
        entryCapacities.append(capacities[size_t(i)]);
    }
    // Every track starts as a copy of one, so all of them share their empty rows.
    tracks = QVector<PLumoTrackInfo>(qMax(0, trackCount), PLumoTrackInfo(inlineCount, entryCapacities, rows));
    spareBookTexts.clear();
}

// `rows` must match the length of the existing tracks, as nothing here evens them out.
void PLumoFieldInfo::InsertTrack(int at, int rows) {
    InsertTracks(at, 1, PLumoTrackInfo(inlineCount, entryCapacities, rows));
}

void PLumoFieldInfo::InsertTracks(int at, int count, const PLumoTrackInfo& track) {
    if (count <= 0) {
        return;
    }
    // A position outside the range is moved to the nearest end, so a large index appends.
    at = qBound(0, at, tracks.size());
    // Must be worked out before the insert, which changes the size it is compared with.
    const bool atEnd = at == tracks.size();
    tracks.insert(at, count, track);
    if (atEnd && !spareBookTexts.isEmpty()) {
        // Only the first new track takes the spare texts. With 2 tracks and 3 more appended, they
        // go to track 2, the index under which BookTexts returned them before.
        tracks[at].bookTexts = spareBookTexts;
        spareBookTexts.clear();
    }
}

void PLumoFieldInfo::RemoveTrack(int index) {
    if (index < 0 || index >= tracks.size()) {
        return;
    }
    // Only the last track leaves its texts behind. They replace earlier spare ones, even when they
    // are empty.
    if (index == tracks.size() - 1) {
        spareBookTexts = tracks.at(index).bookTexts;
    }
    tracks.remove(index);
}

void PLumoFieldInfo::MoveTrack(int from, int to) {
    if (from < 0 || to < 0 || from >= tracks.size() || to >= tracks.size()) {
        return;
    }
    // At most one of the two loops runs. Swapping neighbours shifts the tracks in between by one:
    // moving 0 to 2 turns A B C into B A C and then B C A.
    for (int i = from; i < to; ++i) {
        tracks[i].Swap(tracks[i + 1]);
    }
    for (int i = from; i > to; --i) {
        tracks[i].Swap(tracks[i - 1]);
    }
}

namespace {

// Runs `change` on every track, once for each storage of inlines the tracks share: tracks built as
// copies of one (a new table's) take the first one's result instead of each copying its own.
// A track with a cell-replace mark runs it itself, as the mark moves with its own rows.
template <typename Change>
void ChangeSharedInlines(QVector<PLumoTrackInfo>& tracks, const Change& change) {
    QVector<PLumoInlineInfo> before;
    QVector<PLumoInlineInfo> after;
    for (PLumoTrackInfo& track : tracks) {
        const bool unmarked = track.cellReplaceFrame == -1;
        // An empty `before` means that no result is held yet. Without that test a track without
        // inlines could match it, as empty vectors share one storage, and would miss its change.
        if (unmarked && !before.isEmpty() && track.inlines.isSharedWith(before)) {
            track.inlines = after;
            continue;
        }
        // Only a shared storage can be met again; holding it costs nothing, as the change detaches it.
        const bool shared = !track.inlines.isDetached();
        // Holding the old storage keeps it alive, so that later tracks can still be compared with
        // it.
        QVector<PLumoInlineInfo> old = shared ? track.inlines : QVector<PLumoInlineInfo>();
        change(track);
        // The mark is checked again because a track that takes over the result receives only the
        // inlines, not a mark set by the change.
        if (shared && unmarked && track.cellReplaceFrame == -1) {
            before = std::move(old);
            after = track.inlines;
        }
    }
}

} // namespace

void PLumoFieldInfo::SetRowCount(int rows) {
    ChangeSharedInlines(tracks, [&](PLumoTrackInfo& track) { track.SetRowCount(inlineCount, entryCapacities, rows); });
}

void PLumoFieldInfo::ResizeDummyKomas(int newHead, int oldHead, int newFoot, int oldFoot) {
    ChangeSharedInlines(tracks, [&](PLumoTrackInfo& track) {
        // Stops at the shorter of the two counts, as a track may hold fewer inlines than the field
        // allows.
        for (int i = 0; i < inlineCount && i < track.inlines.size(); ++i) {
            track.ResizeDummyKomas(newHead, oldHead, newFoot, oldFoot, i, entryCapacities.value(i));
        }
    });
}

void PLumoFieldInfo::InsertKomas(int track, int inlineIndex, int at, int count) {
    tracks[track].InsertKomas(inlineIndex, at, count, entryCapacities.value(inlineIndex));
}

void PLumoFieldInfo::RemoveKomas(int track, int inlineIndex, int at, int count) {
    tracks[track].RemoveKomas(inlineIndex, at, count, entryCapacities.value(inlineIndex));
}

const QStringList& PLumoFieldInfo::BookTexts(int track) const {
    // Any index past the last track reads the spare texts; a negative one is not allowed.
    return track < tracks.size() ? tracks.at(track).bookTexts : spareBookTexts;
}

void PLumoFieldInfo::SetBookTexts(int track, const QStringList& texts) {
    if (track < tracks.size()) {
        tracks[track].bookTexts = texts;
    } else {
        spareBookTexts = texts;
    }
}

void PLumoFieldInfo::SetTrackName(int track, const QString& name) {
    tracks[track].name = name;
}

void PLumoFieldInfo::SetCellReplaceFrame(int track, int frame) {
    tracks[track].cellReplaceFrame = frame;
}

void PLumoFieldInfo::ClearCellReplaceFrame(int track) {
    tracks[track].cellReplaceFrame = -1;
}

void PLumoFieldInfo::SetCameraCoordKind(int track, int kind) {
    tracks[track].cameraCoordKind = kind;
}

void PLumoFieldInfo::SetInlineHidden(int track, int inlineIndex, bool hidden) {
    tracks[track].SetInlineHidden(inlineIndex, hidden);
}

void PLumoFieldInfo::SetCellValue(int track, int inlineIndex, int frame, int entry, int valueIndex, const QString& text,
                                  int id, int fontColorId) {
    tracks[track].SetCellValue(inlineIndex, frame, entry, valueIndex, text, id, fontColorId);
}

void PLumoFieldInfo::SetCellFontColorId(int track, int inlineIndex, int frame, int entry, int fontColorId) {
    tracks[track].SetCellFontColorId(inlineIndex, frame, entry, fontColorId);
}

void PLumoFieldInfo::SetAttention(int track, int inlineIndex, int frame, int entry, bool on) {
    tracks[track].SetAttention(inlineIndex, frame, entry, on);
}

PLumoMemoInfo* PLumoFieldInfo::MutableMemo(int track, int inlineIndex, int frame, int entry) {
    return tracks[track].MutableMemo(inlineIndex, frame, entry);
}

} // namespace vask
