#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/BatteryInfo.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Linux/workers/CompanionCoreWatch.h"
#include "Linux/workers/PacedPoll.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class A2235H_GPS;
class RRC2020_SmartBattery;

// What every program's unit monitor does on its own thread, whatever sensors
// it has: the companion core's heartbeat, the program's memory use in the
// log, the temperatures and the wired network on their timers, and on demand
// the smart battery, USB drives and the GPS receiver. A program's monitor
// reads its own temperatures and adds its own timers with every(); it only
// reports, by signals, and its core decides what follows.
class UnitMonitorBase : public ThreadedWorker
{
    Q_OBJECT

public:
    using AddressSource = std::function<QList<QHostAddress>()>;

    // How the heartbeat counter is judged: on the clock (a tick that comes no
    // later than the previous one proves nothing), or every tick after the
    // first counting as one period.
    enum class HeartbeatTiming { OnClock, EveryTick };

    static constexpr int heartbeatPeriodMs = 20;
    static constexpr int heartbeatChecksForOutage = 3;
    static constexpr int appStatsPeriodMs = 300000;
    static constexpr int temperaturePeriodMs = 1000;
    static constexpr int networkPeriodMs = 1000;
    static constexpr int flashDrivePeriodMs = 3000;

    ~UnitMonitorBase() override;

signals:
    void monitorError(const ErrorCodeString& err);
    void newEthernetIP(const Network& network);
    void newBatteryCharge(const BatteryInfo& batInfo);
    void newFlashDriveStatus(bool usbAvailable);
    void newGpsData(const QDateTime& timeUTC, double latitude, double longitude);

public slots:
    void m4Heartbeat();
    // The memory line with the running time in rounded minutes.
    virtual void getAppStats();
    virtual void updateTemperatures() = 0;
    // Reported when it differs from the last one (at first, from no network).
    void updateNetworkInfo();
    void updateBatteryLife();
    // Removes the folders of drives that have gone, then reports whether one is there.
    void updateFlashDriveStatus();

protected:
    // The clock measures the running time and, on OnClock, the time between
    // heartbeat reads; the address source lists the host's addresses in the
    // system's order (empty: the host's own).
    explicit UnitMonitorBase(std::shared_ptr<I_Clock> clock, AddressSource addresses = AddressSource(),
                             HeartbeatTiming timing = HeartbeatTiming::OnClock,
                             CompanionCoreWatch::MissingWindow missing = CompanionCoreWatch::MissingWindow::Skipped);

    // A poll started with the worker that calls the slot every intervalMs,
    // on the heartbeat's tick (a multiple of heartbeatPeriodMs; others are
    // rounded to the nearest).
    template <class Monitor>
    PacedPoll* every(int intervalMs, void (Monitor::*slot)())
    {
        const int ticks = (intervalMs + heartbeatPeriodMs / 2) / heartbeatPeriodMs;
        auto* monitor = static_cast<Monitor*>(this);
        polls.push_back(std::make_unique<PacedPoll>(ticks, [monitor, slot] { (monitor->*slot)(); }));
        return polls.back().get();
    }

    // Makes the receiver on first call (on the calling thread) and powers it.
    void startGps(int enableGpio);

    // Starts the timers; a program that overrides it calls it.
    void _initialize() override;

    const std::shared_ptr<I_Clock>& clock() const { return monitorClock; }
    qint64 runningMs() const;

private:
    std::shared_ptr<I_Clock> monitorClock;
    AddressSource addressSource;
    qint64 startedMs = 0;
    void tick();

    QTimer* heartbeatTimer;
    std::vector<std::unique_ptr<PacedPoll>> polls;
    CompanionCoreWatch companion;
    Network lastNetwork;
    std::unique_ptr<RRC2020_SmartBattery> battery;
    A2235H_GPS* gpsChip = nullptr;
};
