/*
 * Answers the message boxes and file dialogs of the code under test through its replaceable
 * handlers, so that no test waits for a user. The recorders put their handler in place on
 * construction and the earlier one back on destruction, so nested ones must end in reverse order.
 */
#include "common/message_box_recorder.h"

#include <QtTest>

namespace lumotest {

void InstallUnexpectedMessageBoxGuard() {
    vask::SetMessageBoxHandler([](const vask::MessageBoxRequest& request) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected message box: %1 / %2").arg(request.title, request.text)),
                     __FILE__, __LINE__);
        return request.defaultButton != vask::NoButton ? request.defaultButton : int(vask::CancelButton);
    });
    vask::SetFileDialogHandler([](const vask::FileDialogRequest& request) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file dialog: %1").arg(request.caption)), __FILE__, __LINE__);
        return QStringList();
    });
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : answer(answer) {
    previous = vask::SetMessageBoxHandler([this](const vask::MessageBoxRequest& request) {
        requests.append(request);
        // Read when the box is shown, so SetAnswer affects later boxes; "this->" is needed because
        // the constructor's parameter hides the member.
        return this->answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    vask::SetMessageBoxHandler(std::move(previous));
}

FileDialogAnswers::FileDialogAnswers(QList<QStringList> answers)
    : answers(std::move(answers)) {
    previous = vask::SetFileDialogHandler([this](const vask::FileDialogRequest& request) {
        requests.append(request);
        return this->answers.isEmpty() ? QStringList() : this->answers.takeFirst();
    });
}

FileDialogAnswers::~FileDialogAnswers() {
    vask::SetFileDialogHandler(std::move(previous));
}

} // namespace lumotest
