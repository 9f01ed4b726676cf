#include "Projects/Dornel5MainApp/Dornel5Status.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
constexpr auto dornel5StatusFields = std::make_tuple(
    recordField("pwr48VdcEnabled", &Dornel5Status::pwr48VdcEnabled),
    recordField("pwr48VIclBypassed", &Dornel5Status::pwr48VIclBypassed),
    recordField("pwr48VacS1Enabled", &Dornel5Status::pwr48VacS1Enabled),
    recordField("pwr24VHtrEnabled", &Dornel5Status::pwr24VHtrEnabled),
    recordField("pwr48VS1SenseOn", &Dornel5Status::pwr48VS1SenseOn),
    recordField("pwr48VS2SenseOn", &Dornel5Status::pwr48VS2SenseOn),
    recordField("pwr24VS1SenseOn", &Dornel5Status::pwr24VS1SenseOn),
    recordField("pwr24VS2SenseOn", &Dornel5Status::pwr24VS2SenseOn),
    recordField("pwr24VSenseOn", &Dornel5Status::pwr24VSenseOn),
    recordField("pwr24VHtrSenseOn", &Dornel5Status::pwr24VHtrSenseOn),
    recordField("pwr24VSafetySenseOn", &Dornel5Status::pwr24VSafetySenseOn),
    recordField("pwrEStopSenseOn", &Dornel5Status::pwrEStopSenseOn),
    recordField("fanDutyCycleHtr", &Dornel5Status::fanDutyCycleHtr),
    recordField("fanDutyCycleReg", &Dornel5Status::fanDutyCycleReg),
    recordField("heaterFan1Rpm", &Dornel5Status::heaterFan1Rpm),
    recordField("heaterFan2Rpm", &Dornel5Status::heaterFan2Rpm),
    recordField("heaterFan3Rpm", &Dornel5Status::heaterFan3Rpm),
    recordField("heaterFan4Rpm", &Dornel5Status::heaterFan4Rpm),
    recordField("heaterFan5Rpm", &Dornel5Status::heaterFan5Rpm),
    recordField("heaterFan6Rpm", &Dornel5Status::heaterFan6Rpm),
    recordField("regFanRpm", &Dornel5Status::regFanRpm),
    recordField("dacDcTestV", &Dornel5Status::dacDcTestV),
    recordField("dacDebugA", &Dornel5Status::dacDebugA),
    recordField("dptValAcTest1", &Dornel5Status::dptValAcTest1),
    recordField("dptValAcTest2", &Dornel5Status::dptValAcTest2),
    recordField("htr1Temp", &Dornel5Status::htr1Temp),
    recordField("htr2Temp", &Dornel5Status::htr2Temp),
    recordField("htr3Temp", &Dornel5Status::htr3Temp),
    recordField("htr4Temp", &Dornel5Status::htr4Temp),
    recordField("htr5Temp", &Dornel5Status::htr5Temp),
    recordField("htr6Temp", &Dornel5Status::htr6Temp),
    recordField("regTemp", &Dornel5Status::regTemp),
    recordField("ambientTemp", &Dornel5Status::ambientTemp),
    recordField("humidity", &Dornel5Status::humidity),
    recordField("dcPlusVolts", &Dornel5Status::dcPlusVolts),
    recordField("vRegVolts", &Dornel5Status::vRegVolts),
    recordField("selfTestAmps", &Dornel5Status::selfTestAmps),
    recordField("lidStatus", &Dornel5Status::lidStatus),
    recordField("eStopStatus", &Dornel5Status::eStopStatus),
    recordField("dornel5Mode", &Dornel5Status::dornel5Mode),
    recordField("subState", &Dornel5Status::subState),
    recordField("tickCnt", &Dornel5Status::tickCnt),
    recordField("lastErrCode", &Dornel5Status::lastErrCode),
    recordField("chargeParam", &Dornel5Status::chargeParam),
    recordField("regulatorMode", &Dornel5Status::regulatorMode),
    recordField("numElements", &Dornel5Status::numElements),
    recordField("boardRevLevel", &Dornel5Status::boardRevLevel),
    recordField("selfTestErrCode", &Dornel5Status::selfTestErrCode),
    recordField("selfTestErrSubSate", &Dornel5Status::selfTestErrSubSate),
    recordField("selfTestErrElem", &Dornel5Status::selfTestErrElem),
    recordField("selfTestDcPlusVolts", &Dornel5Status::selfTestDcPlusVolts),
    recordField("selfTestVregVolts", &Dornel5Status::selfTestVregVolts),
    recordField("selfTestSelfTestAmps", &Dornel5Status::selfTestSelfTestAmps));

constexpr auto dornel5StatusWire = std::make_tuple(
    wireField(0, &Dornel5Status::pwr48VdcEnabled),
    wireField(1, &Dornel5Status::pwr48VIclBypassed),
    wireField(2, &Dornel5Status::pwr48VacS1Enabled),
    wireField(3, &Dornel5Status::pwr24VHtrEnabled),
    wireField(4, &Dornel5Status::pwr48VS1SenseOn),
    wireField(5, &Dornel5Status::pwr48VS2SenseOn),
    wireField(6, &Dornel5Status::pwr24VS1SenseOn),
    wireField(7, &Dornel5Status::pwr24VS2SenseOn),
    wireField(8, &Dornel5Status::pwr24VSenseOn),
    wireField(9, &Dornel5Status::pwr24VHtrSenseOn),
    wireField(10, &Dornel5Status::pwr24VSafetySenseOn),
    wireField(11, &Dornel5Status::pwrEStopSenseOn),
    wireField(12, &Dornel5Status::fanDutyCycleHtr),
    wireField(16, &Dornel5Status::fanDutyCycleReg),
    wireField(20, &Dornel5Status::heaterFan1Rpm),
    wireField(24, &Dornel5Status::heaterFan2Rpm),
    wireField(28, &Dornel5Status::heaterFan3Rpm),
    wireField(32, &Dornel5Status::heaterFan4Rpm),
    wireField(36, &Dornel5Status::heaterFan5Rpm),
    wireField(40, &Dornel5Status::heaterFan6Rpm),
    wireField(44, &Dornel5Status::regFanRpm),
    wireField(48, &Dornel5Status::dacDcTestV),
    wireField(52, &Dornel5Status::dacDebugA),
    wireField(56, &Dornel5Status::dptValAcTest1),
    wireField(57, &Dornel5Status::dptValAcTest2),
    wireField(60, &Dornel5Status::htr1Temp),
    wireField(64, &Dornel5Status::htr2Temp),
    wireField(68, &Dornel5Status::htr3Temp),
    wireField(72, &Dornel5Status::htr4Temp),
    wireField(76, &Dornel5Status::htr5Temp),
    wireField(80, &Dornel5Status::htr6Temp),
    wireField(84, &Dornel5Status::regTemp),
    wireField(88, &Dornel5Status::ambientTemp),
    wireField(92, &Dornel5Status::humidity),
    wireField(96, &Dornel5Status::dcPlusVolts),
    wireField(100, &Dornel5Status::vRegVolts),
    wireField(104, &Dornel5Status::selfTestAmps),
    wireField(108, &Dornel5Status::lidStatus),
    wireField(109, &Dornel5Status::eStopStatus),
    wireField(110, &Dornel5Status::dornel5Mode),
    wireField(111, &Dornel5Status::subState),
    wireField(112, &Dornel5Status::tickCnt),
    wireField(120, &Dornel5Status::lastErrCode),
    wireField(124, &Dornel5Status::chargeParam),
    wireField(140, &Dornel5Status::regulatorMode),
    wireField(144, &Dornel5Status::numElements),
    wireField(148, &Dornel5Status::boardRevLevel),
    wireField(152, &Dornel5Status::selfTestErrCode),
    wireField(156, &Dornel5Status::selfTestErrSubSate),
    wireField(160, &Dornel5Status::selfTestErrElem),
    wireField(164, &Dornel5Status::selfTestDcPlusVolts),
    wireField(168, &Dornel5Status::selfTestVregVolts),
    wireField(172, &Dornel5Status::selfTestSelfTestAmps));

bool dornel5TemperatureValid(float temperature, float limit)
{
    return temperature <= limit && temperature != Dornel5Status::noReading;
}

// Supply current of one heater fan at its speed, A.
double dornel5FanSupplyAmps(float rpm)
{
    const float squared = rpm * rpm;
    return 2.06e-7 * squared - 3.01e-4 * rpm + 0.0877;
}
}

Dornel5Status::Dornel5Status(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dornel5StatusFields);
}

QJsonObject Dornel5Status::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dornel5StatusFields);
    return object;
}

ErrorCodeString Dornel5Status::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, dornel5StatusWire);
}

QByteArray Dornel5Status::toWire() const
{
    return McWireFields::encode(wireSize, *this, dornel5StatusWire);
}

int Dornel5Status::runningHeaterFans() const
{
    return dornel5Mode == DORNEL5_MODE_AC_SINGLE_PHASE || dornel5Mode == DORNEL5_MODE_AC_THREE_PHASE ? 3 : 6;
}

float Dornel5Status::heaterFanRpm(int index) const
{
    const float rpms[] = {heaterFan1Rpm, heaterFan2Rpm, heaterFan3Rpm, heaterFan4Rpm, heaterFan5Rpm, heaterFan6Rpm};
    return rpms[index];
}

bool Dornel5Status::areAllFansWorking(float minRegFanRpm, float minHtrFanRpm) const
{
    return regFanRpm >= minRegFanRpm && areAllHeaterFansWorking(minHtrFanRpm);
}

bool Dornel5Status::areAllHeaterFansWorking(float minHtrFanRpm) const
{
    for (int i = 0; i < runningHeaterFans(); ++i) {
        if (!(heaterFanRpm(i) >= minHtrFanRpm))
            return false;
    }
    return true;
}

bool Dornel5Status::areAllTemperaturesValid(float maxRegTemp, float maxHtrTemp) const
{
    const float heaters[] = {htr1Temp, htr2Temp, htr3Temp, htr4Temp, htr5Temp, htr6Temp};
    for (float heater : heaters) {
        if (!dornel5TemperatureValid(heater, maxHtrTemp))
            return false;
    }
    return dornel5TemperatureValid(regTemp, maxRegTemp) && dornel5TemperatureValid(ambientTemp, maxRegTemp);
}

bool Dornel5Status::isBusVoltageValid(float busMin, float busMax, float vRegMin, float vRegMax,
                                      float busToVRegRatioMin) const
{
    return dcPlusVolts >= busMin && dcPlusVolts <= busMax && vRegVolts >= vRegMin && vRegVolts <= vRegMax
           && vRegVolts / dcPlusVolts >= busToVRegRatioMin;
}

double Dornel5Status::estimateCurrent() const
{
    double fanAmps = 0;
    for (int i = 0; i < 6; ++i)
        fanAmps += dornel5FanSupplyAmps(heaterFanRpm(i));
    const double supplyWatts = 250 + 48 * fanAmps + 150;
    const float regulatorOhms =
        chargeParam.mode == DORNEL5_MODE_DC_800V || subState == DORNEL5_STATE_DC_STEADY_STATE ? 96.0f : 48.0f;
    const float regulatorAmps = (dcPlusVolts - vRegVolts) / regulatorOhms;
    const float elementAmps = float(numElements) * dcPlusVolts / 96.0f;
    return supplyWatts / dcPlusVolts + (double(regulatorAmps) + double(elementAmps));
}

bool Dornel5Status::operator==(const Dornel5Status& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, dornel5StatusFields);
}
