#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>

#include <array>

// A raw buffer of one Dornel5 ADC channel (its 396-byte ADC reply). Kept
// for the command set; nothing in the charger tester reads it.
struct Dornel5AdcValue
{
    static constexpr int chanBufferSize3 = 198;
    static constexpr int wireSize = chanBufferSize3 * 2;

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    std::array<quint16, chanBufferSize3> adc3Buffer{};
};
