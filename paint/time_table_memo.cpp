#include "time_table_memo.h"

namespace application {

TimeTableMemo::TimeTableMemo(int fieldId, int track, int inlineIndex, int frame, const QSize& minimumArea,
                             const QSize& maximumArea, QWidget* parent)
    : QWidget(parent)
    , fieldId(fieldId)
    , track(track)
    , inlineIndex(inlineIndex)
    , frame(frame) {
    setMinimumSize(minimumArea);
    setMaximumSize(maximumArea);
}

TimeTableMemo::~TimeTableMemo() = default;

} // namespace application
