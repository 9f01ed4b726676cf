#pragma once

// When a unit counts as too hot: after three reports in a row with a
// temperature above the cut-off, and cool again at the first report with
// every temperature below the restore limit. A reading exactly at either
// limit does not count. Works on any program's temperature record that
// answers isTooHot(cutoff) and isCoolEnough(restore).
template <typename Temperatures>
class ThermalCutoff
{
public:
    static constexpr int confirmations = 3;

    enum class Change { None, BecameHot, BecameCool };

    Change report(const Temperatures& temps, double cutoff, double restore)
    {
        if (unitTooHot) {
            if (!temps.isCoolEnough(restore))
                return Change::None;
            unitTooHot = false;
            hotCnt = 0;
            return Change::BecameCool;
        }
        if (!temps.isTooHot(cutoff)) {
            hotCnt = 0;
            return Change::None;
        }
        if (++hotCnt < confirmations)
            return Change::None;
        unitTooHot = true;
        return Change::BecameHot;
    }

    bool tooHot() const { return unitTooHot; }

private:
    int hotCnt = 0;
    bool unitTooHot = false;
};
