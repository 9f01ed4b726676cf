#pragma once

// The instrument fan: on from 300 A of test current or a GFCI board above
// 50 °C, off again only once the current is under 250 A and the board under
// 50 °C, so that a current near either limit does not switch it on and off.
class FanRule
{
public:
    static constexpr double onAmps = 300.0;
    static constexpr double offAmps = 250.0;
    static constexpr double boardDegC = 50.0;

    // Whether the fan runs after this tick.
    bool update(double maxGfciTemp, double avgCurrent);
    bool on() const { return running; }

private:
    bool running = false;
};
