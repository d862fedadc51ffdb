#pragma once

#include <QAbstractTableModel>
#include <QFont>

#include <array>

namespace application {

// The sheet header as a fixed 6 x 14 table over the current sheet and its current time table:
// titles, values, fonts, alignments and which cells may be edited. It keeps no document data;
// writes go straight to the document and commit nothing (the delegate commits).
class HeaderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RowCount = 6;
    static constexpr int ColumnCount = 14;

    // The cells the delegate and the view address by name.
    static constexpr int ValueRow = 1;
    static constexpr int SubtitleColumn = 0;
    static constexpr int SceneColumn = 1;
    static constexpr int CutColumn = 3;
    static constexpr int SheetListColumn = 4;
    static constexpr int SecondsColumn = 5;
    static constexpr int FramesColumn = 7;
    static constexpr int OperatorColumn = 8;
    static constexpr int DirectionRow = 3;
    static constexpr int DirectionColumn = 0;

    // Whether index is the cell at (row, column).
    static bool IsCell(const QModelIndex& index, int row, int column) {
        return index.row() == row && index.column() == column;
    }

    // The direction text's: fixed-width, 15 pixels.
    static QFont DirectionFont();

    explicit HeaderModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QString DisplayText(const QModelIndex& index) const;
    QString EditText(const QModelIndex& index) const;
    QFont CellFont(const QModelIndex& index) const;
    Qt::Alignment CellAlignment(const QModelIndex& index) const;
    QVariant CellPen() const;

    // Sets the length in one write (so no track shrinks on the way) and reports the change at the
    // index, a seconds or frames cell, like setData.
    void WriteDurationAndNotify(const QModelIndex& index, int seconds, int extraFrames);

    // Pixels.
    int RowHeight(int row) const;

    // Set while the header memo is drawn on: no cell can be edited or become current.
    bool editLocked = false;

private:
    void WriteToDocument(const QModelIndex& index, const QString& text);
    void WriteAndNotify(const QModelIndex& index, const QString& text);

    QFont titleFont;
    QFont directionFont;
    QFont operatorFont;
    QFont subtitleFont;
    QFont valueFont;
    std::array<int, ColumnCount> columnWidths{};
    std::array<int, RowCount> rowHeights{};
};

} // namespace application
