#pragma once

#include "Common/structs/db/SynthWaveform.h"

// Writable view of one generator channel of a setup or target: its amplitude,
// phase and wave shape. A part that the record does not hold (the phase of
// Va, every part of a channel number outside 0 to 5) refers to a spare value
// of the view itself, which reads 0 or a default waveform and whose writes go
// nowhere. Valid only while its record lives; not copyable, since the spare
// values belong to this one view.
class WChanSetup
{
public:
    WChanSetup(double& rms, double& phase, SynthWaveform& waveform) : rms(rms), phase(phase), waveform(waveform) {}
    WChanSetup(double& rms, SynthWaveform& waveform) : rms(rms), phase(m_sparePhase), waveform(waveform) {}
    WChanSetup() : rms(m_spareRms), phase(m_sparePhase), waveform(m_spareWaveform) {}
    WChanSetup(const WChanSetup&) = delete;
    WChanSetup& operator=(const WChanSetup&) = delete;

    // Amplitude and phase 0 and a sinusoidal waveform: the channel is off.
    void clear()
    {
        rms = 0;
        phase = 0;
        waveform.clear();
    }

private:
    double m_spareRms = 0;
    double m_sparePhase = 0;
    SynthWaveform m_spareWaveform;

public:
    double& rms;
    double& phase;
    SynthWaveform& waveform;
};
