#pragma once

#include "core/dialogs/pdialog_base.h"
#include "model/plumo_work_slip_info.h"

#include <array>

class QCheckBox;
class QKeyEvent;
class QPlainTextEdit;
class QTableWidget;

namespace application {

// Edits the current sheet's work slip: the key-animation and in-between tables (one row per layer
// of the ACTION and CELL fields), the three sign-off grids and the memo. OK stores the slip as one
// header edit; Cancel leaves the document as it was.
class WorkSlipDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    static constexpr int NameLength = 6;
    static constexpr int MaxSheets = 14400;
    static constexpr int MemoLines = 14;

    explicit WorkSlipDialog(QWidget* parent);

    QTableWidget* ProcessTable(int work) const { return processTables.at(work); }
    QCheckBox* ProcessCheckBox(int work) const { return processChecks.at(work); }
    QTableWidget* SignOffTable(int process) const { return signOffTables.at(process); }
    QPlainTextEdit* MemoEdit() const { return memoEdit; }

public slots:
    void OnActionTableEnabled(bool on);
    void OnCellTableEnabled(bool on);
    void OnOkButtonClicked();

protected:
    void Initialize() override {}
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableWidget* TableHolding(const QWidget* widget) const;
    void EndCellEdit(QTableWidget* table, const QWidget* focus);
    QTableWidget* BuildProcessTable();
    void FillProcessTable(QTableWidget* table, int fieldId, const vask::WorkSlipProcessTable& work);
    QTableWidget* BuildSignOffTable(const vask::WorkSlipSignOff& signOff);

    std::array<QTableWidget*, vask::PLumoWorkSlipInfo::WorkCount> processTables{};
    std::array<QCheckBox*, vask::PLumoWorkSlipInfo::WorkCount> processChecks{};
    std::array<QTableWidget*, vask::PLumoWorkSlipInfo::ProcessCount> signOffTables{};
    QPlainTextEdit* memoEdit = nullptr;
};

} // namespace application
