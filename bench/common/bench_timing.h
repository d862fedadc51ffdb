#pragma once

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace benchtiming {

// The machine is shared with builds: CPU time of this thread, not the wall clock.
inline double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median of `runs` measured steps; prepare runs before each step and is not counted.
inline double MedianMs(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const double begin = CpuMs();
        work();
        times.push_back(CpuMs() - begin);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace benchtiming
