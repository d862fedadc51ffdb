#pragma once

#include <QString>

namespace vask {

// Qt's own texts (stock buttons, the file, colour and print dialogs) in the interface language:
// one translator of Qt's "qtbase" catalogue, installed at start-up and replaced at each switch.

// The folder Qt's catalogue files are read from: the toolkit's translations folder unless
// SetQtTranslationsFolder named another.
QString QtTranslationsFolder();

// Makes QtTranslationsFolder answer the given folder instead of the toolkit's (for tests); an
// empty one restores the toolkit's. Returns the folder it replaces (empty for the toolkit's).
QString SetQtTranslationsFolder(const QString& folder);

// Puts Qt's texts into the catalogue language (0 Japanese, 1 English), dropping those of the
// language before. English needs no file; when the language's file is missing Qt keeps its
// English, which is no fault. Needs the application object. Returns whether a translation is
// installed now.
bool InstallQtTranslation(int language);

} // namespace vask
