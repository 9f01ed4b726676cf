#include "Linux/workers/MetTdCalc.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {
// The trapezoidal mean of sample(k) over [start, end]; sample is called with
// sample indexes only.
template<typename Sample>
double trapezoidalMean(Sample sample, double start, double end)
{
    double sum = 0;
    const double startFraction = start - std::trunc(start);
    if (startFraction != 0) {
        const int k = int(std::floor(start));
        sum += (sample(k) + sample(k + 1)) * (1 - startFraction) * 0.5;
    }
    const int last = int(std::floor(end));
    for (int i = int(std::ceil(start)); i < last; ++i)
        sum += (sample(i) + sample(i + 1)) * 0.5;
    const double endFraction = end - std::trunc(end);
    if (endFraction != 0)
        sum += (sample(last) + sample(last + 1)) * endFraction * 0.5;
    return sum / (end - start);
}

// The trapezoidal means of several sample functions at once, in one pass
// over the window: samples(k, values) gives the N values of sample k, each
// computed once. Every mean is summed as trapezoidalMean sums it, so the two
// agree to the last bit.
template<size_t N, typename Samples>
std::array<double, N> trapezoidalMeans(Samples samples, double start, double end)
{
    std::array<double, N> sum{};
    std::array<double, N> low{};
    std::array<double, N> high{};
    const double startFraction = start - std::trunc(start);
    if (startFraction != 0) {
        const int k = int(std::floor(start));
        samples(k, low);
        samples(k + 1, high);
        for (size_t n = 0; n < N; ++n)
            sum[n] += (low[n] + high[n]) * (1 - startFraction) * 0.5;
    }
    const int first = int(std::ceil(start));
    const int last = int(std::floor(end));
    if (first < last) {
        samples(first, low);
        for (int i = first; i < last; ++i) {
            samples(i + 1, high);
            for (size_t n = 0; n < N; ++n)
                sum[n] += (low[n] + high[n]) * 0.5;
            low = high;
        }
    }
    const double endFraction = end - std::trunc(end);
    if (endFraction != 0) {
        samples(last, low);
        samples(last + 1, high);
        for (size_t n = 0; n < N; ++n)
            sum[n] += (low[n] + high[n]) * endFraction * 0.5;
    }
    for (double& mean : sum)
        mean /= (end - start);
    return sum;
}

// getMaxVal and getMinVal of each buffer, in one pass.
template<size_t N>
void extremes(const std::array<const double*, N>& buffers, double start, double end, std::array<double, N>& max,
              std::array<double, N>& min)
{
    max.fill(-DBL_MAX);
    min.fill(DBL_MAX);
    for (int i = int(std::ceil(start)); i < int(std::floor(end)); ++i) {
        for (size_t n = 0; n < N; ++n) {
            max[n] = std::max(max[n], buffers[n][i]);
            min[n] = std::min(min[n], buffers[n][i]);
        }
    }
}

// trapezoidalMean of the samples and extremes<1> of them in one pass: the
// middle trapezoids and the extremes cover the same samples, and each sum
// and comparison runs in the order the two make it, so the values agree to
// the bit.
struct MeanAndExtremes
{
    double mean;
    double max;
    double min;
};

MeanAndExtremes meanAndExtremes(const double* x, double start, double end)
{
    double sum = 0;
    double max = -DBL_MAX;
    double min = DBL_MAX;
    const double startFraction = start - std::trunc(start);
    if (startFraction != 0) {
        const int k = int(std::floor(start));
        sum += (x[k] + x[k + 1]) * (1 - startFraction) * 0.5;
    }
    const int last = int(std::floor(end));
    for (int i = int(std::ceil(start)); i < last; ++i) {
        sum += (x[i] + x[i + 1]) * 0.5;
        max = std::max(max, x[i]);
        min = std::min(min, x[i]);
    }
    const double endFraction = end - std::trunc(end);
    if (endFraction != 0)
        sum += (x[last] + x[last + 1]) * endFraction * 0.5;
    return {sum / (end - start), max, min};
}

int fetchedCount(double end)
{
    return int(std::ceil(end + 1));
}

// A pair side that is one channel holds that channel's very samples.
void shareOrAssignSamples(QVector<double>& dst, const MetTdChan* known, const double* src, int count)
{
    if (known)
        dst = known->dataPoints;
    else
        MetTdCalc::assignSamples(dst, src, count);
}
}

double MetTdCalc::trapezoidalRule(const double* buffer, double start, double end)
{
    return trapezoidalMean([buffer](int k) { return buffer[k]; }, start, end);
}

double MetTdCalc::vectorizeWithOffsetTrapezoidalRule(const double* buffer1, double offsetB1, const double* buffer2,
                                                     double offsetB2, double start, double end)
{
    return trapezoidalMean([=](int k) { return (buffer1[k] - offsetB1) * (buffer2[k] - offsetB2); }, start,
                           end);
}

double MetTdCalc::getMaxVal(const double* buffer, double start, double end)
{
    double result = -DBL_MAX;
    for (int i = int(std::ceil(start)); i < int(std::floor(end)); ++i)
        result = std::max(result, buffer[i]);
    return result;
}

double MetTdCalc::getMinVal(const double* buffer, double start, double end)
{
    double result = DBL_MAX;
    for (int i = int(std::ceil(start)); i < int(std::floor(end)); ++i)
        result = std::min(result, buffer[i]);
    return result;
}

namespace {
// A channel's figures over a cycle from its means and extremes.
struct ChannelMeans
{
    double dc;
    double acSquares;
    double squares;
    double max;
    double min;
};

void finishChannel(const double* x, const ChannelMeans& means, double start, double end, double samplingRate,
                   MetTdChan& result)
{
    result.dc = means.dc;
    result.acRms = std::sqrt(means.acSquares);
    result.trueRms = std::sqrt(means.squares);
    result.max = means.max;
    result.min = means.min;
    result.peakToPeak = result.max - result.min;
    result.seconds = (end - start) / samplingRate;
    result.dcDistortion = result.acRms / result.dc;
    result.startIndex = start;
    result.endIndex = end;
    MetTdCalc::assignSamples(result.dataPoints, x, fetchedCount(end));
}

}

void MetTdCalc::computeMetTdChanInst(const double* dataPoints, double start, double end, double samplingRate,
                                     MetTdChan& result)
{
    const double* x = dataPoints;
    const MeanAndExtremes first = meanAndExtremes(x, start, end);
    const double dc = first.mean;
    // The mean first, then everything that needs it in one pass.
    const std::array<double, 2> squares = trapezoidalMeans<2>(
        [x, dc](int k, std::array<double, 2>& value) {
            value[0] = (x[k] - dc) * (x[k] - dc);
            value[1] = (x[k] - 0) * (x[k] - 0);
        },
        start, end);
    finishChannel(x, {first.mean, squares[0], squares[1], first.max, first.min}, start, end, samplingRate, result);
}

namespace {
// Two doubles side by side: one channel a lane. An operation on the pair
// is that operation on each lane, to the bit, so a lane's sums are summed
// exactly as computeMetTdChanInst sums them.
typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));

// The sums of computeMetTdChanInst for 2 * Pairs channels on one window:
// the mean and extremes in one pass, the squares about the mean in the next,
// each step of every lane the single channel's step in the same order. The
// pairs' chains of additions do not wait for each other.
template<int Pairs>
void meansOfPairs(const double* const* x, double start, double end, ChannelMeans* means)
{
    const double startFraction = start - std::trunc(start);
    const double endFraction = end - std::trunc(end);
    const int k = int(std::floor(start));
    const int from = int(std::ceil(start));
    const int last = int(std::floor(end));
    const auto at = [x](int p, int i) { return Lanes{x[2 * p][i], x[2 * p + 1][i]}; };

    Lanes sum[Pairs];
    Lanes max[Pairs];
    Lanes min[Pairs];
    Lanes low[Pairs];
    for (int p = 0; p < Pairs; ++p) {
        sum[p] = Lanes{0, 0};
        max[p] = Lanes{-DBL_MAX, -DBL_MAX};
        min[p] = Lanes{DBL_MAX, DBL_MAX};
        if (startFraction != 0)
            sum[p] += (at(p, k) + at(p, k + 1)) * (1 - startFraction) * 0.5;
        if (from < last)
            low[p] = at(p, from);
    }
    for (int i = from; i < last; ++i) {
        for (int p = 0; p < Pairs; ++p) {
            const Lanes high = at(p, i + 1);
            sum[p] += (low[p] + high) * 0.5;
            // std::max and std::min, lane by lane.
            max[p] = max[p] < low[p] ? low[p] : max[p];
            min[p] = low[p] < min[p] ? low[p] : min[p];
            low[p] = high;
        }
    }
    Lanes dc[Pairs];
    for (int p = 0; p < Pairs; ++p) {
        if (endFraction != 0)
            sum[p] += (at(p, last) + at(p, last + 1)) * endFraction * 0.5;
        dc[p] = sum[p] / (end - start);
    }

    Lanes acSquares[Pairs];
    Lanes squares[Pairs];
    Lanes lowAc[Pairs];
    const auto acSquare = [&](int p, int i) { return (at(p, i) - dc[p]) * (at(p, i) - dc[p]); };
    const auto square = [&](int p, int i) { return (at(p, i) - 0) * (at(p, i) - 0); };
    for (int p = 0; p < Pairs; ++p) {
        acSquares[p] = Lanes{0, 0};
        squares[p] = Lanes{0, 0};
        if (startFraction != 0) {
            acSquares[p] += (acSquare(p, k) + acSquare(p, k + 1)) * (1 - startFraction) * 0.5;
            squares[p] += (square(p, k) + square(p, k + 1)) * (1 - startFraction) * 0.5;
        }
        if (from < last) {
            lowAc[p] = acSquare(p, from);
            low[p] = square(p, from);
        }
    }
    for (int i = from; i < last; ++i) {
        for (int p = 0; p < Pairs; ++p) {
            const Lanes sample = at(p, i + 1);
            const Lanes highAc = (sample - dc[p]) * (sample - dc[p]);
            const Lanes high = (sample - 0) * (sample - 0);
            acSquares[p] += (lowAc[p] + highAc) * 0.5;
            squares[p] += (low[p] + high) * 0.5;
            lowAc[p] = highAc;
            low[p] = high;
        }
    }
    for (int p = 0; p < Pairs; ++p) {
        if (endFraction != 0) {
            acSquares[p] += (acSquare(p, last) + acSquare(p, last + 1)) * endFraction * 0.5;
            squares[p] += (square(p, last) + square(p, last + 1)) * endFraction * 0.5;
        }
        for (int lane = 0; lane < 2; ++lane)
            means[2 * p + lane] = ChannelMeans{dc[p][lane], acSquares[p][lane] / (end - start),
                                               squares[p][lane] / (end - start), max[p][lane], min[p][lane]};
    }
}

// Channels taken a group at a time: the widest group the count allows.
template<int Pairs>
int computeGroups(const double* const* samples, int count, double start, double end, double samplingRate,
                  MetTdChan* const* results)
{
    constexpr int channels = 2 * Pairs;
    int done = 0;
    for (; done + channels <= count; done += channels) {
        ChannelMeans means[channels];
        meansOfPairs<Pairs>(samples + done, start, end, means);
        for (int c = 0; c < channels; ++c)
            finishChannel(samples[done + c], means[c], start, end, samplingRate, *results[done + c]);
    }
    return done;
}
}

void MetTdCalc::computeMetTdChanInstPair(const double* first, const double* second, double start, double end,
                                         double samplingRate, MetTdChan& firstResult, MetTdChan& secondResult)
{
    const double* samples[2] = {first, second};
    MetTdChan* results[2] = {&firstResult, &secondResult};
    computeMetTdChanInstGroup(samples, 2, start, end, samplingRate, results);
}

void MetTdCalc::computeMetTdChanInstGroup(const double* const* samples, int count, double start, double end,
                                          double samplingRate, MetTdChan* const* results)
{
    int done = computeGroups<2>(samples, count, start, end, samplingRate, results);
    done += computeGroups<1>(samples + done, count - done, start, end, samplingRate, results + done);
    if (done < count)
        computeMetTdChanInst(samples[done], start, end, samplingRate, *results[done]);
}

void MetTdCalc::computeMetTdPowerInst(const double* vDataPoints, const double* iDataPoints, double start,
                                      double end, double samplingRate, MetTdPower& result, const MetTdChan* vKnown,
                                      const MetTdChan* iKnown)
{
    const double* v = vDataPoints;
    const double* i = iDataPoints;
    std::array<double, 6> products;
    if (vKnown && iKnown) {
        // The channels' own sums, bit for bit what the passes below give.
        result.vDc = vKnown->dc;
        result.iDc = iKnown->dc;
        const double vDc = result.vDc, iDc = result.iDc;
        const std::array<double, 2> crossed = trapezoidalMeans<2>(
            [v, i, vDc, iDc](int k, std::array<double, 2>& value) {
                value[0] = (v[k] - vDc) * (i[k] - iDc);
                value[1] = (v[k] - 0) * (i[k] - 0);
            },
            start, end);
        products[4] = crossed[0];
        products[5] = crossed[1];
        result.vAcRms = vKnown->acRms;
        result.iAcRms = iKnown->acRms;
        result.trueVRms = vKnown->trueRms;
        result.trueIRms = iKnown->trueRms;
        result.vMax = vKnown->max;
        result.iMax = iKnown->max;
        result.vMin = vKnown->min;
        result.iMin = iKnown->min;
    } else {
        const std::array<double, 2> dc = trapezoidalMeans<2>(
            [v, i](int k, std::array<double, 2>& value) {
                value[0] = v[k];
                value[1] = i[k];
            },
            start, end);
        result.vDc = dc[0];
        result.iDc = dc[1];
        const double vDc = dc[0], iDc = dc[1];
        products = trapezoidalMeans<6>(
            [v, i, vDc, iDc](int k, std::array<double, 6>& value) {
                value[0] = (v[k] - vDc) * (v[k] - vDc);
                value[1] = (i[k] - iDc) * (i[k] - iDc);
                value[2] = (v[k] - 0) * (v[k] - 0);
                value[3] = (i[k] - 0) * (i[k] - 0);
                value[4] = (v[k] - vDc) * (i[k] - iDc);
                value[5] = (v[k] - 0) * (i[k] - 0);
            },
            start, end);
        result.vAcRms = std::sqrt(products[0]);
        result.iAcRms = std::sqrt(products[1]);
        result.trueVRms = std::sqrt(products[2]);
        result.trueIRms = std::sqrt(products[3]);
        std::array<double, 2> max, min;
        extremes<2>({v, i}, start, end, max, min);
        result.vMax = max[0];
        result.iMax = max[1];
        result.vMin = min[0];
        result.iMin = min[1];
    }

    result.realPower = products[4];
    result.apparentPower = result.vAcRms * result.iAcRms;
    // Rounding can leave S slightly below P for signals in phase.
    result.reactivePower = std::sqrt(result.apparentPower * result.apparentPower - result.realPower * result.realPower);
    if (std::isnan(result.reactivePower))
        result.reactivePower = 0;
    result.trueRealPower = products[5];
    result.trueApparentPower = result.trueVRms * result.trueIRms;
    result.pf = result.realPower / result.apparentPower;

    result.vPeakToPeak = result.vMax - result.vMin;
    result.iPeakToPeak = result.iMax - result.iMin;
    result.vDcDistortion = result.vAcRms / result.vDc;
    result.iDcDistortion = result.iAcRms / result.iDc;

    result.seconds = (end - start) / samplingRate;
    result.realEnergy = result.seconds * result.realPower / 3600;
    result.reactiveEnergy = result.seconds * result.reactivePower / 3600;
    result.apparentEnergy = result.seconds * result.apparentPower / 3600;
    result.trueRealEnergy = result.seconds * result.trueRealPower / 3600;
    result.trueApparentEnergy = result.seconds * result.trueApparentPower / 3600;

    result.startIndex = start;
    result.endIndex = end;
    result.nthMeasurement = -1;
    result.powPairF = 1;
    shareOrAssignSamples(result.vDataPoints, vKnown, v, fetchedCount(end));
    shareOrAssignSamples(result.iDataPoints, iKnown, i, fetchedCount(end));
}

void MetTdCalc::assignSamples(QVector<double>& dst, const double* src, int count)
{
    dst.resize(count);
    std::memcpy(dst.data(), src, size_t(count) * sizeof(double));
}
