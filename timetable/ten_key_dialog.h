#pragma once

#include "core/dialogs/pmodeless_dialog_base.h"

#include <QPointer>
#include <QSize>
#include <QVector>

class QGraphicsProxyWidget;
class QGraphicsView;
class QPushButton;
class QSlider;

namespace vask {
class PPushButton;
}

namespace application {

// The pad's large buttons and the grid that holds them; the layout editor shows them alike.
constexpr QSize TenKeyLargeButtonSize(70, 50);
constexpr int TenKeyButtonFontPixels = 20;
constexpr int TenKeyGridMargin = 10;
constexpr int TenKeyGridSpacing = 12;

// The on-screen ten-key pad: 28 large buttons and a fold-out panel of letters and signs, scaled
// as a whole inside a graphics view. Each button hands the grid the key press a keyboard would
// send, or calls a grid command, so the pad types into the grid without taking the keyboard focus
// from it.
class TenKeyDialog : public vask::PModelessDialogBase {
    Q_OBJECT
public:
    // target is the grid view (not owned); keys and commands for anything else go nowhere.
    TenKeyDialog(QObject* target, QWidget* parent);

    // The text a real key press of the key carries: printable keys their character, Return and
    // Enter "\r", Backspace "\b", Delete "\x7f", Tab "\t", Escape "\x1b"; arrows, function keys
    // and others none.
    static QString KeyText(int key);

    // Lays the large buttons out again on the stored AppTenKeyButtonPositions and fits the pad to
    // them; the scale, the letter panel and the case stay as they are.
    void ReloadButtonPositions();

    void Retranslate() override;
    void UpdateShortcuts() override {}
    void SetEnabled(bool enabled) override;

    void SetUpperCase(bool upper);
    bool IsUpperCase() const { return upperCase; }
    bool IsAlphabetOpen() const;
    double Scale() const { return scale; }

    // The large button of a button index (0 .. 27), the letter buttons a .. z, the five signs,
    // the case switch, the panel toggle and the scale slider, for the pad's users and tests.
    QPushButton* KeyButton(int index) const { return keyButtons.value(index); }
    QPushButton* LetterButton(int index) const { return letterButtons.value(index); }
    QPushButton* SignButton(int index) const { return signButtons.value(index); }
    QPushButton* SwitchButton() const;
    QPushButton* AlphabetToggle() const;
    QSlider* ScaleSlider() const { return scaleSlider; }
    QGraphicsView* View() const { return view; }
    // Where a pad widget's centre lies in the view's viewport at the current scale.
    QPoint ViewportPointOf(const QWidget* widget) const;

public slots:
    void OnSpecifiedClicked();
    void OnEnterClicked();
    void OnAlphabetClicked();
    void OnMenuClicked();
    void OnCopyClicked();
    void OnCutClicked();
    void OnPasteClicked();
    // spelling is the slot name the pad's connections use
    void OnSwitchUpeerAndLowerClicked();
    void OnOpenAlphabetClicked();
    void OnScaleChanged(int value);

protected:
    void Initialize() override {}

private:
    vask::PPushButton* MakeButton(QWidget* parent, bool large, int key, const char* slot);
    // Puts every large button on its stored cell of the key panel's grid.
    void LayOutKeyButtons();
    void SendKey(int key, const QString& text);
    void ApplyFixedSize();

    QPointer<QObject> target;
    QGraphicsView* view = nullptr;
    QGraphicsProxyWidget* contentProxy = nullptr;
    QSlider* scaleSlider = nullptr;
    double scale = 1.0;
    vask::PPushButton* switchButton = nullptr;
    vask::PPushButton* alphabetToggle = nullptr;
    QWidget* keyPanel = nullptr;
    QWidget* letterPanel = nullptr;
    int letterPanelHeight = 0;
    QVector<QPushButton*> keyButtons;
    QVector<QPushButton*> letterButtons;
    QVector<QPushButton*> signButtons;
    bool upperCase = false;
    QSize naturalSize;
};

} // namespace application
