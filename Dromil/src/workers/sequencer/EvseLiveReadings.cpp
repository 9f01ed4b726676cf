/*
 * Picks the instantaneous or averaged source and the DC or AC fields, then cuts small values to
 * zero in a fixed order, so that power never shows without both voltage and current.
 */
#include "workers/sequencer/EvseLiveReadings.h"

EvseLiveReadings::EvseLiveReadings(const DromilStatus& status, bool instantaneous, bool dcPort)
{
    const MetTdResults& td = status.metResultsTd;
    // A result with too few channels reads as a default channel instead of being indexed past its
    // end.
    const auto chanInst = [&td](int channel) { return channel < td.chanInst.size() ? td.chanInst.at(channel) : MetTdChan(); };
    if (instantaneous) {
        const MetTdPower& pair = td.powerInst[0];
        voltage = dcPort ? chanInst(VD).dc : chanInst(VA).acRms;
        current = dcPort ? chanInst(ID).dc : chanInst(IA).acRms;
        power = dcPort ? pair.trueRealPower : pair.realPower;
        powerFactor = dcPort ? 0 : pair.pf;
    } else {
        const MetFdPowerStat& pair = status.avgPowerResults[0];
        voltage = dcPort ? pair.vDc : pair.vAcRms;
        current = dcPort ? pair.iDc : pair.iAcRms;
        power = dcPort ? pair.trueRealPower : pair.realPower;
        powerFactor = dcPort ? 0 : pair.pf;
    }
    if (voltage < voltageFloor)
        voltage = 0;
    if (current < currentFloor(dcPort)) {
        current = 0;
        power = 0;
        powerFactor = 0;
    }
    // Catches a voltage cut on its own: 9 V at 5 A shows 0 V, 5 A and no power.
    if (voltage == 0 || current == 0)
        power = 0;
}
