#include "repeat_mode.h"

namespace application {

RepeatMode::RepeatMode(TimeTableView* view)
    : view(view) {}

RepeatMode::~RepeatMode() = default;

void RepeatMode::End() {
    active = false;
}

} // namespace application
