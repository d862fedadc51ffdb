/*
 * Keeps the interface texts in Japanese and English under string keys and hands out the one for
 * the current language. The single shared catalogue loads the framework's texts when first used.
 */
#include "core/text/text_catalogue.h"

#include "framework_texts.h"

namespace vask {

TextCatalogue& TextCatalogue::Instance() {
    static TextCatalogue catalogue;
    return catalogue;
}

TextCatalogue::TextCatalogue() {
    AddFrameworkTexts(*this);
}

void TextCatalogue::Add(const QString& key, const QString& japanese, const QString& english) {
    texts.insert(key, QStringList{japanese, english});
}

const QString& TextCatalogue::Text(const QString& key) const {
    return TextIn(key, quint8(language));
}

const QString& TextCatalogue::TextIn(const QString& key, quint8 languageIndex) const {
    static const QString empty;
    const auto it = texts.constFind(key);
    if (it == texts.constEnd()) {
        // The static string keeps the returned reference valid when the key is unknown.
        return empty;
    }
    return it->at(languageIndex == Japanese ? Japanese : English);
}

void TextCatalogue::SetLanguage(int index) {
    // Indices up to Japanese, negative ones included, select Japanese and larger ones English.
    language = index <= Japanese ? Japanese : English;
}

} // namespace vask
