#pragma once

#include "Common/drivers/math/Windowing.h"
#include "Common/structs/jsonable/JArray.h"

// The window on a fixed block held inside its owner: applying it allocates
// nothing, which matters for the metrology engine's per-block path.
template<int SIZE>
class WindowingTemplated
{
public:
    explicit WindowingTemplated(Windowing::WindowType type) { updateType(type); }

    void updateType(Windowing::WindowType type)
    {
        wType = Windowing::fillCoefficients(type, windowCoefficients.data(), SIZE);
        energyCorrection = Windowing::energyCorrectionOf(windowCoefficients.data(), SIZE);
        ampliudeCorrection = Windowing::amplitudeCorrectionOf(windowCoefficients.data(), SIZE);
    }

    JArray<double, SIZE> applyWindow(JArray<double, SIZE> data) const
    {
        applyWindowInline(data);
        return data;
    }
    void applyWindowInline(JArray<double, SIZE>& data) const
    {
        Windowing::multiply(windowCoefficients.data(), data.data(), SIZE);
    }

    quint8 getWindowType() const { return quint8(wType); }
    quint32 getSize() const { return SIZE; }
    const JArray<double, SIZE>& getCoefficients() const { return windowCoefficients; }
    double getEnergyCorrection() const { return energyCorrection; }
    double getAmplitudeCorrection() const { return ampliudeCorrection; }

private:
    Windowing::WindowType wType = Windowing::wRectangle;
    // Read beside the samples a cache line at a time by the FFT's first pass.
    alignas(64) JArray<double, SIZE> windowCoefficients;
    double energyCorrection = 1;
    double ampliudeCorrection = 1;
};
