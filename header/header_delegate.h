#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemModel;
class QPainter;

namespace application {

// Paints the header's cells with their frame lines and gives each editable cell its editor; on
// close it writes a changed value back and commits it (the header fields as a header edit, the
// time table's as a time-table edit).
class HeaderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The direction editor's line limit.
    static constexpr int DirectionMaxLines = 23;

    explicit HeaderDelegate(QObject* parent = nullptr);

    // An editor or cell widget the view lets go of is left to its owner, not destroyed, while the
    // check answers true for it (the header keeps its widget cells through a rebuild).
    void SetKeepCheck(std::function<bool(const QWidget*)> check);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    QWidget* CreateHistoryEditor(QWidget* parent, const QModelIndex& index, const QString& historyKey, int maxLength,
                                 bool inputMethodAllowed) const;
    QWidget* CreateSpinBox(QWidget* parent, const QModelIndex& index, int maximum) const;
    // Returns whether the text changed (and was written).
    static bool CommitHistoryText(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);
    static void CommitSeconds(int value, QAbstractItemModel* model, const QModelIndex& index);
    static void CommitFrames(int value, QAbstractItemModel* model, const QModelIndex& index);
    static void PaintText(QPainter* painter, const QRect& rect, const QModelIndex& index);
    static void PaintFrameLines(QPainter* painter, const QRect& rect, const QModelIndex& index);

    std::function<bool(const QWidget*)> keepCheck;
};

} // namespace application
