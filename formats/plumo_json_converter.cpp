#include "plumo_json_converter.h"

#include <algorithm>

namespace vask {

PLumoJsonConverter::PLumoJsonConverter(const int order[6], const QMap<int, int>& idMap)
    : fieldIdMap(idMap) {
    std::copy(order, order + 6, fieldOrder);
}

PLumoJsonConverter::~PLumoJsonConverter() = default;

} // namespace vask
