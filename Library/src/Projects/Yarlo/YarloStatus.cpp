#include "Projects/Yarlo/YarloStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

using S = YarloStatus;

const EnumNameMap<S::YRL_OPERATING_MODE> S::opModeValMap = {
    {S::YRL_MODE_NORMAL, "normal"},
    {S::YRL_MODE_1A_REF, "normal1ARef"},
    {S::YRL_MODE_DEMAG, "demag"},
    {S::YRL_MODE_RATIO_MISMATCH, "ratioMisMatch"},
    {S::YRL_MODE_EXT_CALIBRATION, "externalCalibration"},
    {S::YRL_MODE_EXT_CALIBRATION_1A, "externalCalibration1A"},
};

const EnumNameMap<S::YRL_HOLD_AND_MEASURE_MODE> S::hamValMap = {
    {S::YRL_HAM_IDLE, "hamIdle"},
    {S::YRL_HAM_SETTLING, "hamSettling"},
    {S::YRL_HAM_MEASURING, "hamMeasuring"},
    {S::YRL_HAM_HOLDING, "hamHolding"},
};

const EnumNameMap<S::YRL_USER_INPUT_STATE> S::userInputStateValMap = {
    {S::YRL_WAIT_NONE, "none"},
    {S::YRL_WAIT_DELAY, "delay"},
    {S::YRL_WAIT_PAUSED, "paused"},
    {S::YRL_WAIT_INFO_MSG, "infoMsg"},
    {S::YRL_WAIT_ERROR_MSG, "errorMsg"},
    {S::YRL_WAIT_MEASURE_ERROR_MSG, "measureErrorMsg"},
    {S::YRL_WAIT_FOR_BOOL_REPLY, "waitForBool"},
    {S::YRL_WAIT_FOR_INT_REPLY, "waitForInt"},
    {S::YRL_WAIT_FOR_DOUBLE_REPLY, "waitForDouble"},
    {S::YRL_WAIT_FOR_STRING_REPLY, "waitForString"},
};

QJsonValue toQJsonValue(S::YRL_OPERATING_MODE value) { return S::opModeValMap.toJson(value, S::YRL_MODE_NORMAL); }
QJsonValue toQJsonValue(S::YRL_HOLD_AND_MEASURE_MODE value) { return S::hamValMap.toJson(value, S::YRL_HAM_IDLE); }
QJsonValue toQJsonValue(S::YRL_USER_INPUT_STATE value)
{
    return S::userInputStateValMap.toJson(value, S::YRL_WAIT_NONE);
}

void fromQJsonVal(const QJsonValue& json, S::YRL_OPERATING_MODE& value)
{
    S::opModeValMap.fromJson(json, value, S::YRL_MODE_NORMAL);
}
void fromQJsonVal(const QJsonValue& json, S::YRL_HOLD_AND_MEASURE_MODE& value)
{
    S::hamValMap.fromJson(json, value, S::YRL_HAM_IDLE);
}
void fromQJsonVal(const QJsonValue& json, S::YRL_USER_INPUT_STATE& value)
{
    S::userInputStateValMap.fromJson(json, value, S::YRL_WAIT_NONE);
}

namespace {
constexpr auto statusFields = std::make_tuple(
    recordField("operatingMode", &S::operatingMode),
    recordField("holdAndMeasureMode", &S::holdAndMeasureMode),
    recordField("userInputState", &S::userInputState),
    recordField("userInputStateMsg", &S::userInputStateMsg),
    recordField("boolReplyButtons", &S::boolReplyButtons),
    recordField("lastLoginDateTime", &S::lastLoginDateTime),
    recordField("currentDateTime", &S::currentDateTime),
    recordField("ethernet", &S::ethernet),
    recordField("numOfJClients", &S::numOfJClients),
    recordField("numOfHClients", &S::numOfHClients),
    recordField("temperatures", &S::temperatures),
    recordField("unitTooHot", &S::unitTooHot),
    recordField("needToRampDownFirst", &S::needToRampDownFirst),
    recordField("activeCompStatus", &S::activeCompStatus),
    recordField("activeBurdenStatus", &S::activeBurdenStatus),
    recordField("disconnectedBoards", &S::disconnectedBoards),
    recordField("ctInfo", &S::ctInfo),
    recordField("vtInfo", &S::vtInfo),
    recordField("ratioIndex", &S::ratioIndex),
    recordField("boraltLive", &S::boraltLive),
    recordField("boraltAvg", &S::boraltAvg),
    recordField("boraltStd", &S::boraltStd),
    recordField("boraltSummaryAvg", &S::boraltSummaryAvg),
    recordField("boraltSummaryStd", &S::boraltSummaryStd),
    recordField("burdenLive", &S::burdenLive),
    recordField("burdenAvg", &S::burdenAvg),
    recordField("burdenStd", &S::burdenStd),
    recordField("burdenSummaryAvg", &S::burdenSummaryAvg),
    recordField("burdenSummaryStd", &S::burdenSummaryStd),
    recordField("thdRef", &S::thdRef),
    recordField("thdError", &S::thdError),
    recordField("thdTutMeas", &S::thdTutMeas),
    recordField("lowVoltageReference", &S::lowVoltageReference));
}

YarloStatus::YarloStatus()
    : lastLoginDateTime(QDateTime::currentDateTime()), currentDateTime(lastLoginDateTime)
{
}

YarloStatus::YarloStatus(const QJsonValue& json) : YarloStatus()
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, statusFields);
}

QJsonObject YarloStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, statusFields);
    return object;
}

bool YarloStatus::operator==(const YarloStatus& other) const
{
    return RecordFields::equal(*this, other, statusFields) && metResults == other.metResults;
}
