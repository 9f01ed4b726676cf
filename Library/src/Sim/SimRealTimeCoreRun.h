#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>

class PriorityInheritingMutex;
class SimSampleRingWriter;

// A simulated companion core played in real time on a thread of its own,
// paced by SimCorePacing. While it runs, a busy host must not read as a dead
// core: the companion core's watchdogs take the host's grace and the ring's
// records wait for room instead of being lost; stopped, both are as the
// real core has them again. The writer is changed under the core's lock.
class SimRealTimeCoreRun
{
public:
    using Advance = std::function<void(qint64 elapsedNs)>;

    SimRealTimeCoreRun(PriorityInheritingMutex& lock, SimSampleRingWriter& writer, Advance advance);
    // Stops the thread.
    ~SimRealTimeCoreRun();

    // Once; a second start while running does nothing.
    void start();
    // Returns when the thread has ended.
    void stop();
    bool isRunning() const { return running.load(); }

private:
    PriorityInheritingMutex& lock;
    SimSampleRingWriter& writer;
    Advance advance;
    std::thread thread;
    std::atomic<bool> running{false};
};
