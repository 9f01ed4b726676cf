#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/MetTdResults.h"
#include "Sim/I_SimulatedUnit.h"
#include "Sim/SimMcBoardState.h"
#include "sim/SimDromilScenario.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;
class SimCanBusModel;
class SimCanNodeThread;
class SimChademoCharger;
class SimChargerModel;
class SimDcCharger;
class SimDcOutput;
class SimPowerLine;
class SimSecc;
class SimDornel5Commands;
class SimDornel7Commands;
class SimDromilFaults;
class SimDromilInstrument;
class SimPlatformFactory;
class SimGfciCommands;
class SimMcBoard;
class SimMcBus;
class SimMitmCommands;
class SimTeslaCharger;

// The simulated charger tester: the peripheral line "/dev/ttymxc1" under the
// path root at 921600 baud with the GFCI board (16), the Dornel7 (18) and
// Dornel5 (19) load boxes and the MITM cable (32), of which the scenario's
// peripheral answers and the others are silent; the charger they act on;
// and, once per line cycle, the metrology result the model gives (VA on
// channel 0, IA 3, VD 6, ID 7). A DC charger's output (SimDcOutput) feeds
// the load boxes on VD and ID; with the power line attached its SECC
// answers the vehicle once SLAC has matched. With its instrument attached (the main board
// and the companion core's simulator on a simulated platform) the engine
// samples the model itself, and the bench publishes only when asked
// (publishDue). Lives on the thread that made it, which needs an event loop
// for the cycle timer.
class SimDromilBench : public QObject, public I_SimulatedUnit
{
    Q_OBJECT

public:
    static constexpr qint32 lineBaud = 921600;
    static constexpr quint8 gfciAddress = 16;
    static constexpr quint8 dornel7Address = 18;
    static constexpr quint8 dornel5Address = 19;
    static constexpr quint8 mitmAddress = 32;
    static constexpr int numChannels = 8;
    enum Channel { VA = 0, IA = 3, VD = 6, ID = 7 };

    explicit SimDromilBench(std::shared_ptr<I_Clock> clock = SteadyClock::shared(), QObject* parent = nullptr);
    ~SimDromilBench() override;

    // I_SimulatedUnit
    ErrorCodeString start() override;
    ErrorCodeString reloadScenario(const QString& path, bool* changed) override;
    double lineFrequency() const override;
    void attachCore(ThreadedWorker*) override {}

    // Puts the scenario on the bench and applies its faults.
    void setScenario(const SimDromilScenario& scenario);
    SimDromilScenario scenario() const { return current; }
    void setNeverTrips(bool never);
    // The charger's faults by kind: "neverTrips", "lineLive", "energisesWithoutDiode", "holdsStateC".
    void setChargerFault(const QString& kind, bool on);

    // The main board and the companion core's simulator on `platform`, which
    // must be the installed one; they follow the scenario from now on.
    SimDromilInstrument& attachInstrument(std::shared_ptr<SimPlatformFactory> platform);
    SimDromilInstrument* instrument() const { return instrumentPart.get(); }
    // The CAN interface the scenario's CAN charger sits on (attachInstrument
    // takes the platform's "can0").
    void attachCanBus(std::shared_ptr<SimCanBusModel> bus);
    // The scenario's CAN charger on the attached platform's "can0"; null without.
    SimTeslaCharger* teslaCharger() const;
    SimChademoCharger* chademoCharger() const;

    // "eth1", its modem tool and the charger's SLAC side on `platform`,
    // whose SECC endpoint becomes the DC charger's communication controller.
    SimSecc& attachPowerLine(std::shared_ptr<SimPlatformFactory> platform);
    SimPowerLine* powerLine() const { return powerLinePart.get(); }
    SimSecc* secc() const { return seccPart.get(); }
    SimDcCharger& dcCharger() const { return *dcSession; }
    SimDcOutput& dcOutput() const { return *output; }

    // The metrology result of the model as it stands.
    MetTdResults measurement() const;
    // Publishes one result when a line cycle has passed since the last; the
    // cycle timer calls it, a test may call it on its own clock.
    void publishDue();

    SimMcBus& bus() const { return *line; }
    SimMcBoard* board(quint8 address) const;
    SimChargerModel& charger() const { return *model; }
    SimGfciCommands& gfci() const { return *gfciSet; }
    SimDornel7Commands& dornel7() const { return *dornel7Set; }
    SimDornel5Commands& dornel5() const { return *dornel5Set; }
    SimMitmCommands& mitm() const { return *mitmSet; }

    static quint8 addressOf(const QString& device);
    // A board running its main application at the version the program
    // requires, and one at the older version units leave the factory with.
    static SimMcBoardState boardState(quint8 address);
    static SimMcBoardState oldBoardState(quint8 address);

signals:
    void newTdMeasurement(const MetTdResults& results);

private:
    void applyPresence();
    void applyDcCharger(const SimDromilScenario& scenario);
    void applyCanCharger();
    // A CAN charger's node on a thread of its own, made there.
    static SimCanNodeThread* startCanNode(const QString& name, std::function<std::unique_ptr<QObject>()> make);
    static void dropCanNode(SimCanNodeThread*& thread);

    std::shared_ptr<I_Clock> clock;
    std::shared_ptr<SimChargerModel> model;
    SimMcBus* line;
    SimGfciCommands* gfciSet;
    SimDornel7Commands* dornel7Set;
    SimDornel5Commands* dornel5Set;
    SimMitmCommands* mitmSet;
    std::unique_ptr<SimDromilInstrument> instrumentPart;
    std::shared_ptr<SimDcOutput> output;
    std::shared_ptr<SimDcCharger> dcSession;
    std::unique_ptr<SimPowerLine> powerLinePart;
    std::shared_ptr<SimSecc> seccPart;
    std::shared_ptr<SimPlatformFactory> seccPlatform;
    std::atomic<bool> isDcCharger{false};
    std::shared_ptr<SimCanBusModel> canBus;
    SimCanNodeThread* teslaThread = nullptr;
    SimCanNodeThread* chademoThread = nullptr;
    std::unique_ptr<SimDromilFaults> faults;
    SimDromilScenario current;
    QTimer* cycleTimer;
    qint64 startMs;
    qint64 publishedCycles = 0;
};
