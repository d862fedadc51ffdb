#pragma once

#include <QFont>
#include <QVector>

#include <thread>

namespace vask {

// Does on a thread of its own, while the first window is being built, two things of the toolkit
// that the window's first picture and first text would otherwise wait for: loading Qt's image
// plug-ins (the first image read asks every one of them, even for Qt's own PNG reader) and filling
// Qt's font database with the given fonts' fallbacks. Both are kept for the whole process; the font
// engines the thread loads stay its own. Needs the application object; the destructor waits for
// the thread.
class PFirstWindowWarmUp {
public:
    explicit PFirstWindowWarmUp(QVector<QFont> fonts);
    ~PFirstWindowWarmUp();
    PFirstWindowWarmUp(const PFirstWindowWarmUp&) = delete;
    PFirstWindowWarmUp& operator=(const PFirstWindowWarmUp&) = delete;

private:
    std::thread thread;
};

} // namespace vask
