#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QSize>
#include <QVector>

#include <array>

namespace application {

// The table under the grid: one row per frame of the current time table (dummy frames included),
// one column per display column. It keeps no cells: every call reads the document, so the grid
// always shows the document as it is. It holds the zoom with the sizes and fonts that follow it,
// and a lock that makes every cell inert while a memo is edited or a pinch runs.
class TimeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int MinScalePercent = 20;
    static constexpr int MaxScalePercent = 200;
    // The scale at which the grid shows its cells at their actual size.
    static constexpr int ActualScalePercent = 100;
    // At zoom 1.
    static constexpr int BaseRowHeight = 15;
    static constexpr int BaseHeaderHeight = 30;

    explicit TimeTableModel(QObject* parent);
    ~TimeTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Clamps to 20 .. 200 percent, stores the setting "AppTimeTablePerScale", rescales the fonts
    // and resets the model.
    void SetScale(int percent);
    // Recomputes every size hint from the current time table, then resets the model.
    void ResetModel();
    int ScalePercent() const { return scalePercent; }
    double ScaleFactor() const { return scaleFactor; }
    double FontScaleFactor() const { return fontScaleFactor; }
    int RowHeight() const { return rowSize.height(); }
    // No repaint or reset of its own: the view asks for the flags again at the next interaction.
    void SetLocked(bool on) { locked = on; }
    bool IsLocked() const { return locked; }

    const QFont& CellFont() const { return cellFont; }
    const QFont& FrameNumberFont() const { return frameNumberFont; }
    const QFont& SecondNumberFont() const { return secondNumberFont; }
    const QFont& CameraWorkFont() const { return cameraWorkFont; }
    const QFont& CoordinateFont() const { return coordinateFont; }

    // --- The computed roles, shared with the painter (which reads the settings once a paint) -----
    // d: frames after the head dummy frames (negative inside them). The seconds column's text:
    // the second's number on its last frame, "<page> p" on the frame before; else invalid.
    static QVariant SecondsLabel(int d, int pageCountType);
    // The frame-number column's number, restarting every page unless the count type is 2.
    static int FrameNumber(int d, int pageCountType);
    // Frames per page of a page-count type: 72 for type 1, else 144.
    static int FramesPerPage(int pageCountType);
    // The position of a frame inside its second, 0 to 23.
    static int FrameInSecond(int d);
    // An id outside the table's colours gives colour 0: a loaded file may carry any id.
    static QColor SheetColor(int colorId);
    static QColor FontColor(const QVector<QColor>& fontColors, int id);
    static QPen FontPen(const QColor& colour);
    // The six font colours of the setting "AppTimeTableFontColors".
    static QVector<QColor> FontColorsSetting();

private:
    // Per field id: per track, per sub-column, (width, header height).
    std::array<QVector<QVector<QSize>>, 6> columnSizes;
    QSize rowSize;
    int scalePercent = ActualScalePercent;
    double scaleFactor = 1.0;
    double fontScaleFactor = 1.0;
    QFont cellFont;
    QFont frameNumberFont;
    QFont secondNumberFont;
    QFont cameraWorkFont;
    QFont coordinateFont;
    bool locked = false;
};

} // namespace application
