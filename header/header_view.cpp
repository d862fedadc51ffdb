/*
 * Shows the header table and lays the other header parts over it: buttons, logo, sheet list, arrow
 * and the memo canvas, most of them handled by the private object. A document or time-table change
 * goes through Rebuild, which drops the canvas, resets the table and sets the parts up again,
 * after which signals tell the outside to reload. While the memo is drawn on, cells, menu and
 * buttons are locked and key presses go to the canvas. Work that must wait until an editor has
 * closed is posted to the view as an event.
 */
#include "header_view.h"

#include "core/gui/ptap_and_hold.h"
#include "core/gui/pwidget_utils.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/common_button.h"
#include "formats/document_holder.h"
#include "header_delegate.h"
#include "header_memo.h"
#include "header_model.h"
#include "header_view_p.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "settings/pref_keys.h"
#include "timetable/time_table_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGestureEvent>
#include <QGraphicsView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace application {

namespace {

// Rows 0 to 2 stay visible however small the pane; the frame adds this.
constexpr int MinimumHeightExtra = 3;
// The pane is at least this much taller than the six rows when expanded.
constexpr int ExpandedExtra = 20;

} // namespace

QVector<QFont> HeaderView::TextFonts() {
    return {HeaderModel::DirectionFont(), HeaderViewPrivate::SheetListFont()};
}

HeaderView::HeaderView(QWidget* parent)
    : QTableView(parent)
    , d(new HeaderViewPrivate(this)) {
    setShowGrid(false);
    // Qt picks the colour group by the widget's state, so all three are made transparent; with one
    // left out, the background or the selection would show in that state.
    QPalette transparent = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        transparent.setColor(group, QPalette::Window, QColor(0, 0, 0, 0));
        transparent.setColor(group, QPalette::Highlight, QColor(0, 0, 0, 0));
    }
    setPalette(transparent);
    // Qt opens no editor by itself; the double-click and Enter handlers below do it through
    // StartCellEditing, after their own checks.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The hidden headers would otherwise keep every section at least as wide as the font's widest
    // glyph, which widens the narrow columns (and, in Japanese, the whole header) past its pane.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);

    d->model = new HeaderModel(this);
    setModel(d->model);
    connect(d->model, &QAbstractItemModel::dataChanged, d.data(), &HeaderViewPrivate::OnDataChanged);
    auto* delegate = new HeaderDelegate(this);
    // The guarded pointer makes the check answer false once the private object is gone, so the
    // delegate, a child of the view, may outlive it. The check holds widgets back only during the
    // reset in Rebuild; at other times they are released as usual.
    const QPointer<HeaderViewPrivate> p = d.data();
    delegate->SetKeepCheck([p](const QWidget* widget) { return p && p->keepingCells && p->IsCellWidget(widget); });
    setItemDelegate(delegate);

    // clang-format off
    const int spans[][4] = {
        {0, 5, 1, 3}, {0, 1, 1, 4}, {0, 8, 1, 3}, {0, 11, 2, 3}, {1, 8, 1, 3}, {2, 0, 1, 9},
        {3, 0, 3, 11}, {5, 11, 1, 3}, {2, 11, 2, 1}, {2, 12, 2, 1}, {2, 13, 2, 1},
    };
    // clang-format on
    for (const auto& span : spans)
        setSpan(span[0], span[1], span[2], span[3]);

    // The sizes come from the model's size hints. The row heights add up to 22 + 52 + 22 + 20 + 42
    // + 38 = 196 for rowsHeight, and the first three to 96 for topRowsHeight, which gives a
    // minimum height of 99.
    for (int column = 0; column < HeaderModel::ColumnCount; ++column)
        setColumnWidth(column, d->model->headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize().width());
    for (int row = 0; row < HeaderModel::RowCount; ++row) {
        const int height = d->model->headerData(row, Qt::Vertical, Qt::SizeHintRole).toSize().height();
        setRowHeight(row, height);
        d->rowsHeight += height;
        if (row < HeaderModel::DirectionRow)
            d->topRowsHeight += height;
    }
    setMinimumHeight(MinimumHeightExtra + d->topRowsHeight);

    vask::GrabTapAndHold(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    if (connect(this, &QWidget::customContextMenuRequested, d.data(), &HeaderViewPrivate::OnContextMenuRequested) &&
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, d.data(),
                &HeaderViewPrivate::OnHorizontalScrollBarValueChanged)) {
        connect(verticalScrollBar(), &QScrollBar::valueChanged, d.data(),
                &HeaderViewPrivate::OnVerticalScrollBarValueChanged);
    }

    // The holder has to exist before the first Rebuild, which uses it without a check.
    d->CreateMemoHolder();
    LoadLogo();
    d->LoadArrow();
}

HeaderView::~HeaderView() {
    // The canvas is a child of the viewport; it goes first, while the view still filters it.
    d->memoHolder.reset();
}

// This view gets the keyboard after a time-table change if the header did not have it; with none
// set, the focus is left alone.
void HeaderView::SetTimeTableView(TimeTableView* view) {
    d->timeTableView = view;
}

HeaderModel* HeaderView::Model() const {
    return d->model;
}

void HeaderView::Refresh() {
    Rebuild();
    emit ReloadTimeSheetSignal();
    vask::LumoDocument* document = CurrentDocument();
    // The splitter is asked for a new height only once per pending layout, as the flag is cleared
    // right after. The height is at least 196 + 20 = 216 pixels, or the stored expanded height if
    // that is larger, plus the scroll bar's share.
    if (document->IsHeaderLayoutPending()) {
        emit ChangeSplitterSizeSignal(qMax(d->rowsHeight + ExpandedExtra, d->expandedHeight) + d->ScrollBarExtra());
        document->SetHeaderLayoutPending(false);
    }
    setFocus();
}

void HeaderView::RefreshForTimeTableChange() {
    // The window's focus widget, not the application's: a dialog over the window may still be
    // active, and the window gives that widget the keyboard back once the dialog has gone.
    const QWidget* focus = window()->focusWidget();
    // Worked out before Rebuild, which resets the table and may take the focus away from a widget
    // inside the header.
    const bool headerFocused = focus != nullptr && (focus == this || isAncestorOf(focus));
    Rebuild();
    if (CurrentDocument()->TimeTableCount() > 0) {
        emit ReloadTimeTableSignal();
        if (headerFocused)
            setFocus();
        else if (d->timeTableView)
            d->timeTableView->setFocus(Qt::OtherFocusReason);
    }
    d->RefreshDirectionCell();
    d->RefreshArrowView();
}

void HeaderView::Rebuild() {
    const vask::LumoDocument* document = CurrentDocument();
    // The old canvas goes even if no new one follows, so a document without a table or a memo
    // layer does not keep showing the previous memo.
    d->memoHolder->DropMemo();
    const bool hasTable = document->TimeTableCount() > 0;
    // The header memo belongs to a time table, so it is read only after hasTable has been checked.
    if (hasTable && !document->HeaderMemo()->layers.isEmpty())
        d->memoHolder->CreateMemo(this);
    // The reset makes the view let go of its cell widgets. While this flag is set, the delegate's
    // keep check saves them from being destroyed, so the flag has to enclose the reset and nothing
    // more.
    d->keepingCells = true;
    reset();
    d->keepingCells = false;
    CreateWhiteBoardButton();
    d->CreateColorButtons();
    d->CreateLogoView();
    d->CreateOpenDirectionButton();
    d->CreateArrowView();
    d->RebuildSheetList();
    setContextMenuPolicy(hasTable ? Qt::CustomContextMenu : Qt::NoContextMenu);
    if (d->whiteBoardButton)
        d->whiteBoardButton->setEnabled(hasTable);
    // The direction and the memo may have changed with the document: measure them again.
    d->RefreshDirectionCell();
    d->RefreshArrowView();
}

// Adds the text as a new bulleted line at the end and writes the direction without committing it.
// If the result is over the limit, lines are dropped from the top: a full direction that gets one
// more line loses its first. A text with line breaks counts as several lines, but only its first
// gets the bullet.
void HeaderView::AppendTextToDirection(const QString& text) {
    vask::LumoDocument* document = CurrentDocument();
    QString direction = document->Direction();
    if (!direction.isEmpty())
        direction += QLatin1Char('\n');
    const int language = vask::TextCatalogue::Instance().Language();
    // A language without a bullet of its own gets the last one in the list.
    direction += vask::DirectionBullets.value(language, vask::DirectionBullets.constLast()) + text;
    QStringList lines = direction.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    if (lines.size() > HeaderViewPrivate::MaxDirectionLines)
        lines = lines.mid(lines.size() - HeaderViewPrivate::MaxDirectionLines);
    document->SetDirection(lines.join(QLatin1Char('\n')));
    d->RefreshDirectionCell();
}

int HeaderView::PreferredSplitterHeight() const {
    return qMax(d->DirectionAreaHeight(HeaderViewPrivate::MaxDirectionLines), d->rowsHeight + ExpandedExtra) +
           d->ScrollBarExtra();
}

int HeaderView::HeaderRowsHeight() const {
    return d->rowsHeight;
}

int HeaderView::StoreSplitterOffset() {
    d->splitterHandleWidth = style()->pixelMetric(QStyle::PM_SplitterWidth);
    // The signal's return value is the answer of whoever is connected: a pane of 260 pixels gives
    // 260 - 196 = 64. The offset is negative when the pane is lower than the rows.
    d->splitterOffset = emit GetHeaderSplitterSizeSignal() - d->rowsHeight;
    return d->splitterOffset;
}

// Lock, menu and buttons stay as set here until FinishMemoEditing puts them back, so the two calls
// have to be paired.
void HeaderView::StartMemoEditing() {
    d->memoHolder->StartEditing();
    d->model->editLocked = true;
    setContextMenuPolicy(Qt::NoContextMenu);
    d->SetButtonsEnabled(false);
}

void HeaderView::FinishMemoEditing() {
    d->memoHolder->FinishEditing();
    d->model->editLocked = false;
    setContextMenuPolicy(Qt::CustomContextMenu);
    d->SetButtonsEnabled(true);
    d->RefreshDirectionCell();
    d->RefreshArrowView();
    // The commit is the last step, after the canvas has left edit mode and the cells are unlocked;
    // Rebuild and the drawing slots do not commit.
    DocumentHolder::CommitEdit();
}

bool HeaderView::IsMemoEditing() const {
    return d->memoHolder->IsEditing();
}

// Undo and redo of the memo ask the canvas, not the document; without a canvas the answer is
// false.
bool HeaderView::CanUndoMemo() const {
    const HeaderMemo* canvas = d->memoHolder->Canvas();
    return canvas != nullptr && canvas->CanUndo();
}

bool HeaderView::CanRedoMemo() const {
    const HeaderMemo* canvas = d->memoHolder->Canvas();
    return canvas != nullptr && canvas->CanRedo();
}

bool HeaderView::UndoMemo() {
    HeaderMemo* canvas = d->memoHolder->Canvas();
    return canvas != nullptr && canvas->Undo();
}

bool HeaderView::RedoMemo() {
    HeaderMemo* canvas = d->memoHolder->Canvas();
    return canvas != nullptr && canvas->Redo();
}

void HeaderView::SetMemoVisible(bool visible) {
    d->memoHolder->SetMemoVisible(visible);
}

void HeaderView::SetMemoAutoFillBackground(bool on) {
    d->memoHolder->SetAutoFillBackground(on);
}

void HeaderView::PostSheetListRefresh() {
    // Posted rather than called, so the caller finishes before the sheet list is rebuilt under it.
    // Qt takes ownership of the event and deletes it.
    QCoreApplication::postEvent(this, new QEvent(SheetListRefreshEvent));
}

void HeaderView::OnResetHeaderMemo() {
    if (HeaderMemo* canvas = d->memoHolder->Canvas())
        canvas->ClearCurrentLayer();
}

void HeaderView::OnSetHeaderMemoPenType(application::PaintCore::PaintPenType type) {
    if (HeaderMemo* canvas = d->memoHolder->Canvas())
        canvas->SetPenType(type);
}

void HeaderView::OnSetHeaderMemoPenColor(const QColor& color) {
    if (HeaderMemo* canvas = d->memoHolder->Canvas())
        canvas->SetPenColor(color);
}

void HeaderView::OnSetHeaderMemoPenSize(int size) {
    if (HeaderMemo* canvas = d->memoHolder->Canvas())
        canvas->SetPenSize(size);
}

void HeaderView::OnSetHeaderMemoFontSize(int size) {
    if (HeaderMemo* canvas = d->memoHolder->Canvas())
        canvas->SetFontSize(size);
}

bool HeaderView::event(QEvent* event) {
    if (event->type() == SheetListRefreshEvent) {
        d->RebuildSheetList();
        return true;
    }
    if (event->type() == DirectionEditedEvent) {
        // Puts the memo's visibility back to the saved state first, then refreshes the direction
        // cell and the arrow, now that the direction editor has closed.
        d->memoHolder->SetMemoVisible(d->savedMemoVisible);
        d->RefreshDirectionCell();
        d->RefreshArrowView();
        return true;
    }
    // A tap and hold opens the same menu as a right click, at the cursor's place in viewport
    // coordinates; it is left to the base class while the view is disabled or the memo is drawn
    // on.
    if (event->type() == QEvent::Gesture && isEnabled() && !IsMemoEditing()) {
        auto* gestureEvent = static_cast<QGestureEvent*>(event);
        if (QGesture* gesture = vask::StartedTapAndHold(this, gestureEvent)) {
            gestureEvent->accept(gesture);
            d->OnContextMenuRequested(viewport()->mapFromGlobal(QCursor::pos()));
            return true;
        }
    }
    return QTableView::event(event);
}

// The canvas lies over the cells and would swallow their input. Outside edit mode mouse events are
// therefore passed on and stopped here by returning true; in edit mode false lets them reach the
// canvas for drawing. Wheel events are passed on in both modes, so the header still scrolls during
// drawing.
bool HeaderView::eventFilter(QObject* watched, QEvent* event) {
    auto* canvas = qobject_cast<HeaderMemo*>(watched);
    if (canvas == nullptr)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (canvas->IsEditMode())
            return false;
        d->ForwardMouseEvent(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        d->ForwardWheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    default:
        return false;
    }
}

void HeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    // A cell that already holds a widget, be it an open editor or a fixed cell widget, gets no
    // second one.
    if (index.isValid() && indexWidget(index) == nullptr && (d->model->flags(index) & Qt::ItemIsEditable))
        d->StartCellEditing(index);
}

void HeaderView::keyPressEvent(QKeyEvent* event) {
    if (IsMemoEditing()) {
        d->memoHolder->KeyPress(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Tab:
        d->MoveCurrentCell(HeaderViewPrivate::NextCell);
        return;
    case Qt::Key_Backtab:
        d->MoveCurrentCell(HeaderViewPrivate::PreviousCell);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a cell that holds a widget, Enter moves on to the next cell instead of opening an
        // editor.
        if (indexWidget(currentIndex()) == nullptr)
            d->StartCellEditing(currentIndex());
        else
            d->MoveCurrentCell(HeaderViewPrivate::NextCell);
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void HeaderView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Comes after the base class, which may turn the input method on again when the current cell
    // is editable; the same order holds in currentChanged.
    vask::DisableInputMethod(this);
}

void HeaderView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    vask::DisableInputMethod(this);
}

void HeaderView::resizeEvent(QResizeEvent* event) {
    d->RefreshFoldIcon();
    // The last row takes up the height the pane has beyond the rows. At 300 pixels, with no scroll
    // bar share and a splitter handle of 5, it gets 38 + 300 - 196 - 5 = 137. In a pane lower than
    // the rows it keeps its height, and the view scrolls.
    if (height() >= d->rowsHeight) {
        const int lastRow = HeaderModel::RowCount - 1;
        const int hint = d->model->headerData(lastRow, Qt::Vertical, Qt::SizeHintRole).toSize().height();
        setRowHeight(lastRow, hint + height() - d->rowsHeight - d->ScrollBarExtra() - d->splitterHandleWidth);
    }
    d->RefreshArrowView();
    QTableView::resizeEvent(event);
}

void HeaderView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint /*hint*/) {
    // The object name tells which editor is closing and is read before the base class lets the
    // editor go. Scene and cut editors cause a rebuild of the sheet list, the direction editor a
    // refresh of its cell; both are posted so that they run after the closing is done. The check
    // for an empty name keeps unnamed editors from being taken for the direction editor.
    const QString name = editor != nullptr ? editor->objectName() : QString();
    if (name == InputHistoryScene || name == InputHistoryCut)
        QCoreApplication::postEvent(this, new QEvent(SheetListRefreshEvent));
    else if (!name.isEmpty() && name == vask::Tr(QStringLiteral("HeaderTitleDirection")))
        QCoreApplication::postEvent(this, new QEvent(DirectionEditedEvent));
    // Closing an editor never moves to another cell.
    QTableView::closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

// Qt's item views turn a move along the focus chain into a Tab key press. An editor hidden while
// it still holds the focus (its window is not the active one, so the view could not take the
// focus first) moves the focus that way; as a Tab it would move the current cell while the view
// is in the middle of changing it, and the change under way would read a current cell that is
// gone. Such a move only takes the focus back to the view.
bool HeaderView::focusNextPrevChild(bool next) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != this && isAncestorOf(focus) && !focus->isVisible()) {
        setFocus(Qt::OtherFocusReason);
        // If setFocus left the focus where it was, the hidden editor has to give it up itself.
        // Returning true then tells Qt that the move is done, so it looks for no other widget.
        if (QApplication::focusWidget() == focus)
            focus->clearFocus();
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

} // namespace application
