#include "common/event_queue.h"
#include "common/test_main.h"
#include "common/warning_recorder.h"
#include "core/widgets/pfiltering_combo_box.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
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

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// Records the keys pressed on the widget it watches.
class KeyRecorder : public QObject {
public:
    explicit KeyRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

// What owns a box sees its keys in one of two ways: an item view's delegate filters the box's
// events, a dialog gets the keys the box leaves.
class BoxOwner : public QWidget {
public:
    BoxOwner()
        : box(new vask::PFilteringComboBox({"1213", "12", "34"}, "", 20, false, false, this))
        , filtered(box) {}
    vask::PFilteringComboBox* box;
    KeyRecorder filtered;
    QList<int> left;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        left << event->key();
        event->accept();
    }
};

} // namespace

class TestFilteringComboBox : public QObject {
    Q_OBJECT

private slots:
    void initialTextFilters_data();
    void initialTextFilters();
    void typedTextFilters_data();
    void typedTextFilters();
    void pickedEntryDoesNotRefilter();
    void popupOpensOnlyOnMatchingText_data();
    void popupOpensOnlyOnMatchingText();
    void itemsChangedUnderTheText_data();
    void itemsChangedUnderTheText();
    void keysFasterThanTheListsLayout_data();
    void keysFasterThanTheListsLayout();
    void keysThatEndTheEdit_data();
    void keysThatEndTheEdit();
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

void TestFilteringComboBox::popupOpensOnlyOnMatchingText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shows");
    QTest::addColumn<QStringList>("popup");
    QTest::newRow("no entry holds the text") << "5" << 0 << QStringList{};
    QTest::newRow("a match, then none") << "15" << 1 << QStringList{};
    QTest::newRow("matches all along") << "12" << 1 << QStringList{"12"};
    QTest::newRow("none, then a match") << "x3" << 0 << QStringList{};
}

// The completion list filters before it shows: a key whose text no entry holds never flashes the
// previous text's list open (a popup that opens takes the keyboard grab and may take the window's
// activation with it).
void TestFilteringComboBox::popupOpensOnlyOnMatchingText() {
    QFETCH(QString, typed);
    QFETCH(int, shows);
    QFETCH(QStringList, popup);
    vask::PFilteringComboBox box({"12", "34"}, "", 20, false, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.activateWindow();
    box.setFocus();
    QAbstractItemView* list = box.completer()->popup();
    ShowCounter counter(list);
    for (const QChar key : typed) {
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : box.lineEdit(),
                        key.toLatin1());
        QCoreApplication::processEvents();
    }
    QCOMPARE(box.currentText(), typed);
    QCOMPARE(counter.shows, shows);
    QCOMPARE(list->isVisible(), !popup.isEmpty());
    QCOMPARE(PopupTexts(box), popup);
}

void TestFilteringComboBox::itemsChangedUnderTheText_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("popup");
    QTest::newRow("cleared and filled again") << "refill"
                                              << "ab" << QStringList{"ab", "xab"};
    QTest::newRow("current item removed") << "remove"
                                          << "cd" << QStringList{"cd"};
    QTest::newRow("cleared") << "clear"
                             << "" << QStringList{};
}

// The box rewrites its text when the item model changes under it (the current item goes); the
// completion list follows without the proxy losing track of the model's rows.
void TestFilteringComboBox::itemsChangedUnderTheText() {
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(QStringList, popup);
    vask::PFilteringComboBox box({"ab", "cd", "xab"}, "", 20, false, false);
    box.setCurrentIndex(0);
    lumotest::WarningRecorder warnings(QStringLiteral("QSortFilterProxyModel"));
    if (change == QLatin1String("refill")) {
        box.clear();
        box.addItems({"ab", "cd", "xab"});
        box.setCurrentIndex(box.findText(QStringLiteral("ab")));
    } else if (change == QLatin1String("remove")) {
        box.removeItem(0);
    } else {
        box.clear();
    }
    QCOMPARE(warnings.Messages(), QStringList());
    QCOMPARE(box.currentText(), text);
    QCOMPARE(PopupTexts(box), popup);
    QCOMPARE(box.FilterModel()->rowCount(), popup.size());
}

void TestFilteringComboBox::keysFasterThanTheListsLayout_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("popup");
    QTest::newRow("the list keeps its entry") << "2" << QStringList{"12"};
    QTest::newRow("the list changes") << "3" << QStringList{"13"};
}

// At typing speed the next key arrives before the list has laid out the last filter: showing the
// entry that matches then lays the list out from inside the change of its current entry.
void TestFilteringComboBox::keysFasterThanTheListsLayout() {
    QFETCH(QString, typed);
    QFETCH(QStringList, popup);
    vask::PFilteringComboBox box({"12", "34", "13"}, "", 20, false, false);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.activateWindow();
    box.setFocus();
    QAbstractItemView* list = box.completer()->popup();
    QTest::keyClick(box.lineEdit(), '1');
    QTRY_VERIFY(list->isVisible());
    QCoreApplication::processEvents();
    // The list's own handler runs first: when it has moved the current entry again, the entry it was
    // handed is gone.
    QStringList moved;
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
            [&](const QModelIndex& current, const QModelIndex&) {
                if (list->currentIndex() != current)
                    moved << current.data().toString();
            });
    for (const QChar key : typed)
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : box.lineEdit(),
                        key.toLatin1());
    QCOMPARE(box.currentText(), QStringLiteral("1") + typed);
    QCOMPARE(moved, QStringList());
    QCoreApplication::processEvents();
    QCOMPARE(PopupTexts(box), popup);
    // Nothing is highlighted once the list has settled.
    QTRY_VERIFY(!list->currentIndex().isValid());
}

void TestFilteringComboBox::keysThatEndTheEdit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("reached");
    const QList<int> none;
    const QList<int> returnKey{Qt::Key_Return};
    QTest::newRow("Return, list open") << "12" << returnKey << "12" << returnKey;
    QTest::newRow("Enter, list open") << "12" << QList<int>{Qt::Key_Enter} << "12" << QList<int>{Qt::Key_Enter};
    QTest::newRow("Down to an entry, Return")
        << "12" << QList<int>{Qt::Key_Down, Qt::Key_Return} << "1213" << returnKey;
    QTest::newRow("Return, no list") << "5" << returnKey << "5" << returnKey;
    QTest::newRow("Escape closes the list only") << "12" << QList<int>{Qt::Key_Escape} << "12" << none;
    QTest::newRow("second Escape") << "12" << QList<int>{Qt::Key_Escape, Qt::Key_Escape} << "12"
                                   << QList<int>{Qt::Key_Escape};
}

// Return ends the edit with the text the box shows, whether its list is open or not: the key reaches
// the box's owner once. Escape closes an open list first and reaches the owner only then.
void TestFilteringComboBox::keysThatEndTheEdit() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(QList<int>, reached);
    BoxOwner owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    owner.activateWindow();
    owner.box->setFocus();
    QWindow* window = owner.windowHandle();
    for (const QChar key : typed)
        QTest::keyClick(window, key.toLatin1());
    QAbstractItemView* list = owner.box->completer()->popup();
    QCOMPARE(list->isVisible(), typed == QLatin1String("12"));
    // A person is slower than the list's deferred layout.
    QVERIFY(lumotest::WaitForQueuedEvents());
    owner.filtered.keys.clear();
    owner.left.clear();
    for (const int key : keys)
        QTest::keyClick(window, Qt::Key(key));
    QCOMPARE(owner.box->currentText(), text);
    QVERIFY(!list->isVisible());
    QCOMPARE(owner.filtered.keys, reached);
    QCOMPARE(owner.left, reached);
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
