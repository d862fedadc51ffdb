#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QList>
#include <QStringList>

class QRadioButton;

namespace vask {

// Modal question with one radio button per option; the caller reads CheckedIndex after exec().
class PSelectRadioDialog : public PDialogBase {
    Q_OBJECT

public:
    // checkedIndex must name one of the items.
    PSelectRadioDialog(const QString& title, const QStringList& items, int checkedIndex, QWidget* parent = nullptr);

    // The first checked option, 0 when none is checked.
    int CheckedIndex() const;

public slots:
    void OnOkButtonClicked();

protected:
    void Initialize() override {}

private:
    QList<QRadioButton*> radioButtons;
};

} // namespace vask
