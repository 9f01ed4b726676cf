#pragma once

#include "Common/structs/MetAcquire.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"

#include <QString>

// The metrology acquisition that goes with a generator setup on the meter
// test board: the meter form's power pairs, narrowed to the channels the
// setup drives (a bench measures Va alone, a single-phase unit Ia alone),
// the fundamental the sampling follows (60 Hz from 55 Hz up, else 50 Hz)
// and the reference channel and pair.
class AcquireRequest
{
public:
    static constexpr qint32 noChannel = -99;

    // model: the main-board FPGA name.
    static MetAcquire build(quint8 meterForm, const QString& model, const PazzikConfig& config,
                            const WfgSetup& setup, qint32 pulses, qint32 seconds);
    // Frequency-domain results a second the metrology engine then delivers.
    static double expectedFdsPerSecond(const MetAcquire& acquire) { return acquire.fundamentalFrequency * 0.25; }

private:
    static void dropSilentChannels(MetPowerPair& pair, const WfgSetup& setup);
};
