#pragma once

#include "Common/structs/WfgCalibration_1_0_0.h"

// A generator output that drives a current, alone or in parallel with another.
inline bool isWfgCurrentChannel(WfgCalibration::WfgChanCalibration::WfgChannelTypes type)
{
    using ChanCal = WfgCalibration::WfgChanCalibration;
    return type == ChanCal::WfgCurrentChannel || type == ChanCal::WfgParallelCurrentChannel;
}
