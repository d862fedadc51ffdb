#include "core/base/pstyle_sheet_text.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace vask {

namespace {

using PropertyMap = QMap<QString, QString>;

// Splits "a:1;b:x:y" into {a: 1, b: x:y}. Empty parts stay, as an empty name with an empty value.
void AddProperties(const QString& properties, PropertyMap& map, bool replace) {
    const QStringList parts = properties.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        QStringList pieces = part.split(QLatin1Char(':'));
        const QString name = pieces.takeFirst();
        if (replace || !map.contains(name)) {
            map.insert(name, pieces.join(QLatin1Char(':')));
        }
    }
}

QString Block(const QString& selector, const PropertyMap& map) {
    QString block = selector + QLatin1Char('{');
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        block += it.key() + QLatin1Char(':') + it.value() + QLatin1Char(';');
    }
    block.chop(1);
    return block + QLatin1Char('}');
}

// Lazy, so a match ends at the first "}" of its block. Compiled once per pattern: the program
// builds its buttons from a handful of selectors, and compiling each call's pattern anew took
// most of the time of building the first window.
QRegularExpression LazyPattern(const QString& pattern) {
    constexpr int CacheLimit = 64;
    thread_local QHash<QString, QRegularExpression> compiled;
    const auto found = compiled.constFind(pattern);
    if (found != compiled.constEnd()) {
        return found.value();
    }
    if (compiled.size() >= CacheLimit) {
        compiled.clear();
    }
    return compiled.insert(pattern, QRegularExpression(pattern, QRegularExpression::InvertedGreedinessOption)).value();
}

} // namespace

QString MergeStyleSheetProperties(const QString& styleSheet, const QString& properties, const QString& selector) {
    PropertyMap map;
    AddProperties(properties, map, true);

    const QRegularExpressionMatch match =
        LazyPattern(QRegularExpression::escape(selector) + QStringLiteral("\\{.+:.+\\}")).match(styleSheet);
    if (!match.hasMatch()) {
        return styleSheet + Block(selector, map);
    }
    const QString oldBlock = match.captured();
    QString oldProperties = oldBlock;
    oldProperties.remove(selector + QLatin1Char('{'));
    oldProperties.remove(QLatin1Char('}'));
    AddProperties(oldProperties, map, false);
    QString result = styleSheet;
    return result.replace(oldBlock, Block(selector, map));
}

QString ReplaceStyleSheetRule(const QString& styleSheet, const QString& property, const QString& selector) {
    const QString rule = selector + QLatin1Char('{') + property + QLatin1Char('}');
    const QString name = property.section(QLatin1Char(':'), 0, 0);
    // Selectors such as "*" or "QScrollBar::handle" are text to find, not patterns.
    const QRegularExpression pattern = LazyPattern(QRegularExpression::escape(selector) + QStringLiteral("\\{") +
                                                   QRegularExpression::escape(name) + QStringLiteral(":.+\\}"));

    // Replaced piece by piece, so a backslash in the rule is never read as a back-reference.
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(styleSheet);
    if (!it.hasNext()) {
        return styleSheet + rule;
    }
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += styleSheet.midRef(copied, match.capturedStart() - copied) + rule;
        copied = match.capturedEnd();
    }
    return result + styleSheet.midRef(copied);
}

} // namespace vask
