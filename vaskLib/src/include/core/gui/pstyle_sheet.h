#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace vask {

// Merges properties ("name:value" pairs joined by ";") into the selector's block of the widget's
// own style sheet (MergeStyleSheetProperties).
void SetStyleSheetProperties(QWidget* widget, const QString& properties, const QString& selector);

// Sets selector{property} in the application-wide style sheet (ReplaceStyleSheetRule).
void SetApplicationStyleSheetRule(QApplication* application, const QString& property, const QString& selector);

} // namespace vask
