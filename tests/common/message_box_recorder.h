#pragma once

#include "core/base/pmessage_box.h"
#include "core/gui/pmodal_seams.h"

#include <QList>
#include <QStringList>

namespace lumotest {

// Any message box that no recorder expects fails the running test and is answered with its
// default button.
void InstallUnexpectedMessageBoxGuard();

// While alive, answers every message box with a fixed button and records the request.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int answer = vask::OkButton);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const QList<vask::MessageBoxRequest>& Requests() const { return requests; }
    int Count() const { return requests.size(); }
    // The last box's text, or "" when none was shown.
    QString LastText() const { return requests.isEmpty() ? QString() : requests.last().text; }
    QString LastTitle() const { return requests.isEmpty() ? QString() : requests.last().title; }
    void SetAnswer(int button) { answer = button; }

private:
    QList<vask::MessageBoxRequest> requests;
    int answer;
    vask::MessageBoxHandler previous;
};

// While alive, answers every file dialog with the queued answers in order (an empty list, i.e.
// cancel, once they run out) and records the requests.
class FileDialogAnswers {
public:
    explicit FileDialogAnswers(QList<QStringList> answers = {});
    ~FileDialogAnswers();
    FileDialogAnswers(const FileDialogAnswers&) = delete;
    FileDialogAnswers& operator=(const FileDialogAnswers&) = delete;

    void Push(const QStringList& answer) { answers.append(answer); }
    const QList<vask::FileDialogRequest>& Requests() const { return requests; }

private:
    QList<QStringList> answers;
    QList<vask::FileDialogRequest> requests;
    vask::FileDialogHandler previous;
};

} // namespace lumotest
