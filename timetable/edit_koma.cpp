#include "edit_koma.h"

namespace application {

EditKoma::EditKoma(EditTimeTable* engine)
    : engine(engine) {}

EditKoma::~EditKoma() = default;

void EditKoma::InsertKomas(int, int, int) {}

void EditKoma::RemoveKomas(int, int, int) {}

} // namespace application
