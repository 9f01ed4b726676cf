#pragma once

#include "Common/ui/utils/u_WaveformView.h"

#include <QtGlobal>

#include <memory>

// A waveform display of a program's live pages: Traces sampled traces over
// one to four cycles of 256 samples, the voltage and current full scales the
// view derives, and whether the currents are the probes'. The program binds
// its form, scales and pens; `shown` follows each new record.
template <int Traces>
class WaveTraceView : public u_WaveformView
{
public:
    static constexpr int numSamples = 1024;
    static constexpr int samplesPerCycle = 256;
    static constexpr int maxCycles = 4;

    struct WaveInfo
    {
        double dataPoints[Traces][numSamples] = {};
        bool enable[Traces] = {};
        qint32 numOfCycles = 1;
        double maxVolAmplitude = 0;
        double maxCurAmplitude = 0;
        bool showProbeCurrent = false;
    };

    void clear()
    {
        *wInfo = WaveInfo();
        prepare();
        shown();
    }

    // The full scales given are replaced by the display's own.
    void setWaveformDisplay(const WaveInfo& info)
    {
        *wInfo = info;
        if (boundsCycles)
            wInfo->numOfCycles = qBound(1, wInfo->numOfCycles, maxCycles);
        prepare();
        shown();
    }

    const WaveInfo& waveInfo() const { return *wInfo; }

    // A full scale: the peak rounded up at its leading digit; 0 for no peak.
    static double roundUpAmplitude(double peak) { return roundUpOneDigit(peak); }

protected:
    // boundsCycles: a record's cycle count is brought into 1 to maxCycles
    // (else only the view's upper bound holds).
    explicit WaveTraceView(QWidget* parent, bool boundsCycles = true)
        : u_WaveformView(samplesPerCycle, maxCycles, parent), wInfo(new WaveInfo), boundsCycles(boundsCycles)
    {
    }

    virtual void shown() {}

    // On the heap: the traces' samples are too big for a widget member.
    std::unique_ptr<WaveInfo> wInfo;

private:
    const bool boundsCycles;
};
