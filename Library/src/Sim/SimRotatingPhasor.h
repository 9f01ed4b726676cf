#pragma once

#include <cmath>

// cos and sin of a line's angle, sample after sample, for a simulated
// converter: a sample one dt after the previous one is the previous phasor
// rotated by one step; the first sample, a jump, a new dt and every
// stepsPerAnchor-th sample take the exact angle afresh, so that the
// rotation's rounding stays far below a converter count. Saves two calls
// of the maths library per channel and sample. One owner steps it.
class SimRotatingPhasor
{
public:
    static constexpr int stepsPerAnchor = 256;

    // The line changed (its frequency): the next sample is taken afresh.
    void reset()
    {
        steps = -1;
        stepDt = 0;
    }

    // At time t, dt after the previous sample; `angleAt(t)` is the exact
    // angle in radians, `omega` the line's radians a second.
    template <typename AngleAt>
    void at(double t, double dt, double omega, AngleAt angleAt, double& cosOut, double& sinOut)
    {
        const bool follows = steps >= 0 && steps < stepsPerAnchor && dt == stepDt
                             && std::abs(t - (lastT + dt)) <= 1e-9 * dt;
        if (follows) {
            const double c = cosNow * stepCos - sinNow * stepSin;
            sinNow = sinNow * stepCos + cosNow * stepSin;
            cosNow = c;
            ++steps;
        } else {
            const double angle = angleAt(t);
            cosNow = std::cos(angle);
            sinNow = std::sin(angle);
            if (dt != stepDt) {
                stepCos = std::cos(omega * dt);
                stepSin = std::sin(omega * dt);
                stepDt = dt;
            }
            steps = 0;
        }
        lastT = t;
        cosOut = cosNow;
        sinOut = sinNow;
    }

private:
    double lastT = 0;
    double stepDt = 0;
    double cosNow = 1;
    double sinNow = 0;
    double stepCos = 1;
    double stepSin = 0;
    int steps = -1; // -1: no phasor yet
};
