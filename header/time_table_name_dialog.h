#pragma once

#include "core/dialogs/ptemp_modeless_dialog_base.h"

namespace application {

// Names, colours and seeds a time table: the tab bar's add, rename and copy. The controller runs
// it through the window manager and reads its four results on OK. The form arrives with the sheet
// dialogs; until then the dialog shows its title only and its results are those of an empty form.
class TimeTableNameDialog : public vask::PTempModelessDialogBase {
    Q_OBJECT
public:
    enum Mode { CopyMode = 0, AddMode = 1, RenameMode = 2, ImportMode = 3 };
    // The data kinds: what a new or copied time table keeps of its source.
    enum DataKind { AllData = 0, SheetData = 1, SupportData = 2, NoDataChoice = 4 };

    TimeTableNameDialog(int mode, QWidget* parent);

    int Mode() const { return mode; }
    QString SheetName() const;
    // Colour id 0 to 7.
    int SheetColorIndex() const;
    // An index into the sheet's time tables, -1 without a source choice.
    int TakeoverSheetIndex() const;
    int DataKind() const;

protected:
    void Initialize() override {}

private:
    int mode;
};

} // namespace application
