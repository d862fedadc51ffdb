#pragma once

#include "edit_time_table_cut_no.h"

namespace application {

// Typing in ACTION: any printable text starts a drawing name; a rewritten range is repainted in
// the CELL track of the same name too, whose frames show the ACTION drawings.
class EditTimeTableAction : public EditTimeTableCutNo {
public:
    explicit EditTimeTableAction(EditTimeTable* engine);
    ~EditTimeTableAction() override;

    bool ShouldClearOnFirstKey(int key, const QString& text) const override;
    void AfterRangeWritten(int column, int from, int to) override;
};

} // namespace application
