#pragma once

#include <cstdio>

// One machine-readable line per figure, which bench/run_all.sh gathers into its summary table:
//   FIGURE|figure|value|unit|bound name|bound value|target|ok or MISSED
// The bound is measured in the same run; the target says what the figure must meet.
namespace benchsummary {

inline void Figure(const char* figure, double value, const char* unit, const char* boundName, double bound,
                   const char* target, bool ok) {
    std::printf("FIGURE|%s|%.3f|%s|%s|%.3f|%s|%s\n", figure, value, unit, boundName, bound, target,
                ok ? "ok" : "MISSED");
    std::fflush(stdout);
}

// A figure that may take at most `factor` times its bound.
inline bool Ratio(const char* figure, double value, const char* unit, const char* boundName, double bound,
                  double factor) {
    char target[64];
    std::snprintf(target, sizeof target, "<= %.4gx the bound", factor);
    const bool ok = bound > 0 && value <= factor * bound;
    Figure(figure, value, unit, boundName, bound, target, ok);
    return ok;
}

// A figure with a fixed limit, printed beside a bound of the same run for scale.
inline bool Below(const char* figure, double value, const char* unit, const char* boundName, double bound,
                  double limit) {
    char target[64];
    std::snprintf(target, sizeof target, "< %.4g %s", limit, unit);
    const bool ok = value < limit;
    Figure(figure, value, unit, boundName, bound, target, ok);
    return ok;
}

} // namespace benchsummary
