/*
 * Plays queued beeps by counting down a step counter on a repeating timer that stops itself when
 * the count is used up.
 */
#include "workers/BuzzerQueue.h"

#include <utility>

BuzzerQueue::BuzzerQueue(std::function<void(bool on)> switcher, int stepMs, QObject* parent)
    : QObject(parent), switchBuzzer(std::move(switcher)), timer(this)
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(stepMs);
    connect(&timer, &QTimer::timeout, this, &BuzzerQueue::step);
}

void BuzzerQueue::beep()
{
    if (loops > maxPendingSteps - 2)
        return;
    loops += 2;
    if (!timer.isActive())
        timer.start();
}

void BuzzerQueue::step()
{
    if (loops == 0) {
        timer.stop();
        return;
    }
    --loops;
    // Odd counts sound: one beep sets 2, then the steps leave 1 (on) and 0 (off).
    switchBuzzer(loops % 2 == 1);
}
