#include "ResultCopier.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/RowTimestamp.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

void ResultCopier::restamp(I_DbRecord& row)
{
    row.recordKey = DatabaseHandle::generateUniqueKey();
    row.insertedBy = DatabaseHandle::getInsertedByUsername();
    row.insertedDateTime = RowTimestamp::next();
}

void ResultCopier::restampStored(I_DbRecord& row)
{
    if (row.recordKey != 0)
        restamp(row);
}

MeterSequenceResult ResultCopier::movedTo(MeterSequenceResult result, const Meter& meter)
{
    result.meterSerial = meter.meterSerial;
    result.meterKey = meter.recordKey;
    result.meterModificationNum = meter.modificationNum;
    restamp(result);
    for (MeterTestResult& test : result.results) {
        restamp(test);
        test.meterSequenceResultKey = result.recordKey;
        restampStored(test.wfgTarget);
        restampStored(test.metrologyResult);
    }
    return result;
}

namespace {
// A transformer run under new keys: its tests linked to it, their points to them.
template<typename Run, typename Test, typename Point>
void relinkTransformerRun(Run& run, qint64 Test::*runKey, qint64 Point::*testKey, void (*restamp)(I_DbRecord&))
{
    restamp(run);
    for (Test& test : run.results) {
        restamp(test);
        test.*runKey = run.recordKey;
        for (Point& point : test.burdenAndRatioMeasurements) {
            restamp(point);
            point.*testKey = test.recordKey;
        }
    }
}
}

CtSequenceResult ResultCopier::movedTo(CtSequenceResult result, const Ct& ct)
{
    result.ctSerial = ct.ctSerial;
    result.ctKey = ct.recordKey;
    result.ctModificationNum = ct.modificationNum;
    relinkTransformerRun(result, &CtTestResult::ctSequenceResultKey, &CtBurdenAndRatioMeasurement::ctTestResultKey,
                         restamp);
    return result;
}

VtSequenceResult ResultCopier::movedTo(VtSequenceResult result, const Vt& vt)
{
    result.vtSerial = vt.vtSerial;
    result.vtKey = vt.recordKey;
    result.vtModificationNum = vt.modificationNum;
    relinkTransformerRun(result, &VtTestResult::vtSequenceResultKey, &VtBurdenAndRatioMeasurement::vtTestResultKey,
                         restamp);
    return result;
}

MeterStationSequenceResult ResultCopier::movedTo(MeterStationSequenceResult result, const MeterStation& station)
{
    result.meterStationId = station.meterStationId;
    result.meterStationKey = station.recordKey;
    result.meterStationModificationNum = station.modificationNum;
    restamp(result);
    // A part that is not stored stays without a key, so the copy names none.
    if (result.meterSequenceResult.recordKey != 0)
        result.meterSequenceResult = movedTo(result.meterSequenceResult, station.meter);
    for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
        if (result.ctSequenceResult[slot].recordKey != 0)
            result.ctSequenceResult[slot] = movedTo(result.ctSequenceResult[slot], station.ct[slot]);
        if (result.vtSequenceResult[slot].recordKey != 0)
            result.vtSequenceResult[slot] = movedTo(result.vtSequenceResult[slot], station.vt[slot]);
    }
    for (SiteScanTestResult& scan : result.ssResults) {
        restamp(scan);
        scan.meterStationSequenceResultKey = result.recordKey;
        for (SiteScanChanResult& channel : scan.chanResults) {
            restamp(channel);
            channel.siteScanTestResultKey = scan.recordKey;
        }
        restampStored(scan.metrologyResult);
    }
    return result;
}

EvseSequenceResult ResultCopier::movedTo(EvseSequenceResult result, const EvseCharger& previous,
                                         const EvseCharger& charger)
{
    bool known = false;
    for (const EvsePort& port : previous.ports)
        known = known || port.portName == result.evsePortName;
    result.evsePortName = known ? charger.getPort(previous.getPort(result.evsePortName).portIndex).portName
                                : EvsePort().portName;
    result.evseChargerSerial = charger.chargerSerial;
    result.evseChargerKey = charger.recordKey;
    result.evseChargerModificationNum = charger.modificationNum;
    restamp(result);
    for (EvseTestResult& test : result.results) {
        restamp(test);
        test.evseSequenceResultKey = result.recordKey;
    }
    return result;
}
