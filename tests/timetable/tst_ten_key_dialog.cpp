// The ten-key pad over a real grid: its buttons clicked through the pad's graphics view at full and
// half size type exactly what the same keys typed on the keyboard do; the letter panel, the case
// switch and the scale; copy, cut and paste; where the stored arrangement puts the buttons; and the
// edit dialog's Reset and OK.

#include "app/defaults/application_texts.h"
#include "app/defaults/pref_keys.h"
#include "app/defaults/ten_key_defaults.h"
#include "common/test_main.h"
#include "timetable/ten_key_dialog.h"
#include "timetable/ten_key_edit_dialog.h"
#include "typing_test_support.h"

#include <QGraphicsView>
#include <QGridLayout>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

using namespace application;
using gridtest::TypingGrid;

namespace {

// The large button of a key token as the typing helpers write it; -1 for the small buttons.
int KeyButtonIndex(const QString& token) {
    // clang-format off
    static const QMap<QString, int> named = {
        {"Ent", 10}, {"Bs", 11}, {"Del", 12}, {"Up", 13}, {"Down", 14}, {"Left", 15}, {"Right", 16},
        {"F1", 17},  {"F2", 18}, {"F3", 19},  {"F4", 24}, {"F5", 25},   {"F6", 26},   {"F7", 27},
    };
    // clang-format on
    if (named.contains(token))
        return named.value(token);
    if (token.size() == 1 && token.at(0).isDigit())
        return token.at(0).digitValue();
    return -1;
}

QPushButton* PadButtonOf(const TenKeyDialog& pad, const QString& token) {
    const int index = KeyButtonIndex(token);
    if (index >= 0)
        return pad.KeyButton(index);
    const QChar character = token.at(0);
    if (character.isLetter())
        return pad.LetterButton(character.toLower().unicode() - 'a');
    return pad.SignButton(QStringLiteral("_#!?=").indexOf(character));
}

void ClickThroughView(const TenKeyDialog& pad, QWidget* button) {
    QTest::mouseClick(pad.View()->viewport(), Qt::LeftButton, Qt::NoModifier, pad.ViewportPointOf(button));
}

// What a user sees of the sheet after the keys: every column, the selection, the current cell and
// the commits made.
struct Outcome {
    QStringList columns;
    QString selection;
    QPoint current;
    int commits = 0;
};

Outcome OutcomeOf(const TypingGrid& grid, int commitsBefore) {
    Outcome outcome;
    for (int column = 0; column < grid.Document().ColumnCount(); ++column)
        outcome.columns.append(grid.Text(column));
    outcome.selection = grid.Selection();
    const QModelIndex current = grid.view->currentIndex();
    outcome.current = QPoint(current.column(), current.row());
    outcome.commits = gridtest::CommitCount() - commitsBefore;
    return outcome;
}

int FieldOf(const QString& name) {
    return name == QLatin1String("ACTION") ? vask::ActionFieldId : vask::CellFieldId;
}

void Prepare(const TypingGrid& grid, const QString& field, const QString& cells, int from, int to) {
    const int column = grid.Column(FieldOf(field));
    grid.Fill(column, cells);
    grid.Select(column, from, to);
}

} // namespace

class TestTenKeyDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void keyTextIsWhatTheKeyboardSends_data();
    void keyTextIsWhatTheKeyboardSends();
    void padKeyTypesAsTheRealKey_data();
    void padKeyTypesAsTheRealKey();
    void caseSwitchChangesLettersAndTheirText();
    void letterPanelFoldsAtAnyScale();
    void cutAndPasteThroughThePad();
    void storedArrangementPlacesTheButtons_data();
    void storedArrangementPlacesTheButtons();
    void editDialogResetStoresAtOnce();
    void editDialogOkStoresAWholeList();
};

void TestTenKeyDialog::initTestCase() {
    const QMap<QString, vask::PrefEntry> settings = {
        {AppTenKeyButtonPositions, {DefaultTenKeyButtonPositions(), QMetaType::QVariantList, true}},
        {AppTenKeyButtonTexts, {DefaultTenKeyButtonTexts(), QMetaType::QVariantList, false}},
        {QStringLiteral("AppIsAutoComplete"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppIsEnterToConfirmSpecificSymbol"), {false, QMetaType::Bool, true}},
        {QStringLiteral("AppAutosaveInterval"), {1000000, QMetaType::Int, true}},
    };
    gridtest::InitPreferences(QStringLiteral("TenKeyDialogTest"), gridtest::GridShortcuts(), settings);
    RegisterApplicationTexts();
    gridtest::InitTexts();
}

void TestTenKeyDialog::cleanup() {
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, DefaultTenKeyButtonPositions());
}

void TestTenKeyDialog::keyTextIsWhatTheKeyboardSends_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit") << int(Qt::Key_7) << QStringLiteral("7");
    QTest::newRow("sign") << int(Qt::Key_Underscore) << QStringLiteral("_");
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QStringLiteral("\r");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b");
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(0x7f));
    // The low bits of these codes are control characters a key never carries.
    QTest::newRow("Up") << int(Qt::Key_Up) << QString();
    QTest::newRow("F1") << int(Qt::Key_F1) << QString();
    QTest::newRow("F7") << int(Qt::Key_F7) << QString();
    QTest::newRow("command button") << int(Qt::Key_unknown) << QString();
}

void TestTenKeyDialog::keyTextIsWhatTheKeyboardSends() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QCOMPARE(TenKeyDialog::KeyText(key), text);
}

void TestTenKeyDialog::padKeyTypesAsTheRealKey_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("CELL 1 then 2, Enter")           << "CELL"   << ""          << 40 << 40 << "1 2 Ent"   << 100 << "40:12";
    QTest::newRow("CELL 1 then 2 still typed")      << "CELL"   << ""          << 40 << 40 << "1 2"       << 100 << "40:12";
    QTest::newRow("ACTION letters and a sign")      << "ACTION" << ""          << 40 << 40 << "a b _ Ent" << 100 << "40:ab_";
    QTest::newRow("ACTION every sign")              << "ACTION" << ""          << 40 << 40 << "# ! ? = Ent" << 100 << "40:#!?=";
    QTest::newRow("ACTION Enter keeps the run")     << "ACTION" << "40:A1"     << 40 << 43 << "Ent"       << 100 << "40:A1";
    QTest::newRow("ACTION Backspace shortens")      << "ACTION" << ""          << 40 << 40 << "a b Bs Ent" << 100 << "40:a";
    QTest::newRow("CELL Delete empties the run")    << "CELL"   << "40:7 41:8" << 40 << 41 << "Del"       << 100 << "";
    QTest::newRow("ACTION tick 1")                  << "ACTION" << ""          << 32 << 34 << "F1"        << 100 << "32:%1";
    QTest::newRow("ACTION tick 2")                  << "ACTION" << ""          << 32 << 34 << "F2"        << 100 << "32:%2";
    QTest::newRow("CELL null cell confirmed")       << "CELL"   << ""          << 32 << 34 << "F3 Ent"    << 100 << "32:%X";
    QTest::newRow("CELL increment")                 << "CELL"   << "30:5"      << 31 << 31 << "F4"        << 100 << "30:5 31:6";
    QTest::newRow("CELL decrement")                 << "CELL"   << "30:5"      << 31 << 31 << "F5"        << 100 << "30:5 31:4";
    QTest::newRow("CELL jump back to an entry")     << "CELL"   << "30:5 36:6" << 33 << 33 << "F6 7 Ent"  << 100 << "30:7 36:6";
    QTest::newRow("CELL jump on to an entry")       << "CELL"   << "30:5 36:6" << 33 << 33 << "F7 7 Ent"  << 100 << "30:5 36:7";
    QTest::newRow("arrows walk the grid")           << "CELL"   << ""          << 40 << 40 << "Down Down Right Up Left 3 Ent" << 100 << "41:3";
    QTest::newRow("half size: 1 then 2, Enter")     << "CELL"   << ""          << 40 << 40 << "1 2 Ent"   << 50  << "40:12";
    QTest::newRow("half size: letters and Enter")   << "ACTION" << ""          << 40 << 40 << "z y ? Ent" << 50  << "40:zy?";
    QTest::newRow("half size: arrows and a tick")   << "ACTION" << ""          << 40 << 40 << "Right Left Down F1" << 50 << "41:%1";
    // clang-format on
}

// Each row runs twice on a fresh sheet: once clicked on the pad, once typed; the sheets must agree.
void TestTenKeyDialog::padKeyTypesAsTheRealKey() {
    QFETCH(QString, field);
    QFETCH(QString, cells);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    const QStringList tokens = keys.split(QLatin1Char(' '));

    Outcome clicked;
    {
        TypingGrid grid;
        Prepare(grid, field, cells, from, to);
        TenKeyDialog pad(grid.view, nullptr);
        pad.ScaleSlider()->setValue(scale);
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        // The offscreen platform activates every window it shows; a window system asks the pad.
        QApplication::setActiveWindow(&grid.window);
        grid.view->setFocus(Qt::OtherFocusReason);
        const int commits = gridtest::CommitCount();
        for (const QString& token : tokens) {
            QPushButton* button = PadButtonOf(pad, token);
            QVERIFY2(button, qPrintable(token));
            ClickThroughView(pad, button);
        }
        // The grid never lost the focus to the pad, so nothing typed was finished early.
        QVERIFY(grid.view->hasFocus());
        clicked = OutcomeOf(grid, commits);
        QCOMPARE(grid.Text(grid.Column(FieldOf(field))), expected);
    }
    Outcome typed;
    {
        TypingGrid grid;
        Prepare(grid, field, cells, from, to);
        const int commits = gridtest::CommitCount();
        grid.Type(keys);
        typed = OutcomeOf(grid, commits);
    }
    QCOMPARE(clicked.columns, typed.columns);
    QCOMPARE(clicked.selection, typed.selection);
    QCOMPARE(clicked.current, typed.current);
    QCOMPARE(clicked.commits, typed.commits);
}

void TestTenKeyDialog::caseSwitchChangesLettersAndTheirText() {
    TypingGrid grid;
    Prepare(grid, QStringLiteral("ACTION"), QString(), 40, 40);
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    const auto iconImage = [&pad](QStyle::StandardPixmap kind) {
        return pad.style()->standardIcon(kind).pixmap(16).toImage();
    };
    QCOMPARE(pad.LetterButton(0)->text(), QStringLiteral("a"));
    QCOMPARE(pad.SwitchButton()->icon().pixmap(16).toImage(), iconImage(QStyle::SP_ArrowUp));

    ClickThroughView(pad, pad.LetterButton(1));
    ClickThroughView(pad, pad.SwitchButton());
    QVERIFY(pad.IsUpperCase());
    QCOMPARE(pad.LetterButton(25)->text(), QStringLiteral("Z"));
    QCOMPARE(pad.SwitchButton()->icon().pixmap(16).toImage(), iconImage(QStyle::SP_ArrowDown));
    ClickThroughView(pad, pad.LetterButton(1));
    ClickThroughView(pad, pad.SwitchButton());
    ClickThroughView(pad, pad.LetterButton(1));
    ClickThroughView(pad, pad.KeyButton(10));
    QCOMPARE(grid.Text(grid.Column(vask::ActionFieldId)), QStringLiteral("40:bBb"));
}

void TestTenKeyDialog::letterPanelFoldsAtAnyScale() {
    TypingGrid grid;
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    QVERIFY(pad.IsAlphabetOpen());
    const QSize open = pad.size();
    pad.AlphabetToggle()->click();
    const QSize folded = pad.size();
    QVERIFY(!pad.IsAlphabetOpen());
    QCOMPARE(folded.width(), open.width());
    QVERIFY(folded.height() < open.height());
    pad.AlphabetToggle()->click();
    QCOMPARE(pad.size(), open);

    pad.ScaleSlider()->setValue(80);
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.8), int(open.height() * 0.8)));
    ClickThroughView(pad, pad.AlphabetToggle());
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.8), int(folded.height() * 0.8)));
    pad.ScaleSlider()->setValue(60);
    QVERIFY(!pad.IsAlphabetOpen());
    QCOMPARE(pad.size(), QSize(int(open.width() * 0.6), int(folded.height() * 0.6)));
    QCOMPARE(pad.View()->size(), pad.size());
    QCOMPARE(pad.Scale(), 0.6);
}

void TestTenKeyDialog::cutAndPasteThroughThePad() {
    TypingGrid grid;
    const int column = grid.Column(vask::CellFieldId);
    grid.Fill(column, QStringLiteral("30:1 31:2 32:3"));
    grid.Select(column, 30, 32);
    TenKeyDialog pad(grid.view, nullptr);
    pad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pad));
    ClickThroughView(pad, pad.KeyButton(20));
    QCOMPARE(grid.Text(column), QStringLiteral("30:1 31:2 32:3"));
    ClickThroughView(pad, pad.KeyButton(21));
    QCOMPARE(grid.Text(column), QString());
    grid.Select(column, 40, 40);
    ClickThroughView(pad, pad.KeyButton(22));
    QCOMPARE(grid.Text(column), QStringLiteral("40:1 41:2 42:3"));
    grid.Select(column, 40, 42);
    ClickThroughView(pad, pad.KeyButton(20));
    grid.Select(column, 50, 50);
    ClickThroughView(pad, pad.KeyButton(22));
    QCOMPARE(grid.Text(column), QStringLiteral("40:1 41:2 42:3 50:1 51:2 52:3"));
}

void TestTenKeyDialog::storedArrangementPlacesTheButtons_data() {
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("cell");
    QVariantList moved = DefaultTenKeyButtonPositions();
    moved[1] = QPoint(5, 9);
    moved[2] = QPoint(28, 1);
    moved[3] = QString("3,1");
    QTest::newRow("moved button") << moved << 1 << QPoint(5, 9);
    QTest::newRow("cell past 27 stays at home") << moved << 2 << QPoint(1, 1);
    QTest::newRow("no point stays at home") << moved << 3 << QPoint(2, 1);
    QTest::newRow("short list keeps every default") << QVariantList{QPoint(3, 3)} << 0 << QPoint(1, 4);
}

void TestTenKeyDialog::storedArrangementPlacesTheButtons() {
    QFETCH(QVariantList, stored);
    QFETCH(int, index);
    QFETCH(QPoint, cell);
    vask::PPrefInfo::Instance().SetValue(AppTenKeyButtonPositions, stored);
    TypingGrid grid;
    TenKeyDialog pad(grid.view, nullptr);
    QPushButton* button = pad.KeyButton(index);
    auto* layout = qobject_cast<QGridLayout*>(button->parentWidget()->layout());
    QVERIFY(layout);
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    layout->getItemPosition(layout->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), cell);
    QCOMPARE(button->text(), vask::Tr(DefaultTenKeyButtonTexts().at(index).toString()));
}

void TestTenKeyDialog::editDialogResetStoresAtOnce() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    QVariantList moved = DefaultTenKeyButtonPositions();
    moved[0] = QPoint(6, 6);
    prefs.SetValue(AppTenKeyButtonPositions, moved);
    TenKeyEditDialog dialog;
    QCOMPARE(dialog.Positions().at(0), QPoint(6, 6));
    dialog.OnInitTenKeyClicked();
    QCOMPARE(dialog.Positions().at(0), QPoint(1, 4));
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), DefaultTenKeyButtonPositions());
    dialog.reject();
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), DefaultTenKeyButtonPositions());
}

void TestTenKeyDialog::editDialogOkStoresAWholeList() {
    vask::PPrefInfo& prefs = vask::PPrefInfo::Instance();
    prefs.SetValue(AppTenKeyButtonPositions, QVariantList{QPoint(3, 3), QPoint(40, 2)});
    TenKeyEditDialog dialog;
    QCOMPARE(dialog.Positions().size(), TenKeyButtonCount);
    dialog.OnOkButtonClicked();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(prefs.ListValue(AppTenKeyButtonPositions), DefaultTenKeyButtonPositions());
}

LUMO_TEST_MAIN(TestTenKeyDialog)
#include "tst_ten_key_dialog.moc"
