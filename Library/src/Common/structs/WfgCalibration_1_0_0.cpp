/*
 * Reads, writes, checks and compares a Wfg calibration record and its list of channels. The
 * constructors only convert, so values out of range are found when isValid() is called afterwards.
 * The outer isValid() runs each channel's own check and then the ones that need the whole list, as
 * a parallel channel refers to another channel by index. The two functions at the end carry the
 * channel type to and from JSON for the channel's constructor and toJsonObj().
 */
#include "WfgCalibration_1_0_0.h"

#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/JsonIntEnum.h"

using WfgChanCalibration = WfgCalibration_1_0_0::WfgChanCalibration;

WfgChanCalibration::WfgChanCalibration(const QJsonValue& json)
{
    // Anything but an object reads as an empty one, so each reader below is then handed an
    // undefined value.
    const QJsonObject object = json.toObject();
    fromQJsonVal(object.value(QStringLiteral("type")), type);
    fromQJsonVal(object.value(QStringLiteral("engUnits")), engUnits);
    fromQJsonVal(object.value(QStringLiteral("phaseCorrection")), phaseCorrection);
    fromQJsonVal(object.value(QStringLiteral("priCurrentChan")), priCurrentChan);
}

QJsonObject WfgChanCalibration::toJsonObj() const
{
    return {
        {QStringLiteral("type"), toQJsonValue(type)},
        {QStringLiteral("engUnits"), engUnits},
        {QStringLiteral("phaseCorrection"), phaseCorrection},
        {QStringLiteral("priCurrentChan"), priCurrentChan},
    };
}

// priCurrentChan is not judged here, because a channel cannot see the list it indexes; the
// calibration's isValid() does that.
ErrorCodeString WfgChanCalibration::isValid() const
{
    // This treats WfgParallelCurrentChannel as the highest type, so an enumerator added after it
    // is refused until the bound moves.
    if (type > WfgParallelCurrentChannel)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown chan type"));
    // The negated form also refuses NaN, for which every ordered comparison is false; engUnits <=
    // 0 would let it through.
    if (!(engUnits > 0))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("engUnits must be > 0"));
    return ErrorCodeString();
}

bool WfgChanCalibration::operator==(const WfgChanCalibration& other) const
{
    return type == other.type && engUnits == other.engUnits && phaseCorrection == other.phaseCorrection
           && priCurrentChan == other.priCurrentChan;
}

WfgCalibration_1_0_0::WfgCalibration_1_0_0(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    // A record reader replaces its target even from a missing key.
    if (object.contains(QStringLiteral("rev")))
        fromQJsonVal(object.value(QStringLiteral("rev")), rev);
    fromQJsonVal(object.value(QStringLiteral("board")), board);
    fromQJsonVal(object.value(QStringLiteral("model")), model);
    fromQJsonVal(object.value(QStringLiteral("serial")), serial);
    fromQJsonVal(object.value(QStringLiteral("calDateTime")), calDateTime);
    // The value is kept because it is read twice: first as a flag, then, if it is a number, as 0
    // for false and anything else for true. The numeric reading comes last so that its result
    // stands.
    const QJsonValue calibratedJson = object.value(QStringLiteral("calibrated"));
    fromQJsonVal(calibratedJson, calibrated);
    fromQJsonVal(object.value(QStringLiteral("chan")), chan);
    // Older files wrote the flag as a number.
    if (calibratedJson.isDouble())
        calibrated = calibratedJson.toDouble() != 0;
}

QJsonObject WfgCalibration_1_0_0::toJsonObj() const
{
    return {
        {QStringLiteral("rev"), toQJsonValue(rev)},
        {QStringLiteral("board"), board},
        {QStringLiteral("model"), model},
        {QStringLiteral("serial"), serial},
        {QStringLiteral("calDateTime"), toQJsonValue(calDateTime)},
        {QStringLiteral("calibrated"), calibrated},
        {QStringLiteral("chan"), toQJsonValue(chan)},
    };
}

ErrorCodeString WfgCalibration_1_0_0::isValid() const
{
    // The first failing channel decides the error, and an empty list passes.
    for (const WfgChanCalibration& channel : chan) {
        const ErrorCodeString channelError = channel.isValid();
        if (channelError.errorCode != ERR_NONE)
            return channelError;
        // Only parallel channels use the index, so in other types it may hold any number.
        if (channel.type != WfgChanCalibration::WfgParallelCurrentChannel)
            continue;
        // The range test must precede chan.at(), which requires a valid index. With six channels,
        // 0 to 5 pass while -1 and 6 are refused.
        if (channel.priCurrentChan < 0 || channel.priCurrentChan >= chan.size())
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Wfg priCurrentChan is out of bounds"));
        // The target must be a plain current channel, so a parallel channel can refer neither to
        // itself nor to another parallel one, and chains cannot form.
        if (chan.at(channel.priCurrentChan).type != WfgChanCalibration::WfgCurrentChannel)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Wfg priCurrentChan is not a current channel"));
    }
    return ErrorCodeString();
}

bool WfgCalibration_1_0_0::operator==(const WfgCalibration_1_0_0& other) const
{
    // The channel lists compare in order, so the same channels in a different sequence make two
    // calibrations unequal.
    return rev == other.rev && board == other.board && model == other.model && serial == other.serial
           && calDateTime == other.calDateTime && calibrated == other.calibrated && chan == other.chan;
}

QJsonValue toQJsonValue(WfgChanCalibration::WfgChannelTypes value)
{
    return JsonIntEnum::toJson(value);
}

void fromQJsonVal(const QJsonValue& json, WfgChanCalibration::WfgChannelTypes& value)
{
    JsonIntEnum::fromJson(json, value);
}
