#include "common/test_main.h"
#include "core/widgets/pfiltering_combo_box.h"

#include <QSortFilterProxyModel>

namespace {

QStringList PopupTexts(vask::PFilteringComboBox& box) {
    QStringList texts;
    QAbstractItemModel* model = box.completer()->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, 0).data().toString();
    }
    return texts;
}

QStringList DropDownTexts(vask::PFilteringComboBox& box) {
    QStringList texts;
    for (int row = 0; row < box.view()->model()->rowCount(); ++row) {
        texts << box.view()->model()->index(row, 0).data().toString();
    }
    return texts;
}

} // namespace

class TestFilteringComboBox : public QObject {
    Q_OBJECT

private slots:
    void initialTextFilters_data();
    void initialTextFilters();
    void typedTextFilters_data();
    void typedTextFilters();
    void pickedEntryDoesNotRefilter();
    void lengthAndWidth();
};

void TestFilteringComboBox::initialTextFilters_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("popup");
    const QStringList abc{"Abc", "xab", "cd"};
    QTest::newRow("ab ignores case") << abc << "ab" << QStringList{"Abc", "xab"};
    QTest::newRow("empty text lists all") << abc << "" << abc;
    QTest::newRow("text equal to the first item") << abc << "Abc" << QStringList{"Abc"};
    QTest::newRow("no match") << abc << "zz" << QStringList{};
    const QStringList marks{"f(x)", "a[1]", "a.c", "abc", "x*y", "xxy"};
    QTest::newRow("open parenthesis is literal") << marks << "f(" << QStringList{"f(x)"};
    QTest::newRow("open bracket is literal") << marks << "[" << QStringList{"a[1]"};
    QTest::newRow("dot matches only a dot") << marks << "a.c" << QStringList{"a.c"};
    QTest::newRow("star is literal") << marks << "x*" << QStringList{"x*y"};
    QTest::newRow("backslash is literal") << QStringList{"a\\b", "ab"} << "\\" << QStringList{"a\\b"};
    QTest::newRow("wide characters") << QStringList{"第1話", "第2話", "予告"} << "話" << QStringList{"第1話", "第2話"};
}

void TestFilteringComboBox::initialTextFilters() {
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(QStringList, popup);
    vask::PFilteringComboBox box(items, text, 20, true, false);
    QCOMPARE(box.currentText(), text);
    QCOMPARE(PopupTexts(box), popup);
    QCOMPARE(DropDownTexts(box), items);
}

void TestFilteringComboBox::typedTextFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("popup");
    QTest::newRow("ab") << "ab" << QStringList{"Abc", "xab"};
    QTest::newRow("C upper case") << "C" << QStringList{"Abc", "cd", "(c)"};
    QTest::newRow("parenthesis") << "(" << QStringList{"(c)"};
    QTest::newRow("dot") << "." << QStringList{};
}

void TestFilteringComboBox::typedTextFilters() {
    QFETCH(QString, typed);
    QFETCH(QStringList, popup);
    vask::PFilteringComboBox box({"Abc", "xab", "cd", "(c)"}, "", 20, false, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    QTest::keyClicks(box.lineEdit(), typed);
    QCOMPARE(box.currentText(), typed);
    QCOMPARE(PopupTexts(box), popup);
    QCOMPARE(DropDownTexts(box).size(), 4);
}

void TestFilteringComboBox::pickedEntryDoesNotRefilter() {
    vask::PFilteringComboBox box({"Abc", "xab", "cd"}, "", 20, false, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.activateWindow();
    box.setFocus();
    QTest::keyClicks(box.lineEdit(), "ab");
    QAbstractItemView* popup = box.completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    // A person is slower than the popup's deferred layout, which clears the highlight.
    QCoreApplication::processEvents();
    QVERIFY(!popup->currentIndex().isValid());
    // Moving down in the popup writes the entry into the line edit; the list stays as it was.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("Abc"));
    QCOMPARE(PopupTexts(box), (QStringList{"Abc", "xab"}));
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("xab"));
    QCOMPARE(PopupTexts(box), (QStringList{"Abc", "xab"}));
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(box.currentText(), QStringLiteral("xab"));
    // After the pick, typing filters again.
    QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
    QCOMPARE(PopupTexts(box), (QStringList{"xab"}));
}

void TestFilteringComboBox::lengthAndWidth() {
    vask::PFilteringComboBox narrow({}, "", 4, false, true);
    vask::PFilteringComboBox wide({}, "", 40, false, true);
    vask::PFilteringComboBox free({}, "", 4, true, false);
    QCOMPARE(narrow.lineEdit()->maxLength(), 4);
    QCOMPARE(narrow.minimumWidth(), narrow.maximumWidth());
    QVERIFY(wide.width() > narrow.width());
    QVERIFY(free.minimumWidth() != free.maximumWidth());
    QVERIFY(free.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!narrow.testAttribute(Qt::WA_InputMethodEnabled));
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    narrow.setFocus();
    QTest::keyClicks(narrow.lineEdit(), "abcdef");
    QCOMPARE(narrow.currentText(), QStringLiteral("abcd"));
}

LUMO_TEST_MAIN(TestFilteringComboBox)
#include "tst_filtering_combo_box.moc"
