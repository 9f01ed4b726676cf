#include "MeterTestResultTexts.h"

#include "Common/ui/utils/MeterTestProgress.h"
#include "ResultCells.h"

#include <QtGlobal>

#include <cmath>

namespace {
QString resultFixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

double resultEnergyOf(const MeterTestResult& result)
{
    switch (result.measureType) {
    case TestSetup::VAh:
        return result.metrologyResult.totalVah;
    case TestSetup::VARh:
        return result.metrologyResult.totalVarh;
    default:
        return result.metrologyResult.totalWh;
    }
}
}

bool MeterTestResultTexts::measured(const MeterTestResult& result)
{
    return !ResultCells::isSkipped(result.testError);
}

QString MeterTestResultTexts::energyLabel(const MeterTestResult& result)
{
    const bool demand = result.testType == TestSetup::MeterDemand;
    switch (result.measureType) {
    case TestSetup::VAh:
        return demand ? QStringLiteral("AVG VA:") : QStringLiteral("VAHrs:");
    case TestSetup::VARh:
        return demand ? QStringLiteral("AVG VAR:") : QStringLiteral("VARHrs:");
    default:
        return demand ? QStringLiteral("AVG W:") : QStringLiteral("WHrs:");
    }
}

QString MeterTestResultTexts::energyValue(const MeterTestResult& result)
{
    return MeterTestProgress::energySoFar(result, resultEnergyOf(result));
}

QString MeterTestResultTexts::finishedParam(const MeterTestResult& result)
{
    if (!measured(result))
        return QString();
    switch (result.testType) {
    case TestSetup::MeterAccuracy: {
        const int pulses = qMax(0, result.pulses);
        return QString::number(pulses) + (pulses < 2 ? QStringLiteral(" pulse") : QStringLiteral(" pulses"));
    }
    case TestSetup::MeterDrive:
    case TestSetup::MeterTimeRun:
    case TestSetup::MeterTimedRegister:
        return ResultCells::clockTime(result.seconds);
    case TestSetup::MeterDemand:
        return ResultCells::clockTime(result.subIntervalSeconds);
    default:
        return QString();
    }
}

MeterTestResultTexts::Caption MeterTestResultTexts::error(const MeterTestResult& result, bool useRegistration)
{
    Caption caption;
    caption.label = useRegistration ? QStringLiteral("REGISTRATION") : QStringLiteral("%ERR");
    if (!measured(result))
        return caption;
    caption.value = useRegistration ? resultFixed(result.percentError + 100.0, 3)
                                    : ResultCells::fixed3(ResultCells::shownError(result.percentError, false))
                                          + QLatin1Char('%');
    return caption;
}

MeterTestResultTexts::Caption MeterTestResultTexts::accumulated(const MeterTestResult& result)
{
    const bool demand = result.testType == TestSetup::MeterDemand;
    Caption caption;
    caption.label = demand ? QStringLiteral("DEMAND") : QStringLiteral("ACCUMULATED");
    if (!measured(result))
        return caption;
    switch (result.measureType) {
    case TestSetup::Wh:
        caption.value = demand ? resultFixed(result.intervalMeasured, 3) + QStringLiteral(" W")
                               : resultFixed(result.metrologyResult.totalWh, 3) + QStringLiteral(" Wh");
        break;
    case TestSetup::VARh:
        caption.value = demand ? resultFixed(result.intervalMeasured, 3) + QStringLiteral(" VAR")
                               : resultFixed(result.metrologyResult.totalVarh, 3) + QStringLiteral(" VARh");
        break;
    case TestSetup::VAh:
        caption.value = demand ? resultFixed(result.intervalMeasured, 3) + QStringLiteral(" VA")
                               : resultFixed(result.metrologyResult.totalVah, 3) + QStringLiteral(" VAh");
        break;
    default:
        break;
    }
    return caption;
}

MeterTestResultTexts::Caption MeterTestResultTexts::badge(const MeterTestResult& result)
{
    if (!result.testError.isEmpty())
        return {result.testError, QStringLiteral("init")};
    if (result.passed)
        return {QStringLiteral("PASS"), QStringLiteral("passed")};
    return {QStringLiteral("FAIL"), QStringLiteral("failed")};
}
