#pragma once

#include "Common/structs/Complex.h"

// The passes of FFT_Templated's windowed real transform on 4-wide registers
// (AVX2 with FMA), for x86 processors that have them: FFT_Templated asks
// CpuVectorSupport before it calls any of these, and keeps its plain path for
// every other processor. Same work layout (real parts, then imaginary parts),
// same tables and the same order of operations as the plain passes; a fused
// multiply-add rounds once where the plain path rounds twice, so the bins
// agree with it to rounding, not bit for bit.
#if defined(__x86_64__) || defined(__i386__)
#define ORVANE_FFT_WIDE_KERNEL 1

#include <immintrin.h>

#define ORVANE_WIDE __attribute__((target("avx2,fma"), always_inline)) inline

template<int SIZE>
class FftWideKernel
{
    static constexpr int HALF = SIZE / 2;
    static constexpr int Q = HALF / 2;

public:
    // The first pass takes four groups of four outputs a time: at least 16
    // points in the half-length transform.
    static constexpr bool fits = HALF >= 16;

    // Packing, window, bit reversal and the stages of half-sizes 1 and 2.
    // Output groups j, j + HALF/4, j + HALF/2 and j + 3 HALF/4 (j a multiple
    // of 4 below HALF/4) start from the points b, b + 2, b + 1 and b + 3 of
    // b = reversed[j]: one lane each, read as four neighbouring points whose
    // even and odd samples come apart in one unpack. The four outputs of
    // each lane are turned into rows before they are stored.
    __attribute__((target("avx2,fma"))) static void firstStages(const double* x, const double* w,
                                                                const qint32* reversed, double* work)
    {
        double* re = work;
        double* im = work + HALF;
        for (int j = 0; j < HALF / 4; j += 4) {
            const int n = 2 * reversed[j];
            // Points n, n + HALF/2, n + HALF/4, n + 3 HALF/4 of the plain pass.
            __m256d zRe[4], zIm[4];
            windowedPoints(x + n, w + n, zRe[0], zIm[0]);
            windowedPoints(x + n + HALF, w + n + HALF, zRe[1], zIm[1]);
            windowedPoints(x + n + HALF / 2, w + n + HALF / 2, zRe[2], zIm[2]);
            windowedPoints(x + n + 3 * HALF / 2, w + n + 3 * HALF / 2, zRe[3], zIm[3]);
            const __m256d a0Re = _mm256_add_pd(zRe[0], zRe[1]), a0Im = _mm256_add_pd(zIm[0], zIm[1]);
            const __m256d a1Re = _mm256_sub_pd(zRe[0], zRe[1]), a1Im = _mm256_sub_pd(zIm[0], zIm[1]);
            const __m256d a2Re = _mm256_add_pd(zRe[2], zRe[3]), a2Im = _mm256_add_pd(zIm[2], zIm[3]);
            const __m256d a3Re = _mm256_sub_pd(zRe[2], zRe[3]), a3Im = _mm256_sub_pd(zIm[2], zIm[3]);
            // a3 * conj(i) = (a3.im, -a3.re)
            __m256d outRe[4] = {_mm256_add_pd(a0Re, a2Re), _mm256_add_pd(a1Re, a3Im), _mm256_sub_pd(a0Re, a2Re),
                                _mm256_sub_pd(a1Re, a3Im)};
            __m256d outIm[4] = {_mm256_add_pd(a0Im, a2Im), _mm256_sub_pd(a1Im, a3Re), _mm256_sub_pd(a0Im, a2Im),
                                _mm256_add_pd(a1Im, a3Re)};
            transpose(outRe);
            transpose(outIm);
            for (int lane = 0; lane < 4; ++lane) {
                _mm256_storeu_pd(re + j + lane * (HALF / 4), outRe[lane]);
                _mm256_storeu_pd(im + j + lane * (HALF / 4), outIm[lane]);
            }
        }
    }

    // The stages from half-size 4 on, two at a time as one radix-4 pass,
    // while two are left; points k to k + 3 of a group go together.
    __attribute__((target("avx2,fma"))) static void stages(const double* quadTwiddles, double* work)
    {
        double* re = work;
        const double* twiddles = quadTwiddles;
        for (int h = 4; 2 * h < HALF; twiddles += 6 * h, h *= 4) {
            for (int j = 0; j < HALF; j += 4 * h) {
                for (int k = 0; k < h; k += 4)
                    radix4(re + j + k, h, twiddles + k);
            }
        }
    }

    // The last stage fused with the split, for bins k to k + 3 and their
    // partners, k a multiple of 4 from `from` up to Q / 2: butterflies k
    // and Q - k give the points that bins k, HALF - k, Q - k and Q + k come
    // from. The lanes of Q - k to Q - k - 3 are read backwards. The bins
    // below `from`, Q / 2 and the ends are the plain path's.
    __attribute__((target("avx2,fma"))) static void lastStageAndSplit(int from, const double* cosines,
                                                                      const double* sines, const double* splitCos,
                                                                      const double* splitSin, double halfScale,
                                                                      double* work, Complex* out)
    {
        double* re = work;
        double* im = work + HALF;
        const __m256d half = _mm256_set1_pd(halfScale);
        for (int k = from; k < Q / 2; k += 4) {
            const int j = Q - k - 3;
            __m256d kRe = _mm256_loadu_pd(re + k), kIm = _mm256_loadu_pd(im + k);
            __m256d kHighRe = _mm256_loadu_pd(re + k + Q), kHighIm = _mm256_loadu_pd(im + k + Q);
            butterfly(kRe, kIm, kHighRe, kHighIm, _mm256_loadu_pd(cosines + k), _mm256_loadu_pd(sines + k));
            __m256d jRe = backwards(re + j), jIm = backwards(im + j);
            __m256d jHighRe = backwards(re + j + Q), jHighIm = backwards(im + j + Q);
            butterfly(jRe, jIm, jHighRe, jHighIm, backwards(cosines + j), backwards(sines + j));

            __m256d lowRe, lowIm, highRe, highIm;
            // Bins k to k + 3 from points k and HALF - k, with HALF - k down to HALF - k - 3.
            splitPoints(kRe, kIm, jHighRe, jHighIm, _mm256_loadu_pd(splitCos + k), _mm256_loadu_pd(splitSin + k),
                        half, lowRe, lowIm, highRe, highIm);
            storeBins(out + k, lowRe, lowIm);
            storeBins(out + HALF - k - 3, reversed(highRe), reversed(highIm));
            // Bins Q - k down to Q - k - 3 from points Q - k and Q + k, with Q + k to Q + k + 3.
            splitPoints(jRe, jIm, kHighRe, kHighIm, backwards(splitCos + j), backwards(splitSin + j), half, lowRe,
                        lowIm, highRe, highIm);
            storeBins(out + Q - k - 3, reversed(lowRe), reversed(lowIm));
            storeBins(out + Q + k, highRe, highIm);
        }
    }

private:
    // Four neighbouring points x[i] w[i] + i x[i+1] w[i+1] from i = 0, in
    // the lanes of points 0, 2, 1 and 3.
    ORVANE_WIDE static void windowedPoints(const double* x, const double* w, __m256d& re, __m256d& im)
    {
        const __m256d low = _mm256_mul_pd(_mm256_loadu_pd(x), _mm256_loadu_pd(w));
        const __m256d high = _mm256_mul_pd(_mm256_loadu_pd(x + 4), _mm256_loadu_pd(w + 4));
        re = _mm256_unpacklo_pd(low, high);
        im = _mm256_unpackhi_pd(low, high);
    }

    // Rows to columns of a 4 x 4 block.
    ORVANE_WIDE static void transpose(__m256d rows[4])
    {
        const __m256d t0 = _mm256_unpacklo_pd(rows[0], rows[1]);
        const __m256d t1 = _mm256_unpackhi_pd(rows[0], rows[1]);
        const __m256d t2 = _mm256_unpacklo_pd(rows[2], rows[3]);
        const __m256d t3 = _mm256_unpackhi_pd(rows[2], rows[3]);
        rows[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
        rows[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
        rows[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
        rows[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
    }

    ORVANE_WIDE static __m256d reversed(__m256d v) { return _mm256_permute4x64_pd(v, 0x1B); }
    ORVANE_WIDE static __m256d backwards(const double* from) { return reversed(_mm256_loadu_pd(from)); }

    // Bins at..at + 3 from their real and imaginary parts, as pairs in order.
    ORVANE_WIDE static void storeBins(Complex* at, __m256d binRe, __m256d binIm)
    {
        static_assert(sizeof(Complex) == 2 * sizeof(double), "a bin is its two parts");
        double* to = reinterpret_cast<double*>(static_cast<void*>(at));
        const __m256d low = _mm256_unpacklo_pd(binRe, binIm);
        const __m256d high = _mm256_unpackhi_pd(binRe, binIm);
        _mm256_storeu_pd(to, _mm256_permute2f128_pd(low, high, 0x20));
        _mm256_storeu_pd(to + 4, _mm256_permute2f128_pd(low, high, 0x31));
    }

    // value * conj(e^(+i theta)) for a twiddle given as its cosine and sine.
    ORVANE_WIDE static void turn(__m256d& re, __m256d& im, __m256d c, __m256d s)
    {
        const __m256d turnedRe = _mm256_fmadd_pd(re, c, _mm256_mul_pd(im, s));
        im = _mm256_fmsub_pd(im, c, _mm256_mul_pd(re, s));
        re = turnedRe;
    }

    ORVANE_WIDE static void butterfly(__m256d& lowRe, __m256d& lowIm, __m256d& highRe, __m256d& highIm, __m256d c,
                                      __m256d s)
    {
        turn(highRe, highIm, c, s);
        const __m256d tRe = highRe, tIm = highIm;
        highRe = _mm256_sub_pd(lowRe, tRe);
        highIm = _mm256_sub_pd(lowIm, tIm);
        lowRe = _mm256_add_pd(lowRe, tRe);
        lowIm = _mm256_add_pd(lowIm, tIm);
    }

    // Half-sizes h and 2 h on points p, p + h, p + 2 h and p + 3 h; the
    // twiddles t, t^2 and t^3 as six runs of h values (cosines, sines).
    ORVANE_WIDE static void radix4(double* p0, int h, const double* twiddles)
    {
        double* p1 = p0 + h;
        double* p2 = p0 + 2 * h;
        double* p3 = p0 + 3 * h;
        const __m256d aRe = _mm256_loadu_pd(p0), aIm = _mm256_loadu_pd(p0 + HALF);
        __m256d bRe = _mm256_loadu_pd(p1), bIm = _mm256_loadu_pd(p1 + HALF);
        __m256d cRe = _mm256_loadu_pd(p2), cIm = _mm256_loadu_pd(p2 + HALF);
        __m256d dRe = _mm256_loadu_pd(p3), dIm = _mm256_loadu_pd(p3 + HALF);
        // b from point 1 takes t^2, c from point 2 takes t, d from point 3 takes t^3.
        turn(cRe, cIm, _mm256_loadu_pd(twiddles), _mm256_loadu_pd(twiddles + h));
        turn(bRe, bIm, _mm256_loadu_pd(twiddles + 2 * h), _mm256_loadu_pd(twiddles + 3 * h));
        turn(dRe, dIm, _mm256_loadu_pd(twiddles + 4 * h), _mm256_loadu_pd(twiddles + 5 * h));
        const __m256d sumRe = _mm256_add_pd(aRe, bRe), sumIm = _mm256_add_pd(aIm, bIm);
        const __m256d diffRe = _mm256_sub_pd(aRe, bRe), diffIm = _mm256_sub_pd(aIm, bIm);
        const __m256d outerRe = _mm256_add_pd(cRe, dRe), outerIm = _mm256_add_pd(cIm, dIm);
        // (c - d) * -i
        const __m256d crossRe = _mm256_sub_pd(cIm, dIm), crossIm = _mm256_sub_pd(dRe, cRe);
        _mm256_storeu_pd(p0, _mm256_add_pd(sumRe, outerRe));
        _mm256_storeu_pd(p0 + HALF, _mm256_add_pd(sumIm, outerIm));
        _mm256_storeu_pd(p2, _mm256_sub_pd(sumRe, outerRe));
        _mm256_storeu_pd(p2 + HALF, _mm256_sub_pd(sumIm, outerIm));
        _mm256_storeu_pd(p1, _mm256_add_pd(diffRe, crossRe));
        _mm256_storeu_pd(p1 + HALF, _mm256_add_pd(diffIm, crossIm));
        _mm256_storeu_pd(p3, _mm256_sub_pd(diffRe, crossRe));
        _mm256_storeu_pd(p3 + HALF, _mm256_sub_pd(diffIm, crossIm));
    }

    // X[k] and X[m] (m = HALF - k) from points z[k] and z[m], one bin a lane.
    ORVANE_WIDE static void splitPoints(__m256d reK, __m256d imK, __m256d reM, __m256d imM, __m256d c, __m256d s,
                                        __m256d half, __m256d& lowRe, __m256d& lowIm, __m256d& highRe,
                                        __m256d& highIm)
    {
        const __m256d evenRe = _mm256_mul_pd(_mm256_add_pd(reK, reM), half);
        const __m256d evenIm = _mm256_mul_pd(_mm256_sub_pd(imK, imM), half);
        const __m256d oddRe = _mm256_mul_pd(_mm256_add_pd(imK, imM), half);
        const __m256d oddIm = _mm256_mul_pd(_mm256_sub_pd(reM, reK), half);
        const __m256d p = _mm256_fmadd_pd(c, oddRe, _mm256_mul_pd(s, oddIm));
        const __m256d q = _mm256_fmsub_pd(c, oddIm, _mm256_mul_pd(s, oddRe));
        lowRe = _mm256_add_pd(evenRe, p);
        lowIm = _mm256_add_pd(evenIm, q);
        highRe = _mm256_sub_pd(evenRe, p);
        highIm = _mm256_sub_pd(q, evenIm);
    }
};

#undef ORVANE_WIDE
#endif
