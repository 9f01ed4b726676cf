#include "structs/SerialComGfciStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "structs/DecimalStateJson.h"

#include <tuple>

namespace {
constexpr auto scmGfciFields = std::make_tuple(
    recordField("tickCounter", &SerialComGfciStatus::tickCounter),
    recordField("gfciState", &SerialComGfciStatus::gfciState),
    recordField("gfciDevData", &SerialComGfciStatus::gfciDevData),
    recordField("gfciStatus", &SerialComGfciStatus::gfciStatus),
    recordField("runningAppInfo", &SerialComGfciStatus::runningAppInfo),
    recordField("lastGfciSetCurrent", &SerialComGfciStatus::lastGfciSetCurrent),
    recordField("lastMeasuredGfciCurrent", &SerialComGfciStatus::lastMeasuredGfciCurrent),
    recordField("lastKnownError", &SerialComGfciStatus::lastKnownError),
    recordField("lastKnownErrorState", &SerialComGfciStatus::lastKnownErrorState),
    recordField("errorReturnState", &SerialComGfciStatus::errorReturnState));
}

QJsonValue toQJsonValue(SerialComGfciStatus::SCM_GFCI_STATE state)
{
    return DecimalStateJson::toJson(state);
}

void fromQJsonVal(const QJsonValue& json, SerialComGfciStatus::SCM_GFCI_STATE& state)
{
    DecimalStateJson::fromJson(json, state);
}

SerialComGfciStatus::SerialComGfciStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, scmGfciFields);
}

QJsonObject SerialComGfciStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, scmGfciFields);
    return object;
}

EVSE_CP_STATE SerialComGfciStatus::getCpState() const
{
    return deriveEvseCpState(double(gfciStatus.cpHighVoltage), double(gfciStatus.cpLowVoltage),
                             double(gfciStatus.cpFrequency));
}

EVSE_PROX_STATUS SerialComGfciStatus::getProxState() const
{
    return deriveEvseProxStatus(double(gfciStatus.ppVoltage));
}

bool SerialComGfciStatus::isInErrorState() const
{
    return gfciState == GFCI_FIRMWARE_UPDATE_ERROR || gfciState == GFCI_TESTING_ERROR;
}

bool SerialComGfciStatus::operator==(const SerialComGfciStatus& other) const
{
    return RecordFields::equal(*this, other, scmGfciFields) && groundFaultEnd == other.groundFaultEnd
           && groundFaultEndReason == other.groundFaultEndReason && boardFinds == other.boardFinds;
}
