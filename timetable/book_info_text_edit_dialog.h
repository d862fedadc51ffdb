#pragma once

#include "core/dialogs/ptemp_modeless_dialog_base.h"

#include <QStringList>

namespace vask {
class PFilteringComboBox;
}

namespace application {

// Asks for the name of one book, offering the book history; for an existing book it also offers
// Delete. Created on the heap and run with PWindowManager::ExecModeless; the caller reads what it
// needs right after the run.
class BookInfoTextEditDialog : public vask::PTempModelessDialogBase {
    Q_OBJECT
public:
    // fieldId, listIndex and position say which book (or which place of which list) the dialog is
    // for; the dialog only hands them back.
    BookInfoTextEditDialog(const QString& title, const QStringList& history, const QString& text, int fieldId,
                           int listIndex, int position, bool editMode, QWidget* parent);

    QString Text() const;
    bool DeleteRequested() const { return deleteRequested; }
    int FieldId() const { return fieldId; }
    int ListIndex() const { return listIndex; }
    int Position() const { return position; }
    bool EditMode() const { return editMode; }

public slots:
    void OnDeleteButtonClicked();

protected:
    // Puts the keyboard focus into the combo box.
    void Initialize() override;

private:
    int fieldId;
    int listIndex;
    int position;
    bool editMode;
    bool deleteRequested = false;
    vask::PFilteringComboBox* comboBox;
};

} // namespace application
