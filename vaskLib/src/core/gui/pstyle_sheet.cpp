#include "core/gui/pstyle_sheet.h"

#include "core/base/pstyle_sheet_text.h"

#include <QApplication>
#include <QWidget>

namespace vask {

void SetStyleSheetProperties(QWidget* widget, const QString& properties, const QString& selector) {
    const QString sheet = MergeStyleSheetProperties(widget->styleSheet(), properties, selector);
    // Qt polishes a widget again for every sheet it is given, also for the one it has.
    if (sheet != widget->styleSheet())
        widget->setStyleSheet(sheet);
}

void SetApplicationStyleSheetRule(QApplication* application, const QString& property, const QString& selector) {
    application->setStyleSheet(ReplaceStyleSheetRule(application->styleSheet(), property, selector));
}

} // namespace vask
