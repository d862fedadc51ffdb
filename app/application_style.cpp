/*
 * Sets the application's look in separate steps: sampling colours from the platform's widgets,
 * turning them into global style-sheet rules, and switching to Fusion with an optional grey
 * palette. The sampling has to come before ApplyApplicationStyle, because widgets made after it
 * report the colours of the new style and palette. PlatformStyleColors carries the samples across
 * that change, so the style-sheet step does not depend on the style in force when it runs.
 */
#include "application_style.h"

#include "core/base/pcolor_utils.h"
#include "core/gui/pstyle_sheet.h"
#include "core/prefs/pprefinfo.h"
#include "settings/pref_keys.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>

namespace application {

namespace {

// An invalid disabled colour, as QColor() makes, leaves the disabled group with the colour of all
// groups.
struct PaletteRow {
    QPalette::ColorRole role;
    QColor all;
    // Only where the disabled group differs.
    QColor disabled;
};

} // namespace

PlatformStyleColors ReadPlatformStyleColors() {
    PlatformStyleColors colors;
    {
        const QScrollBar scrollBar;
        // Naming the Active group keeps the result independent of the widget's own state; the
        // colour is copied out before the widget is destroyed at the end of the block.
        colors.scrollBarShadow = scrollBar.palette().color(QPalette::Active, QPalette::Shadow);
    }
    {
        const QScrollBar scrollBar;
        colors.scrollBarDark = scrollBar.palette().color(QPalette::Active, QPalette::Dark);
    }
    const QPushButton button;
    colors.buttonShadow = button.palette().color(QPalette::Active, QPalette::Shadow);
    return colors;
}

void ApplyApplicationStyleSheet(QApplication* app, const PlatformStyleColors& colors) {
    const QString background = QStringLiteral("background: ");
    vask::SetApplicationStyleSheetRule(app, QStringLiteral("font-size: 9pt"), QStringLiteral("*"));
    vask::SetApplicationStyleSheetRule(app, background + vask::ColorToRgbaString(colors.scrollBarShadow),
                                       QStringLiteral("QScrollBar"));
    vask::SetApplicationStyleSheetRule(app, background + vask::ColorToRgbaString(colors.scrollBarDark),
                                       QStringLiteral("QScrollBar::handle"));
    vask::SetApplicationStyleSheetRule(app, background + vask::ColorToRgbaString(colors.scrollBarShadow),
                                       QStringLiteral("QSplitter::handle"));
}

// Works on its own copy of the palette, so the caller's stays as it was, and roles without a row
// keep the colours they came with.
QPalette AlternativeWindowPalette(QPalette palette) {
    // clang-format off
    const PaletteRow rows[] = {
        // role                       all groups             disabled group
        {QPalette::Window,          QColor(224, 224, 224), QColor()},
        {QPalette::Base,            QColor(255, 255, 255), QColor(255, 255, 255)},
        {QPalette::ToolTipBase,     QColor(160, 160, 160), QColor(255, 255, 255)},
        {QPalette::AlternateBase,   QColor(192, 192, 192), QColor(192, 192, 192)},
        {QPalette::Highlight,       QColor(103, 141, 178), QColor()},
        {QPalette::HighlightedText, QColor(255, 255, 255), QColor()},
        {QPalette::Button,          QColor(160, 160, 160), QColor(224, 224, 224)},
        {QPalette::ButtonText,      QColor(0, 0, 0),       QColor(128, 128, 128)},
        {QPalette::Light,           QColor(97, 97, 97),    QColor(60, 60, 60)},
        {QPalette::Midlight,        QColor(37, 37, 37),    QColor()},
        {QPalette::Dark,            QColor(37, 37, 37),    QColor()},
        {QPalette::Mid,             QColor(60, 60, 60),    QColor()},
        {QPalette::Shadow,          QColor(0, 0, 0),       QColor()},
        {QPalette::Text,            QColor(0, 0, 0),       QColor(128, 128, 128)},
        {QPalette::WindowText,      QColor(0, 0, 0),       QColor(128, 128, 128)},
    };
    // clang-format on
    for (const PaletteRow& row : rows) {
        // QPalette::All covers the disabled group too, so this has to come before the disabled
        // colour or it would overwrite it. Button ends as 160 with 224 when disabled; Window has
        // no colour of its own there and stays 224 in every group.
        palette.setBrush(QPalette::All, row.role, QBrush(row.all, Qt::SolidPattern));
        if (row.disabled.isValid()) {
            palette.setBrush(QPalette::Disabled, row.role, QBrush(row.disabled, Qt::SolidPattern));
        }
    }
    return palette;
}

void ApplyApplicationStyle(QApplication* app) {
    // The style comes first, so the palette read below is the one in force under Fusion and
    // supplies the roles the grey table does not name. The application takes ownership of the
    // style object.
    app->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    if (vask::PPrefInfo::Instance().BoolValue(AppIsAnotherWindowColor)) {
        QApplication::setPalette(AlternativeWindowPalette(QApplication::palette()));
    }
}

} // namespace application
