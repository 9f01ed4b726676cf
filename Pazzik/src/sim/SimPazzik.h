#pragma once

#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimPazzikScenario.h"

#include <array>
#include <memory>

class I_MetrologyAdcControl;
class ProgramOptions;
class SimPazzikAmplifierSensors;
class SimPazzikBench;
class SimPazzikBoards;
class SimPazzikSystem;

// The meter test board the program runs on when simulated: the bench of the
// scenario on the platform, and the platform's commands recorded in
// "<root>/sim/commands.jsonl" and answered as the unit's system would: the
// device tree compared with and written to the volume under the root.
// Once started, its serial bus carries a current module per socket of the
// scenario holding the scenario's meter or cover, its release button
// pressed as often as the scenario says (followed when the scenario file
// changes) and the transformer board (and a station's
// generator unit, modelled here or another program at the end of the
// scenario's "generatorUnitLine", whose amplifiers then reach the sockets
// through "generatorUnitOutput"), and the amplifiers' temperature sensors
// read what the scenario says.
// Lives on the GUI thread.
class SimPazzik : public I_SimulatedUnit
{
public:
    static const QString commandsFile;
    // A generator unit's end of its station's line, under its root: the
    // terminal a station in another process names as its scenario's
    // "generatorUnitLine".
    static const QString stationLineFile;
    // Beside it, what the unit's amplifiers play (SimPazzikUnitOutput): the
    // file a station in another process names as its scenario's
    // "generatorUnitOutput" and feeds its sockets from.
    static const QString unitOutputFile;

    // The scenario of --scenario, the root seeded when --seed asks for it.
    static std::unique_ptr<SimPazzik> create(std::shared_ptr<SimPlatformFactory> platform,
                                             const ProgramOptions& options, ErrorCodeString* error);
    // The simulated converters of a simulated meter test board, else null.
    static std::shared_ptr<I_MetrologyAdcControl> converters(I_SimulatedUnit* unit);

    explicit SimPazzik(std::shared_ptr<SimPlatformFactory> platform);
    ~SimPazzik() override;

    ErrorCodeString start() override;
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    double lineFrequency() const override;
    // Until the serial bus worker and the generator engine report them, the
    // core hears of one current module per socket of the scenario and of a
    // generator calibrated for the bench; a generator unit hears of nothing.
    void attachCore(ThreadedWorker* core) override;

    SimPazzikBench& bench() const { return *benchPart; }
    // Null before start().
    SimPazzikBoards* boards() const { return busPart.get(); }

private:
    void scriptSystemCommands();
    void placeMeters(const SimPazzikScenario& site);

    std::shared_ptr<SimPlatformFactory> platform;
    std::unique_ptr<SimPazzikBench> benchPart;
    std::unique_ptr<SimPazzikBoards> busPart;
    std::unique_ptr<SimPazzikAmplifierSensors> amplifierSensors;
    std::array<qint32, SimPazzikScenario::maxSockets> releasePresses{};
    std::unique_ptr<SimPazzikSystem> systemPart;
};
