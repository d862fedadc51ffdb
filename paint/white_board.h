#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"
#include "paint_core.h"

#include <QColor>
#include <QWeakPointer>

class QLabel;
class QPushButton;
class QScrollArea;
class QShortcut;

namespace vask {
class PLumoTimeTableInfo;
class PSliderSpin;
} // namespace vask

namespace application {

class PaintToolBox;
class WhiteBoardMemo;

// The tool window in which the current time table's white board is drawn: the board in a scroll
// area beside the paint tools, the board size, undo and redo, reset, delete and finish. The board
// is in edit mode while the window is open. Every finished change of the board (a stroke, a reset,
// a size, a step of the canvas's history, a new or deleted board) is one edit of the time table.
// Besides its own undo and redo keys, the window takes the main window's save keys.
class WhiteBoard : public vask::PModelessDialogBase {
    Q_OBJECT
public:
    // Board size limits, board pixels.
    static constexpr int NewBoardWidth = 800;
    static constexpr int NewBoardHeight = 450;
    static constexpr int MinimumSide = 64;
    static constexpr int MaximumWidth = 1280;
    static constexpr int MaximumHeight = 800;
    static constexpr int SizeStep = 8;

    explicit WhiteBoard(QWidget* parent);
    ~WhiteBoard() override;

    // Gives the current board its first layer when it has none; true when it did (not committed).
    static bool EnsureWhiteBoardLayer();
    // Shows the board of the time table now current, with an empty canvas history; disabled while
    // the sheet has no time table. When that is the table shown before (reloaded for its length or
    // an import, say), what the tool shows unfinished stays open.
    void Refresh();

    void Retranslate() override;
    void UpdateShortcuts() override;
    void SetEnabled(bool enabled) override;

    WhiteBoardMemo* Canvas() const { return canvas; }
    PaintToolBox* ToolBox() const { return toolBox; }
    vask::PSliderSpin* WidthSpin() const { return widthSpin; }
    vask::PSliderSpin* HeightSpin() const { return heightSpin; }
    QPushButton* UndoButton() const { return undoButton; }
    QPushButton* RedoButton() const { return redoButton; }
    QPushButton* ResetButton() const { return resetButton; }
    QPushButton* DeleteButton() const { return deleteButton; }
    QPushButton* FinishButton() const { return finishButton; }

public slots:
    void OnUndo();
    void OnRedo();
    void OnSetPenType(application::PaintCore::PaintPenType type);
    void OnSetPenColor(const QColor& color);
    void OnSetPenSize(int size);
    void OnSetFontSize(int size);
    void OnWhiteBoardSizeValueChanged(int value);
    void OnWhiteBoardSizeEditingFinished();
    void OnResetButtonClicked();
    void OnDeleteButtonClicked();
    void OnFinishButtonClicked();
    // A stroke was finished on the board.
    void OnDrawn();

protected:
    void Initialize() override {}
    // Every key goes to the board's tool; none closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    // However the user closes the board, what its tool shows unfinished is kept.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowBoardSize();

    WhiteBoardMemo* canvas = nullptr;
    PaintToolBox* toolBox = nullptr;
    vask::PSliderSpin* widthSpin = nullptr;
    vask::PSliderSpin* heightSpin = nullptr;
    QLabel* widthLabel = nullptr;
    QLabel* heightLabel = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* redoButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* finishButton = nullptr;
    QShortcut* undoShortcut = nullptr;
    QShortcut* redoShortcut = nullptr;
    // The time table whose board the window shows; null without one.
    QWeakPointer<vask::PLumoTimeTableInfo> shownTable;
};

} // namespace application
