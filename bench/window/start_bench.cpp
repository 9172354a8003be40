// Start-up of the character window against an empty Qt window built the same way, and against
// that window with one edit field showing a text: the time from starting the process to its first
// frame on the display, and the peak memory until then. The programs start in turn, so that all
// see the same machine; the first start of each only warms the caches. Run it under an X display
// (scripts/bench.sh uses Xvfb).
//
// Usage: window_start_bench [RUNS]   (the programs are looked for beside this one)

#include "frame_probe.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using duskarn::bench::monotonicNanoseconds;

constexpr int kDefaultRuns = 20;
constexpr double kNanosecondsPerMillisecond = 1e6;
constexpr double kKibibytesPerMebibyte = 1024.0;

struct Start {
    double milliseconds;
    double peakMebibytes;
};

// Starts the program, waits for its first frame and its end.
Start startOnce(const std::string& program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(EXIT_FAILURE);
    const std::int64_t started = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::array<char, 64> line{};
    const ssize_t got = read(pipeFds[0], line.data(), line.size() - 1);
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show a frame\n", program.c_str());
        std::exit(EXIT_FAILURE);
    }
    const std::int64_t firstFrame = std::strtoll(line.data(), nullptr, 10);
    return {static_cast<double>(firstFrame - started) / kNanosecondsPerMillisecond,
            static_cast<double>(usage.ru_maxrss) / kKibibytesPerMebibyte};
}

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

void printRow(const char* what, const Spread& s, const char* unit) {
    std::printf("  %-36s median %7.2f %-3s (min %7.2f, max %7.2f)\n", what, s.median, unit, s.low,
                s.high);
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
    std::string folder(argv[0]);
    folder.erase(folder.find_last_of('/') + 1);
    struct Program {
        const char* name;
        std::string path;
        std::vector<double> milliseconds, peakMebibytes;
    };
    std::array<Program, 3> programs{{
        {"empty window", folder + "window_bench_empty", {}, {}},
        {"one text field", folder + "window_bench_text", {}, {}},
        {"character window", folder + "window_bench_character", {}, {}},
    }};
    Program& empty = programs[0];
    Program& text = programs[1];
    Program& character = programs[2];

    for (Program& p : programs) startOnce(p.path);
    for (int run = 0; run < runs; ++run) {
        for (Program& p : programs) {
            const Start s = startOnce(p.path);
            p.milliseconds.push_back(s.milliseconds);
            p.peakMebibytes.push_back(s.peakMebibytes);
        }
    }
    // Each run's programs started one after the other, so their ratio sees the same machine.
    auto ratios = [&](const std::vector<double>& of, const std::vector<double>& to) {
        std::vector<double> r;
        for (std::size_t i = 0; i < of.size(); ++i) r.push_back(of[i] / to[i]);
        return spreadOf(r);
    };

    std::printf("Start to first frame and peak memory, %d starts each, in turn:\n", runs);
    for (const Program& p : programs) {
        printRow((std::string(p.name) + ", start").c_str(), spreadOf(p.milliseconds), "ms");
        printRow((std::string(p.name) + ", peak memory").c_str(), spreadOf(p.peakMebibytes), "MiB");
    }
    printRow("start, character / empty", ratios(character.milliseconds, empty.milliseconds), "x");
    printRow("peak memory, character / empty", ratios(character.peakMebibytes, empty.peakMebibytes),
             "x");
    printRow("start, character / one text field", ratios(character.milliseconds, text.milliseconds),
             "x");
    printRow("peak memory, character / one text",
             ratios(character.peakMebibytes, text.peakMebibytes), "x");
    std::printf("  targets against the empty window: start 1.35x, peak memory 1.3x\n");
    return EXIT_SUCCESS;
}
