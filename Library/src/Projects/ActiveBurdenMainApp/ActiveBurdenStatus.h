#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCompStatus.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The active burden board's status, its 280-byte reply to the status command
// (little-endian, padding ignored): target and compensated burden and
// admittance, limit switches, mode, burden, resistor and inductor indexes,
// the board's copy of the console's comparator status and temperatures.
// Polar values hold magnitude and angle in degrees, Rect ones real and
// imaginary parts. The rules below judge the burden index in force.
class ActiveBurdenStatus : public I_Jsonable
{
public:
    static constexpr int wireSize = 280;
    enum OperatingMode : quint8 { PassiveMode = 0, ActiveMode = 1, InductorCalMode = 3, ResistorCalMode = 4 };
    static constexpr quint8 settledSubState = 3;

    ActiveBurdenStatus() = default;
    // Defaults, then each key present with its JSON type.
    explicit ActiveBurdenStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // Burden index 0, 12 or 13: no burden the board can adjust.
    bool isNotValidBurden() const;
    // Burden index 1 or 2.
    bool hasElectronicBurdenConfigured() const;
    bool isAdjusting() const;
    bool isStable() const;
    // The averaged burden lies 0 to 5 % above the target (10 % for indexes 2
    // to 4 without tight tolerance), never below; always for 0, 1, 12, 13.
    bool isWithinTolerance() const;
    bool isTooHot(float thermalCutoff) const;
    bool isCoolEnough(float thermalRestore) const;
    // The target burden's admittance, real and imaginary parts.
    Complex getTargetAdmitRect() const;
    // The board's state as the console's pages show it.
    QString getActiveBurdenStatus() const;

    bool operator==(const ActiveBurdenStatus& other) const;
    bool operator!=(const ActiveBurdenStatus& other) const { return !(*this == other); }

    Complex targetBurdenPolar;
    Complex compBurdenInstPolar;
    Complex compAdmitInstRect;
    Complex compBurdenAvgPolar;
    Complex compBurdenStdPolar;
    Complex compAdmitAvgRect;
    Complex compAdmitStdRect;
    Complex compBurdenAvgPolar_2;
    Complex compBurdenStdPolar_2;
    Complex compAdmitAvgRect_2;
    Complex compAdmitStdRect_2;
    bool selfTestSenseOn = false;
    bool upperTravel1SenseOn = false;
    bool lowerTravel1SenseOn = false;
    quint8 operatingMode = PassiveMode;
    quint8 subState = 0;
    quint64 tickCnt = 0;
    quint8 boardRevLevel = 0;
    qint32 lastErrCode = 0;
    quint8 selectedBurdenIndex = 0;
    quint8 configuredBurdenIndex = 0;
    quint32 resistorIndex = 0;
    quint16 inductorIndex = 0;
    ActiveBurdenCompStatus compStatus;
    bool unitTooHot = false;
    bool isAl6On = false;
    double currentConductance = 0;
    float temperature0 = -300.0f; // until the board answers
    float temperature1 = -300.0f;
    float temperature2 = -300.0f;
    float temperature3 = -300.0f;
};

Q_DECLARE_METATYPE(ActiveBurdenStatus)
