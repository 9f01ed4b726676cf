#pragma once

#include "drivers/deviceDrivers/ChademoVehicleStatus.h"

class ChargeParameter;

// The vehicle a CHAdeMO test presents to the charger before it charges.
class ChademoTestVehicle
{
public:
    static constexpr quint8 totalBatteryCapacity = 240;
    static constexpr quint8 remainingBatteryCapacity = 48;

    static ChademoVehicleStatus fromChargeParameter(const ChargeParameter& parameter);
    // The test's whole minutes plus one, at most 255 (the most the byte
    // holds), and 255 for a test without a time limit.
    static quint8 extendedChargingTime(qint32 testTimeSeconds);
};
