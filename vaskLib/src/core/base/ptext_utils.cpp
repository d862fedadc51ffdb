/*
 * Small helpers for digit checks, mnemonics, padding, rounding and text width, none of which keep
 * state.
 */
#include "core/base/ptext_utils.h"

#include <QFontMetrics>

#include <cmath>

namespace vask {

bool IsAsciiDigit(unsigned code) {
    return code >= '0' && code <= '9';
}

// Empty text matches, since no character fails the test.
bool MatchesDigitPattern(const QString& text) {
    for (const QChar c : text) {
        if (!IsAsciiDigit(c.unicode())) {
            return false;
        }
    }
    return true;
}

QString TextWithoutMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // Each "&" is skipped and the character after it kept: "&File" gives "File", "A&&B" gives
        // "A&B", and a lone "&" at the end is dropped.
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 >= text.size())
                break;
            ++i;
        }
        shown.append(text.at(i));
    }
    return shown;
}

QString ZeroPaddedNumber(int number, int width) {
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

double RoundToDecimals(double x, int decimals) {
    // The power stays a double: an int would overflow beyond nine decimals.
    const double power = std::pow(10.0, decimals < 0 ? 0 : decimals);
    // Halves go up, towards positive infinity: with no decimals 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x * power + 0.5) / power;
}

bool ContainsNonLatin1(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            return true;
        }
    }
    return false;
}

int SampleTextWidth(const QFontMetrics& metrics, int count, bool wide) {
    // A negative count is measured as an empty sample.
    const QString sample(qMax(count, 0), wide ? QChar(0x3042) : QLatin1Char('a'));
    return metrics.size(Qt::TextExpandTabs, sample).width();
}

} // namespace vask
