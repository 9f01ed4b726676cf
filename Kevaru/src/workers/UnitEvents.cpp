#include "workers/UnitEvents.h"

#include "workers/KevaruVersion.h"

#include <QDebug>
#include <QTimer>

namespace {
using S = KevaruStatus;
}

UnitEvents::UnitEvents(KevaruStatus& unitStatus, const KevaruFixedConfig& fixed, const KevaruPreferences1_0_1& userPrefs,
                       QObject* parent, int gpsTimeout)
    : QObject(parent),
      status(unitStatus),
      fixedConfig(fixed),
      prefs(userPrefs),
      gpsTimeoutTimer(new QTimer(this)),
      gpsTimeoutMs(gpsTimeout)
{
    backlight.setFrequency(backlightFrequency);
    backlight.setDutyCycle(backlightStartDuty);
    gpsTimeoutTimer->setSingleShot(true);
    connect(gpsTimeoutTimer, &QTimer::timeout, this, [this] { status.unitIsUsingGpsClock = false; });
}

void UnitEvents::newTemperatures(const KevaruTemperatures& temps)
{
    status.temperatures = temps;
    const bool wasHot = status.unitTooHot;
    status.unitTooHot = health.updateTooHot(status.unitTooHot, temps, fixedConfig.thermalCutoff,
                                            fixedConfig.thermalRestore);
    switch (status.operatingMode) {
    case S::ZV_MODE_IDLE:
    case S::ZV_MODE_EXT_CALIBRATION:
        if (status.unitTooHot && !wasHot)
            emit promptRequested(S::ZV_WAIT_INFO_MSG, QStringLiteral("Unit is too hot! Unit needs to cool down."));
        else if (!status.unitTooHot && wasHot)
            emit promptRequested(S::ZV_WAIT_INFO_MSG, QStringLiteral("Unit is cool enough to use."));
        break;
    case S::ZV_MODE_SEQUENCE:
        if (status.unitTooHot) {
            emit sequenceCancelRequested(ErrorCodeString(ERR_UNIT_TOO_HOT, QStringLiteral("Thermal cutout")));
            emit promptRequested(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Unit is too hot!\r\nCancelling sequence test."));
        }
        break;
    default:
        if (status.unitTooHot) {
            emit idleRequested();
            emit promptRequested(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Unit is too hot!"));
        }
        break;
    }
}

void UnitEvents::newBatteryInfo(const BatteryInfo& info)
{
    status.battery = info;
    const bool wasLow = status.unitLowBat;
    status.unitLowBat = health.updateLowBattery(status.unitLowBat, info);
    if (status.unitLowBat) {
        switch (status.operatingMode) {
        case S::ZV_MODE_IDLE:
        case S::ZV_MODE_EXT_CALIBRATION:
            // Shown again with the next report once it was closed.
            if (status.userInputState == S::ZV_WAIT_NONE)
                emit promptRequested(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Battery is low!\r\nConnect the charger!"));
            break;
        case S::ZV_MODE_SEQUENCE:
            emit sequenceCancelRequested(ErrorCodeString(ERR_BATTERY_LOW, QStringLiteral("Low battery")));
            emit promptRequested(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Battery is low!\r\nCancelling sequence test!"));
            break;
        case S::ZV_MODE_POWER_SAVE:
            break;
        default:
            emit idleRequested();
            emit promptRequested(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Battery is low!\r\nConnect the charger!"));
            break;
        }
        return;
    }
    if (status.operatingMode == S::ZV_MODE_IDLE) {
        if (wasLow)
            emit promptRequested(S::ZV_WAIT_INFO_MSG, QStringLiteral("Unit has enough power to use for testing!"));
        if (info.charging)
            emit activityReported();
    } else if (status.operatingMode == S::ZV_MODE_POWER_SAVE && info.charging) {
        emit idleRequested();
    }
}

void UnitEvents::newEthernetInfo(const Network& network)
{
    if (network == status.ethernet)
        return;
    // A connection's own address is taken with DHCP off: with DHCP on in the
    // previous record none matches.
    if (!status.ethernet.DHCP)
        emit addressLeft(status.ethernet.toInt());
    status.ethernet = network;
}

void UnitEvents::newLightSensorValue(double voltage)
{
    const double duty = backlight.getDutyCycle();
    if (!prefs.brightnessAutoAdjust) {
        health.addLightSample(voltage);
        if (duty != prefs.brightnessLevel)
            backlight.setDutyCycle(prefs.brightnessLevel);
        return;
    }
    const double next = health.autoBacklight(voltage, duty);
    if (next >= 0)
        backlight.setDutyCycle(next);
}

void UnitEvents::newGpsData(const QDateTime& timeUtc, double latitude, double longitude)
{
    status.latitude = latitude;
    status.longitude = longitude;
    const UnitHealth::GpsVerdict verdict = health.judgeGps(timeUtc, status.currentDateTime, KevaruVersion::buildDay());
    if (verdict == UnitHealth::GpsVerdict::SetClock) {
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        emit clockSetRequested(timeUtc);
        qInfo().noquote() << "Updating time based on GPS: GPS Time:" + timeUtc.toUTC().toString(format)
                                 + " LocalTime:" + status.currentDateTime.toUTC().toString(format)
                                 + " Build Date:" + KevaruVersion::buildDate();
    }
    status.unitIsUsingGpsClock = verdict == UnitHealth::GpsVerdict::Agrees;
    gpsTimeoutTimer->start(gpsTimeoutMs);
}

void UnitEvents::newProbeStatus(quint8 chan, const ProbeCalStruct_1_1_1& probe)
{
    const int index = chan % 3;
    status.probes[index] = probe;
    status.probeRanges[index] = 0;
}

void UnitEvents::newFlashDriveAvailable(bool available)
{
    status.flashDriveAvailable = available;
}

void UnitEvents::setPhaseProbeRange(quint8 chan, quint8 range)
{
    // A probe record holds three ranges (0 to 2); the channel is one of the
    // three probe inputs 6 to 8 (the engine's own channel numbers).
    if (chan < 6 || chan > 8 || range > 2 || status.operatingMode == S::ZV_MODE_SEQUENCE)
        return;
    const int index = chan % 3;
    if (!status.probes[index].calibrated && status.operatingMode != S::ZV_MODE_EXT_CALIBRATION)
        return;
    status.probeRanges[index] = range;
    emit probeRangeRequested(chan, range);
}

void UnitEvents::setBacklightEnabled(bool enabled)
{
    backlight.setEnabled(enabled);
}
