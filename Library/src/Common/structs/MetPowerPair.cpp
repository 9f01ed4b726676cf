/*
 * Describes which channels form a power pair, converts that description to and from JSON and
 * checks it against a calibration. Construction and JSON reading accept any channel numbers; only
 * isValid compares them with the calibration's channel list, so a pair from outside needs that
 * call before its channels are used as indices.
 */
#include "MetPowerPair.h"

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <initializer_list>

namespace {
using ChannelType = MetCalibration_3_0_0::ChannelType;

// True if the channel exists and has one of the given types. The range test must come first
// because at() needs a valid index: with 8 channels, 7 is the last one accepted. Negative numbers
// fail here too, including NA (-99), which is how an enabled pair without a first channel gets
// rejected.
bool channelIsOneOf(const MetCalibration_3_0_0& calibration, qint32 channel, std::initializer_list<ChannelType> types)
{
    if (channel < 0 || channel >= calibration.chan.size())
        return false;
    const ChannelType type = calibration.chan.at(channel).chanType;
    for (ChannelType allowed : types) {
        if (type == allowed)
            return true;
    }
    return false;
}
}

// Without explicit flags, both second channels are subtracted from the first ones.
MetPowerPair::MetPowerPair(bool enabled, int voltage1, int voltage2, int current1, int current2, double factor)
    : MetPowerPair(enabled, voltage1, voltage2, true, current1, current2, true, factor)
{
}

MetPowerPair::MetPowerPair(bool enabled, int voltage1, int voltage2, bool subtractV, int current1, int current2,
                           bool subtractI, double factor)
    : ena(enabled), v1(voltage1), v2(voltage2), subV(subtractV), i1(current1), i2(current2), subI(subtractI),
      f(factor)
{
}

MetPowerPair::MetPowerPair(const QJsonValue& json)
{
    // A non-object gives the default pair, which is disabled and therefore passes isValid.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    readJsonKey(object, "ena", ena);
    readJsonKey(object, "v1", v1);
    readJsonKey(object, "v2", v2);
    readJsonKey(object, "subV", subV);
    readJsonKey(object, "i1", i1);
    readJsonKey(object, "i2", i2);
    readJsonKey(object, "subI", subI);
    readJsonKey(object, "f", f);
}

QJsonObject MetPowerPair::toJsonObj() const
{
    return QJsonObject{
        {QLatin1String("ena"), toQJsonValue(ena)},   {QLatin1String("v1"), toQJsonValue(v1)},
        {QLatin1String("v2"), toQJsonValue(v2)},     {QLatin1String("subV"), toQJsonValue(subV)},
        {QLatin1String("i1"), toQJsonValue(i1)},     {QLatin1String("i2"), toQJsonValue(i2)},
        {QLatin1String("subI"), toQJsonValue(subI)}, {QLatin1String("f"), toQJsonValue(f)},
    };
}

// The second channels are stricter: v2 may not be an admittance channel and
// i2 may not be a probe.
ErrorCodeString MetPowerPair::isValid(const MetCalibration_3_0_0& calibration) const
{
    if (!ena)
        return ErrorCodeString();
    using Cal = MetCalibration_3_0_0;
    // Checks run in the order V1, I1, V2, I2 and stop at the first failure, so a pair with several
    // bad channels reports just one.
    if (!channelIsOneOf(calibration, v1, {Cal::MetVoltageChannel, Cal::MetAdmittanceChannel}))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("V1 is not a valid channel!"));
    if (!channelIsOneOf(calibration, i1, {Cal::MetCurrentChannel, Cal::MetProbeChannel}))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("I1 is not a valid channel!"));
    // NA has to be let through before the lookup, which would refuse it as negative. Only -99
    // means "none" here; a v2 of -1 is an error.
    if (v2 != NA && !channelIsOneOf(calibration, v2, {Cal::MetVoltageChannel}))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("V2 is not a valid channel!"));
    if (i2 != NA && !channelIsOneOf(calibration, i2, {Cal::MetCurrentChannel}))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("I2 is not a valid channel!"));
    return ErrorCodeString();
}

bool MetPowerPair::operator==(const MetPowerPair& other) const
{
    // The subtract flags count even when the second channel is NA, so two pairs that differ only
    // in an idle flag are unequal.
    return ena == other.ena && v1 == other.v1 && v2 == other.v2 && subV == other.subV && i1 == other.i1
           && i2 == other.i2 && subI == other.subI && JsonConvert::sameDouble(f, other.f);
}
