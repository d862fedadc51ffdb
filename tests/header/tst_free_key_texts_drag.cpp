// Moving free-text rows with real drags. The offscreen platform ends every drag at once, so CTest
// runs this one on the minimal platform, whose drag follows the mouse like a desktop's.

#include "common/test_main.h"
#include "header/free_key_texts_edit_dialog.h"
#include "sheet_dialog_test_support.h"

#include <QTimer>

using application::FreeKeyTextsEditDialog;
using Texts = vask::LumoDocument::FreeTexts;

namespace {

Texts Numbered(int count) {
    Texts texts;
    for (int i = 0; i < count; ++i)
        texts.append({QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i)});
    return texts;
}

// The rows as "key=value".
QStringList Rows(QTableWidget* table) {
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* key = table->item(row, 0);
        const QTableWidgetItem* value = table->item(row, 1);
        rows.append((key != nullptr ? key->text() : QStringLiteral("?")) + QLatin1Char('=') +
                    (value != nullptr ? value->text() : QStringLiteral("?")));
    }
    return rows;
}

QStringList Pairs(const QList<int>& order) {
    QStringList rows;
    for (int i : order)
        rows.append(QStringLiteral("k%1=v%1").arg(i));
    return rows;
}

struct Editor {
    explicit Editor(const Texts& texts) {
        application::CurrentDocument()->SetFreeKeyTexts(texts);
        application::CurrentDocument()->SetModified(false);
        dialog = std::make_unique<FreeKeyTextsEditDialog>(nullptr);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ready = QTest::qWaitForWindowExposed(dialog.get()) && QTest::qWaitForWindowActive(dialog.get());
        table = dialog->Table();
    }

    QPoint RowCentre(int row) const { return table->visualItemRect(table->item(row, 0)).center(); }
    QPoint BelowTheLastRow() const { return {RowCentre(0).x(), table->viewport()->height() - 5}; }

    // Presses the left button on a row, drags it over a point of the viewport and lets go there.
    // The drag runs its own event loop, so the rest of the gesture is played from inside it.
    void DragRow(int row, const QPoint& target) {
        QWidget* viewport = table->viewport();
        const QPoint start = RowCentre(row);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        auto send = [viewport](QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
            QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        bool finished = false;
        QTimer::singleShot(0, viewport, [&] {
            send(QEvent::MouseMove, target, Qt::LeftButton);
            send(QEvent::MouseMove, target, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, target, Qt::NoButton);
            finished = true;
        });
        const QPoint away = start + QPoint(0, QApplication::startDragDistance() + 4);
        send(QEvent::MouseMove, away, Qt::LeftButton);
        send(QEvent::MouseMove, away + QPoint(0, 1), Qt::LeftButton);
        QTRY_VERIFY(finished);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<FreeKeyTextsEditDialog> dialog;
    QTableWidget* table = nullptr;
    bool ready = false;
};

} // namespace

class TestFreeKeyTextsDrag : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void init() { application::DocumentHolder::ResetDocument(); }

    void dragMovesOneRow_data();
    void dragMovesOneRow();
    void singleRowCannotBeDragged();
};

// The dragged row moves with its value and stays the current row; no row is lost or doubled, and
// OK stores the new order.
void TestFreeKeyTextsDrag::dragMovesOneRow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto"); // -1 = below the last row
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("down lands after the target") << 0 << 2 << QList<int>{1, 2, 0, 3};
    QTest::newRow("up lands before the target") << 3 << 1 << QList<int>{0, 3, 1, 2};
    QTest::newRow("onto the next row") << 1 << 2 << QList<int>{0, 2, 1, 3};
    QTest::newRow("below the last row goes to the end") << 1 << -1 << QList<int>{0, 2, 3, 1};
    QTest::newRow("onto itself keeps the order") << 2 << 2 << QList<int>{0, 1, 2, 3};
}

void TestFreeKeyTextsDrag::dragMovesOneRow() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QList<int>, order);
    Editor editor(Numbered(4));
    QVERIFY(editor.ready);

    editor.DragRow(from, onto >= 0 ? editor.RowCentre(onto) : editor.BelowTheLastRow());

    QCOMPARE(Rows(editor.table), Pairs(order));
    QCOMPARE(editor.table->currentRow(), order.indexOf(from));
    headertest::ClickButton(editor.dialog.get(), QStringLiteral("OK"));
    Texts expected;
    for (int i : order)
        expected.append(Numbered(4).at(i));
    QCOMPARE(application::CurrentDocument()->FreeKeyTexts(), expected);
    QCOMPARE(application::CurrentDocument()->IsModified(), order != QList<int>({0, 1, 2, 3}));
}

void TestFreeKeyTextsDrag::singleRowCannotBeDragged() {
    Editor editor(Numbered(1));
    QVERIFY(editor.ready);
    editor.DragRow(0, editor.BelowTheLastRow());
    QCOMPARE(Rows(editor.table), Pairs({0}));
    headertest::ClickButton(editor.dialog.get(), QStringLiteral("OK"));
    QCOMPARE(application::CurrentDocument()->FreeKeyTexts(), Numbered(1));
    QVERIFY(!application::CurrentDocument()->IsModified());
}

LUMO_TEST_MAIN(TestFreeKeyTextsDrag)
#include "tst_free_key_texts_drag.moc"
