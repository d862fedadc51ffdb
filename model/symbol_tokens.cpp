/*
 * Maps the symbol tokens stored in cells to catalogue keys and sorts cell values into marks and
 * plain texts. RegisterSymbolTexts files the texts under the same key strings that
 * SymbolMessageKey later returns, so it has to run before DisplayTextOfValue can show a mark. The
 * predicates build on each other, so a change to IsTickSymbol reaches the plain and filled tests
 * too.
 */
#include "symbol_tokens.h"

#include "lumo_constants.h"

namespace vask {

namespace {

struct SymbolKeys {
    QString specific = QStringLiteral("SpecificSymbol");
    QString hyphen = QStringLiteral("SymbolHyphen");
    QString tick1 = QStringLiteral("SymbolTick1");
    QString tick2 = QStringLiteral("SymbolTick2");
    QString nullCell = QStringLiteral("SymbolNullCel"); // one l: the key is stored in this spelling
    QString space = QStringLiteral("SymbolSpace");
};

// One shared instance, built on first use; SymbolMessageKey returns references into it, which stay
// valid because it lives until the program ends.
const SymbolKeys& Keys() {
    static const SymbolKeys keys;
    return keys;
}

} // namespace

// clang-format off
void RegisterSymbolTexts(TextCatalogue& catalogue) {
    const SymbolKeys& keys = Keys();
    catalogue.Add(keys.specific, QStringLiteral("特殊記号 (シングルキー)"), QStringLiteral("Specified symbols (Single key)"));
    catalogue.Add(keys.hyphen,   QStringLiteral("|"),                       QStringLiteral("|"));
    catalogue.Add(keys.tick1,    QStringLiteral("\u25cb"),                  QStringLiteral("O"));
    catalogue.Add(keys.tick2,    QStringLiteral("\u25cf"),                  QStringLiteral("*"));
    catalogue.Add(keys.nullCell, QStringLiteral("\u00d7"),                  QStringLiteral("X"));
    catalogue.Add(keys.space,    QString(),                                 QString());
}
// clang-format on

const QString& SymbolMessageKey(const QString& token) {
    const SymbolKeys& keys = Keys();
    if (token == NullCellToken) {
        return keys.nullCell;
    }
    if (token == SpaceToken) {
        return keys.space;
    }
    if (token == Tick1Token) {
        return keys.tick1;
    }
    if (token == Tick2Token) {
        return keys.tick2;
    }
    // DisplayTextOfValue passes plain texts through before it asks for a key, so from there only
    // the hyphen token arrives here.
    return keys.hyphen;
}

bool IsTickSymbol(const QString& text) {
    return text == Tick1Token || text == Tick2Token;
}

bool IsTickOrNullCell(const QString& text) {
    return IsTickSymbol(text) || text == NullCellToken;
}

bool IsPlainCellValue(const QString& text) {
    return !IsTickOrNullCell(text) && text != SpaceToken && text != HyphenToken;
}

bool IsFilledCellValue(const QString& text, int fieldId) {
    switch (fieldId) {
    case ActionFieldId:
    case CellFieldId:
        // Together the two tests leave out just the space and the hyphen, which count as not
        // entered in these fields as well.
        return IsPlainCellValue(text) || IsTickOrNullCell(text);
    case SoundFieldId:
    case CameraFieldId:
        return IsPlainCellValue(text);
    default:
        return false;
    }
}

QString DisplayTextOfValue(const QString& value, const TextCatalogue& catalogue) {
    if (IsPlainCellValue(value)) {
        return value;
    }
    return catalogue.Text(SymbolMessageKey(value));
}

} // namespace vask
