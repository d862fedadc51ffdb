#include "core/gui/pstyle_sheet.h"

#include "core/base/pstyle_sheet_text.h"

#include <QApplication>
#include <QWidget>

namespace vask {

void SetStyleSheetProperties(QWidget* widget, const QString& properties, const QString& selector) {
    widget->setStyleSheet(MergeStyleSheetProperties(widget->styleSheet(), properties, selector));
}

void SetApplicationStyleSheetRule(QApplication* application, const QString& property, const QString& selector) {
    application->setStyleSheet(ReplaceStyleSheetRule(application->styleSheet(), property, selector));
}

} // namespace vask
