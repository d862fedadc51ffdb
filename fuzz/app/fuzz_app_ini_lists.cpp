// Any bytes as the application's app.ini, read with every setting the application registers: the
// ten-key pad always gets one grid cell in 0 .. 27 and one caption key per button, the font colours
// answer for every colour id, and what was read saves and reads back to the same arrangement.
#include "core/prefs/pprefinfo.h"
#include "fuzz_support.h"
#include "model/time_sheet_settings.h"
#include "settings/application_preferences.h"
#include "settings/pref_keys.h"
#include "settings/ten_key_defaults.h"

#include <QColor>
#include <QDir>
#include <QStandardPaths>

namespace {

void CheckTenKey() {
    const QVector<QPoint> positions = application::TenKeyButtonPositions();
    vaskfuzz::Expect(positions.size() == application::TenKeyButtonCount, "one position per pad button");
    for (const QPoint& cell : positions) {
        vaskfuzz::Expect(cell.x() >= 0 && cell.x() <= application::MaxTenKeyGridCell && cell.y() >= 0 &&
                             cell.y() <= application::MaxTenKeyGridCell,
                         "pad button inside the grid");
    }
    const QStringList texts = application::TenKeyButtonTexts();
    vaskfuzz::Expect(texts.size() == application::TenKeyButtonCount, "one caption per pad button");
    for (const QString& text : texts)
        vaskfuzz::Expect(!text.isEmpty(), "no empty caption key");
}

// The grid and the print read the font colours item by item, ids past the list included.
void ReadFontColors() {
    const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    const int count = prefs.ListValue(vask::AppTimeTableFontColors).size();
    for (int id = -1; id <= count; ++id)
        prefs.ColorListItem(vask::AppTimeTableFontColors, id);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vaskfuzz::InitProcess(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString appIni = [] {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/gavoAnim/") + application::ApplicationName;
        QDir().mkpath(dir);
        return dir + QStringLiteral("/app.ini");
    }();
    vaskfuzz::WriteFile(appIni, data, size);
    application::InitApplicationPreferences(QColor(Qt::gray));
    CheckTenKey();
    ReadFontColors();
    const QVector<QPoint> positions = application::TenKeyButtonPositions();
    const QVariantList fontColors = vask::PPrefInfo::Instance().ListValue(vask::AppTimeTableFontColors);

    vaskfuzz::Expect(vask::PPrefInfo::Instance().SaveAppIni({}), "app.ini saves");
    // The same bytes with a new time, so that QSettings' cache cannot answer for the file.
    const QByteArray saved = vaskfuzz::ReadFile(appIni);
    vaskfuzz::WriteFile(appIni, reinterpret_cast<const uint8_t*>(saved.constData()), size_t(saved.size()));
    application::InitApplicationPreferences(QColor(Qt::gray));
    vaskfuzz::Expect(application::TenKeyButtonPositions() == positions, "pad arrangement reads back");
    vaskfuzz::Expect(vask::PPrefInfo::Instance().ListValue(vask::AppTimeTableFontColors).size() == fontColors.size(),
                     "font colours read back");
    return 0;
}
