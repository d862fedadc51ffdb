#pragma once

#include <QString>
#include <QStringList>

namespace vask {

// Every "@image<name>" tag of a direction text, in order; the name holds no ">" and may span lines.
QStringList ImageTagsInText(const QString& text);

// The names inside the image tags of the text, in order.
QStringList ImageNamesInText(const QString& text);

} // namespace vask
