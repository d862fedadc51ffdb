#include "core/base/pstyle_sheet_text.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>

namespace vask {

namespace {

// One "name:value" pair, pointing into the text it was read from. The widgets of a window merge
// hundreds of properties while it is built, so the pairs are never copied into strings of their own.
struct Property {
    QStringRef name;
    QStringRef value;
};

// Kept in name order, as Qt's QString comparison orders them.
using PropertyList = QVarLengthArray<Property, 16>;

// Splits "a:1;b:x:y" into {a: 1, b: x:y}. Empty parts stay, as an empty name with an empty value.
// A name already in the list keeps its value unless replace is set.
void AddProperties(const QString& properties, PropertyList& list, bool replace) {
    int from = 0;
    while (from <= properties.size()) {
        int end = properties.indexOf(QLatin1Char(';'), from);
        if (end < 0)
            end = properties.size();
        const QStringRef part = properties.midRef(from, end - from);
        const int colon = part.indexOf(QLatin1Char(':'));
        const Property property{colon < 0 ? part : part.left(colon), colon < 0 ? QStringRef() : part.mid(colon + 1)};
        Property* const place =
            std::lower_bound(list.begin(), list.end(), property, [](const Property& a, const Property& b) {
                return QStringRef::compare(a.name, b.name, Qt::CaseSensitive) < 0;
            });
        if (place != list.end() && place->name == property.name) {
            if (replace)
                place->value = property.value;
        } else {
            list.insert(place, property);
        }
        from = end + 1;
    }
}

QString Block(const QString& selector, const PropertyList& list) {
    int size = selector.size() + 2;
    for (const Property& property : list)
        size += property.name.size() + property.value.size() + 2;
    QString block;
    block.reserve(size);
    block += selector;
    block += QLatin1Char('{');
    for (const Property& property : list) {
        block += property.name;
        block += QLatin1Char(':');
        block += property.value;
        block += QLatin1Char(';');
    }
    block.chop(1);
    block += QLatin1Char('}');
    return block;
}

// The first block of the selector: the selector's text, "{", at least one character, ":", at least
// one more and the first "}" after them, none of them a line break; what the lazy pattern
// selector\{.+:.+\} matches first. Found by hand: a merge runs for every property of every button
// of the first window.
QStringRef FirstBlock(const QString& styleSheet, const QString& selector) {
    const QString opening = selector + QLatin1Char('{');
    const int size = styleSheet.size();
    for (int at = styleSheet.indexOf(opening); at >= 0; at = styleSheet.indexOf(opening, at + 1)) {
        const int content = at + opening.size();
        int colon = -1;
        for (int i = content; i < size && styleSheet.at(i) != QLatin1Char('\n'); ++i) {
            if (i > content && styleSheet.at(i) == QLatin1Char(':')) {
                colon = i;
                break;
            }
        }
        if (colon < 0)
            continue;
        for (int i = colon + 1; i < size && styleSheet.at(i) != QLatin1Char('\n'); ++i) {
            if (i > colon + 1 && styleSheet.at(i) == QLatin1Char('}'))
                return styleSheet.midRef(at, i + 1 - at);
        }
    }
    return QStringRef();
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
    PropertyList list;
    AddProperties(properties, list, true);

    const QStringRef found = FirstBlock(styleSheet, selector);
    if (found.isNull()) {
        return styleSheet + Block(selector, list);
    }
    const QString oldBlock = found.toString();
    QString oldProperties = oldBlock;
    oldProperties.remove(selector + QLatin1Char('{'));
    oldProperties.remove(QLatin1Char('}'));
    AddProperties(oldProperties, list, false);
    QString result = styleSheet;
    return result.replace(oldBlock, Block(selector, list));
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
