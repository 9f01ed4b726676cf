#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>

#include <array>

// A raw buffer of the GFCI board's ADC (its 4096-byte ADC reply). Kept for
// the command set; nothing in the charger tester reads it.
struct GfciAdcValue
{
    static constexpr int bufferSize = 2048;
    static constexpr int wireSize = bufferSize * 2;

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    std::array<quint16, bufferSize> adcBuffer{};
};
