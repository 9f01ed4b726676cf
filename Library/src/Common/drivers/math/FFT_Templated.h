#pragma once

#include "Common/drivers/math/FFT.h"
#include "Common/structs/jsonable/JArray.h"

// The FFT of a fixed power-of-two block with its tables held inside the
// owner: a block transform allocates nothing. Same scaling and twiddle
// convention as FFT.
//
// transformWindowed is the metrology engine's path for real samples: the
// same radix-2 transform on half as many points (even samples as real
// parts, odd ones as imaginary parts, windowed and put in bit-reversed order
// as they are packed), then one split step that separates the two halves'
// spectra. Its stages have their size fixed at compile time and read their
// twiddles from a table of their own, in order.
template<int SIZE>
class FFT_Templated
{
    static_assert(SIZE >= 8 && (SIZE & (SIZE - 1)) == 0, "FFT size must be a power of two, at least 8");
    static constexpr int HALF = SIZE / 2;

public:
    FFT_Templated()
    {
        FFT::fillTwiddles(twiddleTable.data(), SIZE);
        FFT::fillReverseBits(reverseBitsLut.data(), pow2);
        FFT::fillReverseBits(halfReverseBits.data(), quint8(pow2 - 1));
        // Stage of half-size h: its h twiddles from offset h - 1, the same
        // values as the full table's entries k * SIZE / (2 h).
        for (int h = 1; h < HALF; h *= 2) {
            for (int k = 0; k < h; ++k) {
                stageCos[h - 1 + k] = twiddleTable[k * (HALF / h)].a;
                stageSin[h - 1 + k] = twiddleTable[k * (HALF / h)].b;
            }
        }
    }

    JArray<Complex, SIZE> transform(const JArray<double, SIZE>& data) const
    {
        JArray<Complex, SIZE> result;
        for (int i = 0; i < SIZE; ++i)
            result[i].a = data[i];
        transformInline(result);
        return result;
    }
    JArray<Complex, SIZE> transform(JArray<Complex, SIZE> data) const
    {
        transformInline(data);
        return data;
    }
    void transformInline(JArray<Complex, SIZE>& data) const
    {
        FFT::transformBlock(data.data(), SIZE, twiddleTable.data(), reverseBitsLut.data());
    }

    // The spectrum of samples[i] * window[i]: equal to transform() of the
    // windowed samples to rounding. The object's work buffers make it
    // non-const; spectrum may not overlap samples or window.
    void transformWindowed(const double* samples, const double* window, JArray<Complex, SIZE>& spectrum)
    {
        double* re = workRe.data();
        double* im = workIm.data();
        const qint32* reversed = halfReverseBits.data();
        for (int n = 0; n < HALF; ++n) {
            const int at = reversed[n];
            re[at] = samples[2 * n] * window[2 * n];
            im[at] = samples[2 * n + 1] * window[2 * n + 1];
        }
        firstTwoStages(re, im);
        stages<4>(re, im);
        split(re, im, spectrum);
    }

    quint8 getPow2() const { return pow2; }
    quint32 getFftSize() const { return SIZE; }

private:
    static constexpr quint8 log2Of(int size) { return size > 1 ? 1 + log2Of(size / 2) : 0; }

    // Half-sizes 1 and 2 together: their twiddles are 1 and -i.
    static void firstTwoStages(double* re, double* im)
    {
        for (int j = 0; j < HALF; j += 4) {
            const double r0 = re[j] + re[j + 1];
            const double i0 = im[j] + im[j + 1];
            const double r1 = re[j] - re[j + 1];
            const double i1 = im[j] - im[j + 1];
            const double r2 = re[j + 2] + re[j + 3];
            const double i2 = im[j + 2] + im[j + 3];
            const double r3 = re[j + 2] - re[j + 3];
            const double i3 = im[j + 2] - im[j + 3];
            re[j] = r0 + r2;
            im[j] = i0 + i2;
            re[j + 2] = r0 - r2;
            im[j + 2] = i0 - i2;
            // (r3 + i i3) * conj(i) = i3 - i r3
            re[j + 1] = r1 + i3;
            im[j + 1] = i1 - r3;
            re[j + 3] = r1 - i3;
            im[j + 3] = i1 + r3;
        }
    }

    template<int H>
    void stages(double* re, double* im) const
    {
        if constexpr (H < HALF) {
            const double* cosines = stageCos.data() + (H - 1);
            const double* sines = stageSin.data() + (H - 1);
            for (int j = 0; j < HALF; j += 2 * H) {
                double* lowRe = re + j;
                double* lowIm = im + j;
                double* highRe = lowRe + H;
                double* highIm = lowIm + H;
                for (int k = 0; k < H; ++k) {
                    // t = high * conj(w): the table holds e^(+i theta).
                    const double tRe = highRe[k] * cosines[k] + highIm[k] * sines[k];
                    const double tIm = highIm[k] * cosines[k] - highRe[k] * sines[k];
                    highRe[k] = lowRe[k] - tRe;
                    highIm[k] = lowIm[k] - tIm;
                    lowRe[k] += tRe;
                    lowIm[k] += tIm;
                }
            }
            stages<2 * H>(re, im);
        }
    }

    // Z = E + i O from the half-length transform of z[n] = x[2n] + i x[2n+1];
    // X[k] = E[k] + e^(-2 pi i k / SIZE) O[k], X[SIZE - k] = conj(X[k]), all
    // divided by SIZE (a power of two: exact).
    void split(const double* re, const double* im, JArray<Complex, SIZE>& spectrum) const
    {
        constexpr double scale = 1.0 / SIZE;
        constexpr double halfScale = 0.5 / SIZE;
        Complex* out = spectrum.data();
        out[0] = Complex((re[0] + im[0]) * scale, 0);
        out[HALF] = Complex((re[0] - im[0]) * scale, 0);
        // Bin SIZE / 4 pairs with itself: its twiddle is -i.
        out[HALF / 2] = Complex(re[HALF / 2] * scale, -im[HALF / 2] * scale);
        out[SIZE - HALF / 2] = Complex(re[HALF / 2] * scale, im[HALF / 2] * scale);
        for (int k = 1; k < HALF / 2; ++k) {
            const int m = HALF - k;
            const double evenRe = (re[k] + re[m]) * halfScale;
            const double evenIm = (im[k] - im[m]) * halfScale;
            const double oddRe = (im[k] + im[m]) * halfScale;
            const double oddIm = (re[m] - re[k]) * halfScale;
            const double c = twiddleTable[k].a;
            const double s = twiddleTable[k].b;
            const double p = c * oddRe + s * oddIm;
            const double q = c * oddIm - s * oddRe;
            out[k] = Complex(evenRe + p, evenIm + q);
            out[m] = Complex(evenRe - p, q - evenIm);
            out[SIZE - k] = Complex(evenRe + p, -(evenIm + q));
            out[SIZE - m] = Complex(evenRe - p, evenIm - q);
        }
    }

    quint8 pow2 = log2Of(SIZE);
    JArray<Complex, SIZE / 2> twiddleTable;
    JArray<qint32, SIZE> reverseBitsLut;
    JArray<qint32, HALF> halfReverseBits;
    JArray<double, HALF - 1> stageCos;
    JArray<double, HALF - 1> stageSin;
    JArray<double, HALF> workRe;
    JArray<double, HALF> workIm;
};
