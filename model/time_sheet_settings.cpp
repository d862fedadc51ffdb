/*
 * Fills the table of application settings with the ten entries the document model needs, each with
 * a default value, a type and a flag. The defaults are first listed as rows and then copied into
 * the caller's map one by one. The map is changed in place, so entries under other keys stay as
 * they are.
 */
#include "time_sheet_settings.h"

#include "lumo_constants.h"

#include <QColor>
#include <QMetaType>

namespace vask {

void RegisterTimeSheetSettings(QMap<QString, PrefEntry>& settings) {
    QVariantList fontColors;
    // The setting is declared as a QVariantList, so each QColor is wrapped in its own QVariant
    // instead of storing the list of colours directly.
    for (const QColor& color : DefaultFontColors) {
        fontColors.append(color);
    }
    // clang-format off
    const QList<QPair<QString, PrefEntry>> rows = {
        {AppTimeTableFontColors,         {fontColors,       QMetaType::QVariantList, true}},
        // The colour picked for the next values typed starts at the first colour every run.
        {AppTimeTableFontColorId,        {0,                QMetaType::Int,          false}},
        {AppDefaultHeadDummyKomasNum,    {24,               QMetaType::Int,          true}},
        {AppDefaultFootDummyKomasNum,    {24,               QMetaType::Int,          true}},
        {AppIsUppercaseTrackNamesInCell, {false,            QMetaType::Bool,         true}},
        {AppIsNotSaveCameraCoord,        {false,            QMetaType::Bool,         true}},
        {AppIsXdtsForCellConvert,        {true,             QMetaType::Bool,         true}},
        {AppXdtsForCellCutNameFormat,    {QString(""),      QMetaType::QString,      true}},
        {AppIsImportXasNullCell,         {false,            QMetaType::Bool,         true}},
        {AppIsNotApplyNullCellToClip,    {false,            QMetaType::Bool,         true}},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Assignment through operator[] adds a missing key and overwrites an existing one, so
        // registering twice gives the same result.
        settings[row.first] = row.second;
    }
}

} // namespace vask
