#pragma once

#include "sim/SimDcCharger.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The SECC's DIN 70121 side: decodes the vehicle's request, lets the
// charger act on it and encodes the answer under the session's
// identifier. A request that does not decode is not answered.
class SimSeccDin
{
public:
    static QByteArray answer(const uint8_t* exi, size_t length, SimDcCharger& charger);
};
