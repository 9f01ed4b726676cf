#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimPlatformFactory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class M4Simulator;
class QTimer;
class SimChargerMeter;
class SimChargerModel;
class SimDcOutput;
class SimDromilHardware;
class SimDromilUnit;
class SimDromilSampler;
class SimDromilScenario;

// What the charger tester measures with, on a simulated platform: its main
// board (SimDromilHardware), the companion core played by M4Simulator on the
// platform's shared memory, sampling the charger under test through
// SimDromilSampler at the rate the FPGA clocks the converters, and the
// charger's meter, whose display file is rewritten once a second while it
// runs. Stepped by a test (step), or started in real time. Lives on the
// thread that made it; the simulator runs on its own once started. The
// platform must be the one installed: the simulator maps the companion
// core's memory through it.
class SimDromilInstrument : public QObject
{
    Q_OBJECT

public:
    static constexpr int displayPeriodMs = 1000;

    SimDromilInstrument(std::shared_ptr<SimPlatformFactory> platform, std::shared_ptr<SimChargerModel> model,
                        std::shared_ptr<I_Clock> clock, QObject* parent = nullptr);
    ~SimDromilInstrument() override;

    // The load boxes' draws, read on the simulator's thread, and the DC
    // charger's output that feeds them.
    void setLoad(std::function<double()> acDraw, std::function<double()> dcDraw,
                 std::shared_ptr<SimDcOutput> dcOutput = nullptr);
    void setScenario(const SimDromilScenario& scenario);
    // The companion core's named faults: "noFrames", "frozenCounter",
    // "errorCode", "slip", "sequenceGap"; false for another name.
    bool applyCoreFault(const QString& kind);
    void clearCoreFaults();

    // The simulator on its own thread at real-time priority, the display
    // timer and the GPS receiver's sentences.
    ErrorCodeString start();
    // One step of the simulator at the clock's time, as its timer does.
    void step();

    SimDromilHardware& hardware() const { return *board; }
    M4Simulator& simulator() const { return *m4; }
    SimDromilSampler& sampler() const { return *physics; }
    SimChargerMeter& meter() const { return *chargerMeter; }
    // The unit's own sensors, battery, GPS, network and drives.
    SimDromilUnit& unit() const { return *unitParts; }

private:
    std::unique_ptr<SimDromilUnit> unitParts;
    std::unique_ptr<SimDromilHardware> board;
    std::shared_ptr<SimChargerMeter> chargerMeter;
    std::unique_ptr<SimDromilSampler> physics;
    M4Simulator* m4;
    QTimer* displayTimer;
};
