/*
 * Offers two boxes of letters and returns the letters chosen as text. Both boxes come from
 * PointBox, which the constructor calls in its initializer list so that they exist before the
 * layout places them. StartPoint() and EndPoint() read the boxes when called, so the caller must
 * ask while the dialog still exists.
 */
#include "cell_move_point_dialog.h"

#include "core/gui/pbutton_rows.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pgrid_layout_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace application {

namespace {

constexpr int PointCount = 26;
constexpr int PointBoxWidth = 60;

QComboBox* PointBox(int current, QWidget* parent) {
    auto* box = new QComboBox(parent);
    // Letters are added in order, so an item's index is its distance from 'A': 0 is "A", 2 is "C"
    // and 25 is "Z". The start indexes rely on this.
    for (int point = 0; point < PointCount; ++point)
        box->addItem(QString(QChar('A' + point)));
    // QComboBox selects nothing for an index of -1, and the point's text is then empty.
    box->setCurrentIndex(current);
    box->setFixedWidth(PointBoxWidth);
    return box;
}

} // namespace

CellMovePointDialog::CellMovePointDialog(int startIndex, int endIndex, const QModelIndex& index,
                                         const QList<QModelIndex>& selection, bool edit, QWidget* parent)
    : vask::PDialogBase(vask::Tr(QStringLiteral("InputCellMovementPoint")), true, true, parent)
    , index(index)
    , selection(selection)
    , edit(edit)
    , startBox(PointBox(startIndex, this))
    , endBox(PointBox(endIndex, this)) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    grid->addWidget(new vask::PGridLayoutLabel(vask::Tr(QStringLiteral("StartPoint")) + QStringLiteral(" : "), this), 0,
                    0, Qt::AlignRight);
    grid->addWidget(startBox, 0, 1);
    grid->addWidget(new vask::PGridLayoutLabel(vask::Tr(QStringLiteral("EndPoint")) + QStringLiteral(" : "), this), 1,
                    0, Qt::AlignRight);
    grid->addWidget(endBox, 1, 1);
    // The two points are not compared, so OK also accepts the same letter twice.
    vask::AddOkCancelButtons(this, column, this, SLOT(accept()), SLOT(reject()));
}

QString CellMovePointDialog::StartPoint() const {
    return startBox->currentText();
}

QString CellMovePointDialog::EndPoint() const {
    return endBox->currentText();
}

void CellMovePointDialog::Initialize() {
    startBox->setFocus(Qt::OtherFocusReason);
}

} // namespace application
