#pragma once

#include <QHeaderView>

namespace application {

// The horizontal header of the grid: the field and track-name bands above every column and the
// signals its presses, double clicks and tap-and-hold give the grid. Until the track header is
// drawn it shows the model's track names with Qt's own painting and takes no input of its own.
class TimeTableHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int FixedHeight = 30;

    explicit TimeTableHeader(QWidget* parent);
    ~TimeTableHeader() override;

signals:
    void SelectLayerKomasSignal(int logicalIndex);
    void ShowHideAfterFirstInlineSignal(int logicalIndex);
    void SetConvertedAeCopyDataToClipboardSignal(int logicalIndex);
    void ChangeLayerNameSignal(int logicalIndex);
    void ReloadTimeTableSignal();
};

} // namespace application
