#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class SimCanBusModel;
class SimChargerModel;
class SimDcOutput;

// A CHAdeMO charger's CAN node: every period it announces its limits (0x108)
// and its state (0x109), driven by what the vehicle last sent (0x100 to
// 0x102). Once the vehicle has charge permission and enables charging it
// closes its contactors and its output (SimDcOutput) rises toward the
// vehicle's target voltage; there it delivers what the load draws, up to the
// current the vehicle asks for and its own. It goes to standby and switches
// its output off as soon as either goes. Its frames report what the output
// delivers. Lives on the thread that made it, which needs an event loop.
class SimChademoCharger : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        quint16 availableVolts = 500;
        quint8 availableAmps = 50;
        quint8 protocolNumber = 2;
        bool silent = false;
        // Fault: once delivering it never goes back to standby.
        bool neverStandsBy = false;
    };

    // `permitted`: the vehicle's charge permission as the charger's sequence
    // signal 2 sees it (the GFCI board's switch).
    SimChademoCharger(std::shared_ptr<SimCanBusModel> bus, std::shared_ptr<SimChargerModel> model,
                      std::shared_ptr<SimDcOutput> output, std::function<bool()> permitted, qint32 periodMs = 100,
                      QObject* parent = nullptr);
    ~SimChademoCharger() override;

    void setSettings(const Settings& settings);
    bool delivering() const;

    // One period. Its own timer calls it on the node's thread; a test may
    // call it too.
    void tick();

private:
    struct Vehicle
    {
        quint16 targetVolts = 0;
        quint8 requestAmps = 0;
        bool chargingEnabled = false;
        quint8 extendedMinutes = 0;
    };

    void heard(const CanFrame& frame);
    // The output follows the dialogue: on toward the target at the asked current, or off.
    void drive(bool deliver, const Vehicle& asked, const Settings& now);
    void send(quint32 id, const std::array<quint8, 8>& data) const;

    std::shared_ptr<SimCanBusModel> bus;
    std::shared_ptr<SimChargerModel> model;
    std::shared_ptr<SimDcOutput> output;
    std::function<bool()> permitted;
    QTimer timer;
    mutable QMutex mutex;
    // One period at a time, whichever thread calls it.
    QMutex ticking;
    Settings charger;
    Vehicle vehicle;
    bool isDelivering = false;
    // What the output was last set to, so that it is told only of changes.
    bool outputOn = false;
    quint16 outputTargetVolts = 0;
};
