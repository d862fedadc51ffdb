#pragma once

#include <QColor>
#include <QPalette>

class QApplication;

namespace application {

// The colours of the platform's own style that the start-up reads before the Fusion style is
// set: the Shadow and Dark colours of a scroll bar and the Shadow colour of a push button.
struct PlatformStyleColors {
    QColor scrollBarShadow;
    QColor scrollBarDark;
    QColor buttonShadow;
};
// Needs the application object; reads the colours from fresh, parentless widgets.
PlatformStyleColors ReadPlatformStyleColors();

// The application-wide style-sheet rules: the font size, the scroll bars and the splitter handles
// in the platform style's colours.
void ApplyApplicationStyleSheet(QApplication* app, const PlatformStyleColors& colors);

// The Fusion style, with the grey palette when AppIsAnotherWindowColor is on.
void ApplyApplicationStyle(QApplication* app);
// The palette with the grey colours set in every group, and the disabled group's own colours.
QPalette AlternativeWindowPalette(QPalette palette);

} // namespace application
