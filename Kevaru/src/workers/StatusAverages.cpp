#include "workers/StatusAverages.h"

#include "Common/structs/MetResultAverages.h"
#include "Projects/Kevaru/KevaruStatus.h"

void StatusAverages::takeFd(KevaruStatus& status, const MetFdResults& results)
{
    MetResultAverages::takeFd(status.avgChanResults, status.avgPowerResults, results);
}

void StatusAverages::takeTd(KevaruStatus& status, const MetTdResults& results)
{
    MetResultAverages::takeTd(status.avgChanResults, status.avgPowerResults, results);
}
