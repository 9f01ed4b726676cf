#include "structs/ChargeParameter.h"

#include "Common/structs/db/RecordFields.h"

#include <QVector>

#include <cmath>
#include <utility>
#include <tuple>

namespace {
constexpr auto chargeParameterFields = std::make_tuple(
    recordField("portType", &ChargeParameter::portType),
    recordField("testName", &ChargeParameter::testName),
    recordField("targetCurrent", &ChargeParameter::targetCurrent),
    recordField("preChargeVoltage", &ChargeParameter::preChargeVoltage),
    recordField("loadBoxVoltage", &ChargeParameter::loadBoxVoltage),
    recordField("chargerVoltage", &ChargeParameter::chargerVoltage),
    recordField("testTime", &ChargeParameter::testTime),
    recordField("is800Vdc", &ChargeParameter::is800Vdc),
    recordField("withRamping", &ChargeParameter::withRamping),
    recordField("withDin70121", &ChargeParameter::withDin70121),
    recordField("withIso15118_2", &ChargeParameter::withIso15118_2),
    recordField("withIso15118_20", &ChargeParameter::withIso15118_20),
    recordField("evMaxVoltage", &ChargeParameter::evMaxVoltage),
    recordField("evMaxCurrent", &ChargeParameter::evMaxCurrent),
    recordField("evMaxPower", &ChargeParameter::evMaxPower));

// A value as a session sends it (truncated toward zero), with the range of
// the field that carries it and how much of the value the field holds.
struct CarriedValue
{
    const char* field;
    double value;
    double scale;
    double lowest;
    double highest;
};

ErrorCodeString checkCarried(const CarriedValue& carried)
{
    const double sent = std::trunc(carried.value / carried.scale);
    if (sent >= carried.lowest && sent <= carried.highest)
        return ErrorCodeString();
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("%1 %2 does not fit the charging session's %3 to %4")
                                             .arg(QLatin1String(carried.field))
                                             .arg(carried.value, 0, 'g', 10)
                                             .arg(carried.lowest * carried.scale, 0, 'g', 10)
                                             .arg(carried.highest * carried.scale, 0, 'g', 10));
}

constexpr double int16Lowest = -32768;
constexpr double int16Highest = 32767;
constexpr double uint16Highest = 65535;
constexpr double uint8Highest = 255;
}

ChargeParameter::ChargeParameter(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, chargeParameterFields);
}

QJsonObject ChargeParameter::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, chargeParameterFields);
    return object;
}

ErrorCodeString ChargeParameter::isValid() const
{
    const std::pair<const char*, double> numbers[] = {
        {"targetCurrent", targetCurrent}, {"preChargeVoltage", preChargeVoltage},
        {"loadBoxVoltage", loadBoxVoltage}, {"chargerVoltage", chargerVoltage},
        {"evMaxVoltage", evMaxVoltage}, {"evMaxCurrent", evMaxCurrent}, {"evMaxPower", evMaxPower}};
    for (const auto& number : numbers) {
        if (!std::isfinite(number.second))
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("%1 is not a finite number").arg(QLatin1String(number.first)));
    }

    // A negative current of a load test is a share of the charger's maximum,
    // which the charger's own limit bounds; an absolute one is sent as it is.
    const double absoluteCurrent = targetCurrent >= 0 ? targetCurrent : 0;
    QVector<CarriedValue> carried;
    if (portType == PortType::CCS1_DC || portType == PortType::TESLA_DC) {
        carried = {{"targetCurrent", absoluteCurrent, 1, int16Lowest, int16Highest},
                   {"preChargeVoltage", preChargeVoltage, 1, int16Lowest, int16Highest},
                   {"chargerVoltage", chargerVoltage, 1, int16Lowest, int16Highest},
                   {"evMaxVoltage", evMaxVoltage, 1, int16Lowest, int16Highest},
                   {"evMaxCurrent", evMaxCurrent, 1, int16Lowest, int16Highest},
                   {"evMaxPower", evMaxPower, 1000, int16Lowest, int16Highest}};
    } else if (portType == PortType::CHADEMO) {
        carried = {{"targetCurrent", absoluteCurrent, 1, 0, uint8Highest},
                   {"chargerVoltage", chargerVoltage, 1, 0, uint16Highest},
                   {"evMaxVoltage", evMaxVoltage, 1, 0, uint16Highest}};
    }
    for (const CarriedValue& value : carried) {
        const ErrorCodeString checked = checkCarried(value);
        if (checked.errorCode != 0)
            return checked;
    }
    return ErrorCodeString();
}

bool ChargeParameter::operator==(const ChargeParameter& other) const
{
    return RecordFields::equal(*this, other, chargeParameterFields);
}
