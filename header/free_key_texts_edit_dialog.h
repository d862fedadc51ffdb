#pragma once

#include "core/dialogs/pdialog_base.h"

#include <QStyledItemDelegate>
#include <QTableWidget>

class QPushButton;

namespace application {

// The table of free key/value texts: Return starts editing, and rows move only by dragging them
// inside this table.
class FreeKeyTextTableWidget : public QTableWidget {
    Q_OBJECT

public:
    explicit FreeKeyTextTableWidget(QWidget* parent = nullptr);

    // Moves the current row to the row at the position (viewport coordinates), or to the end below
    // the last row; a row moved down lands after the row it was dropped on, one moved up before it.
    void DropCurrentRowAt(const QPoint& position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// Editors of the table: at most 10 characters of direct input for a key, 255 for a value.
class FreeKeyTextTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Edits the current sheet's free key/value texts (at most 20 pairs through this dialog). OK stores
// the list; a changed list marks the sheet modified.
class FreeKeyTextsEditDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    static constexpr int MaxRows = 20;
    static constexpr int KeyLength = 10;
    static constexpr int ValueLength = 255;

    explicit FreeKeyTextsEditDialog(QWidget* parent);

    FreeKeyTextTableWidget* Table() const { return table; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnOkButtonClicked();

protected:
    void Initialize() override {}

private:
    void AddRow(int row);

    FreeKeyTextTableWidget* table = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* insertButton = nullptr;
    QPushButton* deleteButton = nullptr;
};

} // namespace application
