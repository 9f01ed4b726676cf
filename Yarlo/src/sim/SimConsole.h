#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/I_SimulatedUnit.h"
#include "sim/SimComparatorBench.h"
#include "sim/SimConsoleBoards.h"
#include "sim/SimConsoleFaults.h"
#include "sim/SimConsoleHardware.h"

#include <memory>

class M4Simulator;
class ProgramOptions;

// The whole simulated console a program run on a PC stands on: the
// console's devices on the simulated platform, the comparator bench that
// feeds the sample-stream simulator from a scenario ("--scenario FILE" on
// the command line, else the default CT), the board bus with both boards and
// the printer line, the faults the scenario switches on, a factory calibration of the
// simulated unit when it has none yet, and plausible answers of the
// platform's programs, whose calls go to "<root>/sim/commands.jsonl".
// Lives on the GUI thread for the life of the program.
class SimConsole : public I_SimulatedUnit
{
public:
    SimConsole(std::shared_ptr<SimPlatformFactory> platform, M4Simulator* simulator);

    // The program's simulated console, feeding the program's single
    // sample-stream simulator: the scenario the options name, if any, and
    // the unit's calibration when the root has none.
    static std::unique_ptr<SimConsole> create(std::shared_ptr<SimPlatformFactory> platform,
                                              const ProgramOptions& options, ErrorCodeString* error);

    // Loads the scenario at path (empty: the default) and seeds the calibration.
    ErrorCodeString prepare(const QString& scenarioPath);
    // Starts the bench and the boards' serial lines.
    ErrorCodeString start() override;
    // A changed scenario, its faults in place of the old ones; an invalid one changes nothing.
    ErrorCodeString setScenario(const SimBenchScenario& scenario);
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    // The line the console clocks its converters for on this bench.
    double lineFrequency() const override;
    // The bench reaches the core through the sample-stream simulator only.
    void attachCore(ThreadedWorker*) override {}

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
