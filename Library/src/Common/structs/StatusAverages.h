/*
 * Copies averages from the two kinds of metrology result into the channel and power records of one
 * status. takeFd() fills the phase, distortion and fundamental fields, takeTd() the AC, DC, energy
 * and window fields, and takeTdTrueValues() the DC-included ones. No field is written by two of
 * them, so they can run in any order without undoing each other. They take no lock, so the caller
 * has to keep the status and the results from changing meanwhile.
 */
#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"

#include <algorithm>

// The averages a program's status publishes, taken field by field from the
// metrology engine's frequency-domain and time-domain results: each result
// fills its own half of the same records (the status's `avgChanResults` and
// `avgPowerResults`).
class StatusAverages
{
public:
    // The class is just a scope for static functions, and deleting the constructor keeps it from
    // being instantiated.
    StatusAverages() = delete;

    template<typename Status>
    static void takeFd(Status& status, const MetFdResults& results)
    {
        // The shorter list sets the count: with 8 status channels and 7 results, channels 0 to 6
        // are written and channel 7 keeps its old values. std::min also needs both size() calls to
        // return the same type.
        const int channels = std::min(status.avgChanResults.size(), results.chanAvg.size());
        for (int c = 0; c < channels; ++c) {
            // Fields are copied singly because assigning the whole record would overwrite what
            // takeTd() put there.
            MetFdChanStat& to = status.avgChanResults[c];
            const MetFdChanStat& from = results.chanAvg[c];
            to.phase = from.phase;
            to.rmsFund = from.rmsFund;
            to.thd = from.thd;
        }
        // The count is fixed and unchecked, so both power lists must hold at least three entries.
        for (int p = 0; p < 3; ++p) {
            MetFdPowerStat& to = status.avgPowerResults[p];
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

    template<typename Status>
    static void takeTd(Status& status, const MetTdResults& results)
    {
        const int channels = std::min(status.avgChanResults.size(), results.chanAvg.size());
        for (int c = 0; c < channels; ++c) {
            MetFdChanStat& to = status.avgChanResults[c];
            // Source and target are different types here, so a field new to both records is not
            // carried over until it gets a line of its own.
            const MetTdChanStat& from = results.chanAvg[c];
            to.acRms = from.acRms;
            to.dc = from.dc;
            to.seconds = from.seconds;
            to.numSamples = from.numSamples;
        }
        for (int p = 0; p < 3; ++p) {
            MetFdPowerStat& to = status.avgPowerResults[p];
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
            // The window length and sample count come from the time-domain result alone; takeFd()
            // leaves them as they are.
            to.seconds = from.seconds;
            to.numSamples = from.numSamples;
        }
    }

    // The DC distortion and true (DC included) values, for a status that
    // publishes them too.
    template<typename Status>
    static void takeTdTrueValues(Status& status, const MetTdResults& results)
    {
        // A status that is never passed to this function keeps whatever its DC distortion and true
        // fields held before.
        const int channels = std::min(status.avgChanResults.size(), results.chanAvg.size());
        for (int c = 0; c < channels; ++c) {
            status.avgChanResults[c].dcDistortion = results.chanAvg[c].dcDistortion;
            status.avgChanResults[c].trueRms = results.chanAvg[c].trueRms;
        }
        for (int p = 0; p < 3; ++p) {
            MetFdPowerStat& to = status.avgPowerResults[p];
            const MetTdPowerStat& from = results.powerAvg[p];
            to.vDcDistortion = from.vDcDistortion;
            to.iDcDistortion = from.iDcDistortion;
            to.trueVRms = from.trueVRms;
            to.trueIRms = from.trueIRms;
            to.trueRealPower = from.trueRealPower;
            to.trueApparentPower = from.trueApparentPower;
            to.trueRealEnergy = from.trueRealEnergy;
            to.trueApparentEnergy = from.trueApparentEnergy;
            // powPairF is copied here and not in takeTd(), so a status using only takeTd() does
            // not receive it.
            to.powPairF = from.powPairF;
        }
    }
};
