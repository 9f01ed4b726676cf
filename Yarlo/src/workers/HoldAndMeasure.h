#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/BoraltStatsCalculator.h"
#include "Projects/Yarlo/BurdenStatsCalculator.h"
#include "Projects/Yarlo/YarloStatus.h"

// Hold and measure: the comparison settles, then a summary of the run's
// length is taken and held.
class HoldAndMeasure
{
public:
    enum Step { Going, SummaryComplete, UnknownState };

    static constexpr double expectedFdsPerSecond = 15;
    static constexpr double instrumentLineFrequency = 60;

    // The refusal of a run on this unit as it is, or none.
    static ErrorCodeString refusal(const YarloStatus& status, const YarloModel& model);
    static bool runInProgress(const YarloStatus& status);

    // A run of seconds on a line of lineFrequency starts settling.
    void start(qint32 seconds, double lineFrequency, YarloStatus& status);
    // A watchdog tick (no new result) takes nothing: the old comparison taken
    // again would stand in the summary for one the unit never made. On
    // SummaryComplete the run is still measuring: the caller holds it.
    Step step(YarloStatus& status, const YarloModel& model, bool newResult);

private:
    void settle(YarloStatus& status, const YarloModel& model);
    bool measure(YarloStatus& status);

    BoraltStatsCalculator boraltSummary{1};
    BurdenStatsCalculator burdenSummary{1};
    qint32 settlingCounter = 0;
};
