#pragma once

#include <QProgressDialog>

namespace vask {

// Progress dialog of a long job that runs on the GUI thread. Every step that moves the bar also
// lets timers, repaints and queued signals through, but holds back the user's input until the
// job returns to the event loop. It starts hidden, not cancelled, at 0 of 0..100; its owner shows
// and closes it.
class PProgressDialog : public QProgressDialog {
    Q_OBJECT

public:
    explicit PProgressDialog(bool noCancelButton, QWidget* parent = nullptr);

    // Sets the range, puts the bar at its minimum and repaints.
    void SetRangeAndProcess(int minimum, int maximum);

public slots:
    void OnSetValue(int value);
    void OnAddValue(int amount);
    void OnProgress();
    void OnTextChange(const QString& text);
};

} // namespace vask
