#pragma once

#include "model/drawing_counts.h"

#include <QWidget>

class QLabel;

namespace application {

// The display under the grid of how many drawings the ACTION layers need: the distinct drawings of
// the current time table and, in brackets, the drawing numbers handed out over the whole combined
// cut, both summed over the layer names. The figures are those of a full recount; the layers an
// edit left alone keep theirs between counts, so a count after typing costs the typed layer only.
class ImagesNumDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImagesNumDispWidget(QWidget* parent);
    ~ImagesNumDispWidget() override;

    void Retranslate();
    // Counts the drawings of the document again (after a reload or a new sheet).
    void Refresh();
    // After ACTION values were entered, filled or cleared.
    void UpdateActionCount();
    // After CELL values changed: the figures follow the ACTION field, so nothing changes.
    void UpdateCellCount();

    // The two figures as shown ("*" until counted).
    QString CurrentTableText() const;
    QString WholeCutText() const;
    // How many times the figures were counted since the widget was made.
    int Recounts() const { return recounts; }
    // The layers the last count numbered afresh.
    int LayersNumbered() const { return counter.LayersNumbered(); }

private:
    QLabel* title;
    QLabel* currentTable;
    QLabel* wholeCut;
    vask::ActionDrawingCounter counter;
    int recounts = 0;
};

} // namespace application
