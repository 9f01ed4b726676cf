#pragma once

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/linuxDrivers/PWM.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Kevaru/KevaruTemperatures.h"
#include "workers/UnitHealth.h"

#include <QDateTime>
#include <QObject>

class QTimer;

// What the field tester's own hardware reports, taken into the status the
// core broadcasts: temperatures, battery, wired network, GPS, light sensor
// (and the backlight it steers), probes and the USB drive. It is the only
// writer of those status fields; it reads the operating mode and the pending
// prompt to choose its reaction, and asks the core for what belongs to the
// core (prompts, idle, cancelling a sequence, the clock, the connections)
// through its signals, in the order the reaction needs them. Lives on the
// core's thread.
class UnitEvents : public QObject
{
    Q_OBJECT

public:
    static constexpr int gpsSilenceMs = 10000;
    static constexpr double backlightFrequency = 1000;
    static constexpr double backlightStartDuty = 50;

    // The status, configuration and preferences are the core's and outlive
    // this object. gpsTimeoutMs: the silence after which the unit no longer
    // follows the GPS clock.
    UnitEvents(KevaruStatus& status, const KevaruFixedConfig& fixedConfig, const KevaruPreferences1_0_1& prefs,
               QObject* parent = nullptr, int gpsTimeoutMs = gpsSilenceMs);

    void newTemperatures(const KevaruTemperatures& temps);
    void newBatteryInfo(const BatteryInfo& info);
    void newEthernetInfo(const Network& network);
    void newLightSensorValue(double voltage);
    void newGpsData(const QDateTime& timeUtc, double latitude, double longitude);
    void newProbeStatus(quint8 chan, const ProbeCalStruct_1_1_1& probe);
    void newFlashDriveAvailable(bool available);
    // A range asked for a probe input (channels 6 to 8, ranges 0 to 2).
    void setPhaseProbeRange(quint8 chan, quint8 range);
    // Power save switches the backlight off and on.
    void setBacklightEnabled(bool enabled);

signals:
    void promptRequested(qint32 state, const QString& message);
    void idleRequested();
    void sequenceCancelRequested(const ErrorCodeString& error);
    // Counts as the operator's activity (the charger was connected).
    void activityReported();
    void clockSetRequested(const QDateTime& timeUtc);
    // The unit left this address: the connections made to it are dead.
    void addressLeft(quint32 localIpv4);
    void probeRangeRequested(quint8 chan, qint32 range);

private:
    KevaruStatus& status;
    const KevaruFixedConfig& fixedConfig;
    const KevaruPreferences1_0_1& prefs;
    UnitHealth health;
    QTimer* gpsTimeoutTimer;
    int gpsTimeoutMs;
    PWM backlight{0};
};
