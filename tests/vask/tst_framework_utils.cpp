/*
 * Compares the results of free functions in the vask namespace with fixed expected values. Qt Test
 * calls a slot ending in _data first to fill a table, then runs the slot of the same name once per
 * row, and QFETCH reads that row's columns. Columns are found by name and checked by type at run
 * time, so an addColumn and its QFETCH have to change together. The test class holds no data of
 * its own; the clipboard, pointer and font tests go through state of the running application
 * instead.
 */
#include "common/test_main.h"
#include "core/base/pcolor_utils.h"
#include "core/base/pdesktop.h"
#include "core/base/pkeys.h"
#include "core/base/presources.h"
#include "core/base/pstyle_sheet_text.h"
#include "core/base/ptext_utils.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

// The utilities that need no widget: texts and numbers, keys, colours, style-sheet text, the
// clipboard, the pointer and the compiled-in images.
class TestFrameworkUtils : public QObject {
    Q_OBJECT

private slots:
    void digitPattern_data();
    void digitPattern();
    void asciiDigit();
    void zeroPadded_data();
    void zeroPadded();
    void textWithoutMnemonic_data();
    void textWithoutMnemonic();
    void roundToDecimals_data();
    void roundToDecimals();
    void nonLatin1_data();
    void nonLatin1();
    void sampleTextWidth();
    void keySequenceText_data();
    void keySequenceText();
    void arrowOrTab_data();
    void arrowOrTab();
    void colorToRgba_data();
    void colorToRgba();
    void dimmedPixmap();
    void mergeStyleSheet_data();
    void mergeStyleSheet();
    void mergeStyleSheetSteps();
    void styleSheetPatternsPastTheirCache();
    void replaceStyleSheetRule_data();
    void replaceStyleSheetRule();
    void clipboard();
    void nudgeCursor();
    void frameworkImages();
    void fontFamilies_data();
    void fontFamilies();
};

void TestFrameworkUtils::digitPattern_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    QTest::newRow("digits") << "0123" << true;
    QTest::newRow("letter inside") << "12a" << false;
    // The pattern accepts zero digits, so a true result does not prove there is a number to
    // convert; a caller that needs one has to test for empty text as well.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("minus sign") << "-1" << false;
    // Full-width digits are decimal digits to Unicode, and QChar::isDigit accepts them. The
    // pattern must take only 0 to 9.
    QTest::newRow("full-width digit") << QStringLiteral("１２") << false;
    QTest::newRow("space") << "1 2" << false;
}

void TestFrameworkUtils::digitPattern() {
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(vask::MatchesDigitPattern(text), digits);
}

void TestFrameworkUtils::asciiDigit() {
    QVERIFY(vask::IsAsciiDigit('0'));
    QVERIFY(vask::IsAsciiDigit('9'));
    // The characters on either side of the range, '/' and ':', catch a comparison that is off by
    // one at either end.
    QVERIFY(!vask::IsAsciiDigit('0' - 1));
    QVERIFY(!vask::IsAsciiDigit('9' + 1));
    QVERIFY(!vask::IsAsciiDigit(0xFF10)); // full-width zero
}

void TestFrameworkUtils::zeroPadded_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << 7 << 4 << "0007";
    // The width is a minimum: a number with more digits comes back whole.
    QTest::newRow("longer is not cut") << 12345 << 4 << "12345";
    // Padding goes in front of the finished text, sign included: "-5" has two characters, so two
    // zeros fill it to four. A sign-aware format would give "-005" instead.
    QTest::newRow("zeros before the minus sign") << -5 << 4 << "00-5";
    QTest::newRow("width 0") << 3 << 0 << "3";
}

void TestFrameworkUtils::zeroPadded() {
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(vask::ZeroPaddedNumber(number, width), text);
}

void TestFrameworkUtils::textWithoutMnemonic_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Only the marker goes; the parentheses and the letter stay.
    QTest::newRow("mnemonic in parentheses") << "File(&F)"
                                             << "File(F)";
    QTest::newRow("Japanese menu title") << "ファイル(&F)"
                                         << "ファイル(F)";
    // The two markers have to be consumed as a pair that leaves one character. Deleting every
    // ampersand would lose the one the reader is meant to see.
    QTest::newRow("doubled marker is one ampersand") << "Save && close"
                                                     << "Save & close";
    QTest::newRow("marker in a word") << "&Open"
                                      << "Open";
    // The last marker has no character after it, so this row also covers the look-ahead at the end
    // of the text.
    QTest::newRow("marker at the end is dropped") << "Open&"
                                                  << "Open";
    QTest::newRow("no marker") << "Language"
                               << "Language";
}

void TestFrameworkUtils::textWithoutMnemonic() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(vask::TextWithoutMnemonic(text), shown);
}

void TestFrameworkUtils::roundToDecimals_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // The nearest double to 1.005 is slightly smaller than it, so scaling by 100 gives about
    // 100.49999999999999, which rounds to 100 and then back to 1.0, not 1.01.
    QTest::newRow("1.005 at 2 is 1.0 (binary value below the half)") << 1.005 << 2 << 1.0;
    QTest::newRow("half rounds up") << 2.5 << 0 << 3.0;
    // Halves go towards positive infinity, as floor(x + 0.5) does: -2.5 + 0.5 is -2. std::round
    // moves halves away from zero and would give -3, failing this row.
    QTest::newRow("negative half rounds up too") << -2.5 << 0 << -2.0;
    QTest::newRow("three decimals") << 1.23456 << 3 << 1.235;
    // Ten to the twelfth is beyond a 32-bit int, whose limit is 2147483647, so the scale factor
    // has to be a floating-point value.
    QTest::newRow("more decimals than an int power holds") << 0.5 << 12 << 0.5;
    // A count below zero acts like zero. Rounding to tens, the other possible reading of -1, would
    // turn 2.4 into 0.
    QTest::newRow("negative count rounds to whole numbers") << 2.4 << -1 << 2.0;
}

void TestFrameworkUtils::roundToDecimals() {
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with a small relative tolerance, so a result such as 1.235 need
    // not match to the last bit.
    QCOMPARE(vask::RoundToDecimals(x, decimals), expected);
}

void TestFrameworkUtils::nonLatin1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonLatin1");
    QTest::newRow("ASCII") << "Scene 1" << false;
    // The last letter here is U+00FF, the highest Latin-1 code. Together with the U+0100 row it
    // fixes the limit from both sides.
    QTest::newRow("Latin-1 accents") << QStringLiteral("café ÿ") << false;
    QTest::newRow("Japanese") << QStringLiteral("カット") << true;
    QTest::newRow("just beyond U+00FF") << QStringLiteral("\u0100") << true;
    QTest::newRow("empty") << "" << false;
}

void TestFrameworkUtils::nonLatin1() {
    QFETCH(QString, text);
    QFETCH(bool, nonLatin1);
    QCOMPARE(vask::ContainsNonLatin1(text), nonLatin1);
}

// The expected widths are measured with the same metrics object, so the test holds for whatever
// default font is in use. The count says how many sample letters are measured, and the flag
// switches from "a" to the wide "あ".
void TestFrameworkUtils::sampleTextWidth() {
    const QFontMetrics metrics(QGuiApplication::font());
    QCOMPARE(vask::SampleTextWidth(metrics, 3, false), metrics.size(Qt::TextExpandTabs, QStringLiteral("aaa")).width());
    QCOMPARE(vask::SampleTextWidth(metrics, 2, true), metrics.size(Qt::TextExpandTabs, QStringLiteral("ああ")).width());
    QCOMPARE(vask::SampleTextWidth(metrics, 0, true), 0);
}

void TestFrameworkUtils::keySequenceText_data() {
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<QString>("text");
    // Zero stands for no key assigned and must give empty text.
    QTest::newRow("no key") << 0 << "";
    QTest::newRow("Ctrl+S") << int(Qt::CTRL | Qt::Key_S) << "Ctrl+S";
    QTest::newRow("function key") << int(Qt::Key_F5) << "F5";
    // The modifiers are bits joined to the key in one int, so the order they are joined in is
    // lost; the text always puts Ctrl before Shift.
    QTest::newRow("shift and ctrl") << int(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Ctrl+Shift+Z";
}

void TestFrameworkUtils::keySequenceText() {
    QFETCH(int, keyCode);
    QFETCH(QString, text);
    QCOMPARE(vask::KeySequenceText(keyCode), text);
}

void TestFrameworkUtils::arrowOrTab_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moves");
    QTest::newRow("up") << int(Qt::Key_Up) << true;
    QTest::newRow("right") << int(Qt::Key_Right) << true;
    QTest::newRow("tab") << int(Qt::Key_Tab) << true;
    // Qt reports Shift+Tab as a key code of its own, so a test for Key_Tab alone would miss it.
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << true;
    QTest::newRow("enter") << int(Qt::Key_Return) << false;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << false;
}

void TestFrameworkUtils::arrowOrTab() {
    QFETCH(int, key);
    QFETCH(bool, moves);
    QCOMPARE(vask::IsArrowOrTabKey(key), moves);
}

void TestFrameworkUtils::colorToRgba_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "rgba(255,0,0,255)";
    // Alpha is written on the same 0 to 255 scale as the colours: 128 stays 128 and does not
    // become 0.5 or 50%.
    QTest::newRow("half alpha as 0..255") << QColor(1, 2, 3, 128) << "rgba(1,2,3,128)";
    QTest::newRow("transparent") << QColor(Qt::transparent) << "rgba(0,0,0,0)";
}

void TestFrameworkUtils::colorToRgba() {
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(vask::ColorToRgbaString(color), text);
}

void TestFrameworkUtils::dimmedPixmap() {
    QPixmap source(12, 10);
    source.fill(QColor(0, 0, 255));

    const QImage plain = vask::DimmedPixmap(source, false).toImage();
    QCOMPARE(plain.size(), QSize(12, 10));
    const QColor centre = plain.pixelColor(6, 5);
    // Half of 255 is 127.5, which may end up as 127 or 128, hence the tolerance of one. Blue must
    // still read 255: dimming lowers the opacity and does not darken the colour.
    QVERIFY2(qAbs(centre.alpha() - 128) <= 1, qPrintable(QString::number(centre.alpha())));
    QCOMPARE(centre.blue(), 255);
    // Without the frame, a pixel near the corner looks the same as the centre. The framed image
    // below is sampled at this same point.
    QCOMPARE(plain.pixelColor(1, 1), centre);

    // The frame is opaque and lies over the dimmed picture. The last comparison shows that it
    // leaves the middle untouched.
    const QImage framed = vask::DimmedPixmap(source, true).toImage();
    QCOMPARE(framed.pixelColor(1, 1), QColor(255, 107, 109));
    QCOMPARE(framed.pixelColor(9, 7), QColor(255, 107, 109)); // right and bottom edges at width - 2
    QCOMPARE(framed.pixelColor(6, 5), centre);
}

// The rows describe a merge: the selector's block is read into names and values, the new
// properties are laid over the old ones, and the block is written back sorted by name with no
// closing semicolon. Where no block is found, a new one is added at the end of the sheet.
void TestFrameworkUtils::mergeStyleSheet_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expected");
    QTest::newRow("other selector appends a block")
        << "QPushButton{border-color:red}"
        << "border-width:3px"
        << "QPushButton:checked"
        << "QPushButton{border-color:red}QPushButton:checked{border-width:3px}";
    QTest::newRow("same name replaces the value")
        << "QPushButton{border-color:red}QPushButton:checked{border-width:3px}"
        << "border-width:1px"
        << "QPushButton:checked"
        << "QPushButton{border-color:red}QPushButton:checked{border-width:1px}";
    // "QPushButton" must not pick up the "QPushButton:checked" block: the opening brace has to
    // follow the selector directly.
    QTest::newRow("new name joins in name order")
        << "QPushButton{border-color:red}QPushButton:checked{border-width:1px}"
        << "border-style:solid"
        << "QPushButton"
        << "QPushButton{border-color:red;border-style:solid}QPushButton:checked{border-width:1px}";
    QTest::newRow("empty sheet") << ""
                                 << "color:blue"
                                 << "QLabel"
                                 << "QLabel{color:blue}";
    QTest::newRow("several properties sorted by name") << ""
                                                       << "margin:2px;color:blue"
                                                       << "QLabel"
                                                       << "QLabel{color:blue;margin:2px}";
    QTest::newRow("a later name wins") << ""
                                       << "color:blue;color:red"
                                       << "QLabel"
                                       << "QLabel{color:red}";
    // A property is split at its first colon only, giving the name "image" and the value
    // "url(:/vask/icon/repeat.png)". Splitting at every colon would cut the resource path.
    QTest::newRow("value containing colons survives whole") << "QLabel{color:red}"
                                                            << "image:url(:/vask/icon/repeat.png)"
                                                            << "QLabel"
                                                            << "QLabel{color:red;image:url(:/vask/icon/repeat.png)}";
    QTest::newRow("old value with colons survives too") << "QLabel{image:url(:/a.png)}"
                                                        << "color:red"
                                                        << "QLabel"
                                                        << "QLabel{color:red;image:url(:/a.png)}";
    // Splitting at semicolons yields "b:1", "" and "a:2". The empty part is kept as an empty name
    // with an empty value, written as ":", and sorts before the others.
    QTest::newRow("empty part is an empty name") << ""
                                                 << "b:1;;a:2"
                                                 << "QLabel"
                                                 << "QLabel{:;a:2;b:1}";
    QTest::newRow("part without colon has an empty value") << ""
                                                           << "a"
                                                           << "QLabel"
                                                           << "QLabel{a:}";
    // Among old properties the first of two equal names wins, so a:1 stays. Among new ones the
    // last wins, as the "color:blue;color:red" row shows.
    QTest::newRow("first of equal old names stays") << "QLabel{a:1;a:2}"
                                                    << "b:3"
                                                    << "QLabel"
                                                    << "QLabel{a:1;b:3}";
    QTest::newRow("every copy of the old block is rewritten") << "QLabel{a:1}x QLabel{a:1}"
                                                              << "b:2"
                                                              << "QLabel"
                                                              << "QLabel{a:1;b:2}x QLabel{a:1;b:2}";
    // Sorting goes by character code, not by alphabet: capital B (0x42) comes before a (0x61), and
    // "margin" before the longer "margin-top" it begins.
    QTest::newRow("names in code-unit order") << ""
                                              << "b:1;B:2;a:3;margin-top:4;margin:5"
                                              << "QLabel"
                                              << "QLabel{B:2;a:3;b:1;margin:5;margin-top:4}";
    QTest::newRow("Japanese name sorts after Latin") << "QLabel{色:1}"
                                                     << "z:2"
                                                     << "QLabel"
                                                     << "QLabel{z:2;色:1}";
    // A block with a line break inside it is not recognised, so the old text stays as it is and a
    // second block for the same selector is appended.
    QTest::newRow("a line break ends the search for a block") << "QLabel{a\n:1}"
                                                              << "b:2"
                                                              << "QLabel"
                                                              << "QLabel{a\n:1}QLabel{b:2}";
    // The first block has no colon, so the match runs on to the brace that closes the second. The
    // result is what remains of "QLabel{x}QLabel{a:1}" once each "QLabel{" and "}" is taken out:
    // "xa:1", a property named "xa", to which b:2 is added.
    QTest::newRow("a block runs on to the first brace after a colon") << "QLabel{x}QLabel{a:1}"
                                                                      << "b:2"
                                                                      << "QLabel"
                                                                      << "QLabel{b:2;xa:1}";
    QTest::newRow("block of a longer selector is not this one's") << "QLabel#a{color:red}"
                                                                  << "margin:1"
                                                                  << "QLabel"
                                                                  << "QLabel#a{color:red}QLabel{margin:1}";
    // Line breaks between blocks do no harm; only one inside the block stops it from being found.
    QTest::newRow("text around the block stays") << "QWidget{color:black}\nQLabel{color:red}\nQFrame{margin:0}"
                                                 << "color:blue"
                                                 << "QLabel"
                                                 << "QWidget{color:black}\nQLabel{color:blue}\nQFrame{margin:0}";
}

void TestFrameworkUtils::mergeStyleSheet() {
    QFETCH(QString, sheet);
    QFETCH(QString, properties);
    QFETCH(QString, selector);
    QFETCH(QString, expected);
    QCOMPARE(vask::MergeStyleSheetProperties(sheet, properties, selector), expected);
}

void TestFrameworkUtils::mergeStyleSheetSteps() {
    // Merging the same properties again changes nothing.
    const QString once =
        vask::MergeStyleSheetProperties(QString(), QStringLiteral("b:1;a:2"), QStringLiteral("QLabel"));
    // The first merge gives "QLabel{a:2;b:1}". Reading that back and writing it in name order has
    // to produce the same text, so repeated calls do not make a sheet grow.
    QCOMPARE(vask::MergeStyleSheetProperties(once, QStringLiteral("b:1;a:2"), QStringLiteral("QLabel")), once);
}

void TestFrameworkUtils::styleSheetPatternsPastTheirCache() {
    // The patterns are kept compiled, a bounded number of them: every selector must still find its
    // own block, also one seen long before and after the store was emptied.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 150; ++i) {
            const QString selector = QStringLiteral("QLabel#n%1").arg(i);
            // The block of the next selector stands first as a decoy. For i = 7 the sheet is
            // "QLabel#n8{color:red}QLabel#n7{color:red;margin:7px}", so a pattern fetched for the
            // wrong selector would change the n8 block and fail both comparisons.
            const QString sheet = QStringLiteral("QLabel#n%1{color:red}").arg(i + 1) + selector +
                                  QStringLiteral("{color:red;margin:%1px}").arg(i);
            // Merging changes the colour and keeps the margin.
            QCOMPARE(vask::MergeStyleSheetProperties(sheet, QStringLiteral("color:blue"), selector),
                     QStringLiteral("QLabel#n%1{color:red}").arg(i + 1) + selector +
                         QStringLiteral("{color:blue;margin:%1px}").arg(i));
            // Replacing swaps the whole block, so the margin disappears. The block qualifies
            // because its first property is also a color.
            QCOMPARE(vask::ReplaceStyleSheetRule(sheet, QStringLiteral("color:green"), selector),
                     QStringLiteral("QLabel#n%1{color:red}").arg(i + 1) + selector + QStringLiteral("{color:green}"));
        }
    }
}

// Unlike the merge, this function replaces a block only if it starts with the same property name,
// and the new property then becomes its entire content. Otherwise a new block is appended.
void TestFrameworkUtils::replaceStyleSheetRule_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty sheet appends") << ""
                                         << "font-size:12px"
                                         << "QLabel"
                                         << "QLabel{font-size:12px}";
    QTest::newRow("same first property is replaced") << "QLabel{font-size:12px}QPushButton{color:red}"
                                                     << "font-size:14px"
                                                     << "QLabel"
                                                     << "QLabel{font-size:14px}QPushButton{color:red}";
    // The existing block starts with font-size, not color, so it stays and the selector ends up
    // with two blocks.
    QTest::newRow("other property is appended") << "QLabel{font-size:12px}"
                                                << "color:red"
                                                << "QLabel"
                                                << "QLabel{font-size:12px}QLabel{color:red}";
    // The blocks hold different values, yet both are rewritten: only the selector and the property
    // name decide.
    QTest::newRow("every matching block is replaced") << "QLabel{color:red}x QLabel{color:blue}"
                                                      << "color:green"
                                                      << "QLabel"
                                                      << "QLabel{color:green}x QLabel{color:green}";
    // The C++ literal stands for \1x. In the replacement text of a regular expression, \1 would
    // mean a captured group, so the rule has to be inserted as plain text.
    QTest::newRow("backslash in the rule stays literal") << "QLabel{font-family:a}"
                                                         << "font-family:\\1x"
                                                         << "QLabel"
                                                         << "QLabel{font-family:\\1x}";
    // The star is a repetition sign in a regular expression and has to be escaped when the
    // selector becomes part of a pattern.
    QTest::newRow("universal selector is replaced") << "*{font-size: 8pt}QLabel{color:red}"
                                                    << "font-size: 9pt"
                                                    << "*"
                                                    << "*{font-size: 9pt}QLabel{color:red}";
    QTest::newRow("sub-control selector is its own rule")
        << "QScrollBar{background: red}"
        << "background: blue"
        << "QScrollBar::handle"
        << "QScrollBar{background: red}QScrollBar::handle{background: blue}";
    QTest::newRow("sub-control selector is replaced") << "QScrollBar::handle{background: red}"
                                                      << "background: blue"
                                                      << "QScrollBar::handle"
                                                      << "QScrollBar::handle{background: blue}";
}

void TestFrameworkUtils::replaceStyleSheetRule() {
    QFETCH(QString, sheet);
    QFETCH(QString, property);
    QFETCH(QString, selector);
    QFETCH(QString, expected);
    QCOMPARE(vask::ReplaceStyleSheetRule(sheet, property, selector), expected);
}

void TestFrameworkUtils::clipboard() {
    vask::CopyTextToClipboard(QStringLiteral("1\t2\nシーン"));
    // The mode is named because some platforms also keep a separate mouse selection. The tab, the
    // line break and the Japanese text must all come back unchanged.
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("1\t2\nシーン"));
}

void TestFrameworkUtils::nudgeCursor() {
    vask::NudgeCursorAt(QPoint(100, 50));
    // The pointer ends one pixel to the left of the given point, not on it.
    QCOMPARE(QCursor::pos(), QPoint(99, 50));
    vask::NudgeCursor();
    // This call starts from wherever the pointer is, so the expected 98 depends on the call above
    // having left it at 99.
    QCOMPARE(QCursor::pos(), QPoint(98, 50));
}

void TestFrameworkUtils::frameworkImages() {
    vask::RegisterFrameworkResources();
    // The second call is deliberate: registering again must do no harm, and the images must still
    // load afterwards.
    vask::RegisterFrameworkResources();
    // A pixmap is null when its path is unknown or its data cannot be decoded, so this covers both
    // the registration and the image itself.
    QVERIFY(!QPixmap(QStringLiteral(":/vask/icon/logo_gavou.png")).isNull());
    QVERIFY(!QPixmap(QStringLiteral(":/vask/icon/repeat.png")).isNull());
}

void TestFrameworkUtils::fontFamilies_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("drawnAs");
    // The families the settings and the page drawers name, and the header's generic one: the same
    // on every machine, whatever other fonts it has.
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Courier New") << "Courier New"
                                 << "Liberation Mono";
    QTest::newRow("MS UI Gothic") << "MS UI Gothic"
                                  << "IPAPGothic";
    QTest::newRow("monospace") << "monospace"
                               << "DejaVu Sans Mono";
}

void TestFrameworkUtils::fontFamilies() {
    QFETCH(QString, family);
    QFETCH(QString, drawnAs);
    QFont font(family);
    font.setPixelSize(15);
    // QFontInfo names the family that font matching settled on, whereas QFont::family would only
    // return the name asked for.
    QCOMPARE(QFontInfo(font).family(), drawnAs);
    QFont substitute(drawnAs);
    // Both fonts get the same pixel size, which does not depend on the screen's resolution, so
    // their widths can be compared directly.
    substitute.setPixelSize(15);
    // The escapes spell katakana. They bring in glyphs that a Latin font has to borrow from
    // another one, so equal widths also cover that fallback.
    const QString sample = QStringLiteral("Scene 12-345 \u30b7\u30fc\u30f3");
    QCOMPARE(QFontMetrics(font).horizontalAdvance(sample), QFontMetrics(substitute).horizontalAdvance(sample));
}

// The moc include has to follow because the class with Q_OBJECT is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
LUMO_TEST_MAIN(TestFrameworkUtils)
#include "tst_framework_utils.moc"
