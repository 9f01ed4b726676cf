/*
 * Maps a test result to display strings without keeping any state. Most methods pick by test type
 * or measure type and return an empty string where the type has nothing to show, so a caller can
 * put the answer straight into a field. Energy figures go through energyOf and energyUnit, which
 * must cover the same measure types for number and unit to agree.
 */
#include "MeterResultTexts.h"

#include "Common/ui/utils/MeterTestProgress.h"
#include "rules/MeterResultFigures.h"

#include <QtGlobal>

#include <cmath>

namespace {
using T = TestSetup;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

double energyOf(const MeterTestResult& result)
{
    switch (result.measureType) {
    case T::Wh:
        return result.metrologyResult.totalWh;
    case T::VARh:
        return result.metrologyResult.totalVarh;
    case T::VAh:
        return result.metrologyResult.totalVah;
    // An unlisted type gives 0 here and an empty unit in energyUnit.
    default:
        return 0;
    }
}

QString energyUnit(T::MeasureType type)
{
    switch (type) {
    case T::Wh:
        return QStringLiteral(" Wh");
    case T::VARh:
        return QStringLiteral(" VARh");
    case T::VAh:
        return QStringLiteral(" VAh");
    default:
        return QString();
    }
}
}

QString MeterResultTexts::testStatus(const MeterTestResult& result)
{
    // The order is the priority: a result that still has slew time left and also waits for its
    // first pulse reports the pulse, and stabilizing shows only once the slew time is used up.
    if (result.slewWaitingForFirstPulse)
        return QStringLiteral("Slewing... Waiting for first pulse");
    if (result.slewTimeRemaining > 0)
        return QStringLiteral("Slewing...");
    if (result.stabalizingTimeRemaining > 0)
        return QStringLiteral("Stabilizing...");
    if (result.waitingFor15MinInterval)
        return QStringLiteral("Waiting for next 15 minute interval");
    return QStringLiteral("Test in Progress");
}

QString MeterResultTexts::energyLabel(const MeterTestResult& result)
{
    const bool demand = result.testType == T::MeterDemand;
    switch (result.measureType) {
    case T::Wh:
        return demand ? QStringLiteral("AVG W:") : QStringLiteral("Wh:");
    case T::VARh:
        return demand ? QStringLiteral("AVG VAR:") : QStringLiteral("VARh:");
    case T::VAh:
        return demand ? QStringLiteral("AVG VA:") : QStringLiteral("VAh:");
    default:
        return QString();
    }
}

QString MeterResultTexts::energyValue(const MeterTestResult& result)
{
    // Picks the total that belongs to the measure type; the text itself is made by
    // MeterTestProgress.
    return MeterTestProgress::energySoFar(result, energyOf(result));
}

QString MeterResultTexts::timeText(double seconds)
{
    // NaN, infinities and negative times become 0 before the cast, because converting NaN or
    // infinity to an integer is undefined. The fraction is cut, not rounded: 3725.9 gives 3725 and
    // reads "01:02:05". Hours are padded to two digits but not capped, so 360000 seconds reads
    // "100:00:00".
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, zero)
        .arg(whole / 60 % 60, 2, 10, zero)
        .arg(whole % 60, 2, 10, zero);
}

QString MeterResultTexts::presetText(const MeterTestResult& result)
{
    switch (result.testType) {
    case T::MeterAccuracy: {
        const qint32 pulses = MeterResultFigures::countedPulses(result);
        return QString::number(pulses) + (pulses < 2 ? QStringLiteral(" pulse") : QStringLiteral(" pulses"));
    }
    case T::MeterDrive:
    case T::MeterTimedRegister:
    case T::MeterTimeRun:
        return timeText(result.targetSeconds);
    case T::MeterEnergyDelivery:
        return fixed(result.targetEnergyDeliver, 3) + energyUnit(result.measureType);
    // A demand test shows its sub-interval here, not the full interval.
    case T::MeterDemand:
        return timeText(result.targetSubIntervalSeconds);
    default:
        return QString();
    }
}

QString MeterResultTexts::actualText(const MeterTestResult& result)
{
    switch (result.testType) {
    case T::MeterTimeRun:
        return timeText(result.seconds);
    case T::MeterEnergyDelivery:
        return fixed(result.energyDelivered, 3) + energyUnit(result.measureType);
    default:
        return QString();
    }
}

MeterResultTexts::Caption MeterResultTexts::error(const MeterTestResult& result, bool useRegistration)
{
    // Without an error figure the caption keeps its label and leaves the value empty, so a missing
    // figure is not mistaken for a zero error.
    const bool worked = MeterResultFigures::hasErrorFigure(result);
    // Registration is the error counted from 100: an error of -0.25 reads "99.750" here and
    // "-0.250%" below.
    if (useRegistration)
        return {QStringLiteral("REGISTRATION:"), worked ? fixed(result.percentError + 100.0, 3) : QString()};
    return {QStringLiteral("%ERR:"), worked ? fixed(result.percentError, 3) + QStringLiteral("%") : QString()};
}

MeterResultTexts::Caption MeterResultTexts::accumulated(const MeterTestResult& result)
{
    const bool demand = result.testType == T::MeterDemand;
    Caption caption;
    caption.label = demand ? QStringLiteral("DEMAND:") : QStringLiteral("ACCUMULATED:");
    // Indexed by the measure type itself, so Wh, VARh and VAh have to stay 0, 1 and 2 in this
    // order.
    static const QString powerUnits[] = {QStringLiteral(" W"), QStringLiteral(" VAR"), QStringLiteral(" VA")};
    const int type = int(result.measureType);
    // Keeps the index inside powerUnits; an outside type returns the label alone.
    if (type < T::Wh || type > T::VAh)
        return caption;
    caption.value = demand ? fixed(result.intervalMeasured, 3) + powerUnits[type]
                           : fixed(energyOf(result), 3) + energyUnit(result.measureType);
    return caption;
}

MeterResultTexts::Caption MeterResultTexts::badge(const MeterTestResult& result)
{
    // An error text goes before the verdict, even when passed is set.
    if (!result.testError.isEmpty())
        return {result.testError, QStringLiteral("init")};
    if (result.passed)
        return {QStringLiteral("PASS"), QStringLiteral("passed")};
    return {QStringLiteral("FAIL"), QStringLiteral("failed")};
}

double MeterResultTexts::wrap360(double degrees)
{
    // fmod keeps the sign of its input, so the first call can leave a negative rest. -30 stays
    // -30, becomes 330 and remains so; 390 becomes 30, then 390, then 30 again. 360 itself gives
    // 0.
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

QString MeterResultTexts::phaseRotation(double vbDegrees, double vcDegrees)
{
    // Vb 120 and Vc 240 give ABC. Vb -120 wraps to 240, so with Vc 120 the answer is CBA. Equal
    // angles count as ABC.
    return wrap360(vcDegrees) >= wrap360(vbDegrees) ? QStringLiteral("PHASE ROTATION: ABC")
                                                    : QStringLiteral("PHASE ROTATION: CBA");
}
