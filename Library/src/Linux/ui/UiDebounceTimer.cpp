#include "UiDebounceTimer.h"

#include <QTimer>

#include <algorithm>

namespace {
// A virtual clock moves without waking anyone, so the check comes back at
// least this often while an action is pending.
constexpr qint64 longestWakeMs = 20;
}

UiDebounceTimer::UiDebounceTimer(int intervalMs, std::function<void()> action, QObject* parent)
    : QObject(parent), intervalMs(intervalMs), action(std::move(action)), waker(new QTimer(this))
{
    waker->setSingleShot(true);
    connect(waker, &QTimer::timeout, this, &UiDebounceTimer::wake);
}

void UiDebounceTimer::restart()
{
    sinceChange.start();
    pending = true;
    arm();
}

void UiDebounceTimer::wake()
{
    if (!pending)
        return;
    if (sinceChange.hasExpired(intervalMs))
        fire();
    else
        arm();
}

void UiDebounceTimer::arm()
{
    const qint64 left = intervalMs - sinceChange.elapsed();
    waker->start(int(std::clamp<qint64>(left, 1, longestWakeMs)));
}

void UiDebounceTimer::fire()
{
    pending = false;
    waker->stop();
    action();
}
