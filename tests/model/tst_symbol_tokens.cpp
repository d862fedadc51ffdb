/*
 * Checks how cell values are told apart and shown: symbol tokens map to a message key and from
 * there to a catalogue text in the current language, while plain values are shown as they are. It
 * also covers which values count as filled in which field. Most tests are tables of inputs and
 * expected answers. Texts must be registered in a catalogue before they are looked up, so the
 * lookup tests begin with a local catalogue, and the last test uses the shared one.
 */
#include "common/test_main.h"
#include "model/lumo_constants.h"
#include "model/symbol_tokens.h"

using namespace vask;

class TestSymbolTokens : public QObject {
    Q_OBJECT

private slots:
    void registersTheSixTexts();
    void displayText_data();
    void displayText();
    void messageKey_data();
    void messageKey();
    void classification_data();
    void classification();
    void filledCellValue_data();
    void filledCellValue();
    void processCatalogueGetsTheTexts();
};

void TestSymbolTokens::registersTheSixTexts() {
    TextCatalogue catalogue;
    RegisterSymbolTexts(catalogue);
    // The second argument of TextIn picks the language directly, 0 for Japanese and 1 for English,
    // whatever language the catalogue is set to.
    QCOMPARE(catalogue.TextIn(QStringLiteral("SpecificSymbol"), 0), QString::fromUtf8("特殊記号 (シングルキー)"));
    QCOMPARE(catalogue.TextIn(QStringLiteral("SpecificSymbol"), 1), QStringLiteral("Specified symbols (Single key)"));
    // The null-cell key is spelled with one l.
    QCOMPARE(catalogue.TextIn(QStringLiteral("SymbolNullCel"), 1), QStringLiteral("X"));
    // A key that was not registered gives an empty text, so a misspelled key shows up as a blank
    // and not as an error.
    QVERIFY(catalogue.TextIn(QStringLiteral("SymbolNullCell"), 1).isEmpty());
    QCOMPARE(catalogue.TextIn(QStringLiteral("SymbolHyphen"), 0), QStringLiteral("|"));
    QVERIFY(catalogue.TextIn(QStringLiteral("SymbolSpace"), 0).isEmpty());
}

void TestSymbolTokens::displayText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");

    QTest::newRow("tick 1") << Tick1Token << QString::fromUtf8("○") << "O";
    QTest::newRow("tick 2") << Tick2Token << QString::fromUtf8("●") << "*";
    QTest::newRow("null cell") << NullCellToken << QString::fromUtf8("×") << "X";
    QTest::newRow("hyphen") << HyphenToken << "|"
                            << "|";
    QTest::newRow("space") << SpaceToken << ""
                           << "";
    QTest::newRow("null string is the space") << QString() << ""
                                              << "";
    // The repeat token is shown literally in both languages, although messageKey_data gives it the
    // hyphen's key.
    QTest::newRow("repeat token counts as plain") << RepeatEditingToken << RepeatEditingToken << RepeatEditingToken;
    QTest::newRow("drawing number") << "12"
                                    << "12"
                                    << "12";
    QTest::newRow("tokens are case-sensitive") << "symbol_tick_1"
                                               << "symbol_tick_1"
                                               << "symbol_tick_1";
}

void TestSymbolTokens::displayText() {
    QFETCH(QString, value);
    QFETCH(QString, japanese);
    QFETCH(QString, english);

    TextCatalogue catalogue;
    RegisterSymbolTexts(catalogue);
    // The language is switched on one catalogue between two calls, so the text has to be looked up
    // at each call and not remembered from the first.
    catalogue.SetLanguage(TextCatalogue::Japanese);
    QCOMPARE(DisplayTextOfValue(value, catalogue), japanese);
    catalogue.SetLanguage(TextCatalogue::English);
    const QString shown = DisplayTextOfValue(value, catalogue);
    QCOMPARE(shown, english);
    // Painted for every cell: the text shown shares the stored characters instead of copying them.
    const QString& source = IsPlainCellValue(value) ? value : catalogue.Text(SymbolMessageKey(value));
    // Compares addresses, not characters. constData() does not detach, so equal pointers prove
    // that both strings use one buffer.
    QCOMPARE(shown.constData(), source.constData());
}

void TestSymbolTokens::messageKey_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("key");

    QTest::newRow("null cell") << NullCellToken << "SymbolNullCel";
    QTest::newRow("space") << SpaceToken << "SymbolSpace";
    QTest::newRow("tick 1") << Tick1Token << "SymbolTick1";
    QTest::newRow("tick 2") << Tick2Token << "SymbolTick2";
    QTest::newRow("hyphen") << HyphenToken << "SymbolHyphen";
    // The hyphen key is also the answer for values that are not symbols. A caller therefore has to
    // ask IsPlainCellValue first, or "abc" would be shown as "|".
    QTest::newRow("repeat") << RepeatEditingToken << "SymbolHyphen";
    QTest::newRow("plain value") << "abc"
                                 << "SymbolHyphen";
}

void TestSymbolTokens::messageKey() {
    QFETCH(QString, token);
    QFETCH(QString, key);
    QCOMPARE(SymbolMessageKey(token), key);
}

// The null cell separates the first two questions: it is no tick but passes the tick-or-null
// check. The hyphen and space tokens fail all three.
void TestSymbolTokens::classification_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("tickOrNull");
    QTest::addColumn<bool>("plain");

    QTest::newRow("tick 1") << Tick1Token << true << true << false;
    QTest::newRow("tick 2") << Tick2Token << true << true << false;
    QTest::newRow("null cell") << NullCellToken << false << true << false;
    QTest::newRow("hyphen") << HyphenToken << false << false << false;
    QTest::newRow("space") << SpaceToken << false << false << false;
    QTest::newRow("repeat") << RepeatEditingToken << false << false << true;
    QTest::newRow("number") << "3" << false << false << true;
    // One space character is ordinary text and differs from the space token, which is not plain.
    QTest::newRow("a single space is text") << " " << false << false << true;
}

void TestSymbolTokens::classification() {
    QFETCH(QString, text);
    QFETCH(bool, tick);
    QFETCH(bool, tickOrNull);
    QFETCH(bool, plain);
    QCOMPARE(IsTickSymbol(text), tick);
    QCOMPARE(IsTickOrNullCell(text), tickOrNull);
    QCOMPARE(IsPlainCellValue(text), plain);
}

// The answer depends on value and field together: the same tick is filled in field 4 but not in
// field 3, and "5" counts in field 5 but not in 1 or 2.
void TestSymbolTokens::filledCellValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("filled");

    QTest::newRow("tick in CELL") << Tick2Token << 4 << true;
    QTest::newRow("tick in SOUND") << Tick2Token << 3 << false;
    QTest::newRow("null cell in ACTION") << NullCellToken << 0 << true;
    // The space and hyphen tokens do not fill a cell even in fields where other values do.
    QTest::newRow("space in ACTION") << SpaceToken << 0 << false;
    QTest::newRow("hyphen in CELL") << HyphenToken << 4 << false;
    QTest::newRow("text in CAMERA") << "5" << 5 << true;
    QTest::newRow("text in field 1") << "5" << 1 << false;
    QTest::newRow("text in field 2") << "5" << 2 << false;
    // An unknown field number gives false.
    QTest::newRow("unknown field") << "5" << 7 << false;
}

void TestSymbolTokens::filledCellValue() {
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(bool, filled);
    QCOMPARE(IsFilledCellValue(text, field), filled);
}

void TestSymbolTokens::processCatalogueGetsTheTexts() {
    TextCatalogue& catalogue = TextCatalogue::Instance();
    // The instance is shared by the whole process, so its language is noted here and put back at
    // the end.
    const int language = catalogue.Language();
    RegisterSymbolTexts();
    catalogue.SetLanguage(TextCatalogue::English);
    // The call names no catalogue, so the text has to come from the shared instance set up above.
    QCOMPARE(DisplayTextOfValue(Tick1Token), QStringLiteral("O"));
    catalogue.SetLanguage(language);
}

LUMO_TEST_MAIN(TestSymbolTokens)
#include "tst_symbol_tokens.moc"
