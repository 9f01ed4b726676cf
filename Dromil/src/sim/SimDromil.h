#pragma once

#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimPlatformFactory.h"

#include <memory>

class ProgramOptions;
class SimDromilBench;

// The charger tester the program runs on when simulated: the bench with its
// peripheral line, boards and charger, its instrument (main board,
// companion core, the unit's sensors, battery and GPS) on the platform, and
// the power-line side. The platform's commands are recorded in
// "<root>/sim/commands.jsonl". Lives on the GUI thread.
class SimDromil : public I_SimulatedUnit
{
public:
    static const QString commandsFile;

    // The scenario of --scenario, the root seeded when --seed asks for it.
    static std::unique_ptr<SimDromil> create(std::shared_ptr<SimPlatformFactory> platform,
                                             const ProgramOptions& options, ErrorCodeString* error);

    explicit SimDromil(std::shared_ptr<SimPlatformFactory> platform);
    ~SimDromil() override;

    ErrorCodeString start() override;
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    double lineFrequency() const override;
    void attachCore(ThreadedWorker*) override {}

    SimDromilBench& bench() const { return *benchPart; }

private:
    std::shared_ptr<SimPlatformFactory> platform;
    std::unique_ptr<SimDromilBench> benchPart;
};
