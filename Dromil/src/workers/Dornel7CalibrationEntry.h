#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Projects/Dromil/DromilStatus.h"

// The load box's own calibration as the unit enters it: whether it may (no
// start error, a cool and charged unit, idle, a CCS1 or Tesla AC port), and
// the one-run sequence and the empty result the unit shows meanwhile.
class Dornel7CalibrationEntry
{
public:
    Dornel7CalibrationEntry() = delete;

    static ErrorCodeString refusal(const DromilStatus& status, const ErrorCodeString& startError);
    static Sequence sequence();
    static EvseSequenceResult result(const DromilStatus& status, const MetCalibration& cal, const QString& userName);
};
