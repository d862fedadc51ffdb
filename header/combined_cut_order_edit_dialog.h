#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QList>

class QListWidget;

namespace application {

// Reorders the sheets of a combined cut by dragging their names; OK moves the sheets and keeps the
// same sheet current.
class CombinedCutOrderEditDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit CombinedCutOrderEditDialog(QWidget* parent);

    QListWidget* List() const { return list; }

    // Moves the sheets of the document into `order` (entry k: the index before the move of the
    // sheet that goes to place k); the current sheet stays the same sheet. True when a sheet moved.
    static bool ApplyOrder(const QList<int>& order);

public slots:
    void OnOkButtonClicked();

protected:
    void Initialize() override;

private:
    QListWidget* list = nullptr;
};

} // namespace application
