#pragma once

#include "edit_time_table_cut_no.h"

namespace application {

// Typing in the main sub-column of CELL: digits only; the symbol keys keep the run as it is until
// their mark is written.
class EditTimeTableCell : public EditTimeTableCutNo {
public:
    explicit EditTimeTableCell(EditTimeTable* engine);
    ~EditTimeTableCell() override;

    bool ShouldClearOnFirstKey(int key, const QString& text) const override;
};

} // namespace application
