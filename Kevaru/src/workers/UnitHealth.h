#pragma once

#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "Common/structs/BatteryInfo.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QDate>
#include <QDateTime>

// The rules UnitEvents judges the unit's own reports by, each with the count
// that confirms it: too hot after three reports over the cut-off (cool again
// at the first under the restore limit), battery low after three reports
// under 5 % while not charging (cleared by charging or 10 %), the unit clock
// set from GPS at the 30th plausible report in a row that disagrees with it,
// and the backlight's automatic level from the light sensor.
class UnitHealth
{
public:
    static constexpr int confirmations = 3;
    static constexpr double lowBatteryPercent = 5.0;
    static constexpr double enoughBatteryPercent = 10.0;
    static constexpr qint64 gpsAgreementMs = 9999;
    static constexpr int gpsReportsBeforeSet = 30;
    static constexpr double backlightStartStep = 3.0;
    static constexpr double backlightStep = 0.2;

    // The new "too hot" verdict after a report.
    bool updateTooHot(bool tooHot, const KevaruTemperatures& temps, double cutoff, double restore);
    // The new "battery low" verdict after a report.
    bool updateLowBattery(bool low, const BatteryInfo& battery);

    enum class GpsVerdict { Implausible, Agrees, Disagrees, SetClock };
    // A GPS time before the build day is implausible; one more than 9999 ms
    // away from the unit's time disagrees, and the 30th disagreement in a
    // row asks for the clock to be set (and starts the count again).
    GpsVerdict judgeGps(const QDateTime& gpsUtc, const QDateTime& unitTime, const QDate& buildDay);

    // Brightness in percent for a light-sensor voltage.
    static double brightnessFor(double volts);
    // Every sample counts towards the running mean, in manual brightness
    // too, so that automatic brightness starts from the recent light.
    void addLightSample(double volts);
    // Adds the sample; the duty cycle to set with automatic brightness, or a
    // negative value when the backlight stays as it is.
    double autoBacklight(double volts, double dutyCycle);

private:
    int tooHotCount = 0;
    int lowBatteryCount = 0;
    int gpsDisagreements = 0;
    BufferedStatsCalculator lightAverage{15};
    bool backlightAdjusting = false;
};
