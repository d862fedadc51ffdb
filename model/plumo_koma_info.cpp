#include "plumo_koma_info.h"

#include <iterator>

namespace vask {

namespace {

// The entries of a new row: rows of the usual capacities share one blank vector, so that the tens
// of thousands of rows of a long table cost no allocation each and compare equal at a glance.
QVector<LumoCellEntry> BlankEntries(int capacity) {
    static const QVector<LumoCellEntry> blank[] = {QVector<LumoCellEntry>(), QVector<LumoCellEntry>(1),
                                                   QVector<LumoCellEntry>(2)};
    if (capacity < int(std::size(blank)))
        return blank[qMax(0, capacity)];
    return QVector<LumoCellEntry>(capacity);
}

} // namespace

PLumoKomaInfo::PLumoKomaInfo(int capacity)
    : entries(BlankEntries(capacity)) {}

PLumoKomaInfo::~PLumoKomaInfo() = default;

void PLumoKomaInfo::SetValue(int entry, int valueIndex, const QString& text, int id, int fontColorId) {
    LumoCellEntry& target = entries[entry];
    target.values[size_t(valueIndex)] = text;
    target.id = id;
    if (valueIndex == 0) {
        target.fontColorId = fontColorId;
    }
}

void PLumoKomaInfo::SetAttention(int entry, bool on) {
    entries[entry].attention = on;
}

void PLumoKomaInfo::SetFontColorId(int entry, int fontColorId) {
    entries[entry].fontColorId = fontColorId;
}

PLumoMemoInfo* PLumoKomaInfo::MutableMemo(int entry) {
    return &entries[entry].memo;
}

} // namespace vask
