#pragma once

#include <QBrush>
#include <QHeaderView>

namespace application {

// The horizontal header of the grid. Above every column it draws the field band ("ACTION",
// "SOUND", "CELL", "CAM") and the band of the track's name spanning the track's sub-columns, with
// the frame lines between fields, tracks and groups of four tracks. Presses, double clicks and a
// tap-and-hold become the signals the grid acts on; dragging a section onto another track of the
// same field moves the track in the document.
class TimeTableHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int FixedHeight = 30;

    explicit TimeTableHeader(QWidget* parent);
    ~TimeTableHeader() override;

    // The rectangle DrawHeaderBlock fills for the block of sections first .. last, as seen from
    // section current (viewport coordinates): the sections' span between top and bottom, inset by
    // 2 pixels on every side. Hidden sections count with no width.
    QRect BlockRect(int top, int bottom, int firstSection, int lastSection, int currentSection) const;

    // What a left double click or an armed tap-and-hold does at point (viewport coordinates):
    // ACTION and CELL tracks ask for a new name, a CAMERA track shows its next coordinate kind
    // (not an edit: no undo step).
    void ActivateSection(const QPoint& point);

signals:
    void SelectLayerKomasSignal(int logicalIndex);
    void ShowHideAfterFirstInlineSignal(int logicalIndex);
    void SetConvertedAeCopyDataToClipboardSignal(int logicalIndex);
    void ChangeLayerNameSignal(int logicalIndex);
    void ReloadTimeTableSignal();

public slots:
    // A section dragged onto another track of its field moves that track in the document (SOUND
    // and CAMERA tracks then take their default names in the new order) and commits; the section
    // itself always goes back, so sections stay in document order.
    void OnSwapTrack(int logicalIndex, int oldVisualIndex, int newVisualIndex);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The sections do not show the grid's selection, so a change of it repaints none of them.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void DrawHeaderBlock(QPainter* painter, int top, int bottom, int firstSection, int lastSection, int currentSection,
                         const QString& text, const QBrush& brush) const;
};

} // namespace application
