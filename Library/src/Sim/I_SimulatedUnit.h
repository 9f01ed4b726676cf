#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

class ThreadedWorker;

// A program's whole simulated instrument as the launcher sees it: made by
// the program's factory on the simulated platform for its scenario, started
// before the core opens a device, told when the scenario file changes, and
// handed the core once it exists. Lives on the GUI thread.
class I_SimulatedUnit
{
public:
    virtual ~I_SimulatedUnit() = default;

    // Starts the devices that run by themselves (sample ring, boards, GPS).
    virtual ErrorCodeString start() = 0;
    // Reads the scenario at path and puts the site on the bench. A file that
    // does not read or is not valid changes nothing and gives why; changed
    // tells whether the site is another than before.
    virtual ErrorCodeString reloadScenario(const QString& path, bool* changed) = 0;
    // The line frequency of the simulated site, for a core clocked for it.
    virtual double lineFrequency() const = 0;
    // The core exists: what it asks of the simulated unit goes there.
    virtual void attachCore(ThreadedWorker* core) = 0;
};
