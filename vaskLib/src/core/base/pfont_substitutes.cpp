#include "core/base/pfont_substitutes.h"

#include <QFont>
#include <QString>

namespace vask {

namespace {

struct FontSubstitute {
    QString family;
    QString substitute;
};

// clang-format off
const FontSubstitute Substitutes[] = {
    {QStringLiteral("Arial"),        QStringLiteral("Liberation Sans")},
    {QStringLiteral("Courier New"),  QStringLiteral("Liberation Mono")},
    // Proportional Latin like the named family's; IPAPGothic is the one metric-compatible with
    // the MS P Gothic family it shares those widths with.
    {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic")},
};
// clang-format on

} // namespace

void InsertFontSubstitutes() {
    for (const FontSubstitute& row : Substitutes) {
        // Only the one substitute: a second would let Qt pick by the machine's fonts again.
        QFont::removeSubstitutions(row.family);
        QFont::insertSubstitution(row.family, row.substitute);
    }
}

} // namespace vask
