#pragma once

#include <QString>
#include <QStringList>

namespace structuretest {

// The target a source file (path relative to the project root) belongs to, and its layer: a
// higher layer may include a lower one; "" for files outside the layered folders.
QString TargetOf(const QString& relativePath);
int LayerOf(const QString& target);

// Every include of the sources under root that crosses the layers against the rules: upward, two
// targets of one layer including each other (a knot), or a Qt widget header in a widget-free target.
// widgetHeaders: the names of the Qt widget headers ("QWidget", "QPushButton", ...).
QStringList LayerViolations(const QString& root, const QStringList& widgetHeaders);

} // namespace structuretest
