/*
 * Opens a line edit for a history cell, limited by the type now chosen in the combo box: its
 * maximum length, and whether an input method may be used.
 */
#include "core/dialogs/pinput_history_table_delegate.h"

#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/gui/pwidget_utils.h"

#include <QComboBox>
#include <QLineEdit>

namespace vask {

PInputHistoryTableDelegate::PInputHistoryTableDelegate(QComboBox* typeCombo, QObject* parent)
    : QStyledItemDelegate(parent)
    , typeCombo(typeCombo) {}

QWidget* PInputHistoryTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                  const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const QVariantList data = typeCombo->currentData(Qt::UserRole).toList();
    // With no type chosen the data is an empty list, and the editor keeps its defaults. The check
    // also covers the length, which stands earlier in the list.
    if (data.size() > InputHistoryItemInputMethod) {
        const int maxLength = data.at(InputHistoryItemMaxLength).toInt();
        // A type registered without a length keeps the line edit's own limit rather than refusing
        // every character.
        if (maxLength > 0) {
            editor->setMaxLength(maxLength);
        }
        if (!data.at(InputHistoryItemInputMethod).toBool()) {
            DisableInputMethod(editor);
        }
    }
    return editor;
}

} // namespace vask
