#pragma once

#include "paint_core.h"

#include <QColor>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QShortcut;

namespace vask {
class PSliderSpin;
}

namespace application {

// The column of controls for a memo's tool, pen colour, opacity, pen size and font size, with the
// single-key shortcuts that select the tools. It knows no canvas: its owner connects the signals
// to the canvas's engine.
class PaintToolBox : public QWidget {
    Q_OBJECT

public:
    // The palette with the area-size button.
    static constexpr int VariantWithAreaSize = 1;

    // variant VariantWithAreaSize adds the area-size button; toolKeys: one Qt key code per tool in
    // tool order, 0 for none. The shortcuts act in the shortcut owner's window, and in the
    // parent's when it is another widget.
    PaintToolBox(int variant, const QVector<int>& toolKeys, QWidget* shortcutOwner, QWidget* parent);
    ~PaintToolBox() override;

    // Shows the owner's stored settings and sends them: the pen is checked, then size, opacity,
    // font size and colour are set and sent.
    void SetToolValues(int penSize, int opacity, int fontSize, const QColor& color);
    void RetranslateTexts();
    int Opacity() const;

    QButtonGroup* ToolGroup() const { return toolGroup; }
    QPushButton* ColorButton() const { return colorButton; }
    vask::PSliderSpin* PenSizeSpin() const { return penSizeSpin; }
    vask::PSliderSpin* OpacitySpin() const { return opacitySpin; }
    vask::PSliderSpin* FontSizeSpin() const { return fontSizeSpin; }
    const QColor& PenColor() const { return penColor; }
    // The colour the pen colour signal carries: the pen colour with the opacity as alpha.
    QColor ColorWithOpacity(const QColor& color) const;

signals:
    void SetPenTypeSignal(application::PaintCore::PaintPenType type);
    void SetPenColorSignal(const QColor& color);
    void SetPenSizeSignal(int size);
    void SetFontSizeSignal(int size);

public slots:
    void OnPenTypePenActivated();
    void OnPenTypeEraserSActivated();
    void OnPenTypeEraserMActivated();
    void OnPenTypeEraserLActivated();
    void OnPenTypeLineActivated();
    void OnPenTypeBucketActivated();
    void OnPenTypeSelectionRectActivated();
    void OnPenTypeRotationActivated();
    void OnPenTypeTextActivated();
    void OnPenTypeStampCircleActivated();
    void OnPenTypeStampTriangleActivated();
    void OnPenTypeAreaSizeActivated();
    void OnPenTypeRadioToggled();
    void OnPenColorButtonClicked();
    void OnPenSizeSpinChanged(int value);
    void OnPenAlphaSpinChanged(int value);
    void OnFontSizeSpinChanged(int value);

private:
    void CheckTool(int type);
    void InstallShortcuts(QVector<QPointer<QShortcut>>& shortcuts, QWidget* widget, const QVector<int>& toolKeys);
    void ShowColor(const QColor& color);

    QButtonGroup* toolGroup = nullptr;
    QPushButton* colorButton = nullptr;
    vask::PSliderSpin* penSizeSpin = nullptr;
    vask::PSliderSpin* opacitySpin = nullptr;
    vask::PSliderSpin* fontSizeSpin = nullptr;
    QLabel* colorLabel = nullptr;
    QLabel* penSizeLabel = nullptr;
    QLabel* opacityLabel = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QVector<QPointer<QShortcut>> ownerShortcuts;
    QVector<QPointer<QShortcut>> parentShortcuts;
    QColor penColor;
};

} // namespace application
