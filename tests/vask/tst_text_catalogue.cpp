/*
 * Checks a two-language text table, where index 0 is Japanese and 1 is English, and the choice of
 * the language a program starts in. Most tests build their own TextCatalogue, so a language set in
 * one does not reach another; only the instance test touches the shared object. The start-language
 * tests put a chosen locale in place of the system's through a scope guard, then compare the index
 * that comes back.
 */
#include "common/test_main.h"
#include "core/platform/psystem_language.h"
#include "core/text/initial_language.h"
#include "core/text/text_catalogue.h"
#include "framework_texts.h"

#include <QSet>

using vask::TextCatalogue;

namespace {

// Makes SystemDefaultLanguage answer for a chosen locale while alive.
class ScopedSystemLocale {
public:
    // The setter returns the override that was in force before, and the destructor puts it back,
    // so guards can nest. The guard has to be a named local: a temporary would restore the old
    // state at the end of its own statement.
    explicit ScopedSystemLocale(const QLocale& locale)
        : previous(vask::SetSystemLocaleOverride(locale)) {}
    ~ScopedSystemLocale() { vask::SetSystemLocaleOverride(previous); }

private:
    // May be empty, and is handed back to the setter as it is.
    std::optional<QLocale> previous;
};

} // namespace

class TestTextCatalogue : public QObject {
    Q_OBJECT

private slots:
    void frameworkKeysAreUniqueAndFilled();
    void frameworkRows_data();
    void frameworkRows();
    void lookupFollowsLanguage();
    void addReplacesWholeEntry();
    void unknownKeyIsEmptyUntilAdded();
    void outOfRangeLanguageNeverReadsPastEntry_data();
    void outOfRangeLanguageNeverReadsPastEntry();
    void instanceIsOneCatalogue();
    void systemLanguage_data();
    void systemLanguage();
    void initialLanguage_data();
    void initialLanguage();
};

void TestTextCatalogue::frameworkKeysAreUniqueAndFilled() {
    const QStringList keys = vask::FrameworkTextKeys();
    // The count and the first and last key pin the framework list, so adding or removing a key
    // means changing this number as well.
    QCOMPARE(keys.size(), 85);
    // A set drops duplicates, so the two sizes agree only when no key occurs twice.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    QCOMPARE(keys.first(), QStringLiteral("Space"));
    QCOMPARE(keys.last(), QStringLiteral("CanvasRoll"));

    const TextCatalogue catalogue;
    for (const QString& key : keys) {
        // This key is empty in both languages on purpose, as the first case of frameworkRows
        // expects, so the check for filled texts must pass over it.
        if (key == QLatin1String("Space")) {
            continue;
        }
        QVERIFY2(!catalogue.TextIn(key, 0).isEmpty(), qPrintable(key));
        QVERIFY2(!catalogue.TextIn(key, 1).isEmpty(), qPrintable(key));
    }
}

void TestTextCatalogue::frameworkRows_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");
    QTest::newRow("Space is empty in both") << "Space"
                                            << ""
                                            << "";
    QTest::newRow("format error") << "MsgFormatErr"
                                  << "データ形式が違います。"
                                  << "Wrong data format.";
    QTest::newRow("message with a line break")
        << "MsgSaveExistsFail"
        << "既に同じ名前のファイルが存在します。\n上書きしますか？"
        << "A file with the same name already exists.\nDo you want to overwrite?";
    QTest::newRow("typo kept in English") << "MenuSaveShortcutKey"
                                          << "ショートカットキー保存"
                                          << "Savet shortcut key";
    QTest::newRow("language name the same in both") << "MenuLangEnglish"
                                                    << "English"
                                                    << "English";
    QTest::newRow("same text in both") << "MenuTitleLanguage"
                                       << "Language(&L)"
                                       << "Language(&L)";
    QTest::newRow("colon with spaces") << "LabelColon"
                                       << " : "
                                       << " : ";
    QTest::newRow("ordinary pair") << "SelectAll"
                                   << "すべてを選択"
                                   << "Select all";
}

void TestTextCatalogue::frameworkRows() {
    QFETCH(QString, key);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    TextCatalogue catalogue;
    // A new catalogue starts in Japanese, so Text gives the Japanese column before any SetLanguage
    // call. TextIn is asked for the other language each time, which shows that it does not depend
    // on the current one.
    QCOMPARE(catalogue.Text(key), japanese);
    QCOMPARE(catalogue.TextIn(key, 1), english);
    catalogue.SetLanguage(TextCatalogue::English);
    QCOMPARE(catalogue.Text(key), english);
    QCOMPARE(catalogue.TextIn(key, 0), japanese);
}

void TestTextCatalogue::lookupFollowsLanguage() {
    TextCatalogue catalogue;
    QCOMPARE(catalogue.Language(), 0);
    catalogue.SetLanguage(1);
    QCOMPARE(catalogue.Text(QStringLiteral("MsgFormatErr")), QStringLiteral("Wrong data format."));
    catalogue.SetLanguage(0);
    QCOMPARE(catalogue.Text(QStringLiteral("MsgFormatErr")), QStringLiteral("データ形式が違います。"));
}

void TestTextCatalogue::addReplacesWholeEntry() {
    TextCatalogue catalogue;
    // One call sets both languages: Text then reads the Japanese argument and TextIn with index 1
    // the English one.
    catalogue.Add(QStringLiteral("Open"), QStringLiteral("ひらく"), QStringLiteral("Open it"));
    QCOMPARE(catalogue.Text(QStringLiteral("Open")), QStringLiteral("ひらく"));
    QCOMPARE(catalogue.TextIn(QStringLiteral("Open"), 1), QStringLiteral("Open it"));
    // Keys are case-sensitive: a different case is a different entry.
    QVERIFY(catalogue.Text(QStringLiteral("open")).isEmpty());
}

void TestTextCatalogue::unknownKeyIsEmptyUntilAdded() {
    TextCatalogue catalogue;
    const QString key = QStringLiteral("NotYetAdded");
    QVERIFY(catalogue.Text(key).isEmpty());
    QVERIFY(catalogue.TextIn(key, 1).isEmpty());
    // Added to the same catalogue that just missed the key, so an earlier failed lookup must not
    // hide a later entry.
    catalogue.Add(key, QStringLiteral("追加"), QStringLiteral("Added"));
    QCOMPARE(catalogue.Text(key), QStringLiteral("追加"));
}

void TestTextCatalogue::outOfRangeLanguageNeverReadsPastEntry_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    // Numbers above the range end at 1 and negative ones at 0, so 100000 gives 1 and -1 gives 0.
    QTest::newRow("2 reads as English") << 2 << 1;
    QTest::newRow("large value reads as English") << 100000 << 1;
    QTest::newRow("negative reads as Japanese") << -1 << 0;
}

void TestTextCatalogue::outOfRangeLanguageNeverReadsPastEntry() {
    QFETCH(int, stored);
    QFETCH(int, expected);
    TextCatalogue catalogue;
    catalogue.SetLanguage(stored);
    QCOMPARE(catalogue.Language(), expected);
    // The cast loses nothing, as expected is only ever 0 or 1 here.
    QCOMPARE(catalogue.Text(QStringLiteral("Save")), catalogue.TextIn(QStringLiteral("Save"), quint8(expected)));
    // An index passed straight to TextIn is bounded too: 7 must still give a text of the entry.
    QCOMPARE(catalogue.TextIn(QStringLiteral("Save"), 7), QStringLiteral("Save"));
}

void TestTextCatalogue::instanceIsOneCatalogue() {
    TextCatalogue& first = TextCatalogue::Instance();
    // Compares addresses, so two equal copies would not pass. The next check shows that Tr reads
    // from this same object.
    QCOMPARE(&first, &TextCatalogue::Instance());
    QCOMPARE(vask::Tr(QStringLiteral("MsgFileOpenErr")), first.Text(QStringLiteral("MsgFileOpenErr")));
}

void TestTextCatalogue::systemLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("expected");
    QTest::newRow("Japanese in Japan") << QLocale(QLocale::Japanese, QLocale::Japan) << 0;
    QTest::newRow("English in the United States") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
    // Of the locales listed, only the Japanese one gives 0; German and the C locale both fall to
    // English.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1;
    QTest::newRow("C locale") << QLocale::c() << 1;
}

void TestTextCatalogue::systemLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(int, expected);
    // Stays alive until the function returns, also when the comparison fails and returns early, so
    // the next data row starts without this override.
    const ScopedSystemLocale system(locale);
    QCOMPARE(vask::SystemDefaultLanguage(), expected);
}

void TestTextCatalogue::initialLanguage_data() {
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<bool>("appIniExists");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    const QLocale japan(QLocale::Japanese, QLocale::Japan);
    const QLocale usa(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("first start, Japanese system") << japan << false << QVariant() << 0;
    QTest::newRow("first start, English system") << usa << false << QVariant() << 1;
    // Without an app.ini the system locale decides alone: the stored 1 would mean English, yet the
    // Japanese system gives 0.
    QTest::newRow("first start ignores a stored value") << japan << false << QVariant(1) << 0;
    // Once app.ini exists, the system locale no longer counts. A missing key gives the index
    // passed as the last argument, here Japanese, although the system is English.
    QTest::newRow("app.ini without the key starts in Japanese") << usa << true << QVariant() << 0;
    QTest::newRow("stored English") << japan << true << QVariant(1) << 1;
    QTest::newRow("stored Japanese") << usa << true << QVariant(0) << 0;
    QTest::newRow("stored as text, as an ini file gives it") << japan << true << QVariant(QStringLiteral("1")) << 1;
    QTest::newRow("stored 5 is clamped to English") << japan << true << QVariant(5) << 1;
    QTest::newRow("stored -3 is clamped to Japanese") << usa << true << QVariant(-3) << 0;
    // Text that is no number is not clamped like 5 or -3; it leaves the index passed in, which is
    // 0.
    QTest::newRow("stored garbage keeps the current index") << usa << true << QVariant(QStringLiteral("english")) << 0;
}

void TestTextCatalogue::initialLanguage() {
    QFETCH(QLocale, system);
    QFETCH(bool, appIniExists);
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    const ScopedSystemLocale scoped(system);
    // The last argument is the current index, returned when app.ini exists but holds no usable
    // number.
    QCOMPARE(vask::InitialLanguage(appIniExists, stored, TextCatalogue::Japanese), expected);
}

LUMO_TEST_MAIN(TestTextCatalogue)
#include "tst_text_catalogue.moc"
