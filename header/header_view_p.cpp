/*
 * Builds the header's widget cells, measures the pane and answers clicks, cell edits and
 * context-menu commands. The create methods reuse a widget that is still alive, refresh its look
 * and put it back on its model cell; the guarded pointers in the private object tell whether it
 * survived. LoadArrow and LoadLogo have to run before the matching view is created, since the
 * views read the size of those scenes. Folding, the arrow and the direction height share
 * rowsHeight, splitterOffset and expandedHeight. Document changes go through the current document
 * and end in a commit, while changes to the pane or the grid are requested by signals of the view.
 */
#include "header_view_p.h"

#include "core/base/pcolor_utils.h"
#include "core/gui/pflash_label.h"
#include "core/gui/pstyle_sheet.h"
#include "core/gui/pwidget_utils.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/common_button.h"
#include "formats/document_holder.h"
#include "header_color_button.h"
#include "header_memo.h"
#include "header_memo_text.h"
#include "header_model.h"
#include "header_view.h"
#include "model/cell_runs.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/time_sheet_settings.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

// Q_INIT_RESOURCE must be used outside any namespace; the pictures live in a static library.
static void InitHeaderIcons() {
    Q_INIT_RESOURCE(header_icons);
}

namespace application {

namespace {

constexpr int MemoAreaHeight = HeaderMemo::AreaHeight;
// Passed as both the horizontal and the vertical offset of the memo.
constexpr int MemoOffset = 2;
// Added to the drawn lines or the memo's height in the direction area.
constexpr int DirectionAreaMargin = 30;
// The arrow shows while more than this much of the expanded area is hidden.
constexpr int ArrowSlack = 20;
// With more sheets than this the list gets a scroll bar and centres the current sheet.
constexpr int SheetListVisibleItems = 3;
// The logo's cell: rows 0 and 1 of columns 11 to 13.
constexpr int LogoColumn = 11;
constexpr int LogoColumns = 3;
constexpr int LogoRows = 2;
// Holds the sheet's index in the document, so a click need not parse the item's text.
constexpr int SheetIndexRole = Qt::UserRole;
// Characters given to the scene and to the cut in a list entry.
constexpr int SheetFieldWidth = 4;
constexpr int ContextMenuFontPixels = 12;
// Half transparent, and also compared in RebuildSheetList to find out whether the marked sheet has
// changed.
const QColor CurrentSheetBackground(51, 153, 255, 128);
const QString ArrowPicture = QStringLiteral("://gavoDigitalTimeSheet/icon/down_arrow.png");
// The white-board button's cell (row 5, columns 11 to 13) and its margins around the frame.
constexpr int WhiteBoardColumn = 11;
constexpr int WhiteBoardColumnSpan = 3;
constexpr int WhiteBoardMarginTop = 0;
constexpr int WhiteBoardMarginBottom = 9;
constexpr int WhiteBoardMarginLeft = 6;
constexpr int WhiteBoardMarginRight = 7;

// Pairs of column and row, in the order MoveCurrentCell visits them; {3, 1} is column 3 of row 1.
// Note that model->index takes the row first.
const int CycleWithTable[][2] = {{0, 1}, {1, 1}, {3, 1}, {5, 1}, {7, 1}, {8, 1}, {0, 3}};
// Without a time table, columns 5, 7 and 8 are left out of the round.
const int CycleWithoutTable[][2] = {{0, 1}, {1, 1}, {3, 1}, {0, 3}};

// A frameless view with a transparent base, so the cell shows through around the picture. Its
// height is fixed to the scene's at creation; a caller that changes the scene later has to set the
// height again.
QGraphicsView* PictureView(QGraphicsScene* scene, QWidget* parent) {
    auto* view = new QGraphicsView(scene, parent);
    view->setStyleSheet(QStringLiteral("QGraphicsView { border-style: none; }"));
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(0, 0, 0, 0));
    view->setPalette(palette);
    view->setFixedHeight(int(scene->sceneRect().height()));
    return view;
}

// A memo object without layers counts as no memo, just like a null pointer.
bool HasLayer(const vask::PLumoMemoInfo* memo) {
    return memo != nullptr && !memo->layers.isEmpty();
}

} // namespace

// A fixed-pitch font keeps the hyphens of the padded scene and cut entries in one column.
QFont HeaderViewPrivate::SheetListFont() {
    return QFont(QStringLiteral("Courier New"));
}

HeaderViewPrivate::HeaderViewPrivate(HeaderView* view)
    : view(view) {}

HeaderViewPrivate::~HeaderViewPrivate() = default;

// The canvas is as wide as columns 0 to 10 together, taken from the model's size hints, so the
// model must exist first. Calling this again destroys the previous holder.
void HeaderViewPrivate::CreateMemoHolder() {
    int width = 0;
    for (int column = 0; column <= 10; ++column)
        width += model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
    memoHolder = std::make_unique<HeaderMemoHolder>(width, MemoAreaHeight, MemoOffset, MemoOffset);
}

// The resource has to be registered before the picture is loaded from it. The scene belongs to
// this object and is shared with the arrow view, which does not own it.
void HeaderViewPrivate::LoadArrow() {
    InitHeaderIcons();
    arrowScene = new QGraphicsScene(this);
    QPixmap arrow;
    arrow.load(ArrowPicture, "PNG");
    arrowScene->addPixmap(arrow);
}

// Sets the translated text and, if it is too wide for the cell, takes the lacking pixels from the
// side margins.
void HeaderViewPrivate::SetWhiteBoardCaption() {
    vask::CommonButton* button = whiteBoardButton;
    if (!button)
        return;
    button->setText(vask::Tr(QStringLiteral("WhiteBoard")));
    int cellWidth = 0;
    for (int column = WhiteBoardColumn; column < WhiteBoardColumn + WhiteBoardColumnSpan; ++column)
        cellWidth += model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
    // The normal margins come back first, because an earlier, longer caption may have narrowed
    // them and the measurement must start from the same state.
    vask::CommonButton::SetMargins(button, WhiteBoardMarginTop, WhiteBoardMarginBottom, WhiteBoardMarginLeft,
                                   WhiteBoardMarginRight);
    const int missing = vask::WidthForText(button) - cellWidth;
    if (missing <= 0)
        return;
    // The odd pixel comes off the left. With 5 pixels missing, left becomes 6 - 3 = 3 and right 7
    // - 2 = 5. With 20 missing both stop at 0, as a margin must not go negative.
    const int left = qMax(0, WhiteBoardMarginLeft - (missing + 1) / 2);
    const int right = qMax(0, WhiteBoardMarginRight - missing / 2);
    vask::CommonButton::SetMargins(button, WhiteBoardMarginTop, WhiteBoardMarginBottom, left, right);
}

// Covers the colour buttons and the white-board button; the fold button and the sheet list keep
// their state. Pointers are checked because a button may not exist yet or may already be
// destroyed.
void HeaderViewPrivate::SetButtonsEnabled(bool on) {
    for (HeaderColorButton* button : qAsConst(colorButtons)) {
        if (button)
            button->setEnabled(on);
    }
    if (whiteBoardButton)
        whiteBoardButton->setEnabled(on);
}

// Tells whether a widget is one of those placed in the header's cells. Null is refused at the
// start, since a pointer to a widget not yet made is null too and would otherwise match.
bool HeaderViewPrivate::IsCellWidget(const QWidget* widget) const {
    if (widget == nullptr)
        return false;
    const QWidget* const cells[] = {whiteBoardButton.data(), openDirectionButton.data(), logoView.data(),
                                    arrowView.data(), sheetList.data()};
    return std::find(std::begin(cells), std::end(cells), widget) != std::end(cells) ||
           std::any_of(colorButtons.cbegin(), colorButtons.cend(),
                       [widget](const QPointer<HeaderColorButton>& button) { return button.data() == widget; });
}

// Keeps the icons by kind, so repeated fold updates do not ask the style again. A different style
// object empties the cache, because its icons may look different.
QIcon HeaderViewPrivate::StandardIcon(QStyle::StandardPixmap icon) {
    QStyle* style = view->style();
    if (style != iconStyle) {
        iconStyle = style;
        standardIcons.clear();
    }
    auto found = standardIcons.find(icon);
    if (found == standardIcons.end())
        found = standardIcons.insert(icon, style->standardIcon(icon));
    return found.value();
}

// --- Widget cells -----------------------------------------------------------------------------

void HeaderViewPrivate::CreateColorButtons() {
    const QSize size(model->headerData(11, Qt::Horizontal, Qt::SizeHintRole).toSize().width(),
                     model->RowHeight(3) + model->RowHeight(2));
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const int current = prefs.IntValue(vask::AppTimeTableFontColorId);
    // The buttons are reused as a full set or not at all. One destroyed button makes its pointer
    // null, and then the remaining ones are deleted and six new ones made, which keeps list
    // position and button index equal.
    const bool kept = colorButtons.size() == 6 && !colorButtons.contains(nullptr);
    if (!kept) {
        for (HeaderColorButton* button : qAsConst(colorButtons))
            delete button;
        colorButtons.clear();
    }
    for (int i = 0; i < 6; ++i) {
        const QColor color = prefs.ColorListItem(vask::AppTimeTableFontColors, i);
        HeaderColorButton* button = kept ? colorButtons.at(i).data() : nullptr;
        if (button) {
            button->Restyle(color, i == current);
        } else {
            // Row and column within the 2 by 3 block: button 4 is at row 1, column 1.
            button = new HeaderColorButton(i / 3, i % 3, 2, 3, color, i == current, view->viewport());
            connect(button, &HeaderColorButton::ButtonClicked, this, &HeaderViewPrivate::OnColorButtonClicked);
            connect(button, &HeaderColorButton::ButtonColorChanged, this,
                    &HeaderViewPrivate::OnColorButtonColorChanged);
            colorButtons.append(button);
        }
        button->setFixedSize(size);
        // The two button rows start at model rows 2 and 4, the three columns at 11. Button 4 thus
        // lands in row 2 + 2 * 1 = 4, column 11 + 1 = 12.
        view->setIndexWidget(model->index(2 + 2 * (i / 3), 11 + i % 3), button);
    }
}

// Needs the scene made by LoadLogo. A reused view gets scene and height again, because loading
// another logo replaces the scene without changing the view's height.
void HeaderViewPrivate::CreateLogoView() {
    if (logoView) {
        logoView->setScene(logoScene);
        logoView->setFixedHeight(int(logoScene->sceneRect().height()));
    } else {
        logoView = PictureView(logoScene, view->viewport());
    }
    view->setIndexWidget(model->index(0, LogoColumn), logoView);
}

// Restores the arrow's full height, which RefreshArrowView may have set to 0. That method has to
// run afterwards to hide the arrow again where nothing is cut off.
void HeaderViewPrivate::CreateArrowView() {
    if (arrowView)
        arrowView->setFixedHeight(int(arrowScene->sceneRect().height()));
    else
        arrowView = PictureView(arrowScene, view->viewport());
    view->setIndexWidget(model->index(2, 9), arrowView);
}

void HeaderViewPrivate::CreateOpenDirectionButton() {
    if (!openDirectionButton) {
        openDirectionButton = new vask::CommonButton(3, 1, 0, 3, view->viewport());
        openDirectionButton->setObjectName(QStringLiteral("directionFoldButton"));
        connect(openDirectionButton, &QPushButton::clicked, this, &HeaderViewPrivate::OnOpenDirectionBtnClicked);
    }
    // Before the window shows, the header's first resize sets the triangle.
    if (view->isVisible())
        RefreshFoldIcon();
    else
        openDirectionButton->setIcon(StandardIcon(QStyle::SP_TitleBarUnshadeButton));
    view->setIndexWidget(model->index(2, 10), openDirectionButton);
}

// Asks the main window for the pane's height through a signal with a return value and compares it
// with the exact height that folding requests. The sum must stay the same as in
// OnOpenDirectionBtnClicked, or the button would no longer recognise its own folded state.
bool HeaderViewPrivate::IsFolded() {
    return emit view->GetHeaderSplitterSizeSignal() == rowsHeight + splitterOffset + ScrollBarExtra();
}

// Every rebuild of the header (undo, a tab switch) makes the button again, folded or not.
void HeaderViewPrivate::RefreshFoldIcon() {
    // The unshade icon stands for a folded pane that can be opened, the shade icon for one that
    // can be closed.
    if (openDirectionButton)
        openDirectionButton->setIcon(
            StandardIcon(IsFolded() ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton));
}

// Fills the list with one entry per sheet, marks the current one and adapts the scrolling. Reads
// the current document without checking for null, so one must be open.
void HeaderViewPrivate::RebuildSheetList() {
    const QModelIndex cell = model->index(HeaderModel::ValueRow, HeaderModel::SheetListColumn);
    QListWidget* list = sheetList;
    const bool made = list == nullptr;
    if (made) {
        list = new QListWidget(view->viewport());
        list->setStyleSheet(
            QStringLiteral("QListWidget { font-size: 13px; background-color: rgba(255, 255, 255, 0);}"));
        // This signal comes from mouse clicks, so setting the current row in code below does not
        // select a sheet a second time.
        connect(list, &QListWidget::itemClicked, this, &HeaderViewPrivate::OnTimeSheetSelected);
        // The current sheet looks the same without focus. The header's own palette hides its
        // selection, so the list starts from the application's.
        QPalette palette = QApplication::palette(list);
        palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        list->setPalette(palette);
    }
    const vask::LumoDocument* document = CurrentDocument();
    const int current = document->CurrentTimeSheetIndex();
    const QString pad(SheetFieldWidth, QLatin1Char(' '));
    QStringList texts;
    for (int i = 0; i < document->TimeSheetCount(); ++i) {
        // Scene "12" and cut "7" give "  12-7   ". Longer values are cut to four characters: the
        // scene keeps its last four, the cut its first four.
        texts << (pad + document->SceneOfTimeSheet(i)).right(SheetFieldWidth) + QLatin1Char('-') +
                     (document->CutOfTimeSheet(i) + pad).left(SheetFieldWidth);
    }
    // A list that already shows these sheets, the same one marked, is left as it is: filled anew,
    // it would measure its items again, which a start did seventeen times.
    bool same = list->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i) {
        const QListWidgetItem* item = list->item(i);
        // An unmarked item has the default brush, so a change of the current sheet alone also
        // counts as a difference.
        same = item->text() == texts.at(i) &&
               item->background() == (i == current ? QBrush(CurrentSheetBackground) : QBrush());
    }
    if (!same) {
        list->clear();
        for (int i = 0; i < texts.size(); ++i) {
            auto* item = new QListWidgetItem(texts.at(i));
            item->setData(SheetIndexRole, i);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(SheetListFont());
            if (i == current)
                item->setBackground(CurrentSheetBackground);
            list->addItem(item);
        }
    }
    view->setIndexWidget(cell, list);
    sheetList = list;
    if (document->TimeSheetCount() > SheetListVisibleItems) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (QListWidgetItem* item = list->item(current))
            list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    } else {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Done even when the items were kept, because a click or key may have moved the list's own
    // selection away from the document's current sheet.
    list->setCurrentRow(current);
}

void HeaderView::LoadLogo() {
    const QString path = vask::PPrefInfo::Instance().LatestFilePath(LatestPathLogo);
    auto* scene = new QGraphicsScene(d.data());
    QPixmap logo;
    // Without a usable file the scene stays empty, and the logo cell with it.
    if (!path.isEmpty() && QFile::exists(path))
        logo = QPixmap(path);
    if (!logo.isNull()) {
        // A logo larger than its cell is scaled down to fit, keeping its proportions, and drawn at
        // the screen's resolution so it stays sharp.
        QSize box(0, 0);
        for (int column = LogoColumn; column < LogoColumn + LogoColumns; ++column)
            box.rwidth() += d->model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width();
        for (int row = 0; row < LogoRows; ++row)
            box.rheight() += d->model->headerData(row, Qt::Vertical, Qt::SizeHintRole).toSize().height();
        const qreal ratio = devicePixelRatioF();
        // The logo's size in device-independent pixels, the unit in which the cell is measured.
        const QSize natural = logo.size() / logo.devicePixelRatio();
        if (natural.width() > box.width() || natural.height() > box.height()) {
            // In a cell of 150 by 40, a logo of 600 by 80 fits as 150 by 20. At a screen ratio of
            // 2 the pixmap gets 300 by 40 pixels, and the ratio set next makes it draw at 150 by
            // 20 again.
            logo = logo.scaled(natural.scaled(box, Qt::KeepAspectRatio) * ratio, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
            logo.setDevicePixelRatio(ratio);
        }
        scene->addPixmap(logo);
    }
    // The view moves to the new scene before the old one is deleted, so it is not left without a
    // scene in between.
    if (d->logoView)
        d->logoView->setScene(scene);
    delete d->logoScene;
    d->logoScene = scene;
}

// Makes the button once and restyles it on later calls: bold in the base colour when the white
// board has a layer, normal weight in the pale colour when it has none.
void HeaderView::CreateWhiteBoardButton() {
    vask::CommonButton* button = d->whiteBoardButton;
    if (!button) {
        button = new vask::CommonButton(WhiteBoardMarginTop, WhiteBoardMarginBottom, WhiteBoardMarginLeft,
                                        WhiteBoardMarginRight, viewport());
        connect(button, &QPushButton::clicked, d.data(), &HeaderViewPrivate::OnWhiteBoardButtonClicked);
    }
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const bool hasContent = HasLayer(CurrentDocument()->WhiteBoardMemo());
    const QString properties =
        hasContent ? QStringLiteral("color:") + vask::ColorToRgbaString(prefs.ColorValue(AppStyleBaseColor)) +
                         QStringLiteral(";font-weight:bold")
                   : QStringLiteral("color:") + vask::ColorToRgbaString(prefs.ColorValue(AppStyleBasePaleColor)) +
                         QStringLiteral(";font-weight:normal");
    vask::SetStyleSheetProperties(button, properties, QStringLiteral("QPushButton"));
    const int lastRow = HeaderModel::RowCount - 1;
    button->setFixedHeight(d->model->RowHeight(lastRow));
    setIndexWidget(d->model->index(lastRow, WhiteBoardColumn), button);
    // The pointer must be set before the caption, which reads it. The caption also follows the
    // style sheet, because bold text needs more width than normal text.
    d->whiteBoardButton = button;
    d->SetWhiteBoardCaption();
}

void HeaderView::Retranslate() {
    d->SetWhiteBoardCaption();
    viewport()->update();
}

// --- Cells, keys and heights ------------------------------------------------------------------

void HeaderViewPrivate::MoveCurrentCell(int direction) {
    const bool hasTable = CurrentDocument()->TimeTableCount() > 0;
    const auto* cycle = hasTable ? CycleWithTable : CycleWithoutTable;
    const int size = hasTable ? int(std::size(CycleWithTable)) : int(std::size(CycleWithoutTable));
    const QModelIndex current = view->currentIndex();
    // A current cell outside the cycle leaves this at -1, so moving to the next cell starts at
    // entry 0.
    int position = -1;
    for (int i = 0; i < size; ++i) {
        if (cycle[i][0] == current.column() && cycle[i][1] == current.row())
            position = i;
    }
    // Adding size keeps the left side of the remainder from going negative. With 7 entries, next
    // from 6 gives 14 % 7 = 0 and previous from 0 gives 6 % 7 = 6.
    const int next = direction == NextCell ? (size + position + 1) % size : (size + position - 1) % size;
    view->setCurrentIndex(model->index(cycle[next][1], cycle[next][0]));
    view->setFocus();
}

// Both the context menu's direction command and its direct edit of a value cell come through here.
// An invalid index is ignored.
void HeaderViewPrivate::StartCellEditing(const QModelIndex& index) {
    if (!index.isValid())
        return;
    // Recorded before the editor opens, while the memo still has the state it had without editing.
    savedMemoVisible = memoHolder->IsMemoVisible();
    // The direction cell may hold a persistent editor or a widget of its own, which is given up
    // before the edit is requested.
    if (index.row() == HeaderModel::DirectionRow && index.column() == HeaderModel::DirectionColumn) {
        view->closePersistentEditor(index);
        if (QWidget* widget = view->indexWidget(index))
            widget->deleteLater();
    }
    view->edit(index);
}

// The height the horizontal scroll bar takes from the pane. A maximum of 0 means the columns fit
// and there is nothing to scroll, so nothing is added.
int HeaderViewPrivate::ScrollBarExtra() const {
    const QScrollBar* bar = view->horizontalScrollBar();
    return bar->maximum() > 0 ? bar->height() : 0;
}

// Height of the pane that shows the whole direction area: the taller of text and memo, plus the
// rows above. Ten lines at a spacing of 16 need 190; a memo drawn down to 200 needs 230 and wins.
// An empty memo counts as 0, without the margin.
int HeaderViewPrivate::DirectionAreaHeight(int lineCount) const {
    const QModelIndex cell = model->index(HeaderModel::DirectionRow, HeaderModel::DirectionColumn);
    const QFontMetrics metrics(cell.data(Qt::FontRole).value<QFont>());
    const int drawn = vask::PixmapContentHeight(memoHolder->FirstLayerPixmap());
    const int memoHeight = drawn > 0 ? drawn + DirectionAreaMargin : 0;
    return qMax(lineCount * metrics.lineSpacing() + DirectionAreaMargin, memoHeight) + topRowsHeight;
}

// Measures the direction area again and repaints. It leaves the arrow alone, so a caller that may
// have changed the height calls RefreshArrowView afterwards, as deleting and pasting a memo do.
void HeaderViewPrivate::RefreshDirectionCell() {
    const QString text =
        model->index(HeaderModel::DirectionRow, HeaderModel::DirectionColumn).data(Qt::DisplayRole).toString();
    // Empty parts are kept so that blank lines count; an empty text counts as one line.
    expandedHeight = DirectionAreaHeight(text.split(QLatin1Char('\n'), Qt::KeepEmptyParts).size());
    view->viewport()->update();
}

void HeaderViewPrivate::RefreshArrowView() {
    if (!arrowView)
        return;
    // With an expanded height of 400 the arrow shows while the view is lower than 380. An expanded
    // height of 0 means nothing has been measured, and the arrow stays hidden.
    const bool hidden = expandedHeight > 0 && view->height() < expandedHeight - ArrowSlack;
    // The view is collapsed to height 0 rather than removed, so it keeps its place in the cell.
    arrowView->setFixedHeight(hidden ? int(arrowScene->sceneRect().height()) : 0);
}

// Passes a mouse event that reached another widget on to the viewport. The position is
// recalculated from the global one, since the original is relative to the other widget. A copy is
// posted because the event queue takes ownership and deletes it after delivery.
void HeaderViewPrivate::ForwardMouseEvent(QMouseEvent* event) {
    const QPoint position = view->viewport()->mapFromGlobal(event->globalPos());
    QCoreApplication::postEvent(view->viewport(),
                                new QMouseEvent(event->type(), position, event->globalPos(), event->button(),
                                                event->buttons(), event->modifiers()));
    // The menu is opened directly here, as a posted mouse event does not bring a context-menu
    // event with it.
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::RightButton)
        OnContextMenuRequested(position);
}

// Like ForwardMouseEvent, posts a copy in viewport coordinates. Just the vertical angle is passed
// on; the horizontal part and the pixel distance are dropped.
void HeaderViewPrivate::ForwardWheelEvent(QWheelEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const QPoint position = view->viewport()->mapFromGlobal(global);
    QCoreApplication::postEvent(view->viewport(),
                                new QWheelEvent(position, global, QPoint(), QPoint(0, event->angleDelta().y()),
                                                event->buttons(), event->modifiers(), Qt::NoScrollPhase, false));
}

// --- Slots ------------------------------------------------------------------------------------

void HeaderViewPrivate::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& /*bottomRight*/) {
    // Looks at the top left cell of the change. Seconds and frames in the value row decide the
    // length; other edits leave the grid as it is.
    const bool lengthCell = topLeft.row() == HeaderModel::ValueRow && (topLeft.column() == HeaderModel::SecondsColumn ||
                                                                       topLeft.column() == HeaderModel::FramesColumn);
    if (!lengthCell)
        return;
    // The scroll position must be stored before the reload signal below, which rebuilds the grid.
    if (timeTableView)
        timeTableView->StoreTopLeftCell();
    if (CurrentDocument()->TimeTableCount() > 0) {
        emit view->ReloadTimeTableSignal();
        view->setFocus();
    }
}

// The memo lies over the cells and is not one of them, so it has to be placed again after
// scrolling.
void HeaderViewPrivate::OnHorizontalScrollBarValueChanged(int /*value*/) {
    memoHolder->PlaceMemo(view);
}

void HeaderViewPrivate::OnVerticalScrollBarValueChanged(int /*value*/) {
    memoHolder->PlaceMemo(view);
}

// Stores the new choice and redraws the formerly current button as unselected. Clicking the
// current button changes nothing.
void HeaderViewPrivate::OnColorButtonClicked(int index) {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const int previous = prefs.IntValue(vask::AppTimeTableFontColorId);
    if (index == previous)
        return;
    prefs.SetValue(vask::AppTimeTableFontColorId, index);
    // The stored number comes from the preferences and may lie outside the list, hence the range
    // check.
    if (previous >= 0 && previous < colorButtons.size())
        colorButtons[previous]->SetColor(prefs.ColorListItem(vask::AppTimeTableFontColors, previous), false);
}

// The colour is stored in the preferences before the commit, so whatever the commit refreshes can
// read the new value.
void HeaderViewPrivate::OnColorButtonColorChanged(int index, const QColor& color) {
    vask::PPrefInfo::Instance().SetListItem(vask::AppTimeTableFontColors, index, color);
    DocumentHolder::CommitHeaderEdit();
}

// Switches between the folded height and the expanded one. Opening asks for at least 20 pixels
// more than the rows: with rows of 120 and an expanded height of 100 it requests 140, so a click
// has a visible effect even with little text.
void HeaderViewPrivate::OnOpenDirectionBtnClicked() {
    const int extra = ScrollBarExtra();
    if (IsFolded())
        emit view->ChangeSplitterSizeSignal(qMax(expandedHeight, rowsHeight + 20) + extra);
    else
        emit view->ChangeSplitterSizeSignal(rowsHeight + splitterOffset + extra);
}

void HeaderViewPrivate::OnWhiteBoardButtonClicked() {
    emit view->ShowWhiteBoardSignal();
}

// A click on the sheet already current is dropped, which avoids a needless switch.
void HeaderViewPrivate::OnTimeSheetSelected(QListWidgetItem* item) {
    const int index = item->data(SheetIndexRole).toInt();
    if (index != CurrentDocument()->CurrentTimeSheetIndex())
        emit view->TimeSheetSelected(index);
}

// In columns 0 to 10 below row 2, the direction area, this opens the menu. Elsewhere a right click
// goes straight into editing if it hits an editable value cell. A point outside the cells gives
// row or column -1 and matches neither case.
void HeaderViewPrivate::OnContextMenuRequested(const QPoint& pos) {
    const int row = view->rowAt(pos.y());
    const int column = view->columnAt(pos.x());
    if (row > 2 && column >= 0 && column <= 10) {
        QMenu menu(view);
        menu.setStyleSheet(QStringLiteral("QMenu{ font-size:%1px }").arg(ContextMenuFontPixels));
        menu.addAction(vask::Tr(QStringLiteral("EditDirection")), this,
                       &HeaderViewPrivate::OnContextMenuEditDirectionClicked);
        menu.addSeparator();
        menu.addAction(vask::Tr(QStringLiteral("EditHeaderMemo")), this,
                       &HeaderViewPrivate::OnContextMenuEditHeaderMemoClicked);
        // Deleting and copying are offered when there is a memo with layers; pasting is offered
        // regardless of what the clipboard holds.
        if (HasLayer(CurrentDocument()->HeaderMemo())) {
            menu.addAction(vask::Tr(QStringLiteral("DeleteHeaderMemo")), this,
                           &HeaderViewPrivate::OnContextMenuDeleteHeaderMemoClicked);
            menu.addAction(vask::Tr(QStringLiteral("CopyHeaderMemo")), this,
                           &HeaderViewPrivate::OnContextMenuCopyHeaderMemoClicked);
        }
        menu.addAction(vask::Tr(QStringLiteral("PasteHeaderMemo")), this,
                       &HeaderViewPrivate::OnContextMenuPasteHeaderMemoClicked);
        menu.exec(vask::FlashLabelPos(view->viewport()->mapToGlobal(pos)));
        return;
    }
    static const QList<int> editableColumns = {0, 1, 3, 5, 7, 8};
    const QModelIndex index = model->index(row, column);
    // The column list names the candidates, but the model has the last word through its flags.
    if (row == HeaderModel::ValueRow && editableColumns.contains(column) && (model->flags(index) & Qt::ItemIsEditable))
        StartCellEditing(index);
}

void HeaderViewPrivate::OnContextMenuEditDirectionClicked() {
    const QModelIndex index = model->index(HeaderModel::DirectionRow, HeaderModel::DirectionColumn);
    if (model->flags(index) & Qt::ItemIsEditable)
        StartCellEditing(index);
}

// --- Header memo ------------------------------------------------------------------------------

void HeaderViewPrivate::OnContextMenuEditHeaderMemoClicked() {
    // An existing memo keeps its canvas; a new one is made when there is nothing to draw on. The
    // signal follows, so listeners find the canvas ready.
    if (!HasLayer(CurrentDocument()->HeaderMemo()))
        memoHolder->CreateMemo(view);
    emit view->HeaderMemoEditingStarted();
}

// Deleting is one undo step of its own, so that closing the sheet cannot lose it.
void HeaderViewPrivate::OnContextMenuDeleteHeaderMemoClicked() {
    vask::LumoDocument* document = CurrentDocument();
    if (!HasLayer(document->HeaderMemo()))
        return;
    // The canvas goes first, then the document's layers. The height is measured after that because
    // it depends on the canvas's first layer, and the commit comes last so that it records the
    // finished state.
    memoHolder->DeleteMemo(view);
    document->MutableHeaderMemo()->layers.clear();
    RefreshDirectionCell();
    RefreshArrowView();
    DocumentHolder::CommitEdit();
}

void HeaderViewPrivate::OnContextMenuCopyHeaderMemoClicked() {
    const vask::PLumoMemoInfo* memo = CurrentDocument()->HeaderMemo();
    if (HasLayer(memo))
        QApplication::clipboard()->setText(HeaderMemoClipboardText(*memo));
}

// The clipboard is read before the old memo goes: text that holds no memo leaves it as it was,
// and so does a picture larger than a header memo, which the user is told of.
void HeaderViewPrivate::OnContextMenuPasteHeaderMemoClicked() {
    vask::PLumoMemoInfo pasted;
    const TimeTablePasteData::MemoResult read = HeaderMemoFromClipboardText(QApplication::clipboard()->text(), pasted);
    if (read == TimeTablePasteData::MemoResult::PictureTooLarge)
        vask::ShowFlashLabel(vask::PasteFailedText, Qt::red, Qt::white, view);
    // After the message for an oversized picture this return also ends that case, before anything
    // has been changed.
    if (read != TimeTablePasteData::MemoResult::Read)
        return;
    vask::LumoDocument* document = CurrentDocument();
    memoHolder->DeleteMemo(view);
    vask::PLumoMemoInfo* memo = document->MutableHeaderMemo();
    // Layers, offsets and colour are taken over one by one; other fields of the document's memo
    // stay as they were.
    memo->layers = pasted.layers;
    memo->offsetX = pasted.offsetX;
    memo->offsetY = pasted.offsetY;
    memo->color = pasted.color;
    // The canvas is made after the document holds the pasted layers, and the measuring below needs
    // that new canvas.
    memoHolder->CreateMemo(view);
    RefreshDirectionCell();
    RefreshArrowView();
    DocumentHolder::CommitEdit();
}

} // namespace application
