/*
 * Combo box for picking a colour, with items that have no text and carry their colour as
 * background data. The closed box is painted in the current item's colour through its style sheet.
 * It turns white while the popup is open and takes the current colour again on closing.
 */
#include "core/widgets/pcolor_combo_box.h"

#include "core/base/pcolor_utils.h"
#include "core/gui/pstyle_sheet.h"

#include <QSignalBlocker>

namespace vask {

namespace {

const QString BoxSelector = QStringLiteral("QComboBox");

// A box without items keeps the background it has.
void SetBoxBackground(QComboBox* box, const QColor& colour) {
    if (!colour.isValid()) {
        return;
    }
    SetStyleSheetProperties(box, QStringLiteral("background:") + ColorToRgbaString(colour), BoxSelector);
}

} // namespace

PColorComboBox::PColorComboBox(const QList<QColor>& colours, QWidget* parent)
    : QComboBox(parent) {
    const QString border = QStringLiteral("border-color:") + ColorToRgbaString(palette().color(QPalette::Mid));
    SetStyleSheetProperties(this, QStringLiteral("border-radius:2px"), BoxSelector);
    SetStyleSheetProperties(this, QStringLiteral("border-width:1px"), BoxSelector);
    SetStyleSheetProperties(this, QStringLiteral("border-style:solid"), BoxSelector);
    SetStyleSheetProperties(this, border, BoxSelector);
    // The popup's container is a QFrame, which the QComboBox selector does not reach, so the
    // border is set a second time for it.
    const QString popupSelector = QStringLiteral("QFrame");
    SetStyleSheetProperties(this, QStringLiteral("border-width:1px"), popupSelector);
    SetStyleSheetProperties(this, QStringLiteral("border-style:solid"), popupSelector);
    SetStyleSheetProperties(this, border, popupSelector);

    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PColorComboBox::OnCurrentIndexChanged);

    {
        // Adding the first item makes it current, which would emit currentIndexChanged before the
        // item has its colour.
        const QSignalBlocker blocker(this);
        for (const QColor& colour : colours) {
            addItem(QIcon(), QString(), QVariant());
            setItemData(count() - 1, OpaqueOverWhite(colour), Qt::BackgroundRole);
        }
    }
    // Makes up for the blocked signal and paints the box in the first colour. With no items the
    // lookup gives an invalid colour and the box stays as it is.
    emit currentIndexChanged(0);
}

QColor PColorComboBox::OpaqueOverWhite(const QColor& colour) {
    const double alpha = colour.alphaF();
    // Mixes the channel with white by alpha and truncates: channel 102 at alpha 0.2 gives 20.4 +
    // 204 = 224.4, so 224. Alpha 0 gives white.
    const auto blend = [alpha](int channel) { return int(alpha * channel + 255.0 * (1.0 - alpha)); };
    return QColor(blend(colour.red()), blend(colour.green()), blend(colour.blue()), 255);
}

void PColorComboBox::OnCurrentIndexChanged(int index) {
    SetBoxBackground(this, itemData(index, Qt::BackgroundRole).value<QColor>());
}

void PColorComboBox::showPopup() {
    SetBoxBackground(this, QColor(255, 255, 255, 255));
    QComboBox::showPopup();
}

void PColorComboBox::hidePopup() {
    SetBoxBackground(this, itemData(currentIndex(), Qt::BackgroundRole).value<QColor>());
    QComboBox::hidePopup();
}

} // namespace vask
