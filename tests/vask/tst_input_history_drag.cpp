/*
 * Drives a history editing dialog with synthetic mouse events and checks that dropping a row
 * elsewhere in the table moves it there. InstallHistory fills the preferences singleton before
 * Editor opens the dialog. Each data row gives a source row, a drop target and the expected order,
 * which is checked in the table and then, once OK is clicked, in the preferences.
 */
#include "common/test_main.h"
#include "core/dialogs/pinput_history_edit_dialog.h"
#include "core/dialogs/pinput_history_table_widget.h"
#include "core/prefs/pprefinfo.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>

// Reordering input-history rows with real drags. The offscreen platform ends every drag at once,
// so CTest runs this one on the minimal platform, whose drag follows the mouse like a desktop's.

using namespace vask;

namespace {

const QString Notes = QStringLiteral("InputHistoryTstNotes");

// The first Init runs before DataDir() is asked for the folder, so an app.ini kept from an earlier
// run is gone by the time the second Init registers the type.
void InstallHistory(const QStringList& notes) {
    QMap<QString, InputHistory> types;
    types.insert(Notes, InputHistory{{}, QStringLiteral("TstNotesLabel"), 40, true});
    PPrefInfo& prefs = PPrefInfo::Instance();
    prefs.Init(QStringLiteral("InputHistoryDragTests"), {}, {}, QString(), {}, {}, {});
    QFile::remove(prefs.DataDir() + QStringLiteral("/app.ini"));
    prefs.Init(QStringLiteral("InputHistoryDragTests"), {}, {}, QString(), {}, types, {});
    prefs.SetInputHistory(Notes, notes);
}

struct Editor {
    Editor()
        : dialog(nullptr) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        table = dialog.findChild<PInputHistoryTableWidget*>();
        QVERIFY(table);
    }

    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            rows << table->item(row, 0)->text();
        }
        return rows;
    }

    QPoint RowCentre(int row) const { return table->visualItemRect(table->item(row, 0)).center(); }

    // Presses the left button on a row, drags it over a point of the viewport and lets go there.
    // The drag runs its own event loop, so the rest of the gesture is played from inside it.
    void DragRow(int row, const QPoint& target) {
        QWidget* viewport = table->viewport();
        const QPoint start = RowCentre(row);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        // sendEvent delivers at once instead of queueing. The buttons argument is the state after
        // the event, so moves pass LeftButton and the release passes NoButton.
        auto send = [viewport](QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
            QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        bool finished = false;
        // Queued before the moves below, because the move that starts the drag returns only when
        // the drag is over; a release sent after it would come too late to end it.
        QTimer::singleShot(0, viewport, [&] {
            send(QEvent::MouseMove, target, Qt::LeftButton);
            send(QEvent::MouseMove, target, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, target, Qt::NoButton);
            finished = true;
        });
        // With a start distance of 10, the pointer goes 14 pixels down and then 15. Two moves are
        // needed: Qt's item views enter the dragging state on one and start the drag on the next.
        const QPoint away = start + QPoint(0, QApplication::startDragDistance() + 4);
        send(QEvent::MouseMove, away, Qt::LeftButton);
        send(QEvent::MouseMove, away + QPoint(0, 1), Qt::LeftButton);
        QTRY_VERIFY(finished);
        QCoreApplication::processEvents();
    }

    PInputHistoryEditDialog dialog;
    PInputHistoryTableWidget* table = nullptr;
};

} // namespace

class TestInputHistoryDrag : public QObject {
    Q_OBJECT

private slots:
    void dragReordersRows_data();
    void dragReordersRows();
};

void TestInputHistoryDrag::dragReordersRows_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto"); // -1 = below the last row
    QTest::addColumn<QStringList>("rows");
    // The moved row takes the index of the row it is dropped on: 0 onto 2 leaves A last, 2 onto 0
    // pushes A and B down.
    QTest::newRow("row 0 onto row 2") << 0 << 2 << QStringList{"B", "C", "A"};
    QTest::newRow("row 2 onto row 0") << 2 << 0 << QStringList{"C", "A", "B"};
    QTest::newRow("row 0 onto row 1") << 0 << 1 << QStringList{"B", "A", "C"};
    QTest::newRow("row 0 below the last row") << 0 << -1 << QStringList{"B", "C", "A"};
}

void TestInputHistoryDrag::dragReordersRows() {
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(QStringList, rows);
    InstallHistory({"A", "B", "C"});
    Editor editor;

    // For -1 the point keeps the column's x but lies 5 pixels above the viewport's bottom edge,
    // past the three rows.
    const QPoint target =
        onto >= 0 ? editor.RowCentre(onto) : QPoint(editor.RowCentre(2).x(), editor.table->viewport()->height() - 5);
    editor.DragRow(from, target);

    QCOMPARE(editor.Rows(), rows);
    // The moved row is the current one.
    QCOMPARE(editor.table->item(editor.table->currentRow(), 0)->text(), QStringList({"A", "B", "C"}).at(from));
    for (QPushButton* button : editor.dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("OK")) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    QCOMPARE(PPrefInfo::Instance().InputHistory(Notes), rows);
}

LUMO_TEST_MAIN(TestInputHistoryDrag)
#include "tst_input_history_drag.moc"
