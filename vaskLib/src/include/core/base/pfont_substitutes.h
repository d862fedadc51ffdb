#pragma once

namespace vask {

// Makes Qt draw the families the settings and the page drawers name with the metric-compatible
// free families the set-up installs, where the named ones are missing: "Arial" as Liberation Sans,
// "Courier New" as Liberation Mono and "MS UI Gothic" as IPAPGothic, rather than as whatever the
// machine's fontconfig prefers; so text lays out and prints the same on every machine. Needs the
// application object.
void InsertFontSubstitutes();

} // namespace vask
