#include "ten_key_edit_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"
#include "ten_key_layout_board.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace application {

namespace {

// Kept free of the screen around the board: the dialog's frame, the Reset row and OK and Cancel.
const QSize RoomAroundBoard(80, 160);
// A button dragged this near the edge of a scrolled board scrolls it on.
constexpr int AutoScrollMargin = 20;

} // namespace

TenKeyEditDialog::TenKeyEditDialog(QWidget* parent)
    : PDialogBase(vask::Tr(QStringLiteral("MenuEditTenKey")), false, true, parent)
    , positions(TenKeyButtonPositions()) {
    auto* layout = new QVBoxLayout(this);
    // The dialog follows the board as a move adds or drops its free column or row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    board = new TenKeyLayoutBoard;
    board->SetPositions(positions);
    connect(board, &TenKeyLayoutBoard::PositionsChanged, this, &TenKeyEditDialog::OnBoardChanged);
    boardArea = new QScrollArea(this);
    boardArea->setWidget(board);
    boardArea->setAlignment(Qt::AlignCenter);
    connect(board, &TenKeyLayoutBoard::DragMoved, this, [this](const QPoint& point) {
        boardArea->ensureVisible(point.x(), point.y(), AutoScrollMargin, AutoScrollMargin);
    });
    layout->addWidget(boardArea);
    QHBoxLayout* row = vask::AddButtonRow(layout);
    auto* reset = new QPushButton(vask::Tr(QStringLiteral("PaintReset")), this);
    connect(reset, SIGNAL(clicked()), this, SLOT(OnInitTenKeyClicked()));
    row->addWidget(reset);
    row->addStretch();
    vask::AddOkCancelButtons(this, layout, this, SLOT(OnOkButtonClicked()), SLOT(reject()));
    FitBoard();
}

void TenKeyEditDialog::OnInitTenKeyClicked() {
    // Shown only: OK stores it, Cancel or a close keeps the stored arrangement.
    positions = TenKeyButtonPositionsFrom(DefaultTenKeyButtonPositions());
    board->SetPositions(positions);
    FitBoard();
}

// The whole list is stored, not item by item: a stored list of another length would take no item
// and keep the arrangement broken.
void TenKeyEditDialog::OnOkButtonClicked() {
    QVariantList list;
    for (const QPoint& position : positions)
        list.append(position);
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, list);
    accept();
}

bool TenKeyEditDialog::CancelOpenEdit() {
    return board->CancelDrag() || PDialogBase::CancelOpenEdit();
}

void TenKeyEditDialog::OnBoardChanged() {
    positions = board->Positions();
    FitBoard();
}

void TenKeyEditDialog::FitBoard() {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen->availableGeometry().size() - RoomAroundBoard;
    const int frame = 2 * boardArea->frameWidth();
    const QSize whole = board->size() + QSize(frame, frame);
    QSize shown = whole.boundedTo(room);
    // A scroll bar takes its room from across the board.
    if (shown.height() < whole.height())
        shown.setWidth(std::min(room.width(), shown.width() + boardArea->verticalScrollBar()->sizeHint().width()));
    if (shown.width() < whole.width())
        shown.setHeight(
            std::min(room.height(), shown.height() + boardArea->horizontalScrollBar()->sizeHint().height()));
    boardArea->setFixedSize(shown);
}

} // namespace application
