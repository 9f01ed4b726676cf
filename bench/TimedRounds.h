#pragma once

// A job timed round by round with a monotonic timer: mean, median and 99th
// percentile in microseconds.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

struct TimedRounds
{
    double mean = 0;
    double p50 = 0;
    double p99 = 0;

    static TimedRounds of(int rounds, const std::function<void()>& job)
    {
        std::vector<double> us;
        us.reserve(size_t(rounds));
        QElapsedTimer timer;
        for (int i = 0; i < rounds; ++i) {
            timer.start();
            job();
            us.push_back(double(timer.nsecsElapsed()) / 1e3);
        }
        TimedRounds r;
        for (double v : us)
            r.mean += v;
        r.mean /= double(us.size());
        std::sort(us.begin(), us.end());
        r.p50 = us[us.size() / 2];
        r.p99 = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
        return r;
    }
};
