/*
 * Adds up the memory that only an old state still holds, by walking it side by side with the live
 * state. The walk goes from time table to field, track, inline, row and entry, down to memos and
 * strings, and stops wherever both sides use the same storage. It relies on Qt's implicit sharing:
 * a copy keeps its source's buffer until one of them is written to. A detached container adds its
 * own buffer first, and then its elements are compared, since they may still share theirs.
 */
#include "undo_state_bytes.h"

#include "plumo_header_info.h"
#include "plumo_time_table_info.h"

#include <QImage>
#include <QSet>

namespace vask {

namespace {

// Equal contents in two separate buffers count as different here, because the question is who
// holds the memory and not whether the values match.
template <typename T>
bool SameStorage(const QVector<T>& a, const QVector<T>& b) {
    return a.constData() == b.constData();
}

// Capacity is used instead of size because reserved slots take memory too. The result covers the
// elements themselves but not the buffers they point to, which the callers add. Widening to qint64
// before multiplying avoids int overflow.
template <typename T>
qint64 VectorBytes(const QVector<T>& vector) {
    return qint64(vector.capacity()) * qint64(sizeof(T));
}

// Only the old string's buffer matters; a null old string holds none and gives 0.
qint64 StringBytes(const QString& before, const QString& after) {
    if (before.isNull() || before.constData() == after.constData())
        return 0;
    return qint64(before.capacity()) * qint64(sizeof(QChar));
}

// Reached only for entries of a detached row. Copying a row's entries copies the memo and string
// handles but not their buffers, so after an edit to one value the other values normally add
// nothing.
qint64 EntryBytes(const LumoCellEntry& before, const LumoCellEntry& after) {
    qint64 bytes = UndoDetachedBytes(before.memo, after.memo);
    for (int i = 0; i < LumoCellEntry::ValueCount; ++i)
        bytes += StringBytes(before.values.at(i), after.values.at(i));
    return bytes;
}

qint64 RowBytes(const PLumoKomaInfo& before, const PLumoKomaInfo& after) {
    if (SameStorage(before.entries, after.entries))
        return 0;
    qint64 bytes = VectorBytes(before.entries);
    const int shared = qMin(before.entries.size(), after.entries.size());
    // An old entry beyond the end of the live row has no counterpart and is measured against a
    // default-constructed one. With 5 old and 3 live entries, entries 3 and 4 are measured that
    // way.
    for (int e = 0; e < before.entries.size(); ++e) {
        if (e < shared)
            bytes += EntryBytes(before.entries.at(e), after.entries.at(e));
        else
            bytes += EntryBytes(before.entries.at(e), LumoCellEntry());
    }
    return bytes;
}

// True when some chunk of chunks before index `end` uses the storage of chunk.
bool HasChunkStorage(const PLumoKomaRows::ChunkList& chunks, int end, const PLumoKomaRows::Chunk& chunk) {
    // The end bound lets one scan serve two uses: the live list is searched in full, the old list
    // only up to the chunk in question, so that a chunk does not find itself.
    for (int c = 0; c < end; ++c) {
        if (chunks.at(c).isSharedWith(chunk))
            return true;
    }
    return false;
}

// The group index and the groups before no longer shares with after.
qint64 IndexBytes(const PLumoKomaRows& before, const PLumoKomaRows& after) {
    const QVector<PLumoKomaRows::Group>& groups = before.Groups();
    const QVector<PLumoKomaRows::Group>& liveGroups = after.Groups();
    qint64 bytes = VectorBytes(groups);
    // A group beyond the end of the live index counts as detached.
    for (int g = 0; g < groups.size(); ++g) {
        if (g >= liveGroups.size() || !groups.at(g).isSharedWith(liveGroups.at(g)))
            bytes += VectorBytes(groups.at(g));
    }
    return bytes;
}

qint64 InlineBytes(const PLumoInlineInfo& before, const PLumoInlineInfo& after) {
    if (before.komas.isSharedWith(after.komas))
        return 0;
    // Only chunks that after no longer holds can differ; an edit detaches one of them, and the
    // groups it leaves shared are passed over whole. Few chunks remain, so plain scans beat building
    // a set on every commit.
    const PLumoKomaRows::ChunkList chunks = before.komas.Chunks();
    const PLumoKomaRows::ChunkList liveChunks = after.komas.Chunks();
    const QVector<PLumoKomaRows::Group>& groups = before.komas.Groups();
    const QVector<PLumoKomaRows::Group>& liveGroups = after.komas.Groups();
    qint64 bytes = IndexBytes(before.komas, after.komas);
    // Named defaults are needed because the references below must bind to something that outlives
    // the expression; they stand in for live rows and chunks that do not exist.
    const PLumoKomaInfo none;
    const QVector<PLumoKomaInfo> noChunk;
    for (int c = 0; c < chunks.size(); ++c) {
        const int g = c >> PLumoKomaRows::GroupShift;
        // The mask finds the first chunk of a group only if GroupChunks is a power of two and
        // agrees with GroupShift. Skipping is allowed only there, since the jump assumes that the
        // whole group still lies ahead.
        const bool groupStart = (c & (PLumoKomaRows::GroupChunks - 1)) == 0;
        if (groupStart && g < liveGroups.size() && groups.at(g).isSharedWith(liveGroups.at(g))) {
            // The loop's own increment supplies the last step: if a group had 8 chunks, c = 8
            // would become 15 here and 16 at the next turn.
            c += PLumoKomaRows::GroupChunks - 1;
            continue;
        }
        const QVector<PLumoKomaInfo>& chunk = chunks.at(c);
        const QVector<PLumoKomaInfo>& sameChunk = c < liveChunks.size() ? liveChunks.at(c) : noChunk;
        // The same position is tried first because it is the cheapest test. The scan of all live
        // chunks then finds one that is still in use at another position.
        if (chunk.isSharedWith(sameChunk) || HasChunkStorage(liveChunks, liveChunks.size(), chunk) ||
            HasChunkStorage(chunks, c, chunk)) // counted once where one storage fills several chunks
            continue;
        bytes += VectorBytes(chunk);
        // Rows are compared by their position in the chunk, and a row without a live counterpart
        // is measured against the empty row.
        for (int r = 0; r < chunk.size(); ++r)
            bytes += RowBytes(chunk.at(r), r < sameChunk.size() ? sameChunk.at(r) : none);
    }
    return bytes;
}

qint64 TrackBytes(const PLumoTrackInfo& before, const PLumoTrackInfo& after) {
    if (SameStorage(before.inlines, after.inlines))
        return 0;
    qint64 bytes = VectorBytes(before.inlines);
    const PLumoInlineInfo none;
    for (int i = 0; i < before.inlines.size(); ++i)
        bytes += InlineBytes(before.inlines.at(i), i < after.inlines.size() ? after.inlines.at(i) : none);
    return bytes;
}

// When both field maps still share their data, the two references name the same object, and the
// address test settles it at once.
qint64 FieldBytes(const PLumoFieldInfo& before, const PLumoFieldInfo& after) {
    if (&before == &after || SameStorage(before.tracks, after.tracks))
        return 0;
    qint64 bytes = VectorBytes(before.tracks);
    const PLumoTrackInfo none;
    for (int t = 0; t < before.tracks.size(); ++t)
        bytes += TrackBytes(before.tracks.at(t), t < after.tracks.size() ? after.tracks.at(t) : none);
    return bytes;
}

} // namespace

qint64 ImageBytes(const QImage& image) {
    return image.isNull() ? 0 : qint64(image.sizeInBytes());
}

// Live layers are collected by storage key and not by position, so a layer that was only moved
// within the list adds nothing for its image. Pixels and encoded picture are checked separately: a
// layer with new pixels but the same picture adds only its old pixels.
qint64 UndoDetachedBytes(const PLumoMemoInfo& before, const PLumoMemoInfo& after) {
    if (before.layers.isEmpty() || SameStorage(before.layers, after.layers))
        return 0;
    QSet<qint64> livePixels;
    QSet<const void*> livePictures;
    for (const PLumoMemoInfo::Layer& layer : after.layers) {
        const PLumoMemoInfo::Layer::Storage storage = layer.HeldStorage();
        livePixels.insert(storage.pixelsKey);
        livePictures.insert(storage.pictureKey);
    }
    qint64 bytes = VectorBytes(before.layers);
    for (const PLumoMemoInfo::Layer& layer : before.layers) {
        const PLumoMemoInfo::Layer::Storage storage = layer.HeldStorage();
        if (!livePixels.contains(storage.pixelsKey))
            bytes += storage.pixelBytes;
        if (!livePictures.contains(storage.pictureKey))
            bytes += storage.pictureBytes;
    }
    return bytes;
}

// The composite slip memo is the only part of a header that enters the estimate.
qint64 UndoDetachedBytes(const PLumoHeaderInfo& before, const PLumoHeaderInfo& after) {
    return UndoDetachedBytes(before.compositeSlipMemo, after.compositeSlipMemo);
}

qint64 UndoDetachedBytes(const PLumoTimeTableInfo& before, const PLumoTimeTableInfo& after) {
    qint64 bytes =
        UndoDetachedBytes(before.whiteBoard, after.whiteBoard) + UndoDetachedBytes(before.headerMemo, after.headerMemo);
    const PLumoFieldInfo none;
    // Only the old state's fields are visited, because a field found just in the live state is not
    // kept alive by the undo entry. An old field that is gone from the live state is measured
    // against an empty one.
    for (auto it = before.fields.constBegin(); it != before.fields.constEnd(); ++it) {
        const auto match = after.fields.constFind(it.key());
        bytes += FieldBytes(it.value(), match == after.fields.constEnd() ? none : match.value());
    }
    return bytes;
}

qint64 UndoDetachedBytes(const QVector<QPair<QString, QString>>& before,
                         const QVector<QPair<QString, QString>>& after) {
    if (SameStorage(before, after))
        return 0;
    qint64 bytes = VectorBytes(before);
    for (int i = 0; i < before.size(); ++i) {
        // Copying the pair copies only string handles, so the data pointers still show whether the
        // old and live texts share a buffer.
        const QPair<QString, QString> live = i < after.size() ? after.at(i) : QPair<QString, QString>();
        bytes += StringBytes(before.at(i).first, live.first) + StringBytes(before.at(i).second, live.second);
    }
    return bytes;
}

} // namespace vask
