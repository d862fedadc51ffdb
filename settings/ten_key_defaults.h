#pragma once

#include <QPoint>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace application {

// The on-screen ten-key pad has this many buttons; element i of the position and caption lists
// belongs to button i.
constexpr int TenKeyButtonCount = 28;
// A stored grid cell lies in 0 .. this in both directions: room for every button in one row or
// one column.
constexpr int MaxTenKeyGridCell = TenKeyButtonCount - 1;

// The default grid cell (x column 0-3, y row 0-6) of each button, in button order.
QVariantList DefaultTenKeyButtonPositions();
// The catalogue key of each button's caption, in button order.
QVariantList DefaultTenKeyButtonTexts();

// The positions held by the list, one per button. app.ini is outside input: an element that is no
// point, or a cell outside 0 .. MaxTenKeyGridCell, gives that button its default, and a list of any
// other length than TenKeyButtonCount gives every button its default.
QVector<QPoint> TenKeyButtonPositionsFrom(const QVariantList& stored);
// TenKeyButtonPositionsFrom the current AppTenKeyButtonPositions.
QVector<QPoint> TenKeyButtonPositions();
// The caption keys held by the list, one per button; an empty element, or a list of another
// length, gives the default key.
QStringList TenKeyButtonTextsFrom(const QVariantList& stored);
// TenKeyButtonTextsFrom the current AppTenKeyButtonTexts.
QStringList TenKeyButtonTexts();
// Puts the default positions back into AppTenKeyButtonPositions (saved with the next app.ini) and
// returns them.
QVector<QPoint> ResetTenKeyButtonPositions();

} // namespace application
