/*
 * Transforms a block in place in three steps: reordering by reversed index, butterfly stages of
 * doubling length, then scaling. updatePow2 builds both tables for one size and the transform
 * calls only read them, so tables and fftSize must change together. The static functions work on
 * the arrays they are given and touch no member.
 */
#include "Common/drivers/math/FFT.h"

#include <cmath>
#include <utility>

namespace {
// 2^31 is the largest size whose indices fit the int32 bit-reversal table.
constexpr quint8 maxPow2 = 31;
}

FFT::FFT(quint32 size)
{
    quint8 bits = 0;
    // 1000 stops at 10 bits, giving 1024, and 1024 itself also gives 10; sizes 0 and 1 give a
    // one-point transform that leaves its value as it is.
    while (bits < maxPow2 && (quint64(1) << bits) < size)
        ++bits;
    updatePow2(bits);
}

void FFT::updatePow2(quint8 nPow2)
{
    pow2 = qMin(nPow2, maxPow2);
    fftSize = quint32(1) << pow2;
    twiddleTable.resize(int(fftSize / 2));
    fillTwiddles(twiddleTable.data(), fftSize);
    reverseBitsLut.resize(int(fftSize));
    fillReverseBits(reverseBitsLut.data(), pow2);
}

QVector<Complex> FFT::transform(const QVector<double>& data) const
{
    QVector<Complex> result(static_cast<int>(fftSize));
    Complex* out = result.data();
    const int count = qMin(data.size(), int(fftSize));
    for (int i = 0; i < count; ++i)
        out[i].a = data[i];
    transformBlock(out, fftSize, twiddleTable.constData(), reverseBitsLut.constData());
    return result;
}

QVector<Complex> FFT::transform(QVector<Complex> data) const
{
    transformInline(data);
    return data;
}

void FFT::transformInline(QVector<Complex>& data) const
{
    data.resize(int(fftSize));
    transformBlock(data.data(), fftSize, twiddleTable.constData(), reverseBitsLut.constData());
}

// For n = 3, x = 3 (011) gives 6 (110); bits of x from n upwards are dropped.
qint32 FFT::reverseBits(qint32 x, qint32 n)
{
    quint32 in = quint32(x);
    quint32 out = 0;
    for (qint32 i = 0; i < n; ++i) {
        out = (out << 1) | (in & 1u);
        in >>= 1;
    }
    return qint32(out);
}

void FFT::fillTwiddles(Complex* twiddles, quint32 size)
{
    for (quint32 m = 0; m < size / 2; ++m) {
        const double angle = 2.0 * M_PI * m / size;
        twiddles[m] = Complex(std::cos(angle), std::sin(angle));
    }
}

void FFT::fillReverseBits(qint32* lut, quint8 pow2)
{
    const quint32 size = quint32(1) << pow2;
    for (quint32 i = 0; i < size; ++i)
        lut[i] = reverseBits(qint32(i), pow2);
}

void FFT::transformBlock(Complex* data, quint32 size, const Complex* twiddles, const qint32* lut)
{
    for (quint32 i = 0; i < size; ++i) {
        const quint32 j = quint32(lut[i]);
        // Each pair comes up twice, as reversal is its own inverse; the test keeps the second
        // visit from undoing the swap.
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (quint32 len = 2; len <= size; len <<= 1) {
        const quint32 half = len / 2;
        // Stretches the table, made for the full size, to this stage: with size 8 and len 4, step
        // is 2 and k = 1 reads entry 2, a quarter turn.
        const quint32 step = size / len;
        for (quint32 start = 0; start < size; start += len) {
            Complex* low = data + start;
            Complex* high = low + half;
            for (quint32 k = 0; k < half; ++k) {
                // t = high * conj(w): the table holds e^(+i theta).
                const Complex& w = twiddles[k * step];
                const double tRe = high[k].a * w.a + high[k].b * w.b;
                const double tIm = high[k].b * w.a - high[k].a * w.b;
                // high is written first because it needs low before t is added.
                high[k].a = low[k].a - tRe;
                high[k].b = low[k].b - tIm;
                low[k].a += tRe;
                low[k].b += tIm;
            }
        }
    }
    // N is a power of two, so the reciprocal is exact.
    const double scale = 1.0 / size;
    for (quint32 i = 0; i < size; ++i) {
        data[i].a *= scale;
        data[i].b *= scale;
    }
}
