#pragma once

#include <QWidget>

namespace application {

// The display under the grid of the estimated number of in-between drawings. The counting arrives
// with the drawing counts; until then it shows nothing.
class ImagesNumDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImagesNumDispWidget(QWidget* parent);
    ~ImagesNumDispWidget() override;

    void Retranslate();
    // Recounts the drawings of the document (after a reload or a new sheet).
    void Refresh();
    void UpdateActionCount();
    void UpdateCellCount();
};

} // namespace application
