#pragma once

namespace vask {

class TextCatalogue;

// Adds the framework's own texts, in their fixed order.
void AddFrameworkTexts(TextCatalogue& catalogue);

} // namespace vask
