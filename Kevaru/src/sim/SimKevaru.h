#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Sim/SimAd7768.h"
#include "Sim/SimNmeaFeeder.h"
#include "Sim/SimPct2075.h"
#include "Sim/SimUnitTree.h"
#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimSmartBattery.h"
#include "Sim/SimBoardFpga.h"
#include "sim/SimKevaruCompanionCore.h"
#include "sim/SimKevaruScenario.h"
#include "sim/SimProbeMemory.h"

#include <array>
#include <memory>

class SimKevaruFaults;
class ProgramOptions;
class SimNmeaFeeder;

// The simulated field tester: its system tree under the path root (GPIO
// lines, thermal zone, light sensor, connection manager, /dev and /media),
// the main-board and CT-board FPGAs, sensors, smart battery and probe
// memories on their I2C buses, the metrology converters on SPI, the GPS
// receiver on its port and the companion core, all following one scenario.
// Installed on a simulated platform before any driver opens a device.
class SimKevaru : public I_SimulatedUnit
{
public:
    static const QList<int> gpioLines;
    static const QString connmanService;

    struct I2cPlace
    {
        quint8 bus;
        quint8 address;
    };
    static constexpr int numSensors = 7;
    // ct A, ct B, ct C, burden, adc0, adc1, gps
    static I2cPlace sensorPlace(int index);
    // A probe's memory answers at this address and the next (its two banks).
    static I2cPlace probePlace(int port);

    SimKevaru(std::shared_ptr<SimPlatformFactory> platform, const SimKevaruScenario& scenario,
              std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~SimKevaru() override;

    // The program's simulated field tester: the scenario the options name
    // (else the default site), on a root made a calibrated unit with a
    // station first when they ask to seed it.
    static std::unique_ptr<SimKevaru> create(std::shared_ptr<SimPlatformFactory> platform,
                                             const ProgramOptions& options, ErrorCodeString* error);

    // The companion core in real time and the GPS receiver (which reports
    // the scenario's position with the host's time).
    ErrorCodeString start() override;
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    double lineFrequency() const override { return current.frequency; }
    // "setM4SimChannel" of the core's JSON clients reaches the companion core.
    void attachCore(ThreadedWorker* core) override;

    // Sensors, battery, probes, network and physics follow the new scenario.
    void setScenario(const SimKevaruScenario& scenario);
    SimKevaruScenario scenario() const { return current; }

    SimKevaruCompanionCore& companionCore() { return *m4; }
    std::shared_ptr<SimBoardFpga> mainBoard() const { return mb; }
    std::shared_ptr<SimBoardFpga> ctBoard() const { return ct; }
    SimProbeMemory& probeMemory(int port) { return *probes[size_t(port)]; }
    SimPct2075& sensor(int index) { return *sensors[size_t(index)]; }
    SimSmartBattery& battery() { return *smartBattery; }
    SimAd7768& adc(int index) { return *adcs[size_t(index)]; }
    std::shared_ptr<SimPlatformFactory> simPlatform() const { return platform; }

    // A probe plugged into port 0-2 with its record, or pulled out.
    void plugProbe(int port, const ProbeCalStruct_1_1_1& record);
    void unplugProbe(int port);
    // A USB drive as the automounter presents it: its node under /dev and
    // its folder under /media; removing takes the node only.
    void plugUsbDrive(const QString& name);
    void removeUsbNode(const QString& name);
    void setDhcp(bool dhcp);

    // Opens the GPS receiver's port; needs an event loop on this thread.
    ErrorCodeString startGps();
    // Kept for a receiver started later.
    void setGpsFault(SimNmeaFault fault);

private:
    void buildTree();
    void applyUnit();

    std::shared_ptr<SimPlatformFactory> platform;
    std::shared_ptr<I_Clock> clock;
    SimKevaruScenario current;
    SimUnitTree tree;
    std::shared_ptr<SimBoardFpga> mb;
    std::shared_ptr<SimBoardFpga> ct;
    std::array<std::unique_ptr<SimProbeMemory>, 3> probes;
    std::array<std::shared_ptr<SimPct2075>, numSensors> sensors;
    std::array<std::shared_ptr<SimAd7768>, 2> adcs;
    std::shared_ptr<SimSmartBattery> smartBattery;
    std::unique_ptr<SimKevaruCompanionCore> m4;
    std::unique_ptr<SimNmeaFeeder> gps;
    SimNmeaFault gpsFault = SimNmeaFault::None;
    std::unique_ptr<SimKevaruFaults> faults;
};
