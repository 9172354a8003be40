#pragma once
// An application that notices when a window's frame has been painted and handed to the display:
// after the window has handled its expose event (the first frame) or an update request (every
// later repaint). The empty window and the character window measure through the same probe.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <ctime>

namespace duskarn::bench {

inline std::int64_t monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

class ProbedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint) ++paints_;
        const bool handled = QApplication::notify(receiver, event);
        if (type == QEvent::Expose) {
            if (auto* window = qobject_cast<QWindow*>(receiver); window && window->isExposed())
                ++frames_;
        } else if (type == QEvent::UpdateRequest && qobject_cast<QWidget*>(receiver)) {
            ++frames_;
        }
        return handled;
    }

    // Frames painted and widgets painted so far.
    int frames() const { return frames_; }
    int paints() const { return paints_; }

    // Runs events until one more frame is on the display; the round trip makes sure the display
    // has taken it.
    void waitForFrame() {
        const int before = frames_;
        while (frames_ == before) processEvents(QEventLoop::AllEvents);
        sync();
    }

private:
    int frames_ = 0;
    int paints_ = 0;
};

} // namespace duskarn::bench
