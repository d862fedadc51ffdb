#pragma once

#include "core/dialogs/pdialog_base.h"

namespace vask {
class PSliderSpin;
}

namespace application {

// Edits the resolutions and offsets that convert camera coordinates between the painting program
// and After Effects. OK writes all four settings.
class DpiEditDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    static constexpr int RowCount = 4;

    explicit DpiEditDialog(QWidget* parent);

    vask::PSliderSpin* Spin(int row) const { return spins[row]; }

public slots:
    void OnOkButtonClicked();

protected:
    void Initialize() override {}

private:
    vask::PSliderSpin* spins[RowCount] = {};
};

} // namespace application
