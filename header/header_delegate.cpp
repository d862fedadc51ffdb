/*
 * Creates, fills, reads back and paints the cells of the header table. createEditor chooses by
 * cell between a combo box with input history, a spin box and the multi-line direction editor;
 * setModelData chooses the way back by the same cells, so a new kind of editor needs a place in
 * both. A commit compares with the model first, writes only a real change and then reports it to
 * DocumentHolder, so closing an editor without a change reports no edit. Seconds and frames form
 * one length and are checked against each other on commit. Painting is done wholly here, without
 * the base class.
 */
#include "header_delegate.h"

#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pfiltering_combo_box.h"
#include "direction_text_edit.h"
#include "formats/document_holder.h"
#include "header_model.h"
#include "model/lumo_constants.h"
#include "settings/pref_keys.h"

#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include <utility>

namespace application {

namespace {

constexpr int TextSideMargin = 5;
// Frames are what is left over after whole seconds, so they stop one short of a full second: at a
// rate of 24 the highest would be 23.
constexpr int MaxFrames = vask::FramesPerSecond - 1;

bool IsIn(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Reads the stored value, not the one in an open editor. Empty text or text that is not a number
// counts as 0.
int CurrentValue(const QAbstractItemModel* model, int column) {
    return model->index(HeaderModel::ValueRow, column).data(Qt::EditRole).toString().toInt();
}

} // namespace

HeaderDelegate::HeaderDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

void HeaderDelegate::SetKeepCheck(std::function<bool(const QWidget*)> check) {
    keepCheck = std::move(check);
}

void HeaderDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Without the base call the editor is not deleted and outlives the end of editing. The
    // function is tested first because calling an empty std::function throws.
    if (keepCheck && keepCheck(editor))
        return;
    QStyledItemDelegate::destroyEditor(editor, index);
}

QWidget* HeaderDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    // Cells of this row without a case leave the switch and end at the default editor below.
    if (index.row() == HeaderModel::ValueRow) {
        switch (index.column()) {
        case HeaderModel::SubtitleColumn:
            // The number is the longest text allowed, and the flag says whether an input method
            // may be used: subtitle and operator allow one, scene and cut do not.
            return CreateHistoryEditor(parent, index, InputHistorySubTitle, 14, true);
        case HeaderModel::SceneColumn:
            return CreateHistoryEditor(parent, index, InputHistoryScene, 4, false);
        case HeaderModel::CutColumn:
            return CreateHistoryEditor(parent, index, InputHistoryCut, 4, false);
        case HeaderModel::SecondsColumn:
            return CreateSpinBox(parent, index, vask::MaxTimeTableSeconds);
        case HeaderModel::FramesColumn:
            return CreateSpinBox(parent, index, MaxFrames);
        case HeaderModel::OperatorColumn:
            return CreateHistoryEditor(parent, index, InputHistoryOperator, 9, true);
        default:
            break;
        }
    }
    if (HeaderModel::IsCell(index, HeaderModel::DirectionRow, HeaderModel::DirectionColumn)) {
        auto* editor = new DirectionTextEdit(index.data(Qt::FontRole).value<QFont>(), DirectionMaxLines, parent);
        // The view tells the direction editor from the others by this name when it closes.
        editor->setObjectName(vask::Tr(QStringLiteral("HeaderTitleDirection")));
        return editor;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

QWidget* HeaderDelegate::CreateHistoryEditor(QWidget* parent, const QModelIndex& index, const QString& historyKey,
                                             int maxLength, bool inputMethodAllowed) const {
    const QStringList history = vask::PPrefInfo::Instance().InputHistory(historyKey);
    // The combo box receives its text here, which is why setEditorData passes it over.
    auto* combo = new vask::PFilteringComboBox(history, index.data(Qt::EditRole).toString(), maxLength,
                                               inputMethodAllowed, false, parent);
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    combo->setFont(font);
    if (QLineEdit* line = combo->lineEdit())
        line->setFont(font);
    // The name carries the history key to CommitHistoryText, which files the entered text under
    // it. Renaming the widget would send entries to another history.
    combo->setObjectName(historyKey);
    return combo;
}

QWidget* HeaderDelegate::CreateSpinBox(QWidget* parent, const QModelIndex& index, int maximum) const {
    auto* spin = new QSpinBox(parent);
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    spin->setFont(font);
    // pixelSize is -1 for a font sized in points, so the model's font role has to give a size in
    // pixels.
    spin->setStyleSheet(QStringLiteral("QSpinBox { font-size: %1px; }").arg(font.pixelSize()));
    spin->setAlignment(Qt::AlignCenter);
    spin->setRange(0, maximum);
    vask::DisableInputMethod(spin);
    return spin;
}

void HeaderDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The view can call this again while an editor is open; leaving the combo box alone keeps what
    // was typed.
    if (qobject_cast<vask::PFilteringComboBox*>(editor) != nullptr)
        return;
    if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        spin->setValue(index.data(Qt::EditRole).toString().toInt());
        return;
    }
    if (auto* direction = qobject_cast<DirectionTextEdit*>(editor)) {
        direction->LoadText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void HeaderDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (index.row() == HeaderModel::ValueRow) {
        switch (index.column()) {
        case HeaderModel::SubtitleColumn:
        case HeaderModel::SceneColumn:
        case HeaderModel::CutColumn:
            if (CommitHistoryText(editor, model, index))
                DocumentHolder::CommitHeaderEdit();
            // The return also covers an unchanged text, so the base class does not write the cell
            // a second time.
            return;
        case HeaderModel::OperatorColumn:
            // The operator is reported through CommitEdit, unlike the three texts above, which go
            // through CommitHeaderEdit.
            if (CommitHistoryText(editor, model, index))
                DocumentHolder::CommitEdit();
            return;
        case HeaderModel::SecondsColumn:
        case HeaderModel::FramesColumn:
            if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
                // Typed digits that the spin box has not yet turned into a value are taken over
                // first; otherwise value() could give the number from before.
                spin->interpretText();
                if (index.column() == HeaderModel::SecondsColumn)
                    CommitSeconds(spin->value(), model, index);
                else
                    CommitFrames(spin->value(), model, index);
            }
            return;
        default:
            break;
        }
    }
    if (HeaderModel::IsCell(index, HeaderModel::DirectionRow, HeaderModel::DirectionColumn)) {
        if (auto* direction = qobject_cast<DirectionTextEdit*>(editor)) {
            const QString text = direction->toPlainText();
            if (text != index.data(Qt::EditRole).toString()) {
                model->setData(index, text, Qt::EditRole);
                DocumentHolder::CommitEdit();
            }
        }
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// Returns true when the model was written, which tells the caller to report the edit. The text is
// handed to the history even if the cell already holds it, so confirming an old entry counts as
// using it.
bool HeaderDelegate::CommitHistoryText(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) {
    auto* combo = qobject_cast<vask::PFilteringComboBox*>(editor);
    if (combo == nullptr)
        return false;
    const QString text = combo->currentText();
    vask::PPrefInfo::Instance().AddInputHistory(combo->objectName(), text);
    if (text == index.data(Qt::EditRole).toString())
        return false;
    model->setData(index, text, Qt::EditRole);
    return true;
}

// A length entered here is at least one frame and at most 600 seconds with no extra frames. When
// the rule changes the frames too, both go in one write: two writes would shrink the tracks in
// between and drop their last rows.
void HeaderDelegate::CommitSeconds(int value, QAbstractItemModel* model, const QModelIndex& index) {
    const int seconds = CurrentValue(model, HeaderModel::SecondsColumn);
    if (value == seconds)
        return;
    const int frames = CurrentValue(model, HeaderModel::FramesColumn);
    int newFrames = frames;
    // At the limit of 600 seconds no frames may remain: 600 entered over 12 frames becomes 600 and
    // 0. Entering 0 seconds with 0 frames gives 0 and 1, the shortest length.
    if (value >= vask::MaxTimeTableSeconds) {
        newFrames = 0;
        value = vask::MaxTimeTableSeconds;
    } else if (value == 0 && frames == 0) {
        newFrames = 1;
    }
    auto* header = qobject_cast<HeaderModel*>(model);
    // The joint write is used when the frames change as well; otherwise the one cell is set.
    if (newFrames != frames && header != nullptr)
        header->WriteDurationAndNotify(index, value, newFrames);
    else
        model->setData(index, QString::number(value), Qt::EditRole);
    DocumentHolder::CommitEdit();
}

// Counterpart of CommitSeconds with the frames as the entered value, keeping the same two bounds.
void HeaderDelegate::CommitFrames(int value, QAbstractItemModel* model, const QModelIndex& index) {
    const int frames = CurrentValue(model, HeaderModel::FramesColumn);
    if (value == frames)
        return;
    const int seconds = CurrentValue(model, HeaderModel::SecondsColumn);
    int newSeconds = seconds;
    // With 0 seconds an entered 0 is raised to 1. At 600 seconds any frames would pass the limit,
    // so the seconds give way: 5 entered there becomes 599 and 5.
    if (seconds != vask::MaxTimeTableSeconds) {
        if (value == 0 && seconds == 0)
            value = 1;
    } else if (value > 0) {
        newSeconds = vask::MaxTimeTableSeconds - 1;
    }
    // Tested again because the value may have been raised: with 0 seconds and 1 frame, entering 0
    // comes back to 1, and no edit may be reported.
    if (value == frames)
        return;
    auto* header = qobject_cast<HeaderModel*>(model);
    if (newSeconds != seconds && header != nullptr)
        header->WriteDurationAndNotify(index, newSeconds, value);
    else
        model->setData(index, QString::number(value), Qt::EditRole);
    DocumentHolder::CommitEdit();
}

void HeaderDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& /*index*/) const {
    // The editor covers its cell exactly, whatever size it would prefer.
    editor->setGeometry(option.rect);
}

void HeaderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect rect = option.rect;
    // The background has to come first, since it wipes the whole cell, and the frame lines come
    // after the text so that they stay on top of it.
    painter->fillRect(rect, vask::PPrefInfo::Instance().ColorValue(AppBackgoundColor));
    PaintText(painter, rect, index);
    PaintFrameLines(painter, rect, index);
    // The selection is laid over text and lines, so they show through only as far as its brush is
    // translucent.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rect, vask::SelectionBrush);
}

void HeaderDelegate::PaintText(QPainter* painter, const QRect& rect, const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    painter->save();
    // The role is read as a QPen and not as the QBrush usual in Qt, so the model has to supply a
    // pen.
    painter->setPen(index.data(Qt::ForegroundRole).value<QPen>());
    painter->setFont(index.data(Qt::FontRole).value<QFont>());
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    // The side margin keeps text aligned left or right clear of the frame lines; the height stays
    // full for vertical alignment.
    painter->drawText(rect.adjusted(TextSideMargin, 0, -TextSideMargin, 0), alignment, text);
    painter->restore();
}

// Draws the sides of one cell, chosen by its row and column. A line between two cells is drawn by
// both, each along its own edge: in row 0 the right side of column 0 meets the left side of column
// 1. A change to the grid therefore needs both neighbours changed.
void HeaderDelegate::PaintFrameLines(QPainter* painter, const QRect& rect, const QModelIndex& index) {
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const QPen pen1 = prefs.PenValue(AppStyleFrame1Pen);
    // This pen draws outer edges such as the top of row 0 and the left of column 0, the first pen
    // the divisions between cells. Those two outer lines sit one pixel inside, so a pen two pixels
    // wide is not cut off at the edge.
    const QPen pen2 = prefs.PenValue(AppStyleFrame2Pen);
    const int row = index.row();
    const int column = index.column();
    painter->save();
    // Without antialiasing the straight lines stay sharp and do not blur over two pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    auto line = [painter](const QPen& pen, const QPoint& from, const QPoint& to) {
        painter->setPen(pen);
        painter->drawLine(from, to);
    };

    // Top edge.
    if (row == 0)
        line(pen2, QPoint(rect.left(), rect.top() + 1), QPoint(rect.right(), rect.top() + 1));
    else if ((row == 1 && column < 10) || row == 2)
        line(pen1, rect.topLeft(), rect.topRight());
    // Bottom edge.
    if (row == 0 || row == 1)
        line(pen1, rect.bottomLeft(), rect.bottomRight());
    else if ((row == 3 && column != 10) || HeaderModel::IsCell(index, 5, 11))
        line(pen2, rect.bottomLeft(), rect.bottomRight());
    // Right edge.
    if (HeaderModel::IsCell(index, 0, 11) || HeaderModel::IsCell(index, 1, 11) || HeaderModel::IsCell(index, 2, 13) ||
        HeaderModel::IsCell(index, 4, 13) || HeaderModel::IsCell(index, 5, 11))
        line(pen2, rect.topRight(), rect.bottomRight());
    else if ((row == 0 && IsIn(column, {0, 1, 4, 5, 8})) || (row == 1 && IsIn(column, {0, 3, 4, 7, 8})) ||
             HeaderModel::IsCell(index, 2, 10) || HeaderModel::IsCell(index, 3, 0))
        line(pen1, rect.topRight(), rect.bottomRight());
    // Left edge.
    if (column == 0)
        line(pen2, QPoint(rect.left() + 1, rect.top()), QPoint(rect.left() + 1, rect.bottom()));
    else if ((row == 0 && IsIn(column, {1, 4, 5, 8, 11})) || (row == 1 && IsIn(column, {1, 4, 5, 8})) ||
             HeaderModel::IsCell(index, 2, 11) || HeaderModel::IsCell(index, 4, 11) ||
             HeaderModel::IsCell(index, 5, 11))
        line(pen1, rect.topLeft(), rect.bottomLeft());
    // Gives the painter back with its former pen and render hint, as the same painter goes on to
    // the next cell.
    painter->restore();
}

} // namespace application
