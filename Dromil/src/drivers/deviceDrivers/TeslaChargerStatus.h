#pragma once

#include "Common/structs/jsonable/JArray.h"
#include "drivers/deviceDrivers/PilotState.h"

// What the Tesla charger last reported on its single-wire CAN bus.
struct TeslaChargerStatus
{
    double currentLimit = 0; // A
    PILOT_STATE pilotState = PILOT_STATE_READY;
    qint32 numPhases = 0;
    double lineVoltage = 0;
    double line2Voltage = 0;
    double line3Voltage = 0;
    double groundResistance = 0;
    JArray<unsigned char, 14> fcSerial;
    JArray<unsigned char, 14> fcInfo;
    double billingEnergy = 0;
    // No frame carries these; they stay 0.
    double billingRate = 0;
    double billingTotal = 0;
};
