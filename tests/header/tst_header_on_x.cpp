// The header where focus moves between real windows (a virtual X server): what only shows when a
// dialog takes the focus from an open editor.

#include "common/event_queue.h"
#include "common/test_main.h"
#include "header/direction_text_edit.h"
#include "header_test_support.h"

#include <QLineEdit>

using headertest::FreshSheet;
using headertest::ShownHeader;
using headertest::UndoDepth;

class TestHeaderOnX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { headertest::InitApplication(); }
    void pasteUrlKeepsTheDirectionEditOpen();
};

// The URL dialog takes the focus from the direction editor; the edit goes on with the link in it.
void TestHeaderOnX::pasteUrlKeepsTheDirectionEditOpen() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    FreshSheet sheet;
    sheet.Document().SetDirection(QStringLiteral("*a"));
    ShownHeader header;
    QVERIFY(header.active);
    auto* direction = qobject_cast<application::DirectionTextEdit*>(header.OpenEditor(3, 0));
    QVERIFY(direction != nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), direction);
    bool answered = false;
    headertest::AnswerModal([&answered](QWidget* dialog) {
        auto* line = dialog->findChild<QLineEdit*>();
        QPushButton* ok = headertest::ButtonWithText(dialog, QStringLiteral("OK"));
        if (line == nullptr || ok == nullptr || !dialog->isActiveWindow())
            return false;
        line->setText(QStringLiteral("u"));
        ok->click();
        answered = true;
        return true;
    });
    direction->OnContextMenuPasteURL();
    QVERIFY(answered);
    // What the dialog's closing queued (the focus and activation changes) has run.
    QVERIFY(lumotest::WaitForQueuedEvents());
    QCOMPARE(headertest::OpenCellEditor(header.view), direction);
    QCOMPARE(direction->toPlainText(), QStringLiteral("*a@url<u>"));
    QCOMPARE(UndoDepth(), 0);
    // The edit ends as the view ends any: its delegate writes the editor's text.
    QVERIFY(QMetaObject::invokeMethod(&header.view, "commitData", Q_ARG(QWidget*, direction)));
    QCOMPARE(sheet.Document().Direction(), QStringLiteral("*a@url<u>"));
    QCOMPARE(UndoDepth(), 1);
}

LUMO_TEST_MAIN(TestHeaderOnX)
#include "tst_header_on_x.moc"
