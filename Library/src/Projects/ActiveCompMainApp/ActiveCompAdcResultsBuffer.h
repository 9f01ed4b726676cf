#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/ActiveCompMainApp/AdcResults.h"

#include <QByteArray>
#include <QMetaType>

#include <array>
#include <functional>

// One channel of the compensation board's ADC1 as the board sampled it: the
// reply to the ADC-buffer command, 2140 bytes, little-endian: 1058 raw
// unsigned 16-bit samples and the channel's figures. It travels by value to
// the diagnostics page and has no JSON form.
class ActiveCompAdcResultsBuffer
{
public:
    static constexpr int numSamples = 1058;
    static constexpr int wireSize = 2140;

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    bool operator==(const ActiveCompAdcResultsBuffer& other) const
    {
        return adcBuffer == other.adcBuffer && adcResults == other.adcResults;
    }
    bool operator!=(const ActiveCompAdcResultsBuffer& other) const { return !(*this == other); }

    std::array<quint16, numSamples> adcBuffer{};
    AdcResults adcResults;
};

// Delivers a read of the buffer to a requester.
using ActiveCompAdcResultsBufferLambda = std::function<void(ErrorCodeString, ActiveCompAdcResultsBuffer)>;

Q_DECLARE_METATYPE(ActiveCompAdcResultsBuffer)
Q_DECLARE_METATYPE(ActiveCompAdcResultsBufferLambda)
