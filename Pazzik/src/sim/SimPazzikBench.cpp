#include "sim/SimPazzikBench.h"

#include "Sim/SimGpioLines.h"
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimPwmChips.h"
#include "drivers/deviceDrivers/FanController.h"
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "sim/SimPazzikFaults.h"
#include "sim/SimPazzikFpga.h"

namespace {
// The design the program expects, so that no reprogramming starts.
const Version benchFpgaRevision(2, 0, 0, 'F');
}

SimPazzikBench::SimPazzikBench(std::shared_ptr<SimPlatformFactory> sim, const SimPazzikScenario& scenario)
    : platform(std::move(sim)),
      fpgaRegisters(std::make_shared<SimPazzikFpga>()),
      adcs(std::make_shared<SimPazzikConverters>()),
      core(std::make_unique<SimPazzikCompanionCore>(platform->physicalMemory(), platform->companionCore(), adcs,
                                                  scenario))
{
    platform->i2cBus(fpgaBus)->addDevice(fpgaAddress, fpgaRegisters);
    // The fans' PWM channels and intake switches, which the core drives, and
    // the FPGA's lines: the generator's watchdog looks for the FIFO's reader
    // only while the FPGA is out of reset.
    SimPwmChips::create({0, 1, 2, 3});
    SimGpioLines::create({FanController::intakeFan1Gpio, FanController::intakeFan2Gpio, FanController::intakeFan3Gpio,
                          PazzikFpga::resetGpio, PazzikFpga::lineSyncGpio, PazzikFpga::adcEnableGpio});
    // The companion core plays the generator's FIFO at the FPGA's divided clock.
    core->setWfgFrameRate(
        [registers = fpgaRegisters] { return SimPazzikFpga::wfgSampleRateOf(registers->writableRegisters()); });
    setScenario(scenario);
}

SimPazzikBench::~SimPazzikBench()
{
    core->stop();
    platform->i2cBus(fpgaBus)->removeDevice(fpgaAddress);
}

ErrorCodeString SimPazzikBench::start()
{
    core->startRealTime();
    return ErrorCodeString();
}

ErrorCodeString SimPazzikBench::reloadScenario(const QString& path, bool* changed)
{
    SimPazzikScenario read = scenario();
    const ErrorCodeString result = SimPazzikScenario::fromFile(path, read);
    if (result.errorCode != ERR_NONE)
        return result;
    if (changed)
        *changed = read.writeJson() != scenario().writeJson();
    setScenario(read);
    return ErrorCodeString();
}

double SimPazzikBench::lineFrequency() const
{
    return core->scenario().lineFrequency;
}

void SimPazzikBench::setScenario(const SimPazzikScenario& scenario)
{
    fpgaRegisters->setDesign(scenario.model, benchFpgaRevision, scenario.fpgaNameRevision.at(0).toLatin1());
    core->setScenario(scenario);
    SimPazzikFaults::apply(scenario.faults, *core, *adcs);
}
