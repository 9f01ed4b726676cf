#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "sim/SimComparatorBench.h"
#include "sim/SimConsoleBoards.h"
#include "sim/SimConsoleFaults.h"
#include "sim/SimConsoleHardware.h"

#include <QStringList>

#include <memory>

class M4Simulator;

// The whole simulated console a program run on a PC stands on: the
// console's devices on the simulated platform, the comparator bench that
// feeds the sample-stream simulator from a scenario ("--scenario FILE" on
// the command line, else the default CT), the board bus with both boards and
// the printer line, the faults the scenario switches on, a factory calibration of the
// simulated unit when it has none yet, and plausible answers of the
// platform's programs, whose calls go to "<root>/sim/commands.jsonl".
// Lives on the GUI thread for the life of the program.
class SimConsole
{
public:
    SimConsole(std::shared_ptr<SimPlatformFactory> platform, M4Simulator* simulator);

    // Loads the scenario the arguments name, if any, then starts the bench.
    ErrorCodeString start(const QStringList& arguments);
    // A changed scenario, its faults in place of the old ones; an invalid one changes nothing.
    ErrorCodeString setScenario(const SimBenchScenario& scenario);

    SimConsoleHardware& hardware() { return devices; }
    SimComparatorBench& bench() { return comparator; }
    SimConsoleBoards& boards() { return serialDevices; }

private:
    void seedCalibration(const QString& model) const;

    SimConsoleHardware devices;
    SimComparatorBench comparator;
    SimConsoleBoards serialDevices;
    SimConsoleFaults faults;
};
