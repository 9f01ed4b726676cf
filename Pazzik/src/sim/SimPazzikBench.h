#pragma once

#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimPazzikCompanionCore.h"
#include "sim/SimPazzikConverters.h"
#include "sim/SimPazzikFpga.h"
#include "sim/SimPazzikScenario.h"

#include <memory>

// The simulated meter test board: the main-board FPGA's registers on I2C
// bus 2 at address 9 naming the scenario's model in the current design, its
// converters, the companion core writing the shared memory, the meter bank
// it feeds from the scenario's fixed source, and the scenario's faults.
// Built once the path root and the simulated platform are set; lives on the
// GUI thread (the companion core runs on its own once started).
class SimPazzikBench : public I_SimulatedUnit
{
public:
    static constexpr quint8 fpgaBus = 2;
    static constexpr quint8 fpgaAddress = 9;

    SimPazzikBench(std::shared_ptr<SimPlatformFactory> platform, const SimPazzikScenario& scenario);
    ~SimPazzikBench() override;

    ErrorCodeString start() override;
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    double lineFrequency() const override;
    void attachCore(ThreadedWorker*) override {}

    void setScenario(const SimPazzikScenario& scenario);
    SimPazzikScenario scenario() const { return core->scenario(); }

    std::shared_ptr<SimPazzikConverters> converters() const { return adcs; }
    SimPazzikCompanionCore& companionCore() { return *core; }
    std::shared_ptr<SimPazzikFpga> fpga() const { return fpgaRegisters; }

private:
    std::shared_ptr<SimPlatformFactory> platform;
    std::shared_ptr<SimPazzikFpga> fpgaRegisters;
    std::shared_ptr<SimPazzikConverters> adcs;
    std::unique_ptr<SimPazzikCompanionCore> core;
};
