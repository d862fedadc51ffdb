/*
 * Builds a row of three spin boxes with their unit labels in the owner's layout, and lets the
 * displays that share it fill and empty the row. A display passes each number to Show and then
 * calls Retranslate, because the unit words are picked from the numbers in the boxes. Typed
 * seconds and frames go the other way, folded into the first box. Two free functions serve the
 * same displays: a test of the grid's current column and the handling of the focus event.
 */
#include "frame_count_boxes.h"

#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "formats/document_holder.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "time_table_view.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace application {

namespace {

constexpr int StatusKomasBoxWidth = 56;
constexpr int SecondsWidth = 46;
// A box, its unit word and the brackets read as one group; the row under the header needs the room
// for the English words.
constexpr int BoxGroupSpacing = 2;

vask::PSliderSpin* Box(QWidget* owner, int width) {
    auto* box = new vask::PSliderSpin(owner);
    box->setFixedSize(width, FrameCountBoxes::RowHeight);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

QLabel* Label(QWidget* owner, const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, owner);
    label->setAlignment(alignment);
    label->setFixedHeight(FrameCountBoxes::RowHeight);
    label->setContentsMargins(0, 0, 0, 0);
    return label;
}

} // namespace

// Every widget ends up a child of owner, which deletes it, so the class needs no destructor. The
// owner must not have a layout yet, as the new one installs itself there.
FrameCountBoxes::FrameCountBoxes(QWidget* owner, bool withPlus)
    : komas(Box(owner, StatusKomasBoxWidth))
    , komasUnit(Label(owner, QString()))
    , seconds(Box(owner, SecondsWidth))
    , secondsUnit(Label(owner, QString()))
    , fractions(Box(owner, SecondsWidth))
    , fractionUnit(Label(owner, QString())) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(BoxGroupSpacing);
    layout->addWidget(komas);
    layout->addWidget(komasUnit);
    layout->addWidget(Label(owner, QStringLiteral("("), Qt::AlignCenter));
    layout->addWidget(seconds);
    layout->addWidget(secondsUnit);
    if (withPlus)
        layout->addWidget(Label(owner, QStringLiteral("+"), Qt::AlignCenter));
    layout->addWidget(fractions);
    layout->addWidget(fractionUnit);
    layout->addWidget(Label(owner, QStringLiteral(")"), Qt::AlignCenter));
    Retranslate();
}

void FrameCountBoxes::BlockSignals(bool block) {
    // Calls do not nest: a single false lets the signals through again, however often true was
    // given.
    komas->blockSignals(block);
    seconds->blockSignals(block);
    fractions->blockSignals(block);
}

void FrameCountBoxes::Clear() {
    for (vask::PSliderSpin* box : {komas, seconds, fractions})
        Show(box, 0, 0, 0);
}

void FrameCountBoxes::Show(vask::PSliderSpin* box, int minimum, int maximum, int value) {
    // The range goes first because setValue clamps to the range in force. A spin box turns an
    // inverted range into minimum .. minimum, hence the std::max: for 1 .. 0 the box holds 1 .. 1,
    // and the next call sees no difference.
    if (box->minimum() != minimum || box->maximum() != std::max(minimum, maximum))
        box->setRange(minimum, maximum);
    // Text being typed into the box gives way to the value, as it always did.
    if (box->value() != value || box->cleanText() != box->ValueText(value))
        box->setValue(value);
}

void FrameCountBoxes::Retranslate() {
    komasUnit->setText(vask::KomaUnitWord(komas->value()));
    secondsUnit->setText(vask::Tr(QStringLiteral("Sec")));
    fractionUnit->setText(vask::KomaUnitWord(fractions->value()));
}

void FrameCountBoxes::MoveCursorsToEnd() {
    for (vask::PSliderSpin* box : {komas, seconds, fractions})
        vask::MoveSpinBoxCursorToEnd(box);
}

void FrameCountBoxes::TakeSecondsAndFractions() {
    // 2 seconds and 5 frames make 2 × 24 + 5 = 53; the range of komas clamps the result.
    komas->setValue(seconds->value() * vask::FramesPerSecond + fractions->value());
}

bool IsDrawingColumnCurrent(const TimeTableView* grid) {
    if (grid == nullptr)
        return false;
    const QModelIndex current = grid->currentIndex();
    const vask::LumoDocument* document = CurrentDocument();
    if (!current.isValid() || current.column() >= document->ColumnCount())
        return false;
    const int fieldId = document->ColumnAt(current.column()).fieldId;
    return fieldId == vask::ActionFieldId || fieldId == vask::CellFieldId;
}

bool HandleFocusGridEvent(TimeTableView* grid, QEvent* event) {
    if (event->type() != FocusGridEvent)
        return false;
    if (grid != nullptr)
        grid->setFocus(Qt::OtherFocusReason);
    // The event counts as handled even when there is no grid to take the focus.
    return true;
}

} // namespace application
