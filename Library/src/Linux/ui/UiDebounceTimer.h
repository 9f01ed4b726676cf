#pragma once

#include "Linux/ui/UiElapsedTimer.h"

#include <QObject>

#include <functional>

class QTimer;

// Runs an action once the user has paused for an interval after the last
// change. The pause is measured on the user interface's clock
// (UiElapsedTimer), so a test that installs a virtual clock pins the limit
// to the millisecond. A QTimer, the object's child, only wakes the check:
// while an action is pending it times out at least every 20 ms and the
// action runs on the first timeout at which the clock says the pause is over.
class UiDebounceTimer : public QObject
{
    Q_OBJECT

public:
    UiDebounceTimer(int intervalMs, std::function<void()> action, QObject* parent);

    // A change: the action runs once intervalMs pass without another.
    void restart();
    bool isPending() const { return pending; }
    int interval() const { return intervalMs; }

private:
    void wake();
    void arm();
    void fire();

    const int intervalMs;
    const std::function<void()> action;
    UiElapsedTimer sinceChange;
    QTimer* waker;
    bool pending = false;
};
