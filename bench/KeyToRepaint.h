#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

// Key-to-repaint on a program's window: a remote key that arrives right
// behind a status broadcast (both queued to the GUI thread, as the JSON
// server's key and the core's status are), timed from the key until the
// window has handled both and painted, against the 16 ms of a frame. The
// widgets painted per key show repaints of values that did not change.
class KeyToRepaint
{
public:
    KeyToRepaint() = delete;

    static constexpr double frameMs = 16.0;

    struct Figures
    {
        std::vector<double> ms;
        long paints = 0;
    };

    // `count` keys, each behind the next of `statuses`; `keys` in turn, four
    // of each, so that a list scrolls down and back.
    template <typename Window, typename Status>
    static Figures behindBroadcasts(Window* window, const std::vector<Status>& statuses, int count,
                                    const std::vector<int>& keys)
    {
        PaintCounter counter(window);
        Figures figures;
        for (int n = 0; n < count; ++n) {
            const Status& status = statuses[size_t(n) % statuses.size()];
            const int key = keys[size_t(n / 4) % keys.size()];
            QMetaObject::invokeMethod(window, [window, &status] { window->systemStatusUpdated(status); },
                                      Qt::QueuedConnection);
            QElapsedTimer timer;
            timer.start();
            QMetaObject::invokeMethod(window, [window, key] { window->executeRemoteKeyPress(key, 0, QString()); },
                                      Qt::QueuedConnection);
            const long before = counter.paints;
            // The second pass takes the update requests the first one posted.
            QApplication::processEvents();
            QApplication::processEvents();
            figures.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            figures.paints += counter.paints - before;
        }
        return figures;
    }

    static void report(const char* what, Figures figures)
    {
        std::vector<double>& ms = figures.ms;
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        const double p50 = ms[ms.size() / 2];
        const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        std::printf("key behind a broadcast, %-34s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  "
                    "paints/key %5.1f  (%.0f ms: %s)\n",
                    what, ms.size(), p50, p99, ms.back(), double(figures.paints) / double(ms.size()), frameMs,
                    p99 < frameMs ? "met" : "MISSED");
    }

private:
    // Counts the paint events of one window's widgets.
    class PaintCounter : public QObject
    {
    public:
        explicit PaintCounter(QWidget* window) : window(window) { qApp->installEventFilter(this); }
        ~PaintCounter() override { qApp->removeEventFilter(this); }
        long paints = 0;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType()
                && static_cast<QWidget*>(watched)->window() == window)
                ++paints;
            return false;
        }

    private:
        QWidget* window;
    };
};
