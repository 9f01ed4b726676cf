#pragma once

#include "Projects/Dromil/DromilTemperatures.h"

// When the unit counts as too hot: after three reports in a row with a
// temperature above the cut-off, and cool again at the first report with
// every temperature below the restore limit.
class ThermalRule
{
public:
    static constexpr int confirmations = 3;

    enum class Change { None, BecameHot, BecameCool };

    Change report(const DromilTemperatures& temps, double cutoff, double restore);
    bool tooHot() const { return unitTooHot; }

private:
    int hotCnt = 0;
    bool unitTooHot = false;
};
