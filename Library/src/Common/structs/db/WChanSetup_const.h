#pragma once

#include "Common/structs/db/SynthWaveform.h"

// Read-only view of one generator channel, with the spare values of WChanSetup
// for the parts that the record does not hold.
class WChanSetup_const
{
public:
    WChanSetup_const(const double& rms, const double& phase, const SynthWaveform& waveform)
        : rms(rms), phase(phase), waveform(waveform)
    {
    }
    WChanSetup_const(const double& rms, const SynthWaveform& waveform)
        : rms(rms), phase(m_sparePhase), waveform(waveform)
    {
    }
    WChanSetup_const() : rms(m_spareRms), phase(m_sparePhase), waveform(m_spareWaveform) {}
    WChanSetup_const(const WChanSetup_const&) = delete;
    WChanSetup_const& operator=(const WChanSetup_const&) = delete;

private:
    const double m_spareRms = 0;
    const double m_sparePhase = 0;
    const SynthWaveform m_spareWaveform;

public:
    const double& rms;
    const double& phase;
    const SynthWaveform& waveform;
};
