/*
 * Merges frequency-domain and time-domain averages into one set of channel and power records.
 * takeFd writes the phase, distortion and fundamental values, takeTd the whole-signal values,
 * durations and sample counts. The two sets of fields do not overlap, so the calls can come in
 * either order and neither undoes the other.
 */
#include "Common/structs/MetResultAverages.h"

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"

#include <algorithm>

void MetResultAverages::takeFd(QVector<MetFdChanStat>& channels, MetFdPowerStatSet& powers, const MetFdResults& results)
{
    // The lists are never resized, so the caller must size channels beforehand; an empty list
    // receives nothing. With 8 records and 6 averages, records 0 to 5 are updated and 6 and 7 keep
    // their old values.
    const int count = std::min(channels.size(), results.chanAvg.size());
    for (int c = 0; c < count; ++c) {
        MetFdChanStat& to = channels[c];
        const MetFdChanStat& from = results.chanAvg[c];
        to.phase = from.phase;
        to.rmsFund = from.rmsFund;
        to.thd = from.thd;
    }
    // The pair sets have a fixed size of 3, so no length check is needed.
    for (int p = 0; p < 3; ++p) {
        MetFdPowerStat& to = powers[p];
        const MetFdPowerStat& from = results.powerAvg[p];
        to.vPhase = from.vPhase;
        to.iPhase = from.iPhase;
        to.phaseDiff = from.phaseDiff;
        to.vThd = from.vThd;
        to.iThd = from.iThd;
        to.vRmsFund = from.vRmsFund;
        to.iRmsFund = from.iRmsFund;
        to.realPowerFund = from.realPowerFund;
        to.reactivePowerFund = from.reactivePowerFund;
        to.apparentPowerFund = from.apparentPowerFund;
        to.realEnergyFund = from.realEnergyFund;
        to.reactiveEnergyFund = from.reactiveEnergyFund;
        to.apparentEnergyFund = from.apparentEnergyFund;
        to.pfFund = from.pfFund;
    }
}

void MetResultAverages::takeTd(QVector<MetFdChanStat>& channels, MetFdPowerStatSet& powers, const MetTdResults& results)
{
    const int count = std::min(channels.size(), results.chanAvg.size());
    for (int c = 0; c < count; ++c) {
        MetFdChanStat& to = channels[c];
        const MetTdChanStat& from = results.chanAvg[c];
        to.acRms = from.acRms;
        to.dc = from.dc;
        to.seconds = from.seconds;
        // The count comes from the time-domain side, so in this MetFdChanStat it is a number of
        // cycles, not of 1024-sample blocks.
        to.numSamples = from.numSamples;
    }
    for (int p = 0; p < 3; ++p) {
        MetFdPowerStat& to = powers[p];
        const MetTdPowerStat& from = results.powerAvg[p];
        to.vAcRms = from.vAcRms;
        to.iAcRms = from.iAcRms;
        to.realPower = from.realPower;
        to.reactivePower = from.reactivePower;
        to.apparentPower = from.apparentPower;
        to.realEnergy = from.realEnergy;
        to.reactiveEnergy = from.reactiveEnergy;
        to.apparentEnergy = from.apparentEnergy;
        to.pf = from.pf;
        to.vDc = from.vDc;
        to.iDc = from.iDc;
        to.seconds = from.seconds;
        // As with the channels, this counts cycles although the record is a frequency-domain type.
        to.numSamples = from.numSamples;
    }
}
