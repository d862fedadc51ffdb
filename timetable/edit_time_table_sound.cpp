#include "edit_time_table_sound.h"

namespace application {

EditTimeTableSound::EditTimeTableSound(EditTimeTable* engine, TimeTableView* view)
    : engine(engine)
    , view(view) {}

EditTimeTableSound::~EditTimeTableSound() = default;

void EditTimeTableSound::InputKey(const QModelIndex&, const QList<QModelIndex>&, int, bool) {}

void EditTimeTableSound::WriteSound(const QModelIndex&, const QList<QModelIndex>&, const QString&, const QString&,
                                    bool) {}

} // namespace application
