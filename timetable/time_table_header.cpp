#include "time_table_header.h"

#include <QPalette>

namespace application {

TimeTableHeader::TimeTableHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    setPalette(colours);
    setAutoFillBackground(true);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    // The same at every zoom: the model's size hint grows, the header does not.
    setFixedHeight(FixedHeight);
}

TimeTableHeader::~TimeTableHeader() = default;

} // namespace application
