/*
 * Turns a test result into texts for a progress display: preset, actual and remaining amount, and
 * the energy so far. The target comes from the active setup and the measured amount from the
 * result, both chosen by the result's test type.
 */
#include "Common/ui/utils/MeterTestProgress.h"

#include <QtGlobal>

MeterTestProgress MeterTestProgress::of(const MeterTestResult& result, const TestSetup& active)
{
    MeterTestProgress row;
    double preset = 0;
    double actual = 0;
    // Time-based tests stop at zero remaining, while pulses and energy may go negative on an
    // overrun: an energy preset of 10 and an actual of 12.5 give -2.500, the same figures in
    // seconds 0.000.
    bool floorAtZero = true;
    int decimals = 3;
    switch (result.testType) {
    case TestSetup::MeterAccuracy:
        row.quantity = QStringLiteral("Pulses");
        preset = active.mtTargetPulses;
        actual = result.pulses;
        decimals = 0;
        floorAtZero = false;
        break;
    case TestSetup::MeterDrive:
    case TestSetup::MeterTimeRun:
    case TestSetup::MeterTimedRegister:
        row.quantity = QStringLiteral("Seconds");
        preset = active.mtTargetSeconds;
        actual = result.seconds;
        break;
    case TestSetup::MeterDemand:
        row.quantity = QStringLiteral("Seconds");
        preset = active.mtTargetSubIntervalSeconds;
        actual = result.subIntervalSeconds;
        break;
    case TestSetup::MeterEnergyDelivery:
        row.quantity = QStringLiteral("Energy");
        preset = active.mtTargetEnergyDeliver;
        actual = result.energyDelivered;
        floorAtZero = false;
        break;
    default:
        // Any other type returns the row as constructed, before shown is set.
        return row;
    }
    actual = qMax(0.0, actual);
    const double remaining = floorAtZero ? qMax(0.0, preset - actual) : preset - actual;
    row.shown = true;
    row.preset = QString::number(preset, 'f', decimals);
    row.actual = QString::number(actual, 'f', decimals);
    row.remaining = QString::number(remaining, 'f', decimals);
    return row;
}

bool MeterTestProgress::preparing(const MeterTestResult& result)
{
    return result.slewWaitingForFirstPulse || result.slewTimeRemaining > 0 || result.stabalizingTimeRemaining > 0;
}

QString MeterTestProgress::energySoFar(const MeterTestResult& result, double energy)
{
    // While preparing, any energy reads as zero. A demand test scales the energy to an hourly
    // rate: 0.5 with a 900 s interval gives 0.5 * 3600 / 900 = 2.000. An interval of 0 or less
    // gives 0 instead of dividing by it.
    double shown = energy;
    if (preparing(result))
        shown = 0;
    else if (result.testType == TestSetup::MeterDemand)
        shown = result.targetIntervalSeconds > 0 ? energy * 3600.0 / result.targetIntervalSeconds : 0.0;
    return QString::number(shown, 'f', 3);
}
