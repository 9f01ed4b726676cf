#include "MetAcquire.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <cstdlib>

namespace {
ErrorCodeString badData(const QString& message)
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}
}

MetAcquire::MetAcquire(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "seconds", seconds);
    readJsonKey(object, "pulses", pulses);
    readJsonKey(object, "pulseIndex", pulseIndex);
    readJsonKey(object, "referenceChannel", referenceChannel);
    readJsonKey(object, "referencePowPair", referencePowPair);
    readJsonKey(object, "risingPulseEdge", risingPulseEdge);
    readJsonKey(object, "fundamentalFrequency", fundamentalFrequency);
    readJsonKey(object, "powerPair", powerPair);
    readJsonKey(object, "window", window);
    readJsonKey(object, "useMeteringPhasors", useMeteringPhasors);
    readJsonKey(object, "numTdMeasureStats", numTdMeasureStats);
    readJsonKey(object, "numFdMeasureStats", numFdMeasureStats);
    readJsonKey(object, "enabledChannels", enabledChannels);
}

QJsonObject MetAcquire::toJsonObj() const
{
    return QJsonObject{
        {QLatin1String("seconds"), toQJsonValue(seconds)},
        {QLatin1String("pulses"), toQJsonValue(pulses)},
        {QLatin1String("pulseIndex"), toQJsonValue(pulseIndex)},
        {QLatin1String("referenceChannel"), toQJsonValue(referenceChannel)},
        {QLatin1String("referencePowPair"), toQJsonValue(referencePowPair)},
        {QLatin1String("risingPulseEdge"), toQJsonValue(risingPulseEdge)},
        {QLatin1String("fundamentalFrequency"), toQJsonValue(fundamentalFrequency)},
        {QLatin1String("powerPair"), toQJsonValue(powerPair)},
        {QLatin1String("window"), toQJsonValue(window)},
        {QLatin1String("useMeteringPhasors"), toQJsonValue(useMeteringPhasors)},
        {QLatin1String("numTdMeasureStats"), toQJsonValue(numTdMeasureStats)},
        {QLatin1String("numFdMeasureStats"), toQJsonValue(numFdMeasureStats)},
        {QLatin1String("enabledChannels"), toQJsonValue(enabledChannels)},
    };
}

// The pairs are checked first; a pair's own message is returned unchanged.
ErrorCodeString MetAcquire::isValid(const MetCalibration_3_0_0& calibration, int maxPulseIndex) const
{
    for (const MetPowerPair& pair : powerPair) {
        const ErrorCodeString result = pair.isValid(calibration);
        if (result.errorCode != ERR_NONE)
            return result;
    }
    if (seconds < 0)
        return badData(QStringLiteral("Seconds cannot be less than zero"));
    if (pulses < 0)
        return badData(QStringLiteral("Pulses cannot be less than zero"));
    if (pulseIndex < 0)
        return badData(QStringLiteral("pulseIndex cannot be less than zero"));
    if (pulseIndex > maxPulseIndex)
        return badData(QStringLiteral("pulseIndex cannot be greater than %1").arg(maxPulseIndex));
    if (referenceChannel < -1)
        return badData(QStringLiteral("referenceChannel cannot be less than -1"));
    if (referenceChannel >= calibration.chan.size())
        return badData(QStringLiteral("referenceChannel cannot be greater than number of channels"));
    if (referencePowPair < -1)
        return badData(QStringLiteral("referencePowPair cannot be less than -1"));
    if (referencePowPair > 2)
        return badData(QStringLiteral("referencePowPair cannot be greater than 2"));
    // Written so that NaN fails: it would set a sampling rate of NaN.
    if (!(fundamentalFrequency >= 45))
        return badData(QStringLiteral("fundamentalFrequency cannot be less than 45 Hz"));
    if (fundamentalFrequency > 65)
        return badData(QStringLiteral("fundamentalFrequency cannot be greater than 65 Hz"));
    if (numTdMeasureStats < 1)
        return badData(QStringLiteral("numTdMeasureStats cannot be less than 1"));
    if (numFdMeasureStats < 1)
        return badData(QStringLiteral("numFdMeasureStats cannot be less than 1"));
    return ErrorCodeString();
}

int MetAcquire::getFirstAvailableChannel() const
{
    const qint64 channelCount = AdcChannelCount::get();
    qint64 lowest = channelCount;
    for (const MetPowerPair& pair : powerPair) {
        for (qint32 channel : {pair.v1, pair.v2, pair.i1, pair.i2}) {
            if (channel == NA)
                continue;
            // Wide, so that the magnitude of the lowest int32 does not overflow.
            const qint64 magnitude = std::llabs(channel);
            if (magnitude <= lowest)
                lowest = magnitude;
        }
    }
    return lowest == channelCount ? 0 : static_cast<int>(lowest);
}

int MetAcquire::getFirstAvailablePowPair() const
{
    for (int i = 0; i < static_cast<int>(powerPair.size()); ++i) {
        if (powerPair[i].ena)
            return i;
    }
    return 0;
}

bool MetAcquire::operator==(const MetAcquire& other) const
{
    return seconds == other.seconds && pulses == other.pulses && pulseIndex == other.pulseIndex
           && referenceChannel == other.referenceChannel && referencePowPair == other.referencePowPair
           && risingPulseEdge == other.risingPulseEdge
           && JsonConvert::sameDouble(fundamentalFrequency, other.fundamentalFrequency)
           && powerPair == other.powerPair && window == other.window
           && useMeteringPhasors == other.useMeteringPhasors && numTdMeasureStats == other.numTdMeasureStats
           && numFdMeasureStats == other.numFdMeasureStats && enabledChannels == other.enabledChannels;
}
