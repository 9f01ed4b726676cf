#pragma once

#include "Common/structs/MetTdChan.h"
#include "Common/structs/MetTdPower.h"

// The arithmetic of one time-domain cycle on a window of engineering samples.
// Window limits are local positions that need not fall on samples: every mean
// is a trapezoidal integral with partial first and last trapezoids. Results
// are written into records the caller keeps, so that their sample lists reuse
// their storage from cycle to cycle.
class MetTdCalc
{
public:
    MetTdCalc() = delete;

    static double trapezoidalRule(const double* buffer, double start, double end);
    // Mean of (x1 - offsetB1) * (x2 - offsetB2) over the window.
    static double vectorizeWithOffsetTrapezoidalRule(const double* buffer1, double offsetB1, const double* buffer2,
                                                     double offsetB2, double start, double end);
    // Over the samples ceil(start) up to but not including floor(end); an
    // empty range leaves the lowest (or largest) double.
    static double getMaxVal(const double* buffer, double start, double end);
    static double getMinVal(const double* buffer, double start, double end);

    // dataPoints gets the samples 0 to ceil(end), the whole fetched window.
    static void computeMetTdChanInst(const double* dataPoints, double start, double end, double samplingRate,
                                     MetTdChan& result);
    // computeMetTdChanInst for two channels on one window, each result the
    // same to the bit, in about the time of one.
    static void computeMetTdChanInstPair(const double* first, const double* second, double start, double end,
                                         double samplingRate, MetTdChan& firstResult, MetTdChan& secondResult);
    // computeMetTdChanInst for `count` channels on one window (samples[c]
    // into results[c]), each result the same to the bit: four at a time,
    // in about the time of one.
    static void computeMetTdChanInstGroup(const double* const* samples, int count, double start, double end,
                                          double samplingRate, MetTdChan* const* results);
    // Powers before the pair's factor; nthMeasurement -1 and powPairF 1.
    // vKnown and iKnown are the channel records of those very samples and
    // window, where a side is one channel: its record's sample list is
    // shared instead of copied, and when both are given their means and
    // extremes are taken, and only the products of the two sides are summed.
    static void computeMetTdPowerInst(const double* vDataPoints, const double* iDataPoints, double start,
                                      double end, double samplingRate, MetTdPower& result,
                                      const MetTdChan* vKnown = nullptr, const MetTdChan* iKnown = nullptr);

    // dst becomes a copy of the count values at src, in the storage it
    // already has whenever that is large enough and not shared.
    static void assignSamples(QVector<double>& dst, const double* src, int count);
};
