#pragma once

#include "core/dialogs/pdialog_base.h"
#include "model/plumo_memo_info.h"
#include "paint/paint_core.h"

#include <QImage>

class QPushButton;

namespace application {

class CompositeSlipMemo;
class PaintToolBox;

// Shows the combined-cut slip form with the user's handwriting on it and lets the user write with
// the paint tools. While it is open the memo holds the form as layer 0 and the handwriting as layer
// 1; OK keeps the handwriting alone as one header edit, Cancel or closing puts back the handwriting
// as it was. Every key goes to the canvas, so no key closes the dialog.
class CompositeSlipDialog : public vask::PDialogBase {
    Q_OBJECT

public:
    explicit CompositeSlipDialog(QWidget* parent);
    ~CompositeSlipDialog() override;

    CompositeSlipMemo* Canvas() const { return canvas; }
    PaintToolBox* ToolBox() const { return toolBox; }
    QPushButton* ResetButton() const { return resetButton; }

public slots:
    void OnSetPenType(application::PaintCore::PaintPenType type);
    void OnSetPenColor(const QColor& color);
    void OnSetPenSize(int size);
    void OnSetFontSize(int size);
    void OnResetButtonClicked();
    void OnUndo();
    void OnRedo();
    void OnOkButtonClicked();
    void OnCancelButtonClicked();

protected:
    void Initialize() override {}
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CompositeSlipMemo* canvas = nullptr;
    PaintToolBox* toolBox = nullptr;
    QPushButton* resetButton = nullptr;
    // The handwriting layer as it was when the dialog opened.
    vask::PLumoMemoInfo::Layer savedHandwriting;
};

} // namespace application
