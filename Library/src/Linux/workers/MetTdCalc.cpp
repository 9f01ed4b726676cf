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
// One channel's sums over a cycle, each summed as computeMetTdChanInst sums
// it: the mean and extremes in one pass, the squares about the mean in the
// next.
struct ChannelSums
{
    const double* x;
    double sum = 0;
    double max = -DBL_MAX;
    double min = DBL_MAX;
    double dc = 0;
    double acSquares = 0;
    double squares = 0;
    double lowAc = 0;
    double low = 0;
};
}

// Both channels' steps side by side in each loop: two chains of additions
// that do not wait for each other.
void MetTdCalc::computeMetTdChanInstPair(const double* first, const double* second, double start, double end,
                                         double samplingRate, MetTdChan& firstResult, MetTdChan& secondResult)
{
    ChannelSums a{first};
    ChannelSums b{second};
    const double startFraction = start - std::trunc(start);
    const double endFraction = end - std::trunc(end);
    const int k = int(std::floor(start));
    const int from = int(std::ceil(start));
    const int last = int(std::floor(end));

    const auto partialMean = [&](ChannelSums& c) {
        if (startFraction != 0)
            c.sum += (c.x[k] + c.x[k + 1]) * (1 - startFraction) * 0.5;
    };
    const auto meanStep = [](ChannelSums& c, int i) {
        c.sum += (c.x[i] + c.x[i + 1]) * 0.5;
        c.max = std::max(c.max, c.x[i]);
        c.min = std::min(c.min, c.x[i]);
    };
    const auto closeMean = [&](ChannelSums& c) {
        if (endFraction != 0)
            c.sum += (c.x[last] + c.x[last + 1]) * endFraction * 0.5;
        c.dc = c.sum / (end - start);
    };
    partialMean(a);
    partialMean(b);
    for (int i = from; i < last; ++i) {
        meanStep(a, i);
        meanStep(b, i);
    }
    closeMean(a);
    closeMean(b);

    const auto acSquare = [](const ChannelSums& c, int i) { return (c.x[i] - c.dc) * (c.x[i] - c.dc); };
    const auto square = [](const ChannelSums& c, int i) { return (c.x[i] - 0) * (c.x[i] - 0); };
    const auto partialSquares = [&](ChannelSums& c) {
        if (startFraction != 0) {
            c.acSquares += (acSquare(c, k) + acSquare(c, k + 1)) * (1 - startFraction) * 0.5;
            c.squares += (square(c, k) + square(c, k + 1)) * (1 - startFraction) * 0.5;
        }
        if (from < last) {
            c.lowAc = acSquare(c, from);
            c.low = square(c, from);
        }
    };
    const auto squaresStep = [&](ChannelSums& c, int i) {
        const double highAc = acSquare(c, i + 1);
        const double high = square(c, i + 1);
        c.acSquares += (c.lowAc + highAc) * 0.5;
        c.squares += (c.low + high) * 0.5;
        c.lowAc = highAc;
        c.low = high;
    };
    const auto closeSquares = [&](ChannelSums& c) {
        if (endFraction != 0) {
            c.acSquares += (acSquare(c, last) + acSquare(c, last + 1)) * endFraction * 0.5;
            c.squares += (square(c, last) + square(c, last + 1)) * endFraction * 0.5;
        }
    };
    partialSquares(a);
    partialSquares(b);
    for (int i = from; i < last; ++i) {
        squaresStep(a, i);
        squaresStep(b, i);
    }
    closeSquares(a);
    closeSquares(b);

    const auto means = [&](const ChannelSums& c) {
        return ChannelMeans{c.dc, c.acSquares / (end - start), c.squares / (end - start), c.max, c.min};
    };
    finishChannel(first, means(a), start, end, samplingRate, firstResult);
    finishChannel(second, means(b), start, end, samplingRate, secondResult);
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
