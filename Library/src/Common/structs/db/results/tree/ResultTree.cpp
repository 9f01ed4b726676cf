/*
 * Copies into a run the key, identifier and revision of the item it ran on, and for transformers
 * the default nominal ratio. The overloads are picked by run type, so a visitor can make the same
 * call for a meter, CT or VT run.
 */
#include "ResultTree.h"

void ResultTree::name(MeterStationSequenceResult& run, const MeterStation& station)
{
    run.meterStationKey = station.recordKey;
    run.meterStationId = station.meterStationId;
    run.meterStationModificationNum = station.modificationNum;
}

void ResultTree::name(MeterSequenceResult& run, const Meter& meter)
{
    run.meterKey = meter.recordKey;
    run.meterSerial = meter.meterSerial;
    run.meterModificationNum = meter.modificationNum;
}

void ResultTree::name(CtSequenceResult& run, const Ct& ct)
{
    run.ctKey = ct.recordKey;
    run.ctSerial = ct.ctSerial;
    run.ctModificationNum = ct.modificationNum;
}

void ResultTree::name(VtSequenceResult& run, const Vt& vt)
{
    run.vtKey = vt.recordKey;
    run.vtSerial = vt.vtSerial;
    run.vtModificationNum = vt.modificationNum;
}

void ResultTree::name(EvseSequenceResult& run, const EvseCharger& charger)
{
    run.evseChargerKey = charger.recordKey;
    run.evseChargerSerial = charger.chargerSerial;
    run.evseChargerModificationNum = charger.modificationNum;
}

void ResultTree::nameRatio(CtSequenceResult& run, const Ct& ct)
{
    // ResultTreeRekeyer calls name() but not this, so a copy moved to another station keeps the
    // nominal ratio it already had.
    const CtRatio ratio = ct.getDefaultRatio();
    run.ctPriNoml = ratio.priNoml;
    run.ctSecNoml = ratio.secNoml;
}

void ResultTree::nameRatio(VtSequenceResult& run, const Vt& vt)
{
    const VtRatio ratio = vt.getDefaultRatio();
    run.vtPriNoml = ratio.priNoml;
    run.vtSecNoml = ratio.secNoml;
}
