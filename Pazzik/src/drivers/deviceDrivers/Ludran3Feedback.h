#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"

#include <QByteArray>

// The 24-byte metrology feedback a station sends its generator unit: six
// single-precision floats, one per channel (VA, VB, VC, IA, IB, IC).
class Ludran3Feedback
{
public:
    static constexpr int channelCount = 6;

    // The RMS of each channel.
    static ErrorCodeString body(const MetTdResults& results, QByteArray& body);
    // The phase of each channel.
    static ErrorCodeString body(const MetFdResults& results, QByteArray& body);
};
