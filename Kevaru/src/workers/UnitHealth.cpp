#include "workers/UnitHealth.h"

#include <cmath>

bool UnitHealth::updateTooHot(bool tooHot, const KevaruTemperatures& temps, double cutoff, double restore)
{
    if (tooHot) {
        if (!temps.isCoolEnough(restore))
            return true;
        tooHotCount = 0;
        return false;
    }
    if (!temps.isTooHot(cutoff)) {
        tooHotCount = 0;
        return false;
    }
    return ++tooHotCount >= confirmations;
}

bool UnitHealth::updateLowBattery(bool low, const BatteryInfo& battery)
{
    if (low) {
        if (!battery.charging && battery.percentCharge < enoughBatteryPercent)
            return true;
        lowBatteryCount = 0;
        return false;
    }
    if (battery.charging || !(battery.percentCharge < lowBatteryPercent)) {
        lowBatteryCount = 0;
        return false;
    }
    return ++lowBatteryCount >= confirmations;
}

UnitHealth::GpsVerdict UnitHealth::judgeGps(const QDateTime& gpsUtc, const QDateTime& unitTime, const QDate& buildDay)
{
    const QDateTime earliest(buildDay, QTime(0, 0), Qt::LocalTime);
    const bool plausible = gpsUtc.isValid() && gpsUtc >= earliest;
    if (!plausible) {
        gpsDisagreements = 0;
        return GpsVerdict::Implausible;
    }
    if (std::llabs(gpsUtc.msecsTo(unitTime)) <= gpsAgreementMs) {
        gpsDisagreements = 0;
        return GpsVerdict::Agrees;
    }
    if (++gpsDisagreements < gpsReportsBeforeSet)
        return GpsVerdict::Disagrees;
    gpsDisagreements = 0;
    return GpsVerdict::SetClock;
}

double UnitHealth::brightnessFor(double volts)
{
    if (volts < 0)
        return 40.0;
    if (volts > 2.8)
        return 100.0;
    return 40.0 + volts * 21.42857142857143;
}

void UnitHealth::addLightSample(double volts)
{
    lightAverage.computeStats(brightnessFor(volts));
}

double UnitHealth::autoBacklight(double volts, double dutyCycle)
{
    addLightSample(volts);
    const double target = lightAverage.getNum() > 0 ? lightAverage.getAvg() : 0.0;
    if (std::fabs(target - dutyCycle) >= backlightStartStep)
        backlightAdjusting = true;
    if (!backlightAdjusting)
        return -1;
    const double next = dutyCycle + (target > dutyCycle ? backlightStep : -backlightStep);
    if (std::fabs(target - next) < backlightStep)
        backlightAdjusting = false;
    return next;
}
