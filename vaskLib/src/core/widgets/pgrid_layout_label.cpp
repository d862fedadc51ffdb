/*
 * A QLabel under its own type, with no added behaviour.
 */
#include "core/widgets/pgrid_layout_label.h"

namespace vask {

PGridLayoutLabel::PGridLayoutLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {}

} // namespace vask
