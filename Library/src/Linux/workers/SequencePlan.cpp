/*
 * Turns a sequence and the station under test into an opened result and a flat queue of runs. Both
 * methods ask the station's service which channels carry a signal: channels 0 to 2 go with the VTs
 * and 3 to 5 with the CTs, and an rms of 0 means unused. The methods are static and keep no state,
 * so the same input gives the same plan.
 */
#include "Linux/workers/SequencePlan.h"

#include "Common/structs/staticStructs/Service.h"

#include <algorithm>

namespace {
// A template, so that the station, meter, VT and CT results can share it by field name alone. The
// end time begins equal to the start time.
template<typename Result>
void fillCommon(Result& r, const Sequence& sequence, const SequencePlan::Device& fixed, const QString& userName,
                const QDateTime& now)
{
    r.sequenceName = sequence.sequenceName;
    r.deviceSerial = fixed.serial;
    r.deviceModel = fixed.model;
    r.deviceSoftwareRev = fixed.softwareRev;
    r.deviceCalDate = fixed.calDate;
    r.userName = userName;
    r.startTime = now;
    r.endTime = now;
    r.testReason = sequence.testReason;
    r.preTestNotes = sequence.preTestNotes;
}
}

MeterStationSequenceResult SequencePlan::openResult(const MeterStation& station, const Sequence& sequence,
                                                    const Device& fixed, const QString& userName, const QDateTime& now)
{
    const Service service(station.stationService);
    MeterStationSequenceResult result;
    result.meterStationKey = station.recordKey;
    result.meterStationId = station.meterStationId;
    result.meterStationModificationNum = station.modificationNum;
    fillCommon(result, sequence, fixed, userName, now);
    result.service = service.serviceName();

    MeterSequenceResult& meter = result.meterSequenceResult;
    meter.meterKey = station.meter.recordKey;
    meter.meterSerial = station.meter.meterSerial;
    meter.meterModificationNum = station.meter.modificationNum;
    meter.service = service.serviceName();
    meter.socketSerial = fixed.serial;
    fillCommon(meter, sequence, fixed, userName, now);
    // A negative tolerance stands for none given: -1 takes the meter's accuracy class, while 0 is
    // kept as 0.
    meter.tolerance = sequence.tolerance < 0 ? station.meter.meterAccuracyClass : sequence.tolerance;

    for (int i = 0; i < 3; ++i) {
        const Vt& vt = station.vt[i];
        // A VT result needs both a live channel and a VT on record. Otherwise the slot keeps its
        // default values.
        if (service.chan(i).rms() != 0 && vt.recordKey != 0) {
            VtSequenceResult& r = result.vtSequenceResult[i];
            r.vtKey = vt.recordKey;
            r.vtSerial = vt.vtSerial;
            r.vtModificationNum = vt.modificationNum;
            const VtRatio ratio = vt.getvtRatio(vt.vtDefaultRatioIndex);
            r.vtPriNoml = ratio.priNoml;
            r.vtSecNoml = ratio.secNoml;
            fillCommon(r, sequence, fixed, userName, now);
        }
        const Ct& ct = station.ct[i];
        // Phase i has its current on channel i + 3, so i = 1 looks at channel 4. Unlike the VT, a
        // CT without a record key still gets its result filled.
        if (service.chan(i + 3).rms() != 0) {
            CtSequenceResult& r = result.ctSequenceResult[i];
            r.ctKey = ct.recordKey;
            r.ctSerial = ct.ctSerial;
            r.ctModificationNum = ct.modificationNum;
            const CtRatio ratio = ct.getCtRatio(ct.ctDefaultRatioIndex);
            r.ctPriNoml = ratio.priNoml;
            r.ctSecNoml = ratio.secNoml;
            fillCommon(r, sequence, fixed, userName, now);
        }
    }
    return result;
}

QVector<TestSetup> SequencePlan::buildQueue(const Sequence& sequence, const MeterStation& station)
{
    const Service service(station.stationService);
    QVector<TestSetup> queue;
    for (const TestSetup& setup : sequence.setups) {
        for (qint32 iteration = 0; iteration < setup.testIterations; ++iteration) {
            // Copied afresh for each iteration, because the phase loops below change run.phase.
            // Iterations count from 0, so a setup with 3 gives 0, 1 and 2, and one with 0 queues
            // nothing.
            TestSetup run = setup;
            run.testIterations = iteration;
            if (setup.isCtTest()) {
                // The first CT run is queued without a channel check and keeps the setup's phase.
                // With channels 4 and 5 live, two iterations make six runs.
                queue << run;
                for (int phase = 1; phase <= 2; ++phase) {
                    if (service.chan(3 + phase).rms() != 0) {
                        run.phase = phase;
                        queue << run;
                    }
                }
            } else if (setup.isVtTest()) {
                for (int phase = 0; phase <= 2; ++phase) {
                    // Phase 0 passes without a channel check but still needs a VT on record, so a
                    // station without VTs queues no VT run.
                    const bool used = phase == 0 || service.chan(phase).rms() != 0;
                    if (used && station.vt[phase].recordKey != 0) {
                        run.phase = phase;
                        queue << run;
                    }
                }
            } else {
                queue << run;
            }
        }
    }
    return queue;
}

bool SequencePlan::isQueued(const QVector<TestSetup>& queue, qint32 index, qint32 iteration)
{
    // The phase is not compared: one waiting phase is enough for the whole iteration to count as
    // queued.
    return std::any_of(queue.cbegin(), queue.cend(), [index, iteration](const TestSetup& run) {
        return run.testIndex == index && run.testIterations == iteration;
    });
}
