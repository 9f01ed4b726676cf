#pragma once

#include "Common/structs/Complex.h"

#include <QVector>

// Radix-2 decimation-in-time FFT for any power-of-two size, on growable lists.
// X[k] = (1/N) * sum x[n] e^(-2 pi i k n / N): scaled by 1/N so that a sine of
// amplitude A shows |X[k]| = A / 2 at its bin.
class FFT
{
public:
    // Rounds the size up to the next power of two.
    explicit FFT(quint32 size);

    // Size 2^nPow2 (at most 2^31); rebuilds the twiddle and bit-reversal tables.
    void updatePow2(quint8 nPow2);

    // A list shorter than the FFT size is padded with zeros; only the first
    // getFftSize() entries take part and the result always has that many.
    QVector<Complex> transform(const QVector<double>& data) const;
    QVector<Complex> transform(QVector<Complex> data) const;
    void transformInline(QVector<Complex>& data) const;

    quint8 getPow2() const { return pow2; }
    quint32 getFftSize() const { return fftSize; }

    // x with its lowest n bits reversed.
    static qint32 reverseBits(qint32 x, qint32 n);

    // Shared with FFT_Templated, which keeps its tables in fixed arrays.
    // twiddles gets size / 2 entries, lut gets 2^pow2 entries.
    static void fillTwiddles(Complex* twiddles, quint32 size);
    static void fillReverseBits(qint32* lut, quint8 pow2);
    static void transformBlock(Complex* data, quint32 size, const Complex* twiddles,
                               const qint32* lut);

private:
    quint8 pow2 = 0;
    quint32 fftSize = 1;
    QVector<Complex> twiddleTable;
    QVector<qint32> reverseBitsLut;
};
