#pragma once

#include "structs/ChargerStatus.h"

#include <QtGlobal>

#include <array>

// What the vehicle's session steps read and fill, whichever protocol runs
// them: the vehicle's limits, what the charger told, where the session is.
struct EvccSessionValues
{
    double evMaxVoltage = 0; // V
    double evMaxCurrent = 0; // A
    double evMaxPower = 0;   // W
    qint32 serviceID = 0;
    qint8 battPercent = 0;
    std::array<quint8, 8> macAddr{}; // the power-line interface's MAC in the first 6
    bool inSession = false;
    ChargerStatus chgrStatus;
};
