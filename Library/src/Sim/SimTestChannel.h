#pragma once

#include "Common/structs/MetHarmonics.h"

#include <array>
#include <cmath>

// The companion core's test channel ("setM4SimChannel"): a waveform the core
// plays in place of a converter's input. One convention for every simulated
// instrument, in converter counts:
//
//   v(theta) = dc + sum over k = 1..50 of sqrt(2) * A_k * cos(k * (theta - phi) + phi_k)
//
// theta is the fundamental's phase angle (2 pi f t, or 2 pi i / 256 at point
// i of a 256-point cycle); A_k is harmonic k's RMS value in counts, phi_k its
// phase in degrees, phi the channel phase in degrees (a delay of the whole
// waveform, so harmonic k moves by k times it); dc is harmonic 0's real part.
// Noise is white and Gaussian, given as its RMS in counts; the player draws it
// from its own seeded generator.
//
// A program whose own definition of "setM4SimChannel" differs converts into
// this: the console's peak-amplitude sines through fromPeakSines.
class SimTestChannel
{
public:
    static constexpr int orders = 51;

    // Harmonic `order` of RMS `rms` and phase `degrees` at phase angle theta.
    static double tone(double rms, int order, double theta, double degrees)
    {
        return rms * M_SQRT2 * std::cos(order * theta + degrees * M_PI / 180);
    }

    SimTestChannel() = default;
    // RMS harmonics in counts (real part) and degrees (imaginary part).
    SimTestChannel(double channelDegrees, const MetHarmonics& rmsHarmonics, double noiseRmsCounts)
        : phase(channelDegrees), harmonics(rmsHarmonics), noise(noiseRmsCounts > 0 ? noiseRmsCounts : 0)
    {
    }
    // Peak amplitudes of sines (real part) with their phases in degrees:
    // A sin(x + p) is A / sqrt(2) RMS of the cosine at p - 90 degrees.
    static SimTestChannel fromPeakSines(double channelDegrees, const MetHarmonics& peakSines)
    {
        MetHarmonics rms = peakSines;
        for (int k = 1; k < orders; ++k)
            rms[k] = Complex(peakSines[k].a / M_SQRT2, peakSines[k].b - 90);
        return SimTestChannel(channelDegrees, rms, 0);
    }

    // The waveform at phase angle theta, without noise.
    double valueAt(double theta) const
    {
        double value = harmonics[0].a;
        const double delay = phase * M_PI / 180;
        for (int k = 1; k < orders; ++k) {
            if (harmonics[k].a != 0)
                value += tone(harmonics[k].a, k, theta - delay, harmonics[k].b);
        }
        return value;
    }
    double noiseRms() const { return noise; }

private:
    double phase = 0;
    MetHarmonics harmonics;
    double noise = 0;
};
