#include "repeat_mode.h"

#include "formats/document_holder.h"
#include "model/lumo_column.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"

namespace application {

namespace {

// ACTION rows keep their repeat markings in their second entry.
constexpr int RepeatMarkEntry = 1;
constexpr int RepeatMarkId = 1;

} // namespace

RepeatMode::RepeatMode(TimeTableView* view)
    : view(view) {}

RepeatMode::~RepeatMode() = default;

// No range is ever started yet, so a press only ends the mode.
bool RepeatMode::ExtendTo(int, int) {
    End();
    return false;
}

void RepeatMode::End() {
    active = false;
}

bool RepeatMode::CanRelease(const vask::LumoColumn& column, int frame) const {
    if (column.fieldId != vask::ActionFieldId || column.inlineIndex != 0)
        return false;
    const vask::LumoDocument* document = CurrentDocument();
    if (frame < 0 || frame >= document->RowCount())
        return false;
    if (document->CellId(column.fieldId, column.track, 0, frame, RepeatMarkEntry) != RepeatMarkId)
        return false;
    const QString& mark = document->CellValue(column.fieldId, column.track, 0, frame, RepeatMarkEntry, 0);
    return mark == vask::NullCellToken || mark == vask::HyphenToken;
}

bool RepeatMode::Release(int, int) {
    return false;
}

} // namespace application
