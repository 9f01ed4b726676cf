#pragma once

#include <QtGlobal>

// Whether the companion core still counts: its heartbeat counter is read
// every period and compared with the previous read. A counter unchanged for
// the defined number of checks in a row is one outage, logged at critical
// level once however long it lasts; the next change ends it and is logged
// once. The count widens while a host-paced simulated core runs
// (WatchdogGrace).
class M4HeartbeatCheck
{
public:
    enum class Verdict { Running, Unchanged, OutageStarted, Recovered };

    M4HeartbeatCheck(int definedChecks, int periodMs);

    // One read. `compare` false (the first read, or no time passed since the
    // previous one) only keeps the value.
    Verdict check(quint32 value, bool compare);

    quint32 lastValue() const { return last; }
    int unchangedChecks() const { return unchanged; }

private:
    int definedChecks;
    int periodMs;
    quint32 last = 0;
    int unchanged = 0;
};
