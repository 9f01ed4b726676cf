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
    // The unit's side: six channels in each list, the floats in chanInst's
    // RMS (phase) and everything else default. False for a body of any
    // other length than 24 bytes.
    static bool resultsOf(const QByteArray& body, MetTdResults& results);
    static bool resultsOf(const QByteArray& body, MetFdResults& results);
};
