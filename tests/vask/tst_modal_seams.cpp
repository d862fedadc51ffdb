/*
 * Checks the scoped objects that answer message boxes and file dialogs in place of a user and keep
 * a record of the requests. The newest living recorder gets the message, and the one around it
 * takes over again when it ends.
 */
#include "common/message_box_recorder.h"
#include "common/test_main.h"
#include "core/base/pmessage_box.h"
#include "core/gui/pmodal_seams.h"

class TestModalSeams : public QObject {
    Q_OBJECT

private slots:
    void recorderAnswersAndRestores();
    void fileAnswersRunOutToCancel();
};

void TestModalSeams::recorderAnswersAndRestores() {
    {
        lumotest::MessageBoxRecorder outer(vask::YesButton);
        {
            lumotest::MessageBoxRecorder inner(vask::NoButtonAnswer);
            vask::MessageBoxRequest request;
            request.title = QStringLiteral("t");
            request.text = QStringLiteral("x");
            request.buttons = vask::YesButton | vask::NoButtonAnswer;
            QCOMPARE(vask::ShowMessageBox(request), int(vask::NoButtonAnswer));
            QCOMPARE(inner.Count(), 1);
            QCOMPARE(inner.LastText(), QStringLiteral("x"));
        }
        vask::ShowMessage(vask::MessageIcon::Warning, QStringLiteral("t"), QStringLiteral("y"));
        // A count of 1 shows that the box answered by the inner recorder was not counted here as
        // well.
        QCOMPARE(outer.Count(), 1);
        QCOMPARE(outer.LastText(), QStringLiteral("y"));
    }
}

void TestModalSeams::fileAnswersRunOutToCancel() {
    // One answer is supplied for two requests: the second gets an empty list, as from a cancelled
    // dialog, yet is still recorded.
    lumotest::FileDialogAnswers answers({{QStringLiteral("/tmp/a.lumo")}});
    vask::FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    QCOMPARE(vask::ShowFileDialog(request), QStringList{QStringLiteral("/tmp/a.lumo")});
    QVERIFY(vask::ShowFileDialog(request).isEmpty());
    QCOMPARE(answers.Requests().size(), 2);
}

LUMO_TEST_MAIN(TestModalSeams)
#include "tst_modal_seams.moc"
