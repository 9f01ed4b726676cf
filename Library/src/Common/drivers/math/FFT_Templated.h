#pragma once

#include "Common/drivers/math/CpuVectorSupport.h"
#include "Common/drivers/math/FFT.h"
#include "Common/drivers/math/FftWideKernel.h"
#include "Common/structs/jsonable/JArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

// The FFT of a fixed power-of-two block with its tables held inside the
// owner: a block transform allocates nothing. Same scaling and twiddle
// convention as FFT.
//
// transformWindowed is the metrology engine's path for real samples: the
// same radix-2 transform on half as many points (even samples as real
// parts, odd ones as imaginary parts, windowed and put in bit-reversed order
// as they are packed), then one split step that separates the two halves'
// spectra. Its stages have their size fixed at compile time and read their
// twiddles from a table of their own, in order. Where the processor has
// 4-wide registers (CpuVectorSupport), FftWideKernel runs the passes on them.
template<int SIZE>
class FFT_Templated
{
    static_assert(SIZE >= 8 && (SIZE & (SIZE - 1)) == 0, "FFT size must be a power of two, at least 8");
    static constexpr int HALF = SIZE / 2;

public:
    // Plain: the passes as written here, two values a register where the
    // processor has such registers. Wide: FftWideKernel's passes.
    enum class Kernel { Plain, Wide };

    FFT_Templated()
    {
        useKernel(Kernel::Wide);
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
        // A pass over half-sizes H and 2 H: for each k below H the twiddles
        // t, t^2 and t^3 of t = e^(-i pi k / (2 H)), six runs of H values.
        for (int h = 4, at = 0; 2 * h < HALF; h *= 4, at += 6 * h / 4) {
            for (int k = 0; k < h; ++k) {
                for (int power = 1; power <= 3; ++power) {
                    const double angle = M_PI * power * k / (2.0 * h);
                    quadTwiddles[at + (2 * power - 2) * h + k] = std::cos(angle);
                    quadTwiddles[at + (2 * power - 1) * h + k] = std::sin(angle);
                }
            }
        }
        for (int k = 0; k < HALF / 2; ++k) {
            splitCos[k] = twiddleTable[k].a;
            splitSin[k] = twiddleTable[k].b;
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

    // Bins 0 to SIZE / 2 of the spectrum of samples[i] * window[i]: equal to
    // those of transform() of the windowed samples, to rounding. The bins
    // above are their conjugates (X[SIZE - k] = conj(X[k])) and are left as
    // they were. The object's work buffer makes it non-const; spectrum may
    // not overlap samples or window.
    void transformWindowed(const double* samples, const double* window, JArray<Complex, SIZE>& spectrum)
    {
#ifdef ORVANE_FFT_WIDE_KERNEL
        if (wide) {
            FftWideKernel<SIZE>::firstStages(samples, window, halfReverseBits.data(), work.data());
            FftWideKernel<SIZE>::stages(quadTwiddles.data(), work.data());
            finish(spectrum, wideFrom);
            return;
        }
#endif
        firstStages(samples, window);
        stages<4>();
        finish(spectrum, HALF);
    }

    // The processor's choice by default; false (and no change) for a kernel
    // this processor or this size cannot run.
    bool useKernel(Kernel kernel)
    {
        if (kernel == Kernel::Wide && !(CpuVectorSupport::hasAvx2Fma() && wideFits))
            return false;
        wide = kernel == Kernel::Wide;
        return true;
    }
    Kernel kernel() const { return wide ? Kernel::Wide : Kernel::Plain; }

    quint8 getPow2() const { return pow2; }
    quint32 getFftSize() const { return SIZE; }

private:
    static constexpr quint8 log2Of(int size) { return size > 1 ? 1 + log2Of(size / 2) : 0; }
    // The stages of half-sizes 1 and 2 go first, then two at a time: with an
    // odd count, the last (half-size HALF / 2) is left over and goes with
    // the split.
    static constexpr bool lastStageAlone = HALF >= 8 && log2Of(HALF) % 2 == 1;
#ifdef ORVANE_FFT_WIDE_KERNEL
    static constexpr bool wideFits = FftWideKernel<SIZE>::fits;
#else
    static constexpr bool wideFits = false;
#endif
    // The fused last stage leaves its bins from 4 on to the wide kernel.
    static constexpr int wideFrom = 4;

    // The last stage, where one is left over, and the split. With the wide
    // kernel, the plain pairs stop at wideFrom.
    void finish(JArray<Complex, SIZE>& spectrum, int pairedUpTo)
    {
        if constexpr (lastStageAlone) {
            lastStageAndSplit(spectrum, pairedUpTo);
#ifdef ORVANE_FFT_WIDE_KERNEL
            if (pairedUpTo < HALF / 4)
                FftWideKernel<SIZE>::lastStageAndSplit(pairedUpTo, stageCos.data() + (HALF / 2 - 1),
                                                       stageSin.data() + (HALF / 2 - 1), splitCos.data(),
                                                       splitSin.data(), halfScale, work.data(), spectrum.data());
#endif
        } else {
            split(spectrum);
        }
    }

    // Two neighbouring values taken together: one SIMD register where the
    // processor has one for two doubles, two plain ones where not. Each lane
    // does exactly what a single value would.
    typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
    static Pair load(const double* from)
    {
        Pair pair;
        std::memcpy(&pair, from, sizeof pair);
        return pair;
    }
    static void store(double* to, const Pair& pair) { std::memcpy(to, &pair, sizeof pair); }
    static void store(Complex& to, const Pair& pair)
    {
        static_assert(sizeof(Complex) == sizeof(Pair) && std::is_trivially_copyable_v<Complex>,
                      "a bin is its two parts");
        std::memcpy(static_cast<void*>(&to), &pair, sizeof pair);
    }

    // Packing, window, bit reversal and the stages of half-sizes 1 and 2 in
    // one pass that writes in order. Point n of the packed block is
    // x[2n] w[2n] + i x[2n+1] w[2n+1], read as one pair (real, imaginary);
    // outputs j to j + 3 (j a multiple of 4) take the points reversed[j]
    // plus 0, HALF/2, HALF/4 and 3 HALF/4, and the twiddles of these two
    // stages are 1 and i.
    void firstStages(const double* x, const double* w)
    {
        const qint32* reversed = halfReverseBits.data();
        double* re = work.data();
        double* im = re + HALF;
        for (int j = 0; j < HALF; j += 4) {
            const int n = 2 * reversed[j];
            const auto point = [x, w](int at) { return load(x + at) * load(w + at); };
            const Pair z0 = point(n);
            const Pair z1 = point(n + HALF);
            const Pair z2 = point(n + HALF / 2);
            const Pair z3 = point(n + 3 * HALF / 2);
            const Pair a0 = z0 + z1;
            const Pair a1 = z0 - z1;
            const Pair a2 = z2 + z3;
            const Pair a3 = z2 - z3;
            // a3 * conj(i) = (a3.im, -a3.re)
            const Pair turned = {a3[1], -a3[0]};
            const Pair out0 = a0 + a2;
            const Pair out1 = a1 + turned;
            const Pair out2 = a0 - a2;
            const Pair out3 = a1 - turned;
            re[j] = out0[0];
            im[j] = out0[1];
            re[j + 1] = out1[0];
            im[j + 1] = out1[1];
            re[j + 2] = out2[0];
            im[j + 2] = out2[1];
            re[j + 3] = out3[0];
            im[j + 3] = out3[1];
        }
    }

    // One butterfly: low + t and low - t with t = high * conj(e^(+i theta)).
    template<typename T>
    static void butterfly(T& lowRe, T& lowIm, T& highRe, T& highIm, T c, T s)
    {
        const T tRe = highRe * c + highIm * s;
        const T tIm = highIm * c - highRe * s;
        highRe = lowRe - tRe;
        highIm = lowIm - tIm;
        lowRe += tRe;
        lowIm += tIm;
    }

    // low * conj(e^(+i theta)) for a twiddle given as its cosine and sine.
    static void turn(Pair& re, Pair& im, Pair c, Pair s)
    {
        const Pair turnedRe = re * c + im * s;
        im = im * c - re * s;
        re = turnedRe;
    }

    // The stages from half-size H on, two at a time where two are left: the
    // half-sizes H and 2 H as one radix-4 butterfly on four points, which
    // takes three twiddle products where two radix-2 stages take four, and
    // passes through memory once. Points k and k + 1 of a group go together
    // (H is at least 4). `at` is the pass's place in quadTwiddles.
    template<int H, int at = 0>
    void stages()
    {
        double* re = work.data();
        if constexpr (2 * H < HALF) {
            const double* twiddles = quadTwiddles.data() + at;
            for (int j = 0; j < HALF; j += 4 * H) {
                for (int k = 0; k < H; k += 2) {
                    double* p0 = re + j + k;
                    double* p1 = p0 + H;
                    double* p2 = p0 + 2 * H;
                    double* p3 = p0 + 3 * H;
                    const Pair aRe = load(p0), aIm = load(p0 + HALF);
                    // In the order of the two radix-2 stages: b from point 1
                    // takes t^2, c from point 2 takes t, d from point 3 takes t^3.
                    Pair bRe = load(p1), bIm = load(p1 + HALF);
                    Pair cRe = load(p2), cIm = load(p2 + HALF);
                    Pair dRe = load(p3), dIm = load(p3 + HALF);
                    turn(cRe, cIm, load(twiddles + k), load(twiddles + H + k));
                    turn(bRe, bIm, load(twiddles + 2 * H + k), load(twiddles + 3 * H + k));
                    turn(dRe, dIm, load(twiddles + 4 * H + k), load(twiddles + 5 * H + k));
                    const Pair sumRe = aRe + bRe, sumIm = aIm + bIm;
                    const Pair diffRe = aRe - bRe, diffIm = aIm - bIm;
                    const Pair outerRe = cRe + dRe, outerIm = cIm + dIm;
                    // (c - d) * -i
                    const Pair crossRe = cIm - dIm, crossIm = dRe - cRe;
                    store(p0, sumRe + outerRe);
                    store(p0 + HALF, sumIm + outerIm);
                    store(p2, sumRe - outerRe);
                    store(p2 + HALF, sumIm - outerIm);
                    store(p1, diffRe + crossRe);
                    store(p1 + HALF, diffIm + crossIm);
                    store(p3, diffRe - crossRe);
                    store(p3 + HALF, diffIm - crossIm);
                }
            }
            stages<4 * H, at + 6 * H>();
        }
    }

    // Z = E + i O from the half-length transform of z[n] = x[2n] + i x[2n+1];
    // X[k] = E[k] + e^(-2 pi i k / SIZE) O[k], divided by SIZE (a power of
    // two: exact). Bins k and HALF - k come from the same two points; bins k
    // and k + 1 go together from k = 2 on.
    void split(JArray<Complex, SIZE>& spectrum) const
    {
        const double* re = work.data();
        const double* im = re + HALF;
        Complex* out = spectrum.data();
        out[0] = Complex((re[0] + im[0]) * scale, 0);
        out[HALF] = Complex((re[0] - im[0]) * scale, 0);
        // Bin SIZE / 4 pairs with itself: its twiddle is -i.
        out[HALF / 2] = Complex(re[HALF / 2] * scale, -im[HALF / 2] * scale);
        splitOne(1, out);
        for (int k = 2; k < HALF / 2; k += 2)
            splitTwo(k, out);
    }

    void splitOne(int k, Complex* out) const
    {
        const double* re = work.data();
        const double* im = re + HALF;
        const int m = HALF - k;
        const double evenRe = (re[k] + re[m]) * halfScale;
        const double evenIm = (im[k] - im[m]) * halfScale;
        const double oddRe = (im[k] + im[m]) * halfScale;
        const double oddIm = (re[m] - re[k]) * halfScale;
        const double c = splitCos[k];
        const double s = splitSin[k];
        const double p = c * oddRe + s * oddIm;
        const double q = c * oddIm - s * oddRe;
        out[k] = Complex(evenRe + p, evenIm + q);
        out[m] = Complex(evenRe - p, q - evenIm);
    }

    // splitOne for k and k + 1 at once: their partners are m and m - 1.
    void splitTwo(int k, Complex* out) const
    {
        const double* re = work.data();
        const double* im = re + HALF;
        const int m = HALF - k;
        const Pair half = {halfScale, halfScale};
        const Pair reK = load(re + k);
        const Pair imK = load(im + k);
        const Pair reMDown = load(re + m - 1);
        const Pair imMDown = load(im + m - 1);
        const Pair reM = {reMDown[1], reMDown[0]};
        const Pair imM = {imMDown[1], imMDown[0]};
        const Pair evenRe = (reK + reM) * half;
        const Pair evenIm = (imK - imM) * half;
        const Pair oddRe = (imK + imM) * half;
        const Pair oddIm = (reM - reK) * half;
        const Pair c = load(splitCos.data() + k);
        const Pair s = load(splitSin.data() + k);
        const Pair p = c * oddRe + s * oddIm;
        const Pair q = c * oddIm - s * oddRe;
        const Pair lowRe = evenRe + p;
        const Pair lowIm = evenIm + q;
        const Pair highRe = evenRe - p;
        const Pair highIm = q - evenIm;
        // Lane 0 belongs to bins k and m, lane 1 to bins k + 1 and m - 1.
        store(out[k], Pair{lowRe[0], lowIm[0]});
        store(out[k + 1], Pair{lowRe[1], lowIm[1]});
        store(out[m], Pair{highRe[0], highIm[0]});
        store(out[m - 1], Pair{highRe[1], highIm[1]});
    }

    // The split of bins k and m = HALF - k from points z[k] and z[m], in
    // lanes (one bin a lane, or a pair of bins); c and s the twiddle of k.
    // Gives X[k] and X[m].
    template<typename T>
    static void splitPoints(T reK, T imK, T reM, T imM, T c, T s, T half, T& lowRe, T& lowIm, T& highRe, T& highIm)
    {
        const T evenRe = (reK + reM) * half;
        const T evenIm = (imK - imM) * half;
        const T oddRe = (imK + imM) * half;
        const T oddIm = (reM - reK) * half;
        const T p = c * oddRe + s * oddIm;
        const T q = c * oddIm - s * oddRe;
        lowRe = evenRe + p;
        lowIm = evenIm + q;
        highRe = evenRe - p;
        highIm = q - evenIm;
    }

    static Pair swapped(const Pair& pair) { return Pair{pair[1], pair[0]}; }

    // The last stage and the split in one pass over the block: butterflies k
    // and Q - k (Q = HALF / 2) give points k, k + Q, Q - k and HALF - k,
    // which are the two pairs that bins k, HALF - k, Q - k and Q + k come
    // from. Same operations, in the same order, as the stage and the split
    // done apart. Points k and k + 1 go together from k = 2 on, their
    // partners Q - k and Q - k - 1 read as a pair and swapped.
    void lastStageAndSplit(JArray<Complex, SIZE>& spectrum, int pairedUpTo)
    {
        constexpr int Q = HALF / 2;
        double* re = work.data();
        double* im = re + HALF;
        const double* cosines = stageCos.data() + (Q - 1);
        const double* sines = stageSin.data() + (Q - 1);
        Complex* out = spectrum.data();

        const auto lastButterfly = [=](int k) {
            butterfly(re[k], im[k], re[k + Q], im[k + Q], cosines[k], sines[k]);
        };
        const auto splitOnePair = [&](int k, int m) {
            double lowRe, lowIm, highRe, highIm;
            splitPoints(re[k], im[k], re[m], im[m], splitCos[k], splitSin[k], halfScale, lowRe, lowIm, highRe,
                        highIm);
            out[k] = Complex(lowRe, lowIm);
            out[m] = Complex(highRe, highIm);
        };
        lastButterfly(0);
        out[0] = Complex((re[0] + im[0]) * scale, 0);
        out[HALF] = Complex((re[0] - im[0]) * scale, 0);
        // Bin Q pairs with itself: its twiddle is -i.
        out[Q] = Complex(re[Q] * scale, -im[Q] * scale);
        lastButterfly(1);
        lastButterfly(Q - 1);
        splitOnePair(1, HALF - 1);
        splitOnePair(Q - 1, Q + 1);
        lastButterfly(Q / 2);
        splitOnePair(Q / 2, HALF - Q / 2);

        const Pair half = {halfScale, halfScale};
        for (int k = 2; k < std::min(pairedUpTo, Q / 2); k += 2) {
            const int j = Q - k - 1; // lanes Q - k and Q - k - 1, swapped
            Pair kRe = load(re + k), kIm = load(im + k);
            Pair kHighRe = load(re + k + Q), kHighIm = load(im + k + Q);
            butterfly(kRe, kIm, kHighRe, kHighIm, load(cosines + k), load(sines + k));
            Pair jRe = swapped(load(re + j)), jIm = swapped(load(im + j));
            Pair jHighRe = swapped(load(re + j + Q)), jHighIm = swapped(load(im + j + Q));
            butterfly(jRe, jIm, jHighRe, jHighIm, swapped(load(cosines + j)), swapped(load(sines + j)));

            // Bins k, k + 1 from points k and HALF - k (jHigh), with bins
            // HALF - k and HALF - k - 1.
            Pair lowRe, lowIm, highRe, highIm;
            splitPoints(kRe, kIm, jHighRe, jHighIm, load(splitCos.data() + k), load(splitSin.data() + k), half,
                        lowRe, lowIm, highRe, highIm);
            store(out[k], Pair{lowRe[0], lowIm[0]});
            store(out[k + 1], Pair{lowRe[1], lowIm[1]});
            store(out[HALF - k], Pair{highRe[0], highIm[0]});
            store(out[HALF - k - 1], Pair{highRe[1], highIm[1]});
            // Bins Q - k, Q - k - 1 from points Q - k and Q + k (kHigh),
            // with bins Q + k and Q + k + 1.
            splitPoints(jRe, jIm, kHighRe, kHighIm, swapped(load(splitCos.data() + j)),
                        swapped(load(splitSin.data() + j)), half, lowRe, lowIm, highRe, highIm);
            store(out[Q - k], Pair{lowRe[0], lowIm[0]});
            store(out[Q - k - 1], Pair{lowRe[1], lowIm[1]});
            store(out[Q + k], Pair{highRe[0], highIm[0]});
            store(out[Q + k + 1], Pair{highRe[1], highIm[1]});
        }
    }

    static constexpr double scale = 1.0 / SIZE;
    static constexpr double halfScale = 0.5 / SIZE;

    quint8 pow2 = log2Of(SIZE);
    JArray<Complex, SIZE / 2> twiddleTable;
    JArray<qint32, SIZE> reverseBitsLut;
    JArray<qint32, HALF> halfReverseBits;
    JArray<double, HALF - 1> stageCos;
    JArray<double, HALF - 1> stageSin;
    // At most 2 HALF / 3 values of k over all passes, six twiddles each.
    JArray<double, 4 * HALF> quadTwiddles;
    JArray<double, HALF / 2> splitCos;
    JArray<double, HALF / 2> splitSin;
    // Whole cache lines: the passes read and write it four values at a time.
    alignas(64) JArray<double, SIZE> work;
    bool wide = false;
};
