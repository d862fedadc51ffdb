#pragma once

#include "core/text/text_catalogue.h"

namespace application {

// Adds the application's 435 texts to the catalogue, in a fixed order, once at start-up after the
// symbol texts and before the preferences are loaded. A composed text is built from the texts
// registered before it, in the same language, and keeps that value.
void RegisterApplicationTexts(vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance());

// Number of texts RegisterApplicationTexts adds.
int ApplicationTextCount();

} // namespace application
