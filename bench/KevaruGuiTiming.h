#pragma once

#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

// What the field tester's screen benchmarks share: the main window as the
// unit shows it, GUI-thread time of one status broadcast, and the figures
// against the 66.7 ms of a broadcast at 15 a second.
class KevaruGuiTiming
{
public:
    KevaruGuiTiming() = delete;

    static constexpr double budgetMs = 1000.0 / 15;

    // The field tester's main window, 1024x600, shown (offscreen).
    static u_MainWindow* openMainWindow()
    {
        KevaruMetaTypes::registerAll();
        u_MainWindow* window = u_MainWindow::getInstance();
        window->initialize();
        window->resize(1024, 600);
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Milliseconds from a broadcast to the page having handled it and the
    // events it posted (painting included).
    static double timedBroadcast(u_MainWindow* window, const KevaruStatus& status)
    {
        QElapsedTimer timer;
        timer.start();
        window->systemStatusUpdated(status);
        QApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // p50, p99 and the worst of `ms` against the budget, on one line.
    static void report(const QString& what, std::vector<double> ms)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        const double p50 = ms[ms.size() / 2];
        const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        std::printf("%-42s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (budget %.1f ms: %s)\n",
                    qPrintable(what), ms.size(), p50, p99, ms.back(), budgetMs, p99 < budgetMs ? "met" : "MISSED");
    }
};
