/*
 * Copies time-domain and frequency-domain results into one flat record and derives the totals and
 * power factor from the copied values. RMS values and energies come from td, phases from fd.
 */
#include "Common/rules/MetrologySnapshot.h"

#include <cmath>

void MetrologySnapshot::fill(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& r)
{
    // Entries 0 to 2 are read without a size check, so powerSum must hold three pairs in both
    // results.
    const auto& t = td.powerSum;
    r.pp1VRms = t[0].vAcRms;
    r.pp2VRms = t[1].vAcRms;
    r.pp3VRms = t[2].vAcRms;
    r.pp1IRms = t[0].iAcRms;
    r.pp2IRms = t[1].iAcRms;
    r.pp3IRms = t[2].iAcRms;
    r.pp1Wh = t[0].realEnergy;
    r.pp2Wh = t[1].realEnergy;
    r.pp3Wh = t[2].realEnergy;
    r.pp1Varh = t[0].reactiveEnergy;
    r.pp2Varh = t[1].reactiveEnergy;
    r.pp3Varh = t[2].reactiveEnergy;
    r.pp1Vah = t[0].apparentEnergy;
    r.pp2Vah = t[1].apparentEnergy;
    r.pp3Vah = t[2].apparentEnergy;
    r.pp1VPhase = fd.powerSum[0].vPhase;
    r.pp2VPhase = fd.powerSum[1].vPhase;
    r.pp3VPhase = fd.powerSum[2].vPhase;
    r.pp1IPhase = fd.powerSum[0].iPhase;
    r.pp2IPhase = fd.powerSum[1].iPhase;
    r.pp3IPhase = fd.powerSum[2].iPhase;
    // Adds up the fields written above, so it must follow them. Totals of 3 Wh and 4 varh give 5
    // VAh and a power factor of 0.6; a negative Wh total makes the factor negative.
    r.totalWh = r.pp1Wh + r.pp2Wh + r.pp3Wh;
    r.totalVarh = r.pp1Varh + r.pp2Varh + r.pp3Varh;
    // The vector sum, not the sum of the pairs' apparent energies.
    r.totalVah = std::sqrt(r.totalWh * r.totalWh + r.totalVarh * r.totalVarh);
    // No energy yet is no power factor rather than a NaN in the record.
    r.pF = r.totalVah != 0 ? r.totalWh / r.totalVah : 0.0;
    // A channel the results do not hold reads as 0. Channels 0 to 2 are the voltages, 3 to 5 the
    // currents.
    const auto tdRms = [&td](int c) { return c < td.chanSum.size() ? td.chanSum[c].acRms : 0.0; };
    const auto fdPhase = [&fd](int c) { return c < fd.chanSum.size() ? fd.chanSum[c].phase : 0.0; };
    r.rmsVa = tdRms(0);
    r.rmsVb = tdRms(1);
    r.rmsVc = tdRms(2);
    r.rmsIa = tdRms(3);
    r.rmsIb = tdRms(4);
    r.rmsIc = tdRms(5);
    r.phaseVb = fdPhase(1);
    r.phaseVc = fdPhase(2);
    r.phaseIa = fdPhase(3);
    r.phaseIb = fdPhase(4);
    r.phaseIc = fdPhase(5);
}
