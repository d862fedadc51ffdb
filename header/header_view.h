#pragma once

#include "paint/paint_core.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QSharedPointer>
#include <QTableView>
#include <QVector>

namespace application {

class HeaderModel;
class HeaderViewPrivate;
class TimeTableView;

// The sheet header above the grid: episode, scene, cut, length, operator and direction notes of
// the current sheet and time table as an editable table, with the list of the document's sheets,
// the six font-colour buttons, the white-board button and the header memo over the direction
// area. It keeps no document data: every rebuild makes its widget cells and the memo canvas anew.
class HeaderView : public QTableView {
    Q_OBJECT
public:
    // Posted to itself: the sheet list is rebuilt (after a scene or cut edit), and the direction
    // area is measured again (after a direction edit), on the next turn of the event loop.
    static constexpr QEvent::Type SheetListRefreshEvent = QEvent::Type(QEvent::User + 1000);
    static constexpr QEvent::Type DirectionEditedEvent = QEvent::Type(QEvent::User + 1001);

    explicit HeaderView(QWidget* parent = nullptr);
    ~HeaderView() override;

    // The fonts of the header's texts beside the application's own: the direction text's and the
    // sheet list's.
    static QVector<QFont> TextFonts();

    // The grid whose scroll position is kept when the length changes; the controller sets it.
    void SetTimeTableView(TimeTableView* view);

    // Rebuilds, asks the dependants to reload the sheet, and lays the pane out when the document
    // asks for it.
    void Refresh();
    // Rebuilds and reloads the grid for another or a restored time table. The keyboard goes to the
    // grid, unless the user had put it in the header.
    void RefreshForTimeTableChange();
    void Rebuild();
    void LoadLogo();
    void CreateWhiteBoardButton();
    // The widget cells' texts in the current language; the captions are read when painted.
    void Retranslate();
    // Appends a bulleted line to the current time table's direction, keeping the last 23 lines;
    // the caller commits.
    void AppendTextToDirection(const QString& text);

    // Heights in pixels of the header pane in the main window's splitter.
    int PreferredSplitterHeight() const;
    int HeaderRowsHeight() const;
    // Remembers how the splitter pane and the header rows differ; returns that difference.
    int StoreSplitterOffset();

    void StartMemoEditing();
    // Ends the drawing and commits it as one edit of the time table.
    void FinishMemoEditing();
    bool IsMemoEditing() const;
    bool CanUndoMemo() const;
    bool CanRedoMemo() const;
    bool UndoMemo();
    bool RedoMemo();
    void SetMemoVisible(bool visible);
    void SetMemoAutoFillBackground(bool on);
    void PostSheetListRefresh();

    HeaderModel* Model() const;

public slots:
    void OnResetHeaderMemo();
    void OnSetHeaderMemoPenType(application::PaintCore::PaintPenType type);
    void OnSetHeaderMemoPenColor(const QColor& color);
    void OnSetHeaderMemoPenSize(int size);
    void OnSetHeaderMemoFontSize(int size);

signals:
    void TimeSheetSelected(int index);
    // The header was rebuilt; the tabs are made again from the current sheet.
    void ReloadTimeSheetSignal();
    // The length changed or another time table became current; the grid reloads.
    void ReloadTimeTableSignal();
    void HeaderMemoEditingStarted();
    void ShowWhiteBoardSignal();
    // Asks the main window to give the header pane this height.
    void ChangeSplitterSizeSignal(int height);
    // Answered by the main window (direct connection) with the header pane's current height.
    int GetHeaderSplitterSizeSignal();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool focusNextPrevChild(bool next) override;

private:
    QSharedPointer<HeaderViewPrivate> d;
    friend class HeaderViewPrivate;
};

} // namespace application
