#include "drivers/deviceDrivers/ChademoTestVehicle.h"

#include "structs/ChargeParameter.h"

#include <cmath>
#include <limits>

namespace {
constexpr qint32 kNoLimit = 255;

// Truncated toward zero; values the field cannot hold (negative, too large,
// not a number) are pinned to its range rather than cast with undefined results.
quint16 truncatedVolts(double volts)
{
    if (!(volts > 0))
        return 0;
    if (volts >= std::numeric_limits<quint16>::max())
        return std::numeric_limits<quint16>::max();
    return static_cast<quint16>(std::trunc(volts));
}
}

ChademoVehicleStatus ChademoTestVehicle::fromChargeParameter(const ChargeParameter& parameter)
{
    ChademoVehicleStatus vehicle;
    vehicle.maximumBatteryVoltage = truncatedVolts(parameter.evMaxVoltage);
    vehicle.totalBatteryCapacity = totalBatteryCapacity;
    vehicle.maximumChargingTimeExtended = extendedChargingTime(parameter.testTime);
    vehicle.targetBatteryVoltage = truncatedVolts(parameter.chargerVoltage);
    vehicle.remainingBatteryCapacity = remainingBatteryCapacity;
    return vehicle;
}

quint8 ChademoTestVehicle::extendedChargingTime(qint32 testTimeSeconds)
{
    if (testTimeSeconds <= 0)
        return kNoLimit;
    return static_cast<quint8>(qMin(testTimeSeconds / 60 + 1, kNoLimit));
}
