// A player's click on the character window until its result is on the display: the click, the
// rule with its cascade, the mirror onto the widgets, the repaint and the display's round trip.
// Two clicks: a "+" press (Strength), and the heaviest one, releasing one of two held traits with
// three tags held (the race rule runs three times, nested). Run it under an X display
// (scripts/bench.sh uses Xvfb).
//
// Usage: window_click_bench [SAMPLES]

#include "application.h"
#include "frame_probe.h"
#include "main_window.h"

#include <QAbstractButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using duskarn::bench::monotonicNanoseconds;
using duskarn::bench::ProbedApplication;

constexpr int kDefaultSamples = 500;
constexpr double kNanosecondsPerMillisecond = 1e6;

struct Timing {
    std::vector<double> milliseconds;
    std::vector<int> paints;
};

class Clicker {
public:
    Clicker(ProbedApplication& app, QWidget& window) : app_(app), window_(window) {}

    // Clicks the control and waits until the result is on the display.
    void click(const char* control) {
        window_.findChild<QAbstractButton*>(QString::fromLatin1(control))->click();
        app_.waitForFrame();
    }

    // Times `control`'s click after `prepare` has set the sheet up for it.
    Timing time(int samples, const std::function<void()>& prepare, const char* control) {
        Timing timing;
        for (int i = 0; i < samples; ++i) {
            prepare();
            const int paintsBefore = app_.paints();
            const std::int64_t start = monotonicNanoseconds();
            click(control);
            const std::int64_t end = monotonicNanoseconds();
            timing.milliseconds.push_back(static_cast<double>(end - start) /
                                          kNanosecondsPerMillisecond);
            timing.paints.push_back(app_.paints() - paintsBefore);
        }
        return timing;
    }

private:
    ProbedApplication& app_;
    QWidget& window_;
};

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void report(const char* what, const Timing& t, double targetMilliseconds) {
    constexpr double kLowQuartile = 0.25, kMedian = 0.5, kHighQuartile = 0.75, kP99 = 0.99;
    const auto [fewest, most] = std::minmax_element(t.paints.begin(), t.paints.end());
    std::printf("  %-38s median %.3f ms (quartiles %.3f..%.3f, p99 %.3f, max %.3f; target %.0f "
                "ms); widgets repainted %d..%d\n",
                what, percentile(t.milliseconds, kMedian), percentile(t.milliseconds, kLowQuartile),
                percentile(t.milliseconds, kHighQuartile), percentile(t.milliseconds, kP99),
                percentile(t.milliseconds, 1.0), targetMilliseconds, *fewest, *most);
}

} // namespace

int main(int argc, char* argv[]) {
    const int samples = argc > 1 ? std::atoi(argv[1]) : kDefaultSamples;
    ProbedApplication app(argc, argv);
    duskarn::app::setUpApplication(app);
    duskarn::app::MainWindow window;
    window.show();
    app.waitForFrame();
    Clicker clicker(app, window);

    // "+" beside Strength; the "-" after it restores the sheet.
    const Timing plus = clicker.time(
        samples, [&] { clicker.click("Button8"); }, "Button1");

    // Two plain traits ("Egykezes", "Gyorstüzelő") and three tags held; releasing "Egykezes"
    // returns the sheet to the race's start, ready for the next sample.
    const auto holdTwoTraitsAndThreeTags = [&] {
        for (const char* box : {"CheckBox23", "CheckBox27", "CheckBox1", "CheckBox2", "CheckBox3"})
            clicker.click(box);
    };
    const Timing heaviest = clicker.time(samples, holdTwoTraitsAndThreeTags, "CheckBox23");

    constexpr double kPlusTarget = 2, kHeaviestTarget = 5;
    std::printf("A click until its result is on the display, %d samples each:\n", samples);
    report("\"+\" press (Strength)", plus, kPlusTarget);
    report("release a trait (2 traits, 3 tags held)", heaviest, kHeaviestTarget);
    return EXIT_SUCCESS;
}
