#include "workers/ResultSaving.h"

#include "Common/structs/staticStructs/Service.h"

namespace {
const char phaseLetters[] = {'A', 'B', 'C'};

template<typename Record>
void stamp(Record& record, const ResultSaving::Stamp& stamp)
{
    record.insertedBy = stamp.user;
    record.insertedDateTime = stamp.when;
}

template<typename Record>
void keyWhereNone(Record& record, const ResultSaving::KeyMaker& newKey)
{
    if (record.recordKey == 0)
        record.recordKey = newKey();
}

template<typename Results>
bool removeFirst(Results& results, qint32 index, qint32 iteration)
{
    for (int i = 0; i < results.size(); ++i) {
        if (results[i].testIndex == index && results[i].testIteration == iteration) {
            results.removeAt(i);
            return true;
        }
    }
    return false;
}
}

MeterStation ResultSaving::stationToStore(const MeterStation& station, const NewSite& site, const Stamp& s,
                                          const KeyMaker& newKey)
{
    MeterStation stored = station;
    stored.recordKey = newKey();
    stored.meterStationId = QStringLiteral("TMPSTATION-") + QString::number(stored.recordKey);
    stamp(stored, s);

    stored.site = Site();
    stored.site.recordKey = newKey();
    stored.site.siteName = QStringLiteral("TMPSITE-") + QString::number(stored.site.recordKey);
    stored.site.siteCountry = site.country;
    stored.site.siteState = site.state;
    stored.site.siteLatitude = site.latitude;
    stored.site.siteLongitude = site.longitude;
    stamp(stored.site, s);

    stored.meter.recordKey = newKey();
    stored.meter.meterSerial = QStringLiteral("TMPMTR-") + QString::number(stored.meter.recordKey);
    stamp(stored.meter, s);

    const Service service(station.stationService);
    for (int phase = 0; phase < 3; ++phase) {
        Ct& ct = stored.ct[phase];
        if (service.chan(3 + phase).rms() == 0) {
            ct.recordKey = 0;
            ct.ctSerial.clear();
        } else {
            ct.recordKey = newKey();
            ct.ctSerial = QStringLiteral("TMPCT") + QLatin1Char(phaseLetters[phase]) + QLatin1Char('-')
                          + QString::number(ct.recordKey);
            stamp(ct, s);
            if (!ct.ctRatios.isEmpty())
                ct.ctRatios[0].ctKey = ct.recordKey;
        }
        Vt& vt = stored.vt[phase];
        if (service.chan(phase).rms() != 0 && !vt.vtSerial.isEmpty()) {
            stamp(vt, s);
        } else {
            vt.recordKey = 0;
            vt.vtSerial.clear();
        }
    }
    return stored;
}

void ResultSaving::stampTree(MeterStationSequenceResult& tree, const MeterStation& station, const Stamp& s,
                             const KeyMaker& newKey)
{
    if (tree.recordKey == 0) {
        tree.recordKey = newKey();
        tree.sequenceResultId = QString::number(tree.recordKey);
    }
    tree.meterStationKey = station.recordKey;
    tree.meterStationId = station.meterStationId;
    tree.meterStationModificationNum = station.modificationNum;
    stamp(tree, s);

    MeterSequenceResult& meter = tree.meterSequenceResult;
    if (!meter.results.isEmpty()) {
        // The meter's sequence result shares the station result's key.
        if (meter.recordKey == 0) {
            meter.recordKey = tree.recordKey;
            meter.sequenceResultId = QString::number(meter.recordKey);
        }
        meter.meterKey = station.meter.recordKey;
        meter.meterSerial = station.meter.meterSerial;
        meter.meterModificationNum = station.meter.modificationNum;
        stamp(meter, s);
    }
    for (MeterTestResult& result : meter.results) {
        keyWhereNone(result, newKey);
        result.meterSequenceResultKey = meter.recordKey;
        stamp(result, s);
        result.metrologyResult.recordKey = result.recordKey;
        stamp(result.metrologyResult, s);
        result.wfgTarget.recordKey = result.recordKey;
        stamp(result.wfgTarget, s);
    }

    for (int phase = 0; phase < 3; ++phase) {
        CtSequenceResult& ct = tree.ctSequenceResult[phase];
        if (!ct.results.isEmpty()) {
            if (ct.recordKey == 0) {
                ct.recordKey = newKey();
                ct.sequenceResultId = QString::number(ct.recordKey);
            }
            const Ct& stationCt = station.ct[phase];
            ct.ctKey = stationCt.recordKey;
            ct.ctSerial = stationCt.ctSerial;
            ct.ctModificationNum = stationCt.modificationNum;
            const CtRatio ratio = stationCt.getCtRatio(stationCt.ctDefaultRatioIndex);
            ct.ctPriNoml = ratio.priNoml;
            ct.ctSecNoml = ratio.secNoml;
            stamp(ct, s);
        }
        for (CtTestResult& result : ct.results) {
            keyWhereNone(result, newKey);
            result.ctSequenceResultKey = ct.recordKey;
            stamp(result, s);
            for (CtBurdenAndRatioMeasurement& m : result.burdenAndRatioMeasurements) {
                keyWhereNone(m, newKey);
                m.ctTestResultKey = result.recordKey;
                stamp(m, s);
            }
        }

        VtSequenceResult& vt = tree.vtSequenceResult[phase];
        if (!vt.results.isEmpty()) {
            if (vt.recordKey == 0) {
                vt.recordKey = newKey();
                vt.sequenceResultId = QString::number(vt.recordKey);
            }
            const Vt& stationVt = station.vt[phase];
            vt.vtKey = stationVt.recordKey;
            vt.vtSerial = stationVt.vtSerial;
            vt.vtModificationNum = stationVt.modificationNum;
            const VtRatio ratio = stationVt.getvtRatio(stationVt.vtDefaultRatioIndex);
            vt.vtPriNoml = ratio.priNoml;
            vt.vtSecNoml = ratio.secNoml;
            stamp(vt, s);
        }
        for (VtTestResult& result : vt.results) {
            keyWhereNone(result, newKey);
            result.vtSequenceResultKey = vt.recordKey;
            stamp(result, s);
            for (VtBurdenAndRatioMeasurement& m : result.burdenAndRatioMeasurements) {
                keyWhereNone(m, newKey);
                m.vtTestResultKey = result.recordKey;
                stamp(m, s);
            }
        }
    }

    for (SiteScanTestResult& scan : tree.ssResults) {
        keyWhereNone(scan, newKey);
        scan.meterStationSequenceResultKey = tree.recordKey;
        stamp(scan, s);
        scan.metrologyResult.recordKey = scan.recordKey;
        stamp(scan.metrologyResult, s);
        for (SiteScanChanResult& chan : scan.chanResults) {
            keyWhereNone(chan, newKey);
            chan.siteScanTestResultKey = scan.recordKey;
            stamp(chan, s);
        }
    }
}

bool ResultSaving::removeRun(MeterStationSequenceResult& tree, qint32 index, qint32 iteration)
{
    bool found = removeFirst(tree.meterSequenceResult.results, index, iteration);
    for (int phase = 0; phase < 3; ++phase) {
        found = removeFirst(tree.ctSequenceResult[phase].results, index, iteration) || found;
        found = removeFirst(tree.vtSequenceResult[phase].results, index, iteration) || found;
    }
    return removeFirst(tree.ssResults, index, iteration) || found;
}

bool ResultSaving::isEmpty(const MeterStationSequenceResult& tree)
{
    if (!tree.meterSequenceResult.results.isEmpty() || !tree.ssResults.isEmpty())
        return false;
    for (int phase = 0; phase < 3; ++phase) {
        if (!tree.ctSequenceResult[phase].results.isEmpty() || !tree.vtSequenceResult[phase].results.isEmpty())
            return false;
    }
    return true;
}
