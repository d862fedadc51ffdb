// Qt's own texts in the interface language, read from a catalogue folder of the test's own.
#include "common/qm_file.h"
#include "common/test_main.h"
#include "common/warning_recorder.h"
#include "core/text/qt_translation.h"
#include "core/text/text_catalogue.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>

using vask::TextCatalogue;

namespace {

// Written into the catalogue by initTestCase() and expected back by the Japanese cases, so reading
// it shows that the text came from the test's own file.
const QString JapaneseCancel = QStringLiteral("キャンセル");

// Asks the application's translators directly, with no widget in between. When none of them holds
// the text, translate() returns the source text, "Cancel", which the English cases expect.
QString QtCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void followsTheLanguage_data();
    void followsTheLanguage();
    void missingFileKeepsQtEnglishQuietly_data();
    void missingFileKeepsQtEnglishQuietly();
    void openButtonBoxFollowsTheSwitch();
    void folderOverride();

private:
    QTemporaryDir folder;
    QTemporaryDir emptyFolder;
    // The folder setting in force before initTestCase(), for cleanupTestCase() to put back. An
    // empty string stands for no override.
    QString toolkitFolder;
};

void TestQtTranslation::initTestCase() {
    QVERIFY(folder.isValid());
    QVERIFY(emptyFolder.isValid());
    // Cancel is entered under two contexts because a platform theme may look its button texts up
    // under its own: the GNOME one asks QGnomeTheme for "&Cancel", and
    // openButtonBoxFollowsTheSwitch() reads a real button.
    QVERIFY(lumotest::WriteQmFile(folder.filePath(QStringLiteral("qtbase_ja.qm")),
                                  {{"QPlatformTheme", "Cancel", JapaneseCancel},
                                   {"QPlatformTheme", "OK", QStringLiteral("OK")},
                                   {"QGnomeTheme", "&Cancel", JapaneseCancel}}));
    toolkitFolder = vask::SetQtTranslationsFolder(folder.path());
}

void TestQtTranslation::cleanup() {
    // Going to English takes the Japanese translator out, so the next case starts without one. The
    // folder is set again because two of the tests leave it pointing at emptyFolder.
    vask::InstallQtTranslation(TextCatalogue::English);
    vask::SetQtTranslationsFolder(folder.path());
}

void TestQtTranslation::cleanupTestCase() {
    vask::SetQtTranslationsFolder(toolkitFolder);
}

void TestQtTranslation::followsTheLanguage_data() {
    QTest::addColumn<QList<int>>("switches");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Japanese") << QList<int>{TextCatalogue::Japanese} << true << JapaneseCancel;
    QTest::newRow("English needs none") << QList<int>{TextCatalogue::English} << false << "Cancel";
    QTest::newRow("Japanese, then English again")
        << QList<int>{TextCatalogue::Japanese, TextCatalogue::English} << false << "Cancel";
    // The first translator must go when the second comes, or English would still read Japanese.
    QTest::newRow("Japanese twice, then English")
        << QList<int>{TextCatalogue::Japanese, TextCatalogue::Japanese, TextCatalogue::English} << false << "Cancel";
    QTest::newRow("English, then Japanese")
        << QList<int>{TextCatalogue::English, TextCatalogue::Japanese} << true << JapaneseCancel;
    // Japanese comes first so that the row fails if the odd index merely leaves the old translator
    // in place.
    QTest::newRow("an index past English reads as English")
        << QList<int>{TextCatalogue::Japanese, 7} << false << "Cancel";
}

void TestQtTranslation::followsTheLanguage() {
    QFETCH(QList<int>, switches);
    QFETCH(bool, installed);
    QFETCH(QString, cancel);
    bool last = false;
    for (const int language : switches) {
        last = vask::InstallQtTranslation(language);
    }
    // The result tells whether a translator is now installed, not whether the call succeeded:
    // English gives false.
    QCOMPARE(last, installed);
    QCOMPARE(QtCancel(), cancel);
    // A text the catalogue does not hold stays Qt's English.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save All"), QStringLiteral("Save All"));
}

void TestQtTranslation::missingFileKeepsQtEnglishQuietly_data() {
    QTest::addColumn<bool>("japaneseBefore");
    QTest::newRow("at start-up") << false;
    QTest::newRow("switching from a Japanese that had its file") << true;
}

void TestQtTranslation::missingFileKeepsQtEnglishQuietly() {
    QFETCH(bool, japaneseBefore);
    if (japaneseBefore) {
        // With Japanese already working, the failing install below must also remove the old
        // translator, or Cancel would stay Japanese.
        QVERIFY(vask::InstallQtTranslation(TextCatalogue::Japanese));
        QCOMPARE(QtCancel(), JapaneseCancel);
    }
    vask::SetQtTranslationsFolder(emptyFolder.path());
    // Starts after the set-up, so the messages it gathers belong to the install that finds no
    // file.
    lumotest::WarningRecorder log(QString{});
    QVERIFY(!vask::InstallQtTranslation(TextCatalogue::Japanese));
    QCOMPARE(QtCancel(), QStringLiteral("Cancel"));
    QVERIFY2(log.Messages().isEmpty(), qPrintable(log.Messages().join(QLatin1Char('\n'))));
}

void TestQtTranslation::openButtonBoxFollowsTheSwitch() {
    QDialog dialog;
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Kept with its mnemonic marker, which depends on the platform theme, because the last
    // comparison wants the very same text back.
    const QString english = box->button(QDialogButtonBox::Cancel)->text();
    QCOMPARE(QString(english).remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    QVERIFY(vask::InstallQtTranslation(TextCatalogue::Japanese));
    // Qt posts the language change to the top-level widgets, so the button changes once the event
    // loop has run; a plain QCOMPARE would look too early.
    QTRY_COMPARE(box->button(QDialogButtonBox::Cancel)->text(), JapaneseCancel);
    vask::InstallQtTranslation(TextCatalogue::English);
    QTRY_COMPARE(box->button(QDialogButtonBox::Cancel)->text(), english);
}

void TestQtTranslation::folderOverride() {
    QCOMPARE(vask::SetQtTranslationsFolder(QString()), folder.path());
    QCOMPARE(vask::QtTranslationsFolder(), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    // The earlier setting comes back as the empty override, not as the library's path it resolved
    // to, so handing it back later restores "no override".
    QCOMPARE(vask::SetQtTranslationsFolder(emptyFolder.path()), QString());
    QCOMPARE(vask::QtTranslationsFolder(), emptyFolder.path());
}

LUMO_TEST_MAIN(TestQtTranslation)
#include "tst_qt_translation.moc"
