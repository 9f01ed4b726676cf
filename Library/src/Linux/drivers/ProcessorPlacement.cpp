/*
 * Sets the affinity of the calling thread, either to one core or back to the processors the
 * process began with. That set is read once, during static initialisation, and ProgramOptions
 * decides between the two rules when the caller does not.
 */
#include "Linux/drivers/ProcessorPlacement.h"

#include "Common/drivers/ThreadedWorker.h"
#include "Linux/workers/ProgramOptions.h"

#include <sched.h>

namespace {
cpu_set_t callingThreadSet()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

// Taken as the library loads, before the program pins its main thread.
const cpu_set_t processStartSet = callingThreadSet();

QVector<int> processorsIn(const cpu_set_t& set)
{
    QVector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            processors << cpu;
    }
    return processors;
}
}

void ProcessorPlacement::place(int core)
{
    place(core, onInstrumentProcessor());
}

void ProcessorPlacement::place(int core, bool onInstrument)
{
    if (onInstrument) {
        if (core >= 0)
            ThreadedWorker::setAffinity(core);
        return;
    }
    // A thread inherits the affinity of the one that made it, so this also undoes a pin taken over
    // from its maker; `core` plays no part here.
    sched_setaffinity(0, sizeof processStartSet, &processStartSet);
}

bool ProcessorPlacement::onInstrumentProcessor()
{
    return !ProgramOptions::simulatedPlatform(false);
}

QVector<int> ProcessorPlacement::processorsOfCallingThread()
{
    return processorsIn(callingThreadSet());
}

QVector<int> ProcessorPlacement::startProcessors()
{
    return processorsIn(processStartSet);
}
