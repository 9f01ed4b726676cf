/*
 * Turns a meter form and a generator setup into a metrology acquisition. The form's power pairs
 * are first rewired for two of the models; a non-empty setup then clears undriven channels, moves
 * a lone second channel up and disables pairs left without a voltage or a current. Whatever the
 * setup, the result names a reference pair.
 */
#include "AcquireRequest.h"

#include "Common/structs/staticStructs/MeterFormInfo.h"

namespace {
// A channel named by a pair's second member moves to the first, negated.
void moveUp(qint32& first, qint32& second)
{
    // With first unset and second 1, the pair becomes first -1 and second unset.
    if (first == AcquireRequest::noChannel && second != AcquireRequest::noChannel) {
        first = -second;
        second = AcquireRequest::noChannel;
    }
}
}

void AcquireRequest::dropSilentChannels(MetPowerPair& pair, const WfgSetup& setup)
{
    // The range check keeps noChannel (-99) away from setup.chan.
    for (qint32* channel : {&pair.v1, &pair.v2, &pair.i1, &pair.i2})
        if (*channel >= 0 && *channel < 6 && setup.chan(*channel).rms == 0)
            *channel = noChannel;
}

MetAcquire AcquireRequest::build(quint8 meterForm, const QString& model, const PazzikConfig& config,
                                 const WfgSetup& setup, qint32 pulses, qint32 seconds)
{
    MetAcquire acquire;
    acquire.powerPair = MeterFormInfo(meterForm).powerPairs();
    acquire.pulses = pulses;
    acquire.seconds = seconds;
    if (model == QLatin1String("Ludran1") || model == QLatin1String("Ludran2")) {
        for (MetPowerPair& pair : acquire.powerPair) {
            pair.v2 = noChannel;
            if (pair.v1 != noChannel)
                pair.v1 = 0;
            if (config.synthType == PazzikConfig::SinglePhaseUnit) {
                pair.i2 = noChannel;
                if (pair.i1 != noChannel)
                    pair.i1 = 3;
            }
        }
    }
    // With nothing driven there is nothing to narrow by: the pairs stay whole and the configured
    // frequency is used as it is.
    if (setup.isEmpty()) {
        acquire.referenceChannel = 0;
        acquire.referencePowPair = 0;
        acquire.fundamentalFrequency = config.defaultFrequency;
        return acquire;
    }
    acquire.fundamentalFrequency = setup.frequency >= 55.0 ? 60.0 : 50.0;
    acquire.referenceChannel = 0;
    for (int chan = 0; chan < 6; ++chan) {
        if (setup.chan(chan).rms != 0) {
            acquire.referenceChannel = chan;
            break;
        }
    }
    acquire.referencePowPair = -1;
    for (int index = 0; index < 3; ++index) {
        MetPowerPair& pair = acquire.powerPair[index];
        // Dropping comes before moving up, since a silent first channel must be cleared before the
        // second can take its place.
        dropSilentChannels(pair, setup);
        moveUp(pair.v1, pair.v2);
        moveUp(pair.i1, pair.i2);
        if (pair.v1 == noChannel || pair.i1 == noChannel)
            pair.ena = false;
        if (pair.ena && acquire.referencePowPair < 0)
            acquire.referencePowPair = index;
    }
    // No enabled pair is left, as with a voltage-only setup, so pair 0 is forced onto channels 0
    // and 3.
    if (acquire.referencePowPair < 0) {
        MetPowerPair& first = acquire.powerPair[0];
        first.v1 = 0;
        first.i1 = 3;
        first.v2 = noChannel;
        first.i2 = noChannel;
        first.ena = true;
        acquire.referencePowPair = 0;
    }
    return acquire;
}
