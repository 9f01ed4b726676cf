/*
 * Adds up the cosine and sine of each angle along with their squares, and turns those sums back
 * into a mean direction and a spread in degrees on request. Averages and errors are wrapped as
 * they are read, while the expected angle is wrapped when it is set.
 */
#include "Common/drivers/math/StatsCalculatorPhase.h"

#include "Common/drivers/math/euclideanModulo.h"

#include <cmath>

namespace {
constexpr double radPerDeg = M_PI / 180.0;
constexpr double degPerRad = 180.0 / M_PI;

double sampleStdev(double n, double sum, double sqSum)
{
    return std::sqrt(std::abs((n * sqSum - sum * sum) / (n * (n - 1))));
}
}

StatsCalculatorPhase::StatsCalculatorPhase(bool zeroTo360) : zTo360(zeroTo360)
{
    // wrap reads zTo360, so the range has to be chosen before this call.
    StatsCalculatorPhase::clearStats(0);
}

void StatsCalculatorPhase::clearStats(double newExpected)
{
    num = 0;
    sumReal = 0;
    sumImag = 0;
    sqSumReal = 0;
    sqSumImag = 0;
    expected = wrap(newExpected);
}

void StatsCalculatorPhase::computeStats(double angle)
{
    accumulate(angle, 1);
}

void StatsCalculatorPhase::accumulate(double angle, double sign)
{
    const double c = std::cos(angle * radPerDeg);
    const double s = std::sin(angle * radPerDeg);
    num += sign > 0 ? 1 : -1;
    sumReal += sign * c;
    sqSumReal += sign * c * c;
    sumImag += sign * s;
    sqSumImag += sign * s * s;
}

double StatsCalculatorPhase::wrap(double angle) const
{
    // Shifting by 180 before the modulo and back after it moves the seam: 270 becomes 450, then
    // 90, then -90, and 180 itself becomes -180.
    return zTo360 ? euclideanModulo(angle, 360) : euclideanModulo(angle + 180, 360) - 180;
}

double StatsCalculatorPhase::getAvg() const
{
    if (num == 0)
        return 0;
    return wrap(euclideanModulo(std::atan2(sumImag, sumReal) * degPerRad, 360));
}

double StatsCalculatorPhase::getError() const
{
    // In the signed range an average of -1 against an expected 1 gives -2; in the 0 to 360 range
    // 359 against 1 gives 358.
    return wrap(getAvg() - expected);
}

double StatsCalculatorPhase::getStdev() const
{
    if (num < 2)
        return 0;
    const double n = num;
    const double sigmaSin = sampleStdev(n, sumImag, sqSumImag);
    const double sigmaCos = sampleStdev(n, sumReal, sqSumReal);
    const double d = std::sqrt(sigmaSin * sigmaSin + sigmaCos * sigmaCos);
    const double e = std::sqrt((sumImag / n) * (sumImag / n) + (sumReal / n) * (sumReal / n));
    // The angle that the spread d subtends seen from the mean vector e: with
    // g = sqrt(e^2 + d^2) that is acos((e^2 + g^2 - d^2) / (2 e g)) = atan2(d, e).
    // atan2 gives 90 degrees where angles cancel exactly (e = 0) instead of 0/0.
    return std::atan2(d, e) * degPerRad;
}
