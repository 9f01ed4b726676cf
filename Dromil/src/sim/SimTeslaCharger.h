#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class SimCanBusModel;
class SimChargerModel;

// A Tesla AC charger's single-wire CAN node: while the tester's CAN relay is
// closed it sends its status (0x31C), information (0x504), serial (0x514)
// and billing (0x536) frames every period, and energises the line while the
// vehicle's request (0x30C) carries 1. Billing is the energy the charger's
// meter registered since the request last rose, in tenths of Wh; it stays
// after the stop. Lives on the thread that made it, which needs an event loop.
class SimTeslaCharger : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool reportsReady = true; // else its pilot state stays idle
        bool silent = false;      // sends nothing
        bool shortFrames = false; // every frame one byte short
        double groundResistance = 0;
        QByteArray info = QByteArrayLiteral("TWC 1.2.3 SIM ");   // 14 bytes
        QByteArray serial = QByteArrayLiteral("SIM00000000001"); // 14 bytes
    };
    struct Wiring
    {
        std::function<bool()> relayClosed;      // the tester's CAN relay (GPIO 111)
        std::function<double()> registeredKWh;  // the charger's meter
    };

    SimTeslaCharger(std::shared_ptr<SimCanBusModel> bus, std::shared_ptr<SimChargerModel> model, const Wiring& wiring,
                    qint32 periodMs = 100, QObject* parent = nullptr);
    ~SimTeslaCharger() override;

    void setSettings(const Settings& settings);
    Settings settings() const;
    // The vehicle's last request seen on the wire.
    bool requested() const;

    // One period: the frames, and the request's effect on the line. Its
    // own timer calls it on the node's thread; a test may call it too.
    void tick();

private:
    void heard(const CanFrame& frame);
    void send(quint32 id, QByteArray data) const;
    double billingWh();

    std::shared_ptr<SimCanBusModel> bus;
    std::shared_ptr<SimChargerModel> model;
    Wiring wiring;
    QTimer timer;
    mutable QMutex mutex;
    // One period at a time, whichever thread calls it.
    QMutex ticking;
    Settings charger;
    bool request = false;
    bool energised = false;
    double sessionStartKWh = 0;
    double lastBillingWh = 0;
    quint8 multiplexTurn = 0;
};
