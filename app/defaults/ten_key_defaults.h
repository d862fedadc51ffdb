#pragma once

#include <QPoint>
#include <QVariantList>
#include <QVector>

namespace application {

// The on-screen ten-key pad has this many buttons; element i of the position and caption lists
// belongs to button i.
constexpr int TenKeyButtonCount = 28;

// The default grid cell (x column 0-3, y row 0-6) of each button, in button order.
QVariantList DefaultTenKeyButtonPositions();
// The catalogue key of each button's caption, in button order.
QVariantList DefaultTenKeyButtonTexts();

// The positions held by the list: QPoint elements as they are, others converted ((0, 0) when they
// do not convert). A list of any other length than TenKeyButtonCount gives the defaults, so the
// pad always finds one position per button whatever a hand-edited app.ini holds.
QVector<QPoint> TenKeyButtonPositionsFrom(const QVariantList& stored);
// TenKeyButtonPositionsFrom the current AppTenKeyButtonPositions.
QVector<QPoint> TenKeyButtonPositions();
// Puts the default positions back into AppTenKeyButtonPositions (saved with the next app.ini) and
// returns them.
QVector<QPoint> ResetTenKeyButtonPositions();

} // namespace application
