#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"
#include "paint_core.h"

#include <QColor>

class QLabel;
class QPushButton;

namespace vask {
class PColorComboBox;
}

namespace application {

class PaintToolBox;

// The floating palette shown while a time-table memo or the header memo is drawn on: the paint
// tools, in time-table mode the memo's background colour, undo and redo, reset and finish. It does
// not know the memo: every choice leaves as a signal, which its owner connects (by text signature)
// to the grid's or the header's memo slots. Closing it ends the edit; the pen it leaves is the
// next edit's starting pen.
class MemoToolDialog : public vask::PModelessDialogBase {
    Q_OBJECT
public:
    enum Mode { TimeTableMemoMode = 0, HeaderMemoMode = 1 };

    MemoToolDialog(int mode, int colorIndex, QWidget* parent);
    // Time-table mode with the edited memo's background colour index.
    MemoToolDialog(int colorIndex, QWidget* parent);
    // Header mode.
    explicit MemoToolDialog(QWidget* parent);
    // Stores the pen (and in time-table mode the background colour) for the next edit.
    ~MemoToolDialog() override;

    void Retranslate() override;
    void UpdateShortcuts() override {}
    void SetEnabled(bool) override {}

    int Mode() const { return mode; }
    PaintToolBox* ToolBox() const { return toolBox; }
    // Null in header mode.
    vask::PColorComboBox* ColorComboBox() const { return colorCombo; }
    QPushButton* UndoButton() const { return undoButton; }
    QPushButton* RedoButton() const { return redoButton; }
    QPushButton* ResetButton() const { return resetButton; }
    QPushButton* FinishButton() const { return finishButton; }

signals:
    void ResetTimeTableMemoSignal();
    void SetTimeTableMemoPenTypeSignal(application::PaintCore::PaintPenType type);
    void SetTimeTableMemoPenColorSignal(const QColor& color);
    void SetTimeTableMemoPenSizeSignal(int size);
    void SetTimeTableMemoFontSizeSignal(int size);
    void SetTimeTableMemoColorTypeSignal(int index);
    // Declared for the owner's connections; the palette has no size control, so neither is sent.
    void ChangeTimeTableMemoSizeSignal(int width, int height);
    void SetTimeTableMemoSizeSignal();

public slots:
    void OnSetPenType(application::PaintCore::PaintPenType type);
    void OnSetPenColor(const QColor& color);
    void OnSetPenSize(int size);
    void OnSetFontSize(int size);
    void OnColorTypeCurrentIndexChanged(int index);
    void OnResetBtnClicked();
    void OnFinishBtnClicked();

protected:
    // After the owner connected the signals: the saved pen, and the saved background colour.
    void Initialize() override;

private:
    const int mode;
    PaintToolBox* toolBox = nullptr;
    vask::PColorComboBox* colorCombo = nullptr;
    QLabel* colorLabel = nullptr;
    QPushButton* undoButton = nullptr;
    QPushButton* redoButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* finishButton = nullptr;
};

} // namespace application
