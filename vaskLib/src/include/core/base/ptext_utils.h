#pragma once

#include <QString>

class QFontMetrics;

namespace vask {

// True for the character codes of "0" to "9".
bool IsAsciiDigit(unsigned code);

// True when every character is one of "0" to "9"; the empty text counts as digits.
bool MatchesDigitPattern(const QString& text);

// The decimal text of number padded on the left with "0" to width; longer texts are kept whole.
// The zeros go in front of a minus sign too (-5 at width 4 gives "00-5").
QString ZeroPaddedNumber(int number, int width);

// x rounded half up to the given number of decimals, on the binary value: 1.005 at 2 decimals is
// 1.0 because 1.005 * 100 is 100.4999... A negative count rounds to whole numbers.
double RoundToDecimals(double x, int decimals);

// True when the text cannot be written in ISO 8859-1 (it holds a character beyond U+00FF).
bool ContainsNonLatin1(const QString& text);

// A menu text as the menu shows it: each mnemonic marker "&" dropped, "&&" read as one "&"
// ("File(&F)" gives "File(F)"). For places that show a menu's text outside a menu.
QString TextWithoutMnemonic(const QString& text);

// The width of count copies of "あ" (wide) or "a", measured with tab expansion; for sizing fields.
int SampleTextWidth(const QFontMetrics& metrics, int count, bool wide);

} // namespace vask
