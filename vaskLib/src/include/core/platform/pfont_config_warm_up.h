#pragma once

#include <thread>

namespace vask {

// Reads the system's font configuration and font caches on a thread of its own, started before the
// application object is made: that takes a few milliseconds the first text the program measures
// would otherwise wait for, while making the application object mostly waits on the display and
// the session bus. Wait() (or the destructor) ends the thread; the toolkit then finds the
// configuration loaded. Where the toolkit reads no such configuration it does nothing.
class PFontConfigWarmUp {
public:
    PFontConfigWarmUp();
    ~PFontConfigWarmUp();
    PFontConfigWarmUp(const PFontConfigWarmUp&) = delete;
    PFontConfigWarmUp& operator=(const PFontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread thread;
};

} // namespace vask
