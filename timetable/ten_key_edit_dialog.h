#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QPoint>
#include <QVector>

namespace application {

// Holds a working copy of the ten-key pad's 28 button positions (column, row) and stores it: Reset
// puts the default arrangement into the settings at once, OK stores the working copy. The pad
// reads the positions when it is next opened.
class TenKeyEditDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    explicit TenKeyEditDialog(QWidget* parent = nullptr);

    const QVector<QPoint>& Positions() const { return positions; }

public slots:
    void OnInitTenKeyClicked();
    void OnOkButtonClicked();

protected:
    void Initialize() override {}

private:
    QVector<QPoint> positions;
};

} // namespace application
