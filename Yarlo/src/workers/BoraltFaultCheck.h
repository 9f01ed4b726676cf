#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "Projects/Yarlo/YarloTemperatures.h"

// The measurement faults a comparison can show (open secondary, wrong
// polarity, input over range, ...), in the order of precedence of the fault
// table. A fault is reported from its third consecutive comparison on, so a
// single disturbed result never raises the alarm.
class BoraltFaultCheck
{
public:
    struct Reading
    {
        YarloBoralt live;
        double thdRef = 0;
        double thdTut = 0;
        YarloTemperatures temperatures;
        YarloStatus::YRL_OPERATING_MODE mode = YarloStatus::YRL_MODE_NORMAL;
        // The metrology calibration is unusable: nothing is checked.
        bool calibrationInvalid = false;
    };

    static constexpr int reportFrom = 3;

    // The matching fault with ERR_YARLO_BORALT, or success; elapsedMs goes
    // into the warning logged for each faulty comparison.
    ErrorCodeString check(const Reading& reading, const YarloModel& model, qint64 elapsedMs);
    // The first matching fault whatever came before; success when none.
    static ErrorCodeString firstFault(const Reading& reading, const YarloModel& model);

    int consecutive() const { return errCount; }

private:
    int errCount = 0;
};
