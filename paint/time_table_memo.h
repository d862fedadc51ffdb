#pragma once

#include <QSize>
#include <QWidget>

namespace application {

// The hand-drawn memo of one cell, floating over the grid. It becomes a paint canvas bound to the
// memo in entry 0 of its cell when the memo tools arrive; until then it draws nothing.
class TimeTableMemo : public QWidget {
    Q_OBJECT
public:
    // frame -1 binds no cell (the canvas keeps its own memo).
    TimeTableMemo(int fieldId, int track, int inlineIndex, int frame, const QSize& minimumArea,
                  const QSize& maximumArea, QWidget* parent);
    ~TimeTableMemo() override;

    int FieldId() const { return fieldId; }
    int Track() const { return track; }
    int InlineIndex() const { return inlineIndex; }
    int Frame() const { return frame; }

private:
    const int fieldId;
    const int track;
    const int inlineIndex;
    const int frame;
};

} // namespace application
