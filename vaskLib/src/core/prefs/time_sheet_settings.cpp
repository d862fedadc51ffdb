/*
 * Fills a settings map with the time sheet's default entries, each holding a default value, a meta
 * type and a flag. The rows are built on each call because the colour list comes from the caller.
 */
#include "core/prefs/time_sheet_settings.h"

#include <QMetaType>

namespace vask {

void RegisterTimeSheetSettings(QMap<QString, PrefEntry>& settings, const QVector<QColor>& defaultFontColors) {
    QVariantList fontColors;
    for (const QColor& color : defaultFontColors) {
        // QColor belongs to QtGui, so it enters the QVariantList through its own conversion to
        // QVariant. With no colours passed, the entry is still registered, with an empty list.
        fontColors.append(color);
    }
    // clang-format off
    const QList<QPair<QString, PrefEntry>> rows = {
        {QStringLiteral("AppTimeTableFontColors"),         {fontColors,       QMetaType::QVariantList, true}},
        // The colour picked for the next values typed starts at the first colour every run.
        {QStringLiteral("AppTimeTableFontColorId"),        {0,                QMetaType::Int,          false}},
        {QStringLiteral("AppDefaultHeadDummyKomasNum"),    {24,               QMetaType::Int,          true}},
        {QStringLiteral("AppDefaultFootDummyKomasNum"),    {24,               QMetaType::Int,          true}},
        {QStringLiteral("AppIsUppercaseTrackNamesInCell"), {false,            QMetaType::Bool,         true}},
        {QStringLiteral("AppIsNotSaveCameraCoord"),        {false,            QMetaType::Bool,         true}},
        {QStringLiteral("AppIsXdtsForCellConvert"),        {true,             QMetaType::Bool,         true}},
        {QStringLiteral("AppXdtsForCellCutNameFormat"),    {QString(""),      QMetaType::QString,      true}},
        {QStringLiteral("AppIsImportXasNullCell"),         {false,            QMetaType::Bool,         true}},
        {QStringLiteral("AppIsNotApplyNullCellToClip"),    {false,            QMetaType::Bool,         true}},
    };
    // clang-format on
    for (const auto& row : rows) {
        // Assignment replaces an entry already under this key, so a second call puts these
        // defaults back and leaves other keys alone.
        settings[row.first] = row.second;
    }
}

} // namespace vask
