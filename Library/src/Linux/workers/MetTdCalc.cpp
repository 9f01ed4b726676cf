#include "Linux/workers/MetTdCalc.h"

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

int fetchedCount(double end)
{
    return int(std::ceil(end + 1));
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

void MetTdCalc::computeMetTdChanInst(const double* dataPoints, double start, double end, double samplingRate,
                                     MetTdChan& result)
{
    result.dc = trapezoidalRule(dataPoints, start, end);
    result.acRms = std::sqrt(
        vectorizeWithOffsetTrapezoidalRule(dataPoints, result.dc, dataPoints, result.dc, start, end));
    result.trueRms = std::sqrt(vectorizeWithOffsetTrapezoidalRule(dataPoints, 0, dataPoints, 0, start, end));
    result.max = getMaxVal(dataPoints, start, end);
    result.min = getMinVal(dataPoints, start, end);
    result.peakToPeak = result.max - result.min;
    result.seconds = (end - start) / samplingRate;
    result.dcDistortion = result.acRms / result.dc;
    result.startIndex = start;
    result.endIndex = end;
    assignSamples(result.dataPoints, dataPoints, fetchedCount(end));
}

void MetTdCalc::computeMetTdPowerInst(const double* vDataPoints, const double* iDataPoints, double start,
                                      double end, double samplingRate, MetTdPower& result)
{
    const double* v = vDataPoints;
    const double* i = iDataPoints;
    result.vDc = trapezoidalRule(v, start, end);
    result.iDc = trapezoidalRule(i, start, end);
    result.vAcRms = std::sqrt(vectorizeWithOffsetTrapezoidalRule(v, result.vDc, v, result.vDc, start, end));
    result.iAcRms = std::sqrt(vectorizeWithOffsetTrapezoidalRule(i, result.iDc, i, result.iDc, start, end));
    result.trueVRms = std::sqrt(vectorizeWithOffsetTrapezoidalRule(v, 0, v, 0, start, end));
    result.trueIRms = std::sqrt(vectorizeWithOffsetTrapezoidalRule(i, 0, i, 0, start, end));

    result.realPower = vectorizeWithOffsetTrapezoidalRule(v, result.vDc, i, result.iDc, start, end);
    result.apparentPower = result.vAcRms * result.iAcRms;
    // Rounding can leave S slightly below P for signals in phase.
    result.reactivePower = std::sqrt(result.apparentPower * result.apparentPower - result.realPower * result.realPower);
    if (std::isnan(result.reactivePower))
        result.reactivePower = 0;
    result.trueRealPower = vectorizeWithOffsetTrapezoidalRule(v, 0, i, 0, start, end);
    result.trueApparentPower = result.trueVRms * result.trueIRms;
    result.pf = result.realPower / result.apparentPower;

    result.vMax = getMaxVal(v, start, end);
    result.iMax = getMaxVal(i, start, end);
    result.vMin = getMinVal(v, start, end);
    result.iMin = getMinVal(i, start, end);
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
    assignSamples(result.vDataPoints, v, fetchedCount(end));
    assignSamples(result.iDataPoints, i, fetchedCount(end));
}

void MetTdCalc::assignSamples(QVector<double>& dst, const double* src, int count)
{
    dst.resize(count);
    std::memcpy(dst.data(), src, size_t(count) * sizeof(double));
}
