#pragma once

#include "ui/u_MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// What the meter test board's screen benchmarks share: GUI-thread time of
// one status broadcast, and the figures against the 66.7 ms of a broadcast
// at 15 a second.
class PazzikGuiTiming
{
public:
    PazzikGuiTiming() = delete;

    static constexpr double budgetMs = 1000.0 / 15;

    // Milliseconds from a broadcast to the page having handled it and the
    // events it posted (painting included).
    static double timedBroadcast(u_MainWindow* window, const PazzikStatus& status)
    {
        QElapsedTimer timer;
        timer.start();
        window->systemStatusUpdated(status);
        QApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // p50, p99 and the worst of `ms` against the budget, on one line.
    static void report(const char* what, std::vector<double> ms)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        const double p50 = ms[ms.size() / 2];
        const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        std::printf("%-44s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (budget %.1f ms: %s)\n", what,
                    ms.size(), p50, p99, ms.back(), budgetMs, p99 < budgetMs ? "met" : "MISSED");
    }
};
