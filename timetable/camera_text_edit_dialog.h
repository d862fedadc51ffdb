#pragma once

#include "input_text_dialog.h"

#include <QList>
#include <QModelIndex>

namespace application {

// Asks for the short instruction text of a CAMERA block. It only hands back what it was opened
// with; the caller writes the text.
class CameraTextEditDialog : public InputTextDialog {
    Q_OBJECT
public:
    CameraTextEditDialog(const QString& text, const QModelIndex& index, const QList<QModelIndex>& selection, bool edit,
                         QWidget* parent);

    const QModelIndex& Index() const { return index; }
    const QList<QModelIndex>& Selection() const { return selection; }
    bool IsEdit() const { return edit; }

private:
    QModelIndex index;
    QList<QModelIndex> selection;
    bool edit;
};

} // namespace application
