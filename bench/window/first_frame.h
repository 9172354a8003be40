#pragma once
// The child side of the start-up benchmark: shows a window, and once its first frame is on the
// display prints the monotonic clock in nanoseconds and ends the process at once. The launcher
// took the clock just before starting the process and reads the peak memory when it ends.

#include "frame_probe.h"

#include <cstdio>
#include <cstdlib>

namespace duskarn::bench {

inline int reportFirstFrame(ProbedApplication& app) {
    app.waitForFrame();
    std::printf("%lld\n", static_cast<long long>(monotonicNanoseconds()));
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace duskarn::bench
