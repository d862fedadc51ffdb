#pragma once

#include "core/dialogs/pdialog_base.h"

namespace vask {
class PSliderSpin;
}

namespace application {

// Asks for a frame of the current time table, as a frame count from 1 or as seconds and frames
// (24 a second), the three boxes kept in step: frames = seconds x 24 + fraction. It opens at
// frame 1, which shows as a blank.
class SelectKomaDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    // value is replaced by 1 when the dialog opens.
    SelectKomaDialog(const QString& title, int value, int minimum, int maximum, QWidget* parent);
    ~SelectKomaDialog() override;

    // The frame count.
    int Value() const;

public slots:
    void OnKomasEditingFinished(int value);
    void OnSecsEditingFinished(int value);
    void OnFractionKomasEditingFinished(int value);

protected:
    void Initialize() override;

private:
    vask::PSliderSpin* komas;
    vask::PSliderSpin* seconds;
    vask::PSliderSpin* fraction;
};

} // namespace application
