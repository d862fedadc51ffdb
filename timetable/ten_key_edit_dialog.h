#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QPoint>
#include <QVector>

class QScrollArea;

namespace application {

class TenKeyLayoutBoard;

// Rearranges the ten-key pad: its buttons are dragged to other cells on a board, over a working
// copy of the 28 positions (column, row). Reset shows the default arrangement, OK stores what the
// board shows, Cancel, Escape or a close store nothing; Escape during a drag puts the dragged
// button back and leaves the dialog open.
class TenKeyEditDialog : public vask::PDialogBase {
    Q_OBJECT
public:
    explicit TenKeyEditDialog(QWidget* parent = nullptr);

    const QVector<QPoint>& Positions() const { return positions; }
    TenKeyLayoutBoard* Board() const { return board; }

public slots:
    void OnInitTenKeyClicked();
    void OnOkButtonClicked();

protected:
    void Initialize() override {}
    bool CancelOpenEdit() override;

private:
    void OnBoardChanged();
    // The board shown whole where the screen has room, scrolled where it has not.
    void FitBoard();

    QVector<QPoint> positions;
    TenKeyLayoutBoard* board = nullptr;
    QScrollArea* boardArea = nullptr;
};

} // namespace application
