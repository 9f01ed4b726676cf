/*
 * Copies readings from two differently shaped sources into one channel layout, so that the panel
 * need not know whether a test is running or finished. Both ways fix the phase of channel 0 at 0
 * and take the generator's target from the same source as the readings.
 */
#include "TestMeasurements.h"

TestMeasurements TestMeasurements::live(const PazzikStatus& status)
{
    TestMeasurements set;
    // A status from before the first metrology result has fewer channels.
    for (int k = 0; k < 6 && k < status.avgChanResults.size(); ++k) {
        set.rms[k] = status.avgChanResults.at(k).acRms;
        set.phase[k] = k == 0 ? 0.0 : status.avgChanResults.at(k).phase;
    }
    for (int p = 0; p < 3; ++p) {
        set.pairRms[p] = status.avgPowerResults[p].vAcRms;
        set.pairPhase[p] = status.avgPowerResults[p].vPhase;
    }
    set.frequency = status.metResultsTd.getFrequency();
    set.target = WfgTarget(status.activeWfgSetup);
    return set;
}

TestMeasurements TestMeasurements::stored(const MeterTestResult& result)
{
    const MetrologyResult& m = result.metrologyResult;
    TestMeasurements set;
    // Both lists must keep the channel order, voltages A to C and then currents A to C, because
    // the panel finds a current at p + 3.
    const double rms[6] = {m.rmsVa, m.rmsVb, m.rmsVc, m.rmsIa, m.rmsIb, m.rmsIc};
    const double phase[6] = {0.0, m.phaseVb, m.phaseVc, m.phaseIa, m.phaseIb, m.phaseIc};
    for (int k = 0; k < 6; ++k) {
        set.rms[k] = rms[k];
        set.phase[k] = phase[k];
    }
    const double pairRms[3] = {m.pp1VRms, m.pp2VRms, m.pp3VRms};
    const double pairPhase[3] = {m.pp1VPhase, m.pp2VPhase, m.pp3VPhase};
    for (int p = 0; p < 3; ++p) {
        set.pairRms[p] = pairRms[p];
        set.pairPhase[p] = pairPhase[p];
    }
    set.frequency = m.frequency;
    set.target = result.wfgTarget;
    return set;
}
