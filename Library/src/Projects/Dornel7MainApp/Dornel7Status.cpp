#include "Projects/Dornel7MainApp/Dornel7Status.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto dornel7StatusFields = std::make_tuple(
    recordField("pwrAcDcEnabled", &Dornel7Status::pwrAcDcEnabled),
    recordField("pwrDcDcEnabled", &Dornel7Status::pwrDcDcEnabled),
    recordField("pwrAcDcSenseOn", &Dornel7Status::pwrAcDcSenseOn),
    recordField("pwrDcDcSenseOn", &Dornel7Status::pwrDcDcSenseOn),
    recordField("fanDutyCycleHtr", &Dornel7Status::fanDutyCycleHtr),
    recordField("fanDutyCycleReg", &Dornel7Status::fanDutyCycleReg),
    recordField("heaterFan1Rpm", &Dornel7Status::heaterFan1Rpm),
    recordField("heaterFan2Rpm", &Dornel7Status::heaterFan2Rpm),
    recordField("regFanRpm", &Dornel7Status::regFanRpm),
    recordField("dptValAcTest1", &Dornel7Status::dptValAcTest1),
    recordField("dptValAcTest2", &Dornel7Status::dptValAcTest2),
    recordField("htrTemp", &Dornel7Status::htrTemp),
    recordField("regTemp", &Dornel7Status::regTemp),
    recordField("ambientTemp", &Dornel7Status::ambientTemp),
    recordField("alertTemp", &Dornel7Status::alertTemp),
    recordField("dornel7Mode", &Dornel7Status::dornel7Mode),
    recordField("subState", &Dornel7Status::subState),
    recordField("waitForCommand", &Dornel7Status::waitForCommand),
    recordField("tickCnt", &Dornel7Status::tickCnt),
    recordField("lastErrCode", &Dornel7Status::lastErrCode),
    recordField("chargeParam", &Dornel7Status::chargeParam),
    recordField("loadType", &Dornel7Status::loadType),
    recordField("bank1Mode", &Dornel7Status::bank1Mode),
    recordField("bank2Mode", &Dornel7Status::bank2Mode),
    recordField("bank3Mode", &Dornel7Status::bank3Mode),
    recordField("bank4Mode", &Dornel7Status::bank4Mode),
    recordField("bank5Mode", &Dornel7Status::bank5Mode),
    recordField("selfTestErrCode", &Dornel7Status::selfTestErrCode),
    recordField("selfTestErrSubState", &Dornel7Status::selfTestErrSubState));

constexpr auto dornel7StatusWire = std::make_tuple(
    wireField(0, &Dornel7Status::pwrAcDcEnabled),
    wireField(1, &Dornel7Status::pwrDcDcEnabled),
    wireField(2, &Dornel7Status::pwrAcDcSenseOn),
    wireField(3, &Dornel7Status::pwrDcDcSenseOn),
    wireField(4, &Dornel7Status::fanDutyCycleHtr),
    wireField(8, &Dornel7Status::fanDutyCycleReg),
    wireField(12, &Dornel7Status::heaterFan1Rpm),
    wireField(16, &Dornel7Status::heaterFan2Rpm),
    wireField(20, &Dornel7Status::regFanRpm),
    wireField(24, &Dornel7Status::dptValAcTest1),
    wireField(25, &Dornel7Status::dptValAcTest2),
    wireField(28, &Dornel7Status::htrTemp),
    wireField(32, &Dornel7Status::regTemp),
    wireField(36, &Dornel7Status::ambientTemp),
    wireField(40, &Dornel7Status::alertTemp),
    wireField(41, &Dornel7Status::dornel7Mode),
    wireField(42, &Dornel7Status::subState),
    wireField(43, &Dornel7Status::waitForCommand),
    wireField(48, &Dornel7Status::tickCnt),
    wireField(56, &Dornel7Status::lastErrCode),
    wireField(60, &Dornel7Status::chargeParam),
    wireField(72, &Dornel7Status::loadType),
    wireField(73, &Dornel7Status::bank1Mode),
    wireField(74, &Dornel7Status::bank2Mode),
    wireField(75, &Dornel7Status::bank3Mode),
    wireField(76, &Dornel7Status::bank4Mode),
    wireField(77, &Dornel7Status::bank5Mode),
    wireField(80, &Dornel7Status::selfTestErrCode),
    wireField(84, &Dornel7Status::selfTestErrSubState));

bool dornel7Read(float temperature)
{
    return temperature != Dornel7Status::noReading;
}
}

Dornel7Status::Dornel7Status(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dornel7StatusFields);
}

QJsonObject Dornel7Status::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dornel7StatusFields);
    return object;
}

ErrorCodeString Dornel7Status::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, dornel7StatusWire);
}

QByteArray Dornel7Status::toWire() const
{
    return McWireFields::encode(wireSize, *this, dornel7StatusWire);
}

bool Dornel7Status::isTempTooHot(float maxRegTemp, float maxHtrTemp) const
{
    return regTemp > maxRegTemp || ambientTemp > maxRegTemp || htrTemp > maxHtrTemp;
}

bool Dornel7Status::areAllFansWorking(float minRegFanRpm, float minHtrFanRpm) const
{
    return regFanRpm >= minRegFanRpm && areAllHeaterFansWorking(minHtrFanRpm);
}

bool Dornel7Status::areAllHeaterFansWorking(float minHtrFanRpm) const
{
    return heaterFan1Rpm >= minHtrFanRpm && heaterFan2Rpm >= minHtrFanRpm;
}

bool Dornel7Status::areAllTemperaturesValid(float maxRegTemp, float maxHtrTemp) const
{
    return regTemp <= maxRegTemp && dornel7Read(regTemp) && ambientTemp <= maxRegTemp && dornel7Read(ambientTemp)
           && htrTemp <= maxHtrTemp && dornel7Read(htrTemp);
}

bool Dornel7Status::operator==(const Dornel7Status& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, dornel7StatusFields);
}
