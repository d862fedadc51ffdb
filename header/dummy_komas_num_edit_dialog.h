#pragma once

#include "core/dialogs/pdialog_base.h"

class QComboBox;

namespace application {

// Chooses the head and foot dummy frame counts among 24, 48 and 72. It stores nothing: the caller
// reads the two choices after an accepted run.
class DummyKomasNumEditDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    DummyKomasNumEditDialog(int head, int foot, const QString& titleKey, QWidget* parent);

    int HeadDummyKomas() const;
    int FootDummyKomas() const;

    QComboBox* HeadBox() const { return headBox; }
    QComboBox* FootBox() const { return footBox; }

protected:
    void Initialize() override;

private:
    QComboBox* headBox = nullptr;
    QComboBox* footBox = nullptr;
};

} // namespace application
