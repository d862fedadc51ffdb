#pragma once

#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "formats/document_holder.h"
#include "model/lumo_constants.h"
#include "model/lumo_document.h"
#include "model/symbol_tokens.h"
#include "model/time_sheet_settings.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QVariant>

namespace gridtest {

inline QPen StylePen(const QColor& colour, int width) {
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The settings the grid reads, with the defaults the application registers for them (the style
// pens as the start-up sets them), under a fresh application name so no app.ini is found. Tests
// that need more settings, shortcut entries or input-history kinds pass them.
inline void InitPreferences(const QString& appName, const QVector<vask::ShortcutKeyEntry>& shortcuts = {},
                            const QMap<QString, vask::PrefEntry>& moreSettings = {},
                            const QMap<QString, vask::InputHistory>& histories = {}) {
    QMap<QString, vask::PrefEntry> settings;
    vask::RegisterTimeSheetSettings(settings);
    const QColor frame(100, 121, 123);
    const QColor pale(134, 162, 164);
    // clang-format off
    const QList<QPair<QString, vask::PrefEntry>> app = {
        {"AppIsOnionSkin",             {false, QMetaType::Bool, true}},
        {"AppBackgoundColor",          {vask::DefaultBackgroundColor, QMetaType::QColor, true}},
        {"AppPageCntType",             {2, QMetaType::Int, true}},
        {"AppTimeTablePerScale",       {100, QMetaType::Int, true}},
        {"AppIsHideCellField",         {false, QMetaType::Bool, false}},
        {"AppStyleTextPen",            {StylePen(Qt::black, 1), QMetaType::QPen, false}},
        {"AppStyleFrameSecondTextPen", {StylePen(frame, 1), QMetaType::QPen, false}},
        {"AppStyleFrame1Pen",          {StylePen(frame, 1), QMetaType::QPen, false}},
        {"AppStyleFrame2Pen",          {StylePen(frame, 2), QMetaType::QPen, false}},
        {"AppStyleFramePale1Pen",      {StylePen(pale, 1), QMetaType::QPen, false}},
        {"AppStyleFramePaleDash1Pen",  {StylePen(pale, 1), QMetaType::QPen, false}},
    };
    // clang-format on
    for (const auto& entry : app)
        settings.insert(entry.first, entry.second);
    for (auto it = moreSettings.cbegin(); it != moreSettings.cend(); ++it)
        settings.insert(it.key(), it.value());
    vask::PPrefInfo::Instance().Init(appName, {{QStringLiteral("LatestPathLumo"), QString()}}, {},
                                     QStringLiteral("LatestPathLumo"), shortcuts, histories, settings);
}

inline void InitTexts() {
    vask::RegisterSymbolTexts();
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

// Sets a setting for the length of a scope and puts the former value back (read as the type of
// the new value).
class ScopedSetting {
public:
    ScopedSetting(const QString& key, const QVariant& value)
        : key(key)
        , previous(Current(key, value.userType())) {
        vask::PPrefInfo::Instance().SetValue(key, value);
    }
    ~ScopedSetting() { vask::PPrefInfo::Instance().SetValue(key, previous); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    static QVariant Current(const QString& key, int type) {
        const vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
        switch (type) {
        case QMetaType::Bool:
            return prefs.BoolValue(key);
        case QMetaType::QColor:
            return prefs.ColorValue(key);
        case QMetaType::QPen:
            return prefs.PenValue(key);
        default:
            return prefs.IntValue(key);
        }
    }

    QString key;
    QVariant previous;
};

// The document of the process with one time table of the given length, current; reset again when
// the scope ends.
class FreshTable {
public:
    explicit FreshTable(int seconds = 6, int head = 24, int foot = 24) {
        application::DocumentHolder::ResetDocument();
        vask::LumoDocument* document = application::CurrentDocument();
        document->AddTimeTable(QStringLiteral("t"), 0, -1, head, foot, false);
        document->SetCurrentTimeTableIndex(0);
        if (seconds != 6)
            document->SetDuration(seconds, 0);
    }
    ~FreshTable() { application::DocumentHolder::ResetDocument(); }
    FreshTable(const FreshTable&) = delete;
    FreshTable& operator=(const FreshTable&) = delete;

    vask::LumoDocument& Document() const { return *application::CurrentDocument(); }
    int Column(int fieldId, int track = 0, int inlineIndex = 0) const {
        return Document().ColumnOf(fieldId, track, inlineIndex);
    }
    void Set(int column, int frame, const QString& text, int id = 0, int entry = 0, int fontColorId = 0) const {
        Document().SetCellValueAtColumn(column, frame, entry, 0, text, id, fontColorId);
    }
};

// The colour a cell shows after these fills, in order, over opaque white.
inline QColor Blend(const QList<QColor>& fills) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QColor& fill : fills)
        painter.fillRect(0, 0, 1, 1, fill);
    painter.end();
    return image.pixelColor(0, 0);
}

} // namespace gridtest
