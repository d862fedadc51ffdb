/*
 * Shows two drawing counts of the current document in a row of labels, the second one in brackets.
 * Refresh runs the counter and writes both figures; an ACTION edit goes the same way, while a CELL
 * edit leaves them alone. The text getters read the labels back and never count.
 */
#include "images_num_disp_widget.h"

#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/drawing_counts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace application {

namespace {

constexpr int CountRowHeight = 20;
constexpr int CountWidth = 30;
constexpr int EdgeSpace = 10;
// The caption, the counts and their brackets read as one group.
constexpr int CountGroupSpacing = 2;

QLabel* CountLabel(QWidget* parent) {
    // The asterisk stands until the first Refresh, so an uncounted figure cannot be taken for 0.
    auto* label = new QLabel(QStringLiteral("*"), parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(CountWidth, CountRowHeight);
    return label;
}

} // namespace

ImagesNumDispWidget::ImagesNumDispWidget(QWidget* parent)
    : QWidget(parent)
    , title(new QLabel(this))
    , currentTable(CountLabel(this))
    , wholeCut(CountLabel(this)) {
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setFixedHeight(CountRowHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(CountGroupSpacing);
    layout->addSpacing(EdgeSpace);
    layout->addWidget(title);
    layout->addWidget(currentTable);
    layout->addWidget(new QLabel(QStringLiteral("("), this));
    layout->addWidget(wholeCut);
    layout->addWidget(new QLabel(QStringLiteral(")"), this));
    layout->addSpacing(EdgeSpace);
    Retranslate();
}

ImagesNumDispWidget::~ImagesNumDispWidget() = default;

void ImagesNumDispWidget::Retranslate() {
    // Touches the caption alone, so a change of language costs no recount.
    title->setText(vask::Tr(QStringLiteral("NumberOfEstimateIbSheets")) + QStringLiteral(" : "));
}

void ImagesNumDispWidget::Refresh() {
    // The counter is a member because it keeps its layers between counts. A current document must
    // exist here.
    const vask::ActionDrawingFigures figures = counter.Count(*CurrentDocument());
    // Goes up at each refresh, even when both figures stay the same.
    ++recounts;
    currentTable->setText(QString::number(figures.currentTable));
    wholeCut->setText(QString::number(figures.wholeCut));
}

void ImagesNumDispWidget::UpdateActionCount() {
    Refresh();
}

void ImagesNumDispWidget::UpdateCellCount() {}

QString ImagesNumDispWidget::CurrentTableText() const {
    return currentTable->text();
}

QString ImagesNumDispWidget::WholeCutText() const {
    return wholeCut->text();
}

} // namespace application
