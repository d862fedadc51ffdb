#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace structuretest {

// One knot the root CMakeLists.txt names: lumo_knot(from to header).
struct Knot {
    QString from;
    QString to;
    QString header;
};

// The knots named in the text of a CMakeLists.txt.
QVector<Knot> KnotsIn(const QString& cmakeText);

// The target a source file (path relative to the project root) belongs to, and its layer: a
// higher layer may include a lower one; "" for files outside the layered folders.
QString TargetOf(const QString& relativePath);
int LayerOf(const QString& target);

// Every include of the sources under root that crosses the layers against the rules: upward
// without a knot, upward through another header than the knot's, two targets of one layer
// including each other without a knot, or a Qt widget header in a widget-free target.
// widgetHeaders: the names of the Qt widget headers ("QWidget", "QPushButton", ...).
QStringList LayerViolations(const QString& root, const QVector<Knot>& knots, const QStringList& widgetHeaders);

} // namespace structuretest
