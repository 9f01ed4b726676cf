#pragma once

#include "Common/drivers/math/FFT_Templated.h"
#include "Common/drivers/math/WindowingTemplated.h"
#include "Common/structs/MetFdChan.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetHarmonics.h"

// The arithmetic of one frequency-domain block of 1024 samples (four cycles of
// the fundamental): window, FFT, pooling of four bins per harmonic order, and
// the values derived from the harmonics. Owns its tables and work buffer, so
// a block costs no allocation; results are written into records the caller
// keeps.
class MetFdCalc
{
public:
    static constexpr int blockSize = 1024;
    static constexpr int numHarmonics = 51;
    static constexpr int binSize = 4;
    using Spectrum = JArray<Complex, blockSize>;

    MetFdCalc();

    // Rebuilds the window table; only a new acquisition request does this.
    void setWindow(Windowing::WindowType type) { windowingCalc.updateType(type); }
    const WindowingTemplated<blockSize>& window() const { return windowingCalc; }

    // H[0] = X[0]; H[h] from bins 4h - 2 to 4h + 2, the outer two at half
    // weight, real and imaginary parts apart, each with the sign of bin 4h.
    static MetHarmonics poolHarmonics(const Spectrum& fft);
    // atan2(i, r) in degrees, in [0, 360).
    static double getAngle(double r, double i);

    // RMS phasors of orders 0 to 50 (order 0: the DC value) of the block.
    void harmonicsOf(const double* block, MetHarmonics& harmonics);

    // dataPoints: the block's 1024 samples, copied into the record unwindowed.
    // The phase is the fundamental's own angle, not yet referred.
    void computeMetFdChanInst(const double* dataPoints, double samplingRate, MetFdChan& result);
    // Powers before the pair's factor; phaseDiff in the sense given by
    // addSubtractPhase (-1 metering phasors, +1 otherwise).
    // A side that is one channel whose block is computed already (vKnown,
    // iKnown: that channel's record of those very samples, its 51 harmonics
    // as harmonicsOf gave them) skips its FFT and shares the record's
    // harmonic and sample lists instead of copying them.
    void computeMetFdPowerInst(const double* vDataPoints, const double* iDataPoints, double samplingRate,
                               double addSubtractPhase, MetFdPower& result, const MetFdChan* vKnown = nullptr,
                               const MetFdChan* iKnown = nullptr);

private:
    void harmonicsOrKnown(const double* block, const MetFdChan* known, MetHarmonics& harmonics);

    FFT_Templated<blockSize> fftCalc;
    WindowingTemplated<blockSize> windowingCalc{Windowing::wHanning};
    Spectrum work;
    MetHarmonics vHarmonics;
    MetHarmonics iHarmonics;
};
