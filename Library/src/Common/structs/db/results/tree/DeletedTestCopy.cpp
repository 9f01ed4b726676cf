#include "DeletedTestCopy.h"

namespace {
template<typename Run>
bool isStored(const Run& run)
{
    return run.recordKey != 0 || !run.results.isEmpty();
}
}

DeletedTestCopy::DeletedTestCopy(const QString& user, const QDateTime& when, KeyMaker newKey)
    : user(user), when(when), newKey(std::move(newKey))
{
}

void DeletedTestCopy::stamp(I_DbRecord& row) const
{
    row.recordKey = newKey();
    row.insertedBy = user;
    row.insertedDateTime = when;
}

void DeletedTestCopy::stampStored(I_DbRecord& row) const
{
    if (row.recordKey != 0)
        stamp(row);
}

MeterStationSequenceResult DeletedTestCopy::make(MeterStationSequenceResult run, qint32 testIndex,
                                                 qint32 testIteration) const
{
    const auto deleted = [testIndex, testIteration](const I_TestResult& test) {
        return test.testIndex == testIndex && test.testIteration == testIteration;
    };
    stamp(run);

    MeterSequenceResult& meter = run.meterSequenceResult;
    if (isStored(meter)) {
        stamp(meter);
        for (MeterTestResult& test : meter.results) {
            stamp(test);
            test.meterSequenceResultKey = meter.recordKey;
            test.dirty = deleted(test);
            stampStored(test.wfgTarget);
            stampStored(test.metrologyResult);
        }
    }
    // Runs without a serial too: left under their old keys they would be
    // written again as rows of the original.
    for (CtSequenceResult& ct : run.ctSequenceResult) {
        if (!isStored(ct))
            continue;
        stamp(ct);
        for (CtTestResult& test : ct.results) {
            stamp(test);
            test.ctSequenceResultKey = ct.recordKey;
            test.dirty = deleted(test);
            for (CtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements) {
                stamp(point);
                point.ctTestResultKey = test.recordKey;
            }
        }
    }
    for (VtSequenceResult& vt : run.vtSequenceResult) {
        if (!isStored(vt))
            continue;
        stamp(vt);
        for (VtTestResult& test : vt.results) {
            stamp(test);
            test.vtSequenceResultKey = vt.recordKey;
            test.dirty = deleted(test);
            for (VtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements) {
                stamp(point);
                point.vtTestResultKey = test.recordKey;
            }
        }
    }
    for (SiteScanTestResult& scan : run.ssResults) {
        stamp(scan);
        scan.meterStationSequenceResultKey = run.recordKey;
        scan.dirty = deleted(scan);
        stampStored(scan.metrologyResult);
        for (SiteScanChanResult& channel : scan.chanResults) {
            stamp(channel);
            channel.siteScanTestResultKey = scan.recordKey;
        }
    }
    return run;
}
