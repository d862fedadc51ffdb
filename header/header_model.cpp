/*
 * Answers the header table's questions by cell position: fixed titles come from the text
 * catalogue, values straight from the current document. Reading goes through data, which picks a
 * helper by role; writing goes through setData into the document and then reports the cell as
 * changed. Fonts and section sizes are fixed in the constructor, and the view fetches the sizes as
 * header size hints. Since no value is kept here, a reset of the view is enough to show another
 * document.
 */
#include "header_model.h"

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <QSize>

namespace application {

namespace {

// Columns 1 to 13 of the header; column 0 takes what the default grid is wider.
constexpr int OtherColumnsWidth = 673;
// The 0 for column 0 is replaced in the constructor. The other thirteen widths add up to 673, so a
// width changed here has to be changed in OtherColumnsWidth too, or the header no longer matches
// the grid.
constexpr std::array<int, HeaderModel::ColumnCount> FixedColumnWidths = {0,  70,  18, 70, 100, 55, 18,
                                                                         55, 105, 25, 25, 44,  44, 44};
constexpr std::array<int, HeaderModel::RowCount> RowHeights = {22, 52, 22, 20, 42, 38};

// Makes the header as wide as a time-table grid of the default layout.
int FirstColumnWidth() {
    // Adds track count times column width over the fields. If the grid came to 900 pixels, column
    // 0 would get 900 - 673 = 227.
    int grid = 0;
    for (int field = 0; field < vask::FieldCount; ++field)
        grid += vask::DefaultTrackCounts.value(field) * vask::FieldColumnWidths.value(field);
    return grid - OtherColumnsWidth;
}

QFont PixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Cells that show a catalogue title instead of a document value.
QString TitleOf(const QModelIndex& index) {
    using vask::Tr;
    // Row and column are folded into one number, row * 14 + column, which is unique while the
    // column stays below 14: cell (1, 6) gives 20 and cell (2, 0) gives 28. A case added here also
    // needs its cell in IsTitleCell, or DisplayText does not ask for the title.
    switch (index.row() * HeaderModel::ColumnCount + index.column()) {
    case 0 * HeaderModel::ColumnCount + 0:
        return Tr(QStringLiteral("HeaderTitleSubtitle"));
    case 0 * HeaderModel::ColumnCount + 1:
        return Tr(QStringLiteral("HeaderTitleScene")) + QStringLiteral("      ") + Tr(QStringLiteral("HeaderTitleCut"));
    case 0 * HeaderModel::ColumnCount + 5:
        return Tr(QStringLiteral("HeaderTitleSeconds"));
    case 0 * HeaderModel::ColumnCount + 8:
        return Tr(QStringLiteral("HeaderTitleOperator"));
    case 1 * HeaderModel::ColumnCount + 2:
        return Tr(QStringLiteral("HeaderTitleHyphen"));
    case 1 * HeaderModel::ColumnCount + 6:
        return Tr(QStringLiteral("HeaderTitlePlus"));
    case 2 * HeaderModel::ColumnCount + 0:
        return Tr(QStringLiteral("HeaderTitleDirection"));
    default:
        return QString();
    }
}

bool IsTitleCell(const QModelIndex& index) {
    return (index.row() == 0 &&
            (index.column() == 0 || index.column() == 1 || index.column() == 5 || index.column() == 8)) ||
           HeaderModel::IsCell(index, 1, 2) || HeaderModel::IsCell(index, 1, 6) || HeaderModel::IsCell(index, 2, 0);
}

} // namespace

QFont HeaderModel::DirectionFont() {
    QFont font;
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    font.setPixelSize(15);
    return font;
}

HeaderModel::HeaderModel(QObject* parent)
    : QAbstractTableModel(parent)
    , titleFont(PixelFont(12))
    , directionFont(DirectionFont())
    , operatorFont(PixelFont(16))
    , subtitleFont(PixelFont(15))
    , valueFont(PixelFont(20)) {
    columnWidths = FixedColumnWidths;
    columnWidths[0] = FirstColumnWidth();
    rowHeights = RowHeights;
}

int HeaderModel::rowCount(const QModelIndex& /*parent*/) const {
    return RowCount;
}

int HeaderModel::columnCount(const QModelIndex& /*parent*/) const {
    return ColumnCount;
}

QVariant HeaderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(index);
    case Qt::EditRole:
        return EditText(index);
    case Qt::FontRole:
        return CellFont(index);
    case Qt::TextAlignmentRole:
        return int(CellAlignment(index));
    case Qt::ForegroundRole:
        return CellPen();
    default:
        return QVariant();
    }
}

// A title cell has a title to show but an empty edit text; in the other cells both texts are the
// same.
QString HeaderModel::DisplayText(const QModelIndex& index) const {
    return IsTitleCell(index) ? TitleOf(index) : EditText(index);
}

QString HeaderModel::EditText(const QModelIndex& index) const {
    const vask::LumoDocument* document = CurrentDocument();
    if (index.row() == ValueRow) {
        switch (index.column()) {
        case SubtitleColumn:
            return document->Episode();
        case SceneColumn:
            return document->Scene();
        case CutColumn:
            return document->Cut();
        case SecondsColumn:
            return QString::number(document->Seconds());
        case FramesColumn:
            return QString::number(document->ExtraFrames());
        case OperatorColumn:
            return document->OperatorName();
        default:
            return QString();
        }
    }
    if (IsCell(index, DirectionRow, DirectionColumn))
        return document->Direction();
    return QString();
}

QFont HeaderModel::CellFont(const QModelIndex& index) const {
    switch (index.row()) {
    case 0:
    case 2:
        return titleFont;
    case ValueRow:
        if (index.column() == SubtitleColumn)
            return subtitleFont;
        return index.column() == OperatorColumn ? operatorFont : valueFont;
    case DirectionRow:
        return directionFont;
    default:
        return QFont();
    }
}

Qt::Alignment HeaderModel::CellAlignment(const QModelIndex& index) const {
    switch (index.row()) {
    case ValueRow:
        return index.column() == SubtitleColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    case 2:
        // The view lets the title in (2, 0) span columns 0 to 8, so column 9 is the first cell
        // after it and the only centred one in this row.
        return index.column() == 9 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    case DirectionRow:
        return Qt::AlignLeft | Qt::AlignTop;
    default:
        return Qt::AlignCenter;
    }
}

QVariant HeaderModel::CellPen() const {
    return vask::PPrefInfo::Instance().PenValue(AppStyleTextPen);
}

Qt::ItemFlags HeaderModel::flags(const QModelIndex& index) const {
    if (editLocked || !index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (IsCell(index, ValueRow, SubtitleColumn) || IsCell(index, ValueRow, SceneColumn) ||
        IsCell(index, ValueRow, CutColumn) || IsCell(index, DirectionRow, DirectionColumn))
        return editable;
    // Length and operator name can be edited only while there is a time table; the subtitle,
    // scene, cut and direction cells above need none.
    if (IsCell(index, ValueRow, SecondsColumn) || IsCell(index, ValueRow, FramesColumn) ||
        IsCell(index, ValueRow, OperatorColumn))
        return CurrentDocument()->TimeTableCount() > 0 ? editable : Qt::NoItemFlags;
    return Qt::NoItemFlags;
}

// The view reads its section sizes through this one role. Only the dimension along the header is
// filled in, the other stays 0, and a section outside the table gives an empty value instead of an
// index past the arrays.
QVariant HeaderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::SizeHintRole || section < 0)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < ColumnCount ? QVariant(QSize(columnWidths[section], 0)) : QVariant();
    return section < RowCount ? QVariant(QSize(0, rowHeights[section])) : QVariant();
}

// True means that role and index were accepted, not that the document took anything: a cell that
// WriteToDocument has no case for writes nothing and is still reported as changed.
bool HeaderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    WriteAndNotify(index, value.toString());
    return true;
}

void HeaderModel::WriteAndNotify(const QModelIndex& index, const QString& text) {
    // The write comes before the signal, because whoever reacts to dataChanged reads the new value
    // back from the document.
    WriteToDocument(index, text);
    emit dataChanged(index, index);
}

void HeaderModel::WriteToDocument(const QModelIndex& index, const QString& text) {
    vask::LumoDocument* document = CurrentDocument();
    if (IsCell(index, DirectionRow, DirectionColumn)) {
        document->SetDirection(text);
        return;
    }
    if (index.row() != ValueRow)
        return;
    switch (index.column()) {
    case SubtitleColumn:
        document->SetEpisode(text);
        break;
    case SceneColumn:
        document->SetScene(text);
        break;
    case CutColumn:
        document->SetCut(text);
        break;
    case SecondsColumn:
        // The length is set as a pair, so the half that was not edited is read back from the
        // document: at 3 seconds and 12 frames, entering 5 here gives SetDuration(5, 12). Text
        // that is no number becomes 0 through toInt.
        document->SetDuration(text.toInt(), document->ExtraFrames());
        break;
    case FramesColumn:
        document->SetDuration(document->Seconds(), text.toInt());
        break;
    case OperatorColumn:
        document->SetOperatorName(text);
        break;
    default:
        break;
    }
}

// Replaces both halves of the length, where setData keeps one of them; the index only says which
// cell is reported.
void HeaderModel::WriteDurationAndNotify(const QModelIndex& index, int seconds, int extraFrames) {
    CurrentDocument()->SetDuration(seconds, extraFrames);
    emit dataChanged(index, index);
}

int HeaderModel::RowHeight(int row) const {
    return row >= 0 && row < RowCount ? rowHeights[row] : 0;
}

} // namespace application
