#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QMap>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace vask {

class PInputHistoryTableWidget;

// Index of each value in the item data (Qt::UserRole) of the type combo box.
enum InputHistoryItemData {
    InputHistoryItemLabelKey = 0,
    InputHistoryItemMaxLength = 1,
    InputHistoryItemInputMethod = 2,
    InputHistoryItemType = 3,
};

// Lets the user edit the input histories of the preferences store, one type at a time: add,
// insert, delete, retype and reorder the entries. Edits of every type are kept until OK, which
// writes all lists back under the history rule. Run modally with exec().
class PInputHistoryEditDialog : public PDialogBase {
    Q_OBJECT

public:
    explicit PInputHistoryEditDialog(QWidget* parent);
    ~PInputHistoryEditDialog() override;

    // The row buttons act on the mouse release that reaches them; a keyboard press does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnHistoryTypeCurrentIndexChanged(int index);
    void OnOkButtonClicked();

protected:
    void Initialize() override;

private:
    // The texts of all rows, top to bottom, replace the working list of the type shown.
    void StoreTable();
    void AddRow();
    void InsertRow();
    void DeleteRow();
    void StartNewRow(int row);

    PInputHistoryTableWidget* historyTable;
    QComboBox* typeCombo;
    QPushButton* addButton;
    QPushButton* insertButton;
    QPushButton* deleteButton;
    QMap<QString, QStringList> workingHistories;
    // Combo index whose list the table shows; -1 = none.
    int shownIndex = -1;
};

} // namespace vask
