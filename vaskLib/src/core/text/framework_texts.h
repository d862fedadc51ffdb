#pragma once

#include <QStringList>

namespace vask {

class TextCatalogue;

// Adds the framework's own texts, in their fixed order.
void AddFrameworkTexts(TextCatalogue& catalogue);

// The keys AddFrameworkTexts adds, in its order.
QStringList FrameworkTextKeys();

} // namespace vask
