#pragma once

#include "core/text/text_catalogue.h"

#include <QString>

namespace vask {

// Marks are stored in cells as symbol tokens (see lumo_constants.h) and turned into the current
// language's character only when shown.

// Adds the six symbol texts to the catalogue; run once at start-up, before the application texts.
void RegisterSymbolTexts(TextCatalogue& catalogue = TextCatalogue::Instance());

// The catalogue key of a token: "SymbolHyphen" for the hyphen token and for every other text.
const QString& SymbolMessageKey(const QString& token);

bool IsTickSymbol(const QString& text);
bool IsTickOrNullCell(const QString& text);
// False for the ticks, the space, the hyphen and the null cell; true for every other text.
bool IsPlainCellValue(const QString& text);
// Whether the value counts as an entered cell of the field: ACTION and CELL a plain value, a tick
// or the null cell; SOUND and CAMERA a plain value; fields 1 and 2 never.
bool IsFilledCellValue(const QString& text, int fieldId);

// The text a view shows for a cell value: a plain value itself, a token its catalogue text in the
// catalogue's current language. Copies no characters, so it is cheap for every painted cell.
QString DisplayTextOfValue(const QString& value, const TextCatalogue& catalogue = TextCatalogue::Instance());

} // namespace vask
