#pragma once

#include "header_memo_holder.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStyle>
#include <QVector>

#include <memory>

class QGraphicsScene;
class QGraphicsView;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QMouseEvent;
class QWheelEvent;

namespace vask {
class CommonButton;
}

namespace application {

class HeaderColorButton;
class HeaderModel;
class HeaderView;
class TimeTableView;

// The header view's state and its work on widget cells, the sheet list, heights and the memo.
class HeaderViewPrivate : public QObject {
    Q_OBJECT
public:
    // Cell cycle directions.
    static constexpr int NextCell = 1;
    static constexpr int PreviousCell = 2;
    // The direction notes never keep more lines than this.
    static constexpr int MaxDirectionLines = 23;

    static QFont SheetListFont();

    explicit HeaderViewPrivate(HeaderView* view);
    ~HeaderViewPrivate() override;

    void CreateMemoHolder();
    void LoadArrow();
    void CreateColorButtons();
    void CreateLogoView();
    void CreateOpenDirectionButton();
    // Whether the header pane stands at the height the fold button folds it to.
    bool IsFolded();
    void RefreshFoldIcon();
    void CreateArrowView();
    void RebuildSheetList();
    void MoveCurrentCell(int direction);
    void StartCellEditing(const QModelIndex& index);
    void RefreshDirectionCell();
    void RefreshArrowView();
    int DirectionAreaHeight(int lineCount) const;
    // The horizontal scroll bar's height while it can scroll, else 0.
    int ScrollBarExtra() const;
    void ForwardMouseEvent(QMouseEvent* event);
    void ForwardWheelEvent(QWheelEvent* event);
    void SetButtonsEnabled(bool on);
    // Sets the white-board button's caption; a caption wider than the room between the button's
    // side margins takes what it needs from those margins.
    void SetWhiteBoardCaption();
    // Whether the widget is one of the widget cells (the memo canvas is none).
    bool IsCellWidget(const QWidget* widget) const;
    // The style's icon, loaded once: the style reads its picture files for every icon it gives.
    QIcon StandardIcon(QStyle::StandardPixmap icon);

    HeaderView* view;
    HeaderModel* model = nullptr;
    // The widget cells are made once and kept: a rebuild brings each up to date with the document
    // and the settings, as a new one would be. Making the widgets anew took most of the time of
    // every rebuild, and a start rebuilds the header six times before the window is first painted.
    QVector<QPointer<HeaderColorButton>> colorButtons;
    QGraphicsScene* logoScene = nullptr;
    QGraphicsScene* arrowScene = nullptr;
    std::unique_ptr<HeaderMemoHolder> memoHolder;
    int topRowsHeight = 0;
    int rowsHeight = 0;
    int expandedHeight = 0;
    bool savedMemoVisible = false;
    int splitterHandleWidth = 0;
    int splitterOffset = 0;
    // Set while a rebuild resets the view, which would destroy the widget cells.
    bool keepingCells = false;
    QPointer<QStyle> iconStyle;
    QHash<int, QIcon> standardIcons;

    QPointer<TimeTableView> timeTableView;
    QPointer<vask::CommonButton> whiteBoardButton;
    QPointer<vask::CommonButton> openDirectionButton;
    QPointer<QGraphicsView> logoView;
    QPointer<QGraphicsView> arrowView;
    QPointer<QListWidget> sheetList;

public slots:
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnHorizontalScrollBarValueChanged(int value);
    void OnVerticalScrollBarValueChanged(int value);
    void OnColorButtonClicked(int index);
    void OnColorButtonColorChanged(int index, const QColor& color);
    void OnOpenDirectionBtnClicked();
    void OnWhiteBoardButtonClicked();
    void OnTimeSheetSelected(QListWidgetItem* item);
    void OnContextMenuRequested(const QPoint& pos);
    void OnContextMenuEditDirectionClicked();
    void OnContextMenuEditHeaderMemoClicked();
    void OnContextMenuDeleteHeaderMemoClicked();
    void OnContextMenuCopyHeaderMemoClicked();
    void OnContextMenuPasteHeaderMemoClicked();
};

} // namespace application
