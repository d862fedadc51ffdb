#include "conv_action_to_cell.h"

namespace application {

ConvActionToCell::ConvActionToCell(EditTimeTable* engine)
    : engine(engine) {}

ConvActionToCell::~ConvActionToCell() = default;

void ConvActionToCell::ConvertAll() {}

void ConvActionToCell::ConvertSelected() {}

} // namespace application
