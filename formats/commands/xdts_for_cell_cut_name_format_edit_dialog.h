#pragma once

#include "core/dialogs/pdialog_base.h"

class QLineEdit;

namespace application {

// Edits the cut-name format of CELL exports: the text put between a track's name and the drawing
// number, at most three characters.
class XdtsForCellCutNameFormatEditDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    static constexpr int MaxFormatLength = 3;

    XdtsForCellCutNameFormatEditDialog(const QString& format, QWidget* parent);

    QString Format() const;

protected:
    void Initialize() override;

private:
    QLineEdit* formatEdit = nullptr;
};

} // namespace application
