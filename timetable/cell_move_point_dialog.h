#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QList>
#include <QModelIndex>

class QComboBox;

namespace application {

// Asks for the two points of a cel's move, each one of the letters A to Z. It only hands back
// what it was opened with and the two points; the caller writes the move.
class CellMovePointDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    // startIndex, endIndex: the items to start on, 0 for "A" .. 25 for "Z".
    CellMovePointDialog(int startIndex, int endIndex, const QModelIndex& index, const QList<QModelIndex>& selection,
                        bool edit, QWidget* parent);

    QString StartPoint() const;
    QString EndPoint() const;
    const QModelIndex& Index() const { return index; }
    const QList<QModelIndex>& Selection() const { return selection; }
    bool IsEdit() const { return edit; }

protected:
    void Initialize() override;

private:
    QModelIndex index;
    QList<QModelIndex> selection;
    bool edit;
    QComboBox* startBox;
    QComboBox* endBox;
};

} // namespace application
