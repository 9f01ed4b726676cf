/*
 * Turns a block of samples into RMS phasors per harmonic order and derives levels, distortion,
 * powers and energies from them. Both compute methods obtain the phasors first, by harmonicsOf()
 * or from a channel record already computed, and take everything else from those 51 values. The
 * work buffer and the two harmonic arrays are scratch that the next call overwrites, so one object
 * handles one block at a time. The window set beforehand applies to each block transformed
 * afterwards.
 */
#include "Linux/workers/MetFdCalc.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/workers/MetTdCalc.h"

#include <cmath>
#include <cstring>

namespace {
// Channel values that the harmonics alone give: the alternating RMS over
// orders 1 to 50 and the distortion over orders 2 to 50.
struct HarmonicSums
{
    double acRms;
    double rmsFund;
    // A ratio, not a percentage. A zero fundamental makes it infinite or NaN.
    double thd;
};

HarmonicSums sumsOf(const MetHarmonics& h)
{
    // Squares are summed from order 2, so that the same sum serves the distortion and, with the
    // fundamental added, the AC RMS.
    double upper = 0;
    for (int order = 2; order < MetFdCalc::numHarmonics; ++order)
        upper += h[order].sumOfSquares();
    const double fundamental = h[1].sumOfSquares();
    const double rmsFund = std::sqrt(fundamental);
    return {std::sqrt(fundamental + upper), rmsFund, std::sqrt(upper) / rmsFund};
}

void assignHarmonics(QVector<Complex>& dst, const MetHarmonics& src)
{
    dst.resize(MetFdCalc::numHarmonics);
    // The non-const data() detaches the list first, so a record that shares it keeps its old
    // values.
    std::memcpy(static_cast<void*>(dst.data()), src.data(), sizeof(Complex) * MetFdCalc::numHarmonics);
}

// A pair side that is one channel holds that channel's very lists.
void shareOrAssign(QVector<Complex>& harms, QVector<double>& samples, const MetFdChan* known,
                   const MetHarmonics& harmonics, const double* block)
{
    if (known) {
        // These assignments share the list by reference count; a later write to either record
        // detaches its own copy.
        harms = known->harms;
        samples = known->dataPoints;
    } else {
        assignHarmonics(harms, harmonics);
        MetTdCalc::assignSamples(samples, block, MetFdCalc::blockSize);
    }
}

// Root of the weighted squares with the sign of the centre bin: 2, 2, -4, 1, 2 gives 2 + 4 + 16 +
// 1 + 2 = 25, hence -5.
double pooled(double half1, double a, double b, double c, double half2, double centre)
{
    const double magnitude = std::sqrt(0.5 * half1 * half1 + a * a + b * b + c * c + 0.5 * half2 * half2);
    return std::signbit(centre) ? -magnitude : magnitude;
}
}

MetFdCalc::MetFdCalc() = default;

MetHarmonics MetFdCalc::poolHarmonics(const Spectrum& fft)
{
    MetHarmonics h;
    h[0] = fft[0];
    for (int order = 1; order < numHarmonics; ++order) {
        // Order 1 pools bins 2 to 6 and order 2 bins 6 to 10. The shared bin 6 counts half in
        // each, so its energy is not counted twice.
        const int centre = order * binSize;
        const Complex& x0 = fft[centre - 2];
        const Complex& x1 = fft[centre - 1];
        const Complex& x2 = fft[centre];
        const Complex& x3 = fft[centre + 1];
        const Complex& x4 = fft[centre + 2];
        h[order].a = pooled(x0.a, x1.a, x2.a, x3.a, x4.a, x2.a);
        h[order].b = pooled(x0.b, x1.b, x2.b, x3.b, x4.b, x2.b);
    }
    return h;
}

double MetFdCalc::getAngle(double r, double i)
{
    const double degrees = std::atan2(i, r) * 180.0 / M_PI;
    // The inner fmod and the added 360 lift negative angles, and the outer fmod brings the rest
    // back below 360: -90 becomes 270, and 90 becomes 450 and then 90.
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

void MetFdCalc::harmonicsOf(const double* block, MetHarmonics& harmonics)
{
    fftCalc.transformWindowed(block, windowingCalc.getCoefficients().data(), work);
    harmonics = poolHarmonics(work);
    // DC is a single bin and takes the window's amplitude correction. The other orders are sums of
    // squares over several bins and take the energy correction. The root of 2 turns one side of a
    // two-sided spectrum into RMS: a peak A shows as A/2, and A/2 times the root of 2 is A over
    // the root of 2.
    harmonics[0] *= windowingCalc.getAmplitudeCorrection();
    const double rmsCorrection = windowingCalc.getEnergyCorrection() * M_SQRT2;
    for (int order = 1; order < numHarmonics; ++order)
        harmonics[order] *= rmsCorrection;
}

void MetFdCalc::harmonicsOrKnown(const double* block, const MetFdChan* known, MetHarmonics& harmonics)
{
    // The known record must hold at least 51 harmonics, as that many are copied unchecked.
    if (known)
        std::memcpy(static_cast<void*>(harmonics.data()), known->harms.constData(), sizeof(Complex) * numHarmonics);
    else
        harmonicsOf(block, harmonics);
}

void MetFdCalc::computeMetFdChanInst(const double* dataPoints, double samplingRate, MetFdChan& result)
{
    // Borrows the voltage side's array as scratch.
    harmonicsOf(dataPoints, vHarmonics);
    const HarmonicSums sums = sumsOf(vHarmonics);
    result.acRms = sums.acRms;
    result.rmsFund = sums.rmsFund;
    result.phase = getAngle(vHarmonics[1].a, vHarmonics[1].b);
    result.thd = sums.thd;
    result.dc = vHarmonics[0].a;
    result.dcDistortion = result.acRms / result.dc;
    // DC and AC add as squares: 3 and 4 give 5.
    result.trueRms = std::sqrt(result.dc * result.dc + result.acRms * result.acRms);
    // 1024 samples at 12800 per second last 0.08 s.
    result.seconds = blockSize / samplingRate;
    assignHarmonics(result.harms, vHarmonics);
    MetTdCalc::assignSamples(result.dataPoints, dataPoints, blockSize);
}

void MetFdCalc::computeMetFdPowerInst(const double* vDataPoints, const double* iDataPoints, double samplingRate,
                                      double addSubtractPhase, MetFdPower& result, const MetFdChan* vKnown,
                                      const MetFdChan* iKnown)
{
    // These references are bound before the arrays are filled and read only afterwards.
    const MetHarmonics& v = vHarmonics;
    const MetHarmonics& i = iHarmonics;
    harmonicsOrKnown(vDataPoints, vKnown, vHarmonics);
    harmonicsOrKnown(iDataPoints, iKnown, iHarmonics);
    const HarmonicSums vSums = sumsOf(v);
    const HarmonicSums iSums = sumsOf(i);

    result.vAcRms = vSums.acRms;
    result.iAcRms = iSums.acRms;
    result.vRmsFund = vSums.rmsFund;
    result.iRmsFund = iSums.rmsFund;
    result.vThd = vSums.thd;
    result.iThd = iSums.thd;
    result.vDc = v[0].a;
    result.iDc = i[0].a;
    result.vDcDistortion = result.vAcRms / result.vDc;
    result.iDcDistortion = result.iAcRms / result.iDc;
    result.trueVRms = std::sqrt(result.vDc * result.vDc + result.vAcRms * result.vAcRms);
    result.trueIRms = std::sqrt(result.iDc * result.iDc + result.iAcRms * result.iAcRms);

    result.vPhase = getAngle(v[1].a, v[1].b);
    result.iPhase = getAngle(i[1].a, i[1].b);
    // With the voltage at 10 and the current at 340 degrees, the difference is 330 for +1 and 30
    // for -1.
    result.phaseDiff = euclideanModulo((result.iPhase - result.vPhase) * addSubtractPhase, 360);

    // Re(V conj(I)) and Im(V conj(I)): Q is positive for a current lagging its voltage.
    double p = 0;
    double q = 0;
    // Starts at order 1: DC power enters only in trueRealPower below. A voltage (10, 0) with a
    // current (0, -2), which lags by 90 degrees, gives p = 0 and q = 20.
    for (int order = 1; order < numHarmonics; ++order) {
        p += v[order].a * i[order].a + v[order].b * i[order].b;
        q += i[order].a * v[order].b - v[order].a * i[order].b;
    }
    result.realPower = p;
    result.reactivePower = q;
    result.apparentPower = result.vAcRms * result.iAcRms;
    // Zero apparent power gives 0/0, so the power factor is then NaN.
    result.pf = result.realPower / result.apparentPower;
    result.realPowerFund = v[1].a * i[1].a + v[1].b * i[1].b;
    result.reactivePowerFund = i[1].a * v[1].b - v[1].a * i[1].b;
    result.apparentPowerFund = result.vRmsFund * result.iRmsFund;
    result.pfFund = result.realPowerFund / result.apparentPowerFund;
    result.trueRealPower = result.realPower + result.vDc * result.iDc;
    result.trueApparentPower = result.trueVRms * result.trueIRms;

    result.seconds = blockSize / samplingRate;
    // Seconds times power over 3600 gives hours: 4500 W for 0.08 s is 0.1 Wh.
    result.realEnergy = result.seconds * result.realPower / 3600;
    result.reactiveEnergy = result.seconds * result.reactivePower / 3600;
    result.apparentEnergy = result.seconds * result.apparentPower / 3600;
    result.realEnergyFund = result.seconds * result.realPowerFund / 3600;
    result.reactiveEnergyFund = result.seconds * result.reactivePowerFund / 3600;
    result.apparentEnergyFund = result.seconds * result.apparentPowerFund / 3600;
    result.trueRealEnergy = result.seconds * result.trueRealPower / 3600;
    result.trueApparentEnergy = result.seconds * result.trueApparentPower / 3600;

    result.nthMeasurement = -1;
    // No pair factor has been applied to these powers, so the record states 1.
    result.powPairF = 1;
    shareOrAssign(result.vHarms, result.vDataPoints, vKnown, v, vDataPoints);
    shareOrAssign(result.iHarms, result.iDataPoints, iKnown, i, iDataPoints);
}
