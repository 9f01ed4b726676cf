#pragma once

#include "ChartTitle.h"
#include "PhaseAngles.h"
#include "PhaseColors.h"
#include "ServiceChannels.h"

// The old name of the live views' helpers, kept only until the scan
// result calls them by their own names; new code uses those.
struct LivePageTools : PhaseAngles, ServiceChannels, PhaseColors, ChartTitle
{
    LivePageTools() = delete;
};
