#include "plumo_koma_info.h"

namespace vask {

PLumoKomaInfo::PLumoKomaInfo(int capacity)
    : entries(qMax(0, capacity)) {}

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
