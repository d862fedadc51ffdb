/*
 * Answers the grid's questions about cells, headers and flags by reading the current document at
 * the moment of each call, so no cached cell has to be kept in step. What the model does hold
 * follows from the zoom: SetScale stores the percentage, resizes fonts and ends in ResetModel,
 * which rebuilds the size hints before telling the views to start over. After a change to the
 * document's tracks ResetModel has to run again, as nothing here notices such a change by itself.
 */
#include "time_table_model.h"

#include "core/prefs/pprefinfo.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"

#include <algorithm>

namespace application {

using vask::LumoColumn;
using vask::LumoDocument;
using vask::PPrefInfo;

namespace {

const QString LabelFontFamily = QStringLiteral("MS UI Gothic");

using vask::FrameNumberFieldId;
using vask::SecondsFieldId;
constexpr int BaseFontPixels = 10;
constexpr int BaseCameraWorkPixels = 12;
constexpr int PageLabelPosition = 22;
constexpr int SecondLabelPosition = 23;
constexpr int PageCountTypeHalf = 1;
constexpr int PageCountTypeNone = 2;
// The label fonts grow a little faster than the grid when it is enlarged.
constexpr float LabelGrowth = 1.2f;

// An empty family or a negative weight leaves the application's default in place. The size is kept
// at 1 or more because Qt refuses a pixel size of 0 or less.
QFont PixelFont(const QString& family, int pixels, int weight) {
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(std::max(1, pixels));
    if (weight >= 0)
        font.setWeight(weight);
    return font;
}

} // namespace

TimeTableModel::TimeTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , cellFont(PixelFont(QString(), BaseFontPixels, -1))
    , frameNumberFont(PixelFont(LabelFontFamily, BaseFontPixels, -1))
    , secondNumberFont(PixelFont(LabelFontFamily, BaseFontPixels, QFont::Bold))
    , cameraWorkFont(PixelFont(QString(), BaseCameraWorkPixels, QFont::Bold))
    , coordinateFont(PixelFont(QString(), BaseFontPixels, -1)) {
    // The size hints must exist before a view asks for them; this first pass uses the initial
    // scale of 1.0 and needs a current document.
    ResetModel();
}

TimeTableModel::~TimeTableModel() = default;

int TimeTableModel::rowCount(const QModelIndex&) const {
    return CurrentDocument()->RowCount();
}

int TimeTableModel::columnCount(const QModelIndex&) const {
    return CurrentDocument()->ColumnCount();
}

QVariant TimeTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const LumoDocument* document = CurrentDocument();
    const int column = index.column();
    const int frame = index.row();
    // An index can outlive its layout: between a change of the document and the next reset it may
    // lie past the end, and then gets an empty answer before ColumnAt is reached.
    if (column >= document->ColumnCount() || frame >= document->RowCount())
        return QVariant();
    const LumoColumn& at = document->ColumnAt(column);
    const int fieldId = at.fieldId;
    switch (role) {
    case Qt::DisplayRole: {
        const int d = frame - DocumentHolder::HeadDummyKomas();
        if (fieldId == SecondsFieldId)
            return SecondsLabel(d, PPrefInfo::Instance().IntValue(AppPageCntType));
        if (fieldId == FrameNumberFieldId)
            return FrameNumber(d, PPrefInfo::Instance().IntValue(AppPageCntType));
        return document->CellValueAtColumn(column, frame, 0, 0);
    }
    case Qt::FontRole:
        if (fieldId == SecondsFieldId) {
            const int d = frame - DocumentHolder::HeadDummyKomas();
            return FrameInSecond(d) == PageLabelPosition ? frameNumberFont : secondNumberFont;
        }
        if (fieldId == FrameNumberFieldId)
            return frameNumberFont;
        if (fieldId == vask::CameraFieldId) {
            switch (document->CellIdAtColumn(column, frame, 0)) {
            case 0:
                return cameraWorkFont;
            case 1:
                return cellFont;
            default:
                return QVariant();
            }
        }
        return cellFont;
    case Qt::TextAlignmentRole:
        if (fieldId == SecondsFieldId)
            return int(Qt::AlignLeft | Qt::AlignBottom);
        if (fieldId == FrameNumberFieldId)
            return int(Qt::AlignRight | Qt::AlignBottom);
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return SheetColor(document->TimeTableColor());
    case Qt::ForegroundRole: {
        const int id = document->CellFontColorId(fieldId, at.track, at.inlineIndex, frame, 0);
        const PPrefInfo& prefs = PPrefInfo::Instance();
        QColor colour = prefs.ColorListItem(AppTimeTableFontColors, id);
        if (!colour.isValid())
            colour = prefs.ColorListItem(AppTimeTableFontColors, 0);
        return FontPen(colour);
    }
    case Qt::UserRole:
        return coordinateFont;
    default:
        return QVariant();
    }
}

QVariant TimeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::FontRole)
        return cellFont;
    if (orientation == Qt::Vertical)
        return role == Qt::SizeHintRole ? QVariant(rowSize) : QVariant();
    const LumoDocument* document = CurrentDocument();
    if (section < 0 || section >= document->ColumnCount())
        return QVariant();
    const LumoColumn& at = document->ColumnAt(section);
    if (role == Qt::DisplayRole)
        return document->TrackName(at.fieldId, at.track);
    if (role != Qt::SizeHintRole)
        return QVariant();
    // The stored sizes date from the last ResetModel, so track and sub-column are checked against
    // them and not against the document.
    const QVector<QVector<QSize>>& tracks = columnSizes.at(size_t(at.fieldId));
    if (at.track < tracks.size() && at.inlineIndex < tracks.at(at.track).size())
        return tracks.at(at.track).at(at.inlineIndex);
    // The layout changed since the last reset; answer what the reset will compute.
    return QSize(int(vask::FieldColumnWidths.value(at.fieldId) * scaleFactor), int(BaseHeaderHeight * scaleFactor));
}

Qt::ItemFlags TimeTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || locked)
        return Qt::NoItemFlags;
    const LumoDocument* document = CurrentDocument();
    if (index.column() >= document->ColumnCount())
        return Qt::NoItemFlags;
    const int fieldId = document->ColumnAt(index.column()).fieldId;
    // The two label columns are neither selectable nor enabled, which keeps the cursor out of
    // them.
    if (fieldId == SecondsFieldId || fieldId == FrameNumberFieldId)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Example for 150 percent: the factor is 1.5, the cell font int(1.5 * 10) = 15 pixels, the label
// fonts int(1.5 * 10 * 1.2) = 18 and a row int(15 * 1.5) = 22. At 100 percent or less the labels
// get no extra growth. The fonts are set before ResetModel, so the repaint it causes uses them.
void TimeTableModel::SetScale(int percent) {
    const int p = std::clamp(percent, MinScalePercent, MaxScalePercent);
    PPrefInfo::Instance().SetValue(AppTimeTablePerScale, p);
    scalePercent = p;
    scaleFactor = fontScaleFactor = p * 0.01;
    cellFont.setPixelSize(std::max(1, int(scaleFactor * BaseFontPixels)));
    const double labelFactor = fontScaleFactor > 1.0 ? double(LabelGrowth) : 1.0;
    const int labelPixels = std::max(1, int(fontScaleFactor * BaseFontPixels * labelFactor));
    frameNumberFont.setPixelSize(labelPixels);
    secondNumberFont.setPixelSize(labelPixels);
    cameraWorkFont.setPixelSize(std::max(1, int(fontScaleFactor * BaseCameraWorkPixels)));
    ResetModel();
}

void TimeTableModel::ResetModel() {
    const double s = scaleFactor;
    rowSize = QSize(0, int(BaseRowHeight * s));
    const LumoDocument* document = CurrentDocument();
    for (int fieldId = 0; fieldId < vask::FieldCount; ++fieldId) {
        const QSize size(int(vask::FieldColumnWidths.value(fieldId) * s), int(BaseHeaderHeight * s));
        const QVector<QSize> inlines(vask::InlineCounts.value(fieldId), size);
        columnSizes[size_t(fieldId)] = QVector<QVector<QSize>>(document->TrackCount(fieldId), inlines);
    }
    // The sizes are already new here, because views ask for them again after the reset. Attached
    // views lose their current cell and selection, which the caller has to restore.
    beginResetModel();
    endResetModel();
}

// The remainder is made non-negative but the quotient truncates towards zero, so frames before the
// sheet get no extra 1. With 24 frames a second, d = 47 gives "2" and d = 22 gives "1 p", while d
// = -1 gives "0" and d = -25 gives "-1".
QVariant TimeTableModel::SecondsLabel(int d, int pageCountType) {
    const int q = d / vask::FramesPerSecond;
    const int m = FrameInSecond(d);
    if (m == SecondLabelPosition)
        return QString::number(d >= 0 ? q + 1 : q);
    if (m == PageLabelPosition)
        return QString::number(d / FramesPerPage(pageCountType) + (d >= 0 ? 1 : 0)) + QStringLiteral(" p");
    return QVariant();
}

int TimeTableModel::FrameNumber(int d, int pageCountType) {
    int n = d + 1;
    // The frame just before the sheet has number 0 and keeps it; without that test it would turn
    // into a full page. With 144 frames a page, d = 143 gives 144 and d = 144 gives 1, while d =
    // -2 stays -1 because % keeps the sign.
    if (pageCountType != PageCountTypeNone && n != 0) {
        const int perPage = FramesPerPage(pageCountType);
        const int r = n % perPage;
        n = r == 0 ? perPage : r;
    }
    return n;
}

int TimeTableModel::FramesPerPage(int pageCountType) {
    return pageCountType == PageCountTypeHalf ? 3 * vask::FramesPerSecond : 6 * vask::FramesPerSecond;
}

int TimeTableModel::FrameInSecond(int d) {
    // In C++ the remainder takes the sign of the dividend: d = -1 gives -1, shifted to 23.
    const int m = d % vask::FramesPerSecond;
    return m < 0 ? m + vask::FramesPerSecond : m;
}

QColor TimeTableModel::SheetColor(int colorId) {
    if (colorId < 0 || colorId >= int(vask::SheetColors.size()))
        colorId = 0;
    return vask::SheetColors.at(size_t(colorId));
}

// An id out of range or an invalid entry gives the first colour, an empty list gives black.
QColor TimeTableModel::FontColor(const QVector<QColor>& fontColors, int id) {
    if (id >= 0 && id < fontColors.size() && fontColors.at(id).isValid())
        return fontColors.at(id);
    return fontColors.isEmpty() ? QColor(Qt::black) : fontColors.first();
}

QPen TimeTableModel::FontPen(const QColor& colour) {
    return QPen(QBrush(colour, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QVector<QColor> TimeTableModel::FontColorsSetting() {
    const PPrefInfo& prefs = PPrefInfo::Instance();
    const QVariantList list = prefs.ListValue(AppTimeTableFontColors);
    QVector<QColor> colours;
    colours.reserve(list.size());
    // Invalid entries are kept, so a position in the list stays equal to the colour id; FontColor
    // replaces them later.
    for (int i = 0; i < list.size(); ++i)
        colours.append(prefs.ColorListItem(AppTimeTableFontColors, i));
    return colours;
}

} // namespace application
