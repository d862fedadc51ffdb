/*
 * Holds the default text key and grid cell of each ten-key button, and turns the lists kept in the
 * preferences into usable ones. A button is identified only by its index, so the table, both
 * stored lists and both results share one order; reordering the table would attach saved settings
 * to the wrong buttons. Readers fetch a stored list and pass it through a repair step that fills
 * gaps from the table.
 */
#include "ten_key_defaults.h"

#include "core/prefs/pprefinfo.h"
#include "pref_keys.h"

#include <QPointF>
#include <QVariant>

namespace application {

namespace {

struct TenKeyButton {
    const char* textKey;
    int column;
    int row;
};

// Telephone order: 1 2 3 on the top digit row, 0 under 8.
// clang-format off
const TenKeyButton TenKeyButtons[TenKeyButtonCount] = {
    {"Tenkey0",              1, 4},
    {"Tenkey1",              0, 1},
    {"Tenkey2",              1, 1},
    {"Tenkey3",              2, 1},
    {"Tenkey4",              0, 2},
    {"Tenkey5",              1, 2},
    {"Tenkey6",              2, 2},
    {"Tenkey7",              0, 3},
    {"Tenkey8",              1, 3},
    {"Tenkey9",              2, 3},
    {"TenkeyEnter",          3, 3},
    {"TenkeyBs",             3, 1},
    {"TenkeyDel",            3, 2},
    {"TenkeyUp",             1, 5},
    {"TenkeyDown",           1, 6},
    {"TenkeyLeft",           0, 6},
    {"TenkeyRight",          2, 6},
    {"SymbolTick1",          0, 0},
    {"SymbolTick2",          1, 0},
    {"SymbolNullCel",        2, 0},
    {"TenkeyCopy",           3, 4},
    {"TenkeyCut",            3, 5},
    {"TenkeyPaste",          3, 6},
    {"TenkeyMenu",           3, 0},
    {"TenkeyIncrement",      2, 4},
    {"TenkeyDecrement",      0, 4},
    {"TenkeyJumpToPrevCell", 0, 5},
    {"TenkeyJumpToNextCell", 2, 5},
};
// clang-format on

} // namespace

QVariantList DefaultTenKeyButtonPositions() {
    QVariantList positions;
    for (const TenKeyButton& button : TenKeyButtons) {
        positions.append(QPoint(button.column, button.row));
    }
    return positions;
}

QVariantList DefaultTenKeyButtonTexts() {
    QVariantList texts;
    for (const TenKeyButton& button : TenKeyButtons) {
        texts.append(QString::fromLatin1(button.textKey));
    }
    return texts;
}

QVector<QPoint> TenKeyButtonPositionsFrom(const QVariantList& stored) {
    // With any other length the indexes cannot be matched to buttons, so the whole stored list is
    // ignored.
    const bool whole = stored.size() == TenKeyButtonCount;
    QVector<QPoint> positions;
    positions.reserve(TenKeyButtonCount);
    for (int i = 0; i < TenKeyButtonCount; ++i) {
        const TenKeyButton& button = TenKeyButtons[i];
        // Starts from the default, so one bad value resets only its own button.
        QPoint position(button.column, button.row);
        // Tested before rounding: a huge or NaN coordinate has no integer to round to.
        if (whole && stored.at(i).canConvert<QPointF>()) {
            // The defaults are stored as QPoint, which QVariant also converts to QPointF, so both
            // forms are accepted. Fractions are rounded: (1.6, 2.2) becomes (2, 2).
            const QPointF cell = stored.at(i).toPointF();
            if (cell.x() >= 0 && cell.x() <= MaxTenKeyGridCell && cell.y() >= 0 && cell.y() <= MaxTenKeyGridCell)
                position = cell.toPoint();
        }
        positions.append(position);
    }
    return positions;
}

QStringList TenKeyButtonTextsFrom(const QVariantList& stored) {
    const bool whole = stored.size() == TenKeyButtonCount;
    QStringList texts;
    texts.reserve(TenKeyButtonCount);
    for (int i = 0; i < TenKeyButtonCount; ++i) {
        const QString text = whole ? stored.at(i).toString() : QString();
        // An empty text counts as unset, so a button cannot be given a blank label.
        texts.append(text.isEmpty() ? QString::fromLatin1(TenKeyButtons[i].textKey) : text);
    }
    return texts;
}

QStringList TenKeyButtonTexts() {
    return TenKeyButtonTextsFrom(vask::PPrefInfo::Instance().ListValue(AppTenKeyButtonTexts));
}

QVector<QPoint> TenKeyButtonPositions() {
    return TenKeyButtonPositionsFrom(vask::PPrefInfo::Instance().ListValue(AppTenKeyButtonPositions));
}

// Reads the positions back after writing them, so the caller gets what later reads will give. The
// button texts are left alone.
QVector<QPoint> ResetTenKeyButtonPositions() {
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, DefaultTenKeyButtonPositions());
    return TenKeyButtonPositions();
}

} // namespace application
