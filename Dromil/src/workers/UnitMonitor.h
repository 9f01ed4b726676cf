#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/workers/CompanionCoreWatch.h"
#include "structs/UnitMonitorStatus.h"
#include "workers/ClockElapsedTimer.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

class A2235H_GPS;
class UnitTemperatureSensors;
class RRC2020_SmartBattery;

// The charger tester's housekeeping on its own thread: temperatures, the
// smart battery, the network, the GPS receiver, USB drives and the companion
// core's heartbeat, merged with the peripherals' temperatures into one
// status that goes to the core ten times a second. It only reports; the
// core decides what follows.
class UnitMonitor : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr int emitPeriodMs = 100;
    static constexpr int heartbeatPeriodMs = 20;
    static constexpr int appStatsPeriodMs = 300000;
    static constexpr int temperaturePeriodMs = 1000;
    static constexpr int batteryPeriodMs = 3000;
    static constexpr int networkPeriodMs = 1000;
    static constexpr int flashDrivePeriodMs = 3000;
    static constexpr int heartbeatChecksForOutage = 3;

    // Made on first call.
    static UnitMonitor* getInstance();

    // The clock measures the running time and the time between heartbeat reads.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // The charge shown for a relative state of charge read from the battery.
    static double percentCharge(double stateOfCharge);

    const UnitMonitorStatus& currentStatus() const { return status; }

signals:
    void monitorError(const ErrorCodeString& err);
    void newMonStatus(const UnitMonitorStatus& status);
    void newTemperatures(const DromilTemperatures& temps);

public slots:
    // The peripherals' groups only; the unit's own sensors stay the monitor's.
    void updatePerifTemps(const DromilTemperatures& temps);
    void emitStatus();
    void m4Heartbeat();
    void getAppStats();
    void updateTemperatures();
    void updateBatteryLife();
    void updateNetworkInfo();
    void updateGpsInfo(const QDateTime& timeUTC, double latitude, double longitude);
    void updateFlashDriveStatus();

protected:
    void _initialize() override;

private:
    QTimer* makeTimer(int intervalMs, void (UnitMonitor::*slot)());

    static UnitMonitor* instance;

    UnitMonitorStatus status;
    std::shared_ptr<I_Clock> clock;
    A2235H_GPS* gpsChip;
    QTimer* emitTimer;
    QTimer* m4Timer;
    QTimer* appStatsTimer;
    QTimer* tempTimer;
    QTimer* batteryTimer;
    QTimer* ipTimer;
    QTimer* ufdTimer;
    ClockElapsedTimer eRunTime;

    // Made on first use, on the monitor's thread.
    std::unique_ptr<UnitTemperatureSensors> sensors;
    std::unique_ptr<RRC2020_SmartBattery> battery;
    CompanionCoreWatch companion;
};
