#pragma once

#include "Common/drivers/math/FFT.h"
#include "Common/structs/jsonable/JArray.h"

// The FFT of a fixed power-of-two block with its tables held inside the
// owner: a block transform allocates nothing. Same scaling and twiddle
// convention as FFT.
template<int SIZE>
class FFT_Templated
{
    static_assert(SIZE >= 2 && (SIZE & (SIZE - 1)) == 0, "FFT size must be a power of two");

public:
    FFT_Templated()
    {
        FFT::fillTwiddles(twiddleTable.data(), SIZE);
        FFT::fillReverseBits(reverseBitsLut.data(), pow2);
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

    quint8 getPow2() const { return pow2; }
    quint32 getFftSize() const { return SIZE; }

private:
    static constexpr quint8 log2Of(int size) { return size > 1 ? 1 + log2Of(size / 2) : 0; }

    quint8 pow2 = log2Of(SIZE);
    JArray<Complex, SIZE / 2> twiddleTable;
    JArray<qint32, SIZE> reverseBitsLut;
};
