#pragma once

#include "Common/structs/BatteryInfo.h"

// When the battery counts as low: after three reports in a row that are not
// good, and enough again after nine good ones in a row. A report is good
// while the battery charges or holds 20 % or more.
class BatteryRule
{
public:
    static constexpr double goodPercent = 20.0;
    static constexpr double emptyPercent = 5.0;
    static constexpr int lowConfirmations = 3;
    static constexpr int goodConfirmations = 9;

    enum class Change { None, BecameLow, BecameEnough };

    Change report(const BatteryInfo& battery);
    bool low() const { return unitLowBat; }

private:
    int batCnt = 0;
    bool unitLowBat = false;
};
