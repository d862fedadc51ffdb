#pragma once

#include <QWidget>

class QLabel;

namespace application {

// The display under the grid of how many drawings the ACTION layers need: the distinct drawings of
// the current time table and, in brackets, the drawing numbers handed out over the whole combined
// cut, both summed over the layer names.
class ImagesNumDispWidget : public QWidget {
    Q_OBJECT
public:
    explicit ImagesNumDispWidget(QWidget* parent);
    ~ImagesNumDispWidget() override;

    void Retranslate();
    // Recounts the drawings of the document (after a reload or a new sheet).
    void Refresh();
    // After ACTION values were entered, filled or cleared.
    void UpdateActionCount();
    // After CELL values changed: the figures follow the ACTION field, so nothing changes.
    void UpdateCellCount();

    // The two figures as shown ("*" until counted).
    QString CurrentTableText() const;
    QString WholeCutText() const;

private:
    QLabel* title;
    QLabel* currentTable;
    QLabel* wholeCut;
};

} // namespace application
