#pragma once

#include <QStyledItemDelegate>

class QComboBox;

namespace vask {

// Edits an input-history row in a frameless line edit limited by the history type chosen in the
// combo box (longest text, and whether input methods may be used).
class PInputHistoryTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // typeCombo: the type combo box of the dialog, whose current item's data (labelKey,
    // maxLength, inputMethod, type) rules the editor.
    PInputHistoryTableDelegate(QComboBox* typeCombo, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QComboBox* typeCombo;
};

} // namespace vask
