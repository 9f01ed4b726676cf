#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The Dornel7 load box's 88-byte status reply: supplies, fans, the AC
// test's potentiometers, three temperatures (-300.0: no reading), mode and
// sub-state, error codes, the operating point and the five banks.
struct Dornel7Status
{
    static constexpr int wireSize = 88;
    static constexpr float noReading = -300.0f;

    Dornel7Status() = default;
    // Defaults, then each key present with its JSON type.
    explicit Dornel7Status(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // Thresholds are the caller's.
    bool isTempTooHot(float maxRegTemp, float maxHtrTemp) const;
    bool areAllFansWorking(float minRegFanRpm, float minHtrFanRpm) const;
    bool areAllHeaterFansWorking(float minHtrFanRpm) const;
    // Every temperature read and at most its limit.
    bool areAllTemperaturesValid(float maxRegTemp, float maxHtrTemp) const;

    bool operator==(const Dornel7Status& other) const;
    bool operator!=(const Dornel7Status& other) const { return !(*this == other); }

    bool pwrAcDcEnabled = false;
    bool pwrDcDcEnabled = false;
    bool pwrAcDcSenseOn = false;
    bool pwrDcDcSenseOn = false;
    float fanDutyCycleHtr = 0;
    float fanDutyCycleReg = 0;
    float heaterFan1Rpm = 0;
    float heaterFan2Rpm = 0;
    float regFanRpm = 0;
    quint8 dptValAcTest1 = 0;
    quint8 dptValAcTest2 = 0;
    float htrTemp = noReading;
    float regTemp = noReading;
    float ambientTemp = noReading;
    bool alertTemp = false;
    quint8 dornel7Mode = DORNEL7_MODE_IDLE;
    quint8 subState = 0;
    bool waitForCommand = false;
    quint64 tickCnt = 0;
    qint32 lastErrCode = 0;
    Dornel7ChargeParameter chargeParam;
    quint8 loadType = 0;
    quint8 bank1Mode = DORNEL7_BANK_BURDEN_NONE;
    quint8 bank2Mode = DORNEL7_BANK_BURDEN_NONE;
    quint8 bank3Mode = DORNEL7_BANK_BURDEN_NONE;
    quint8 bank4Mode = DORNEL7_BANK_BURDEN_NONE;
    quint8 bank5Mode = DORNEL7_BANK_BURDEN_NONE;
    qint32 selfTestErrCode = 0;
    qint32 selfTestErrSubState = 0;
};

Q_DECLARE_METATYPE(Dornel7Status)
