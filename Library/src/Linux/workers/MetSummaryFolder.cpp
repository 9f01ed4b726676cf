/*
 * Merges one weighted cycle or block into running summaries. Each fold builds a Weights value,
 * runs tables of member pointers through a weighted mean or a sum, and then derives ratios and
 * spans from the folded fields. Where phases are folded, that comes before the means, because it
 * needs the RMS lengths of the window so far. The time-domain summaries must go through their
 * start method before the first fold, or their extremes compare against whatever the record held.
 */
#include "Linux/workers/MetSummaryFolder.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/workers/MetFdCalc.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace {
struct Weights
{
    double g; // weight of the window so far
    double b; // weight of the new cycle or block
    double h; // g + b

    // With g = 3 and b = 0.5, a summary of 10 and a new value of 24 give (30 + 12) / 3.5 = 12.
    // With g = 0 the new value replaces a finite summary; h must not be zero.
    double mean(double summary, double inst) const { return (g * summary + b * inst) / h; }
    // Sums are not divided by h: 2 plus a new 0.4 at weight 0.5 is 2.2.
    double added(double summary, double inst) const { return summary + b * inst; }
};

// Shared is the base that summary and inst have in common. Callers name it explicitly, since
// deducing it from two different record types would conflict. N follows the table's length.
template<typename Shared, size_t N>
void foldMeans(Shared& summary, const Shared& inst, const Weights& w, double Shared::* const (&fields)[N])
{
    for (double Shared::*field : fields)
        summary.*field = w.mean(summary.*field, inst.*field);
}

template<typename Shared, size_t N>
void foldSums(Shared& summary, const Shared& inst, const Weights& w, double Shared::* const (&fields)[N])
{
    for (double Shared::*field : fields)
        summary.*field = w.added(summary.*field, inst.*field);
}

// Angle of g * |S| e^(i S.angle) + b * |I| e^(i I.angle), in [0, 360).
double vectorMean(double summaryLength, double summaryAngle, double instLength, double instAngle, const Weights& w)
{
    // Averaging the angles themselves would fail at the wrap: 350 and 10 degrees of equal length
    // and weight give about 0 here, not 180.
    const double toRadians = M_PI / 180.0;
    const double x = w.g * summaryLength * std::cos(summaryAngle * toRadians)
                     + w.b * instLength * std::cos(instAngle * toRadians);
    const double y = w.g * summaryLength * std::sin(summaryAngle * toRadians)
                     + w.b * instLength * std::sin(instAngle * toRadians);
    // The sum is not divided by h, as scaling x and y alike leaves the angle unchanged.
    return MetFdCalc::getAngle(x, y);
}

void foldHarmonics(QVector<Complex>& summary, const QVector<Complex>& inst, const Weights& w)
{
    // Orders beyond the shorter list are left alone. The summary list is not grown here, so it
    // must have its size before the first fold.
    const int count = std::min(summary.size(), inst.size());
    for (int k = 0; k < count; ++k) {
        Complex& s = summary[k];
        // Parts are averaged as vectors, so orders whose phase turns between blocks cancel: (1, 0)
        // and (-1, 0) at equal weight give 0.
        s.a = w.mean(s.a, inst.at(k).a);
        s.b = w.mean(s.b, inst.at(k).b);
    }
}

using TdC = I_MetTdChan;
// Ratios such as dcDistortion are absent from the mean tables when the fold recomputes them from
// folded values.
constexpr double TdC::*tdChanMeans[] = {&TdC::acRms, &TdC::dc, &TdC::trueRms};

using TdP = I_MetTdPower;
constexpr double TdP::*tdPowerMeans[] = {
    &TdP::vAcRms, &TdP::iAcRms,   &TdP::realPower, &TdP::reactivePower, &TdP::apparentPower,     &TdP::vDc,
    &TdP::iDc,    &TdP::trueVRms, &TdP::trueIRms,  &TdP::trueRealPower, &TdP::trueApparentPower,
};
constexpr double TdP::*tdPowerSums[] = {
    &TdP::realEnergy,     &TdP::reactiveEnergy,     &TdP::apparentEnergy,
    &TdP::trueRealEnergy, &TdP::trueApparentEnergy, &TdP::seconds,
};

using FdC = I_MetFdChan;
// thd is averaged over the blocks, not recomputed from the folded harmonics.
constexpr double FdC::*fdChanMeans[] = {&FdC::acRms, &FdC::rmsFund, &FdC::thd, &FdC::dc, &FdC::trueRms};

using FdP = I_MetFdPower;
constexpr double FdP::*fdPowerMeans[] = {
    &FdP::vAcRms,        &FdP::iAcRms,        &FdP::realPower,         &FdP::reactivePower,
    &FdP::apparentPower, &FdP::vThd,          &FdP::iThd,              &FdP::vRmsFund,
    &FdP::iRmsFund,      &FdP::realPowerFund, &FdP::reactivePowerFund, &FdP::apparentPowerFund,
    &FdP::vDc,           &FdP::iDc,           &FdP::trueVRms,          &FdP::trueIRms,
    &FdP::trueRealPower, &FdP::trueApparentPower,
};
constexpr double FdP::*fdPowerSums[] = {
    &FdP::realEnergy,     &FdP::reactiveEnergy,     &FdP::apparentEnergy,
    &FdP::realEnergyFund, &FdP::reactiveEnergyFund, &FdP::apparentEnergyFund,
    &FdP::trueRealEnergy, &FdP::trueApparentEnergy, &FdP::seconds,
};
}

// Sets the extremes alone; means and sums keep what the record holds.
void MetSummaryFolder::startTdChan(MetTdChanSummary& summary)
{
    summary.max = -DBL_MAX;
    summary.min = DBL_MAX;
}

void MetSummaryFolder::startTdPower(MetTdPowerSummary& summary)
{
    summary.vMax = -DBL_MAX;
    summary.iMax = -DBL_MAX;
    summary.vMin = DBL_MAX;
    summary.iMin = DBL_MAX;
}

void MetSummaryFolder::foldTdChan(MetTdChanSummary& summary, const MetTdChan& inst, double weightSoFar,
                                  double weight)
{
    const Weights w{weightSoFar, weight, weightSoFar + weight};
    foldMeans<TdC>(summary, inst, w, tdChanMeans);
    // Extremes ignore the weight: a cycle partly inside the window counts with its full range.
    summary.max = std::max(summary.max, inst.max);
    summary.min = std::min(summary.min, inst.min);
    // The span of the whole window, which can exceed that of each single cycle.
    summary.peakToPeak = summary.max - summary.min;
    summary.dcDistortion = summary.acRms / summary.dc;
    summary.seconds = w.added(summary.seconds, inst.seconds);
    // The total weight, so part cycles count as fractions.
    summary.numTds = w.h;
}

void MetSummaryFolder::foldTdPower(MetTdPowerSummary& summary, const MetTdPower& inst, double weightSoFar,
                                   double weight, qint32 pulses)
{
    const Weights w{weightSoFar, weight, weightSoFar + weight};
    foldMeans<TdP>(summary, inst, w, tdPowerMeans);
    foldSums<TdP>(summary, inst, w, tdPowerSums);
    // The ratio of mean powers, not the mean of ratios: 90 of 100 and 5 of 10 at equal weight give
    // 47.5 / 55, about 0.86, where averaging 0.9 and 0.5 would give 0.7. It must follow
    // foldMeans().
    summary.pf = summary.realPower / summary.apparentPower;
    summary.vMax = std::max(summary.vMax, inst.vMax);
    summary.iMax = std::max(summary.iMax, inst.iMax);
    summary.vMin = std::min(summary.vMin, inst.vMin);
    summary.iMin = std::min(summary.iMin, inst.iMin);
    summary.vPeakToPeak = summary.vMax - summary.vMin;
    summary.iPeakToPeak = summary.iMax - summary.iMin;
    summary.vDcDistortion = summary.vAcRms / summary.vDc;
    summary.iDcDistortion = summary.iAcRms / summary.iDc;
    summary.numTds = w.h;
    // The caller's count replaces the old one; nothing is added up here.
    summary.pulses = pulses;
}

void MetSummaryFolder::foldFdChan(MetFdChanSummary& summary, const MetFdChan& inst, double weightSoFar,
                                  double weight)
{
    const Weights w{weightSoFar, weight, weightSoFar + weight};
    // Must precede foldMeans(), which overwrites the acRms used here as the length of the window
    // so far.
    summary.phase = vectorMean(summary.acRms, summary.phase, inst.acRms, inst.phase, w);
    foldMeans<FdC>(summary, inst, w, fdChanMeans);
    summary.dcDistortion = summary.acRms / summary.dc;
    summary.seconds = w.added(summary.seconds, inst.seconds);
    summary.numFds = w.h;
    foldHarmonics(summary.harms, inst.harms, w);
}

void MetSummaryFolder::foldFdPower(MetFdPowerSummary& summary, const MetFdPower& inst, double weightSoFar,
                                   double weight, qint32 pulses, double factor)
{
    const Weights w{weightSoFar, weight, weightSoFar + weight};
    summary.vPhase = vectorMean(summary.vAcRms, summary.vPhase, inst.vAcRms, inst.vPhase, w);
    summary.iPhase = vectorMean(summary.iAcRms, summary.iPhase, inst.iAcRms, inst.iPhase, w);
    // The blocks' phases are already referred and signed: the difference
    // keeps their sense.
    summary.phaseDiff = euclideanModulo(summary.iPhase - summary.vPhase, 360);
    foldMeans<FdP>(summary, inst, w, fdPowerMeans);
    foldSums<FdP>(summary, inst, w, fdPowerSums);
    summary.pf = summary.realPower / summary.apparentPower;
    summary.pfFund = summary.realPowerFund / summary.apparentPowerFund;
    summary.vDcDistortion = summary.vAcRms / summary.vDc;
    summary.iDcDistortion = summary.iAcRms / summary.iDc;
    summary.numFds = w.h;
    summary.pulses = pulses;
    // The factor is recorded only: the powers are folded as the block holds them.
    summary.powPairF = factor;
    foldHarmonics(summary.vHarms, inst.vHarms, w);
    foldHarmonics(summary.iHarms, inst.iHarms, w);
}
