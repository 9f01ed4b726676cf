#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/BatteryInfo.h"
#include "Common/structs/Network.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/deviceDrivers/A2235H_GPS.h"
#include "Linux/workers/CompanionCoreWatch.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QDateTime>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class AdcPin;
class PCT2075_TempSensor;
class ProbeEeprom;
class RRC2020_SmartBattery;
class TempSensorSom;

// The field tester's housekeeping on its own thread: that the companion core
// is alive, the temperatures, the smart battery, the network address, the
// light sensor, the clamp-on probes, USB drives and the GPS receiver, each
// polled on its own timer and reported by a signal; the program's memory use
// goes to the log every five minutes.
class UnitMonitor : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr int unchangedTicksForOutage = 3;
    static constexpr int heartbeatPeriodMs = 20;
    static const QString statsCommandTemplate;

    // Created on the first call.
    static UnitMonitor* getInstance();

    // The clock measures the running time and the heartbeat's ticks.
    explicit UnitMonitor(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~UnitMonitor() override;

    // "1d 2h 30m" for a running time in milliseconds.
    static QString runTimeText(qint64 ms);
    // The memory statistics command with the process number and running time.
    QString statsCommand() const;

signals:
    void monitorError(const ErrorCodeString& err);
    void newTemperatures(const KevaruTemperatures& temps);
    void newBatteryCharge(const BatteryInfo& batInfo);
    void newEthernetIP(const Network& eth);
    void newLightSensorValue(double voltage);
    void newProbeConnections(quint8 phase, const ProbeCalStruct_1_1_1& probeCal);
    void newGpsData(const QDateTime& timeUTC, double latitude, double longitude);
    void newFlashDriveStatus(bool usbAvailable);

public slots:
    void m4Heartbeat();
    void getAppStats();
    void updateTemperatures();
    void updateBatteryLife();
    void updateNetworkInfo();
    void updateLightSensor();
    void updateProbeInfo();
    void updateFlashDriveStatus();
    void updateGpsInfo(const QDateTime& timeUTC, double latitude, double longitude);

protected:
    void _initialize() override;

private:
    QTimer* makeTimer(int intervalMs, void (UnitMonitor::*slot)());

    static UnitMonitor* singleton;

    std::shared_ptr<I_Clock> clock;
    QTimer* m4Timer;
    QTimer* appStatsTimer;
    QTimer* tempTimer;
    QTimer* batteryTimer;
    QTimer* ipTimer;
    QTimer* lsTimer;
    QTimer* probeTimer;
    QTimer* ufdTimer;
    qint64 startMs = 0;
    A2235H_GPS* gpsChip;

    // Every tick after the first counts: the ticks are the time.
    CompanionCoreWatch companion{unchangedTicksForOutage, heartbeatPeriodMs, nullptr};

    std::array<std::unique_ptr<PCT2075_TempSensor>, 7> sensors;
    std::unique_ptr<RRC2020_SmartBattery> tempBattery;
    std::unique_ptr<TempSensorSom> som;
    std::unique_ptr<RRC2020_SmartBattery> battery;
    std::array<std::unique_ptr<ProbeEeprom>, 3> probes;
    std::array<bool, 3> probePresent{};
    Network lastNetwork;
    std::unique_ptr<AdcPin> lightSensor;
};
