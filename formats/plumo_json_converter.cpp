/*
 * Sets up and tears down the converter, and gives pending slots the equality and hash a QHash key
 * needs.
 */
#include "plumo_json_converter.h"

#include "picture_encoding_queue.h"

#include <algorithm>
#include <iterator>

namespace vask {

PLumoJsonConverter::PLumoJsonConverter(const int order[6], const QMap<int, int>& idMap)
    : fieldIdMap(idMap) {
    // Reads six ints whatever the caller passed, since the array parameter is only a pointer.
    std::copy(order, order + 6, fieldOrder);
}

// Defined where PictureEncodingQueue is complete, as unique_ptr needs to delete it.
PLumoJsonConverter::~PLumoJsonConverter() = default;

bool PLumoJsonConverter::PendingSlot::operator==(const PendingSlot& other) const {
    return fieldId == other.fieldId && track == other.track && inlineIndex == other.inlineIndex &&
           entry == other.entry && valueIndex == other.valueIndex && id == other.id && fontColorId == other.fontColorId;
}

uint qHash(const PLumoJsonConverter::PendingSlot& slot, uint seed) {
    // The same seven fields operator== compares, so equal slots hash alike.
    const int parts[] = {slot.fieldId,    slot.track, slot.inlineIndex, slot.entry,
                         slot.valueIndex, slot.id,    slot.fontColorId};
    return qHashRange(std::begin(parts), std::end(parts), seed);
}

} // namespace vask
