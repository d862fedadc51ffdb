/*
 * Drives application::PaintToolBox through clicks, key presses, spin boxes and SetToolValues, then
 * reads back its buttons, texts, style sheets and signals. initTestCase fills the shared text
 * catalogue once, and init sets it to English before each test or data row, so captions have known
 * values. Tests that press keys first show a window and wait until it is active, while the other
 * palette tests pass no parent. The last test builds no palette and checks how the list of keys is
 * made from preference entries.
 */
#include "common/test_main.h"
#include "core/prefs/pprefinfo.h"
#include "core/text/text_catalogue.h"
#include "core/widgets/pslider_spin.h"
#include "paint/paint_tool_box.h"
#include "paint/paint_tool_ids.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using application::PaintCore;
using application::PaintToolBox;

namespace {

// The keys the tests bind: P pen, S/M/L erasers, ... R area size.
const QVector<int> ToolKeys = {Qt::Key_P, Qt::Key_S, Qt::Key_M, Qt::Key_L, Qt::Key_I, Qt::Key_B,
                               Qt::Key_Q, Qt::Key_O, Qt::Key_T, Qt::Key_C, Qt::Key_A, Qt::Key_R};

// Each caption becomes its own key plus a language suffix, so a test can predict it: the key
// "PaintPen" reads "PaintPen en" in English. The four setting labels get real words instead, which
// retranslateFollowsTheLanguage looks for.
void AddCaptions() {
    vask::TextCatalogue& catalogue = vask::TextCatalogue::Instance();
    for (const application::PaintToolIds& row : application::PaintToolTable) {
        const QString key = QString::fromLatin1(row.captionKey);
        catalogue.Add(key, key + QStringLiteral(" ja"), key + QStringLiteral(" en"));
    }
    catalogue.Add(QStringLiteral("PaintPenColor"), QStringLiteral("ペンカラー"), QStringLiteral("Pen color"));
    catalogue.Add(QStringLiteral("PaintOpacity"), QStringLiteral("不透明度"), QStringLiteral("Opacity"));
    catalogue.Add(QStringLiteral("PaintPenSize"), QStringLiteral("ペンサイズ"), QStringLiteral("Pen size"));
    catalogue.Add(QStringLiteral("PaintFontSize"), QStringLiteral("フォントサイズ"), QStringLiteral("Font size"));
}

// A shown, active window holding a palette whose shortcuts act in it.
struct PaletteWindow {
    // The palette gets the same window for both of its widget arguments;
    // shortcutsAlsoActInTheParentsWindow is the test that passes two different ones.
    explicit PaletteWindow(int variant, const QVector<int>& keys = ToolKeys) {
        window.resize(300, 500);
        palette = new PaintToolBox(variant, keys, &window, &window);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Check this before sending keys: Qt matches a shortcut against the active window, and
    // activation arrives through the event loop some time after show().
    bool Ready() { return QTest::qWaitForWindowActive(&window); }

    QWidget window;
    PaintToolBox* palette = nullptr;
};

// The spy must have caught at least one signal, since last() may not be called on an empty list.
QColor LastColor(const QSignalSpy& spy) {
    return spy.last().at(0).value<QColor>();
}

} // namespace

class TestPaintToolBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void variantChoosesTheButtons_data();
    void variantChoosesTheButtons();
    void buttonsAndShortcutsSelectTools();
    void shortcutOfTheSelectedToolSendsNothing();
    void areaSizeShortcutIsInertWithoutItsButton();
    void shortcutsAlsoActInTheParentsWindow();
    void setToolValuesShowsAndSendsTheSettings();
    void opacityBecomesTheSentAlpha_data();
    void opacityBecomesTheSentAlpha();
    void colourButtonFollowsTheSpinHeight();
    void cancelledColourDialogKeepsTheColour();
    void retranslateFollowsTheLanguage();
    void toolKeysComeFromTheShortcutEntries();
};

void TestPaintToolBox::initTestCase() {
    // QSignalSpy stores signal arguments as QVariants, so the enum has to be a registered type
    // before the first spy on SetPenTypeSignal is made.
    qRegisterMetaType<PaintCore::PaintPenType>();
    AddCaptions();
}

// The catalogue is one shared instance and retranslateFollowsTheLanguage leaves it in Japanese, so
// the language is set again before every test.
void TestPaintToolBox::init() {
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::English);
}

void TestPaintToolBox::variantChoosesTheButtons_data() {
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("buttons");
    QTest::newRow("0: eleven") << 0 << 11;
    QTest::newRow("1: twelve, with area size") << 1 << 12;
    // A variant other than 0 and 1 gives the same set as 0, without the area size button.
    QTest::newRow("other values: eleven") << 7 << 11;
}

void TestPaintToolBox::variantChoosesTheButtons() {
    QFETCH(int, variant);
    QFETCH(int, buttons);
    PaintToolBox palette(variant, ToolKeys, nullptr, nullptr);

    QCOMPARE(palette.ToolGroup()->buttons().size(), buttons);
    // Buttons are looked up by tool type as their id, and an id with no button gives null.
    QCOMPARE(palette.ToolGroup()->button(PaintCore::PenTypeAreaSize) != nullptr, buttons == 12);
    QCOMPARE(palette.ToolGroup()->button(0)->text(), QStringLiteral("PaintPen en"));
    // QButtonGroup reports -1 while no button is checked: a new palette has no tool selected until
    // a click, a shortcut or SetToolValues picks one.
    QCOMPARE(palette.ToolGroup()->checkedId(), -1);
    QCOMPARE(palette.PenSizeSpin()->value(), 1);
    QCOMPARE(palette.OpacitySpin()->value(), 100);
    QCOMPARE(palette.FontSizeSpin()->value(), 15);
    QCOMPARE(palette.FontSizeSpin()->minimum(), 8);
    QCOMPARE(palette.FontSizeSpin()->maximum(), 64);
}

void TestPaintToolBox::buttonsAndShortcutsSelectTools() {
    PaletteWindow shown(1);
    QVERIFY(shown.Ready());
    QSignalSpy types(shown.palette, &PaintToolBox::SetPenTypeSignal);

    // Nothing is checked yet, so this click sends one signal. The M key below sends two more, one
    // for the line button going off and one for the eraser going on, which makes the 3 counted
    // there.
    shown.palette->ToolGroup()->button(PaintCore::PenTypeLine)->click();
    QCOMPARE(types.last().at(0).value<PaintCore::PaintPenType>(), PaintCore::PenTypeLine);

    QTest::keyClick(&shown.window, Qt::Key_M);
    QCOMPARE(shown.palette->ToolGroup()->checkedId(), int(PaintCore::PenTypeEraserM));
    // The unchecked button reports first, the chosen one last.
    QCOMPARE(types.size(), 3);
    QCOMPARE(types.at(1).at(0).value<PaintCore::PaintPenType>(), PaintCore::PenTypeLine);
    QCOMPARE(types.last().at(0).value<PaintCore::PaintPenType>(), PaintCore::PenTypeEraserM);

    QTest::keyClick(&shown.window, Qt::Key_R);
    QCOMPARE(types.last().at(0).value<PaintCore::PaintPenType>(), PaintCore::PenTypeAreaSize);
}

void TestPaintToolBox::shortcutOfTheSelectedToolSendsNothing() {
    PaletteWindow shown(0);
    QVERIFY(shown.Ready());
    QTest::keyClick(&shown.window, Qt::Key_T);
    QCOMPARE(shown.palette->ToolGroup()->checkedId(), int(PaintCore::PenTypeText));
    // The spy starts only after the first T has selected the text tool, so any signal it catches
    // comes from the repeated key.
    QSignalSpy types(shown.palette, &PaintToolBox::SetPenTypeSignal);

    QTest::keyClick(&shown.window, Qt::Key_T);

    QCOMPARE(types.size(), 0);
}

void TestPaintToolBox::areaSizeShortcutIsInertWithoutItsButton() {
    PaletteWindow shown(0);
    QVERIFY(shown.Ready());
    QSignalSpy types(shown.palette, &PaintToolBox::SetPenTypeSignal);

    // R is still in ToolKeys, but variant 0 has no button for it. The key must neither send a type
    // nor check some other button.
    QTest::keyClick(&shown.window, Qt::Key_R);

    QCOMPARE(types.size(), 0);
    QCOMPARE(shown.palette->ToolGroup()->checkedId(), -1);
}

void TestPaintToolBox::shortcutsAlsoActInTheParentsWindow() {
    QWidget owner;
    QWidget parent;
    parent.resize(300, 500);
    // Position in the key list is the tool type: the 0 leaves the pen without a key and S goes to
    // the small eraser. The list may be shorter than the number of tools. Only parent is shown and
    // activated, so the key has to work there although owner is a different widget.
    auto* palette = new PaintToolBox(0, {0, Qt::Key_S}, &owner, &parent);
    parent.show();
    QApplication::setActiveWindow(&parent);
    QVERIFY(QTest::qWaitForWindowActive(&parent));

    QTest::keyClick(&parent, Qt::Key_S);

    QCOMPARE(palette->ToolGroup()->checkedId(), int(PaintCore::PenTypeEraserS));
}

void TestPaintToolBox::setToolValuesShowsAndSendsTheSettings() {
    PaintToolBox palette(0, ToolKeys, nullptr, nullptr);
    QSignalSpy types(&palette, &PaintToolBox::SetPenTypeSignal);
    QSignalSpy colors(&palette, &PaintToolBox::SetPenColorSignal);
    QSignalSpy sizes(&palette, &PaintToolBox::SetPenSizeSignal);
    QSignalSpy fonts(&palette, &PaintToolBox::SetFontSizeSignal);

    // These numbers equal the values a new palette already shows (1, 100 and 15). The size and
    // font signals are still expected exactly once each, so a receiver learns the settings even
    // when no spin box changes its value.
    palette.SetToolValues(1, 100, 15, Qt::black);

    QCOMPARE(palette.ToolGroup()->checkedId(), int(PaintCore::PenTypePen));
    QCOMPARE(types.last().at(0).value<PaintCore::PaintPenType>(), PaintCore::PenTypePen);
    QCOMPARE(palette.PenSizeSpin()->value(), 1);
    QCOMPARE(palette.OpacitySpin()->value(), 100);
    QCOMPARE(palette.FontSizeSpin()->value(), 15);
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.last().at(0).toInt(), 1);
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(fonts.last().at(0).toInt(), 15);
    QCOMPARE(LastColor(colors), QColor(0, 0, 0, 255));
    QCOMPARE(palette.PenColor(), QColor(Qt::black));
}

void TestPaintToolBox::opacityBecomesTheSentAlpha_data() {
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("alpha");
    QTest::newRow("100 %") << 100 << 255;
    // Half of 255 is 127.5, and the fraction is dropped: the alpha sent is 127, not 128.
    QTest::newRow("50 %") << 50 << 127;
    QTest::newRow("0 %") << 0 << 0;
}

void TestPaintToolBox::opacityBecomesTheSentAlpha() {
    QFETCH(int, opacity);
    QFETCH(int, alpha);
    PaintToolBox palette(0, ToolKeys, nullptr, nullptr);
    // The starting opacity of 60 differs from every row, so setValue below is a real change in
    // each case and the spy, created after this call, has a colour to read.
    palette.SetToolValues(3, 60, 20, QColor(10, 120, 200));
    QSignalSpy colors(&palette, &PaintToolBox::SetPenColorSignal);

    palette.OpacitySpin()->setValue(opacity);

    QCOMPARE(palette.Opacity(), opacity);
    QCOMPARE(LastColor(colors), QColor(10, 120, 200, alpha));
    // The button keeps showing the colour's own alpha.
    QVERIFY(palette.ColorButton()->styleSheet().endsWith(QStringLiteral("background-color: rgba(10,120,200,255)")));
}

void TestPaintToolBox::colourButtonFollowsTheSpinHeight() {
    PaintToolBox palette(0, ToolKeys, nullptr, nullptr);
    // The height is fixed before SetToolValues, and the style sheet read after that call must
    // carry it as 31px.
    palette.PenSizeSpin()->setFixedHeight(31);

    palette.SetToolValues(1, 100, 15, Qt::red);

    QVERIFY(palette.ColorButton()->styleSheet().startsWith(
        QStringLiteral("height: 31px; padding: 0px; border-radius: 3px; border-style: none; background-color: ")));
}

void TestPaintToolBox::cancelledColourDialogKeepsTheColour() {
    PaintToolBox palette(0, ToolKeys, nullptr, nullptr);
    palette.SetToolValues(1, 100, 15, Qt::red);
    QSignalSpy colors(&palette, &PaintToolBox::SetPenColorSignal);
    bool seen = false;
    // The click below opens a modal dialog and does not return until it closes. The timer is
    // therefore queued first and fires inside the dialog's own event loop, where it can find the
    // dialog and dismiss it.
    QTimer::singleShot(0, this, [&seen] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog != nullptr) {
            QCOMPARE(dialog->currentColor(), QColor(Qt::red));
            // Choosing green before rejecting shows that a changed selection is dropped too, not
            // just an untouched one.
            dialog->setCurrentColor(Qt::green);
            dialog->reject();
        }
    });

    palette.ColorButton()->click();

    // Without this check the test would also pass if no colour dialog had opened.
    QVERIFY(seen);
    QCOMPARE(colors.size(), 0);
    QCOMPARE(palette.PenColor(), QColor(Qt::red));
}

void TestPaintToolBox::retranslateFollowsTheLanguage() {
    PaintToolBox palette(1, ToolKeys, nullptr, nullptr);
    // The palette was built in English, so the Japanese texts checked below can only appear once
    // RetranslateTexts has read the catalogue again.
    vask::TextCatalogue::Instance().SetLanguage(vask::TextCatalogue::Japanese);

    palette.RetranslateTexts();

    QCOMPARE(palette.ToolGroup()->button(PaintCore::PenTypeAreaSize)->text(), QStringLiteral("PaintResize ja"));
    // The labels are searched as a set, so the test does not depend on their order in the palette.
    const QList<QLabel*> labels = palette.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts.append(label->text());
    QVERIFY(texts.contains(QStringLiteral("不透明度")));
    QVERIFY(texts.contains(QStringLiteral("ペンカラー")));
}

void TestPaintToolBox::toolKeysComeFromTheShortcutEntries() {
    QVector<vask::ShortcutKeyEntry> table;
    for (int type = 0; type < PaintCore::PenTypeCount; ++type) {
        const application::PaintToolIds& row = application::PaintToolTable[type];
        table.append(vask::ShortcutKeyEntry(vask::ShortcutNoModifier, ToolKeys.at(type), *row.shortcutId,
                                            vask::ShortcutKeyEntry::PlainKey, QString::fromLatin1(row.captionKey),
                                            QStringLiteral("Space")));
    }
    // The loop appended one entry per type in type order, so a type is also a position here, and
    // this removes exactly the line tool's entry.
    table.removeAt(PaintCore::PenTypeLine);
    vask::PPrefInfo prefs;
    prefs.Init(QStringLiteral("PaintToolKeysTest"), {}, {}, QString(), table, {}, {});

    const QVector<int> withArea = application::PaintToolKeys(prefs, true);
    const QVector<int> withoutArea = application::PaintToolKeys(prefs, false);

    // A missing entry leaves a 0 in its place instead of shortening the list, so the later keys
    // stay at the position of their tool.
    QCOMPARE(withArea.size(), 12);
    QCOMPARE(withArea.at(PaintCore::PenTypePen), int(Qt::Key_P));
    QCOMPARE(withArea.at(PaintCore::PenTypeLine), 0);
    QCOMPARE(withArea.at(PaintCore::PenTypeAreaSize), int(Qt::Key_R));
    // The table still holds the entry for R; the false argument alone turns this key into 0, and
    // the key before it is kept.
    QCOMPARE(withoutArea.at(PaintCore::PenTypeAreaSize), 0);
    QCOMPARE(withoutArea.at(PaintCore::PenTypeStampTriangle), int(Qt::Key_A));
}

LUMO_TEST_MAIN(TestPaintToolBox)
#include "tst_paint_tool_box.moc"
