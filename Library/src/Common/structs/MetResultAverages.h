#pragma once

#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/MetFdPowerStat.h"

#include <QVector>

class MetFdResults;
class MetTdResults;

// The averages a program's status publishes, taken field by field from the
// metrology engine's frequency-domain and time-domain results: each result
// fills its own half of the same records (channels beyond either list are
// left alone).
class MetResultAverages
{
public:
    MetResultAverages() = delete;

    static void takeFd(QVector<MetFdChanStat>& channels, MetFdPowerStatSet& powers, const MetFdResults& results);
    static void takeTd(QVector<MetFdChanStat>& channels, MetFdPowerStatSet& powers, const MetTdResults& results);
};
