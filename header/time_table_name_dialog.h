#pragma once

#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QSharedPointer>
#include <QVector>

class QComboBox;
class QRadioButton;

namespace vask {
class PColorComboBox;
class PFilteringComboBox;
class PLumoTimeTableInfo;
} // namespace vask

namespace application {

// Names, colours and seeds a time table: add one, rename the current one, or copy another one into
// it. The dialog changes nothing in the document; the caller reads the results after OK.
class TimeTableNameDialog : public vask::PTempModelessDialogBase {
    Q_OBJECT

public:
    enum Mode { CopyMode = 0, AddMode = 1, RenameMode = 2, ImportMode = 3 };
    enum DataKinds { AllData = 0, SheetData = 1, SupportData = 2, NoDataChoice = 4 };
    static constexpr int NameLength = 15;

    TimeTableNameDialog(int mode, QWidget* parent);

    int Mode() const { return mode; }
    QString SheetName() const;
    // The colour id; 0 without a colour field.
    int SheetColorIndex() const;
    // An index into the sheet's time tables, or -1 without a source field. The chosen table is
    // looked up as the sheet is now; -1 when it has gone since the dialog opened.
    int TakeoverSheetIndex() const;
    int DataKind() const;
    // The time table that was current when the dialog opened (what a rename or copy is for), and
    // the chosen source; each null when there is none, and still set when the table has gone
    // since, so the caller can tell.
    QSharedPointer<vask::PLumoTimeTableInfo> TargetTimeTable() const { return target; }
    QSharedPointer<vask::PLumoTimeTableInfo> SourceTimeTable() const;

    vask::PFilteringComboBox* NameField() const { return nameField; }
    vask::PColorComboBox* ColorField() const { return colorField; }
    QComboBox* SourceField() const { return sourceField; }
    // All, SheetData, SupportData, New; each null when absent.
    QRadioButton* DataButton(int index) const { return dataButtons[index]; }

public slots:
    void OnOkButtonClicked();

protected:
    void Initialize() override;

private:
    int mode;
    vask::PFilteringComboBox* nameField = nullptr;
    vask::PColorComboBox* colorField = nullptr;
    QComboBox* sourceField = nullptr;
    QRadioButton* dataButtons[4] = {};
    QSharedPointer<vask::PLumoTimeTableInfo> target;
    // One per entry of the source field.
    QVector<QSharedPointer<vask::PLumoTimeTableInfo>> sources;
};

} // namespace application
