/*
 * Gives the standard-pulse setting its JSON form, its validity check and the table that ties each
 * metric to its text. That one table serves reading, writing and isValid(), so a metric added to
 * the enum needs an entry here; without one it is refused as unknown and written out as "Wh".
 */
#include "StdPulseParams.h"

#include "Common/structs/jsonable/JsonConvert.h"

// The texts must stay unique, since reading searches by text and takes the first match. The map is
// filled during static initialisation, so a static object in another source file cannot rely on it
// yet.
const QMap<StdPulseParams::StdPulseMetric, QString> StdPulseParams::metricValMap = {
    {MetricWh, QStringLiteral("Wh")},
    {MetricWhp, QStringLiteral("Wh+")},
    {MetricWhn, QStringLiteral("Wh-")},
    {MetricVARh, QStringLiteral("VARh")},
    {MetricVARhp, QStringLiteral("VARh+")},
    {MetricVARhn, QStringLiteral("VARh-")},
    {MetricVAh, QStringLiteral("VAh")},
    {MetricTime, QStringLiteral("time")},
    {MetricVoltsRms, QStringLiteral("voltsRms")},
    {MetricCurrentRms, QStringLiteral("currentRms")},
    {MetricPhase, QStringLiteral("phase")},
    {MetricVoltsDc, QStringLiteral("voltsDc")},
    {MetricVoltsDcp, QStringLiteral("voltsDc+")},
    {MetricVoltsDcn, QStringLiteral("voltsDc-")},
    {MetricCurrentDc, QStringLiteral("currentDc")},
    {MetricCurrentDcp, QStringLiteral("currentDc+")},
    {MetricCurrentDcn, QStringLiteral("currentDc-")},
    {MetricTrueWh, QStringLiteral("trueWh")},
    {MetricTrueWhp, QStringLiteral("trueWh+")},
    {MetricTrueWhn, QStringLiteral("trueWh-")},
    {MetricTrueVAh, QStringLiteral("trueVAh")},
};

StdPulseParams::StdPulseParams(double pulseConstant, StdPulseMetric metric, int phase)
    : pulseConstant(pulseConstant), metric(metric), phase(phase)
{
}

StdPulseParams::StdPulseParams(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    fromQJsonVal(object.value(QStringLiteral("pulseConstant")), pulseConstant);
    // A missing key arrives as an undefined value, which the metric reader ignores, so MetricWh
    // stays.
    fromQJsonVal(object.value(QStringLiteral("metric")), metric);
    fromQJsonVal(object.value(QStringLiteral("phase")), phase);
}

QJsonObject StdPulseParams::toJsonObj() const
{
    return {
        {QStringLiteral("pulseConstant"), toQJsonValue(pulseConstant)},
        {QStringLiteral("metric"), toQJsonValue(metric)},
        {QStringLiteral("phase"), toQJsonValue(phase)},
    };
}

ErrorCodeString StdPulseParams::isValid() const
{
    if (!metricValMap.contains(metric))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown metric"));
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and is refused
    // like 4, while 3, the sum, passes.
    if (static_cast<quint32>(phase) >= 4)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown phase"));
    return ErrorCodeString();
}

bool StdPulseParams::operator==(const StdPulseParams& other) const
{
    // The constants are compared exactly, with no tolerance for rounding.
    return pulseConstant == other.pulseConstant && metric == other.metric && phase == other.phase;
}

QJsonValue toQJsonValue(StdPulseParams::StdPulseMetric value)
{
    // A metric without an entry is written as "Wh", so the output is never empty.
    return StdPulseParams::metricValMap.value(value, StdPulseParams::metricValMap.value(StdPulseParams::MetricWh));
}

void fromQJsonVal(const QJsonValue& json, StdPulseParams::StdPulseMetric& value)
{
    // The search is case-sensitive and falls back to MetricWh, so "varh" selects MetricWh; a value
    // that is not a string leaves the metric unchanged.
    if (json.isString())
        value = StdPulseParams::metricValMap.key(json.toString(), StdPulseParams::MetricWh);
}
