#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dornel5MainApp/Dornel5ChargeParameter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The Dornel5 load box's 176-byte status reply: supplies, six heater fans
// and the regulator fan, eight temperatures (-300.0: no reading), bus and
// regulator voltages, lid and emergency stop, mode and sub-state, the
// operating point and the last self test.
struct Dornel5Status
{
    static constexpr int wireSize = 176;
    static constexpr float noReading = -300.0f;

    Dornel5Status() = default;
    // Defaults, then each key present with its JSON type.
    explicit Dornel5Status(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // Thresholds are the caller's. The AC modes run heater fans 1 to 3, the
    // others all six.
    bool areAllFansWorking(float minRegFanRpm, float minHtrFanRpm) const;
    bool areAllHeaterFansWorking(float minHtrFanRpm) const;
    // Every temperature read and at most its limit, in every mode.
    bool areAllTemperaturesValid(float maxRegTemp, float maxHtrTemp) const;
    bool isBusVoltageValid(float busMin, float busMax, float vRegMin, float vRegMax, float busToVRegRatioMin) const;
    // Amperes drawn from the DC bus: the box's own supply, the regulator and
    // the load elements. Not finite without bus voltage.
    double estimateCurrent() const;

    bool operator==(const Dornel5Status& other) const;
    bool operator!=(const Dornel5Status& other) const { return !(*this == other); }

    bool pwr48VdcEnabled = false;
    bool pwr48VIclBypassed = false;
    bool pwr48VacS1Enabled = false;
    bool pwr24VHtrEnabled = false;
    bool pwr48VS1SenseOn = false;
    bool pwr48VS2SenseOn = false;
    bool pwr24VS1SenseOn = false;
    bool pwr24VS2SenseOn = false;
    bool pwr24VSenseOn = false;
    bool pwr24VHtrSenseOn = false;
    bool pwr24VSafetySenseOn = false;
    bool pwrEStopSenseOn = false;
    float fanDutyCycleHtr = 0;
    float fanDutyCycleReg = 0;
    float heaterFan1Rpm = 0;
    float heaterFan2Rpm = 0;
    float heaterFan3Rpm = 0;
    float heaterFan4Rpm = 0;
    float heaterFan5Rpm = 0;
    float heaterFan6Rpm = 0;
    float regFanRpm = 0;
    float dacDcTestV = 0;
    float dacDebugA = 0;
    quint8 dptValAcTest1 = 0;
    quint8 dptValAcTest2 = 0;
    // An absent box has read nothing: its temperatures say so rather than 0 °C.
    float htr1Temp = noReading;
    float htr2Temp = noReading;
    float htr3Temp = noReading;
    float htr4Temp = noReading;
    float htr5Temp = noReading;
    float htr6Temp = noReading;
    float regTemp = noReading;
    float ambientTemp = noReading;
    float humidity = 0;
    float dcPlusVolts = 0;
    float vRegVolts = 0;
    float selfTestAmps = 0;
    quint8 lidStatus = 0;
    quint8 eStopStatus = 0;
    quint8 dornel5Mode = DORNEL5_MODE_IDLE;
    quint8 subState = 0;
    quint64 tickCnt = 0;
    qint32 lastErrCode = 0;
    Dornel5ChargeParameter chargeParam;
    quint8 regulatorMode = 0;
    qint32 numElements = 0;
    quint8 boardRevLevel = 0;
    qint32 selfTestErrCode = 0;
    qint32 selfTestErrSubSate = 0;
    qint32 selfTestErrElem = 0;
    float selfTestDcPlusVolts = 0;
    float selfTestVregVolts = 0;
    float selfTestSelfTestAmps = 0;

private:
    // Fans 1 to 3 in the AC modes, all six otherwise.
    int runningHeaterFans() const;
    float heaterFanRpm(int index) const;
};

Q_DECLARE_METATYPE(Dornel5Status)
