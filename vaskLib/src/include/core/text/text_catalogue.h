#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace vask {

// Every text the user sees, by key, in Japanese (language 0) and English (language 1).
class TextCatalogue {
public:
    enum Language { Japanese = 0, English = 1 };

    // The process-wide catalogue; the first call adds the framework's own texts.
    static TextCatalogue& Instance();

    // A catalogue holding the framework texts, for tests that want a clean one.
    TextCatalogue();
    TextCatalogue(const TextCatalogue&) = delete;
    TextCatalogue& operator=(const TextCatalogue&) = delete;

    // Stores {japanese, english} under the key, replacing an existing entry whole.
    void Add(const QString& key, const QString& japanese, const QString& english);

    // The text of the key in the current language; empty for a key never added.
    const QString& Text(const QString& key) const;
    // The text of the key in the given language (0 or 1; anything else reads as English).
    const QString& TextIn(const QString& key, quint8 language) const;

    // Every key added, sorted.
    QStringList Keys() const { return texts.keys(); }

    int Language() const { return language; }
    // Stores the index; values outside 0..1 are clamped so no lookup reads past an entry.
    // Notifies nobody: callers retranslate what they show.
    void SetLanguage(int index);

private:
    QMap<QString, QStringList> texts;
    int language = Japanese;
};

// Shorthand for TextCatalogue::Instance().Text(key).
inline const QString& Tr(const QString& key) {
    return TextCatalogue::Instance().Text(key);
}

} // namespace vask
